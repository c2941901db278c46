// The error-diffusion roles: Floyd-Steinberg (two error rows) and
// Jarvis-Judice-Ninke / Stucki (three error rows), with and without noise on
// the rounding threshold. One full pass over the region per channel; the
// error rows are zeroed once per call and run on from one channel pass to
// the next. Each pixel pulls the weighted errors of its finished neighbours,
// so a row is sequential from left to right. Steps are in samples of each
// image's type (bytes for 8-bit images).
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "depth/forms.h"
#include "depth/noise.h"
#include "depth/scratch.h"
#include "zorcc.h"

namespace zorcc::depth {

// What differs between the pairs in the error-diffusion roles.
template <Pair P>
struct DiffusionForms {
  // Floyd-Steinberg: the rounding form and sum order B for 16s8u and the
  // float sources, the truncating form and sum order A for the others; its
  // lower saturation limit is 2^-23 for float sources.
  static constexpr bool kRoundingPair = floatSource(P) || (P.src == Sample::S16 && P.dst == Sample::U8);
  static constexpr MapForm kFloydSteinbergMap = kRoundingPair ? MapForm::Rounding : MapForm::Truncating;
  static constexpr float kFloydSteinbergLower = floatSource(P) ? 1.1920929e-7f : 0.0f;
};

// The threshold of the quantisation test: the half step, or the noise
// table's value at the pixel's noise index.
struct HalfStep {
  float half;
  float at(uint32_t /*x*/) const { return half; }
};
struct NoiseThreshold {
  NoiseTables tables;
  uint32_t rowTerm;  // 2 y, y counted within the channel pass
  float at(uint32_t x) const { return tables.thresholds[noiseIndex(tables.offsets, x, rowTerm)]; }
};

// The common end of both roles: the saturation pre-test, the quantisation
// test, the code stored and the error returned. The test runs for every
// value and the pre-test then overrides its code and error (the same result
// as testing first, without a branch that random images mispredict).
template <Pair P, MapForm F>
inline float quantiseAndStore(float s, float t, QuantSteps k, float lower, SampleT<P.dst>* out) {
  const Quantised q = quantise(s, t, k);
  const Saturated sat = saturationPreTest(s, fullScale(P), lower);
  int32_t code = mapCode<P, F>(q.q);
  float error = s - q.q;
  code = sat == Saturated::High ? destTop(P) : sat == Saturated::Low ? 0 : code;
  error = sat == Saturated::No ? error : 0.0f;
  storeSample(out, destinationSample<P>(code));
  return error;
}

// Rows in flight: the row kernels below run a group of consecutive rows at
// once, each `Lag` pixels behind the row before it, so that the dependent
// chains of several rows overlap. A row reads the rows before it only at
// columns those have finished, and it overwrites an error entry only once
// no row in flight still needs the value there, so the group computes
// exactly what the rows one after another compute, in the same buffers.
inline constexpr int kRowsInFlight = 4;

template <int Lag, typename Row, typename Pixel>
inline void runWavefront(Row* rows, int count, int64_t width, Pixel pixel) {
  const int64_t end = width + int64_t(Lag) * (count - 1);
  for (int64_t t = 0; t < end; ++t)
    for (int r = 0; r < kRowsInFlight; ++r) {
      const int64_t x = t - int64_t(Lag) * r;
      if (r < count && x >= 0 && x < width) pixel(rows[r], x);
    }
}

// Every row of every channel pass in order, kRowsInFlight at a time: row g
// of the call (channel pass c = g / height, row y = g mod height) is
// makeRow(g, c, y), and pixel(row, x) converts its pixel x.
template <int Lag, typename Row, typename MakeRow, typename Pixel>
inline void diffuseRows(int64_t total, int64_t height, int64_t width, MakeRow makeRow, Pixel pixel) {
  for (int64_t g0 = 0; g0 < total; g0 += kRowsInFlight) {
    Row group[kRowsInFlight];
    const int count = int(total - g0 < kRowsInFlight ? total - g0 : kRowsInFlight);
    for (int r = 0; r < count; ++r) {
      const int64_t g = g0 + r;
      group[r] = makeRow(g, g / height, g % height);
    }
    runWavefront<Lag>(group, count, width, pixel);
  }
}

// The scratch of a call from pBuffer's aligned base: with noise the two
// tables filled first (thresholds around the half step) and the error rows
// behind them, without noise the rows from the base; the `floats` entries of
// the rows are zeroed once.
template <bool Noise>
inline float* diffusionScratch(uint8_t* buffer, QuantSteps k, uint32_t noise, int64_t floats, NoiseTables& tables) {
  uint8_t* base = alignedBase(buffer);
  float* rows = reinterpret_cast<float*>(base);
  if constexpr (Noise) {
    tables = fillNoiseTables(base, errorDiffusionNoiseRange(k.step, noise));
    rows = reinterpret_cast<float*>(base + kNoiseErrorRowsOffset);
  }
  std::memset(rows, 0, size_t(floats) * sizeof(float));
  return rows;
}

// The threshold of row y of a channel pass.
template <bool Noise>
using RowThreshold = std::conditional_t<Noise, NoiseThreshold, HalfStep>;
template <bool Noise>
inline RowThreshold<Noise> rowThreshold(const NoiseTables& tables, int64_t y, QuantSteps k) {
  if constexpr (Noise) return NoiseThreshold{tables, uint32_t(2 * y)};
  else return HalfStep{0.5f * k.step};
}

// ---------------------------------------------------------------------------
// Floyd-Steinberg
// ---------------------------------------------------------------------------

// The diffused error before its factor 1/16, in the pair's sum order:
//   A: ((3 P[x+1] + P[x-1]) + 5 P[x]) + 7 C[x-1]
//   B: ((5 P[x] + 7 C[x-1]) + 3 P[x+1]) + P[x-1]
template <bool OrderB>
inline float floydSteinbergSum(const float* above, float left, int64_t x) {
  if constexpr (OrderB) return ((5.0f * above[x] + 7.0f * left) + 3.0f * above[x + 1]) + above[x - 1];
  else return ((3.0f * above[x + 1] + above[x - 1]) + 5.0f * above[x]) + 7.0f * left;
}

// `FloydSteinbergRow_{pair}`: one row of one channel; `above` and `current`
// point at entry 0 of their error rows, `left` is C[x - 1].
template <Pair P, typename Threshold>
struct FloydSteinbergRow {
  const SampleT<P.src>* src;
  SampleT<P.dst>* dst;
  const float* above;
  float* current;
  Threshold threshold;
  float left;

  void pixel(int64_t x, QuantSteps k, int stride) {
    using Forms = DiffusionForms<P>;
    const float e = floydSteinbergSum<Forms::kRoundingPair>(above, left, x) * 0.0625f;
    const float s = e + workingValue<P>(loadSample(src + x * stride));
    left = quantiseAndStore<P, Forms::kFloydSteinbergMap>(s, threshold.at(uint32_t(x)), k,
                                                          Forms::kFloydSteinbergLower, dst + x * stride);
    current[x] = left;
  }
};

// `FloydSteinbergImage_{pair}` and `FloydSteinbergNoiseImage_{pair}`. Row g
// of the call (channel pass c = g / height, row y = g mod height) writes
// error row g mod 2 and reads the other: the exchange after every row, run
// on across channel passes.
template <Pair P, LayoutCode L, bool Noise>
StatusCode floydSteinbergImage(const SampleT<P.src>* src, int32_t srcStep, SampleT<P.dst>* dst, int32_t dstStep,
                               RoiSize roi, int32_t n, uint32_t noise, uint8_t* buffer) {
  if (buffer == nullptr) return StatusNullPointer;
  const QuantSteps k = quantSteps<P>(n);
  const int64_t w = roi.width, h = roi.height;
  NoiseTables tables{};
  float* rows = diffusionScratch<Noise>(buffer, k, noise, floydSteinbergRowFloats(w), tables);
  float* const R[2] = {rows + 1, rows + (w + 2) + 1};
  using Row = FloydSteinbergRow<P, RowThreshold<Noise>>;
  constexpr int stride = pixelStride(L);
  diffuseRows<2, Row>(
      channelPasses(L) * h, h, w,
      [&](int64_t g, int64_t c, int64_t y) {
        return Row{src + y * srcStep + c, dst + y * dstStep + c, R[g & 1], R[(g + 1) & 1],
                   rowThreshold<Noise>(tables, y, k), 0.0f};
      },
      [&](Row& row, int64_t x) { row.pixel(x, k, stride); });
  return StatusOk;
}

// ---------------------------------------------------------------------------
// Jarvis-Judice-Ninke and Stucki
// ---------------------------------------------------------------------------

// Pull weights by offset -2..+2 from the pixel: two rows above (a), the row
// above (b), and the current row (c, offsets -2 and -1), with the factor
// that normalises their sum.
struct TwelveWeights {
  float a[5], b[5], c[2];
  float factor;
};
inline constexpr TwelveWeights JJNWeights{{1, 3, 5, 3, 1}, {3, 5, 7, 5, 3}, {5, 7}, 0.020833334f};
inline constexpr TwelveWeights StuckiWeights{{1, 2, 4, 2, 1}, {2, 4, 8, 4, 2}, {4, 8}, 0.023809524f};
inline const TwelveWeights& twelveWeights(uint32_t ditherType) {
  return ditherType == DitherStucki ? StuckiWeights : JJNWeights;
}

// `JJNStuckiRow_{pair}`: one row of one channel; the three rows point at
// entry 0 of their error rows. The gather runs in this order:
//   l0 = wc[-2] C[x-2] + (wb[-2] B[x-2] + wa[-2] A[x-2])
//   l1 = wc[-1] C[x-1] + (wb[-1] B[x-1] + wa[-1] A[x-1])
//   l2 = wb[0] B[x] + wa[0] A[x],  l3 = wb[1] B[x+1] + wa[1] A[x+1]
//   S = ((l1 + l3) + (l0 + l2)) + A[x+2], then wb[2] B[x+2] + S
//   v = S factor + s
template <Pair P, typename Threshold>
struct JJNStuckiRow {
  const SampleT<P.src>* src;
  SampleT<P.dst>* dst;
  const float* A;  // two rows above
  const float* B;  // the row above
  float* C;        // the current row
  Threshold threshold;

  void pixel(int64_t x, QuantSteps k, int stride, const TwelveWeights& wt) {
    const float l0 = wt.c[0] * C[x - 2] + (wt.b[0] * B[x - 2] + wt.a[0] * A[x - 2]);
    const float l1 = wt.c[1] * C[x - 1] + (wt.b[1] * B[x - 1] + wt.a[1] * A[x - 1]);
    const float l2 = wt.b[2] * B[x] + wt.a[2] * A[x];
    const float l3 = wt.b[3] * B[x + 1] + wt.a[3] * A[x + 1];
    float S = (l1 + l3) + (l0 + l2);
    S = S + A[x + 2];
    S = wt.b[4] * B[x + 2] + S;
    const float v = S * wt.factor + workingValue<P>(loadSample(src + x * stride));
    C[x] = quantiseAndStore<P, MapForm::Truncating>(v, threshold.at(uint32_t(x)), k, 0.0f, dst + x * stride);
  }
};

// `JJNStuckiImage_{pair}` and `JJNStuckiNoiseImage_{pair}`: the rows take
// their roles by g = c * height + y, counting the rows of the whole call:
// two above R[g mod 3], above R[(g + 1) mod 3], current R[(g + 2) mod 3].
template <Pair P, LayoutCode L, bool Noise>
StatusCode jjnStuckiImage(const SampleT<P.src>* src, int32_t srcStep, SampleT<P.dst>* dst, int32_t dstStep,
                          RoiSize roi, int32_t n, uint32_t noise, uint32_t ditherType, uint8_t* buffer) {
  if (buffer == nullptr) return StatusNullPointer;
  const QuantSteps k = quantSteps<P>(n);
  const int64_t w = roi.width, h = roi.height;
  NoiseTables tables{};
  float* rows = diffusionScratch<Noise>(buffer, k, noise, jjnStuckiRowFloats(w), tables);
  float* const R[3] = {rows + 2, rows + (w + 4) + 2, rows + 2 * (w + 4) + 2};
  const TwelveWeights wt = twelveWeights(ditherType);
  using Row = JJNStuckiRow<P, RowThreshold<Noise>>;
  constexpr int stride = pixelStride(L);
  diffuseRows<3, Row>(
      channelPasses(L) * h, h, w,
      [&](int64_t g, int64_t c, int64_t y) {
        return Row{src + y * srcStep + c, dst + y * dstStep + c, R[g % 3], R[(g + 1) % 3], R[(g + 2) % 3],
                   rowThreshold<Noise>(tables, y, k)};
      },
      [&](Row& row, int64_t x) { row.pixel(x, k, stride, wt); });
  return StatusOk;
}

}  // namespace zorcc::depth

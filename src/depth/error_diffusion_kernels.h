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
// test, the code stored and the error returned.
template <Pair P, MapForm F>
inline float quantiseAndStore(float s, float t, QuantSteps k, float lower, SampleT<P.dst>* out) {
  switch (saturationPreTest(s, fullScale(P), lower)) {
    case Saturated::High:
      storeSample(out, destinationSample<P>(destTop(P)));
      return 0.0f;
    case Saturated::Low:
      storeSample(out, destinationSample<P>(0));
      return 0.0f;
    case Saturated::No:
      break;
  }
  const Quantised q = quantise(s, t, k);
  storeSample(out, destinationSample<P>(mapCode<P, F>(q.q)));
  return s - q.q;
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
// point at entry 0 of their error rows.
template <Pair P, typename Threshold>
inline void floydSteinbergRow(const SampleT<P.src>* src, SampleT<P.dst>* dst, const float* above, float* current,
                              int64_t width, QuantSteps k, int stride, const Threshold& threshold) {
  using Forms = DiffusionForms<P>;
  float left = current[-1];
  for (int64_t x = 0; x < width; ++x) {
    const float e = floydSteinbergSum<Forms::kRoundingPair>(above, left, x) * 0.0625f;
    const float s = e + workingValue<P>(loadSample(src + x * stride));
    left = quantiseAndStore<P, Forms::kFloydSteinbergMap>(s, threshold.at(uint32_t(x)), k,
                                                          Forms::kFloydSteinbergLower, dst + x * stride);
    current[x] = left;
  }
}

// `FloydSteinbergImage_{pair}` and `FloydSteinbergNoiseImage_{pair}`.
template <Pair P, LayoutCode L, bool Noise>
StatusCode floydSteinbergImage(const SampleT<P.src>* src, int32_t srcStep, SampleT<P.dst>* dst, int32_t dstStep,
                               RoiSize roi, int32_t n, uint32_t noise, uint8_t* buffer) {
  if (buffer == nullptr) return StatusNullPointer;
  uint8_t* base = alignedBase(buffer);
  const QuantSteps k = quantSteps<P>(n);
  NoiseTables tables{};
  float* rows = reinterpret_cast<float*>(base);
  if constexpr (Noise) {
    tables = fillNoiseTables(base, errorDiffusionNoiseRange(k.step, noise));
    rows = reinterpret_cast<float*>(base + kNoiseErrorRowsOffset);
  }
  const int64_t w = roi.width;
  std::memset(rows, 0, size_t(floydSteinbergRowFloats(w)) * sizeof(float));
  float* above = rows + 1;
  float* current = rows + (w + 2) + 1;
  for (int c = 0; c < channelPasses(L); ++c) {
    for (int64_t y = 0; y < roi.height; ++y) {
      const SampleT<P.src>* s = src + y * srcStep + c;
      SampleT<P.dst>* d = dst + y * dstStep + c;
      if constexpr (Noise)
        floydSteinbergRow<P>(s, d, above, current, w, k, pixelStride(L), NoiseThreshold{tables, uint32_t(2 * y)});
      else floydSteinbergRow<P>(s, d, above, current, w, k, pixelStride(L), HalfStep{0.5f * k.step});
      float* t = above;
      above = current;
      current = t;
    }
  }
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
inline void jjnStuckiRow(const SampleT<P.src>* src, SampleT<P.dst>* dst, const float* twoAbove, const float* above,
                         float* current, int64_t width, QuantSteps k, int stride, const TwelveWeights& wt,
                         const Threshold& threshold) {
  const float* A = twoAbove;
  const float* B = above;
  float* C = current;
  for (int64_t x = 0; x < width; ++x) {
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
}

// `JJNStuckiImage_{pair}` and `JJNStuckiNoiseImage_{pair}`: the rows take
// their roles by g = c * height + y, counting the rows of the whole call.
template <Pair P, LayoutCode L, bool Noise>
StatusCode jjnStuckiImage(const SampleT<P.src>* src, int32_t srcStep, SampleT<P.dst>* dst, int32_t dstStep,
                          RoiSize roi, int32_t n, uint32_t noise, uint32_t ditherType, uint8_t* buffer) {
  if (buffer == nullptr) return StatusNullPointer;
  uint8_t* base = alignedBase(buffer);
  const QuantSteps k = quantSteps<P>(n);
  NoiseTables tables{};
  float* rows = reinterpret_cast<float*>(base);
  if constexpr (Noise) {
    tables = fillNoiseTables(base, errorDiffusionNoiseRange(k.step, noise));
    rows = reinterpret_cast<float*>(base + kNoiseErrorRowsOffset);
  }
  const int64_t w = roi.width;
  std::memset(rows, 0, size_t(jjnStuckiRowFloats(w)) * sizeof(float));
  float* const R[3] = {rows + 2, rows + (w + 4) + 2, rows + 2 * (w + 4) + 2};
  const TwelveWeights& wt = twelveWeights(ditherType);
  int64_t g = 0;
  for (int c = 0; c < channelPasses(L); ++c) {
    for (int64_t y = 0; y < roi.height; ++y, ++g) {
      const SampleT<P.src>* s = src + y * srcStep + c;
      SampleT<P.dst>* d = dst + y * dstStep + c;
      const float* twoAbove = R[g % 3];
      const float* above = R[(g + 1) % 3];
      float* current = R[(g + 2) % 3];
      if constexpr (Noise)
        jjnStuckiRow<P>(s, d, twoAbove, above, current, w, k, pixelStride(L), wt,
                        NoiseThreshold{tables, uint32_t(2 * y)});
      else jjnStuckiRow<P>(s, d, twoAbove, above, current, w, k, pixelStride(L), wt, HalfStep{0.5f * k.step});
    }
  }
  return StatusOk;
}

}  // namespace zorcc::depth

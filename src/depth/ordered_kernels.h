// The ordered-dither roles: 4x4 Bayer thresholds by the pixel's position
// in the region, optionally moved by noise, one threshold for all samples
// of a pixel. Plain (C1, C3, AC4), with noise (C1, C3, AC4) and the two
// four-channel roles (C4) share this engine; they differ in the threshold,
// the destination mapping and the step units.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "depth/forms.h"
#include "depth/lanes.h"
#include "depth/noise.h"
#include "depth/scratch.h"
#include "frame/rows.h"
#include "frame/simd_float.h"
#include "zorcc.h"

namespace zorcc::depth {

// `BayerMatrix4x4` as the single-precision values M/15, by row phase
// (y & 3) and column phase (x & 3); M runs 0 8 2 10 / 12 4 14 6 / 3 11 1 9 /
// 15 7 13 5.
alignas(16) inline constexpr float BayerMatrix4x4[4][4] = {
    {0.0f, 0.53333336f, 0.13333334f, 0.6666667f},
    {0.8f, 0.26666668f, 0.93333334f, 0.4f},
    {0.2f, 0.73333335f, 0.06666667f, 0.6f},
    {1.0f, 0.46666667f, 0.8666667f, 0.33333334f},
};

// Which ordered role: its threshold has noise, and its mapping is that of
// the Bayer role with noise (0.5 added for 16s8u, before the step, and for
// the float sources); the four-channel roles truncate with noise too.
struct OrderedRole {
  bool noise;
  bool noiseMapping;
};
inline constexpr OrderedRole kBayer{false, false};
inline constexpr OrderedRole kBayerNoise{true, true};
inline constexpr OrderedRole kBayerC4Noise{true, false};

// The code of one sample with working value s (float samples held to -1..2
// first, which changes no code) against threshold t.
template <Pair P, OrderedRole R>
inline int32_t orderedCode(float s, float t, QuantSteps k) {
  if constexpr (floatSource(P)) s = clampUnitSpan(s);
  const Quantised q = quantise(s, t, k);
  if constexpr (R.noiseMapping && P.src == Sample::S16 && P.dst == Sample::U8)
    return simd::truncToInt32((q.q0 + 0.5f) + q.up) >> 8;
  else if constexpr (R.noiseMapping && floatSource(P)) return mapCode<P, MapForm::Rounding>(q.q);
  else return mapCode<P, MapForm::Truncating>(q.q);
}

// `BayerThreshold` or `BayerNoiseThreshold` of column x in a row.
struct OrderedRow {
  const float* matrixRow;  // BayerMatrix4x4[y & 3]
  float step;
  NoiseTables tables;  // with noise
  uint32_t rowTerm;    // 2 y
};
template <bool Noise>
inline float orderedThreshold(const OrderedRow& row, uint32_t x) {
  if constexpr (Noise) return (row.matrixRow[x & 3] + row.tables.thresholds[noiseIndex(row.tables.offsets, x, row.rowTerm)]) * row.step;
  else return row.matrixRow[x & 3] * row.step;
}

// The same on four lanes.
template <Pair P, OrderedRole R>
struct OrderedLanes {
  __m128 step, inv, scale;

  explicit OrderedLanes(QuantSteps k)
      : step(_mm_set1_ps(k.step)), inv(_mm_set1_ps(k.inv)), scale(_mm_set1_ps(destScale(P))) {}

  __m128i codes(__m128 s, __m128 t) const {
    if constexpr (floatSource(P)) s = _mm_min_ps(_mm_max_ps(s, _mm_set1_ps(-1.0f)), _mm_set1_ps(2.0f));
    const __m128 q0 = _mm_mul_ps(_mm_cvtepi32_ps(simd::truncToInt32(_mm_mul_ps(s, inv))), step);
    const __m128 up = _mm_and_ps(_mm_cmplt_ps(t, _mm_sub_ps(s, q0)), step);
    const __m128 q = _mm_add_ps(up, q0);
    if constexpr (R.noiseMapping && P.src == Sample::S16 && P.dst == Sample::U8)
      return _mm_srai_epi32(simd::truncToInt32(_mm_add_ps(_mm_add_ps(q0, _mm_set1_ps(0.5f)), up)), 8);
    else if constexpr (floatSource(P)) {
      __m128 v = _mm_mul_ps(q, scale);
      if constexpr (R.noiseMapping) v = _mm_add_ps(v, _mm_set1_ps(0.5f));
      return simd::truncToInt32(v);
    } else if constexpr (narrowsToByte(P)) return _mm_srai_epi32(simd::truncToInt32(q), 8);
    else return simd::truncToInt32(q);
  }

  // Thresholds of the four pixels x..x+3 (x a multiple of 4).
  template <bool Noise>
  __m128 thresholds(const OrderedRow& row, uint32_t x) const {
    const __m128 m = _mm_load_ps(row.matrixRow);
    if constexpr (Noise) {
      const float* t = row.tables.thresholds;
      const uint16_t* o = row.tables.offsets;
      const __m128 n = _mm_setr_ps(t[noiseIndex(o, x, row.rowTerm)], t[noiseIndex(o, x + 1, row.rowTerm)],
                                   t[noiseIndex(o, x + 2, row.rowTerm)], t[noiseIndex(o, x + 3, row.rowTerm)]);
      return _mm_mul_ps(_mm_add_ps(m, n), step);
    } else {
      return _mm_mul_ps(m, step);
    }
  }
};

// One row: blocks of 16 pixels (C1, C3) or 4 pixels (AC4, C4) on four lanes,
// then single pixels; every pixel by its own threshold.
template <Pair P, LayoutCode L, OrderedRole R>
inline void orderedRow(const SampleT<P.src>* src, SampleT<P.dst>* dst, int64_t width, const OrderedRow& row,
                       QuantSteps k, const OrderedLanes<P, R>& lanes) {
  constexpr int stride = pixelStride(L);
  constexpr int samples = L == LayoutCode::AC4 ? 3 : stride;
  int64_t x = 0;
  if constexpr (L == LayoutCode::C1) {
    for (; x + 16 <= width; x += 16) {
      const lanes::Quad s = lanes::loadWorking16<P.src>(src + x);
      lanes::Codes c;
      for (int g = 0; g < 4; ++g) c.v[g] = lanes.codes(s.v[g], lanes.template thresholds<R.noise>(row, uint32_t(x + 4 * g)));
      lanes::storeCodes16<P.dst>(dst + x, c);
    }
  } else if constexpr (L == LayoutCode::C3) {
    for (; x + 16 <= width; x += 16) {
      __m128 s[12];
      for (int part = 0; part < 3; ++part) {
        const lanes::Quad q = lanes::loadWorking16<P.src>(src + 3 * x + 16 * part);
        for (int i = 0; i < 4; ++i) s[4 * part + i] = q.v[i];
      }
      lanes::Codes c[3];
      for (int g = 0; g < 4; ++g) {
        const __m128 t = lanes.template thresholds<R.noise>(row, uint32_t(x + 4 * g));
        const __m128 t0 = _mm_shuffle_ps(t, t, _MM_SHUFFLE(1, 0, 0, 0));
        const __m128 t1 = _mm_shuffle_ps(t, t, _MM_SHUFFLE(2, 2, 1, 1));
        const __m128 t2 = _mm_shuffle_ps(t, t, _MM_SHUFFLE(3, 3, 3, 2));
        const int v = 3 * g;
        c[(v + 0) / 4].v[(v + 0) % 4] = lanes.codes(s[v + 0], t0);
        c[(v + 1) / 4].v[(v + 1) % 4] = lanes.codes(s[v + 1], t1);
        c[(v + 2) / 4].v[(v + 2) % 4] = lanes.codes(s[v + 2], t2);
      }
      for (int part = 0; part < 3; ++part) lanes::storeCodes16<P.dst>(dst + 3 * x + 16 * part, c[part]);
    }
  } else {
    for (; x + 4 <= width; x += 4) {
      const lanes::Quad s = lanes::loadWorking16<P.src>(src + 4 * x);
      const __m128 t = lanes.template thresholds<R.noise>(row, uint32_t(x));
      lanes::Codes c;
      c.v[0] = lanes.codes(s.v[0], _mm_shuffle_ps(t, t, _MM_SHUFFLE(0, 0, 0, 0)));
      c.v[1] = lanes.codes(s.v[1], _mm_shuffle_ps(t, t, _MM_SHUFFLE(1, 1, 1, 1)));
      c.v[2] = lanes.codes(s.v[2], _mm_shuffle_ps(t, t, _MM_SHUFFLE(2, 2, 2, 2)));
      c.v[3] = lanes.codes(s.v[3], _mm_shuffle_ps(t, t, _MM_SHUFFLE(3, 3, 3, 3)));
      if constexpr (L == LayoutCode::AC4) lanes::storeCodes16KeepFourth<P.dst>(dst + 4 * x, c);
      else lanes::storeCodes16<P.dst>(dst + 4 * x, c);
    }
  }
  for (; x < width; ++x) {
    const float t = orderedThreshold<R.noise>(row, uint32_t(x));
    for (int c = 0; c < samples; ++c) {
      const float s = workingValue<P>(loadSample(src + x * stride + c));
      storeSample(dst + x * stride + c, destinationSample<P>(orderedCode<P, R>(s, t, k)));
    }
  }
}

// The image operations of the four roles. Steps are in bytes here; the
// entry hands the C1, C3 and AC4 roles their steps rounded down to whole
// samples, the C4 roles their byte steps.
template <Pair P, LayoutCode L, OrderedRole R>
StatusCode orderedImage(const SampleT<P.src>* src, int64_t srcStep, SampleT<P.dst>* dst, int64_t dstStep, RoiSize roi,
                        int32_t n, uint32_t noise, uint8_t* buffer) {
  NoiseTables tables{};
  if constexpr (R.noise) {
    if (buffer == nullptr) return StatusNullPointer;
    tables = fillNoiseTables(alignedBase(buffer), orderedNoiseRange(noise));
  }
  const QuantSteps k = quantSteps<P>(n);
  const OrderedLanes<P, R> lanes(k);
  for (int64_t y = 0; y < roi.height; ++y) {
    const OrderedRow row{BayerMatrix4x4[y & 3], k.step, tables, uint32_t(2 * y)};
    orderedRow<P, L, R>(rowAt(src, srcStep, y), rowAt(dst, dstStep, y), roi.width, row, k, lanes);
  }
  return StatusOk;
}

}  // namespace zorcc::depth

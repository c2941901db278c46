// The undithered role: every sample requantised by itself with the
// normalised form, sixteen samples at a time and the last ones singly (the
// block and the single sample give the same code). Steps are in bytes.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "depth/forms.h"
#include "depth/lanes.h"
#include "frame/rows.h"
#include "frame/simd_float.h"
#include "zorcc.h"

namespace zorcc::depth {

// The normalised form on four lanes, term for term as requantUndithered.
template <Pair P>
struct UnditheredLanes {
  __m128 n, r, h, scale, c;

  explicit UnditheredLanes(UnditheredConsts k)
      : n(_mm_set1_ps(k.n)),
        r(_mm_set1_ps(k.r)),
        h(_mm_set1_ps(k.h)),
        scale(_mm_set1_ps(destScale(P))),
        c(_mm_set1_ps(floatSource(P) ? 1.0f : reciprocalConstant(P))) {}

  __m128i codes(__m128 working) const {
    __m128 x;
    if constexpr (floatSource(P)) x = _mm_min_ps(_mm_max_ps(working, _mm_set1_ps(-1.0f)), _mm_set1_ps(2.0f));
    else x = _mm_mul_ps(working, c);
    const __m128i level = simd::truncToInt32(_mm_mul_ps(n, x));
    __m128 q = _mm_mul_ps(_mm_cvtepi32_ps(level), r);
    const __m128 up = _mm_and_ps(_mm_cmpgt_ps(_mm_sub_ps(x, q), h), r);
    q = _mm_add_ps(q, up);
    return simd::truncToInt32(_mm_mul_ps(q, scale));
  }

  lanes::Codes block16(const SampleT<P.src>* src) const {
    const lanes::Quad w = lanes::loadWorking16<P.src>(src);
    lanes::Codes out;
    for (int i = 0; i < 4; ++i) out.v[i] = codes(w.v[i]);
    return out;
  }
};

// A run of `count` samples treated alike (C1, C3 and C4 rows).
template <Pair P>
inline void requantRun(const SampleT<P.src>* src, SampleT<P.dst>* dst, int64_t count, const UnditheredLanes<P>& lanes,
                       UnditheredConsts k) {
  int64_t i = 0;
  for (; i + 16 <= count; i += 16) lanes::storeCodes16<P.dst>(dst + i, lanes.block16(src + i));
  for (; i < count; ++i) storeSample(dst + i, destinationSample<P>(requantUndithered<P>(loadSample(src + i), k)));
}

// An AC4 row: the first three samples of each pixel; the fourth destination
// sample keeps its value.
template <Pair P>
inline void requantRowAC4(const SampleT<P.src>* src, SampleT<P.dst>* dst, int64_t width,
                          const UnditheredLanes<P>& lanes, UnditheredConsts k) {
  int64_t x = 0;
  for (; x + 4 <= width; x += 4) lanes::storeCodes16KeepFourth<P.dst>(dst + 4 * x, lanes.block16(src + 4 * x));
  for (; x < width; ++x)
    for (int c = 0; c < 3; ++c)
      storeSample(dst + 4 * x + c, destinationSample<P>(requantUndithered<P>(loadSample(src + 4 * x + c), k)));
}

// `RequantImage_{pair}`: source, source step in bytes, destination,
// destination step in bytes, region size, n and the layout code.
template <Pair P, LayoutCode L>
StatusCode requantImage(const SampleT<P.src>* src, int32_t srcStep, SampleT<P.dst>* dst, int32_t dstStep, RoiSize roi,
                        int32_t n) {
  const UnditheredConsts k = unditheredConsts(n);
  const UnditheredLanes<P> lanes(k);
  const int64_t width = roi.width;
  for (int64_t y = 0; y < roi.height; ++y) {
    const SampleT<P.src>* s = rowAt(src, srcStep, y);
    SampleT<P.dst>* d = rowAt(dst, dstStep, y);
    if constexpr (L == LayoutCode::AC4) requantRowAC4<P>(s, d, width, lanes, k);
    else requantRun<P>(s, d, width * pixelStride(L), lanes, k);
  }
  return StatusOk;
}

}  // namespace zorcc::depth

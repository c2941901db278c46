// VNG demosaicing to BGRA, one engine for 8-bit and 16-bit samples: the lane
// helpers of the arithmetic forms, the block path, the rows and the kernel of
// the inner region.
//
// A block takes 16 pixels of 8-bit samples (16-bit lanes) or 8 of 16-bit
// samples (32-bit lanes). The samples of each row are split into those at
// even and those at odd columns, so that one set of vectors holds the block's
// red or blue pixels and the other its green pixels, each computed by its own
// kind of the form; the results are joined back into pixel order, scaled,
// rounded and stored as B, G, R. The fourth sample of every pixel keeps what
// the destination held.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "bayer/demosaic_common.h"
#include "bayer/vng_forms.h"
#include "frame/rows.h"
#include "frame/simd.h"

namespace zorcc::bayer {

// ---------------------------------------------------------------------------
// Lane helpers of the forms
// ---------------------------------------------------------------------------

// Eight signed 16-bit lanes (8-bit samples) and four signed 32-bit lanes
// (16-bit samples), with their comparison masks.
struct Lanes16 {
  __m128i v;
};
struct Lanes32 {
  __m128i v;
};
struct LaneMask {
  __m128i v;
};

inline Lanes16 operator+(Lanes16 a, Lanes16 b) { return {_mm_add_epi16(a.v, b.v)}; }
inline Lanes16 operator-(Lanes16 a, Lanes16 b) { return {_mm_sub_epi16(a.v, b.v)}; }
inline Lanes16 absDiff(Lanes16 a, Lanes16 b) { return {_mm_abs_epi16(_mm_sub_epi16(a.v, b.v))}; }
inline Lanes16 twice(Lanes16 a) { return {_mm_add_epi16(a.v, a.v)}; }
inline Lanes16 halve(Lanes16 a) { return {_mm_srli_epi16(a.v, 1)}; }
inline Lanes16 minOf(Lanes16 a, Lanes16 b) { return {_mm_min_epi16(a.v, b.v)}; }
inline Lanes16 maxOf(Lanes16 a, Lanes16 b) { return {_mm_max_epi16(a.v, b.v)}; }
inline LaneMask selected(Lanes16 gradient, Lanes16 threshold) { return {_mm_cmpgt_epi16(threshold.v, gradient.v)}; }
inline Lanes16 addIf(Lanes16 sum, LaneMask take, Lanes16 v) { return {_mm_add_epi16(sum.v, _mm_and_si128(take.v, v.v))}; }
inline Lanes16 countIf(Lanes16 n, LaneMask take) { return {_mm_sub_epi16(n.v, take.v)}; }

inline Lanes32 operator+(Lanes32 a, Lanes32 b) { return {_mm_add_epi32(a.v, b.v)}; }
inline Lanes32 operator-(Lanes32 a, Lanes32 b) { return {_mm_sub_epi32(a.v, b.v)}; }
inline Lanes32 absDiff(Lanes32 a, Lanes32 b) { return {_mm_abs_epi32(_mm_sub_epi32(a.v, b.v))}; }
inline Lanes32 twice(Lanes32 a) { return {_mm_add_epi32(a.v, a.v)}; }
inline Lanes32 halve(Lanes32 a) { return {_mm_srli_epi32(a.v, 1)}; }
inline Lanes32 minOf(Lanes32 a, Lanes32 b) { return {simd::select(_mm_cmpgt_epi32(a.v, b.v), b.v, a.v)}; }
inline Lanes32 maxOf(Lanes32 a, Lanes32 b) { return {simd::select(_mm_cmpgt_epi32(a.v, b.v), a.v, b.v)}; }
inline LaneMask selected(Lanes32 gradient, Lanes32 threshold) { return {_mm_cmpgt_epi32(threshold.v, gradient.v)}; }
inline Lanes32 addIf(Lanes32 sum, LaneMask take, Lanes32 v) { return {_mm_add_epi32(sum.v, _mm_and_si128(take.v, v.v))}; }
inline Lanes32 countIf(Lanes32 n, LaneMask take) { return {_mm_sub_epi32(n.v, take.v)}; }

// mn + max(floor(mx / 2), 1): a half of 0 becomes 1.
inline Lanes16 vngThreshold(Lanes16 mn, Lanes16 mx) {
  const __m128i h = _mm_srli_epi16(mx.v, 1);
  return {_mm_add_epi16(mn.v, _mm_sub_epi16(h, _mm_cmpeq_epi16(h, _mm_setzero_si128())))};
}
inline Lanes32 vngThreshold(Lanes32 mn, Lanes32 mx) {
  const __m128i h = _mm_srli_epi32(mx.v, 1);
  return {_mm_add_epi32(mn.v, _mm_sub_epi32(h, _mm_cmpeq_epi32(h, _mm_setzero_si128())))};
}

// own + difference / 2n, truncated toward zero. In 16-bit lanes |difference|
// is at most 16 x 255, and floor(|d| / 2n) is the high half of |d| times
// ceil(2^16 / 2n) (exact for every |d| below 4096 and n from 1 to 8), the
// multiplier looked up by n; the sign is put back afterwards.
inline Lanes16 vngColour(Lanes16 own, Lanes16 difference, Lanes16 n) {
  // ceil(65536 / (2n)) for n = 1..8, entry n - 1 as two bytes.
  const __m128i table = _mm_setr_epi16(int16_t(32768), 16384, 10923, 8192, 6554, 5462, 4682, 4096);
  const __m128i index = _mm_sub_epi16(_mm_mullo_epi16(n.v, _mm_set1_epi16(0x0202)), _mm_set1_epi16(0x0102));
  const __m128i multiplier = _mm_shuffle_epi8(table, index);
  const __m128i q = _mm_mulhi_epu16(_mm_abs_epi16(difference.v), multiplier);
  return {_mm_add_epi16(own.v, _mm_sign_epi16(q, difference.v))};
}
// In 32-bit lanes |difference| is below 2^21 and the quotient below 2^16, so
// the single-precision quotient, truncated, is the exact one.
inline Lanes32 vngColour(Lanes32 own, Lanes32 difference, Lanes32 n) {
  const __m128 q = _mm_div_ps(_mm_cvtepi32_ps(difference.v), _mm_cvtepi32_ps(_mm_add_epi32(n.v, n.v)));
  return {_mm_add_epi32(own.v, _mm_cvttps_epi32(q))};
}

// roundHalfEvenSat in four lanes: not a number gives 0.
inline __m128i roundHalfEvenSatLanes(__m128 v, __m128 upper) {
  const __m128i one = _mm_set1_epi32(1);
  const __m128 c = _mm_max_ps(_mm_and_ps(_mm_min_ps(v, upper), _mm_cmpord_ps(v, v)), _mm_setzero_ps());
  const __m128i r = _mm_srai_epi32(_mm_add_epi32(_mm_cvttps_epi32(_mm_add_ps(c, c)), one), 1);
  const __m128 half = _mm_cmpeq_ps(_mm_sub_ps(_mm_cvtepi32_ps(r), _mm_set1_ps(0.5f)), c);
  return _mm_sub_epi32(r, _mm_and_si128(_mm_and_si128(r, one), _mm_castps_si128(half)));
}

// ---------------------------------------------------------------------------
// The samples of a depth in lanes
// ---------------------------------------------------------------------------

template <typename T>
struct VngLanes;

template <>
struct VngLanes<uint8_t> {
  using V = Lanes16;
  static constexpr int kPixels = 16;
  // 16 samples from p: those at even offsets and those at odd offsets.
  static void split(const uint8_t* p, V& even, V& odd) {
    const __m128i v = simd::load16(p);
    even = {_mm_and_si128(v, _mm_set1_epi16(0x00FF))};
    odd = {_mm_srli_epi16(v, 8)};
  }
  // The values of the even and odd pixels, scaled (unless Unit) and rounded
  // into 0..255, as 16 samples in pixel order.
  template <bool Unit>
  static __m128i finish(V even, V odd, __m128 factor) {
    if constexpr (Unit) {
      const __m128i top = _mm_set1_epi16(255), zero = _mm_setzero_si128();
      even.v = _mm_max_epi16(_mm_min_epi16(even.v, top), zero);
      odd.v = _mm_max_epi16(_mm_min_epi16(odd.v, top), zero);
    } else {
      auto scaled = [&](__m128i x) {
        const __m128 upper = _mm_set1_ps(255.0f);
        const __m128i lo = _mm_srai_epi32(_mm_unpacklo_epi16(x, x), 16), hi = _mm_srai_epi32(_mm_unpackhi_epi16(x, x), 16);
        return _mm_packs_epi32(roundHalfEvenSatLanes(_mm_mul_ps(_mm_cvtepi32_ps(lo), factor), upper),
                               roundHalfEvenSatLanes(_mm_mul_ps(_mm_cvtepi32_ps(hi), factor), upper));
      };
      even.v = scaled(even.v);
      odd.v = scaled(odd.v);
    }
    return _mm_or_si128(even.v, _mm_slli_epi16(odd.v, 8));
  }
  // B, G, R of 16 pixels; the fourth sample of each keeps its value.
  static void store(uint8_t* out, __m128i b, __m128i g, __m128i r) {
    const simd::Bytes4 w = simd::interleave4(b, g, r, _mm_setzero_si128());
    const __m128i keep = _mm_set1_epi32(int32_t(0xFF000000u));
    const __m128i parts[4] = {w.c0, w.c1, w.c2, w.c3};
    for (int k = 0; k < 4; ++k) {
      uint8_t* p = out + 16 * k;
      simd::store16(p, _mm_or_si128(parts[k], _mm_and_si128(simd::load16(p), keep)));
    }
  }
};

template <>
struct VngLanes<uint16_t> {
  using V = Lanes32;
  static constexpr int kPixels = 8;
  static void split(const uint16_t* p, V& even, V& odd) {
    const __m128i v = simd::load16(reinterpret_cast<const uint8_t*>(p));
    even = {_mm_and_si128(v, _mm_set1_epi32(0xFFFF))};
    odd = {_mm_srli_epi32(v, 16)};
  }
  template <bool Unit>
  static __m128i finish(V even, V odd, __m128 factor) {
    if constexpr (Unit) {
      auto clamp = [](__m128i x) {
        const __m128i top = _mm_set1_epi32(65535);
        x = _mm_andnot_si128(_mm_srai_epi32(x, 31), x);
        return simd::select(_mm_cmpgt_epi32(x, top), top, x);
      };
      even.v = clamp(even.v);
      odd.v = clamp(odd.v);
    } else {
      const __m128 upper = _mm_set1_ps(65535.0f);
      even.v = roundHalfEvenSatLanes(_mm_mul_ps(_mm_cvtepi32_ps(even.v), factor), upper);
      odd.v = roundHalfEvenSatLanes(_mm_mul_ps(_mm_cvtepi32_ps(odd.v), factor), upper);
    }
    return _mm_or_si128(even.v, _mm_slli_epi32(odd.v, 16));
  }
  static void store(uint16_t* out, __m128i b, __m128i g, __m128i r) {
    const __m128i z = _mm_setzero_si128();
    const __m128i bgLo = _mm_unpacklo_epi16(b, g), bgHi = _mm_unpackhi_epi16(b, g);
    const __m128i rLo = _mm_unpacklo_epi16(r, z), rHi = _mm_unpackhi_epi16(r, z);
    const __m128i parts[4] = {_mm_unpacklo_epi32(bgLo, rLo), _mm_unpackhi_epi32(bgLo, rLo),
                              _mm_unpacklo_epi32(bgHi, rHi), _mm_unpackhi_epi32(bgHi, rHi)};
    const __m128i keep = _mm_set1_epi64x(int64_t(0xFFFF000000000000ull));
    uint8_t* o = reinterpret_cast<uint8_t*>(out);
    for (int k = 0; k < 4; ++k) {
      uint8_t* p = o + 16 * k;
      simd::store16(p, _mm_or_si128(parts[k], _mm_and_si128(simd::load16(p), keep)));
    }
  }
};

template <typename T>
inline int32_t roundToSample(float v) {
  if constexpr (sizeof(T) == 1) return RoundHalfEvenSat_32f8u(v);
  else return RoundHalfEvenSat_32f16u(v);
}

// ---------------------------------------------------------------------------
// Blocks, pixels and rows
// ---------------------------------------------------------------------------

// The channels of a pixel from its values: the colour of its row (red in a
// red row, blue in a blue row), green, and the other of red and blue.
template <typename V>
struct VngChannels {
  V rowColour, green, other;
};
template <bool Green, typename V>
inline VngChannels<V> channelsOf(const VngValues<V>& v) {
  if constexpr (Green) return {v.second, v.own, v.first};
  else return {v.own, v.first, v.second};
}

// One block of a row: rows[k] addresses the block's first sample in the
// rows two above (k = 0) to two below (k = 4). Reads columns -2 .. kPixels + 1.
template <typename T, BayerGrid RowLayout, bool Unit>
[[gnu::always_inline]] inline void vngBlock(const T* const rows[5], const __m128 factor[3], T* out) {
  using L = VngLanes<T>;
  using V = typename L::V;
  // w[dy + 2][q + 2]: the samples at column offset q (-2..3) of every second
  // column, from the rows split at offsets -2, 0 and 2.
  V w[5][6];
  for (int k = 0; k < 5; ++k) {
    L::split(rows[k] - 2, w[k][0], w[k][1]);
    L::split(rows[k], w[k][2], w[k][3]);
    L::split(rows[k] + 2, w[k][4], w[k][5]);
  }
  constexpr int K = ownColor(RowLayout) == Color::Green ? 1 : 0;  // offset of the red or blue pixels
  constexpr int G = 1 - K;
  const VngChannels<V> k = channelsOf<false>(vngPixel<false, V>([&](int dx, int dy) { return w[dy + 2][K + dx + 2]; }));
  const VngChannels<V> g = channelsOf<true>(vngPixel<true, V>([&](int dx, int dy) { return w[dy + 2][G + dx + 2]; }));
  constexpr bool red = inRedRow(RowLayout);
  auto finish = [&](V atK, V atG, __m128 f) {
    return K == 0 ? L::template finish<Unit>(atK, atG, f) : L::template finish<Unit>(atG, atK, f);
  };
  // Factors in destination order: B, G, R.
  const __m128i rowColour = finish(k.rowColour, g.rowColour, factor[red ? 2 : 0]);
  const __m128i green = finish(k.green, g.green, factor[1]);
  const __m128i other = finish(k.other, g.other, factor[red ? 0 : 2]);
  if constexpr (red) L::store(out, other, green, rowColour);
  else L::store(out, rowColour, green, other);
}

// One pixel at column c, by the scalar form.
template <typename T, BayerGrid RowLayout>
inline void vngOnePixel(const T* const rows[5], int64_t c, const float* scale, T* out) {
  constexpr bool greenFirst = ownColor(RowLayout) == Color::Green;
  auto s = [&](int dx, int dy) { return int32_t(rows[dy + 2][c + dx]); };
  const VngChannels<int32_t> v = ((c & 1) == 0) == greenFirst ? channelsOf<true>(vngPixel<true, int32_t>(s))
                                                             : channelsOf<false>(vngPixel<false, int32_t>(s));
  const bool red = inRedRow(RowLayout);
  const int32_t r = red ? v.rowColour : v.other, b = red ? v.other : v.rowColour;
  out[0] = T(roundToSample<T>(float(b) * scale[0]));
  out[1] = T(roundToSample<T>(float(v.green) * scale[1]));
  out[2] = T(roundToSample<T>(float(r) * scale[2]));
}

// One row of the inner region, `width` pixels from column 0 of rows[2]
// (rows[0..4]: the rows two above to two below); RowLayout is the layout of
// its first pixel. Blocks from the left, the rest one pixel at a time.
template <typename T, BayerGrid RowLayout, bool Unit>
void vngRow(const T* const rows[5], int64_t width, const float* scale, T* out) {
  constexpr int P = VngLanes<T>::kPixels;
  const __m128 factor[3] = {_mm_set1_ps(scale[0]), _mm_set1_ps(scale[1]), _mm_set1_ps(scale[2])};
  int64_t i = 0;
  for (; i + P <= width; i += P) {
    const T* const at[5] = {rows[0] + i, rows[1] + i, rows[2] + i, rows[3] + i, rows[4] + i};
    vngBlock<T, RowLayout, Unit>(at, factor, out + 4 * i);
  }
  for (; i < width; ++i) vngOnePixel<T, RowLayout>(rows, i, scale, out + 4 * i);
}

// The row of the layout of its first pixel, with unit factors or not.
template <typename T>
inline void vngRowByLayout(BayerGrid layout, bool unit, const T* const rows[5], int64_t width, const float* scale,
                           T* out) {
  switch (layout * 2 + int(unit)) {
    case 0: return vngRow<T, BayerBGGR, false>(rows, width, scale, out);
    case 1: return vngRow<T, BayerBGGR, true>(rows, width, scale, out);
    case 2: return vngRow<T, BayerRGGB, false>(rows, width, scale, out);
    case 3: return vngRow<T, BayerRGGB, true>(rows, width, scale, out);
    case 4: return vngRow<T, BayerGBRG, false>(rows, width, scale, out);
    case 5: return vngRow<T, BayerGBRG, true>(rows, width, scale, out);
    case 6: return vngRow<T, BayerGRBG, false>(rows, width, scale, out);
    default: return vngRow<T, BayerGRBG, true>(rows, width, scale, out);
  }
}

constexpr float kUnitFactors[3] = {1.0f, 1.0f, 1.0f};

// The inner region: width x height pixels from the source sample `src` and
// the destination pixel `dst` (steps in bytes), `layout` the layout of its
// first pixel. Writes B, G and R of every pixel and nothing else; reads two
// columns and two rows beyond each side. Factors of exactly 1.0 (or none)
// take the path that only clamps, which gives the same samples.
template <typename T>
void VNGInterior(const T* src, int64_t srcStep, int64_t width, int64_t height, const float* scale, T* dst,
                 int64_t dstStep, BayerGrid layout) {
  if (width < 1 || height < 1) return;
  const float* f = scale ? scale : kUnitFactors;
  const bool unit = f[0] == 1.0f && f[1] == 1.0f && f[2] == 1.0f;
  for (int64_t j = 0; j < height; ++j) {
    const T* const rows[5] = {rowAt(src, srcStep, j - 2), rowAt(src, srcStep, j - 1), rowAt(src, srcStep, j),
                              rowAt(src, srcStep, j + 1), rowAt(src, srcStep, j + 2)};
    vngRowByLayout((j & 1) ? layoutDown(layout) : layout, unit, rows, width, f, rowAt(dst, dstStep, j));
  }
}

}  // namespace zorcc::bayer

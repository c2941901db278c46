// The gray-to-color engine: each gray sample copied into the first three
// samples of its destination pixel, and for four channels the alpha value
// into the fourth. Samples are moved as bit patterns of 1, 2 or 4 bytes
// (floats are never converted, so every value arrives unchanged), by byte
// and word shuffles of 16-byte vectors and then one pixel at a time for the
// last pixels of a row.
#pragma once

#include <emmintrin.h>
#include <tmmintrin.h>

#include <cstdint>
#include <cstring>

#include "frame/rows.h"
#include "frame/simd.h"
#include "zorcc.h"

namespace zorcc::gray {

namespace detail {
// Output vector `part` of three-channel pixels built from one vector of
// gray samples of `bytes` bytes each: byte i of the part is byte k of the
// sample at position (16 part + i) / bytes / 3.
constexpr simd::detail::Mask spread3(int bytes, int part) {
  simd::detail::Mask m{};
  for (int i = 0; i < 16; ++i) {
    const int at = 16 * part + i;
    m[size_t(i)] = int8_t((at / bytes) / 3 * bytes + at % bytes);
  }
  return m;
}
}  // namespace detail

// One 16-byte vector of gray samples (16, 8 or 4 of them) to three
// three-channel output vectors.
template <int Bytes>
inline void spreadGray3(uint8_t* d, __m128i g) {
  simd::store16(d, _mm_shuffle_epi8(g, simd::detail::maskVector<detail::spread3(Bytes, 0)>()));
  simd::store16(d + 16, _mm_shuffle_epi8(g, simd::detail::maskVector<detail::spread3(Bytes, 1)>()));
  simd::store16(d + 32, _mm_shuffle_epi8(g, simd::detail::maskVector<detail::spread3(Bytes, 2)>()));
}

// One 16-byte vector of gray samples to four four-channel output vectors,
// `a` holding the alpha sample in every position.
template <int Bytes>
inline void spreadGray4(uint8_t* d, __m128i g, __m128i a) {
  if constexpr (Bytes == 1) {
    const __m128i ggLo = _mm_unpacklo_epi8(g, g), gaLo = _mm_unpacklo_epi8(g, a);
    const __m128i ggHi = _mm_unpackhi_epi8(g, g), gaHi = _mm_unpackhi_epi8(g, a);
    simd::store16(d, _mm_unpacklo_epi16(ggLo, gaLo));
    simd::store16(d + 16, _mm_unpackhi_epi16(ggLo, gaLo));
    simd::store16(d + 32, _mm_unpacklo_epi16(ggHi, gaHi));
    simd::store16(d + 48, _mm_unpackhi_epi16(ggHi, gaHi));
  } else if constexpr (Bytes == 2) {
    const __m128i ggLo = _mm_unpacklo_epi16(g, g), gaLo = _mm_unpacklo_epi16(g, a);
    const __m128i ggHi = _mm_unpackhi_epi16(g, g), gaHi = _mm_unpackhi_epi16(g, a);
    simd::store16(d, _mm_unpacklo_epi32(ggLo, gaLo));
    simd::store16(d + 16, _mm_unpackhi_epi32(ggLo, gaLo));
    simd::store16(d + 32, _mm_unpacklo_epi32(ggHi, gaHi));
    simd::store16(d + 48, _mm_unpackhi_epi32(ggHi, gaHi));
  } else {
    static_assert(Bytes == 4);
    const __m128i ggLo = _mm_unpacklo_epi32(g, g), gaLo = _mm_unpacklo_epi32(g, a);
    const __m128i ggHi = _mm_unpackhi_epi32(g, g), gaHi = _mm_unpackhi_epi32(g, a);
    simd::store16(d, _mm_unpacklo_epi64(ggLo, gaLo));
    simd::store16(d + 16, _mm_unpackhi_epi64(ggLo, gaLo));
    simd::store16(d + 32, _mm_unpacklo_epi64(ggHi, gaHi));
    simd::store16(d + 48, _mm_unpackhi_epi64(ggHi, gaHi));
  }
}

// `GrayToColorRow`: `width` pixels of `Bytes`-byte samples, `alpha` the
// pattern of the fourth sample (Channels 4; its low `Bytes` bytes).
template <int Bytes, int Channels>
inline void grayToColorRow(const uint8_t* src, uint8_t* dst, int32_t width, uint32_t alpha) {
  static_assert(Channels == 3 || Channels == 4);
  constexpr int32_t kPerVector = 16 / Bytes;
  const __m128i a = Bytes == 1   ? simd::splat8(int32_t(alpha))
                    : Bytes == 2 ? simd::splat16(int32_t(alpha))
                                 : _mm_set1_epi32(int32_t(alpha));
  int32_t x = 0;
  for (; x + kPerVector <= width; x += kPerVector) {
    const __m128i g = simd::load16(src + int64_t(x) * Bytes);
    uint8_t* d = dst + int64_t(x) * Bytes * Channels;
    if constexpr (Channels == 3)
      spreadGray3<Bytes>(d, g);
    else
      spreadGray4<Bytes>(d, g, a);
  }
  for (; x < width; ++x) {
    const uint8_t* s = src + int64_t(x) * Bytes;
    uint8_t* d = dst + int64_t(x) * Bytes * Channels;
    std::memcpy(d, s, Bytes);
    std::memcpy(d + Bytes, s, Bytes);
    std::memcpy(d + 2 * Bytes, s, Bytes);
    if constexpr (Channels == 4) std::memcpy(d + 3 * Bytes, &alpha, Bytes);  // little-endian: the low bytes
  }
}

// Every row, steps in bytes as they are, in groups of 8 rows and then the
// rest.
template <int Bytes, int Channels>
inline void grayToColorImage(const void* src, int32_t srcStep, void* dst, int32_t dstStep, RoiSize roi,
                             uint32_t alpha = 0) {
  const auto* s = static_cast<const uint8_t*>(src);
  auto* d = static_cast<uint8_t*>(dst);
  const int64_t groups = roi.height / 8;
  int64_t r = 0;
  for (int64_t g = 0; g < groups; ++g)
    for (int i = 0; i < 8; ++i, ++r)
      grayToColorRow<Bytes, Channels>(rowAt(s, srcStep, r), rowAt(d, dstStep, r), roi.width, alpha);
  for (; r < roi.height; ++r)
    grayToColorRow<Bytes, Channels>(rowAt(s, srcStep, r), rowAt(d, dstStep, r), roi.width, alpha);
}

}  // namespace zorcc::gray

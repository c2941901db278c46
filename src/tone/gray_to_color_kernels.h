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
#include "tone/tone_rows.h"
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

namespace detail {
// Output vector `part` of four-channel pixels: byte i of the part is byte k
// of the sample at position (16 part + i) / bytes / 4, the fourth sample of
// each pixel left clear (for the alpha pattern).
constexpr simd::detail::Mask spread4(int bytes, int part) {
  simd::detail::Mask m{};
  for (int i = 0; i < 16; ++i) {
    const int at = 16 * part + i;
    const int pixel = at / bytes / 4, sample = at / bytes % 4;
    m[size_t(i)] = sample == 3 ? -128 : int8_t(pixel * bytes + at % bytes);
  }
  return m;
}
}  // namespace detail

// One 16-byte vector of gray samples to four four-channel output vectors;
// `a` holds the alpha pattern in the fourth sample of every pixel and zero
// elsewhere.
template <int Bytes>
inline void spreadGray4(uint8_t* d, __m128i g, __m128i a) {
  using simd::detail::maskVector;
  simd::store16(d, _mm_or_si128(_mm_shuffle_epi8(g, maskVector<detail::spread4(Bytes, 0)>()), a));
  simd::store16(d + 16, _mm_or_si128(_mm_shuffle_epi8(g, maskVector<detail::spread4(Bytes, 1)>()), a));
  simd::store16(d + 32, _mm_or_si128(_mm_shuffle_epi8(g, maskVector<detail::spread4(Bytes, 2)>()), a));
  simd::store16(d + 48, _mm_or_si128(_mm_shuffle_epi8(g, maskVector<detail::spread4(Bytes, 3)>()), a));
}

// `GrayToColorRow`: `width` pixels of `Bytes`-byte samples, `alpha` the
// pattern of the fourth sample (Channels 4; its low `Bytes` bytes).
template <int Bytes, int Channels>
inline void grayToColorRow(const uint8_t* src, uint8_t* dst, int32_t width, uint32_t alpha) {
  static_assert(Channels == 3 || Channels == 4);
  constexpr int32_t kPerVector = 16 / Bytes;
  // The alpha pattern in the fourth sample of each pixel, zero elsewhere.
  const __m128i a = Bytes == 1   ? _mm_set1_epi32(int32_t(alpha << 24))
                    : Bytes == 2 ? _mm_set1_epi64x(int64_t(uint64_t(alpha & 0xFFFFu) << 48))
                                 : _mm_setr_epi32(0, 0, 0, int32_t(alpha));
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
  tone::forEachRow(roi.height, [&](int64_t r) {
    grayToColorRow<Bytes, Channels>(rowAt(s, srcStep, r), rowAt(d, dstStep, r), roi.width, alpha);
  });
}

}  // namespace zorcc::gray

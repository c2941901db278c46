// The gray conversion engine: one row kernel per sample type, templated on
// the channel count (3, or 4 with the fourth sample unused), and one image
// driver, `colorToGrayImage`, that prepares the weights once and hands every
// row to the kernel.
//
// Column ranges, which decide the 8-bit form of each pixel:
//   8u C3   block form over the first width & ~7 pixels, and over the next 4
//           when width & 4 is set; the last width & 3 pixels the tail form.
//   8u AC4  block form over the first width & ~7 pixels, the last width & 7
//           the tail form.
// The other types compute one form in blocks and tail alike.
//
// Every block reads exactly the samples of its pixels: no load reaches past
// the last channel of the row's last pixel. Samples are read and written
// through unaligned loads and stores, so no sample needs its natural
// alignment.
#pragma once

#include <emmintrin.h>
#include <tmmintrin.h>

#include <cstdint>
#include <type_traits>

#include "frame/color_row_driver.h"
#include "frame/rgb_side.h"
#include "frame/simd.h"
#include "frame/simd_float.h"
#include "tone/gray_forms.h"
#include "tone/tone_rows.h"
#include "zorcc.h"

namespace zorcc::gray {

using tone::sampleAt;
using tone::storeSample;

inline const uint8_t* bytesOf(const void* p) { return static_cast<const uint8_t*>(p); }
inline uint8_t* bytesOf(void* p) { return static_cast<uint8_t*>(p); }

// ---------------------------------------------------------------------------
// 8u
// ---------------------------------------------------------------------------

struct LanesQ15 {
  __m128i q0, q1, q2;
};

// The block form on up to 16 pixels given as HighWords3.
inline __m128i grayBlock8uOf(const simd::HighWords3& c, const LanesQ15& q) {
  return simd::packUnsigned8(grayBlock8uLanes(c.lo0, c.lo1, c.lo2, q.q0, q.q1, q.q2),
                             grayBlock8uLanes(c.hi0, c.hi1, c.hi2, q.q0, q.q1, q.q2));
}

template <int Channels>
inline void colorToGrayRow8u(const uint8_t* src, uint8_t* dst, int32_t width, const WeightsQ15& w) {
  static_assert(Channels == 3 || Channels == 4);
  const PixelReader<Channels == 3 ? kPixel3 : kPixel4> in{src};
  const LanesQ15 q{simd::splat16(w.q0), simd::splat16(w.q1), simd::splat16(w.q2)};
  const int32_t blockEnd = width & ~7;
  int32_t x = 0;
  for (; x + 16 <= blockEnd; x += 16) simd::store16(dst + x, grayBlock8uOf(in.template loadHigh<16>(x), q));
  if (x < blockEnd) {  // one block of 8
    simd::store8(dst + x, grayBlock8uOf(in.template loadHigh<8>(x), q));
    x += 8;
  }
  if constexpr (Channels == 3) {
    if (width & 4) {  // one block of 4: the bytes moved into the high halves of 16-bit lanes
      const simd::Bytes3 b = in.template load<4>(x);
      const __m128i zero = _mm_setzero_si128();
      const simd::HighWords3 c{_mm_unpacklo_epi8(zero, b.c0),
                               _mm_unpacklo_epi8(zero, b.c1),
                               _mm_unpacklo_epi8(zero, b.c2),
                               zero,
                               zero,
                               zero};
      simd::store4(dst + x, grayBlock8uOf(c, q));
      x += 4;
    }
  }
  for (; x < width; ++x) {
    const Rgb8 c = in.at(x);
    dst[x] = grayTail8u(c.r, c.g, c.b, w);
  }
}

// ---------------------------------------------------------------------------
// 16u and 16s
// ---------------------------------------------------------------------------

namespace detail {
// Two three-word pixels at bytes `at`..`at` + 11 of a vector to 32-bit
// lanes, each word zero-extended: channels a and b (lanes 0, 1: channel a
// of the two pixels; lanes 2, 3: channel b).
constexpr simd::detail::Mask words3Pair(int at, int a, int b) {
  simd::detail::Mask m{};
  for (int lane = 0; lane < 4; ++lane) {
    const int channel = lane < 2 ? a : b;
    const int byte = at + 6 * (lane % 2) + 2 * channel;
    m[size_t(4 * lane)] = channel < 0 ? -128 : int8_t(byte);
    m[size_t(4 * lane + 1)] = channel < 0 ? -128 : int8_t(byte + 1);
    m[size_t(4 * lane + 2)] = -128;
    m[size_t(4 * lane + 3)] = -128;
  }
  return m;
}
}  // namespace detail

// Channels 0..2 of four pixels as 32-bit lanes (the words zero-extended).
struct Words3 {
  __m128i c0, c1, c2;
};

// Four three-word pixels from two vectors: pixels 0, 1 from byte `At0` of
// v01, pixels 2, 3 from byte `At1` of v23.
template <int At0, int At1>
inline Words3 words3Of4(__m128i v01, __m128i v23) {
  using simd::detail::maskVector;
  const __m128i a01 = _mm_shuffle_epi8(v01, maskVector<detail::words3Pair(At0, 0, 1)>());
  const __m128i a23 = _mm_shuffle_epi8(v23, maskVector<detail::words3Pair(At1, 0, 1)>());
  const __m128i b01 = _mm_shuffle_epi8(v01, maskVector<detail::words3Pair(At0, 2, -1)>());
  const __m128i b23 = _mm_shuffle_epi8(v23, maskVector<detail::words3Pair(At1, 2, -1)>());
  return {_mm_unpacklo_epi64(a01, a23), _mm_unpackhi_epi64(a01, a23), _mm_unpacklo_epi64(b01, b23)};
}

// Four four-word pixels: pixels 0, 1 in v0 and 2, 3 in v1.
inline Words3 words4Of4(__m128i v0, __m128i v1) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i t0 = _mm_unpacklo_epi16(v0, v1);   // p0c0 p2c0 p0c1 p2c1 p0c2 p2c2 p0c3 p2c3
  const __m128i t1 = _mm_unpackhi_epi16(v0, v1);   // the same of p1, p3
  const __m128i c01 = _mm_unpacklo_epi16(t0, t1);  // c0 of p0..p3, c1 of p0..p3
  const __m128i c23 = _mm_unpackhi_epi16(t0, t1);
  return {_mm_unpacklo_epi16(c01, zero), _mm_unpackhi_epi16(c01, zero), _mm_unpacklo_epi16(c23, zero)};
}

struct Lanes32f {
  __m128 w0, w1, w2;
};

// The rounded sums of four pixels (int32 lanes) from their channels.
inline __m128i grayRoundedLanes(const Words3& c, const Lanes32f& w) {
  return simd::roundToInt32(
      graySum32fLanes(_mm_cvtepi32_ps(c.c0), _mm_cvtepi32_ps(c.c1), _mm_cvtepi32_ps(c.c2), w.w0, w.w1, w.w2));
}

// 16u and 16s share the kernel: 16s samples enter as offset binary (the
// sign bit flipped gives c + 32768 as an unsigned word) and leave with
// 32768 subtracted; both saturate in the blocks.
template <typename T, int Channels>
inline void colorToGrayRow16(const T* src, T* dst, int32_t width, const Weights32f& w) {
  static_assert(std::is_same_v<T, uint16_t> || std::is_same_v<T, int16_t>);
  static_assert(Channels == 3 || Channels == 4);
  constexpr bool kSigned = std::is_same_v<T, int16_t>;
  const Lanes32f lw{_mm_set1_ps(w.w0), _mm_set1_ps(w.w1), _mm_set1_ps(w.w2)};
  const __m128i flip = kSigned ? _mm_set1_epi16(-32768) : _mm_setzero_si128();
  auto load = [&](const uint8_t* p) { return _mm_xor_si128(simd::load16(p), flip); };
  // Pixels `pixel` to `pixel` + 3: 8 * Channels bytes. Three-word pixels
  // are loaded as bytes 0..15 (pixels 0, 1) and 8..23 (pixels 2, 3 from
  // byte 4).
  auto four = [&](const uint8_t* s, int64_t pixel) {
    const uint8_t* p = s + pixel * Channels * 2;
    if constexpr (Channels == 3)
      return grayRoundedLanes(words3Of4<0, 4>(load(p), load(p + 8)), lw);
    else
      return grayRoundedLanes(words4Of4(load(p), load(p + 16)), lw);
  };
  auto pack = [](__m128i lo, __m128i hi) { return kSigned ? pack16s(lo, hi) : pack16u(lo, hi); };
  const uint8_t* s = bytesOf(src);
  uint8_t* d = bytesOf(dst);
  const int32_t blockEnd = width & ~3;
  int32_t x = 0;
  for (; x + 8 <= blockEnd; x += 8) simd::store16(d + 2 * int64_t(x), pack(four(s, x), four(s, x + 4)));
  if (x < blockEnd) {
    const __m128i r = four(s, x);
    simd::store8(d + 2 * int64_t(x), pack(r, r));
    x += 4;
  }
  for (; x < width; ++x) {
    const int64_t i = int64_t(x) * Channels;
    const T c0 = sampleAt(src, i), c1 = sampleAt(src, i + 1), c2 = sampleAt(src, i + 2);
    if constexpr (kSigned)
      storeSample(dst, x, grayTail16s(c0, c1, c2, w));
    else
      storeSample(dst, x, grayTail16u(c0, c1, c2, w));
  }
}

// ---------------------------------------------------------------------------
// 32f
// ---------------------------------------------------------------------------

template <int Channels>
inline void colorToGrayRow32f(const float* src, float* dst, int32_t width, const Weights32f& w) {
  static_assert(Channels == 3 || Channels == 4);
  const Lanes32f lw{_mm_set1_ps(w.w0), _mm_set1_ps(w.w1), _mm_set1_ps(w.w2)};
  int32_t x = 0;
  for (; x + 4 <= width; x += 4) {
    const float* s = src + int64_t(x) * Channels;
    __m128 c0, c1, c2;
    if constexpr (Channels == 3) {
      // a = p0c0 p0c1 p0c2 p1c0, b = p1c1 p1c2 p2c0 p2c1, c = p2c2 p3c0 p3c1 p3c2
      const __m128 a = simd::load4f(s), b = simd::load4f(s + 4), c = simd::load4f(s + 8);
      c0 = _mm_shuffle_ps(a, _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 1, 2, 2)), _MM_SHUFFLE(2, 0, 3, 0));
      c1 = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1)), _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 2, 3, 3)),
                          _MM_SHUFFLE(2, 0, 2, 0));
      c2 = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2)), _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0)),
                          _MM_SHUFFLE(2, 0, 2, 0));
    } else {
      const __m128 p0 = simd::load4f(s), p1 = simd::load4f(s + 4), p2 = simd::load4f(s + 8), p3 = simd::load4f(s + 12);
      const __m128 t0 = _mm_unpacklo_ps(p0, p1);  // p0c0 p1c0 p0c1 p1c1
      const __m128 t1 = _mm_unpacklo_ps(p2, p3);
      const __m128 t2 = _mm_unpackhi_ps(p0, p1);  // p0c2 p1c2 p0c3 p1c3
      const __m128 t3 = _mm_unpackhi_ps(p2, p3);
      c0 = _mm_movelh_ps(t0, t1);
      c1 = _mm_movehl_ps(t1, t0);
      c2 = _mm_movelh_ps(t2, t3);
    }
    simd::store4f(dst + x, graySum32fLanes(c0, c1, c2, lw.w0, lw.w1, lw.w2));
  }
  for (; x < width; ++x) {
    const int64_t i = int64_t(x) * Channels;
    storeSample(dst, x, graySum32f(sampleAt(src, i), sampleAt(src, i + 1), sampleAt(src, i + 2), w));
  }
}

// ---------------------------------------------------------------------------
// 64f
// ---------------------------------------------------------------------------

template <int Channels>
inline void colorToGrayRow64f(const double* src, double* dst, int32_t width, const Weights64f& w) {
  static_assert(Channels == 3 || Channels == 4);
  const __m128d w0 = _mm_set1_pd(w.w0), w1 = _mm_set1_pd(w.w1), w2 = _mm_set1_pd(w.w2);
  int32_t x = 0;
  for (; x + 2 <= width; x += 2) {
    const double* s = src + int64_t(x) * Channels;
    __m128d c0, c1, c2;
    if constexpr (Channels == 3) {
      // a = p0c0 p0c1, b = p0c2 p1c0, c = p1c1 p1c2
      const __m128d a = _mm_loadu_pd(s), b = _mm_loadu_pd(s + 2), c = _mm_loadu_pd(s + 4);
      c0 = _mm_shuffle_pd(a, b, 2);
      c1 = _mm_shuffle_pd(a, c, 1);
      c2 = _mm_shuffle_pd(b, c, 2);
    } else {
      const __m128d a = _mm_loadu_pd(s), b = _mm_loadu_pd(s + 2), c = _mm_loadu_pd(s + 4);
      c0 = _mm_unpacklo_pd(a, c);
      c1 = _mm_unpackhi_pd(a, c);
      c2 = _mm_unpacklo_pd(b, _mm_loadu_pd(s + 6));
    }
    _mm_storeu_pd(dst + x, graySum64fLanes(c0, c1, c2, w0, w1, w2));
  }
  for (; x < width; ++x) {
    const int64_t i = int64_t(x) * Channels;
    storeSample(dst, x, graySum64f(sampleAt(src, i), sampleAt(src, i + 1), sampleAt(src, i + 2), w));
  }
}

// ---------------------------------------------------------------------------
// The image driver
// ---------------------------------------------------------------------------

// `ColorToGrayImage`: the weights prepared once (a null pointer selects the
// defaults), then every row, in groups of 8 rows and then the rest. The
// 16-bit and float rows advance by the byte step shifted right by 1 or 2
// (whole samples, rounded down); the 8u and 64f rows by the byte step.
template <typename T, int Channels, typename W>
inline void colorToGrayImage(const T* src, int32_t srcStep, T* dst, int32_t dstStep, RoiSize roi, const W* coeffs) {
  if constexpr (std::is_same_v<T, uint8_t>) {
    const WeightsQ15 w = weightsQ15(coeffs);
    colorRowDriver(src, srcStep, dst, dstStep, roi, Channels,
                   [&](const uint8_t* s, uint8_t* d, int32_t n, int) { colorToGrayRow8u<Channels>(s, d, n, w); });
  } else if constexpr (std::is_same_v<T, uint16_t> || std::is_same_v<T, int16_t>) {
    const Weights32f w = weights32f(coeffs);
    colorRowDriver(src, elementStep<T>(srcStep), dst, elementStep<T>(dstStep), roi, Channels,
                   [&](const T* s, T* d, int32_t n, int) { colorToGrayRow16<T, Channels>(s, d, n, w); });
  } else if constexpr (std::is_same_v<T, float>) {
    const Weights32f w = weights32f(coeffs);
    colorRowDriver(src, elementStep<float>(srcStep), dst, elementStep<float>(dstStep), roi, Channels,
                   [&](const float* s, float* d, int32_t n, int) { colorToGrayRow32f<Channels>(s, d, n, w); });
  } else {
    static_assert(std::is_same_v<T, double>);
    const Weights64f w = weights64f(coeffs);
    // Byte steps as they are: the rows are addressed in bytes.
    colorRowDriver(
        bytesOf(src), srcStep, bytesOf(dst), dstStep, roi, Channels, [&](const uint8_t* s, uint8_t* d, int32_t n, int) {
          colorToGrayRow64f<Channels>(reinterpret_cast<const double*>(s), reinterpret_cast<double*>(d), n, w);
        });
  }
}

}  // namespace zorcc::gray

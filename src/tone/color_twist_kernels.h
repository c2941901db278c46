// The color-twist engines.
//
// Integer images (8u, 16u, 16s; pixel order C3 and AC4, or three planes):
// one row kernel per layout, templated on the sample type, computing blocks
// of pixels with one lane per pixel (16 pixels a block for 8u, 8 for the
// 16-bit types) and the last pixels one at a time with the scalar form;
// both give the same values. Each block reads all its samples before it
// stores its results, so the in-place forms are exact. The fourth sample of
// an AC4 pixel is stored back as it was read from the destination. The 8u
// pixel-order and planar sides are the shared pixel readers and writers.
//
// Float images: the 3x4 form on C3 (blocks of 4 pixels, ordinary or
// streaming stores), AC4 (one pixel per step with the outputs in one
// vector) and three planes (blocks of 4), and the 4x4 form on C4 (one pixel
// per step, aligned or unaligned loads and stores).
//
// No load or store reaches outside the pixels of the row.
#pragma once

#include <emmintrin.h>
#include <tmmintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/rgb_side.h"
#include "frame/rows.h"
#include "frame/simd.h"
#include "frame/simd_float.h"
#include "tone/color_twist_forms.h"
#include "tone/tone_rows.h"

namespace zorcc::twist {

using tone::forEachRow;
using tone::sampleAt;
using tone::storeSample;

template <typename T>
inline const uint8_t* bytes(const T* p) {
  return reinterpret_cast<const uint8_t*>(p);
}
template <typename T>
inline uint8_t* bytes(T* p) {
  return reinterpret_cast<uint8_t*>(p);
}

// The clamp bounds of a sample type.
template <typename T>
struct Range {
  static constexpr float lo = std::is_same_v<T, int16_t> ? -32768.0f : 0.0f;
  static constexpr float hi = std::is_same_v<T, uint8_t> ? 255.0f : std::is_same_v<T, uint16_t> ? 65535.0f : 32767.0f;
};

// Block sizes of the integer kernels: one 16-byte vector of samples per
// channel.
template <typename T>
inline constexpr int32_t kBlock = 16 / int32_t(sizeof(T));

// ---------------------------------------------------------------------------
// Integer forms on blocks: channels in, channels out
// ---------------------------------------------------------------------------

// A block's channels as float lanes: kBlock / 4 groups of four pixels.
template <typename T>
struct FloatChannels {
  __m128 c[3][kBlock<T> / 4];
};
template <typename T>
struct IntChannels {
  __m128i c[3];  // one vector of samples per channel
};

// Samples of one channel (one vector) to float lanes, exactly.
template <typename T>
[[gnu::always_inline]] inline void toFloats(__m128i v, __m128* out) {
  const __m128i zero = _mm_setzero_si128();
  if constexpr (std::is_same_v<T, uint8_t>) {
    const __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
    out[0] = _mm_cvtepi32_ps(_mm_unpacklo_epi16(lo, zero));
    out[1] = _mm_cvtepi32_ps(_mm_unpackhi_epi16(lo, zero));
    out[2] = _mm_cvtepi32_ps(_mm_unpacklo_epi16(hi, zero));
    out[3] = _mm_cvtepi32_ps(_mm_unpackhi_epi16(hi, zero));
  } else if constexpr (std::is_same_v<T, uint16_t>) {
    out[0] = _mm_cvtepi32_ps(_mm_unpacklo_epi16(v, zero));
    out[1] = _mm_cvtepi32_ps(_mm_unpackhi_epi16(v, zero));
  } else {
    out[0] = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16));
    out[1] = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16));
  }
}

// Rounded int32 lanes back to one vector of samples: 8u and 16s saturate
// (their lanes may lie below the range), 16u lanes are inside it.
template <typename T>
[[gnu::always_inline]] inline __m128i toSamples(const __m128i* r) {
  if constexpr (std::is_same_v<T, uint8_t>) {
    return _mm_packus_epi16(_mm_packs_epi32(r[0], r[1]), _mm_packs_epi32(r[2], r[3]));
  } else if constexpr (std::is_same_v<T, uint16_t>) {
    // No unsigned 32-to-16 pack below SSE4.1: biased, packed signed, unbiased.
    const __m128i bias = _mm_set1_epi32(32768);
    return _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(r[0], bias), _mm_sub_epi32(r[1], bias)), _mm_set1_epi16(-32768));
  } else {
    return _mm_packs_epi32(r[0], r[1]);
  }
}

// Clamp and rounding of four lanes. 8u and 16s clamp only at the upper
// bound (which also sends NaN there) before rounding: the signed packs that
// follow saturate everything below the lower bound to it, INT32_MIN of the
// lanes below the int32 range included, which gives the values of the full
// clamp. 16u packs through a bias, so it clamps at both bounds.
template <typename T>
[[gnu::always_inline]] inline __m128i roundClamped(__m128 v, __m128 lo, __m128 hi) {
  if constexpr (std::is_same_v<T, uint16_t>)
    return simd::roundToInt32(clampTwistLanes(v, lo, hi));
  else
    return simd::roundToInt32(_mm_min_ps(v, hi));
}

// The 3x4 form, clamp and rounding on one block.
template <typename T>
[[gnu::always_inline]] inline IntChannels<T> twistBlock(const TwistLanes& m, const IntChannels<T>& in) {
  constexpr int G = kBlock<T> / 4;
  __m128 f[3][G];
  for (int k = 0; k < 3; ++k) toFloats<T>(in.c[k], f[k]);
  const __m128 lo = _mm_set1_ps(Range<T>::lo), hi = _mm_set1_ps(Range<T>::hi);
  IntChannels<T> out;
  for (int i = 0; i < 3; ++i) {
    __m128i r[G];
    for (int g = 0; g < G; ++g) r[g] = roundClamped<T>(twist3x4Lanes(m, i, f[0][g], f[1][g], f[2][g]), lo, hi);
    out.c[i] = toSamples<T>(r);
  }
  return out;
}

// The scalar form of one pixel.
template <typename T>
inline void twistPixel(const TwistColumnBlock& m, T c0, T c1, T c2, T out[3]) {
  for (int i = 0; i < 3; ++i)
    out[i] = T(twistToInt(twist3x4(m, i, float(c0), float(c1), float(c2)), Range<T>::lo, Range<T>::hi));
}

// ---------------------------------------------------------------------------
// Pixel-order sides of the integer blocks
// ---------------------------------------------------------------------------

namespace detail {
// Three-channel 16-bit pixels: output word i of channel c lies at byte
// 2 (3 i + c) of 48 bytes; part p is bytes 16 p .. 16 p + 15.
constexpr simd::detail::Mask gatherWords3(int part, int channel) {
  simd::detail::Mask m{};
  for (int i = 0; i < 16; ++i) {
    const int pos = 2 * (3 * (i / 2) + channel) + i % 2;
    m[size_t(i)] = int8_t(pos / 16 == part ? pos % 16 : -128);
  }
  return m;
}
constexpr simd::detail::Mask scatterWords3(int part, int channel) {
  simd::detail::Mask m{};
  for (int i = 0; i < 16; ++i) {
    const int pos = 16 * part + i;  // byte of the 48
    const int word = pos / 2;
    m[size_t(i)] = int8_t(word % 3 == channel ? 2 * (word / 3) + pos % 2 : -128);
  }
  return m;
}
template <int C>
[[gnu::always_inline]] inline __m128i gatherWordChannel(__m128i v0, __m128i v1, __m128i v2) {
  using simd::detail::maskVector;
  return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(v0, maskVector<gatherWords3(0, C)>()),
                                   _mm_shuffle_epi8(v1, maskVector<gatherWords3(1, C)>())),
                      _mm_shuffle_epi8(v2, maskVector<gatherWords3(2, C)>()));
}
template <int P>
[[gnu::always_inline]] inline __m128i scatterWordPart(__m128i c0, __m128i c1, __m128i c2) {
  using simd::detail::maskVector;
  return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(c0, maskVector<scatterWords3(P, 0)>()),
                                   _mm_shuffle_epi8(c1, maskVector<scatterWords3(P, 1)>())),
                      _mm_shuffle_epi8(c2, maskVector<scatterWords3(P, 2)>()));
}

}  // namespace detail

// One block of pixel-order 16-bit pixels: read (three channels) and
// written (8u sides are the shared pixel reader and writer).
template <typename T, int Channels>
struct PixelBlock {
  static_assert(sizeof(T) == 2);
  static constexpr int64_t kBytes = int64_t(kBlock<T>) * Channels * int64_t(sizeof(T));

  static IntChannels<T> read(const uint8_t* s) {
    if constexpr (Channels == 3) {
      const __m128i v0 = simd::load16(s), v1 = simd::load16(s + 16), v2 = simd::load16(s + 32);
      return {{detail::gatherWordChannel<0>(v0, v1, v2), detail::gatherWordChannel<1>(v0, v1, v2),
               detail::gatherWordChannel<2>(v0, v1, v2)}};
    } else {
      // Eight four-word pixels, two a vector: transpose by word unpacks.
      const __m128i v0 = simd::load16(s), v1 = simd::load16(s + 16), v2 = simd::load16(s + 32),
                    v3 = simd::load16(s + 48);
      const __m128i a0 = _mm_unpacklo_epi16(v0, v1), a1 = _mm_unpackhi_epi16(v0, v1);  // p0 p2 / p1 p3
      const __m128i a2 = _mm_unpacklo_epi16(v2, v3), a3 = _mm_unpackhi_epi16(v2, v3);  // p4 p6 / p5 p7
      const __m128i b0 = _mm_unpacklo_epi16(a0, a1), b1 = _mm_unpackhi_epi16(a0, a1);  // c0 c1 / c2 c3 of p0..3
      const __m128i b2 = _mm_unpacklo_epi16(a2, a3), b3 = _mm_unpackhi_epi16(a2, a3);  // the same of p4..7
      return {{_mm_unpacklo_epi64(b0, b2), _mm_unpackhi_epi64(b0, b2), _mm_unpacklo_epi64(b1, b3)}};
    }
  }

  // `d` may equal the source of the block (in place); for AC4 the fourth
  // samples are read back from `d` before anything is stored.
  static void write(uint8_t* d, const IntChannels<T>& o) {
    if constexpr (Channels == 3) {
      simd::store16(d, detail::scatterWordPart<0>(o.c[0], o.c[1], o.c[2]));
      simd::store16(d + 16, detail::scatterWordPart<1>(o.c[0], o.c[1], o.c[2]));
      simd::store16(d + 32, detail::scatterWordPart<2>(o.c[0], o.c[1], o.c[2]));
    } else {
      __m128i v[4];
      const __m128i zero = _mm_setzero_si128();
      const __m128i lo01 = _mm_unpacklo_epi16(o.c[0], o.c[1]), hi01 = _mm_unpackhi_epi16(o.c[0], o.c[1]);
      const __m128i lo2 = _mm_unpacklo_epi16(o.c[2], zero), hi2 = _mm_unpackhi_epi16(o.c[2], zero);
      v[0] = _mm_unpacklo_epi32(lo01, lo2), v[1] = _mm_unpackhi_epi32(lo01, lo2);
      v[2] = _mm_unpacklo_epi32(hi01, hi2), v[3] = _mm_unpackhi_epi32(hi01, hi2);
      const __m128i keep = _mm_set1_epi64x(int64_t(0xFFFF000000000000ull));  // the fourth sample
      __m128i old[4];
      for (int k = 0; k < 4; ++k) old[k] = simd::load16(d + 16 * k);
      for (int k = 0; k < 4; ++k) simd::store16(d + 16 * k, simd::select(keep, old[k], v[k]));
    }
  }
};

// The 16-bit pixel-order rows.
template <typename T, int Channels>
inline void twistIntRow16(const T* src, T* dst, int64_t width, const TwistColumnBlock& m, const TwistLanes& lanes) {
  using Block = PixelBlock<T, Channels>;
  int64_t x = 0;
  for (; x + kBlock<T> <= width; x += kBlock<T>) {
    const IntChannels<T> in = Block::read(bytes(src) + x * Block::kBytes / kBlock<T>);
    Block::write(bytes(dst) + x * Block::kBytes / kBlock<T>, twistBlock<T>(lanes, in));
  }
  for (; x < width; ++x) {
    const int64_t i = x * Channels;
    T out[3];
    twistPixel<T>(m, sampleAt(src, i), sampleAt(src, i + 1), sampleAt(src, i + 2), out);
    for (int k = 0; k < 3; ++k) storeSample(dst, i + k, out[k]);
  }
}

// `ColorTwistIntRow`, pixel order: `width` pixels of Channels samples.
template <typename T, int Channels>
inline void twistIntRow(const T* src, T* dst, int64_t width, const TwistColumnBlock& m, const TwistLanes& lanes) {
  if constexpr (sizeof(T) == 1) {
    constexpr PixelLayout L = Channels == 3 ? kPixel3 : kPixel4;
    const PixelReader<L> in{src};
    const PixelWriter<L, Channels == 3 ? Fourth::None : Fourth::Keep> out{dst};
    int64_t x = 0;
    for (; x + 16 <= width; x += 16) {
      const simd::Bytes3 b = in.template load<16>(x);
      const IntChannels<T> o = twistBlock<T>(lanes, {{b.c0, b.c1, b.c2}});
      out.template store<16>(x, {o.c[0], o.c[1], o.c[2]});
    }
    for (; x < width; ++x) {
      const Rgb8 c = in.at(x);
      uint8_t o[3];
      twistPixel<uint8_t>(m, c.r, c.g, c.b, o);
      out.put(x, {o[0], o[1], o[2]});
    }
  } else {
    twistIntRow16<T, Channels>(src, dst, width, m, lanes);
  }
}

// Three planes of one side, one row each.
template <typename T>
struct PlaneRows {
  T* p[3];
};

// `ColorTwistIntRow`, planar.
template <typename T>
inline void twistIntPlanarRow(PlaneRows<const T> src, PlaneRows<T> dst, int64_t width, const TwistColumnBlock& m,
                              const TwistLanes& lanes) {
  if constexpr (sizeof(T) == 1) {
    const PlanesReader in{{src.p[0], src.p[1], src.p[2]}};
    const PlanesWriter out{{dst.p[0], dst.p[1], dst.p[2]}};
    int64_t x = 0;
    for (; x + 16 <= width; x += 16) {
      const simd::Bytes3 b = in.load<16>(x);
      const IntChannels<T> o = twistBlock<T>(lanes, {{b.c0, b.c1, b.c2}});
      out.store<16>(x, {o.c[0], o.c[1], o.c[2]});
    }
    for (; x < width; ++x) {
      const Rgb8 c = in.at(x);
      uint8_t o[3];
      twistPixel<uint8_t>(m, c.r, c.g, c.b, o);
      out.put(x, {o[0], o[1], o[2]});
    }
    return;
  }
  int64_t x = 0;
  for (; x + kBlock<T> <= width; x += kBlock<T>) {
    IntChannels<T> in;
    for (int k = 0; k < 3; ++k) in.c[k] = simd::load16(bytes(src.p[k] + x));
    const IntChannels<T> out = twistBlock<T>(lanes, in);
    for (int k = 0; k < 3; ++k) simd::store16(bytes(dst.p[k] + x), out.c[k]);
  }
  for (; x < width; ++x) {
    T out[3];
    twistPixel<T>(m, sampleAt(src.p[0], x), sampleAt(src.p[1], x), sampleAt(src.p[2], x), out);
    for (int k = 0; k < 3; ++k) storeSample(dst.p[k], x, out[k]);
  }
}

// ---------------------------------------------------------------------------
// Float, 3x4 form
// ---------------------------------------------------------------------------

namespace detail {
// Four three-float pixels (a, b, c = floats 0..3, 4..7, 8..11) to channels.
[[gnu::always_inline]] inline void deinterleave3f(__m128 a, __m128 b, __m128 c, __m128& c0, __m128& c1, __m128& c2) {
  // a = p0c0 p0c1 p0c2 p1c0, b = p1c1 p1c2 p2c0 p2c1, c = p2c2 p3c0 p3c1 p3c2
  c0 = _mm_shuffle_ps(a, _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 1, 2, 2)), _MM_SHUFFLE(2, 0, 3, 0));
  c1 = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1)), _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 2, 3, 3)),
                      _MM_SHUFFLE(2, 0, 2, 0));
  c2 = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2)), _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0)),
                      _MM_SHUFFLE(2, 0, 2, 0));
}
// The inverse: channels o0, o1, o2 of four pixels to three vectors.
[[gnu::always_inline]] inline void interleave3f(__m128 o0, __m128 o1, __m128 o2, __m128& a, __m128& b, __m128& c) {
  const __m128 t = _mm_unpacklo_ps(o0, o1);                                                        // a0 b0 a1 b1
  a = _mm_shuffle_ps(t, _mm_shuffle_ps(o2, t, _MM_SHUFFLE(2, 2, 0, 0)), _MM_SHUFFLE(2, 0, 1, 0));  // a0 b0 c0 a1
  b = _mm_shuffle_ps(_mm_shuffle_ps(o1, o2, _MM_SHUFFLE(1, 1, 1, 1)), _mm_shuffle_ps(o0, o1, _MM_SHUFFLE(2, 2, 2, 2)),
                     _MM_SHUFFLE(2, 0, 2, 0));  // b1 c1 a2 b2
  c = _mm_shuffle_ps(_mm_shuffle_ps(o2, o0, _MM_SHUFFLE(3, 3, 2, 2)), _mm_shuffle_ps(o1, o2, _MM_SHUFFLE(3, 3, 3, 3)),
                     _MM_SHUFFLE(2, 0, 2, 0));  // c2 a3 b3 c3
}

// Stores of the float kernels: ordinary, or non-temporal (16 bytes where
// the address allows it, 4 bytes elsewhere; the caller fences).
template <bool Streaming>
[[gnu::always_inline]] inline void putFloat(float* p, float v) {
  if constexpr (Streaming) {
    int32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    _mm_stream_si32(reinterpret_cast<int*>(p), bits);
  } else {
    std::memcpy(p, &v, sizeof v);
  }
}
template <bool Streaming>
[[gnu::always_inline]] inline void put4f(float* p, __m128 v) {
  if constexpr (Streaming) {
    if (isAligned16(p)) {
      _mm_stream_ps(p, v);
      return;
    }
    alignas(16) float f[4];
    _mm_store_ps(f, v);
    for (int k = 0; k < 4; ++k) putFloat<true>(p + k, f[k]);
  } else {
    _mm_storeu_ps(p, v);
  }
}
}  // namespace detail

// `ColorTwistFloatRow`, three channels: `width` pixels (a contiguous run
// may hold several rows). Streaming: every store non-temporal, then a fence.
template <bool Streaming>
inline void twistFloatRowC3(const float* src, float* dst, int64_t width, const TwistColumnBlock& m,
                            const TwistLanes& lanes) {
  int64_t x = 0;
  if constexpr (Streaming) {
    // Single pixels until the destination is 16-byte aligned, where it can be.
    for (; x < width && (addressOf(dst + 3 * x) & 15) != 0 && (addressOf(dst) & 3) == 0; ++x) {
      const float c0 = sampleAt(src, 3 * x), c1 = sampleAt(src, 3 * x + 1), c2 = sampleAt(src, 3 * x + 2);
      for (int i = 0; i < 3; ++i) detail::putFloat<true>(dst + 3 * x + i, twist3x4(m, i, c0, c1, c2));
    }
  }
  for (; x + 4 <= width; x += 4) {
    const float* s = src + 3 * x;
    __m128 c0, c1, c2;
    detail::deinterleave3f(simd::load4f(s), simd::load4f(s + 4), simd::load4f(s + 8), c0, c1, c2);
    __m128 a, b, c;
    detail::interleave3f(twist3x4Lanes(lanes, 0, c0, c1, c2), twist3x4Lanes(lanes, 1, c0, c1, c2),
                         twist3x4Lanes(lanes, 2, c0, c1, c2), a, b, c);
    float* d = dst + 3 * x;
    detail::put4f<Streaming>(d, a);
    detail::put4f<Streaming>(d + 4, b);
    detail::put4f<Streaming>(d + 8, c);
  }
  for (; x < width; ++x) {
    const float c0 = sampleAt(src, 3 * x), c1 = sampleAt(src, 3 * x + 1), c2 = sampleAt(src, 3 * x + 2);
    for (int i = 0; i < 3; ++i) detail::putFloat<Streaming>(dst + 3 * x + i, twist3x4(m, i, c0, c1, c2));
  }
  if constexpr (Streaming) _mm_sfence();
}

// `ColorTwistFloatRow`, four channels of which three are written: one pixel
// per step, its outputs in lanes 0..2, the fourth float read back from the
// destination and stored as it was.
inline void twistFloatRowAC4(const float* src, float* dst, int64_t width, const TwistColumnBlock& m) {
  const __m128 col[4] = {_mm_load_ps(m.col[0]), _mm_load_ps(m.col[1]), _mm_load_ps(m.col[2]), _mm_load_ps(m.col[3])};
  for (int64_t x = 0; x < width; ++x) {
    const __m128 v = simd::load4f(src + 4 * x);
    const __m128 out =
        twist3x4Pixel(col, _mm_shuffle_ps(v, v, 0x00), _mm_shuffle_ps(v, v, 0x55), _mm_shuffle_ps(v, v, 0xAA));
    const __m128 old = simd::load4f(dst + 4 * x);
    // out0 out1 out2 old3
    simd::store4f(dst + 4 * x,
                  _mm_shuffle_ps(out, _mm_shuffle_ps(out, old, _MM_SHUFFLE(3, 3, 2, 2)), _MM_SHUFFLE(2, 0, 1, 0)));
  }
}

// `ColorTwistFloatRow`, planar.
inline void twistFloatPlanarRow(PlaneRows<const float> src, PlaneRows<float> dst, int64_t width,
                                const TwistColumnBlock& m, const TwistLanes& lanes) {
  int64_t x = 0;
  for (; x + 4 <= width; x += 4) {
    const __m128 c0 = simd::load4f(src.p[0] + x), c1 = simd::load4f(src.p[1] + x), c2 = simd::load4f(src.p[2] + x);
    const __m128 o0 = twist3x4Lanes(lanes, 0, c0, c1, c2), o1 = twist3x4Lanes(lanes, 1, c0, c1, c2),
                 o2 = twist3x4Lanes(lanes, 2, c0, c1, c2);
    simd::store4f(dst.p[0] + x, o0);
    simd::store4f(dst.p[1] + x, o1);
    simd::store4f(dst.p[2] + x, o2);
  }
  for (; x < width; ++x) {
    const float c0 = sampleAt(src.p[0], x), c1 = sampleAt(src.p[1], x), c2 = sampleAt(src.p[2], x);
    for (int i = 0; i < 3; ++i) storeSample(dst.p[i], x, twist3x4(m, i, c0, c1, c2));
  }
}

// ---------------------------------------------------------------------------
// Float, 4x4 form
// ---------------------------------------------------------------------------

// `ColorTwist4x4Row`: `count` pixels, all four floats written. The aligned
// twin loads and stores 16-byte aligned pixels; the values do not depend on
// the twin.
template <bool Aligned>
inline void twist4x4Row(const float* src, float* dst, int64_t count, const TwistColumnBlock& m) {
  const __m128 col[4] = {_mm_load_ps(m.col[0]), _mm_load_ps(m.col[1]), _mm_load_ps(m.col[2]), _mm_load_ps(m.col[3])};
  for (int64_t x = 0; x < count; ++x) {
    const __m128 v = Aligned ? _mm_load_ps(src + 4 * x) : _mm_loadu_ps(src + 4 * x);
    const __m128 out = twist4x4Pixel(col, _mm_shuffle_ps(v, v, 0x00), _mm_shuffle_ps(v, v, 0x55),
                                     _mm_shuffle_ps(v, v, 0xAA), _mm_shuffle_ps(v, v, 0xFF));
    if constexpr (Aligned)
      _mm_store_ps(dst + 4 * x, out);
    else
      _mm_storeu_ps(dst + 4 * x, out);
  }
}

}  // namespace zorcc::twist

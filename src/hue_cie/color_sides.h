// The image sides of the hue and CIE row kernels: one row of a pixel-order
// image (three or four channels) or of a set of planes, for 8-bit, 16-bit
// and float samples, read and written four pixels at a time as one vector
// per channel, or one pixel at a time.
//
// Integer samples are handed to the kernels in their unsigned domain as
// 32-bit values: 8u and 16u as they are, 16s as sample + 32768. Stores take
// the same domain, saturate it to 0..255 or 0..65535 and map it back (16s:
// value - 32768), which is the 16s saturation -32768..32767 of
// value - 32768. Float samples pass unchanged.
//
// A reversed side holds its channels in the opposite memory order (B, G, R
// for an R, G, B kernel): channel c sits at position 2 - c. The fourth
// channel is either absent, kept as the destination held it, or an alpha
// channel that sources read and destinations write unchanged.
//
// Every load and store touches exactly the bytes of the pixels it names.
#pragma once

#include <tmmintrin.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "frame/simd.h"
#include "frame/simd_float.h"

namespace zorcc::hue {

template <typename T>
inline constexpr bool kIsFloat = std::is_same_v<T, float>;

// One channel of four pixels (lane k = pixel k), and one channel of one
// pixel, in the kernels' domain.
template <typename T>
struct LaneOf {
  using type = __m128i;
};
template <>
struct LaneOf<float> {
  using type = __m128;
};
template <typename T>
using Lane = typename LaneOf<T>::type;
template <typename T>
using Value = std::conditional_t<kIsFloat<T>, float, int32_t>;

// Four pixels, one vector per channel; c[3] is the fourth channel where the
// side carries one (zero otherwise).
template <typename T>
struct Quad {
  Lane<T> c[4];
};
template <typename T>
struct Pixel {
  Value<T> c[4];
};

enum class Fourth : uint8_t {
  None,   // three-channel pixels
  Keep,   // four-channel pixels whose fourth channel is not read and kept as the destination held it
  Alpha,  // four-channel pixels whose fourth channel is read (sources) or written (destinations)
};

// ---------------------------------------------------------------------------
// Sample domain
// ---------------------------------------------------------------------------

template <typename T>
inline Value<T> toValue(T v) {
  if constexpr (std::is_same_v<T, int16_t>) return int32_t(v) + 32768;
  else return Value<T>(v);
}

template <typename T>
inline T fromValue(Value<T> v) {
  if constexpr (kIsFloat<T>) {
    return v;
  } else {
    constexpr int32_t top = sizeof(T) == 1 ? 255 : 65535;
    const int32_t s = v < 0 ? 0 : v > top ? top : v;
    if constexpr (std::is_same_v<T, int16_t>) return int16_t(s - 32768);
    else return T(s);
  }
}

namespace detail {

using simd::detail::Mask;

// Bytes of sample `first + k * stride` (k = 0..3, sample size `size` bytes)
// into 32-bit lane k, zero-extended; samples outside bytes [from, from + 16)
// of the source vector are cleared.
constexpr Mask lanesOf(int size, int first, int stride, int from = 0) {
  Mask m{};
  for (int i = 0; i < 16; ++i) m[size_t(i)] = -128;
  for (int k = 0; k < 4; ++k)
    for (int b = 0; b < size; ++b) {
      const int pos = (first + k * stride) * size + b - from;
      if (pos >= 0 && pos < 16) m[size_t(4 * k + b)] = int8_t(pos);
    }
  return m;
}

// The inverse, for pixel-order stores: output sample j (j = 0 .. 16/size -
// 1) is interleaved sample firstSample + j, that is channel c of pixel k;
// it takes the bytes of pixel k from channel c's four samples, which start
// at byte packed[c] of the source vector (channels absent or not present
// are cleared).
constexpr Mask interleaveOf(int size, int channels, int firstSample, std::array<int, 4> packed,
                            std::array<bool, 4> present) {
  Mask m{};
  for (int i = 0; i < 16; ++i) m[size_t(i)] = -128;
  for (int j = 0; j < 16 / size; ++j) {
    const int sample = firstSample + j;
    const int pixel = sample / channels, channel = sample % channels;
    if (pixel > 3 || !present[size_t(channel)] || packed[size_t(channel)] < 0) continue;
    for (int b = 0; b < size; ++b) m[size_t(j * size + b)] = int8_t(packed[size_t(channel)] + pixel * size + b);
  }
  return m;
}

template <Mask M>
inline __m128i shuffle(__m128i v) {
  return _mm_shuffle_epi8(v, simd::detail::maskVector<M>());
}

// Saturates 32-bit lanes to 0..65535 and packs two vectors of them into
// 16-bit lanes (a: lanes 0..3, b: lanes 4..7), mapped to the 16-bit sample.
template <typename T>
inline __m128i pack16(__m128i a, __m128i b) {
  const __m128i bias = _mm_set1_epi32(32768);
  // Negative lanes become 0; then value - 32768 no longer wraps, and the
  // signed pack saturates it to -32768..32767.
  a = _mm_sub_epi32(_mm_and_si128(a, _mm_cmpgt_epi32(a, _mm_set1_epi32(-1))), bias);
  b = _mm_sub_epi32(_mm_and_si128(b, _mm_cmpgt_epi32(b, _mm_set1_epi32(-1))), bias);
  const __m128i s = _mm_packs_epi32(a, b);
  if constexpr (std::is_same_v<T, int16_t>) return s;
  else return _mm_xor_si128(s, _mm_set1_epi16(int16_t(0x8000)));
}

// 16-bit samples to their unsigned domain (16s: sample + 32768, a flip of
// the sign bit), still 16 bits wide.
template <typename T>
inline __m128i unbias16(__m128i v) {
  if constexpr (std::is_same_v<T, int16_t>) return _mm_xor_si128(v, _mm_set1_epi16(int16_t(0x8000)));
  else return v;
}

// Channels 0..3 of a quad in memory order.
template <bool Reversed, typename Q>
inline void toMemoryOrder(Q& q) {
  if constexpr (Reversed) std::swap(q.c[0], q.c[2]);
}

template <typename T>
inline Lane<T> zeroLane() {
  if constexpr (kIsFloat<T>) return _mm_setzero_ps();
  else return _mm_setzero_si128();
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Pixel-order rows
// ---------------------------------------------------------------------------

template <typename T, int Ch, bool Reversed = false, Fourth F = Fourth::None>
struct PixelSource {
  static_assert(Ch == 3 || Ch == 4);
  static_assert((Ch == 3) == (F == Fourth::None));
  const T* p;

  // Pixels x .. x + N - 1 (N a multiple of 4) as the quads q[0 .. N/4 - 1].
  template <int N>
  [[gnu::always_inline]] void load(int32_t x, Quad<T>* q) const {
    const T* s = p + int64_t(x) * Ch;
    if constexpr (std::is_same_v<T, uint8_t> && Ch == 3 && N % 8 == 0) {
      for (int i = 0; i < N / 8; ++i) {
        const __m128i v0 = simd::load16(s + 24 * i), v1 = simd::load8(s + 24 * i + 16);
        q[2 * i] = bytes3(v0);
        q[2 * i + 1] = bytes3(_mm_alignr_epi8(v1, v0, 12));
      }
    } else {
      for (int i = 0; i < N / 4; ++i) q[i] = load4(s + 4 * Ch * i);
    }
  }

  Pixel<T> at(int32_t x) const {
    const T* s = p + int64_t(x) * Ch;
    Pixel<T> px{};
    for (int c = 0; c < 3; ++c) px.c[c] = toValue(s[Reversed ? 2 - c : c]);
    if constexpr (F == Fourth::Alpha) px.c[3] = toValue(s[3]);
    return px;
  }

 private:
  // Four pixels of three bytes in bytes 0..11 of v.
  static Quad<T> bytes3(__m128i v) {
    using detail::lanesOf;
    using detail::shuffle;
    Quad<T> q{{shuffle<lanesOf(1, 0, 3)>(v), shuffle<lanesOf(1, 1, 3)>(v), shuffle<lanesOf(1, 2, 3)>(v),
               _mm_setzero_si128()}};
    detail::toMemoryOrder<Reversed>(q);
    return q;
  }

  static Quad<T> load4(const T* s) {
    using detail::lanesOf;
    using detail::shuffle;
    Quad<T> q;
    if constexpr (kIsFloat<T>) {
      if constexpr (Ch == 3) {
        const __m128 a = _mm_loadu_ps(s), b = _mm_loadu_ps(s + 4), c = _mm_loadu_ps(s + 8);
        // a = r0 g0 b0 r1, b = g1 b1 r2 g2, c = b2 r3 g3 b3
        const __m128 r = _mm_shuffle_ps(a, _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 1, 2, 2)), _MM_SHUFFLE(2, 0, 3, 0));
        const __m128 g = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1)),
                                        _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 2, 3, 3)), _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 bl = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2)),
                                         _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0)), _MM_SHUFFLE(2, 0, 2, 0));
        q = {{r, g, bl, _mm_setzero_ps()}};
      } else {
        __m128 a = _mm_loadu_ps(s), b = _mm_loadu_ps(s + 4), c = _mm_loadu_ps(s + 8), d = _mm_loadu_ps(s + 12);
        _MM_TRANSPOSE4_PS(a, b, c, d);
        q = {{a, b, c, F == Fourth::Alpha ? d : _mm_setzero_ps()}};
      }
    } else if constexpr (sizeof(T) == 1) {
      const uint8_t* b = reinterpret_cast<const uint8_t*>(s);
      if constexpr (Ch == 3) {
        return bytes3(_mm_unpacklo_epi64(simd::load8(b), simd::load4(b + 8)));
      } else {
        const __m128i v = simd::load16(b);
        q = {{shuffle<lanesOf(1, 0, 4)>(v), shuffle<lanesOf(1, 1, 4)>(v), shuffle<lanesOf(1, 2, 4)>(v),
              F == Fourth::Alpha ? shuffle<lanesOf(1, 3, 4)>(v) : _mm_setzero_si128()}};
      }
    } else {
      const uint8_t* b = reinterpret_cast<const uint8_t*>(s);
      if constexpr (Ch == 3) {
        // Twelve samples: 0..7 in v0, 8..11 in v1.
        const __m128i v0 = detail::unbias16<T>(simd::load16(b));
        const __m128i v1 = detail::unbias16<T>(simd::load8(b + 16));
        auto channel = [&](auto c) {
          constexpr int C = decltype(c)::value;
          return _mm_or_si128(shuffle<lanesOf(2, C, 3)>(v0), shuffle<lanesOf(2, C, 3, 16)>(v1));
        };
        q = {{channel(std::integral_constant<int, 0>{}), channel(std::integral_constant<int, 1>{}),
              channel(std::integral_constant<int, 2>{}), _mm_setzero_si128()}};
      } else {
        const __m128i v0 = detail::unbias16<T>(simd::load16(b));
        const __m128i v1 = detail::unbias16<T>(simd::load16(b + 16));
        auto channel = [&](auto c) {
          constexpr int C = decltype(c)::value;
          return _mm_or_si128(shuffle<lanesOf(2, C, 4)>(v0), shuffle<lanesOf(2, C, 4, 16)>(v1));
        };
        q = {{channel(std::integral_constant<int, 0>{}), channel(std::integral_constant<int, 1>{}),
              channel(std::integral_constant<int, 2>{}),
              F == Fourth::Alpha ? channel(std::integral_constant<int, 3>{}) : _mm_setzero_si128()}};
      }
    }
    detail::toMemoryOrder<Reversed>(q);
    return q;
  }
};

template <typename T, int Ch, bool Reversed = false, Fourth F = Fourth::None>
struct PixelDestination {
  static_assert(Ch == 3 || Ch == 4);
  static_assert((Ch == 3) == (F == Fourth::None));
  T* p;

  template <int N>
  [[gnu::always_inline]] void store(int32_t x, const Quad<T>* q) const {
    T* d = p + int64_t(x) * Ch;
    if constexpr (std::is_same_v<T, uint8_t> && Ch == 3 && N % 8 == 0) {
      for (int i = 0; i < N / 8; ++i) {
        const __m128i a = bytes3(q[2 * i]), b = bytes3(q[2 * i + 1]);
        simd::store16(d + 24 * i, _mm_or_si128(a, _mm_slli_si128(b, 12)));
        simd::store8(d + 24 * i + 16, _mm_srli_si128(b, 4));
      }
    } else {
      for (int i = 0; i < N / 4; ++i) store4(d + 4 * Ch * i, q[i]);
    }
  }

  void put(int32_t x, const Pixel<T>& px) const {
    T* d = p + int64_t(x) * Ch;
    for (int c = 0; c < 3; ++c) d[Reversed ? 2 - c : c] = fromValue<T>(px.c[c]);
    if constexpr (F == Fourth::Alpha) d[3] = fromValue<T>(px.c[3]);
  }

 private:
  // Channels of four pixels as bytes: c0 in 0..3, c1 in 4..7, c2 in 8..11,
  // c3 in 12..15, saturated to 0..255.
  static __m128i packed8(Quad<T> q) {
    detail::toMemoryOrder<Reversed>(q);
    return _mm_packus_epi16(_mm_packs_epi32(q.c[0], q.c[1]), _mm_packs_epi32(q.c[2], q.c[3]));
  }
  // Four pixels of three bytes in bytes 0..11; bytes 12..15 zero.
  static __m128i bytes3(const Quad<T>& q) {
    using detail::interleaveOf;
    return detail::shuffle<interleaveOf(1, 3, 0, {0, 4, 8, -1}, {true, true, true, false})>(packed8(q));
  }

  static void store4(T* d, Quad<T> q) {
    using detail::interleaveOf;
    using detail::shuffle;
    constexpr bool alpha = F == Fourth::Alpha;
    if constexpr (kIsFloat<T>) {
      detail::toMemoryOrder<Reversed>(q);
      if constexpr (Ch == 3) {
        const __m128 r = q.c[0], g = q.c[1], b = q.c[2];
        const __m128 lo = _mm_unpacklo_ps(r, g), hi = _mm_unpackhi_ps(r, g);  // r0 g0 r1 g1, r2 g2 r3 g3
        const __m128 a0 = _mm_shuffle_ps(lo, _mm_shuffle_ps(b, lo, _MM_SHUFFLE(2, 2, 0, 0)), _MM_SHUFFLE(2, 0, 1, 0));
        const __m128 a1 = _mm_shuffle_ps(_mm_shuffle_ps(lo, b, _MM_SHUFFLE(1, 1, 3, 3)), hi, _MM_SHUFFLE(1, 0, 2, 0));
        const __m128 t = _mm_shuffle_ps(b, hi, _MM_SHUFFLE(3, 2, 3, 2));  // b2 b3 r3 g3
        const __m128 a2 = _mm_shuffle_ps(t, t, _MM_SHUFFLE(1, 3, 2, 0));
        _mm_storeu_ps(d, a0);
        _mm_storeu_ps(d + 4, a1);
        _mm_storeu_ps(d + 8, a2);
      } else {
        __m128 a = q.c[0], b = q.c[1], c = q.c[2], e = alpha ? q.c[3] : _mm_setzero_ps();
        _MM_TRANSPOSE4_PS(a, b, c, e);
        const __m128 px[4] = {a, b, c, e};
        for (int k = 0; k < 4; ++k) {
          __m128 v = px[k];
          if constexpr (F == Fourth::Keep) {
            const __m128 keep = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
            v = simd::select(keep, _mm_loadu_ps(d + 4 * k), v);
          }
          _mm_storeu_ps(d + 4 * k, v);
        }
      }
    } else if constexpr (sizeof(T) == 1) {
      uint8_t* b = reinterpret_cast<uint8_t*>(d);
      if constexpr (Ch == 3) {
        const __m128i v = bytes3(q);
        simd::store8(b, v);
        simd::store4(b + 8, _mm_srli_si128(v, 8));
      } else {
        __m128i v = shuffle<interleaveOf(1, 4, 0, {0, 4, 8, 12}, {true, true, true, alpha})>(packed8(q));
        if constexpr (F == Fourth::Keep) {
          v = _mm_or_si128(v, _mm_and_si128(simd::load16(b), _mm_set1_epi32(int32_t(0xFF000000u))));
        }
        simd::store16(b, v);
      }
    } else {
      uint8_t* b = reinterpret_cast<uint8_t*>(d);
      detail::toMemoryOrder<Reversed>(q);
      // c0 in words 0..3, c1 in 4..7 of lo; c2 in 0..3, c3 in 4..7 of hi.
      const __m128i lo = detail::pack16<T>(q.c[0], q.c[1]);
      const __m128i hi = detail::pack16<T>(q.c[2], alpha ? q.c[3] : _mm_setzero_si128());
      if constexpr (Ch == 3) {
        constexpr std::array<bool, 4> all{true, true, true, false};
        // Output samples 0..7 and 8..11; lo holds channels 0 and 1, hi channel 2.
        const __m128i o0 = _mm_or_si128(shuffle<interleaveOf(2, 3, 0, {0, 8, -1, -1}, all)>(lo),
                                        shuffle<interleaveOf(2, 3, 0, {-1, -1, 0, -1}, all)>(hi));
        const __m128i o1 = _mm_or_si128(shuffle<interleaveOf(2, 3, 8, {0, 8, -1, -1}, all)>(lo),
                                        shuffle<interleaveOf(2, 3, 8, {-1, -1, 0, -1}, all)>(hi));
        simd::store16(b, o0);
        simd::store8(b + 16, o1);
      } else {
        const __m128i t0 = _mm_unpacklo_epi16(lo, _mm_srli_si128(lo, 8));  // c0 c1 pairs of pixels 0..3
        const __m128i t1 = _mm_unpacklo_epi16(hi, _mm_srli_si128(hi, 8));  // c2 c3 pairs
        __m128i o0 = _mm_unpacklo_epi32(t0, t1), o1 = _mm_unpackhi_epi32(t0, t1);
        if constexpr (F == Fourth::Keep) {
          const __m128i keep = _mm_set1_epi64x(int64_t(0xFFFF000000000000ull));
          o0 = simd::select(keep, simd::load16(b), o0);
          o1 = simd::select(keep, simd::load16(b + 16), o1);
        }
        simd::store16(b, o0);
        simd::store16(b + 16, o1);
      }
    }
  }
};

// ---------------------------------------------------------------------------
// Planar rows: planes 0..2 hold the channels (reversed: 2 - c), plane 3 the
// alpha channel where Planes is 4. Integer samples only.
// ---------------------------------------------------------------------------

template <typename T, int Planes, bool Reversed = false>
struct PlaneSource {
  static_assert(!kIsFloat<T> && (Planes == 3 || Planes == 4));
  std::array<const T*, Planes> p;

  template <int N>
  [[gnu::always_inline]] void load(int32_t x, Quad<T>* q) const {
    for (int i = 0; i < N / 4; ++i) {
      for (int c = 0; c < 4; ++c) q[i].c[c] = c < Planes ? plane4(p[size_t(c)] + x + 4 * i) : _mm_setzero_si128();
      detail::toMemoryOrder<Reversed>(q[i]);
    }
  }

  Pixel<T> at(int32_t x) const {
    Pixel<T> px{};
    for (int c = 0; c < 3; ++c) px.c[c] = toValue(p[size_t(Reversed ? 2 - c : c)][x]);
    if constexpr (Planes == 4) px.c[3] = toValue(p[3][x]);
    return px;
  }

 private:
  static __m128i plane4(const T* s) {
    const uint8_t* b = reinterpret_cast<const uint8_t*>(s);
    if constexpr (sizeof(T) == 1) {
      return detail::shuffle<detail::lanesOf(1, 0, 1)>(simd::load4(b));
    } else {
      return _mm_unpacklo_epi16(detail::unbias16<T>(simd::load8(b)), _mm_setzero_si128());
    }
  }
};

template <typename T, int Planes, bool Reversed = false>
struct PlaneDestination {
  static_assert(!kIsFloat<T> && (Planes == 3 || Planes == 4));
  std::array<T*, Planes> p;

  template <int N>
  [[gnu::always_inline]] void store(int32_t x, const Quad<T>* q) const {
    for (int i = 0; i < N / 4; ++i) {
      Quad<T> v = q[i];
      detail::toMemoryOrder<Reversed>(v);
      if constexpr (sizeof(T) == 1) {
        const __m128i b = _mm_packus_epi16(_mm_packs_epi32(v.c[0], v.c[1]),
                                           _mm_packs_epi32(v.c[2], Planes == 4 ? v.c[3] : _mm_setzero_si128()));
        store4Bytes(p[0] + x + 4 * i, b);
        store4Bytes(p[1] + x + 4 * i, _mm_srli_si128(b, 4));
        store4Bytes(p[2] + x + 4 * i, _mm_srli_si128(b, 8));
        if constexpr (Planes == 4) store4Bytes(p[3] + x + 4 * i, _mm_srli_si128(b, 12));
      } else {
        const __m128i lo = detail::pack16<T>(v.c[0], v.c[1]);
        const __m128i hi = detail::pack16<T>(v.c[2], Planes == 4 ? v.c[3] : _mm_setzero_si128());
        store8Bytes(p[0] + x + 4 * i, lo);
        store8Bytes(p[1] + x + 4 * i, _mm_srli_si128(lo, 8));
        store8Bytes(p[2] + x + 4 * i, hi);
        if constexpr (Planes == 4) store8Bytes(p[3] + x + 4 * i, _mm_srli_si128(hi, 8));
      }
    }
  }

  void put(int32_t x, const Pixel<T>& px) const {
    for (int c = 0; c < 3; ++c) p[size_t(Reversed ? 2 - c : c)][x] = fromValue<T>(px.c[c]);
    if constexpr (Planes == 4) p[3][x] = fromValue<T>(px.c[3]);
  }

 private:
  static void store4Bytes(T* d, __m128i v) { simd::store4(reinterpret_cast<uint8_t*>(d), v); }
  static void store8Bytes(T* d, __m128i v) { simd::store8(reinterpret_cast<uint8_t*>(d), v); }
};

// ---------------------------------------------------------------------------
// The row engine
// ---------------------------------------------------------------------------

template <typename Side>
struct SideSample;
template <typename T, int Ch, bool R, Fourth F>
struct SideSample<PixelSource<T, Ch, R, F>> {
  using type = T;
};
template <typename T, int Ch, bool R, Fourth F>
struct SideSample<PixelDestination<T, Ch, R, F>> {
  using type = T;
};
template <typename T, int P, bool R>
struct SideSample<PlaneSource<T, P, R>> {
  using type = T;
};
template <typename T, int P, bool R>
struct SideSample<PlaneDestination<T, P, R>> {
  using type = T;
};

// Converts pixels 0 .. Group * floor(width / Group) - 1 of a row in groups
// of Group (a multiple of 4, or 0 for none) by Form::block, four pixels at
// a time, and the rest one at a time by Form::pixel. The fourth channel
// goes from source to destination unchanged (where both carry one).
template <typename Form, int Group, typename Src, typename Dst>
inline void convertRow(const Src& src, const Dst& dst, int32_t width) {
  using S = typename SideSample<Src>::type;
  using D = typename SideSample<Dst>::type;
  int32_t x = 0;
  auto passFourth = [](const Quad<S>& i, Quad<D>& o) {
    if constexpr (std::is_same_v<S, D>) o.c[3] = i.c[3];
    else o.c[3] = detail::zeroLane<D>();
  };
  if constexpr (Group > 0) {
    static_assert(Group % 4 == 0);
    const int32_t end = width / Group * Group;
    if constexpr (requires(const Quad<S> (&i)[2], Quad<D> (&o)[2]) { Form::block2(i, o); }) {
      // Forms that work on eight pixels at once: pairs of quads, and a last
      // quad of four (groups of 4) through the same form.
      for (; x + 8 <= end; x += 8) {
        Quad<S> in[2];
        src.template load<8>(x, in);
        Quad<D> out[2];
        Form::block2(in, out);
        passFourth(in[0], out[0]);
        passFourth(in[1], out[1]);
        dst.template store<8>(x, out);
      }
      if (x < end) {
        Quad<S> in[2];
        src.template load<4>(x, in);
        in[1] = in[0];
        Quad<D> out[2];
        Form::block2(in, out);
        passFourth(in[0], out[0]);
        dst.template store<4>(x, out);
        x += 4;
      }
    } else {
      constexpr int Q = Group / 4;
      for (; x < end; x += Group) {
        Quad<S> in[Q];
        src.template load<Group>(x, in);
        Quad<D> out[Q];
        for (int i = 0; i < Q; ++i) {
          out[i] = Form::block(in[i]);
          passFourth(in[i], out[i]);
        }
        dst.template store<Group>(x, out);
      }
    }
  }
  for (; x < width; ++x) {
    const Pixel<S> in = src.at(x);
    Pixel<D> out = Form::pixel(in);
    if constexpr (std::is_same_v<S, D>) out.c[3] = in.c[3];
    dst.put(x, out);
  }
}

// A row kernel of the color-model row loop: pixel-order rows of three
// channels in groups of Group3, or of four (the destination's fourth channel
// kept, the source's not read) in groups of Group4 where the channel count
// is 4.
template <typename Form, int Group3, int Group4, typename T>
inline void pixelOrderRow(const T* src, T* dst, int32_t width, int channels) {
  if (channels == 4) {
    convertRow<Form, Group4>(PixelSource<T, 4, false, Fourth::Keep>{src},
                             PixelDestination<T, 4, false, Fourth::Keep>{dst}, width);
  } else {
    convertRow<Form, Group3>(PixelSource<T, 3>{src}, PixelDestination<T, 3>{dst}, width);
  }
}

// The row loop of the layout families that do not take the color-model row
// loop: rows in passes of Pass, then the rest one at a time, top to bottom
// (the result equals a plain loop over the rows).
template <int Pass, typename RowFn>
inline void rowPasses(int32_t height, RowFn&& row) {
  int64_t r = 0;
  const int64_t passes = height / Pass;
  for (int64_t i = 0; i < passes; ++i)
    for (int k = 0; k < Pass; ++k, ++r) row(r);
  for (; r < height; ++r) row(r);
}

}  // namespace zorcc::hue

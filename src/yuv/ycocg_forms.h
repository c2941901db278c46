// The YCoCg transforms: the plain transform (rounded, not exactly
// invertible) and the reversible lifting form, each direction written once
// over an arithmetic of a lane width, so that the scalar tails (int32_t
// values) and the block paths (16-bit or 32-bit SIMD lanes) run the same
// steps. Every sum is taken modulo 2^Bits and every shift is arithmetic (it
// acts on the wrapped value): for 8-bit samples, and for 16-bit samples in
// 32-bit arithmetic, nothing wraps and the results are exact.
#pragma once

#include <tmmintrin.h>

#include <cstdint>
#include <type_traits>

namespace zorcc::ycocg {

struct YccValue {
  int32_t y, co, cg;
  friend constexpr bool operator==(const YccValue&, const YccValue&) = default;
};
struct RgbValue {
  int32_t r, g, b;
  friend constexpr bool operator==(const RgbValue&, const RgbValue&) = default;
};
struct YccLanes {
  __m128i y, co, cg;
};
struct RgbLanes {
  __m128i r, g, b;
};

// v modulo 2^Bits as a signed Bits-bit value (sign-extended to 32 bits).
template <int Bits>
constexpr int32_t wrapTo(int64_t v) {
  static_assert(Bits == 16 || Bits == 32);
  if constexpr (Bits == 16) return int16_t(uint16_t(uint64_t(v)));
  else return int32_t(uint32_t(uint64_t(v)));
}

// Scalar arithmetic modulo 2^Bits on sign-extended int32_t values.
template <int Bits>
struct ScalarArith {
  using V = int32_t;
  using Ycc = YccValue;
  using Rgb = RgbValue;
  static constexpr V k(int32_t c) { return c; }
  static constexpr V add(V a, V b) { return wrapTo<Bits>(int64_t(a) + b); }
  static constexpr V sub(V a, V b) { return wrapTo<Bits>(int64_t(a) - b); }
  template <int N>
  static constexpr V sar(V a) {
    return a >> N;
  }
};

// Eight signed 16-bit lanes: sums wrap modulo 2^16.
struct Lanes16 {
  using V = __m128i;
  using Ycc = YccLanes;
  using Rgb = RgbLanes;
  static V k(int32_t c) { return _mm_set1_epi16(int16_t(c)); }
  static V add(V a, V b) { return _mm_add_epi16(a, b); }
  static V sub(V a, V b) { return _mm_sub_epi16(a, b); }
  template <int N>
  static V sar(V a) {
    return _mm_srai_epi16(a, N);
  }
};

// Four signed 32-bit lanes: sums wrap modulo 2^32.
struct Lanes32 {
  using V = __m128i;
  using Ycc = YccLanes;
  using Rgb = RgbLanes;
  static V k(int32_t c) { return _mm_set1_epi32(c); }
  static V add(V a, V b) { return _mm_add_epi32(a, b); }
  static V sub(V a, V b) { return _mm_sub_epi32(a, b); }
  template <int N>
  static V sar(V a) {
    return _mm_srai_epi32(a, N);
  }
};

// Forward: Y = (R + 2G + B + 2) >> 2, Co = (R - B + 1) >> 1,
// Cg = (2G - R - B + 2) >> 2. Inverse, without rounding terms:
// R = Y + Co - Cg, G = Y + Cg, B = Y - Co - Cg.
struct YCoCgTransform {
  template <typename A, typename V = typename A::V>
  static constexpr typename A::Ycc forward(std::type_identity_t<V> r, std::type_identity_t<V> g,
                                           std::type_identity_t<V> b) {
    const V g2 = A::add(g, g);
    const V rb = A::add(r, b);
    return {A::template sar<2>(A::add(A::add(rb, g2), A::k(2))), A::template sar<1>(A::add(A::sub(r, b), A::k(1))),
            A::template sar<2>(A::add(A::sub(g2, rb), A::k(2)))};
  }
  template <typename A, typename V = typename A::V>
  static constexpr typename A::Rgb inverse(std::type_identity_t<V> y, std::type_identity_t<V> co,
                                           std::type_identity_t<V> cg) {
    const V yMinusCg = A::sub(y, cg);
    return {A::add(yMinusCg, co), A::add(y, cg), A::sub(yMinusCg, co)};
  }
};

// Forward, four steps each on the result of the last: Co = R - B;
// t = B + (Co >> 1); Cg = G - t; Y = t + (Cg >> 1). Inverse, the steps
// undone in reverse order: t = Y - (Cg >> 1); G = Cg + t; B = t - (Co >> 1);
// R = B + Co. The inverse restores R, G and B exactly in either arithmetic.
struct YCoCgRevLifting {
  template <typename A, typename V = typename A::V>
  static constexpr typename A::Ycc forward(std::type_identity_t<V> r, std::type_identity_t<V> g,
                                           std::type_identity_t<V> b) {
    const V co = A::sub(r, b);
    const V t = A::add(b, A::template sar<1>(co));
    const V cg = A::sub(g, t);
    return {A::add(t, A::template sar<1>(cg)), co, cg};
  }
  template <typename A, typename V = typename A::V>
  static constexpr typename A::Rgb inverse(std::type_identity_t<V> y, std::type_identity_t<V> co,
                                           std::type_identity_t<V> cg) {
    const V t = A::sub(y, A::template sar<1>(cg));
    const V g = A::add(cg, t);
    const V b = A::sub(t, A::template sar<1>(co));
    return {A::add(b, co), g, b};
  }
};

// The 8-bit offset form of the plain transform: Y unchanged, chroma stored
// as min(value + 128, 255) (1..255: both maxima of 128 store 255), read
// back as stored - 128.
constexpr int32_t kChromaOffset = 128;
constexpr uint8_t saturateU8(int32_t v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }
constexpr int16_t saturateS16(int32_t v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

struct YCoCgOffset8 {
  static constexpr YccValue forward(int32_t r, int32_t g, int32_t b) {
    const YccValue v = YCoCgTransform::forward<ScalarArith<32>>(r, g, b);
    return {v.y, saturateU8(v.co + kChromaOffset), saturateU8(v.cg + kChromaOffset)};
  }
  static constexpr RgbValue inverse(int32_t y, int32_t co8, int32_t cg8) {
    const RgbValue v = YCoCgTransform::inverse<ScalarArith<32>>(y, co8 - kChromaOffset, cg8 - kChromaOffset);
    return {saturateU8(v.r), saturateU8(v.g), saturateU8(v.b)};
  }

  // The forward on sixteen byte lanes by rounded averages (avg(a, b) =
  // (a + b + 1) >> 1), equal to the above for every input. With
  // a = floor((R + B) / 2) and o = (R + B) & 1:
  //   Y   = floor((a + G + 1) / 2)                      = avg(a, G)
  //   Co8 = floor((R + (255 - B) + 2) / 2)              = avg(R, ~B) + o
  //   Cg8 = floor((G + (255 - a) + 2 - o) / 2)          = avg(G, ~a) + 1 when o = 0
  //                                                       and G + ~a is even
  // the chroma sums saturating at 255 (the two maxima of 128 store 255).
  static YccLanes forwardBytes(__m128i r, __m128i g, __m128i b) {
    const __m128i one = _mm_set1_epi8(1), ones = _mm_set1_epi8(-1);
    const __m128i odd = _mm_and_si128(_mm_xor_si128(r, b), one);
    const __m128i a = _mm_sub_epi8(_mm_avg_epu8(r, b), odd);
    const __m128i notA = _mm_xor_si128(a, ones);
    const __m128i even = _mm_andnot_si128(_mm_or_si128(odd, _mm_xor_si128(g, notA)), one);
    return {_mm_avg_epu8(a, g), _mm_adds_epu8(_mm_avg_epu8(r, _mm_xor_si128(b, ones)), odd),
            _mm_adds_epu8(_mm_avg_epu8(g, notA), even)};
  }
};

}  // namespace zorcc::ycocg

// SSSE3 helpers shared by every subsystem's block paths: loads and stores
// (whole, half, quarter and exactly-n-byte), widening and saturating packs,
// multiply-high in its four flavours, and byte-shuffle de-interleave and
// interleave of three- and four-channel pixels.
//
// Nothing here reaches above SSSE3, and no load or store touches a byte
// outside the n bytes it names.
#pragma once

#include <tmmintrin.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace zorcc::simd {

// ---------------------------------------------------------------------------
// Loads and stores
// ---------------------------------------------------------------------------

inline __m128i load16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline __m128i load16Aligned(const uint8_t* p) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(p));
}
inline void store16(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline void store16Aligned(uint8_t* p, __m128i v) { _mm_store_si128(reinterpret_cast<__m128i*>(p), v); }

// The same with the alignment as a template argument, for kernels whose
// caller has tested it.
template <bool Aligned>
inline __m128i load16(const uint8_t* p) {
  if constexpr (Aligned) return load16Aligned(p);
  else return load16(p);
}
template <bool Aligned>
inline void store16(uint8_t* p, __m128i v) {
  if constexpr (Aligned) store16Aligned(p, v);
  else store16(p, v);
}

// A non-temporal store to a 16-byte aligned address; the caller issues the
// store fence once its streaming stores are done.
inline void stream16(uint8_t* p, __m128i v) { _mm_stream_si128(reinterpret_cast<__m128i*>(p), v); }

// The low 8 bytes; the upper 8 lanes of the result are zero.
inline __m128i load8(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline void store8(uint8_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }

// The low 4 bytes; the upper 12 lanes of the result are zero.
inline __m128i load4(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return _mm_cvtsi32_si128(v);
}
inline void store4(uint8_t* p, __m128i v) {
  const int32_t x = _mm_cvtsi128_si32(v);
  std::memcpy(p, &x, 4);
}

namespace detail {
// Bytes 0..n-1 (n <= 8) as the low bytes of a 64-bit word, by fixed-size
// pieces so that exactly n bytes are read.
inline uint64_t readUpTo8(const uint8_t* p, uint32_t n) {
  if (n >= 8) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
  }
  uint64_t v = 0;
  uint32_t at = 0;
  if (n & 4) {
    uint32_t t;
    std::memcpy(&t, p, 4);
    v = t;
    at = 4;
  }
  if (n & 2) {
    uint16_t t;
    std::memcpy(&t, p + at, 2);
    v |= uint64_t(t) << (8 * at);
    at += 2;
  }
  if (n & 1) v |= uint64_t(p[at]) << (8 * at);
  return v;
}

inline void writeUpTo8(uint8_t* p, uint64_t v, uint32_t n) {
  if (n >= 8) {
    std::memcpy(p, &v, 8);
    return;
  }
  uint32_t at = 0;
  if (n & 4) {
    const uint32_t t = uint32_t(v);
    std::memcpy(p, &t, 4);
    at = 4;
  }
  if (n & 2) {
    const uint16_t t = uint16_t(v >> (8 * at));
    std::memcpy(p + at, &t, 2);
    at += 2;
  }
  if (n & 1) p[at] = uint8_t(v >> (8 * at));
}
}  // namespace detail

// Reads exactly min(n, 16) bytes; the lanes past them are zero.
inline __m128i loadPartial(const uint8_t* p, uint32_t n) {
  if (n >= 16) return load16(p);
  if (n >= 8) {
    return _mm_set_epi64x(int64_t(detail::readUpTo8(p + 8, n - 8)), int64_t(detail::readUpTo8(p, 8)));
  }
  return _mm_set_epi64x(0, int64_t(detail::readUpTo8(p, n)));
}

// Writes exactly min(n, 16) bytes: the first n lanes of v.
inline void storePartial(uint8_t* p, __m128i v, uint32_t n) {
  if (n >= 16) {
    store16(p, v);
    return;
  }
  const uint64_t lo = uint64_t(_mm_cvtsi128_si64(v));
  if (n >= 8) {
    detail::writeUpTo8(p, lo, 8);
    detail::writeUpTo8(p + 8, uint64_t(_mm_cvtsi128_si64(_mm_srli_si128(v, 8))), n - 8);
    return;
  }
  detail::writeUpTo8(p, lo, n);
}

// ---------------------------------------------------------------------------
// Lanes: widening, packing, arithmetic
// ---------------------------------------------------------------------------

// Bytes 0..7 (Lo) or 8..15 (Hi) zero-extended to eight 16-bit lanes.
inline __m128i widenLo8(__m128i v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
inline __m128i widenHi8(__m128i v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }

// Signed 16-bit lanes to bytes, clamped to 0..255: lo gives bytes 0..7,
// hi bytes 8..15.
inline __m128i packUnsigned8(__m128i lo, __m128i hi) { return _mm_packus_epi16(lo, hi); }
// Signed 32-bit lanes to signed 16-bit lanes, clamped to -32768..32767.
inline __m128i packSigned16(__m128i lo, __m128i hi) { return _mm_packs_epi32(lo, hi); }

inline __m128i splat16(int32_t v) { return _mm_set1_epi16(int16_t(v)); }
inline __m128i splat8(int32_t v) { return _mm_set1_epi8(int8_t(v)); }

// The bits of `ifSet` where `mask` is set and of `ifClear` elsewhere (there
// is no byte blend below SSE4.1).
inline __m128i select(__m128i mask, __m128i ifSet, __m128i ifClear) {
  return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}

// Multiply-high of 16-bit lanes, a times b:
//   mulHi          floor(a b / 2^16), signed a and b
//   mulHiU         floor(a b / 2^16), unsigned a and b
//   mulHiRound     (a b + 2^14) >> 15, signed a and b (SSSE3's rounding form)
//   mulHiRoundU    (a b + 2^15) >> 16, unsigned a and b
inline __m128i mulHi(__m128i a, __m128i b) { return _mm_mulhi_epi16(a, b); }
inline __m128i mulHiU(__m128i a, __m128i b) { return _mm_mulhi_epu16(a, b); }
inline __m128i mulHiRound(__m128i a, __m128i b) { return _mm_mulhrs_epi16(a, b); }
inline __m128i mulHiRoundU(__m128i a, __m128i b) {
  // The rounding bit is bit 15 of the low product half.
  return _mm_add_epi16(_mm_mulhi_epu16(a, b), _mm_srli_epi16(_mm_mullo_epi16(a, b), 15));
}

// ---------------------------------------------------------------------------
// Pixel shuffles
// ---------------------------------------------------------------------------

namespace detail {
using Mask = std::array<int8_t, 16>;

// A shuffle mask known at compile time, as a vector constant: the mask is
// a template argument, so the vector is a constant load wherever the caller
// is compiled, inlined or not.
template <Mask M>
inline __m128i maskVector() {
  return _mm_setr_epi8(M[0], M[1], M[2], M[3], M[4], M[5], M[6], M[7], M[8], M[9], M[10], M[11], M[12], M[13],
                       M[14], M[15]);
}

// Gathers the bytes of channel `channel` that lie in source vector `part`
// of 48 interleaved bytes into their lane (pixel) positions; -128 clears.
constexpr Mask gather3(int part, int channel) {
  Mask m{};
  for (int i = 0; i < 16; ++i) {
    const int pos = 3 * i + channel;
    m[size_t(i)] = int8_t(pos / 16 == part ? pos % 16 : -128);
  }
  return m;
}

// Places the bytes of channel `channel` into output vector `part` of 48
// interleaved bytes.
constexpr Mask scatter3(int part, int channel) {
  Mask m{};
  for (int i = 0; i < 16; ++i) {
    const int pos = 16 * part + i;
    m[size_t(i)] = int8_t(pos % 3 == channel ? pos / 3 : -128);
  }
  return m;
}

// Within four 3-byte pixels (bytes 0..11): channel c of pixel k moves to
// byte 4c + k; bytes 12..15 are cleared.
constexpr Mask groupChannels3() {
  Mask m{};
  for (int i = 0; i < 16; ++i) m[size_t(i)] = -128;
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k < 4; ++k) m[size_t(4 * c + k)] = int8_t(3 * k + c);
  return m;
}

// Within four 4-byte pixels: channel c of pixel k moves to byte 4c + k.
constexpr Mask groupChannels4() {
  Mask m{};
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 4; ++k) m[size_t(4 * c + k)] = int8_t(4 * k + c);
  return m;
}

// Within four pixels of Bytes bytes each (at the start of a vector): lanes
// 0..3 take channel a of the four pixels, lanes 4..7 channel b (b < 0:
// cleared), each byte in the high half of its 16-bit lane (the value times
// 2^8) with the low half cleared.
constexpr Mask highWords(int bytes, int a, int b) {
  Mask m{};
  for (int j = 0; j < 8; ++j) {
    const int channel = j < 4 ? a : b;
    m[size_t(2 * j)] = -128;
    m[size_t(2 * j + 1)] = int8_t(channel < 0 ? -128 : bytes * (j % 4) + channel);
  }
  return m;
}

// Channel C of 48 interleaved bytes, and output part P of three channels.
template <int C>
[[gnu::always_inline]] inline __m128i gatherChannel3(__m128i v0, __m128i v1, __m128i v2) {
  return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(v0, maskVector<gather3(0, C)>()),
                                   _mm_shuffle_epi8(v1, maskVector<gather3(1, C)>())),
                      _mm_shuffle_epi8(v2, maskVector<gather3(2, C)>()));
}
template <int P>
[[gnu::always_inline]] inline __m128i scatterPart3(__m128i c0, __m128i c1, __m128i c2) {
  return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(c0, maskVector<scatter3(P, 0)>()),
                                   _mm_shuffle_epi8(c1, maskVector<scatter3(P, 1)>())),
                      _mm_shuffle_epi8(c2, maskVector<scatter3(P, 2)>()));
}
}  // namespace detail

struct Bytes3 {
  __m128i c0, c1, c2;
};
struct Bytes4 {
  __m128i c0, c1, c2, c3;
};

// 16 pixels of three interleaved bytes (v0 = bytes 0..15, v1 = 16..31,
// v2 = 32..47) into one vector per channel, lane i holding pixel i. For
// 8 pixels pass the 24 bytes as v0 and the low half of v1 (v2 unused):
// lanes 0..7 of each channel are then the 8 pixels.
[[gnu::always_inline]] inline Bytes3 deinterleave3(__m128i v0, __m128i v1, __m128i v2) {
  return {detail::gatherChannel3<0>(v0, v1, v2), detail::gatherChannel3<1>(v0, v1, v2),
          detail::gatherChannel3<2>(v0, v1, v2)};
}

// The same result as deinterleave3, by other steps: byte alignments first
// cut the 48 bytes into four groups of four pixels (12 bytes each, at the
// start of a vector); one shuffle, the same for all four, sorts each group
// by channel, and a 4x4 transpose of 32-bit lanes then gathers each
// channel's four groups. A single mask stays in a register where the
// per-vector gathers need nine, which leaves registers to a block form's
// constants.
[[gnu::always_inline]] inline Bytes3 deinterleave3Grouped(__m128i v0, __m128i v1, __m128i v2) {
  const __m128i group = detail::maskVector<detail::groupChannels3()>();
  const __m128i q0 = _mm_shuffle_epi8(v0, group);                         // pixels 0..3
  const __m128i q1 = _mm_shuffle_epi8(_mm_alignr_epi8(v1, v0, 12), group);  // pixels 4..7
  const __m128i q2 = _mm_shuffle_epi8(_mm_alignr_epi8(v2, v1, 8), group);   // pixels 8..11
  const __m128i q3 = _mm_shuffle_epi8(_mm_srli_si128(v2, 4), group);        // pixels 12..15
  const __m128i t0 = _mm_unpacklo_epi32(q0, q1);  // c0 p0-3, c0 p4-7, c1 p0-3, c1 p4-7
  const __m128i t1 = _mm_unpacklo_epi32(q2, q3);
  const __m128i t2 = _mm_unpackhi_epi32(q0, q1);  // c2 p0-3, c2 p4-7
  const __m128i t3 = _mm_unpackhi_epi32(q2, q3);
  return {_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1), _mm_unpacklo_epi64(t2, t3)};
}

// The inverse of deinterleave3: 48 interleaved bytes as three vectors. For
// 8 pixels (lanes 0..7) the 24 bytes are the first vector and the low half
// of the second.
[[gnu::always_inline]] inline Bytes3 interleave3(__m128i c0, __m128i c1, __m128i c2) {
  return {detail::scatterPart3<0>(c0, c1, c2), detail::scatterPart3<1>(c0, c1, c2),
          detail::scatterPart3<2>(c0, c1, c2)};
}

// 16 pixels of four interleaved bytes (v0..v3, four pixels each) into one
// vector per channel. For 8 pixels pass v0, v1 and anything as v2, v3:
// lanes 0..7 are then the 8 pixels.
[[gnu::always_inline]] inline Bytes4 deinterleave4(__m128i v0, __m128i v1, __m128i v2, __m128i v3) {
  const __m128i group = detail::maskVector<detail::groupChannels4()>();
  v0 = _mm_shuffle_epi8(v0, group);  // 32-bit lane c: channel c of pixels 0..3
  v1 = _mm_shuffle_epi8(v1, group);
  v2 = _mm_shuffle_epi8(v2, group);
  v3 = _mm_shuffle_epi8(v3, group);
  const __m128i t0 = _mm_unpacklo_epi32(v0, v1);  // c0 p0-3, c0 p4-7, c1 p0-3, c1 p4-7
  const __m128i t1 = _mm_unpacklo_epi32(v2, v3);
  const __m128i t2 = _mm_unpackhi_epi32(v0, v1);
  const __m128i t3 = _mm_unpackhi_epi32(v2, v3);
  return {_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1), _mm_unpacklo_epi64(t2, t3),
          _mm_unpackhi_epi64(t2, t3)};
}

// Channels 0, 1 and 2 of 16 pixels in 16-bit lanes, each value times 2^8
// (the byte in the high half of its lane): lo0..lo2 pixels 0..7, hi0..hi2
// pixels 8..15.
struct HighWords3 {
  __m128i lo0, lo1, lo2, hi0, hi1, hi2;
};

namespace detail {
// Eight pixels as two groups of four (q0: pixels 0..3, q1: 4..7, each at
// the start of its vector) to channels 0, 1, 2 in high-half 16-bit lanes:
// one shuffle per group gives channels 0 and 1 in its two halves, another
// channel 2, and 64-bit unpacks join the groups.
template <int Bytes>
[[gnu::always_inline]] inline void highWords3Of8(__m128i q0, __m128i q1, __m128i& c0, __m128i& c1, __m128i& c2) {
  const __m128i m01 = maskVector<highWords(Bytes, 0, 1)>();
  const __m128i m2 = maskVector<highWords(Bytes, 2, -1)>();
  const __m128i a0 = _mm_shuffle_epi8(q0, m01);
  const __m128i a1 = _mm_shuffle_epi8(q1, m01);
  c0 = _mm_unpacklo_epi64(a0, a1);
  c1 = _mm_unpackhi_epi64(a0, a1);
  c2 = _mm_unpacklo_epi64(_mm_shuffle_epi8(q0, m2), _mm_shuffle_epi8(q1, m2));
}
}  // namespace detail

// 16 pixels of four interleaved bytes (v0..v3, four pixels each) to the
// first three channels as HighWords3, without a byte-wide de-interleave
// first. For 8 pixels pass v0, v1 and anything as v2, v3: the lo lanes are
// then the 8 pixels.
[[gnu::always_inline]] inline HighWords3 deinterleave4High(__m128i v0, __m128i v1, __m128i v2, __m128i v3) {
  HighWords3 w;
  detail::highWords3Of8<4>(v0, v1, w.lo0, w.lo1, w.lo2);
  detail::highWords3Of8<4>(v2, v3, w.hi0, w.hi1, w.hi2);
  return w;
}

// 16 pixels of three interleaved bytes (v0 = bytes 0..15, v1 = 16..31,
// v2 = 32..47) as HighWords3: byte alignments cut the four-pixel groups as
// in deinterleave3Grouped. For 8 pixels pass the 24 bytes as v0 and the low
// half of v1 (v2 unused): the lo lanes are then the 8 pixels.
[[gnu::always_inline]] inline HighWords3 deinterleave3High(__m128i v0, __m128i v1, __m128i v2) {
  HighWords3 w;
  detail::highWords3Of8<3>(v0, _mm_alignr_epi8(v1, v0, 12), w.lo0, w.lo1, w.lo2);
  detail::highWords3Of8<3>(_mm_alignr_epi8(v2, v1, 8), _mm_srli_si128(v2, 4), w.hi0, w.hi1, w.hi2);
  return w;
}

// The inverse of deinterleave4: 64 interleaved bytes as four vectors (the
// first two hold pixels 0..7).
[[gnu::always_inline]] inline Bytes4 interleave4(__m128i c0, __m128i c1, __m128i c2, __m128i c3) {
  const __m128i lo01 = _mm_unpacklo_epi8(c0, c1);
  const __m128i hi01 = _mm_unpackhi_epi8(c0, c1);
  const __m128i lo23 = _mm_unpacklo_epi8(c2, c3);
  const __m128i hi23 = _mm_unpackhi_epi8(c2, c3);
  return {_mm_unpacklo_epi16(lo01, lo23), _mm_unpackhi_epi16(lo01, lo23), _mm_unpacklo_epi16(hi01, hi23),
          _mm_unpackhi_epi16(hi01, hi23)};
}

// Bytes 0..7 and 8..15 of v interleaved: v0, v8, v1, v9, ..., v7, v15.
inline __m128i zipHalves8(__m128i v) {
  return _mm_shuffle_epi8(v, _mm_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15));
}

// The even bytes of a (lanes 0..7) followed by the even bytes of b (8..15).
inline __m128i evenBytes(__m128i a, __m128i b) {
  const __m128i even = _mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, -128, -128, -128, -128, -128, -128, -128, -128);
  return _mm_unpacklo_epi64(_mm_shuffle_epi8(a, even), _mm_shuffle_epi8(b, even));
}

}  // namespace zorcc::simd

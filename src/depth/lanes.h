// Four-lane helpers of the ReduceBits block paths, beside the scalar forms
// of forms.h: sixteen source samples as four vectors of working values, and
// sixteen unsigned-domain codes saturated and stored as destination samples.
// Loads and stores need no alignment and touch exactly the sixteen samples.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "depth/forms.h"
#include "frame/simd.h"
#include "frame/simd_float.h"

namespace zorcc::depth::lanes {

struct Quad {
  __m128 v[4];
};
struct Codes {
  __m128i v[4];
};

// The shared unaligned 16-byte load and store, for samples of any type.
template <typename T>
inline __m128i loadBytes16(const T* p) {
  return simd::load16(reinterpret_cast<const uint8_t*>(p));
}
template <typename T>
inline void storeBytes16(T* p, __m128i v) {
  simd::store16(reinterpret_cast<uint8_t*>(p), v);
}

// Eight 16-bit lanes (unsigned) to two vectors of four floats.
inline void words8ToFloats(__m128i w, __m128& lo, __m128& hi) {
  const __m128i z = _mm_setzero_si128();
  lo = _mm_cvtepi32_ps(_mm_unpacklo_epi16(w, z));
  hi = _mm_cvtepi32_ps(_mm_unpackhi_epi16(w, z));
}

// The working values of samples 0..15 (the raw samples; signed 16-bit
// samples with 32768 added, by inverting bit 15).
template <Sample S>
inline Quad loadWorking16(const SampleT<S>* p) {
  Quad out;
  if constexpr (S == Sample::U8) {
    const __m128i b = loadBytes16(p);
    const __m128i z = _mm_setzero_si128();
    words8ToFloats(_mm_unpacklo_epi8(b, z), out.v[0], out.v[1]);
    words8ToFloats(_mm_unpackhi_epi8(b, z), out.v[2], out.v[3]);
  } else if constexpr (S == Sample::F32) {
    for (int i = 0; i < 4; ++i) out.v[i] = simd::load4f(p + 4 * i);
  } else {
    __m128i w0 = loadBytes16(p), w1 = loadBytes16(p + 8);
    if constexpr (S == Sample::S16) {
      const __m128i flip = _mm_set1_epi16(int16_t(-32768));
      w0 = _mm_xor_si128(w0, flip);
      w1 = _mm_xor_si128(w1, flip);
    }
    words8ToFloats(w0, out.v[0], out.v[1]);
    words8ToFloats(w1, out.v[2], out.v[3]);
  }
  return out;
}

// Unsigned-domain codes saturated to 0..65535 and offset by -32768, as
// signed 16-bit lanes: a signed destination stores them as they are, an
// unsigned one with bit 15 inverted. (The subtraction is exact for codes
// above INT32_MIN + 32768, which every path guarantees.)
inline __m128i offsetWords(__m128i a, __m128i b) {
  const __m128i bias = _mm_set1_epi32(32768);
  return _mm_packs_epi32(_mm_sub_epi32(a, bias), _mm_sub_epi32(b, bias));
}

// The sixteen destination samples of 16 codes as two vectors of bytes
// (8-bit: one vector, the second unused) ready to store.
template <Sample D>
struct Packed {
  __m128i lo, hi;
};
template <Sample D>
inline Packed<D> packCodes(const Codes& c) {
  if constexpr (D == Sample::U8) {
    const __m128i a = _mm_packs_epi32(c.v[0], c.v[1]);
    const __m128i b = _mm_packs_epi32(c.v[2], c.v[3]);
    return {_mm_packus_epi16(a, b), _mm_setzero_si128()};
  } else {
    __m128i a = offsetWords(c.v[0], c.v[1]);
    __m128i b = offsetWords(c.v[2], c.v[3]);
    if constexpr (D == Sample::U16) {
      const __m128i flip = _mm_set1_epi16(int16_t(-32768));
      a = _mm_xor_si128(a, flip);
      b = _mm_xor_si128(b, flip);
    }
    return {a, b};
  }
}

template <Sample D>
inline void storeCodes16(SampleT<D>* p, const Codes& c) {
  const Packed<D> k = packCodes<D>(c);
  if constexpr (D == Sample::U8) {
    storeBytes16(p, k.lo);
  } else {
    storeBytes16(p, k.lo);
    storeBytes16(p + 8, k.hi);
  }
}

// The same for four pixels of four samples whose fourth sample stays as the
// destination holds it (read back and merged, so its value is unchanged).
template <Sample D>
inline void storeCodes16KeepFourth(SampleT<D>* p, const Codes& c) {
  const Packed<D> k = packCodes<D>(c);
  if constexpr (D == Sample::U8) {
    const __m128i keep = _mm_set1_epi32(int32_t(0xFF000000u));
    storeBytes16(p, simd::select(keep, loadBytes16(p), k.lo));
  } else {
    const __m128i keep = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    storeBytes16(p, simd::select(keep, loadBytes16(p), k.lo));
    storeBytes16(p + 8, simd::select(keep, loadBytes16(p + 8), k.hi));
  }
}

}  // namespace zorcc::depth::lanes

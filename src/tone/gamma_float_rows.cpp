/*
 * Applies one operation, x - c or x + c, to a row of floats, using SSE for the bulk and scalar
 * code for the ends. The two public offset functions share constRow, which checks the arguments,
 * hands a zero constant to the copy, and otherwise splits the row between scalarRun and vectorRun.
 * Both runs take the operation as a type, so it is fixed at compile time.
 */
#include "tone/gamma_float_rows.h"

#include <xmmintrin.h>

#include <cstring>

#include "frame/copy_bytes.h"
#include "frame/rows.h"
#include "frame/simd_float.h"

namespace zorcc {
namespace {

// Both overloads do the same single-precision operation, so an element's result does not depend on
// which run handles it.
struct Sub {
  static float apply(float x, float c) { return x - c; }
  static __m128 apply(__m128 x, __m128 c) { return _mm_sub_ps(x, c); }
};
struct Add {
  static float apply(float x, float c) { return x + c; }
  static __m128 apply(__m128 x, __m128 c) { return _mm_add_ps(x, c); }
};

template <class Op>
void scalarRun(const float* s, float c, float* d, int64_t n) {
  for (int64_t i = 0; i < n; ++i) {
    float x;
    // memcpy allows addresses that are not on a float boundary.
    std::memcpy(&x, s + i, sizeof x);
    x = Op::apply(x, c);
    std::memcpy(d + i, &x, sizeof x);
  }
}

// Blocks of 32 and then 8 elements, then up to 7 one by one; the stores
// aligned when the destination is.
template <class Op, bool kAlignedStore>
void vectorRun(const float* s, float c, float* d, int64_t n) {
  const __m128 cv = _mm_set1_ps(c);
  const auto store = [](float* p, __m128 v) {
    if constexpr (kAlignedStore) {
      _mm_store_ps(p, v);
    } else {
      _mm_storeu_ps(p, v);
    }
  };
  for (; n >= 32; n -= 32, s += 32, d += 32) {
    __m128 v[8];
    // All 32 elements are computed before the first store, which keeps d == s valid.
    for (int k = 0; k < 8; ++k) v[k] = Op::apply(simd::load4f(s + 4 * k), cv);
    for (int k = 0; k < 8; ++k) store(d + 4 * k, v[k]);
  }
  for (; n >= 8; n -= 8, s += 8, d += 8) {
    const __m128 a = Op::apply(simd::load4f(s), cv), b = Op::apply(simd::load4f(s + 4), cv);
    store(d, a);
    store(d + 4, b);
  }
  scalarRun<Op>(s, c, d, n);
}

template <class Op>
StatusCode constRow(const float* pSrc, float c, float* pDst, int64_t n) {
  if (pSrc == nullptr || pDst == nullptr) return StatusNullPointer;
  if (n < 1) return StatusBadSize;
  if (c == 0.0f) return CopyRow32f(pSrc, pDst, n);
  // Up to 3 elements go to alignment, so 11 is the least count that still leaves a vector step of
  // 8.
  if (n < 11) {
    scalarRun<Op>(pSrc, c, pDst, n);
    return StatusOk;
  }
  // A destination on a float boundary first reaches a 16-byte boundary.
  if ((addressOf(pDst) & 3) == 0) {
    // An address ending in 4 gives 12 / 4 = 3 elements; the outer mask turns 16 into 0 for an
    // aligned one.
    const int64_t head = int64_t((16 - (addressOf(pDst) & 15)) & 15) / 4;
    scalarRun<Op>(pSrc, c, pDst, head);
    vectorRun<Op, true>(pSrc + head, c, pDst + head, n - head);
  } else {
    // Whole floats can never reach a 16-byte boundary from here.
    vectorRun<Op, false>(pSrc, c, pDst, n);
  }
  return StatusOk;
}

}  // namespace

StatusCode SubConstRow32f(const float* pSrc, float c, float* pDst, int64_t n) {
  return constRow<Sub>(pSrc, c, pDst, n);
}

StatusCode AddConstRow32f(const float* pSrc, float c, float* pDst, int64_t n) {
  return constRow<Add>(pSrc, c, pDst, n);
}

StatusCode CopyRow32f(const float* pSrc, float* pDst, int64_t n) {
  if (pSrc == nullptr || pDst == nullptr) return StatusNullPointer;
  if (n < 1) return StatusBadSize;
  constexpr int64_t kPiece = 536870904;  // 2147483616 bytes
  const uint8_t* s = reinterpret_cast<const uint8_t*>(pSrc);
  uint8_t* d = reinterpret_cast<uint8_t*>(pDst);
  if (n >= (int64_t(1) << 29)) {
    // The byte count must fit 32 bits; n = 2^29 makes one piece and leaves 8 elements.
    for (; n >= kPiece; n -= kPiece, s += 4 * kPiece, d += 4 * kPiece) CopyBytes(s, d, uint32_t(4 * kPiece));
  }
  if (n > 0) CopyBytes(s, d, uint32_t(4 * n));
  return StatusOk;
}

}  // namespace zorcc

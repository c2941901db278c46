// Packed YCbCr 4:2:2 (Y0 Cb Y1 Cr) to gray: every pixel's luma byte.
#include <cstdint>

#include "frame/checks.h"
#include "frame/rows.h"
#include "frame/simd.h"
#include "zorcc.h"

namespace zorcc {

// The luma bytes of n pixels, n a multiple of 4: 16 pixels per step, then 8,
// then groups of 4.
inline void YCbCr422ToGrayRow(const uint8_t* src, uint8_t* dst, int32_t n) {
  int32_t x = 0;
  for (; x + 16 <= n; x += 16) {
    const uint8_t* s = src + 2 * int64_t(x);
    simd::store16(dst + x, simd::evenBytes(simd::load16(s), simd::load16(s + 16)));
  }
  for (; x + 8 <= n; x += 8) {
    const __m128i v = simd::load16(src + 2 * int64_t(x));
    simd::store8(dst + x, simd::evenBytes(v, v));
  }
  for (; x + 4 <= n; x += 4) {
    const __m128i v = simd::load8(src + 2 * int64_t(x));
    simd::store4(dst + x, simd::evenBytes(v, v));
  }
}

}  // namespace zorcc

using namespace zorcc;

extern "C" ZORCC_API StatusCode zoriYCbCr422ToGray_8u_C2C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                           int32_t dstStep, RoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roiSize)) return StatusBadSize;
  const int32_t whole = roiSize.width & ~3;
  const int32_t rest = roiSize.width & 3;
  for (int32_t row = 0; row < roiSize.height; ++row) {
    const uint8_t* s = rowAt(pSrc, srcStep, row);
    uint8_t* d = rowAt(pDst, dstStep, row);
    YCbCr422ToGrayRow(s, d, whole);
    // A remaining pair gives two luma bytes of one 4-byte pair; a single last
    // pixel the luma byte of the half pair (its chroma byte is not read).
    s += 2 * int64_t(whole);
    d += whole;
    if (rest >= 2) {
      d[0] = s[0];
      d[1] = s[2];
      s += 4;
      d += 2;
    }
    if (rest & 1) d[0] = s[0];
  }
  return StatusOk;
}

// Row helpers of the float gamma corrections: a constant subtracted from or
// added to every element of a row, and a row copy. Counts are 64-bit.
//
// Each returns StatusNullPointer for a null array, then StatusBadSize for a
// count below 1, else StatusOk. The destination may be the source. A zero
// constant (either sign) copies the row, so that -0 stays -0.
#pragma once

#include <cstdint>

#include "zorcc.h"

namespace zorcc {

// dst[i] = src[i] - c, one single-precision operation each.
StatusCode SubConstRow32f(const float* pSrc, float c, float* pDst, int64_t n);
// dst[i] = src[i] + c.
StatusCode AddConstRow32f(const float* pSrc, float c, float* pDst, int64_t n);
// The 4 n bytes by CopyBytes, in pieces of 536870904 elements (just below
// 2^31 bytes) when n is 2^29 or more.
StatusCode CopyRow32f(const float* pSrc, float* pDst, int64_t n);

}  // namespace zorcc

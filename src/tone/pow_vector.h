// PowVector32f: pDst[i] = pSrc[i] raised to `exponent` for i = 0..len-1,
// rounded to single precision (within one unit in the last place), with the
// special values of the C99 power function. pDst may be pSrc (each element
// is read before its result is stored).
//
// Checks: StatusBadSize when len is below 1, first; then StatusNullPointer.
// Returns kPowDomainOrPole (19, a warning) when any element was a domain
// case (a finite negative element to a finite power that is not an
// integer: NaN) or a pole (zero to a negative power: an infinity); every
// element is still written.
//
// For the call the x87 exceptions are all masked and the SSE control bits
// take their default (all exceptions masked, to nearest, no flush to zero,
// no denormals-are-zero), so results do not depend on the caller's
// settings. Afterwards the caller's x87 control word is back and its
// exception flags are cleared; a caller's MXCSR with other control bits is
// restored whole, one with the default control bits keeps them and has its
// flags other than inexact cleared.
#pragma once

#include <cstdint>

#include "zorcc.h"

namespace zorcc {

inline constexpr StatusCode kPowDomainOrPole = 19;

StatusCode PowVector32f(const float* pSrc, float exponent, float* pDst, int32_t len);

// Row j: 1 / (1 + j / 64) to 29 significant bits, and minus its log2.
extern const double PowVectorLogTable[64][2];
// Row k: 2^(k / 32) as a float and the float nearest the rest.
extern const float PowVectorExp2Table[32][2];

}  // namespace zorcc

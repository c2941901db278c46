// PowFloat: x^y for single-precision x and y. Its special values are those
// of the C99 single-precision power function; every other result is
// y log2(x) and the power of two in double precision from three small
// tables, rounded once to single precision. For x from 0.018 to 1 and
// y = 0.45 results are within one unit in the last place of the exact
// power. No status; invalid operands, poles, overflow and underflow raise
// the processor's exception flags, which are neither read nor cleared.
#pragma once

namespace zorcc {

float PowFloat(float x, float y);

// log2(e) / (1 + j / 64) for j = 0..64, then a zero.
extern const double PowRecipTable[66];
// log2(1 + j / 64) for j = 0..31 and log2((1 + j / 64) / 2) for j = 32..64,
// to the nearest multiple of 2^-44, then a zero.
extern const double PowLogTable[66];
// 2^(k / 32) for k = 0..31.
extern const double PowExp2Table[32];

}  // namespace zorcc

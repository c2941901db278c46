// The library's double-precision power function, x raised to y, within one
// unit in the last place, with the special cases of C99 pow.
#pragma once

namespace zorcc::hue {

double powDouble(double x, double y);

}  // namespace zorcc::hue

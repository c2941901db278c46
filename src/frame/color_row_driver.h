// The row loop of the three- and four-channel color-model converters: steps
// counted in elements, every row of the region handed to the family's row
// kernel with the width, the channel count and the family's extra
// arguments, in blocks of eight rows and then the rest, top to bottom.
#pragma once

#include <cstdint>

#include "zorcc.h"

namespace zorcc {

// A byte step as a step in elements of T: shifted right arithmetically, so a
// step that is not a whole number of elements rounds down (toward minus
// infinity): a 16-bit step of 7 bytes advances rows by 6 bytes.
template <typename T>
constexpr int32_t elementStep(int32_t byteStep) {
  static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);
  constexpr int shift = sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 1 : sizeof(T) == 4 ? 2 : 3;
  return byteStep >> shift;
}

// Runs kernel(srcRow, dstRow, width, channels, extra...) for every row of
// the region; steps are in elements of each side's type and may be zero or
// negative. Row offsets are formed in 64 bits.
template <typename S, typename D, typename Kernel, typename... Extra>
inline void colorRowDriver(const S* src, int32_t srcStep, D* dst, int32_t dstStep, RoiSize roi, int channels,
                           Kernel&& kernel, Extra... extra) {
  if (roi.height < 1) return;
  const int64_t ss = srcStep, ds = dstStep;
  const int64_t blocks = roi.height / 8;
  int64_t r = 0;
  for (int64_t b = 0; b < blocks; ++b)
    for (int i = 0; i < 8; ++i, ++r) kernel(src + r * ss, dst + r * ds, roi.width, channels, extra...);
  for (; r < roi.height; ++r) kernel(src + r * ss, dst + r * ds, roi.width, channels, extra...);
}

}  // namespace zorcc

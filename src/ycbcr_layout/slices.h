// Conversion of a frame slice by slice: which band a call covers, and where
// the work of a band starts. A band's last two luma rows need the rows below
// it, so each band but the last leaves them to the next one, which steps back
// to finish them.
#pragma once

#include <cstdint>

#include "frame/rows.h"

namespace zorcc {

enum class Slice { Top, Middle, Bottom, Whole, Invalid };

inline constexpr uint32_t SliceTop = 1;
inline constexpr uint32_t SliceMiddle = 4;
inline constexpr uint32_t SliceBottom = 16;
inline constexpr uint32_t SliceWholeBits = SliceTop | SliceMiddle | SliceBottom;

// Exactly 16, 4 or 1 is a band; any value carrying all three bits is the
// whole frame; everything else (5, 17, 0, ...) names no band.
constexpr Slice decodeSlicePosition(uint32_t position) {
  if (position == SliceBottom) return Slice::Bottom;
  if (position == SliceMiddle) return Slice::Middle;
  if (position == SliceTop) return Slice::Top;
  if ((position & SliceWholeBits) == SliceWholeBits) return Slice::Whole;
  return Slice::Invalid;
}

// Middle and bottom bands start their work two luma rows (one 4:2:0 chroma
// row) above their region, on the rows the band above left unfinished.
inline constexpr int64_t SliceLumaRowsBack = 2;
inline constexpr int64_t SliceChromaRowsBack = 1;

inline constexpr bool stepsBack(Slice slice) { return slice == Slice::Middle || slice == Slice::Bottom; }

// A plane's pointer moved to the first row a band works on.
template <typename T>
inline T* sliceStart(T* region, int64_t step, Slice slice, int64_t rowsBack) {
  return stepsBack(slice) ? rowAt(region, step, -rowsBack) : region;
}

}  // namespace zorcc

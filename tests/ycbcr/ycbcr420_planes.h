// Planes for the 4:2:0 tests: guarded planes with a random placement, row
// pad and page flush, bound to a call top-down or bottom-up (last row
// first, negative step), and their contents in the row order the call sees.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "support/guarded_plane.h"
#include "support/random.h"

namespace zorcc::test420 {

using test::Flush;
using test::GuardedPlane;
using test::PlaneShape;
using test::Rng;

// How the planes of one call are laid out.
enum class Layout : uint8_t {
  Random,   // placement, pad and flush drawn per plane, sometimes bottom-up
  Aligned,  // every row start on a 16-byte boundary
  Packed,   // placement p for every plane, no pad
};

struct Plane {
  GuardedPlane mem;
  bool bottomUp = false;

  Plane(int64_t rowBytes, int64_t rows, const PlaneShape& shape, bool flip)
      : mem(PlaneShape{rowBytes, rows, shape.pad, shape.placement, shape.flush}), bottomUp(flip) {}

  // The pointer and step a call receives.
  uint8_t* ptr() { return bottomUp && mem.rows() > 0 ? mem.row(mem.rows() - 1) : mem.data(); }
  int32_t step() const { return bottomUp ? -mem.step32() : mem.step32(); }

  // Region bytes in the order of the rows the call sees.
  std::vector<uint8_t> rows() const { return flip(mem.contents()); }
  void setRows(const std::vector<uint8_t>& bytes) { mem.setContents(flip(bytes)); }

  std::string describe() const {
    std::ostringstream s;
    s << mem.rowBytes() << "x" << mem.rows() << " step " << step() << " at "
      << (reinterpret_cast<uintptr_t>(mem.data()) & 15);
    return s.str();
  }

 private:
  std::vector<uint8_t> flip(std::vector<uint8_t> bytes) const {
    if (!bottomUp || mem.rows() < 2) return bytes;
    const size_t w = size_t(mem.rowBytes());
    for (size_t top = 0, bottom = size_t(mem.rows() - 1); top < bottom; ++top, --bottom)
      std::swap_ranges(bytes.begin() + std::ptrdiff_t(top * w), bytes.begin() + std::ptrdiff_t(top * w + w),
                       bytes.begin() + std::ptrdiff_t(bottom * w));
    return bytes;
  }
};

inline Plane makePlane(int64_t rowBytes, int64_t rows, Layout layout, Rng& rng, int placement = 0) {
  PlaneShape shape;
  bool flip = false;
  switch (layout) {
    case Layout::Random: {
      shape.placement = int(rng.below(16));
      shape.pad = rng.below(3) == 0 ? 0 : int64_t(rng.below(40));
      const uint32_t f = rng.below(4);
      shape.flush = f == 1 ? Flush::Start : f == 2 ? Flush::End : Flush::None;
      flip = rng.below(4) == 0;
      break;
    }
    case Layout::Aligned:
      shape.placement = 0;
      shape.pad = (16 - rowBytes % 16) % 16 + 16 * int64_t(rng.below(2));
      break;
    case Layout::Packed:
      shape.placement = placement;
      break;
  }
  return Plane(rowBytes, rows, shape, flip);
}

// Image bytes that often hit the values deciding saturation and rounding.
inline std::vector<uint8_t> imageBytes(size_t n, Rng& rng) {
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = rng.below(4) == 0 ? rng.extremeByte() : rng.byte();
  return v;
}

inline void fillImage(Plane& p, Rng& rng) { p.setRows(imageBytes(p.rows().size(), rng)); }

// Widths that reach every block count and tail of the 16-, 8- and 4-pixel
// steps (0, 1 and 2 whole 16-pixel steps, every remainder, odd and even),
// and a few wider rows.
inline std::vector<int32_t> sweepWidths() {
  std::vector<int32_t> w;
  for (int32_t x = 1; x <= 49; ++x) w.push_back(x);
  for (int32_t x : {63, 64, 77, 100}) w.push_back(x);
  return w;
}

}  // namespace zorcc::test420

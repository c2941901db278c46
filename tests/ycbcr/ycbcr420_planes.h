// Planes for the 4:2:0 tests: the shared call planes (a random placement,
// row pad and page flush, top-down or bottom-up), and the sweep widths.
#pragma once

#include <cstdint>
#include <vector>

#include "support/call_plane.h"
#include "support/random.h"

namespace zorcc::test420 {

using test::Rng;

using test::Arrangement;
using test::CallPlane;
using test::imageBytes;
using test::makeCallPlane;

inline void fillImage(CallPlane& p, Rng& rng) { p.setRows(imageBytes(p.rows().size(), rng)); }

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

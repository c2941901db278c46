// How the 4:2:2 and 4:1:1 conversions split a row between their block part
// and their per-pair (or per-group) part.
#pragma once

#include <cstdint>

namespace zorcc {

// Steps of `step` pixels over the first cover * floor(W / cover) pixels,
// then one run of `half` pixels when that bit of W is set (half = 0:
// never); the rest of the row goes to the scalar form.
struct Partition {
  int step, cover, half;
};
inline constexpr Partition kBlocks16Then8{16, 16, 8};
inline constexpr Partition kBlocks8Then4{8, 8, 4};
inline constexpr Partition kBlocks16Over32Then8{16, 32, 8};
inline constexpr Partition kBlocks32Then16{32, 32, 16};

}  // namespace zorcc

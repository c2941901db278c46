// The image memory of the family benchmarks: up to four planes of random
// bytes, each starting `offset` bytes after a 64-byte boundary, with steps
// that are multiples of 64 (or one given step), so that the exports with
// aligned twins take them (offset 0) or not (any other offset).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>
#include <memory>

#include "support/random.h"

namespace zorcc::bench {

struct AlignedPlanes {
  struct Dims {
    int64_t rowBytes, rows;
  };

  // Plane i is filled from seed + i; `step` 0 rounds each plane's row bytes
  // up to a multiple of 64.
  AlignedPlanes(const std::vector<Dims>& planes, uint64_t seed, int offset = 0, int32_t givenStep = 0) {
    int i = 0;
    for (const Dims& d : planes) {
      if (i == kMaxPlanes) std::abort();
      steps[i] = givenStep != 0 ? givenStep : int32_t((d.rowBytes + 63) / 64 * 64);
      const size_t bytes = size_t(steps[i]) * size_t(d.rows) + (offset != 0 ? 64 : 0);
      mem[i].reset(static_cast<uint8_t*>(std::aligned_alloc(64, (bytes + 63) / 64 * 64)));
      test::fillRandom(mem[i].get(), bytes, seed + uint64_t(i));
      ptr[i] = mem[i].get() + offset;
      cptr[i] = ptr[i];
      ++i;
    }
    step = steps[0];
  }

  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  static constexpr int kMaxPlanes = 4;
  std::unique_ptr<uint8_t, Free> mem[kMaxPlanes];
  uint8_t* ptr[kMaxPlanes] = {};
  const uint8_t* cptr[kMaxPlanes] = {};
  int32_t steps[kMaxPlanes] = {};
  int32_t step = 0;  // the first plane's (one step shared by all)
};

}  // namespace zorcc::bench

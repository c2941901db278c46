// The sides of an analog YUV call for the export tables: pixel-order images
// and plane sets (sharing one step or one step each), on guarded planes with
// random placements, pads, page flushes and bottom-up rows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/call_plane.h"
#include "support/random.h"

namespace zorcc::test::yuv {

// The planes of one side; rowBytes[i] x rows[i] for plane i.
struct SideShape {
  std::vector<int64_t> rowBytes;
  std::vector<int64_t> rows;
  bool sharedStep = true;  // one pad and orientation for every plane
  bool contiguous = false; // rows back to back, top-down (step-less calls)
};

// One plane of an aligned side off its 16-byte boundary: its pointer (one
// byte further on) or its step (one byte longer; a shared step moves for
// every plane).
struct Misalign {
  int plane = -1;  // none
  bool step = false;
};

// arrangement: Random draws placement, pad, flush and orientation (per
// plane unless the step is shared); Aligned puts every row start on a
// 16-byte boundary with a step that is a multiple of 16, but for `off`.
inline CallSide makeSide(const SideShape& shape, Arrangement arrangement, Rng& rng, Misalign off = {}) {
  CallSide side;
  const size_t n = shape.rowBytes.size();
  int64_t widest = 0;
  for (int64_t b : shape.rowBytes) widest = std::max(widest, b);
  // A shared step: the widest row plus one pad, the same for every plane.
  const bool aligned = arrangement == Arrangement::Aligned;
  const int64_t sharedStep = aligned ? (widest + 15) / 16 * 16 + 16 * int64_t(rng.below(2))
                                     : widest + (rng.below(3) == 0 ? 0 : int64_t(rng.below(40)));
  const bool sharedUp = !aligned && rng.below(4) == 0;
  for (size_t i = 0; i < n; ++i) {
    const int64_t bytes = shape.rowBytes[i], rows = shape.rows[i];
    PlaneShape s;
    bool up = false;
    if (aligned) {
      s.pad = (bytes + 15) / 16 * 16 - bytes + 16 * int64_t(rng.below(2));
    } else {
      s.placement = int(rng.below(16));
      const uint32_t f = rng.below(4);
      s.flush = f == 1 ? Flush::Start : f == 2 ? Flush::End : Flush::None;
      s.pad = rng.below(3) == 0 ? 0 : int64_t(rng.below(40));
      up = rng.below(4) == 0;
    }
    if (shape.sharedStep) s.pad = sharedStep - bytes, up = sharedUp;
    if (shape.contiguous) s.pad = 0, up = false;
    if (off.plane == int(i) && !off.step) s.placement = 1;
    if (off.step && (off.plane == int(i) || shape.sharedStep)) s.pad += 1;
    side.planes.emplace_back(bytes, rows, s, up);
  }
  return side;
}

// Fills every plane with image bytes that often hit the extremes.
inline void fillSide(CallSide& side, Rng& rng) {
  for (auto& p : side.planes) p.setRows(imageBytes(size_t(p.rowBytes() * p.rowCount()), rng));
}

inline std::string describe(const CallSide& side) {
  std::string s;
  for (const auto& p : side.planes) s += (s.empty() ? "" : "; ") + p.describe();
  return s;
}

}  // namespace zorcc::test::yuv

// The tiling of a DemosaicAHD region: the region clipped to the image, the
// interior block (at least five pixels inside the image, starting on a red
// site, even width and height) that the block pass demosaics, and the up to
// four strips around it (top, bottom, left, right) that go to the region
// kernels; a region without such a block goes to one region kernel whole.
#pragma once

#include <algorithm>
#include <cstdint>

#include "bayer/demosaic_common.h"
#include "zorcc.h"

namespace zorcc::ahd {

// A rectangle for a region kernel: its place in the image, the layout at its
// origin, and the destination rows and pixels from the clipped region's
// origin to its own.
struct Strip {
  RoiRect rect;
  bayer::AhdPhase phase;
  int64_t dstRow;
  int64_t dstPixel;
};

struct Tiling {
  RoiRect clipped;  // x', y', w', h'
  bool hasBlock = false;
  RoiRect block{};  // x0, y0, bw, bh
  Strip strips[4]{};
  int stripCount = 0;

  bool empty() const { return clipped.width <= 0 || clipped.height <= 0; }
};

// `grid` must be valid; the image at least 5 x 5.
inline Tiling planTiling(const RoiRect& roi, RoiSize image, BayerGrid grid) {
  Tiling t;
  // A negative origin moves to 0 without shortening the region.
  const int32_t x = std::max(roi.x, 0), y = std::max(roi.y, 0);
  t.clipped = {x, y, std::min(roi.width, image.width - x), std::min(roi.height, image.height - y)};
  if (t.empty()) return t;
  const int32_t w = t.clipped.width, h = t.clipped.height;
  int32_t x0 = std::max(roi.x, 5), y0 = std::max(roi.y, 5);
  int32_t bw = std::max(std::min(image.width - 5, x + w) - x0, 0);
  int32_t bh = std::max(std::min(image.height - 5, y + h) - y0, 0);
  bayer::AhdPhase q = bayer::ahdPhaseAt(grid, x0, y0);
  // A blue or green-red start moves one column right, a green-blue start one
  // row down: the block starts on a red site.
  if (q == 2 || q == 3) {
    ++x0;
    --bw;
    q ^= 3u;
  }
  if (q == 1) {
    ++y0;
    --bh;
  }
  bw &= ~1;
  bh &= ~1;
  const auto add = [&](RoiRect r, int64_t row, int64_t pixel) {
    if (r.width >= 1 && r.height >= 1) t.strips[t.stripCount++] = {r, bayer::ahdPhaseAt(grid, r.x, r.y), row, pixel};
  };
  if (bw < 2 || bh < 2) {
    add(t.clipped, 0, 0);
    return t;
  }
  t.hasBlock = true;
  t.block = {x0, y0, bw, bh};
  add({x, y, w, y0 - y}, 0, 0);
  add({x, y0 + bh, w, y + h - (y0 + bh)}, y0 + bh - y, 0);
  add({x, y0, x0 - x, bh}, y0 - y, 0);
  add({x0 + bw, y0, x + w - (x0 + bw), bh}, y0 - y, x0 + bw - x);
  return t;
}

}  // namespace zorcc::ahd

// What the demosaicing families share: the colour layout of any pixel of a
// Bayer image (by the grid of the image origin), the AHD numbering of the
// same layouts, the region records widened to 64 bits, the inner region of
// a request, and the argument checks of the three families.
//
// Layouts are always taken in image coordinates: a region that starts at an
// odd column or row begins with the layout of its first pixel in the image,
// not with the layout the grid names.
#pragma once

#include <algorithm>
#include <cstdint>

#include "frame/checks.h"
#include "zorcc.h"

namespace zorcc::bayer {

// ---------------------------------------------------------------------------
// Layouts
// ---------------------------------------------------------------------------

inline constexpr int kGridCount = 4;

// Grids are compared as unsigned numbers, so negative values are refused too.
constexpr bool gridValid(BayerGrid grid) { return uint32_t(grid) < uint32_t(kGridCount); }

// The BayerGrid value naming the 2 x 2 cell whose top-left pixel is (c, r):
// BayerPhaseTable[grid][(c & 1) + 2 (r & 1)]. One column to the right swaps
// BGGR with GBRG and RGGB with GRBG; one row down swaps BGGR with GRBG and
// RGGB with GBRG.
inline constexpr BayerGrid BayerPhaseTable[kGridCount][4] = {
    {BayerBGGR, BayerGBRG, BayerGRBG, BayerRGGB},
    {BayerRGGB, BayerGRBG, BayerGBRG, BayerBGGR},
    {BayerGBRG, BayerBGGR, BayerRGGB, BayerGRBG},
    {BayerGRBG, BayerRGGB, BayerBGGR, BayerGBRG},
};

// The layout at pixel (c, r) of an image whose origin has layout `grid`
// (any valid grid; negative coordinates keep their parity).
constexpr BayerGrid layoutAt(BayerGrid grid, int64_t c, int64_t r) {
  return BayerPhaseTable[grid][(c & 1) + 2 * (r & 1)];
}
// The layout one column to the right, one row down.
constexpr BayerGrid layoutRight(BayerGrid layout) { return BayerPhaseTable[layout][1]; }
constexpr BayerGrid layoutDown(BayerGrid layout) { return BayerPhaseTable[layout][2]; }

enum class Color : uint8_t { Red, Green, Blue };

// The colour of a pixel is the first letter of its layout, the other colour
// of its row the second.
constexpr Color ownColor(BayerGrid layout) {
  switch (layout) {
    case BayerBGGR: return Color::Blue;
    case BayerRGGB: return Color::Red;
    default: return Color::Green;
  }
}
constexpr Color rowOtherColor(BayerGrid layout) {
  switch (layout) {
    case BayerGBRG: return Color::Blue;
    case BayerGRBG: return Color::Red;
    default: return Color::Green;
  }
}
// A red row holds red and green samples, a blue row blue and green ones.
constexpr bool inRedRow(BayerGrid layout) { return layout == BayerRGGB || layout == BayerGRBG; }

// The AHD numbering of the same layouts: 0 RGGB, 1 GBRG, 2 BGGR, 3 GRBG.
// One column to the right is p XOR 3, one row down p - (2p AND 2) + 1.
using AhdPhase = uint32_t;
inline constexpr AhdPhase kAhdPhaseOfGrid[kGridCount] = {2, 0, 1, 3};
constexpr AhdPhase ahdPhaseRight(AhdPhase p) { return p ^ 3u; }
constexpr AhdPhase ahdPhaseDown(AhdPhase p) { return p - ((2u * p) & 2u) + 1u; }
constexpr AhdPhase ahdPhaseAt(BayerGrid grid, int64_t x, int64_t y) {
  AhdPhase p = kAhdPhaseOfGrid[grid];
  if (x & 1) p = ahdPhaseRight(p);
  if (y & 1) p = ahdPhaseDown(p);
  return p;
}

// ---------------------------------------------------------------------------
// Regions
// ---------------------------------------------------------------------------

// Every field sign-extended, as the plain forms hand their records on.
constexpr RoiRectL widen(RoiRect r) { return RoiRectL{r.x, r.y, r.width, r.height}; }
constexpr RoiSizeL widen(RoiSize s) { return RoiSizeL{s.width, s.height}; }

// A range of columns or rows, first..last; empty when last < first.
struct Span {
  int64_t first = 0;
  int64_t last = -1;
  constexpr bool empty() const { return last < first; }
  constexpr int64_t count() const { return empty() ? 0 : last - first + 1; }
};

// The part of [origin, origin + length) at least two pixels inside an image
// of `extent` pixels: max(origin, 2) .. min(origin + length - 1, extent - 3),
// empty for a length below 1. With length and extent below 2^31 nothing
// overflows, whatever the origin.
constexpr Span innerSpan(int64_t origin, int64_t length, int64_t extent) {
  const int64_t first = std::max<int64_t>(origin, 2);
  if (length < 1) return Span{first, first - 1};
  const int64_t lastInImage = extent - 3;
  // origin + length - 1 is formed only where it cannot overflow.
  const int64_t last = origin >= lastInImage ? lastInImage : std::min(origin + length - 1, lastInImage);
  return Span{first, last};
}

// The inner region of a request: the pixels of the region outside the image
// frame (the pixels within two pixels of an image edge). Every sample within
// two pixels of an inner-region pixel lies inside the image.
struct InnerRegion {
  Span cols, rows;
  constexpr bool empty() const { return cols.empty() || rows.empty(); }
};
constexpr InnerRegion innerRegion(const RoiRectL& roi, const RoiSizeL& image) {
  return InnerRegion{innerSpan(roi.x, roi.width, image.width), innerSpan(roi.y, roi.height, image.height)};
}

// The region [origin, origin + length) contains `index`; safe for any
// origin when length is below 2^62.
constexpr bool spanContains(int64_t origin, int64_t length, int64_t index) {
  return origin <= index && index - length < origin;
}

// ---------------------------------------------------------------------------
// Argument checks, in each family's order; StatusOk when all pass
// ---------------------------------------------------------------------------

// CFAToRGB: pSrc, pDst null; image narrower or lower than 2; grid. The region
// is not tested (the driver clips it).
constexpr StatusCode cfaToRgbStatus(const void* pSrc, const void* pDst, RoiSize image, BayerGrid grid) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(image, 2)) return StatusBadSize;
  if (!gridValid(grid)) return StatusBadArgument;
  return StatusOk;
}

// CFAToBGRA_VNG, every form in 64 bits: pSrc, pDst null; region width, region
// height, image width, image height above 2^31 - 1; image narrower or lower
// than 5; grid. After these, a region width or height below 1 returns
// StatusOk without writing (vngRegionEmpty). Neither the origin nor the
// factors are tested.
inline constexpr int64_t kMaxDimension = INT32_MAX;
constexpr StatusCode vngStatus(const void* pSrc, const void* pDst, const RoiRectL& roi, const RoiSizeL& image,
                               BayerGrid grid) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (roi.width > kMaxDimension || roi.height > kMaxDimension || image.width > kMaxDimension ||
      image.height > kMaxDimension)
    return StatusSizeTooLarge;
  if (sizeBelow(image, 5)) return StatusBadSize;
  if (!gridValid(grid)) return StatusBadArgument;
  return StatusOk;
}
constexpr bool vngRegionEmpty(const RoiRectL& roi) { return roi.width < 1 || roi.height < 1; }

// DemosaicAHD: pSrc, pDst, pTmp null; image narrower or lower than 5; grid.
// The scratch step is tested by the main path once it has clipped the region.
constexpr StatusCode demosaicAhdStatus(const void* pSrc, const void* pDst, const void* pTmp, RoiSize image,
                                       BayerGrid grid) {
  if (anyNull(pSrc, pDst, pTmp)) return StatusNullPointer;
  if (sizeBelow(image, 5)) return StatusBadSize;
  if (!gridValid(grid)) return StatusBadArgument;
  return StatusOk;
}

}  // namespace zorcc::bayer

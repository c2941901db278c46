// What the demosaicing families share: the layout of every pixel against the
// grid's definition, the AHD numbering of the same layouts, the inner region
// of extreme requests, and the argument checks of the VNG and AHD families
// (CFAToRGB's are tested through its exports).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "bayer/bayer_model.h"
#include "bayer/demosaic_common.h"
#include "support/check_order.h"

namespace zorcc::bayer {
namespace {

using test::bayer::colourAt;
using test::bayer::kGridNames;

// The name of the 2 x 2 cell at (c, r), read from the pixels' colours.
std::string cellAt(int grid, int64_t c, int64_t r) {
  return {colourAt(grid, c, r), colourAt(grid, c + 1, r), colourAt(grid, c, r + 1), colourAt(grid, c + 1, r + 1)};
}

TEST(DemosaicLayouts, EveryPixelNamesTheCellItStarts) {
  const char* ahdNames[4] = {"RGGB", "GBRG", "BGGR", "GRBG"};
  for (int grid = 0; grid < 4; ++grid)
    for (int64_t r = -3; r < 6; ++r)
      for (int64_t c = -3; c < 6; ++c) {
        SCOPED_TRACE(std::string(kGridNames[grid]) + " at " + std::to_string(c) + "," + std::to_string(r));
        const BayerGrid layout = layoutAt(grid, c, r);
        const std::string cell = cellAt(grid, c, r);
        EXPECT_EQ(kGridNames[layout], cell);
        EXPECT_EQ(layoutRight(layout), layoutAt(grid, c + 1, r));
        EXPECT_EQ(layoutDown(layout), layoutAt(grid, c, r + 1));
        const char own = cell[0], other = cell[1];
        EXPECT_EQ(ownColor(layout), own == 'R' ? Color::Red : own == 'G' ? Color::Green : Color::Blue);
        EXPECT_EQ(rowOtherColor(layout), other == 'R' ? Color::Red : other == 'G' ? Color::Green : Color::Blue);
        EXPECT_EQ(inRedRow(layout), own == 'R' || other == 'R');
        EXPECT_EQ(ahdNames[ahdPhaseAt(grid, c, r)], cell);
      }
  // Pinned by hand: RGGB at (3, 0) is GRBG, at (2, 1) GBRG, at (3, 5) BGGR;
  // BGGR at (1, 1) is RGGB.
  EXPECT_EQ(layoutAt(BayerRGGB, 3, 0), BayerGRBG);
  EXPECT_EQ(layoutAt(BayerRGGB, 2, 1), BayerGBRG);
  EXPECT_EQ(layoutAt(BayerRGGB, 3, 5), BayerBGGR);
  EXPECT_EQ(layoutAt(BayerBGGR, 1, 1), BayerRGGB);
  EXPECT_EQ(kAhdPhaseOfGrid[BayerGRBG], 3u);
}

TEST(DemosaicLayouts, GridsOutsideTheTableAreRefused) {
  for (BayerGrid g : {0, 1, 2, 3}) EXPECT_TRUE(gridValid(g));
  for (BayerGrid g : {-1, 4, 9, INT32_MIN, INT32_MAX}) EXPECT_FALSE(gridValid(g)) << g;
}

// The inner region of requests anywhere in the 64-bit range: no overflow
// (the sanitizer build traps one), and the ranges the frame leaves.
TEST(DemosaicRegions, InnerSpans) {
  struct Case {
    int64_t origin, length, extent;
    int64_t first, count;
  };
  const Case cases[] = {
      {0, 9, 9, 2, 5},          {-3, 10, 9, 2, 5},   {1, 3, 9, 2, 2},   {3, 1, 9, 3, 1},
      {6, 5, 9, 6, 1},          {7, 5, 9, 7, 0},     {0, 2, 9, 2, 0},   {2, 0, 9, 2, 0},
      {2, -5, 9, 2, 0},         {0, 4, 4, 2, 0},     {-9, 12, 9, 2, 1}, {10, 3, 9, 10, 0},
      {INT64_MAX - 3, INT32_MAX, 100, INT64_MAX - 3, 0},
      {INT64_MIN, INT32_MAX, INT32_MAX, 2, 0},
      {INT64_MIN + 5, 1, 9, 2, 0},
      {INT32_MAX - 4, INT32_MAX, INT32_MAX, INT32_MAX - 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.origin) + " + " + std::to_string(c.length) + " in " + std::to_string(c.extent));
    const Span s = innerSpan(c.origin, c.length, c.extent);
    EXPECT_EQ(s.count(), c.count);
    if (c.count > 0) {
      EXPECT_EQ(s.first, c.first);
    }
  }
  EXPECT_TRUE(spanContains(-3, 10, 6));
  EXPECT_FALSE(spanContains(-3, 10, 7));
  EXPECT_FALSE(spanContains(INT64_MIN, INT32_MAX, 0));
  EXPECT_TRUE(spanContains(INT64_MAX - 2, INT32_MAX, INT64_MAX));
}

// The AHD family's checks (its exports attach their main path behind them).
TEST(DemosaicChecks, AhdOrder) {
  struct Args {
    const void* src;
    const void* dst;
    const void* tmp;
    RoiSize size;
    BayerGrid grid;
  };
  const uint8_t byte = 0;
  const Args valid{&byte, &byte, &byte, {5, 5}, BayerGRBG};
  test::expectCheckOrder<Args>(
      valid, [](const Args& a) { return demosaicAhdStatus(a.src, a.dst, a.tmp, a.size, a.grid); },
      {{"pSrc null", [](Args& a) { a.src = nullptr; }, StatusNullPointer},
       {"pDst null", [](Args& a) { a.dst = nullptr; }, StatusNullPointer},
       {"pTmp null", [](Args& a) { a.tmp = nullptr; }, StatusNullPointer},
       {"pTmp null, image 4 x 9, grid 9", [](Args& a) { a.tmp = nullptr, a.size = {4, 9}, a.grid = 9; },
        StatusNullPointer},
       {"image 4 x 9", [](Args& a) { a.size = {4, 9}; }, StatusBadSize},
       {"image 9 x 4", [](Args& a) { a.size = {9, 4}; }, StatusBadSize},
       {"image 9 x 4 and grid -1", [](Args& a) { a.size = {9, 4}, a.grid = -1; }, StatusBadSize},
       {"image 5 x 5", [](Args& a) { a.size = {5, 5}; }, StatusOk},
       {"grid 4", [](Args& a) { a.grid = 4; }, StatusBadArgument},
       {"grid -1", [](Args& a) { a.grid = -1; }, StatusBadArgument}});
}

// The VNG family's checks in their shared 64-bit form: the 64-bit range
// before the minimum sizes, the grid before the empty region, which passes.
TEST(DemosaicChecks, VngOrder) {
  struct Args {
    const void* src;
    const void* dst;
    RoiRectL roi;
    RoiSizeL size;
    BayerGrid grid;
  };
  const uint8_t byte = 0;
  constexpr int64_t kTooLarge = int64_t(1) << 31;
  const Args valid{&byte, &byte, {1, 2, 3, 3}, {5, 5}, BayerBGGR};
  auto status = [](const Args& a) {
    const StatusCode s = vngStatus(a.src, a.dst, a.roi, a.size, a.grid);
    return s == StatusOk && vngRegionEmpty(a.roi) ? StatusCode(1) : s;  // 1: passes, nothing to write
  };
  test::expectCheckOrder<Args>(
      valid, status,
      {{"pSrc null, image 4 x 4", [](Args& a) { a.src = nullptr, a.size = {4, 4}; }, StatusNullPointer},
       {"pDst null, width 2^31", [=](Args& a) { a.dst = nullptr, a.roi.width = kTooLarge; }, StatusNullPointer},
       {"region width 2^31, image 4 x 4", [=](Args& a) { a.roi.width = kTooLarge, a.size = {4, 4}; },
        StatusSizeTooLarge},
       {"region height 2^31", [=](Args& a) { a.roi.height = kTooLarge; }, StatusSizeTooLarge},
       {"image width 2^31, height 4", [=](Args& a) { a.size = {kTooLarge, 4}; }, StatusSizeTooLarge},
       {"image height 2^31, grid 9", [=](Args& a) { a.size.height = kTooLarge, a.grid = 9; }, StatusSizeTooLarge},
       {"image 2^31 - 1 x 5", [](Args& a) { a.size = {INT32_MAX, 5}; }, StatusOk},
       {"image width -1", [](Args& a) { a.size.width = -1; }, StatusBadSize},
       {"image 4 x 9, grid 9", [](Args& a) { a.size = {4, 9}, a.grid = 9; }, StatusBadSize},
       {"image 9 x 4", [](Args& a) { a.size = {9, 4}; }, StatusBadSize},
       {"grid 4", [](Args& a) { a.grid = 4; }, StatusBadArgument},
       {"grid -1", [](Args& a) { a.grid = -1; }, StatusBadArgument},
       {"region width 0, grid 9", [](Args& a) { a.roi.width = 0, a.grid = 9; }, StatusBadArgument},
       {"region width 0", [](Args& a) { a.roi.width = 0; }, StatusCode(1)},
       // A plain form's negative width, sign-extended: empty, not huge.
       {"region height -1 from 32 bits", [](Args& a) { a.roi = widen(RoiRect{1, 2, 3, -1}); }, StatusCode(1)},
       {"region x and y far outside", [](Args& a) { a.roi.x = -kTooLarge, a.roi.y = INT64_MAX; }, StatusOk}});
}

}  // namespace
}  // namespace zorcc::bayer

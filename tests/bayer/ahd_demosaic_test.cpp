// The DemosaicAHD exports: the tiling of a region (worked examples and the
// partition of every region), whole regions against the per-position model
// tile by tile, the tie rule at the tiles' first columns, the block pass bit
// for bit against the region kernel, the scratch of exactly the caller rule
// before an inaccessible page, and the check order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bayer/ahd/block_pass.h"
#include "bayer/ahd/region.h"
#include "bayer/ahd/tiling.h"
#include "bayer/ahd_harness.h"
#include "bayer/ahd_model.h"
#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/random.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc::test::ahd {
namespace {

using zorcc::ahd::planTiling;
using zorcc::ahd::Tiling;

// Indexed by BayerGrid, gives the model's layout number of the image origin. Phase 0 puts a red
// site at the origin, so grid 1 (RGGB) maps to 0 and grid 0 (BGGR) to 2.
constexpr uint32_t kPhaseOfGrid[4] = {2, 0, 1, 3};

// Compares all four members exactly, so the negative sides of an empty clipped region count too.
bool sameRect(const RoiRect& a, const RoiRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// ---------------------------------------------------------------------------
// Tiling
// ---------------------------------------------------------------------------

struct StripWant {
  // In image coordinates, not relative to the clipped region.
  RoiRect rect;
  // Layout at the strip's own origin. With grid 0 the image origin has phase 2, a strip at (0, 13)
  // phase 3 and one at (15, 5) phase 0.
  uint32_t phase;
};

// One call of planTiling and the full plan it must return. The strips are compared by index, so
// their order (top, bottom, left, right, with absent ones skipped) is part of the expectation.
struct PlanCase {
  const char* what;
  RoiRect roi;
  RoiSize image;
  BayerGrid grid;
  // An empty region keeps the zero or negative side that clipping gives and is not normalised to
  // 0.
  RoiRect clipped;
  bool hasBlock;
  // Compared only when hasBlock is set; cases without a block leave it zeroed.
  RoiRect block;
  std::vector<StripWant> strips;
};

// Checks the exact plan of hand-worked regions, including the destination offsets, which the
// partition test below does not look at.
TEST(AhdTiling, WorkedExamples) {
  // The block starts at the first red site at least five pixels inside the image and ends at the
  // last even size that fits. For 20x18 BGGR red lies on odd coordinates, so it starts at 5,5 and
  // spans 15 - 5 = 10 by 13 - 5 = 8. For RGGB it starts at 6,6, and the 9 by 7 pixels left are cut
  // to 8 by 6. A negative origin moves to 0 without shortening the region: x -3 with width 15
  // becomes x 0 with width 15.
  const std::vector<PlanCase> cases = {
      {"whole 20x18 BGGR", {0, 0, 20, 18}, {20, 18}, 0, {0, 0, 20, 18}, true, {5, 5, 10, 8},
       {{{0, 0, 20, 5}, 2}, {{0, 13, 20, 5}, 3}, {{0, 5, 5, 8}, 3}, {{15, 5, 5, 8}, 0}}},
      {"whole 20x18 RGGB", {0, 0, 20, 18}, {20, 18}, 1, {0, 0, 20, 18}, true, {6, 6, 8, 6},
       {{{0, 0, 20, 6}, 0}, {{0, 12, 20, 6}, 0}, {{0, 6, 6, 6}, 0}, {{14, 6, 6, 6}, 0}}},
      {"past the corner", {10, 8, 20, 20}, {20, 18}, 0, {10, 8, 10, 10}, true, {11, 9, 4, 4},
       {{{10, 8, 10, 1}, 2}, {{10, 13, 10, 5}, 3}, {{10, 9, 1, 4}, 3}, {{15, 9, 5, 4}, 0}}},
      {"negative origin", {-3, -2, 15, 12}, {20, 18}, 1, {0, 0, 15, 12}, true, {6, 6, 8, 6},
       {{{0, 0, 15, 6}, 0}, {{0, 6, 6, 6}, 0}, {{14, 6, 1, 6}, 0}}},
      {"too narrow for a block", {0, 0, 4, 18}, {20, 18}, 2, {0, 0, 4, 18}, false, {}, {{{0, 0, 4, 18}, 1}}},
      {"green-blue start", {5, 5, 2, 2}, {20, 18}, 3, {5, 5, 2, 2}, false, {}, {{{5, 5, 2, 2}, 1}}},
      {"the block alone", {6, 6, 2, 2}, {14, 14}, 1, {6, 6, 2, 2}, true, {6, 6, 2, 2}, {}},
      {"bottom and right", {6, 6, 3, 3}, {14, 13}, 1, {6, 6, 3, 3}, true, {6, 6, 2, 2},
       {{{6, 8, 3, 1}, 0}, {{8, 6, 1, 2}, 0}}},
      {"right of the image", {25, 0, 5, 5}, {20, 18}, 0, {25, 0, -5, 5}, false, {}, {}},
      {"width 0", {3, 3, 0, 4}, {20, 18}, 0, {3, 3, 0, 4}, false, {}, {}},
      {"height -1", {3, 3, 4, -1}, {20, 18}, 0, {3, 3, 4, -1}, false, {}, {}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Tiling t = planTiling(c.roi, c.image, c.grid);
    EXPECT_TRUE(sameRect(t.clipped, c.clipped)) << describe(t.clipped);
    EXPECT_EQ(t.hasBlock, c.hasBlock);
    if (c.hasBlock) {
      EXPECT_TRUE(sameRect(t.block, c.block)) << describe(t.block);
    }
    // Has to be fatal: the loop below indexes the wanted strips by the plan's own count and would
    // read past their end on a mismatch.
    ASSERT_EQ(t.stripCount, int(c.strips.size()));
    for (int i = 0; i < t.stripCount; ++i) {
      EXPECT_TRUE(sameRect(t.strips[i].rect, c.strips[size_t(i)].rect)) << i << ": " << describe(t.strips[i].rect);
      EXPECT_EQ(t.strips[i].phase, c.strips[size_t(i)].phase) << i;
      // Offsets count from the clipped origin, not the requested one, so with a negative origin
      // the destination's first pixel is image pixel 0.
      EXPECT_EQ(t.strips[i].dstRow, t.strips[i].rect.y - t.clipped.y) << i;
      EXPECT_EQ(t.strips[i].dstPixel, t.strips[i].rect.x - t.clipped.x) << i;
    }
  }
}

// Every region of small images of every grid: the block and the strips
// cover the clipped region exactly once; the block starts on a red site, has
// even sides of at least 2 and keeps five pixels from every image edge; a
// strip's phase is the layout at its origin.
TEST(AhdTiling, BlockAndStripsPartitionTheClippedRegion) {
  Rng rng(seedOf("partition"));
  // A block needs 5 + 2 + 5 = 12 pixels each way, so 5x5 and 12x11 can never hold one and every
  // region there must come out as strips alone. 14x13 leaves room for a block of the smallest
  // height, 2, and 23x18 for larger ones.
  for (const RoiSize image : {RoiSize{5, 5}, RoiSize{12, 11}, RoiSize{14, 13}, RoiSize{23, 18}})
    for (BayerGrid grid = 0; grid < 4; ++grid)
      for (int i = 0; i < sweepCount(400, 60); ++i) {
        // Origins run from left of and above the image to past its far edges, and sides start at
        // -1, so the draw includes empty, clipped and fully outside regions.
        const RoiRect roi{int32_t(rng.below(uint32_t(image.width + 6))) - 3,
                          int32_t(rng.below(uint32_t(image.height + 6))) - 3,
                          int32_t(rng.below(uint32_t(image.width + 6))) - 1,
                          int32_t(rng.below(uint32_t(image.height + 6))) - 1};
        SCOPED_TRACE(::testing::Message() << image.width << "x" << image.height << " grid " << grid << " "
                                          << describe(roi));
        const Tiling t = planTiling(roi, image, grid);
        // The clipping rule is written out again here rather than taken from the plan, so the two
        // are independent.
        const int32_t cx = std::max(roi.x, 0), cy = std::max(roi.y, 0);
        const int32_t cw = std::min(roi.width, image.width - cx), ch = std::min(roi.height, image.height - cy);
        ASSERT_TRUE(sameRect(t.clipped, RoiRect{cx, cy, cw, ch}));
        // Leaves before the cover map is sized: a negative side cast to size_t would ask for an
        // enormous vector.
        if (cw <= 0 || ch <= 0) {
          EXPECT_FALSE(t.hasBlock);
          EXPECT_EQ(t.stripCount, 0);
          continue;
        }
        std::vector<int> cover(size_t(cw) * size_t(ch), 0);
        // Adds one to the count of each pixel of a tile. A fatal assertion in a lambda only leaves
        // the lambda, so a stray tile stops its own marking, and the checks after it still run.
        const auto mark = [&](const RoiRect& r) {
          for (int32_t y = r.y; y < r.y + r.height; ++y)
            for (int32_t x = r.x; x < r.x + r.width; ++x) {
              // Also guards the index below, which would be out of range for a pixel outside the
              // clipped region.
              ASSERT_TRUE(x >= cx && x < cx + cw && y >= cy && y < cy + ch) << x << "," << y;
              ++cover[size_t(y - cy) * size_t(cw) + size_t(x - cx)];
            }
        };
        if (t.hasBlock) {
          const RoiRect& b = t.block;
          // Phase 0 at the block's corner means a red site there, whatever the grid of the image.
          EXPECT_EQ(ahd_model::phaseAt(kPhaseOfGrid[grid], b.x, b.y), 0u);
          EXPECT_TRUE(b.width >= 2 && b.height >= 2 && b.width % 2 == 0 && b.height % 2 == 0);
          EXPECT_TRUE(b.x >= 5 && b.y >= 5 && b.x + b.width <= image.width - 5 && b.y + b.height <= image.height - 5);
          mark(b);
        }
        for (int s = 0; s < t.stripCount; ++s) {
          const auto& st = t.strips[s];
          EXPECT_TRUE(st.rect.width >= 1 && st.rect.height >= 1);
          EXPECT_EQ(st.phase, ahd_model::phaseAt(kPhaseOfGrid[grid], st.rect.x, st.rect.y));
          mark(st.rect);
        }
        // Every count must be exactly 1: a 0 is a gap between tiles and a 2 an overlap, and either
        // lowers the number of ones below the area.
        EXPECT_EQ(std::count(cover.begin(), cover.end(), 1), std::ptrdiff_t(cover.size()));
      }
}

// ---------------------------------------------------------------------------
// Calls of the exports
// ---------------------------------------------------------------------------

template <typename T>
StatusCode demosaic(const T* src, RoiRect roi, RoiSize size, int32_t srcStep, T* dst, int32_t dstStep,
                    BayerGrid grid, T* tmp, int32_t tmpStep) {
  // The branch has to be resolved at compile time, since the call for the other depth takes
  // pointers of another sample type.
  if constexpr (sizeof(T) == 2) {
    return zoriDemosaicAHD_16u_C1C3R(src, roi, size, srcStep, dst, dstStep, grid, tmp, tmpStep);
  } else {
    return zoriDemosaicAHD_8u_C1C3R(src, roi, size, srcStep, dst, dstStep, grid, tmp, tmpStep);
  }
}

// Scratch samples per row by the caller rule.
int32_t ruleSamples(int32_t clippedWidth) { return clippedWidth + (clippedWidth % 2 ? 8 : 6); }

// What a call may vary without changing the pixels it yields.
struct ExportOptions {
  int32_t extraSamples = 0;  // scratch samples per row beyond the rule
  int64_t dstPad = 0;
  bool bottomUp = false;
  int placement = 0;
  // Seed of the scratch's contents before the call; a result that depended on stale scratch would
  // differ from the model.
  uint64_t fillSeed = 3;
};

// What one call left behind, with the verdicts on the bytes around and beyond its output kept
// apart from the pixels.
struct ExportResult {
  StatusCode status = StatusOk;
  // Worked out by the test, not by planTiling; its sides can be zero or negative.
  RoiRect clipped{};
  // Stays empty when the clipped region is empty.
  std::vector<int64_t> rgb;  // clipped w' x h' x 3
  ::testing::AssertionResult dstIntact = ::testing::AssertionSuccess();
  ::testing::AssertionResult scratchIntact = ::testing::AssertionSuccess();
};

// Runs one export call on buffers sized by the documented rule and collects its output. It asserts
// nothing itself, so callers must look at status, dstIntact and scratchIntact.
template <typename T>
ExportResult runExport(const Source<T>& src, RoiRect roi, BayerGrid grid, const ExportOptions& opt = {}) {
  ExportResult out;
  const int32_t cx = std::max(roi.x, 0), cy = std::max(roi.y, 0);
  out.clipped = {cx, cy, std::min(roi.width, src.width() - cx), std::min(roi.height, src.height() - cy)};
  const int32_t cw = std::max(out.clipped.width, 0), ch = std::max(out.clipped.height, 0);
  // The step follows the clipped width, not the requested one. An empty region is treated as width
  // 1, which gives 1 + 8 = 9 samples, so there is still a real buffer to pass.
  const int32_t tmpStep = (ruleSamples(std::max(cw, 1)) + opt.extraSamples) * int32_t(sizeof(T));
  // The 30 scratch rows are laid out as one long row flush with the end of the guarded memory, so
  // a touch beyond the last row's step faults at once.
  GuardedPlane scratch(int64_t(30) * tmpStep, 1, 0, 0, Flush::End);
  scratch.fillRandom(opt.fillSeed);
  // At least one sample by one row, so an empty region also has a plane whose bytes can be
  // compared afterwards.
  CallPlane dst(std::max<int64_t>(int64_t(cw) * 3 * int64_t(sizeof(T)), int64_t(sizeof(T))), std::max(ch, 1),
                PlaneShape{0, 0, opt.dstPad, opt.placement, Flush::None}, opt.bottomUp);
  // Needed for empty regions, where the requirement is that no byte of the plane changes.
  const std::vector<uint8_t> before = dst.rows();
  out.status = demosaic<T>(src.origin(), roi, RoiSize{src.width(), src.height()}, src.step(), dst.ptrAs<T>(),
                           dst.step(), grid, scratch.as<T>(), tmpStep);
  if (cw > 0 && ch > 0) {
    for (int32_t r = 0; r < ch; ++r)
      for (int32_t i = 0; i < cw * 3; ++i) out.rgb.push_back(dst.get<T>(r, i));
  } else if (dst.rows() != before) {
    out.dstIntact = ::testing::AssertionFailure() << "an empty region wrote";
  }
  // Keeps an earlier failure message instead of overwriting it with the result of the surround
  // check.
  if (out.dstIntact) out.dstIntact = dst.intact();
  out.scratchIntact = scratch.intact();
  return out;
}

// The model's output with every tile (the block and each strip) starting
// its rows afresh, placed into the clipped region.
std::vector<int64_t> tiledModel(const ahd_model::Model& m, const Tiling& t) {
  const RoiRect& c = t.clipped;
  // Samples are unsigned, so -1 can never equal an output, and a pixel that no tile covers shows
  // up as a mismatch.
  std::vector<int64_t> out(size_t(c.width) * size_t(c.height) * 3, -1);
  // Runs the model on one tile alone, then copies it to its place in the region. Calling it once
  // per tile is what restarts the tie rule at the tile's first column.
  const auto place = [&](const RoiRect& r) {
    const std::vector<int64_t> px = m.demosaic(r.x, r.y, r.width, r.height);
    for (int32_t j = 0; j < r.height; ++j)
      for (int32_t i = 0; i < r.width * 3; ++i)
        out[size_t(r.y - c.y + j) * size_t(c.width) * 3 + size_t(r.x - c.x) * 3 + size_t(i)] =
            px[size_t(j) * size_t(r.width) * 3 + size_t(i)];
  };
  if (t.hasBlock) place(t.block);
  for (int i = 0; i < t.stripCount; ++i) place(t.strips[i].rect);
  return out;
}

template <typename T>
class AhdDemosaic : public ::testing::Test {};

struct DepthName {
  template <typename T>
  static std::string GetName(int) {
    return sizeof(T) == 1 ? "8u" : "16u";
  }
};
using Depths = ::testing::Types<uint8_t, uint16_t>;
TYPED_TEST_SUITE(AhdDemosaic, Depths, DepthName);

template <typename T>
std::vector<RoiRect> regionsOf(int32_t W, int32_t H, Rng& rng, int count) {
  // Fixed regions for the edge cases: the whole image, a negative origin running past the bottom,
  // insets of five and six pixels, the far corner, two rows, the last row and a single column. In
  // a 12x11 image the inset of six has sides 12 - 12 and 11 - 11, an empty region.
  std::vector<RoiRect> r = {{0, 0, W, H},         {-3, -2, W, H + 5},   {5, 5, W - 10, H - 10},
                            {6, 6, W - 12, H - 11}, {W - 7, H - 8, 7, 8}, {2, 3, W, 2},
                            {0, H - 1, W, 1},     {W / 2, 0, 1, H}};
  for (int i = 0; i < count; ++i) {
    // The origin stays at or before the last column and row, and the sides below are at least 1,
    // so a drawn region is never empty.
    const int32_t x = int32_t(rng.below(uint32_t(W + 2))) - 2, y = int32_t(rng.below(uint32_t(H + 2))) - 2;
    r.push_back({x, y, 1 + int32_t(rng.below(uint32_t(W + 2))), 1 + int32_t(rng.below(uint32_t(H + 2)))});
  }
  return r;
}

TYPED_TEST(AhdDemosaic, MatchesTheModelTileByTile) {
  using T = TypeParam;
  struct Size {
    int32_t w, h;
  };
  // 12x11 is too low for a block, so it exercises strips alone; the other sizes have room for
  // both.
  const Size sizes[] = {{12, 11}, {17, 14}, {26, 19}, {57, 24}};
  const Picture pictures[] = {Picture::Photo, Picture::Uniform, Picture::Extremes, Picture::Ties};
  Rng rng(seedOf("tile by tile"));
  int n = 0;
  for (const Size& s : sizes)
    for (BayerGrid grid = 0; grid < 4; ++grid)
      for (const Picture p : pictures) {
        SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h << " grid " << grid << " " << pictureName(p));
        // The running count n alternates which end of the source is flush and cycles three
        // placements, so these vary along with size, grid and picture without a loop of their own.
        const Source<T> src(picture(p, s.w, s.h, kPhaseOfGrid[grid], kMaxOf<T>, seedOf("tiles") + uint64_t(n)), s.w,
                            s.h, kPhaseOfGrid[grid], n % 2 ? Flush::Start : Flush::End, n % 3);
        ++n;
        for (const RoiRect& roi : regionsOf<T>(s.w, s.h, rng, sweepCount(30, 3))) {
          SCOPED_TRACE(describe(roi));
          const ExportResult got = runExport(src, roi, grid);
          ASSERT_EQ(got.status, StatusOk);
          // The reference takes its tile bounds from planTiling itself, so this test judges pixels
          // only; whether the bounds are right is settled by the tiling tests above.
          const Tiling t = planTiling(roi, RoiSize{s.w, s.h}, grid);
          // An empty region has no pixels to compare, and tiledModel would size its output from a
          // zero or negative side.
          if (!t.empty()) {
            EXPECT_TRUE(sameRaster(got.rgb, tiledModel(src.model(), t), t.clipped.width));
          }
          EXPECT_TRUE(got.dstIntact);
          EXPECT_TRUE(got.scratchIntact);
        }
      }
}

// Against one region kernel over the whole clipped region the export
// differs only where the tie rule restarts: a pixel whose window sums from
// its tile's first column up to itself are all 0 takes the H candidate
// there, where the whole region carries a V choice from further left.
TYPED_TEST(AhdDemosaic, AgreesWithOneRegionKernelExceptTiesAtTileStarts) {
  using T = TypeParam;
  const int32_t W = 40, H = 22;
  // Counts the pixels that differ for the permitted reason, so the test cannot pass merely because
  // no such pixel occurred.
  int restarts = 0;
  for (BayerGrid grid = 0; grid < 4; ++grid)
    for (const Picture p : {Picture::Ties, Picture::Photo, Picture::Uniform}) {
      SCOPED_TRACE(::testing::Message() << "grid " << grid << " " << pictureName(p));
      const Source<T> src(picture(p, W, H, kPhaseOfGrid[grid], kMaxOf<T>, seedOf("ties") + uint64_t(grid)), W, H,
                          kPhaseOfGrid[grid]);
      const auto& m = src.model();
      for (const RoiRect roi : {RoiRect{0, 0, W, H}, RoiRect{3, 2, 30, 17}}) {
        const ExportResult got = runExport(src, roi, grid);
        const RoiRect& c = got.clipped;
        // One model run over the whole region, so its tie rule starts only at the region's first
        // column.
        const std::vector<int64_t> whole = m.demosaic(c.x, c.y, c.width, c.height);
        const Tiling t = planTiling(roi, RoiSize{W, H}, grid);
        for (int32_t y = c.y; y < c.y + c.height; ++y)
          for (int32_t x = c.x; x < c.x + c.width; ++x) {
            const size_t at = (size_t(y - c.y) * size_t(c.width) + size_t(x - c.x)) * 3;
            // Equal pixels need no explanation; only the differing ones go through the checks
            // below.
            if (std::equal(whole.begin() + std::ptrdiff_t(at), whole.begin() + std::ptrdiff_t(at + 3),
                           got.rgb.begin() + std::ptrdiff_t(at)))
              continue;
            SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
            // The first column of the tile that holds the pixel.
            int32_t first = c.x;
            const auto inside = [&](const RoiRect& r) {
              return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
            };
            // Tiles do not overlap, so at most one of these tests sets the value.
            if (t.hasBlock && inside(t.block)) first = t.block.x;
            for (int i = 0; i < t.stripCount; ++i)
              if (inside(t.strips[i].rect)) first = t.strips[i].rect.x;
            // A tile that starts at the region's own first column restarts exactly where the
            // whole-region run starts, so a difference there has no excuse.
            EXPECT_GT(first, c.x);
            // A single nonzero sum between the tile's start and the pixel would have settled the
            // direction in both runs alike, so all of them must be 0.
            for (int32_t u = first; u <= x; ++u) EXPECT_EQ(m.windowSum(u, y), 0) << "column " << u;
            // With nothing to carry at the tile's start, the export must have taken the horizontal
            // candidate, and all three channels must match it.
            const ahd_model::Triple h = m.candidateH(x, y);
            EXPECT_EQ(std::vector<int64_t>(got.rgb.begin() + std::ptrdiff_t(at), got.rgb.begin() + std::ptrdiff_t(at + 3)),
                      (std::vector<int64_t>{h.r, h.g, h.b}));
            ++restarts;
          }
      }
    }
  EXPECT_GT(restarts, 0) << "no tie at a tile start in these pictures";
}

TYPED_TEST(AhdDemosaic, BlockPassEqualsTheRegionKernelBitForBit) {
  using T = TypeParam;
  const int32_t W = 64, H = 40;
  Rng rng(seedOf("block pass"));
  for (const Picture p : {Picture::Uniform, Picture::Photo, Picture::Extremes}) {
    // The image origin is a red site (grid RGGB): blocks start at even
    // columns and rows from 6, five pixels or more inside.
    const Source<T> src(picture(p, W, H, 0, kMaxOf<T>, seedOf("block") + uint64_t(p)), W, H, 0);
    for (int i = 0; i < sweepCount(30, 6); ++i) {
      // Even sides from 2 to 52 by 2 to 26, as the tiling would hand to the block pass.
      const int32_t bw = 2 * (1 + int32_t(rng.below(26))), bh = 2 * (1 + int32_t(rng.below(13)));
      // The count of choices keeps x0 + bw at or below W - 5 = 59. For bw = 52 it is (64 - 11 -
      // 52) / 2 + 1 = 1, so x0 is 6 and the block ends at 58; for bw = 2 there are 26 choices, the
      // last one x0 = 56.
      const int32_t x0 = 6 + 2 * int32_t(rng.below(uint32_t((W - 11 - bw) / 2 + 1)));
      const int32_t y0 = 6 + 2 * int32_t(rng.below(uint32_t((H - 11 - bh) / 2 + 1)));
      SCOPED_TRACE(::testing::Message() << pictureName(p) << " block " << x0 << "," << y0 << " " << bw << "x" << bh);
      // The even-width form of the scratch rule, width + 6, since a block's width is always even.
      const int32_t tmpStep = (bw + 6) * int32_t(sizeof(T));
      GuardedPlane scratch(scratchBytes(bw + 6, bw, sizeof(T)), 1, 0, 0, Flush::End);
      scratch.fillRandom(uint64_t(i));
      CallPlane dst(int64_t(bw) * 3 * int64_t(sizeof(T)), bh, PlaneShape{0, 0, 4 * int64_t(sizeof(T)), 0, Flush::None},
                    false);
      if constexpr (sizeof(T) == 2) {
        AHDBlockPass_16u(src.origin(), src.step(), x0, y0, bw, bh, dst.ptrAs<T>(), dst.step(), scratch.as<T>(), tmpStep);
      } else {
        AHDBlockPass_8u(src.origin(), src.step(), x0, y0, bw, bh, dst.ptrAs<T>(), dst.step(), scratch.as<T>(), tmpStep);
      }
      EXPECT_TRUE(dst.intact());
      EXPECT_TRUE(scratch.intact());
      // The region kernel on the same rectangle is the reference, so both start their rows at the
      // same column and ties need no allowance.
      const RegionResult kernel = runRegion(src, {x0, y0, bw, bh});
      ASSERT_EQ(kernel.rgb.size(), size_t(bw) * size_t(bh) * 3);
      std::vector<int64_t> block;
      for (int32_t r = 0; r < bh; ++r)
        for (int32_t k = 0; k < bw * 3; ++k) block.push_back(dst.get<T>(r, k));
      EXPECT_TRUE(sameRaster(block, kernel.rgb, bw));
    }
  }
}

// Layouts of the destination and the scratch change nothing: pads,
// placements, bottom-up rows, an odd 16-bit destination step, scratch rows
// longer than the rule.
TYPED_TEST(AhdDemosaic, DestinationAndScratchLayoutsChangeNothing) {
  using T = TypeParam;
  const int32_t W = 31, H = 20;
  // Layout 1 belongs to grid 2 in kPhaseOfGrid, the grid passed to the calls below; the two must
  // change together.
  const Source<T> src(picture(Picture::Uniform, W, H, 1, kMaxOf<T>, seedOf("export layouts")), W, H, 1);
  // Bytes per sample, so that pads and placements scaled by it keep 16-bit samples aligned. The
  // last option leaves it out on purpose, with a pad of 3 and a placement of 1.
  const int even = sizeof(T) == 2 ? 2 : 1;
  const ExportOptions options[] = {
      {0, 0, false, 0, 1}, {1, 0, false, 0, 2}, {5, 7 * even, false, 3 * even, 3}, {0, 4 * even, true, 1 * even, 4},
      {2, 3, false, 1, 5},
  };
  for (const ExportOptions& opt : options)
    for (const RoiRect roi : {RoiRect{0, 0, W, H}, RoiRect{4, 3, 21, 13}, RoiRect{-2, 5, 9, 40}}) {
      SCOPED_TRACE(::testing::Message() << "scratch +" << opt.extraSamples << " pad " << opt.dstPad
                                        << (opt.bottomUp ? " bottom-up " : " ") << describe(roi));
      const ExportResult got = runExport(src, roi, 2, opt);
      ASSERT_EQ(got.status, StatusOk);
      EXPECT_TRUE(sameRaster(got.rgb, tiledModel(src.model(), planTiling(roi, RoiSize{W, H}, 2)), got.clipped.width));
      EXPECT_TRUE(got.dstIntact);
      EXPECT_TRUE(got.scratchIntact);
    }
}

// Pictures whose every pixel is known, whole images of every grid: constant,
// rows of strongly differing levels, green sites alone lit, red sites alone.
TYPED_TEST(AhdDemosaic, StructuredPicturesGiveTheirKnownPixels) {
  using T = TypeParam;
  // The levels below are written on a 0..255 scale; s stretches them to the depth, 1 for a maximum
  // of 255 and 257 for 65535.
  const int64_t M = kMaxOf<T>, s = M / 255;
  const int32_t W = 24, H = 19;
  // One level per row, so the count must equal H.
  const int64_t levels[] = {10, 200, 40, 230, 90, 0, 250, 60, 180, 5, 140, 30, 220, 70, 160, 20, 240, 100, 0};
  for (BayerGrid grid = 0; grid < 4; ++grid)
    for (int kind = 0; kind < 4; ++kind) {
      SCOPED_TRACE(::testing::Message() << "grid " << grid << " kind " << kind);
      std::vector<int64_t> samples(size_t(W * H));
      std::vector<int64_t> want;
      for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
          // Sites are indexed by column parity plus twice the row parity, in the layout of the
          // image origin.
          const ahd_model::Colour c = ahd_model::kLayouts[kPhaseOfGrid[grid]][(x & 1) + 2 * (y & 1)];
          int64_t v = 0;
          switch (kind) {
            case 0: v = 123 * s; want.insert(want.end(), {v, v, v}); break;
            // A grey picture that is constant along each row: horizontal interpolation is exact,
            // while mixing rows would blend very different levels.
            case 1: v = levels[y] * s; want.insert(want.end(), {v, v, v}); break;
            // These samples are the mosaic of a uniformly green picture, so green is M and red and
            // blue are 0 at every site, edges included.
            case 2: v = c == ahd_model::kGreen ? M : 0; want.insert(want.end(), {0, M, 0}); break;
            default: v = c == ahd_model::kRed ? M : 0; want.insert(want.end(), {M, 0, 0}); break;
          }
          samples[size_t(y * W + x)] = v;
        }
      const Source<T> src(samples, W, H, kPhaseOfGrid[grid]);
      const ExportResult got = runExport(src, {0, 0, W, H}, grid);
      ASSERT_EQ(got.status, StatusOk);
      EXPECT_TRUE(sameRaster(got.rgb, want, W));
    }
}

// ---------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------

template <typename T>
struct Args {
  const T* src;
  RoiRect roi;
  RoiSize size;
  // Steps are in bytes, as the exports take them.
  int32_t srcStep;
  T* dst;
  int32_t dstStep;
  BayerGrid grid;
  T* tmp;
  int32_t tmpStep;
};

// Cases with two faults at once fix the order: null pointers, image size, grid, empty region,
// scratch step. An empty region returns StatusOk before the scratch step is looked at.
TYPED_TEST(AhdDemosaic, ChecksInOrderAndNothingWrittenOnFailure) {
  using T = TypeParam;
  constexpr int32_t kSize = int32_t(sizeof(T));
  const int32_t W = 16, H = 12;
  std::vector<T> src(size_t(W * H), T(100));
  std::vector<T> dst(size_t(W * H * 3), T(7));
  // Sized for W + 8 samples a row, more than the largest step that a case passes, W + 7.
  std::vector<T> tmp(size_t(30 * (W + 8)));
  const Args<T> valid{src.data(), {0, 0, W, H}, {W, H}, W * kSize, dst.data(), W * 3 * kSize, 1, tmp.data(),
                      (W + 6) * kSize};
  using Case = CheckCase<Args<T>>;
  // The step limits follow from the clipped width. From x 10 six columns remain and 6 + 6 = 12
  // samples are enough; from x 11 five remain and 5 + 8 = 13 are needed, so 12 fails. Origin -6
  // with width 10 keeps width 10 and needs 16.
  const std::vector<Case> cases = {
      {"valid", [](Args<T>&) {}, StatusOk},
      {"pSrc null", [](Args<T>& a) { a.src = nullptr; }, StatusNullPointer},
      {"pDst null", [](Args<T>& a) { a.dst = nullptr; }, StatusNullPointer},
      {"pTmp null", [](Args<T>& a) { a.tmp = nullptr; }, StatusNullPointer},
      {"pSrc null, 1x1 image, grid 9", [](Args<T>& a) { a.src = nullptr; a.size = {1, 1}; a.grid = 9; },
       StatusNullPointer},
      {"pTmp null before the sizes", [](Args<T>& a) { a.tmp = nullptr; a.size = {4, 4}; }, StatusNullPointer},
      {"width 4", [](Args<T>& a) { a.size.width = 4; }, StatusBadSize},
      {"height 4", [](Args<T>& a) { a.size.height = 4; }, StatusBadSize},
      {"image 4x9, grid 9", [](Args<T>& a) { a.size = {4, 9}; a.grid = 9; }, StatusBadSize},
      {"image 9x4", [](Args<T>& a) { a.size = {9, 4}; }, StatusBadSize},
      {"grid 4", [](Args<T>& a) { a.grid = 4; }, StatusBadArgument},
      {"grid -1", [](Args<T>& a) { a.grid = -1; }, StatusBadArgument},
      {"grid before an empty region", [](Args<T>& a) { a.grid = 5; a.roi.width = 0; }, StatusBadArgument},
      {"empty region, no scratch step", [](Args<T>& a) { a.roi.width = 0; a.tmpStep = 0; }, StatusOk},
      {"region right of the image, no scratch step", [](Args<T>& a) { a.roi.x = W; a.tmpStep = -1; }, StatusOk},
      {"height -1, no scratch step", [](Args<T>& a) { a.roi.height = -1; a.tmpStep = 0; }, StatusOk},
      {"even width: one sample short", [](Args<T>& a) { a.tmpStep = (W + 5) * kSize; }, StatusBadStep},
      {"even width: one byte short", [](Args<T>& a) { a.tmpStep = (W + 6) * kSize - 1; }, StatusBadStep},
      {"negative step", [](Args<T>& a) { a.tmpStep = -(W + 6) * kSize; }, StatusBadStep},
      {"odd width: w + 7 short", [](Args<T>& a) { a.roi.width = W - 1; a.tmpStep = (W + 6) * kSize; }, StatusBadStep},
      {"odd width: w + 8", [](Args<T>& a) { a.roi.width = W - 1; a.tmpStep = (W + 7) * kSize; }, StatusOk},
      {"clipped width sets the rule", [](Args<T>& a) { a.roi = {10, 0, 40, H}; a.tmpStep = 12 * kSize; }, StatusOk},
      {"clipped odd width", [](Args<T>& a) { a.roi = {11, 0, 40, H}; a.tmpStep = 12 * kSize; }, StatusBadStep},
      {"clipped by a negative origin", [](Args<T>& a) { a.roi = {-6, 0, 10, H}; a.tmpStep = 16 * kSize; },
       StatusOk},
  };
  std::vector<T> before = dst;
  expectCheckOrder<Args<T>>(
      valid,
      [&](const Args<T>& a) {
        // Taken anew before each call, because the cases that succeed do write the destination.
        before = dst;
        return demosaic<T>(a.src, a.roi, a.size, a.srcStep, a.dst, a.dstStep, a.grid, a.tmp, a.tmpStep);
      },
      cases,
      [&]() {
        return dst == before ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "written";
      });
}

TYPED_TEST(AhdDemosaic, AllocatesNothing) {
  using T = TypeParam;
  const int32_t W = 40, H = 30;
  const Source<T> src(picture(Picture::Photo, W, H, 0, kMaxOf<T>, seedOf("alloc")), W, H, 0);
  // Both buffers are made before the counted statement, so only allocations of the call itself can
  // fail the test.
  std::vector<T> dst(size_t(W * H * 3)), tmp(size_t(30 * (W + 6)));
  EXPECT_NO_ALLOCATION(EXPECT_EQ(demosaic<T>(src.origin(), {0, 0, W, H}, {W, H}, src.step(), dst.data(),
                                             W * 3 * int32_t(sizeof(T)), 1, tmp.data(), (W + 6) * int32_t(sizeof(T))),
                                 StatusOk));
}

}  // namespace
}  // namespace zorcc::test::ahd

// Edge-directed bilinear demosaicing to RGB: both exports against a
// per-pixel model (frame pixels by plain means with mirrored neighbours, the
// inner region by the gradient rule) over every region of small images, wide
// images that reach every block tail, guarded and bottom-up planes; linear
// ramps in every grid; the worked examples; the check order.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bayer/bayer_model.h"
#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/random.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc::test::bayer {
namespace {

using Call = StatusCode (*)(const void*, RoiRect, RoiSize, int32_t, void*, int32_t, BayerGrid, int32_t);

template <typename T, StatusCode (*F)(const T*, RoiRect, RoiSize, int32_t, T*, int32_t, BayerGrid, int32_t)>
StatusCode callAs(const void* s, RoiRect roi, RoiSize size, int32_t ss, void* d, int32_t ds, BayerGrid g,
                  int32_t reserved) {
  return F(static_cast<const T*>(s), roi, size, ss, static_cast<T*>(d), ds, g, reserved);
}

struct CfaExport {
  const char* name;
  int bytes;
  uint32_t maxValue;
  int block;  // pixels of the vector body
  Call call;
};

const CfaExport kExports[] = {
    {"zoriCFAToRGB_8u_C1C3R", 1, 255, 16, callAs<uint8_t, zoriCFAToRGB_8u_C1C3R>},
    {"zoriCFAToRGB_16u_C1C3R", 2, 65535, 8, callAs<uint16_t, zoriCFAToRGB_16u_C1C3R>},
};

// ---------------------------------------------------------------------------
// The model
// ---------------------------------------------------------------------------

int channelOf(char colour) { return colour == 'R' ? 0 : colour == 'G' ? 1 : 2; }

// Pixel (c, r) of the image: R, G, B.
std::array<uint32_t, 3> modelPixel(const Mosaic& m, int grid, int64_t c, int64_t r) {
  // A neighbour one step outside reads its mirror about the edge pixel.
  auto mc = [&](int64_t k) { return k < 0 ? -k : k >= m.W ? 2 * (m.W - 1) - k : k; };
  auto mr = [&](int64_t k) { return k < 0 ? -k : k >= m.H ? 2 * (m.H - 1) - k : k; };
  const bool frame = c < 2 || c >= m.W - 2 || r < 2 || r >= m.H - 2;
  const uint32_t own = m(c, r), left = m(mc(c - 1), r), right = m(mc(c + 1), r), up = m(c, mr(r - 1)),
                 down = m(c, mr(r + 1));
  std::array<uint32_t, 3> out{};
  const char colour = colourAt(grid, c, r);
  out[size_t(channelOf(colour))] = own;
  if (colour == 'G') {
    // The colours of the row and column neighbours, from the grid itself.
    out[size_t(channelOf(colourAt(grid, c + 1, r)))] = (left + right + 1) / 2;
    out[size_t(channelOf(colourAt(grid, c, r + 1)))] = (up + down + 1) / 2;
    return out;
  }
  uint32_t g = (up + down + left + right + 2) / 4;
  if (!frame) {
    const int64_t dv = std::llabs(int64_t(m(c, r - 2)) - int64_t(m(c, r + 2)));
    const int64_t dh = std::llabs(int64_t(m(c - 2, r)) - int64_t(m(c + 2, r)));
    if (dv > dh) g = (left + right + 1) / 2;
    if (dv < dh) g = (up + down + 1) / 2;
  }
  out[1] = g;
  const uint32_t diagonal =
      m(mc(c - 1), mr(r - 1)) + m(mc(c + 1), mr(r - 1)) + m(mc(c - 1), mr(r + 1)) + m(mc(c + 1), mr(r + 1));
  out[colour == 'R' ? 2u : 0u] = (diagonal + 2) / 4;
  return out;
}

// Runs one call on the region and compares the whole destination: the
// region's pixels inside the image (after clipping on the right and at the
// bottom) as the model gives them, every other byte as it was.
void runRegion(const CfaExport& e, const Mosaic& m, CallPlane& src, int grid, RoiRect roi, Rng& rng) {
  Destination dst(3 * std::max(roi.width, 0), roi.height, e.bytes, int64_t(rng.below(3)) * 3, rng);
  for (int64_t r = std::max<int64_t>(roi.y, 0); r < std::min<int64_t>(int64_t(roi.y) + roi.height, m.H); ++r)
    for (int64_t c = std::max<int64_t>(roi.x, 0); c < std::min<int64_t>(int64_t(roi.x) + roi.width, m.W); ++c) {
      const auto px = modelPixel(m, grid, c, r);
      for (int k = 0; k < 3; ++k) dst.expect(r - roi.y, 3 * (c - roi.x) + k, px[size_t(k)]);
    }
  const int32_t reserved = int32_t(rng.next());
  ASSERT_EQ(e.call(src.ptr(), roi, RoiSize{int32_t(m.W), int32_t(m.H)}, src.step(), dst.origin(),
                   int32_t(dst.step()), grid, reserved),
            StatusOk);
  ASSERT_TRUE(dst.check()) << e.name << " grid " << kGridNames[grid] << " image " << m.W << "x" << m.H << " "
                           << regionText(roi.x, roi.y, roi.width, roi.height) << " src " << src.describe();
}

// ---------------------------------------------------------------------------
// Regions and sizes
// ---------------------------------------------------------------------------

// Every region of small images, from three pixels left of and above the
// image to past its far edges, in every grid: both the frame and the inner
// region, images of two to nine pixels (every pixel in the frame below five;
// in 3 x 6 and 4 x 5 the edge columns of the rows between the top and bottom
// bands meet or overlap).
TEST(CFAToRGB, EveryRegionOfSmallImages) {
  struct Size {
    int W, H;
  };
  const Size sizes[] = {{2, 2}, {2, 5}, {5, 2}, {3, 4}, {4, 4}, {3, 6}, {4, 5}, {5, 5}, {6, 7}, {9, 8}};
  for (const CfaExport& e : kExports) {
    Rng rng(seedOf(e.name));
    int variant = 0;
    for (const Size& s : sizes) {
      for (int grid = 0; grid < 4; ++grid) {
        const Mosaic m = randomMosaic(s.W, s.H, e.maxValue, Fill(variant % 3), rng);
        CallPlane src = sourcePlane(m, e.bytes, variant++, rng);
        for (int32_t x = -3; x <= s.W + 1; ++x)
          for (int32_t w = -1; w <= s.W + 4 - x; ++w) {
            // Under sanitizers and Wine, a third of the column ranges.
            if (!kFullSweep && rng.below(3) != 0) continue;
            for (int32_t y = -3; y <= s.H + 1; ++y)
              for (int32_t h = -1; h <= s.H + 4 - y; ++h) {
                if (!kFullSweep && rng.below(2) != 0) continue;
                runRegion(e, m, src, grid, RoiRect{x, y, w, h}, rng);
                if (HasFatalFailure()) return;
              }
          }
        ASSERT_TRUE(src.intact());
      }
    }
  }
}

// Wide images whose inner width reaches every tail of the vector body (and
// several whole blocks), whole and random regions, in every grid and fill.
TEST(CFAToRGB, WideImagesEveryTail) {
  for (const CfaExport& e : kExports) {
    Rng rng(seedOf(e.name) + 1);
    const int maxInner = 5 * e.block + 1;
    int variant = 0;
    for (int inner = 1; inner <= maxInner; inner += kFullSweep ? 1 : 3) {
      const int W = inner + 4, H = 5 + int(rng.below(5));
      const int grid = int(rng.below(4));
      const Mosaic m = randomMosaic(W, H, e.maxValue, Fill(variant % 3), rng);
      CallPlane src = sourcePlane(m, e.bytes, variant++, rng);
      runRegion(e, m, src, grid, RoiRect{0, 0, W, H}, rng);
      if (HasFatalFailure()) return;
      for (int k = 0; k < sweepCount(6, 2); ++k) {
        const int32_t x = int32_t(rng.below(uint32_t(W + 2))) - 2, y = int32_t(rng.below(uint32_t(H + 2))) - 2;
        const int32_t w = int32_t(rng.below(uint32_t(W + 4))), h = int32_t(rng.below(uint32_t(H + 4)));
        runRegion(e, m, src, grid, RoiRect{x, y, w, h}, rng);
        if (HasFatalFailure()) return;
      }
      ASSERT_TRUE(src.intact());
    }
  }
}

// ---------------------------------------------------------------------------
// Linear ramps
// ---------------------------------------------------------------------------

// An RGB picture whose channels are distinct linear ramps, mosaicked in each
// grid: every mean of the interior is exact on a ramp, so the inner region
// gives the picture back, and a demosaicking in any other grid does not.
TEST(CFAToRGB, LinearRampsComeBackInTheInterior) {
  const int W = 41, H = 13;
  for (const CfaExport& e : kExports) {
    const int64_t scale = e.bytes == 1 ? 1 : 200;
    auto picture = [&](int64_t c, int64_t r, int ch) -> uint32_t {
      const int64_t v = ch == 0 ? 10 + 3 * c + 2 * r : ch == 1 ? 200 - 2 * c + 3 * r : 60 + c - 4 * r + 40;
      return uint32_t(v * scale);
    };
    for (int grid = 0; grid < 4; ++grid) {
      Mosaic m(W, H);
      for (int64_t r = 0; r < H; ++r)
        for (int64_t c = 0; c < W; ++c) m.at(c, r) = picture(c, r, channelOf(colourAt(grid, c, r)));
      Rng rng(7);
      CallPlane src = sourcePlane(m, e.bytes, grid, rng);
      for (int used = 0; used < 4; ++used) {
        Destination dst(3 * W, H, e.bytes, 0, rng);
        ASSERT_EQ(e.call(src.ptr(), RoiRect{0, 0, W, H}, RoiSize{W, H}, src.step(), dst.origin(),
                         int32_t(dst.step()), used, 0),
                  StatusOk);
        int64_t wrong = 0;
        for (int64_t r = 2; r < H - 2; ++r)
          for (int64_t c = 2; c < W - 2; ++c)
            for (int ch = 0; ch < 3; ++ch) wrong += dst.actualAt(r, 3 * c + ch) != picture(c, r, ch);
        SCOPED_TRACE(std::string(e.name) + " mosaic " + kGridNames[grid] + " read as " + kGridNames[used]);
        if (used == grid) EXPECT_EQ(wrong, 0);
        else EXPECT_GT(wrong, (W - 4) * (H - 4));
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Worked examples
// ---------------------------------------------------------------------------

// One pixel's neighbourhood in an otherwise flat image, the pixel at column c
// of row 2 of a 32 x 7 image (c in the vector body or in the tail).
struct Example {
  const char* what;
  int grid;
  int c;
  std::vector<std::array<int, 3>> samples;  // dx, dy, value
  uint32_t flat;
  std::array<uint32_t, 3> rgb;
};

void runExample(const CfaExport& e, const Example& x) {
  SCOPED_TRACE(std::string(e.name) + ": " + x.what + " at column " + std::to_string(x.c));
  const int W = 32, H = 7, r = 2;
  Mosaic m(W, H);
  for (auto& s : m.v) s = x.flat;
  for (const auto& s : x.samples) m.at(x.c + s[0], r + s[1]) = uint32_t(s[2]);
  Rng rng(1);
  CallPlane src = sourcePlane(m, e.bytes, 0, rng);
  Destination dst(3 * W, H, e.bytes, 0, rng);
  ASSERT_EQ(e.call(src.ptr(), RoiRect{0, 0, W, H}, RoiSize{W, H}, src.step(), dst.origin(), int32_t(dst.step()),
                   x.grid, 0),
            StatusOk);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(dst.actualAt(r, 3 * x.c + k), x.rgb[size_t(k)]) << "channel " << k;
}

TEST(CFAToRGB, WorkedExamples) {
  // Red pixels of an RGGB image sit at even columns of row 2; green pixels of
  // a red row at odd columns.
  const std::vector<Example> examples = {
      {"dv 200 > dh 0: green across left and right",
       1, 0, {{0, -2, 100}, {0, 2, 300}, {-2, 0, 200}, {2, 0, 200}, {-1, 0, 10}, {1, 0, 21}, {0, -1, 50}, {0, 1, 60}},
       200, {200, 16, 200}},
      {"dv 0 < dh 200: green across up and down",
       1, 0, {{0, -2, 200}, {0, 2, 200}, {-2, 0, 100}, {2, 0, 300}, {-1, 0, 10}, {1, 0, 21}, {0, -1, 50}, {0, 1, 60}},
       200, {200, 55, 200}},
      {"equal gradients: the mean of four", 1, 0, {{0, -1, 10}, {0, 1, 11}, {-1, 0, 12}, {1, 0, 12}}, 200,
       {200, 11, 200}},
      {"diagonals 1, 1, 1, 2 give 1", 1, 0, {{0, 0, 9}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 2}}, 5, {9, 5, 1}},
      {"diagonals 1, 2, 2, 2 give 2", 1, 0, {{0, 0, 9}, {-1, -1, 1}, {1, -1, 2}, {-1, 1, 2}, {1, 1, 2}}, 5, {9, 5, 2}},
      {"a pair 3 and 4 gives 4", 1, 1, {{0, 0, 7}, {-1, 0, 3}, {1, 0, 4}, {0, -1, 3}, {0, 1, 3}}, 5, {4, 7, 3}},
      // BGGR: blue at even columns of even rows, so row 2 is a blue row.
      {"blue pixel: red from the diagonals", 0, 0, {{0, 0, 9}, {-1, -1, 4}, {1, -1, 8}, {-1, 1, 8}, {1, 1, 8}}, 5,
       {7, 5, 9}},
      {"green of a blue row: blue from left and right", 0, 1, {{0, 0, 7}, {-1, 0, 3}, {1, 0, 6}, {0, -1, 1}, {0, 1, 2}},
       5, {2, 7, 5}},
  };
  for (const CfaExport& e : kExports)
    for (Example x : examples)
      for (int c : {8, 2 + 28 / e.block * e.block + 2}) {  // in a block, in the tail
        x.c = c + (x.c & 1);
        runExample(e, x);
        if (HasFatalFailure()) return;
      }
}

TEST(CFAToRGB, SixteenBitMagnitudesAndSums) {
  const CfaExport& e = kExports[1];
  for (int c : {4, 28}) {
    // dv = 65535 is above dh = 32768: the horizontal mean, also in the lanes.
    runExample(e, {"dv 65535 > dh 32768", 1, c,
                   {{0, -2, 0}, {0, 2, 65535}, {-2, 0, 0}, {2, 0, 32768}, {-1, 0, 1000}, {1, 0, 2001}, {0, -1, 7},
                    {0, 1, 9}},
                   40000, {40000, 1501, 40000}});
    runExample(e, {"four neighbours of 65535", 1, c, {{0, 0, 3}}, 65535, {3, 65535, 65535}});
  }
}

// Frame examples: a 2 x 2 image and row 0 of an RGGB image.
TEST(CFAToRGB, FrameExamples) {
  for (const CfaExport& e : kExports) {
    SCOPED_TRACE(e.name);
    Rng rng(3);
    Mosaic tiny(2, 2);
    tiny.v = {10, 20, 30, 40};
    CallPlane src = sourcePlane(tiny, e.bytes, 1, rng);
    Destination dst(6, 2, e.bytes, 0, rng);
    ASSERT_EQ(e.call(src.ptr(), RoiRect{0, 0, 2, 2}, RoiSize{2, 2}, src.step(), dst.origin(), int32_t(dst.step()),
                     BayerRGGB, 0),
              StatusOk);
    const uint32_t want[2][6] = {{10, 25, 40, 10, 20, 40}, {10, 30, 40, 10, 25, 40}};
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < 6; ++k) EXPECT_EQ(dst.actualAt(r, k), want[r][k]) << r << "," << k;

    Mosaic row0(8, 6);
    for (auto& s : row0.v) s = 50;
    row0.at(1, 0) = 10, row0.at(3, 0) = 20, row0.at(2, 1) = 31, row0.at(1, 1) = 3, row0.at(3, 1) = 4;
    row0.at(2, 0) = 77;
    CallPlane src2 = sourcePlane(row0, e.bytes, 0, rng);
    Destination dst2(3, 1, e.bytes, 0, rng);
    ASSERT_EQ(e.call(src2.ptr(), RoiRect{2, 0, 1, 1}, RoiSize{8, 6}, src2.step(), dst2.origin(),
                     int32_t(dst2.step()), BayerRGGB, 0),
              StatusOk);
    EXPECT_EQ(dst2.actualAt(0, 0), 77u);
    EXPECT_EQ(dst2.actualAt(0, 1), 23u);
    EXPECT_EQ(dst2.actualAt(0, 2), 4u);
  }
}

// ---------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------

TEST(CFAToRGB, CheckOrderNothingWrittenNoAllocation) {
  for (const CfaExport& e : kExports) {
    SCOPED_TRACE(e.name);
    Rng rng(5);
    const Mosaic m = randomMosaic(6, 6, e.maxValue, Fill::Uniform, rng);
    CallPlane src = sourcePlane(m, e.bytes, 0, rng);
    Destination dst(18, 6, e.bytes, 0, rng);
    struct Args {
      const void* src;
      void* dst;
      RoiSize size;
      BayerGrid grid;
    };
    const Args valid{src.ptr(), dst.origin(), {6, 6}, BayerGBRG};
    auto call = [&](const Args& a) {
      return e.call(a.src, RoiRect{0, 0, 6, 6}, a.size, src.step(), a.dst, int32_t(dst.step()), a.grid, 0);
    };
    test::expectCheckOrder<Args>(
        valid, call,
        {{"pSrc null", [](Args& a) { a.src = nullptr; }, StatusNullPointer},
         {"pDst null", [](Args& a) { a.dst = nullptr; }, StatusNullPointer},
         {"pSrc null, image 1 x 1, grid 9", [](Args& a) { a.src = nullptr, a.size = {1, 1}, a.grid = 9; },
          StatusNullPointer},
         {"width 1", [](Args& a) { a.size.width = 1; }, StatusBadSize},
         {"height 1", [](Args& a) { a.size.height = 1; }, StatusBadSize},
         {"height -2", [](Args& a) { a.size.height = -2; }, StatusBadSize},
         {"width 0 and grid 4", [](Args& a) { a.size.width = 0, a.grid = 4; }, StatusBadSize},
         {"grid 4", [](Args& a) { a.grid = 4; }, StatusBadArgument},
         {"grid -1", [](Args& a) { a.grid = -1; }, StatusBadArgument},
         {"grid INT32_MIN", [](Args& a) { a.grid = INT32_MIN; }, StatusBadArgument}},
        [&] { return dst.check(); });
    EXPECT_NO_ALLOCATION(EXPECT_EQ(call(valid), StatusOk));
    EXPECT_TRUE(src.intact());
  }
}

}  // namespace
}  // namespace zorcc::test::bayer

// VNG demosaicing to BGRA: the four exports against a per-pixel model of the
// interpolation (gradients, threshold, sums and their truncating division,
// scale and round half to even) and a model of the frame fill (whole pixels
// copied column by column, then row by row, only within the region and only
// from interpolated pixels), over every region of small images, wide images
// that reach every block tail, every kind of factors; the worked example; the
// forms; the frame copies; the check order of the plain and 64-bit forms.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "bayer/bayer_model.h"
#include "bayer/vng_copy.h"
#include "bayer/vng_forms.h"
#include "bayer/vng_kernels.h"
#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/random.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc::test::bayer {
namespace {

// ---------------------------------------------------------------------------
// The exports, called in 64 bits
// ---------------------------------------------------------------------------

using Call = StatusCode (*)(const void*, RoiRectL, RoiSizeL, int64_t, const float*, void*, int64_t, BayerGrid);

template <typename T, StatusCode (*F)(const T*, RoiRect, RoiSize, int32_t, const float*, T*, int32_t, BayerGrid)>
StatusCode plainAs(const void* s, RoiRectL roi, RoiSizeL size, int64_t ss, const float* scale, void* d, int64_t ds,
                   BayerGrid g) {
  return F(static_cast<const T*>(s), RoiRect{int32_t(roi.x), int32_t(roi.y), int32_t(roi.width), int32_t(roi.height)},
           RoiSize{int32_t(size.width), int32_t(size.height)}, int32_t(ss), scale, static_cast<T*>(d), int32_t(ds), g);
}
template <typename T, StatusCode (*F)(const T*, RoiRectL, RoiSizeL, int64_t, const float*, T*, int64_t, BayerGrid)>
StatusCode longAs(const void* s, RoiRectL roi, RoiSizeL size, int64_t ss, const float* scale, void* d, int64_t ds,
                  BayerGrid g) {
  return F(static_cast<const T*>(s), roi, size, ss, scale, static_cast<T*>(d), ds, g);
}

struct VngExport {
  const char* name;
  int bytes;
  uint32_t maxValue;
  int block;  // pixels of the vector body
  bool wide;  // the 64-bit form
  Call call;
};

const VngExport kExports[] = {
    {"zoriCFAToBGRA_VNG_8u_C1C4R", 1, 255, 16, false, plainAs<uint8_t, zoriCFAToBGRA_VNG_8u_C1C4R>},
    {"zoriCFAToBGRA_VNG_16u_C1C4R", 2, 65535, 8, false, plainAs<uint16_t, zoriCFAToBGRA_VNG_16u_C1C4R>},
    {"zoriCFAToBGRA_VNG_8u_C1C4R_L", 1, 255, 16, true, longAs<uint8_t, zoriCFAToBGRA_VNG_8u_C1C4R_L>},
    {"zoriCFAToBGRA_VNG_16u_C1C4R_L", 2, 65535, 8, true, longAs<uint16_t, zoriCFAToBGRA_VNG_16u_C1C4R_L>},
};

// ---------------------------------------------------------------------------
// The model of one interpolated pixel, from the tables of terms
// ---------------------------------------------------------------------------

// w |s(ax, ay) - s(bx, by)|.
struct Term {
  int w, ax, ay, bx, by;
};
// Directions in the order N, E, S, W, NE, SE, NW, SW.
const std::vector<Term> kCardinal[4] = {
    {{2, 0, -1, 0, 1}, {2, 0, -2, 0, 0}, {1, -1, -1, -1, 1}, {1, 1, -1, 1, 1}, {1, -1, -2, -1, 0}, {1, 1, -2, 1, 0}},
    {{2, -1, 0, 1, 0}, {2, 2, 0, 0, 0}, {1, -1, -1, 1, -1}, {1, -1, 1, 1, 1}, {1, 2, -1, 0, -1}, {1, 2, 1, 0, 1}},
    {{2, 0, -1, 0, 1}, {2, 0, 2, 0, 0}, {1, -1, -1, -1, 1}, {1, 1, -1, 1, 1}, {1, -1, 2, -1, 0}, {1, 1, 2, 1, 0}},
    {{2, -1, 0, 1, 0}, {2, -2, 0, 0, 0}, {1, -1, -1, 1, -1}, {1, -1, 1, 1, 1}, {1, -2, -1, 0, -1}, {1, -2, 1, 0, 1}},
};
const std::vector<Term> kDiagonalGreen[4] = {
    {{2, 0, 0, 2, -2}, {2, 0, 1, 2, -1}, {2, -1, 0, 1, -2}, {2, -1, 1, 1, -1}},
    {{2, 0, 0, 2, 2}, {2, 0, -1, 2, 1}, {2, -1, 0, 1, 2}, {2, -1, -1, 1, 1}},
    {{2, 0, 0, -2, -2}, {2, 0, 1, -2, -1}, {2, 1, 0, -1, -2}, {2, -1, -1, 1, 1}},
    {{2, 0, 0, -2, 2}, {2, 0, -1, -2, 1}, {2, 1, 0, -1, 2}, {2, 1, -1, -1, 1}},
};
const std::vector<Term> kDiagonalRedBlue[4] = {
    {{2, 2, -2, 0, 0}, {2, 1, -1, -1, 1}, {1, 2, -1, 1, 0}, {1, 1, 0, 0, 1}, {1, 1, -2, 0, -1}, {1, 0, -1, -1, 0}},
    {{2, 2, 2, 0, 0}, {2, 1, 1, -1, -1}, {1, 1, 2, 0, 1}, {1, 2, 1, 1, 0}, {1, 0, -1, 1, 0}, {1, -1, 0, 0, 1}},
    {{2, -2, -2, 0, 0}, {2, -1, -1, 1, 1}, {1, -1, -2, 0, -1}, {1, -2, -1, -1, 0}, {1, 0, -1, 1, 0}, {1, -1, 0, 0, 1}},
    {{2, -2, 2, 0, 0}, {2, -1, 1, 1, -1}, {1, -2, 1, -1, 0}, {1, -1, 2, 0, 1}, {1, -1, 0, 0, -1}, {1, 0, 1, 1, 0}},
};
// A colour sum: the samples at the listed offsets, halved (dropping the
// fraction) where `halved`; an offset listed twice counts twice.
struct Sum {
  std::vector<std::array<int, 2>> at;
  bool halved = false;
};
// Per direction: own, then the two other columns (green pixel: V, Hc; red or
// blue pixel: G, D).
const std::array<Sum, 3> kGreenSums[8] = {
    {{{{{0, -2}, {0, 0}}}, {{{0, -1}, {0, -1}}}, {{{-1, -2}, {1, -2}}}}},
    {{{{{2, 0}, {0, 0}}}, {{{2, -1}, {2, 1}}}, {{{1, 0}, {1, 0}}}}},
    {{{{{0, 2}, {0, 0}}}, {{{0, 1}, {0, 1}}}, {{{-1, 2}, {1, 2}}}}},
    {{{{{-2, 0}, {0, 0}}}, {{{-2, -1}, {-2, 1}}}, {{{-1, 0}, {-1, 0}}}}},
    {{{{{1, -1}, {1, -1}}}, {{{2, -1}, {0, -1}}}, {{{1, -2}, {1, 0}}}}},
    {{{{{1, 1}, {1, 1}}}, {{{2, 1}, {0, 1}}}, {{{1, 2}, {1, 0}}}}},
    {{{{{-1, -1}, {-1, -1}}}, {{{-2, -1}, {0, -1}}}, {{{-1, -2}, {-1, 0}}}}},
    {{{{{-1, 1}, {-1, 1}}}, {{{-2, 1}, {0, 1}}}, {{{-1, 2}, {-1, 0}}}}},
};
const std::array<Sum, 3> kRedBlueSums[8] = {
    {{{{{0, -2}, {0, 0}}}, {{{0, -1}, {0, -1}}}, {{{-1, -1}, {1, -1}}}}},
    {{{{{2, 0}, {0, 0}}}, {{{1, 0}, {1, 0}}}, {{{1, -1}, {1, 1}}}}},
    {{{{{0, 2}, {0, 0}}}, {{{0, 1}, {0, 1}}}, {{{-1, 1}, {1, 1}}}}},
    {{{{{-2, 0}, {0, 0}}}, {{{-1, 0}, {-1, 0}}}, {{{-1, -1}, {-1, 1}}}}},
    {{{{{2, -2}, {0, 0}}}, {{{2, -1}, {0, -1}, {1, -2}, {1, 0}}, true}, {{{1, -1}, {1, -1}}}}},
    {{{{{2, 2}, {0, 0}}}, {{{1, 2}, {1, 0}, {2, 1}, {0, 1}}, true}, {{{1, 1}, {1, 1}}}}},
    {{{{{-2, -2}, {0, 0}}}, {{{-2, -1}, {0, -1}, {-1, -2}, {-1, 0}}, true}, {{{-1, -1}, {-1, -1}}}}},
    {{{{{-2, 2}, {0, 0}}}, {{{-2, 1}, {0, 1}, {-1, 2}, {-1, 0}}, true}, {{{-1, 1}, {-1, 1}}}}},
};

struct ModelPixel {
  std::array<int64_t, 8> gradients;
  int64_t threshold;
  std::array<int64_t, 3> bgr;  // before scaling, B, G, R
};

int channelBgr(char colour) { return colour == 'B' ? 0 : colour == 'G' ? 1 : 2; }

ModelPixel modelPixel(const Mosaic& m, int grid, int64_t c, int64_t r) {
  auto s = [&](int dx, int dy) { return int64_t(m(c + dx, r + dy)); };
  const char colour = colourAt(grid, c, r);
  const bool green = colour == 'G';
  ModelPixel p{};
  for (int k = 0; k < 8; ++k) {
    const std::vector<Term>& terms = k < 4 ? kCardinal[k] : green ? kDiagonalGreen[k - 4] : kDiagonalRedBlue[k - 4];
    for (const Term& t : terms) p.gradients[size_t(k)] += t.w * std::llabs(s(t.ax, t.ay) - s(t.bx, t.by));
  }
  const int64_t mn = *std::min_element(p.gradients.begin(), p.gradients.end());
  const int64_t mx = *std::max_element(p.gradients.begin(), p.gradients.end());
  p.threshold = int64_t(double(mn) + std::max(0.5 * double(mx), 1.0));
  int64_t n = 0, sums[3] = {0, 0, 0};
  for (int k = 0; k < 8; ++k) {
    if (p.gradients[size_t(k)] >= p.threshold) continue;
    ++n;
    for (int col = 0; col < 3; ++col) {
      const Sum& sum = (green ? kGreenSums : kRedBlueSums)[k][size_t(col)];
      int64_t v = 0;
      for (const auto& a : sum.at) v += s(a[0], a[1]);
      sums[col] += sum.halved ? v / 2 : v;
    }
  }
  // The colours of the two other columns.
  const char first = green ? colourAt(grid, c, r + 1) : 'G';
  const char second = green ? colourAt(grid, c + 1, r) : colourAt(grid, c + 1, r + 1);
  p.bgr[size_t(channelBgr(colour))] = s(0, 0);
  // C++ division truncates toward zero, as the rule asks.
  p.bgr[size_t(channelBgr(first))] = s(0, 0) + (sums[1] - sums[0]) / (2 * n);
  p.bgr[size_t(channelBgr(second))] = s(0, 0) + (sums[2] - sums[0]) / (2 * n);
  return p;
}

// Scale and round to nearest, halves to even, into 0..U; NaN gives 0.
uint32_t modelRound(int64_t value, float factor, uint32_t upper) {
  const float product = float(value) * factor;
  if (std::isnan(product)) return 0;
  if (product <= 0.0f) return 0;
  if (product >= float(upper)) return upper;
  return uint32_t(std::nearbyint(product));  // the default rounding: to nearest, halves to even
}

// ---------------------------------------------------------------------------
// The model of a call
// ---------------------------------------------------------------------------

void expectCall(const VngExport& e, const Mosaic& m, int grid, const RoiRectL& roi, const float* scale,
                Destination& dst) {
  if (roi.width < 1 || roi.height < 1) return;
  const int64_t W = m.W, H = m.H;
  const int64_t x0 = std::max<int64_t>(roi.x, 2), x1 = std::min<int64_t>(roi.x + roi.width - 1, W - 3);
  const int64_t y0 = std::max<int64_t>(roi.y, 2), y1 = std::min<int64_t>(roi.y + roi.height - 1, H - 3);
  if (x1 < x0 || y1 < y0) return;  // nothing interpolated: nothing to copy
  const float ones[3] = {1.0f, 1.0f, 1.0f};
  const float* f = scale ? scale : ones;
  for (int64_t r = y0; r <= y1; ++r)
    for (int64_t c = x0; c <= x1; ++c) {
      const ModelPixel p = modelPixel(m, grid, c, r);
      for (int k = 0; k < 3; ++k)
        dst.expect(r - roi.y, 4 * (c - roi.x) + k, modelRound(p.bgr[size_t(k)], f[k], e.maxValue));
    }
  auto inRegion = [](int64_t origin, int64_t length, int64_t i) { return i >= origin && i < origin + length; };
  auto copyPixel = [&](int64_t fc, int64_t fr, int64_t tc, int64_t tr) {
    for (int k = 0; k < 4; ++k)
      dst.expect(tr - roi.y, 4 * (tc - roi.x) + k, dst.expectedAt(fr - roi.y, 4 * (fc - roi.x) + k));
  };
  auto column = [&](int64_t from, int64_t to) {
    if (!inRegion(roi.x, roi.width, from) || !inRegion(roi.x, roi.width, to)) return;
    for (int64_t r = y0; r <= y1; ++r) copyPixel(from, r, to, r);
  };
  auto row = [&](int64_t from, int64_t to) {
    if (!inRegion(roi.y, roi.height, from) || !inRegion(roi.y, roi.height, to)) return;
    for (int64_t c = roi.x; c < roi.x + roi.width; ++c) copyPixel(c, from, c, to);
  };
  if (roi.x == 0) column(x0, 0);
  if (roi.x == 0 || roi.x == 1) column(x0, 1);
  if (roi.x + roi.width >= W - 1) column(x1, W - 2);
  if (roi.x + roi.width >= W) column(x1, W - 1);
  if (roi.y == 0) row(y0, 0);
  if (roi.y == 0 || roi.y == 1) row(y0, 1);
  if (roi.y + roi.height >= H - 1) row(y1, H - 2);
  if (roi.y + roi.height >= H) row(y1, H - 1);
}

void runRegion(const VngExport& e, const Mosaic& m, CallPlane& src, int grid, const RoiRectL& roi, const float* scale,
               Rng& rng) {
  Destination dst(4 * std::max<int64_t>(roi.width, 0), roi.height, e.bytes, int64_t(rng.below(3)) * 4, rng);
  expectCall(e, m, grid, roi, scale, dst);
  ASSERT_EQ(e.call(src.ptr(), roi, RoiSizeL{m.W, m.H}, src.step(), scale, dst.origin(), dst.step(), grid), StatusOk);
  ASSERT_TRUE(dst.check()) << e.name << " grid " << kGridNames[grid] << " image " << m.W << "x" << m.H << " "
                           << regionText(roi.x, roi.y, roi.width, roi.height) << " src " << src.describe()
                           << (scale ? " scaled" : "");
}

// Factors: none, ones (the clamping path), common factors, random ones, and
// factors that are not numbers or infinite.
const float* factorsFor(int k, float* store, Rng& rng) {
  switch (k % 5) {
    case 0: return nullptr;
    case 1: store[0] = store[1] = store[2] = 1.0f; return store;
    case 2: store[0] = 0.5f, store[1] = 1.25f, store[2] = 2.0f; return store;
    case 3:
      for (int i = 0; i < 3; ++i) store[i] = float(rng.below(4096)) / 1024.0f;
      return store;
    default:
      store[0] = std::numeric_limits<float>::quiet_NaN();
      store[1] = std::numeric_limits<float>::infinity();
      store[2] = -1.0f;
      return store;
  }
}

// ---------------------------------------------------------------------------
// Regions and sizes
// ---------------------------------------------------------------------------

TEST(VNG, EveryRegionOfSmallImages) {
  struct Size {
    int W, H;
  };
  const Size sizes[] = {{5, 5}, {6, 7}, {9, 8}};
  for (const VngExport& e : kExports) {
    Rng rng(seedOf(e.name));
    int variant = 0;
    for (const Size& s : sizes)
      for (int grid = 0; grid < 4; ++grid) {
        const Mosaic m = randomMosaic(s.W, s.H, e.maxValue, Fill(variant % 3), rng);
        CallPlane src = sourcePlane(m, e.bytes, variant++, rng);
        for (int64_t x = -3; x <= s.W + 1; ++x)
          for (int64_t w = -1; w <= s.W + 4 - x; ++w) {
            if (!kFullSweep && rng.below(3) != 0) continue;
            for (int64_t y = -3; y <= s.H + 1; ++y)
              for (int64_t h = -1; h <= s.H + 4 - y; ++h) {
                if (!kFullSweep && rng.below(2) != 0) continue;
                float store[3];
                const float* scale = factorsFor(int(rng.below(5)), store, rng);
                runRegion(e, m, src, grid, RoiRectL{x, y, w, h}, scale, rng);
                if (HasFatalFailure()) return;
              }
          }
        ASSERT_TRUE(src.intact());
      }
  }
}

TEST(VNG, WideImagesEveryTail) {
  for (const VngExport& e : kExports) {
    Rng rng(seedOf(e.name) + 1);
    int variant = 0;
    for (int inner = 1; inner <= 3 * e.block + 1; inner += kFullSweep ? 1 : 3) {
      const int W = inner + 4, H = 5 + int(rng.below(4));
      const int grid = int(rng.below(4));
      const Mosaic m = randomMosaic(W, H, e.maxValue, Fill(variant % 3), rng);
      CallPlane src = sourcePlane(m, e.bytes, variant++, rng);
      float store[3];
      runRegion(e, m, src, grid, RoiRectL{0, 0, W, H}, factorsFor(variant, store, rng), rng);
      if (HasFatalFailure()) return;
      for (int k = 0; k < sweepCount(4, 1); ++k) {
        const int64_t x = int64_t(rng.below(uint32_t(W + 2))) - 2, y = int64_t(rng.below(uint32_t(H + 2))) - 2;
        const int64_t w = rng.below(uint32_t(W + 4)), h = rng.below(uint32_t(H + 4));
        runRegion(e, m, src, grid, RoiRectL{x, y, w, h}, factorsFor(int(rng.below(5)), store, rng), rng);
        if (HasFatalFailure()) return;
      }
      ASSERT_TRUE(src.intact());
    }
  }
}

// The whole image: every frame pixel is the interpolated pixel at its
// coordinates clamped to columns 2 .. W - 3 and rows 2 .. H - 3, its fourth
// sample included; a 5 x 5 image is 25 copies of pixel (2, 2).
TEST(VNG, WholeImageFrameIsTheNearestInterpolatedPixel) {
  for (const VngExport& e : kExports) {
    Rng rng(seedOf(e.name) + 2);
    for (auto [W, H] : {std::array<int, 2>{5, 5}, {6, 9}, {23, 7}}) {
      const Mosaic m = randomMosaic(W, H, e.maxValue, Fill::Uniform, rng);
      CallPlane src = sourcePlane(m, e.bytes, 1, rng);
      Destination dst(4 * W, H, e.bytes, 0, rng);
      ASSERT_EQ(e.call(src.ptr(), RoiRectL{0, 0, W, H}, RoiSizeL{W, H}, src.step(), nullptr, dst.origin(),
                       dst.step(), int(rng.below(4))),
                StatusOk);
      for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c) {
          const int cc = std::min(std::max(c, 2), W - 3), rr = std::min(std::max(r, 2), H - 3);
          for (int k = 0; k < 4; ++k)
            ASSERT_EQ(dst.actualAt(r, 4 * c + k), dst.actualAt(rr, 4 * cc + k)) << e.name << " " << c << "," << r;
        }
      if (W == 5 && H == 5) {
        // Only (2, 2) was interpolated; its fourth sample is the caller's.
        EXPECT_EQ(dst.actualAt(2, 4 * 2 + 3), dst.expectedAt(2, 4 * 2 + 3));
      }
    }
  }
}

// A region far to the right of the image, or one whose rows all lie in the
// frame, has no interpolated pixel: nothing is written, nothing outside it
// either (the copies would otherwise reach before the region's rows).
TEST(VNG, RegionsWithoutAnInnerPixelWriteNothing) {
  for (const VngExport& e : kExports) {
    Rng rng(3);
    const Mosaic m = randomMosaic(12, 10, e.maxValue, Fill::Uniform, rng);
    CallPlane src = sourcePlane(m, e.bytes, 0, rng);
    const RoiRectL regions[] = {{20, 0, 5, 5}, {10, 2, 2, 5}, {0, 8, 12, 2}, {0, 0, 2, 10}, {-9, 3, 10, 4}, {3, -5, 4, 6}};
    for (const RoiRectL& roi : regions) {
      Destination dst(4 * roi.width, roi.height, e.bytes, 4, rng);
      ASSERT_EQ(e.call(src.ptr(), roi, RoiSizeL{12, 10}, src.step(), nullptr, dst.origin(), dst.step(), BayerGBRG),
                StatusOk);
      EXPECT_TRUE(dst.check()) << e.name << " " << regionText(roi.x, roi.y, roi.width, roi.height);
    }
  }
}

// ---------------------------------------------------------------------------
// Worked examples
// ---------------------------------------------------------------------------

// The neighbourhood of a red pixel and its result.
const uint32_t kExample[5][5] = {{100, 50, 100, 90, 200},
                                 {60, 30, 70, 80, 90},
                                 {100, 60, 110, 80, 220},
                                 {50, 40, 60, 70, 80},
                                 {100, 50, 120, 90, 210}};

// An RGGB image of width W, flat `flat` but for the example around (c, 4).
Mosaic exampleImage(int W, int c, uint32_t flat) {
  Mosaic m(W, 9);
  for (auto& v : m.v) v = flat;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) m.at(c + dx, 4 + dy) = kExample[dy + 2][dx + 2];
  return m;
}

TEST(VNG, WorkedExample) {
  // The model's gradients and threshold first.
  const ModelPixel p = modelPixel(exampleImage(9, 4, 0), BayerRGGB, 4, 4);
  EXPECT_EQ(p.gradients, (std::array<int64_t, 8>{80, 380, 80, 160, 320, 320, 130, 150}));
  EXPECT_EQ(p.threshold, 270);
  EXPECT_EQ(p.bgr, (std::array<int64_t, 3>{46, 64, 110}));
  for (const VngExport& e : kExports) {
    // Red pixels sit at even columns of row 4; column 6 lies in a block, the
    // last even inner column of a 48-wide image in the tail.
    for (int c : {6, 44}) {
      SCOPED_TRACE(std::string(e.name) + " column " + std::to_string(c));
      const Mosaic m = exampleImage(48, c, 90);
      Rng rng(4);
      CallPlane src = sourcePlane(m, e.bytes, 3, rng);
      Destination dst(4, 1, e.bytes, 0, rng);
      const float factors[3] = {0.5f, 1.25f, 2.0f};
      ASSERT_EQ(e.call(src.ptr(), RoiRectL{c, 4, 1, 1}, RoiSizeL{48, 9}, src.step(), nullptr, dst.origin(),
                       dst.step(), BayerRGGB),
                StatusOk);
      EXPECT_EQ(dst.actualAt(0, 0), 46u);
      EXPECT_EQ(dst.actualAt(0, 1), 64u);
      EXPECT_EQ(dst.actualAt(0, 2), 110u);
      EXPECT_EQ(dst.actualAt(0, 3), dst.expectedAt(0, 3));  // the fourth sample is never written
      ASSERT_EQ(e.call(src.ptr(), RoiRectL{c, 4, 1, 1}, RoiSizeL{48, 9}, src.step(), factors, dst.origin(),
                       dst.step(), BayerRGGB),
                StatusOk);
      EXPECT_EQ(dst.actualAt(0, 0), 23u);   // 46 x 0.5
      EXPECT_EQ(dst.actualAt(0, 1), 80u);   // 64 x 1.25
      EXPECT_EQ(dst.actualAt(0, 2), 220u);  // 110 x 2, the own sample scaled too
    }
  }
}

// A flat image gives its value in B, G and R of every pixel (all gradients 0,
// threshold 1, every direction selected); factors round half to even.
TEST(VNG, FlatImagesAndRounding) {
  for (const VngExport& e : kExports) {
    SCOPED_TRACE(e.name);
    struct Case {
      uint32_t flat;
      float factor;
      uint32_t want;
    };
    const Case cases[] = {{5, 0.5f, 2},   {7, 0.5f, 4},     {9, 0.5f, 4},  {200, 1.0f, 200},
                          {200, 3.0f, e.maxValue == 255 ? 255u : 600u}, {0, 1.0f, 0}, {e.maxValue, 1.0f, e.maxValue},
                          {3, -1.0f, 0},  {1, std::numeric_limits<float>::infinity(), e.maxValue},
                          {1, std::numeric_limits<float>::quiet_NaN(), 0},         {0, std::numeric_limits<float>::infinity(), 0}};
    for (const Case& c : cases) {
      Mosaic m(24, 6);
      for (auto& v : m.v) v = c.flat;
      Rng rng(c.flat);
      CallPlane src = sourcePlane(m, e.bytes, 0, rng);
      Destination dst(4 * 24, 6, e.bytes, 0, rng);
      const float factors[3] = {c.factor, c.factor, c.factor};
      ASSERT_EQ(e.call(src.ptr(), RoiRectL{0, 0, 24, 6}, RoiSizeL{24, 6}, src.step(), factors, dst.origin(),
                       dst.step(), BayerBGGR),
                StatusOk);
      for (int r = 0; r < 6; ++r)
        for (int x = 0; x < 24; ++x)
          for (int k = 0; k < 3; ++k)
            ASSERT_EQ(dst.actualAt(r, 4 * x + k), c.want) << c.flat << " x " << c.factor << " at " << x << "," << r;
    }
  }
}

// A picture of one colour, mosaicked in any grid, comes back in every pixel:
// every gradient is 0, so the threshold is 1 and all eight directions count.
TEST(VNG, OneColourPicturesComeBack) {
  for (const VngExport& e : kExports) {
    const uint32_t bgr[3] = {30 * (e.maxValue / 255), 100 * (e.maxValue / 255), 200 * (e.maxValue / 255)};
    for (int grid = 0; grid < 4; ++grid) {
      SCOPED_TRACE(std::string(e.name) + " " + kGridNames[grid]);
      const int W = 29, H = 8;
      Mosaic m(W, H);
      for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c) m.at(c, r) = bgr[channelBgr(colourAt(grid, c, r))];
      Rng rng{uint64_t(grid)};
      CallPlane src = sourcePlane(m, e.bytes, grid, rng);
      Destination dst(4 * W, H, e.bytes, 0, rng);
      ASSERT_EQ(e.call(src.ptr(), RoiRectL{0, 0, W, H}, RoiSizeL{W, H}, src.step(), nullptr, dst.origin(),
                       dst.step(), grid),
                StatusOk);
      for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c)
          for (int k = 0; k < 3; ++k) ASSERT_EQ(dst.actualAt(r, 4 * c + k), bgr[k]) << c << "," << r << " " << k;
    }
  }
}

// ---------------------------------------------------------------------------
// The forms
// ---------------------------------------------------------------------------

TEST(VNGForms, RoundHalfEvenSaturated) {
  using zorcc::bayer::RoundHalfEvenSat_32f16u;
  using zorcc::bayer::RoundHalfEvenSat_32f8u;
  EXPECT_EQ(RoundHalfEvenSat_32f8u(2.5f), 2);
  EXPECT_EQ(RoundHalfEvenSat_32f8u(3.5f), 4);
  EXPECT_EQ(RoundHalfEvenSat_32f8u(2.4999f), 2);
  EXPECT_EQ(RoundHalfEvenSat_32f8u(-1.0f), 0);
  EXPECT_EQ(RoundHalfEvenSat_32f8u(255.5f), 255);
  EXPECT_EQ(RoundHalfEvenSat_32f8u(254.5f), 254);
  EXPECT_EQ(RoundHalfEvenSat_32f16u(65534.5f), 65534);
  EXPECT_EQ(RoundHalfEvenSat_32f16u(1e30f), 65535);
  EXPECT_EQ(RoundHalfEvenSat_32f16u(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(RoundHalfEvenSat_32f16u(-std::numeric_limits<float>::infinity()), 0);
  // Against rounding to nearest even on a grid of quarters and on random
  // floats, in the scalar and the lane form.
  Rng rng(5);
  for (int i = 0; i < 400000; ++i) {
    const float v = i < 270000 ? float(i - 4000) * 0.25f : std::ldexp(float(rng.below(1u << 24)), int(rng.below(20)) - 20);
    const uint32_t want8 = v <= 0.0f ? 0u : v >= 255.0f ? 255u : uint32_t(std::nearbyint(v));
    ASSERT_EQ(uint32_t(RoundHalfEvenSat_32f8u(v)), want8) << v;
    const uint32_t want16 = v <= 0.0f ? 0u : v >= 65535.0f ? 65535u : uint32_t(std::nearbyint(v));
    ASSERT_EQ(uint32_t(RoundHalfEvenSat_32f16u(v)), want16) << v;
    const __m128i lanes = zorcc::bayer::roundHalfEvenSatLanes(_mm_set1_ps(v), _mm_set1_ps(65535.0f));
    ASSERT_EQ(uint32_t(_mm_cvtsi128_si32(lanes)), want16) << v;
  }
}

// The threshold in double precision equals the integer form for every
// largest gradient; the division truncates toward zero.
TEST(VNGForms, ThresholdAndDivision) {
  for (int32_t mx = 0; mx <= 8 * 65535; ++mx)
    ASSERT_EQ(zorcc::bayer::vngThreshold(7, mx), int32_t(7.0 + std::max(0.5 * double(mx), 1.0))) << mx;
  EXPECT_EQ(zorcc::bayer::vngThreshold(0, 3), 1);
  EXPECT_EQ(zorcc::bayer::vngThreshold(4, 10), 9);
  EXPECT_EQ(zorcc::bayer::vngColour(10, -3, 1), 9);   // -3 / 2 is -1, not -2
  EXPECT_EQ(zorcc::bayer::vngColour(10, 3, 1), 11);
  // The 16-bit lane division against the scalar one, for every difference
  // the lanes can hold and every count.
  for (int32_t n = 1; n <= 8; ++n)
    for (int32_t d = -16 * 255; d <= 16 * 255; d += 8) {
      alignas(16) int16_t diffs[8];
      for (int k = 0; k < 8; ++k) diffs[k] = int16_t(d + k);
      const zorcc::bayer::Lanes16 q = zorcc::bayer::vngColour(
          zorcc::bayer::Lanes16{_mm_set1_epi16(100)}, zorcc::bayer::Lanes16{_mm_load_si128(reinterpret_cast<const __m128i*>(diffs))},
          zorcc::bayer::Lanes16{_mm_set1_epi16(int16_t(n))});
      alignas(16) int16_t out[8];
      _mm_store_si128(reinterpret_cast<__m128i*>(out), q.v);
      for (int k = 0; k < 8; ++k) ASSERT_EQ(out[k], 100 + (d + k) / (2 * n)) << d + k << " / 2 x " << n;
    }
  // The 32-bit lane division (single precision, truncated) for differences up
  // to 8 x 131070 in magnitude: every one in the full sweep, every 97th else.
  const int32_t stride = test::kFullSweep ? 4 : 4 * 97;
  for (int32_t n = 1; n <= 8; ++n)
    for (int32_t d = -8 * 131070; d <= 8 * 131070 - 3; d += stride) {
      const zorcc::bayer::Lanes32 q = zorcc::bayer::vngColour(zorcc::bayer::Lanes32{_mm_set1_epi32(7)},
                                                              zorcc::bayer::Lanes32{_mm_setr_epi32(d, d + 1, d + 2, d + 3)},
                                                              zorcc::bayer::Lanes32{_mm_set1_epi32(n)});
      alignas(16) int32_t out[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(out), q.v);
      for (int k = 0; k < 4; ++k) ASSERT_EQ(out[k], 7 + (d + k) / (2 * n)) << d + k << " / 2 x " << n;
    }
}

// ---------------------------------------------------------------------------
// The frame copies
// ---------------------------------------------------------------------------

TEST(VNGCopies, RowsInPiecesFrontToBack) {
  using zorcc::bayer::ByteRegion;
  using zorcc::bayer::CopyRegionBytes;
  std::vector<uint8_t> src(3 * 40), dst(3 * 50, 0xEE);
  for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i * 7 + 1);
  // Rows of 23 bytes, 40 and 50 bytes apart, in pieces of 5.
  ASSERT_EQ(CopyRegionBytes(src.data(), 40, dst.data(), 50, ByteRegion{23, 3}, 5), StatusOk);
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 50; ++i) ASSERT_EQ(dst[size_t(50 * r + i)], i < 23 ? src[size_t(40 * r + i)] : 0xEE) << r << "," << i;
  // Pieces copied front to back: a destination one byte behind its source
  // within one buffer repeats the first byte only if a piece ran backwards.
  std::vector<uint8_t> shift(31);
  for (size_t i = 0; i < shift.size(); ++i) shift[i] = uint8_t(i);
  ASSERT_EQ(CopyRegionBytes(shift.data() + 10, 0, shift.data(), 0, ByteRegion{20, 1}, 10), StatusOk);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(shift[size_t(i)], 10 + i);
  EXPECT_EQ(CopyRegionBytes(nullptr, 1, dst.data(), 1, ByteRegion{1, 1}), StatusNullPointer);
  EXPECT_EQ(CopyRegionBytes(src.data(), 1, nullptr, 1, ByteRegion{0, 1}), StatusNullPointer);
  EXPECT_EQ(CopyRegionBytes(src.data(), 1, dst.data(), 1, ByteRegion{0, 1}), StatusBadSize);
  EXPECT_EQ(CopyRegionBytes(src.data(), 1, dst.data(), 1, ByteRegion{1, 0}), StatusBadSize);
  EXPECT_EQ(zorcc::bayer::CopyBytesChecked(src.data(), dst.data(), 0), StatusBadSize);
  EXPECT_EQ(zorcc::bayer::CopyBytesChecked(src.data(), nullptr, -1), StatusNullPointer);
}

// ---------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------

TEST(VNG, CheckOrderNothingWrittenNoAllocation) {
  for (const VngExport& e : kExports) {
    SCOPED_TRACE(e.name);
    Rng rng(6);
    const Mosaic m = randomMosaic(8, 8, e.maxValue, Fill::Uniform, rng);
    CallPlane src = sourcePlane(m, e.bytes, 0, rng);
    Destination dst(32, 8, e.bytes, 0, rng);
    struct Args {
      const void* src;
      void* dst;
      RoiRectL roi;
      RoiSizeL size;
      BayerGrid grid;
    };
    const Args valid{src.ptr(), dst.origin(), {0, 0, 8, 8}, {8, 8}, BayerGRBG};
    auto call = [&](const Args& a) {
      return e.call(a.src, a.roi, a.size, src.step(), nullptr, a.dst, dst.step(), a.grid);
    };
    std::vector<test::CheckCase<Args>> cases = {
        {"pSrc null", [](Args& a) { a.src = nullptr; }, StatusNullPointer},
        {"pDst null", [](Args& a) { a.dst = nullptr; }, StatusNullPointer},
        {"pSrc null, image 1 x 1, grid 9", [](Args& a) { a.src = nullptr, a.size = {1, 1}, a.grid = 9; },
         StatusNullPointer},
        {"image 4 x 9", [](Args& a) { a.size = {4, 9}; }, StatusBadSize},
        {"image 9 x 4", [](Args& a) { a.size = {9, 4}; }, StatusBadSize},
        {"image -1 x 8", [](Args& a) { a.size.width = -1; }, StatusBadSize},
        {"image 4 x 9, grid 9", [](Args& a) { a.size = {4, 9}, a.grid = 9; }, StatusBadSize},
        {"grid 4", [](Args& a) { a.grid = 4; }, StatusBadArgument},
        {"grid -1", [](Args& a) { a.grid = -1; }, StatusBadArgument},
        {"width 0 and grid 9", [](Args& a) { a.roi.width = 0, a.grid = 9; }, StatusBadArgument},
        {"width 0", [](Args& a) { a.roi.width = 0; }, StatusOk},
        {"width -1", [](Args& a) { a.roi.width = -1; }, StatusOk},
        {"height 0", [](Args& a) { a.roi.height = 0; }, StatusOk},
        {"height -5", [](Args& a) { a.roi.height = -5; }, StatusOk},
    };
    if (e.wide) {
      const int64_t big = int64_t(1) << 31;
      cases.push_back({"image 2^31 x 4", [=](Args& a) { a.size = {big, 4}; }, StatusSizeTooLarge});
      cases.push_back({"image 4 x 2^31", [=](Args& a) { a.size = {4, big}; }, StatusSizeTooLarge});
      cases.push_back({"width 2^31, grid 9", [=](Args& a) { a.roi.width = big, a.grid = 9; }, StatusSizeTooLarge});
      cases.push_back({"height 2^31", [=](Args& a) { a.roi.height = big; }, StatusSizeTooLarge});
      cases.push_back({"height 2^31, pDst null", [=](Args& a) { a.roi.height = big, a.dst = nullptr; },
                       StatusNullPointer});
      cases.push_back({"width 2^31 - 1, height 0", [=](Args& a) { a.roi.width = big - 1, a.roi.height = 0; },
                       StatusOk});
      cases.push_back({"width -2^40", [=](Args& a) { a.roi.width = -big * 512; }, StatusOk});
    } else {
      // The plain forms sign-extend: a negative width stays negative.
      cases.push_back({"width INT32_MIN", [](Args& a) { a.roi.width = INT32_MIN; }, StatusOk});
    }
    // Every case that does not convert leaves the destination as it was.
    test::expectCheckOrder<Args>(valid, call, cases, [&] { return dst.check(); });
    for (const auto& c : cases) {
      if (c.expected != StatusOk) continue;
      Args a = valid;
      c.breakArgs(a);
      EXPECT_EQ(call(a), StatusOk);
      EXPECT_TRUE(dst.check()) << c.what;
    }
    EXPECT_NO_ALLOCATION(EXPECT_EQ(call(valid), StatusOk));
    EXPECT_TRUE(src.intact());
  }
}

// Origins far outside the image, in 64 bits: nothing overflows (the
// sanitizer build traps it) and nothing is written.
TEST(VNG, FarOriginsOfTheWideForms) {
  for (const VngExport& e : kExports) {
    if (!e.wide) continue;
    Rng rng(7);
    const Mosaic m = randomMosaic(8, 8, e.maxValue, Fill::Uniform, rng);
    CallPlane src = sourcePlane(m, e.bytes, 0, rng);
    Destination dst(8, 2, e.bytes, 0, rng);
    const int64_t far[] = {INT64_MAX, INT64_MAX - 1, INT64_MIN, INT64_MIN + 3, int64_t(1) << 40, -(int64_t(1) << 40)};
    for (int64_t x : far)
      for (int64_t y : {int64_t(0), x}) {
        ASSERT_EQ(e.call(src.ptr(), RoiRectL{x, y, 2, 2}, RoiSizeL{8, 8}, src.step(), nullptr, dst.origin(),
                         dst.step(), BayerRGGB),
                  StatusOk);
        ASSERT_TRUE(dst.check()) << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace zorcc::test::bayer

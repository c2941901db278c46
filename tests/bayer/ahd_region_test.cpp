// The AHD region kernels against the per-position model: every rectangle
// of small images at both depths and all four phases (the image corners
// mirror), the scratch of exactly the touched size before an inaccessible
// page, canaries around every destination row, and the properties that tie
// the phases, the two directions and the two depths together.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bayer/ahd/region.h"
#include "bayer/ahd_harness.h"
#include "bayer/ahd_model.h"
#include "support/random.h"
#include "support/sweep.h"

namespace zorcc::test::ahd {
namespace {

template <typename T>
class AhdRegion : public ::testing::Test {};

struct DepthName {
  template <typename T>
  static std::string GetName(int) {
    return sizeof(T) == 1 ? "8u" : "16u";
  }
};
using Depths = ::testing::Types<uint8_t, uint16_t>;
TYPED_TEST_SUITE(AhdRegion, Depths, DepthName);

std::vector<RoiRect> everyRectangle(int32_t w, int32_t h, int32_t stride) {
  std::vector<RoiRect> out;
  int32_t n = 0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      for (int32_t rh = 1; y + rh <= h; ++rh)
        for (int32_t rw = 1; x + rw <= w; ++rw)
          if (n++ % stride == 0) out.push_back({x, y, rw, rh});
  return out;
}

template <typename T>
void expectModel(const Source<T>& src, const RoiRect& r, const RegionOptions& opt = {}) {
  SCOPED_TRACE(describe(r));
  const RegionResult got = runRegion(src, r, opt);
  EXPECT_TRUE(sameRaster(got.rgb, src.model().demosaic(r.x, r.y, r.width, r.height), r.width));
  EXPECT_TRUE(got.dstIntact);
  EXPECT_TRUE(got.scratchIntact);
}

TYPED_TEST(AhdRegion, MatchesTheModelForEveryRectangleOfSmallImages) {
  using T = TypeParam;
  struct Size {
    int32_t w, h;
  };
  const Size sizes[] = {{5, 5}, {7, 6}, {6, 9}};
  const Picture pictures[] = {Picture::Uniform, Picture::Extremes, Picture::Photo, Picture::Ties};
  int n = 0;
  for (const Size& s : sizes)
    for (uint32_t phase = 0; phase < 4; ++phase)
      for (const Picture p : pictures) {
        SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h << " phase " << phase << " " << pictureName(p));
        const Source<T> src(picture(p, s.w, s.h, phase, kMaxOf<T>, seedOf("every") + uint64_t(n)), s.w, s.h,
                            phase, n % 2 ? Flush::Start : Flush::End, n % 3);
        ++n;
        for (const RoiRect& r : everyRectangle(s.w, s.h, sweepCount(1, 7))) expectModel(src, r);
      }
}

TYPED_TEST(AhdRegion, MatchesTheModelOnWiderImagesAtEdgesCornersAndInside) {
  using T = TypeParam;
  struct Size {
    int32_t w, h;
  };
  const Size sizes[] = {{37, 14}, {64, 11}};
  const Picture pictures[] = {Picture::Photo, Picture::Uniform, Picture::Extremes, Picture::Ties};
  for (const Size& s : sizes)
    for (uint32_t phase = 0; phase < 4; ++phase)
      for (const Picture p : pictures) {
        SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h << " phase " << phase << " " << pictureName(p));
        const Source<T> src(picture(p, s.w, s.h, phase, kMaxOf<T>, seedOf("wide") + phase), s.w, s.h, phase);
        std::vector<RoiRect> rects = {{0, 0, s.w, s.h},         {0, 0, 6, 5},         {s.w - 6, s.h - 5, 6, 5},
                                      {0, s.h - 6, s.w, 6},     {s.w - 1, 0, 1, s.h}, {5, 5, s.w - 10, s.h - 10},
                                      {1, 1, s.w - 2, s.h - 2}, {0, 3, s.w, 1}};
        Rng rng(seedOf("wide rects") + phase);
        for (int i = 0; i < sweepCount(24, 4); ++i) {
          const int32_t x = int32_t(rng.below(uint32_t(s.w))), y = int32_t(rng.below(uint32_t(s.h)));
          rects.push_back(
              {x, y, 1 + int32_t(rng.below(uint32_t(s.w - x))), 1 + int32_t(rng.below(uint32_t(s.h - y)))});
        }
        for (const RoiRect& r : rects) expectModel(src, r);
      }
}

// Every width from 1 to 40 (every tail of every stage's eight-column
// blocks), against the left edge, inside and against the right edge.
TYPED_TEST(AhdRegion, MatchesTheModelAtEveryWidth) {
  using T = TypeParam;
  const int32_t W = 48, H = 7;
  for (uint32_t phase = 0; phase < 4; ++phase)
    for (const Picture p : {Picture::Uniform, Picture::Extremes}) {
      SCOPED_TRACE(::testing::Message() << "phase " << phase << " " << pictureName(p));
      const Source<T> src(picture(p, W, H, phase, kMaxOf<T>, seedOf("widths") + phase), W, H, phase);
      for (int32_t w = 1; w <= 40; w += kFullSweep ? 1 : 3)
        for (const int32_t x : {0, 3, W - w}) expectModel(src, {x, 2, w, 2});
    }
}

// Scratch pitches and steps, destination pads, placements and bottom-up
// rows, and the scratch contents before the call, change nothing.
TYPED_TEST(AhdRegion, ScratchPitchAndDestinationLayoutChangeNothing) {
  using T = TypeParam;
  const int32_t w = 23, h = 12;
  const Source<T> src(picture(Picture::Uniform, w, h, 2, kMaxOf<T>, seedOf("layouts")), w, h, 2);
  const int even = sizeof(T) == 2 ? 2 : 1;
  const RegionOptions options[] = {
      {0, false, 0, false, 0, 1, -1},       {0, true, 0, false, 0, 2, -1},  {1, false, 0, false, 0, 3, -1},
      {1, true, 0, false, 0, 4, -1},        {9, false, 6, false, 0, 5, -1}, {0, false, 10, true, 3 * even, 6, -1},
      {3, true, 2 * even, true, 7 * even, 7, -1},  {0, false, 3, false, 1, 8, -1},
  };
  const RoiRect rects[] = {{0, 0, 5, 3}, {3, 2, 4, 4}, {18, 7, 5, 5}, {2, 0, 1, 12}, {0, 0, 23, 12}};
  for (const RegionOptions& opt : options) {
    SCOPED_TRACE(::testing::Message() << "pitch +" << opt.extraPitch << (opt.oddStep ? " odd" : "") << " pad "
                                      << opt.dstPad << (opt.bottomUp ? " bottom-up" : ""));
    for (const RoiRect& r : rects) expectModel(src, r, opt);
  }
}

// After a call of one row the scratch holds, in the slots of the rows the
// pass ended on, the candidates of rows y0 .. y0+2 (colour slots 2, 3, 0),
// the greens of rows y0-1 .. y0+3 (green slots 2, 3, 4, 0, 1) and the
// homogeneity differences of rows y0-1 .. y0+1 (slots 2, 3, 0).
TYPED_TEST(AhdRegion, ScratchHoldsEachValueInItsRingSlot) {
  using T = TypeParam;
  const int32_t W = 16, H = 10;
  for (uint32_t phase = 0; phase < 4; ++phase) {
    const Source<T> src(picture(Picture::Uniform, W, H, phase, kMaxOf<T>, seedOf("slots") + phase), W, H, phase);
    const auto& m = src.model();
    for (const RoiRect r : {RoiRect{3, 4, 7, 1}, RoiRect{0, 0, 4, 1}, RoiRect{12, 9, 4, 1}}) {
      SCOPED_TRACE(::testing::Message() << "phase " << phase << " " << describe(r));
      const RegionResult got = runRegion(src, r);
      const auto at = [&](int32_t row, int32_t k) {
        T v;
        std::memcpy(&v, got.scratch.data() + size_t(row * got.pitch + k) * sizeof(T), sizeof(T));
        return int64_t(v);
      };
      for (int32_t dy = 0; dy < 3; ++dy) {
        const int32_t slot = (dy + 2) % 4, y = r.y + dy;
        for (int32_t k = 1; k <= r.width + 4; ++k) {
          const int32_t x = r.x - 3 + k;
          const ahd_model::Triple h = m.candidateH(x, y), v = m.candidateV(x, y);
          EXPECT_EQ(at(10 + 5 * slot, k), v.r) << "Rv " << x << "," << y;
          EXPECT_EQ(at(11 + 5 * slot, k), h.r) << "Rh " << x << "," << y;
          EXPECT_EQ(at(12 + 5 * slot, k), v.b) << "Bv " << x << "," << y;
          EXPECT_EQ(at(13 + 5 * slot, k), h.b) << "Bh " << x << "," << y;
        }
      }
      for (int32_t dy = -1; dy <= 3; ++dy) {
        const int32_t slot = (dy + 3) % 5, y = r.y + dy;
        for (int32_t k = 0; k <= r.width + 5; ++k) {
          EXPECT_EQ(at(2 * slot, k), m.greenV(r.x - 3 + k, y)) << "Gv " << k << "," << y;
          EXPECT_EQ(at(2 * slot + 1, k), m.greenH(r.x - 3 + k, y)) << "Gh " << k << "," << y;
        }
      }
      for (int32_t dy = -1; dy <= 1; ++dy) {
        const int32_t slot = (dy + 3) % 4;
        for (int32_t j = 0; j <= r.width + 1; ++j)
          EXPECT_EQ(int8_t(at(14 + 5 * slot, j)), m.homogeneity(r.x - 1 + j, r.y + dy)) << "D " << j << "," << dy;
      }
    }
  }
}

// Transposing the image exchanges the H and V candidates and negates every
// homogeneity difference; read from the scratch of 1 x 1 calls.
TYPED_TEST(AhdRegion, TransposeSwapsTheCandidatesAndNegatesTheDifferences) {
  using T = TypeParam;
  const int32_t W = 13, H = 9;
  const uint32_t transposedPhase[4] = {0, 3, 2, 1};
  for (uint32_t phase = 0; phase < 4; ++phase) {
    const auto samples = picture(Picture::Uniform, W, H, phase, kMaxOf<T>, seedOf("transpose") + phase);
    std::vector<int64_t> transposed(samples.size());
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) transposed[size_t(x * H + y)] = samples[size_t(y * W + x)];
    const Source<T> src(samples, W, H, phase), tsrc(transposed, H, W, transposedPhase[phase]);
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) {
        SCOPED_TRACE(::testing::Message() << "phase " << phase << " at " << x << "," << y);
        const RegionResult a = runRegion(src, {x, y, 1, 1});
        const RegionResult b = runRegion(tsrc, {y, x, 1, 1});
        const auto at = [](const RegionResult& res, int32_t row, int32_t k) {
          T v;
          std::memcpy(&v, res.scratch.data() + size_t(row * res.pitch + k) * sizeof(T), sizeof(T));
          return int64_t(v);
        };
        // Colour slot 2 holds row y0, scratch column 3 the centre.
        EXPECT_EQ(at(a, 21, 3), at(b, 20, 3));  // Rh against Rv
        EXPECT_EQ(at(a, 20, 3), at(b, 21, 3));
        EXPECT_EQ(at(a, 23, 3), at(b, 22, 3));  // Bh against Bv
        EXPECT_EQ(at(a, 22, 3), at(b, 23, 3));
        EXPECT_EQ(at(a, 7, 3), at(b, 6, 3));  // Gh against Gv (green slot 3)
        const int32_t dRows[3] = {24, 29, 14};
        for (int32_t dy = 0; dy < 3; ++dy)
          for (int32_t dx = 0; dx < 3; ++dx)
            EXPECT_EQ(int8_t(at(a, dRows[dy], dx)), -int8_t(at(b, dRows[dx], dy))) << dx << "," << dy;
        EXPECT_TRUE(sameRaster(a.rgb, src.model().demosaic(x, y, 1, 1), 1));
      }
  }
}

// The four phase kernels compute one result: a rectangle started one row
// lower (the other phase) gives the same rows, one started a column to the
// right the same pixels except in a run at the start of a row, where the
// tie rule restarts on the H candidate.
TYPED_TEST(AhdRegion, RectanglesStartedOneRowOrColumnOverAgree) {
  using T = TypeParam;
  const int32_t W = 30, H = 12;
  for (uint32_t phase = 0; phase < 4; ++phase)
    for (const Picture p : {Picture::Photo, Picture::Uniform, Picture::Ties}) {
      SCOPED_TRACE(::testing::Message() << "phase " << phase << " " << pictureName(p));
      const Source<T> src(picture(p, W, H, phase, kMaxOf<T>, seedOf("shift") + phase), W, H, phase);
      const RoiRect base{4, 3, 20, 6};
      const RegionResult whole = runRegion(src, base);
      const RegionResult lower = runRegion(src, {base.x, base.y + 1, base.width, base.height - 1});
      const size_t rowLen = size_t(base.width) * 3;
      EXPECT_TRUE(std::equal(lower.rgb.begin(), lower.rgb.end(), whole.rgb.begin() + std::ptrdiff_t(rowLen)));
      const RegionResult right = runRegion(src, {base.x + 1, base.y, base.width - 1, base.height});
      for (int32_t row = 0; row < base.height; ++row) {
        bool inPrefix = true;
        for (int32_t i = 1; i < base.width; ++i) {
          const auto a = whole.rgb.begin() + std::ptrdiff_t(size_t(row) * rowLen + size_t(i) * 3);
          const auto b = right.rgb.begin() + std::ptrdiff_t(size_t(row) * (rowLen - 3) + size_t(i - 1) * 3);
          const bool same = std::equal(a, a + 3, b);
          if (!same) {
            EXPECT_TRUE(inPrefix) << "row " << row << " pixel " << i;
          }
          if (same) inPrefix = false;
        }
      }
    }
}

// A pixel whose window sums to 0 right of one with a negative sum takes the
// V candidate in a rectangle that starts to its left and the H candidate in
// one that starts at it.
TYPED_TEST(AhdRegion, TieAtTheFirstColumnRestartsOnTheHCandidate) {
  using T = TypeParam;
  const int32_t W = 24, H = 10;
  int found = 0;
  for (uint64_t seed = 0; seed < 12 && found < 8; ++seed) {
    const Picture kinds[3] = {Picture::Ties, Picture::Photo, Picture::Uniform};
    const Source<T> src(picture(kinds[seed % 3], W, H, uint32_t(seed % 4), kMaxOf<T>, seedOf("tie") + seed), W,
                        H, uint32_t(seed % 4));
    const auto& m = src.model();
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x + 2 < W; ++x) {
        const ahd_model::Triple h = m.candidateH(x + 1, y), v = m.candidateV(x + 1, y);
        if (m.windowSum(x, y) >= 0 || m.windowSum(x + 1, y) != 0 || h == v) continue;
        SCOPED_TRACE(::testing::Message() << "seed " << seed << " at " << x + 1 << "," << y);
        ++found;
        const RegionResult left = runRegion(src, {x, y, 2, 1});
        const RegionResult at = runRegion(src, {x + 1, y, 1, 1});
        EXPECT_EQ(std::vector<int64_t>(left.rgb.begin() + 3, left.rgb.end()), (std::vector<int64_t>{v.r, v.g, v.b}));
        EXPECT_EQ(at.rgb, (std::vector<int64_t>{h.r, h.g, h.b}));
      }
  }
  EXPECT_GT(found, 0);
}

// Pictures whose every pixel is known: a constant, levels that differ
// strongly from row to row (the H candidate is exact and wins) or from
// column to column (the V candidate), green sites alone lit, red sites alone.
enum class Structure { Constant, Rows, Columns, GreenOnly, RedOnly };

int64_t structuredSample(Structure k, int32_t x, int32_t y, ahd_model::Colour c, int64_t scale) {
  static constexpr int64_t kLevels[] = {10, 200, 40, 230, 90, 0, 250, 60, 180, 5, 140, 30, 220, 70};
  switch (k) {
    case Structure::Constant: return 77 * scale;
    case Structure::Rows: return kLevels[y] * scale;
    case Structure::Columns: return kLevels[x] * scale;
    case Structure::GreenOnly: return c == ahd_model::kGreen ? 255 * scale : 0;
    case Structure::RedOnly: return c == ahd_model::kRed ? 255 * scale : 0;
  }
  return 0;
}

TYPED_TEST(AhdRegion, StructuredPicturesGiveTheirKnownPixels) {
  using T = TypeParam;
  const int64_t scale = kMaxOf<T> / 255;
  const int32_t W = 14, H = 11;
  for (const Structure k : {Structure::Constant, Structure::Rows, Structure::Columns, Structure::GreenOnly,
                            Structure::RedOnly})
    for (uint32_t phase = 0; phase < 4; ++phase) {
      SCOPED_TRACE(::testing::Message() << "structure " << int(k) << " phase " << phase);
      const auto colour = [&](int32_t x, int32_t y) { return ahd_model::kLayouts[phase][(x & 1) + 2 * (y & 1)]; };
      std::vector<int64_t> s(size_t(W * H));
      for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) s[size_t(y * W + x)] = structuredSample(k, x, y, colour(x, y), scale);
      const Source<T> src(s, W, H, phase);
      for (const RoiRect r : {RoiRect{0, 0, W, H}, RoiRect{3, 2, 5, 4}, RoiRect{W - 2, H - 3, 2, 3}}) {
        SCOPED_TRACE(describe(r));
        std::vector<int64_t> want;
        for (int32_t y = r.y; y < r.y + r.height; ++y)
          for (int32_t x = r.x; x < r.x + r.width; ++x) {
            switch (k) {
              case Structure::GreenOnly: want.insert(want.end(), {0, 255 * scale, 0}); break;
              case Structure::RedOnly: want.insert(want.end(), {255 * scale, 0, 0}); break;
              default: want.insert(want.end(), 3, structuredSample(k, x, y, ahd_model::kGreen, scale)); break;
            }
          }
        EXPECT_TRUE(sameRaster(runRegion(src, r).rgb, want, r.width));
      }
    }
}

// Every output pixel keeps its own sample in its own channel.
TYPED_TEST(AhdRegion, EveryPixelKeepsItsOwnSample) {
  using T = TypeParam;
  const int32_t W = 19, H = 8;
  for (uint32_t phase = 0; phase < 4; ++phase) {
    const Source<T> src(picture(Picture::Uniform, W, H, phase, kMaxOf<T>, seedOf("own") + phase), W, H, phase);
    const RegionResult got = runRegion(src, {0, 0, W, H});
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) {
        const ahd_model::Colour c = ahd_model::kLayouts[phase][(x & 1) + 2 * (y & 1)];
        EXPECT_EQ(got.rgb[size_t((y * W + x) * 3 + int32_t(c))], src.samples()[size_t(y * W + x)]) << x << "," << y;
      }
  }
}

// The 8-bit kernels compute what the 16-bit ones do where no red or blue
// candidate passes 255; where one does, the 8-bit kernels clamp it before
// the homogeneity measure, so whole pixels can take the other direction.
TEST(AhdRegionDepths, EightBitAgreesWithSixteenBitUnlessTheClampActs) {
  const int32_t W = 24, H = 12;
  for (uint32_t phase = 0; phase < 4; ++phase) {
    const auto samples = picture(Picture::Middle, W, H, phase, 255, seedOf("middle") + phase);
    const Source<uint8_t> s8(samples, W, H, phase);
    const Source<uint16_t> s16(samples, W, H, phase);
    for (const RoiRect r : {RoiRect{0, 0, W, H}, RoiRect{5, 3, 9, 4}}) {
      EXPECT_EQ(runRegion(s8, r).rgb, runRegion(s16, r).rgb) << "phase " << phase << " " << describe(r);
    }
  }
  int above255 = 0, otherDirection = 0;
  for (uint32_t seed = 0; seed < 8; ++seed) {
    const auto samples = picture(Picture::Uniform, W, H, seed % 4, 255, seedOf("clamp") + seed);
    const Source<uint8_t> s8(samples, W, H, seed % 4);
    const Source<uint16_t> s16(samples, W, H, seed % 4);
    const RegionResult a = runRegion(s8, {0, 0, W, H}), b = runRegion(s16, {0, 0, W, H});
    EXPECT_TRUE(sameRaster(a.rgb, s8.model().demosaic(0, 0, W, H), W));
    for (size_t px = 0; px < a.rgb.size() / 3; ++px) {
      bool over = false, differs = false;
      for (size_t ch = 0; ch < 3; ++ch) {
        over = over || b.rgb[px * 3 + ch] > 255;
        differs = differs || a.rgb[px * 3 + ch] != std::min<int64_t>(b.rgb[px * 3 + ch], 255);
      }
      above255 += over;
      // A pixel that is not the 16-bit one clamped took the other candidate.
      otherDirection += differs;
    }
  }
  EXPECT_GT(above255, 0);
  EXPECT_GT(otherDirection, 0);
}

TYPED_TEST(AhdRegion, DispatcherRunsNothingForAPhaseAboveThree) {
  using T = TypeParam;
  const Source<T> src(picture(Picture::Uniform, 9, 7, 0, kMaxOf<T>, seedOf("phase 4")), 9, 7, 0);
  for (const int64_t phase : {4LL, 5LL, 0xFFFFFFFFLL}) {
    RegionOptions opt;
    opt.phase = phase;
    opt.fillSeed = 42;
    const RegionResult got = runRegion(src, {1, 1, 4, 3}, opt);
    EXPECT_EQ(got.rgb, std::vector<int64_t>(got.rgb.size(), 0)) << phase;
    GuardedPlane fresh(scratchBytes(got.pitch, 4, sizeof(T)), 1);
    fresh.fillRandom(42);
    EXPECT_EQ(got.scratch, fresh.contents()) << phase;
  }
}

}  // namespace
}  // namespace zorcc::test::ahd

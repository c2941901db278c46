// RGB to and from analog YUV 4:4:4: every export against a per-pixel model
// (which form covers which columns) over widths that reach every block count
// and tail, heights 1..5, random placements, pads, page flushes and
// bottom-up rows, aligned images, with guard bytes around every plane; the
// fourth bytes; in-place use; the check order; no allocation.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/alloc_counter.h"
#include "support/call_plane.h"
#include "support/check_order.h"
#include "support/random.h"
#include "support/sweep.h"
#include "yuv_reference.h"
#include "yuv_sides.h"
#include "zorcc.h"

namespace zorcc::test::yuv {
namespace {

namespace ref = yuvref;
using Px = ref::Px;

// C4: four bytes, the fourth set to the alpha argument; AC4: four bytes,
// the fourth kept (destination) or ignored (source); P4: four planes, the
// fourth the source's alpha.
enum class Layout { C3, AC4, C4, P3, P4 };

// A result above 1 marks the layout as planar, which is how pixelAt, runColors and CheckOrder
// choose between plane arrays and a single image.
int planesOf(Layout l) { return l == Layout::P3 ? 3 : l == Layout::P4 ? 4 : 1; }
// Counts bytes within one plane, so P3 and P4 give 1. A row of 5 pixels takes 20 bytes as AC4 but
// 5 bytes in each plane of P4.
int bytesPerPixel(Layout l) { return l == Layout::C3 ? 3 : l == Layout::AC4 || l == Layout::C4 ? 4 : 1; }

// Carries a packed pointer and a plane array for each side, so that exports with different
// signatures can share one call type. Each entry of the export table picks the members its
// signature needs.
struct Args {
  const uint8_t* src = nullptr;
  std::array<const uint8_t*, 4> srcPlanes{};
  // False makes srcP() hand over a null array. That is a different fault from a null entry inside
  // srcPlanes, and the two are checked at different points of the call.
  bool srcArray = true;
  int32_t srcStep = 0;
  uint8_t* dst = nullptr;
  std::array<uint8_t*, 4> dstPlanes{};
  bool dstArray = true;
  int32_t dstStep = 0;
  RoiSize roi{0, 0};
  uint8_t alpha = 0;

  // Points into this very object, so the result holds only while the Args lives. Because it is
  // computed at call time, an edited copy passes its own planes and not those of the original.
  const uint8_t* const* srcP() const { return srcArray ? srcPlanes.data() : nullptr; }
  uint8_t* const* dstP() const { return dstArray ? dstPlanes.data() : nullptr; }
};

// Which plane pointers an export tests after the size (the image and array
// pointers always come first).
enum class PlaneChecks { None, Src, Dst, Both };

// The form that converts pixel x of a row of width w.
using Model = std::function<Px(int32_t x, int32_t w, const Px& in)>;

// One row of the test table. The name also feeds the random seeds, the failure traces and the
// generated test names, so renaming an entry changes the placements it is tested with.
struct Export {
  std::string name;
  Layout src, dst;
  PlaneChecks planeChecks;
  std::function<StatusCode(const Args&)> call;
  Model model;
};

// Pixels below n floor(w / n) by Block, the rest by Tail.
Model split(int32_t n, Px (*block)(const Px&), std::function<Px(const Px&)> tail) {
  // The integer division finds the end of the last whole block. With n 16 and w 17 the limit is
  // 16, so columns 0 to 15 use the block form and column 16 the tail; with n 8 and w 7 the limit
  // is 0 and the whole row is tail.
  return [=](int32_t x, int32_t w, const Px& in) { return x < n * (w / n) ? block(in) : tail(in); };
}
// For exports whose result doesn't depend on the column: position and width are accepted to fit
// Model and then ignored.
Model every(std::function<Px(const Px&)> f) {
  return [=](int32_t, int32_t, const Px& in) { return f(in); };
}

// Differs from diffHalf only in the two rounding arguments. Pure green shows the effect: Y is 149
// here and 150 with diffHalf.
Px diffFloor(const Px& p) { return ref::difference1(p, 0, 32767); }
Px diffHalf(const Px& p) { return ref::difference1(p, 32768, 32768); }
// The three flags switch rounding on for R, G and B in that order, so G stays unrounded. The
// triple 0,0,0 gives G 124 here and 125 with q16All.
Px q16RB(const Px& p) { return ref::invQ16(p, ref::kQ16, true, false, true); }
Px q16All(const Px& p) { return ref::invQ16(p, ref::kQ16, true, true, true); }
// Uses the second weight set and no rounding at all: 60,28,228 gives R 173, where q16RB gives 174.
Px q16LowNone(const Px& p) { return ref::invQ16(p, ref::kQ16Low, false, false, false); }
Px halfStepQ13(const Px& p) { return ref::invHalfStep(p, ref::kQ13); }

// The table is a local static, built on first use, so the suite registration at namespace scope
// can ask for its size without depending on initialization order. References into it stay valid
// for the whole run.
const std::vector<Export>& exports() {
  using L = Layout;
  // The block length and the pair of forms belong together in each entry. For example, a 9-pixel
  // C3P3 row takes the direct form in columns 0 to 7 and diffFloor in column 8, while a 9-pixel
  // row of the C3R export, with blocks of 16, is diffFloor throughout.
  static const std::vector<Export> table = {
      {"zoriRGBToYUV_8u_C3R", L::C3, L::C3, PlaneChecks::None,
       [](const Args& a) { return zoriRGBToYUV_8u_C3R(a.src, a.srcStep, a.dst, a.dstStep, a.roi); },
       split(16, ref::direct, diffFloor)},
      {"zoriRGBToYUV_8u_AC4R", L::AC4, L::AC4, PlaneChecks::None,
       [](const Args& a) { return zoriRGBToYUV_8u_AC4R(a.src, a.srcStep, a.dst, a.dstStep, a.roi); },
       every(diffHalf)},
      {"zoriRGBToYUV_8u_C3P3R", L::C3, L::P3, PlaneChecks::Dst,
       [](const Args& a) { return zoriRGBToYUV_8u_C3P3R(a.src, a.srcStep, a.dstP(), a.dstStep, a.roi); },
       split(8, ref::direct, diffFloor)},
      {"zoriRGBToYUV_8u_P3R", L::P3, L::P3, PlaneChecks::Both,
       [](const Args& a) { return zoriRGBToYUV_8u_P3R(a.srcP(), a.srcStep, a.dstP(), a.dstStep, a.roi); },
       split(16, ref::direct, ref::exactDirect)},
      {"zoriRGBToYUV_8u_AC4P4R", L::AC4, L::P4, PlaneChecks::Dst,
       [](const Args& a) { return zoriRGBToYUV_8u_AC4P4R(a.src, a.srcStep, a.dstP(), a.dstStep, a.roi); },
       split(8, ref::halfStep, diffHalf)},
      {"zoriYUVToRGB_8u_C3R", L::C3, L::C3, PlaneChecks::None,
       [](const Args& a) { return zoriYUVToRGB_8u_C3R(a.src, a.srcStep, a.dst, a.dstStep, a.roi); },
       split(8, ref::invUnitStep, q16RB)},
      {"zoriYUVToRGB_8u_AC4R", L::AC4, L::AC4, PlaneChecks::None,
       [](const Args& a) { return zoriYUVToRGB_8u_AC4R(a.src, a.srcStep, a.dst, a.dstStep, a.roi); },
       every(q16RB)},
      {"zoriYUVToRGB_8u_C3C4R", L::C3, L::C4, PlaneChecks::None,
       [](const Args& a) { return zoriYUVToRGB_8u_C3C4R(a.src, a.srcStep, a.dst, a.dstStep, a.roi, a.alpha); },
       split(8, ref::invEighthStep, q16All)},
      {"zoriYUVToRGB_8u_P3C3R", L::P3, L::C3, PlaneChecks::Src,
       [](const Args& a) { return zoriYUVToRGB_8u_P3C3R(a.srcP(), a.srcStep, a.dst, a.dstStep, a.roi); },
       split(16, halfStepQ13, q16LowNone)},
      {"zoriYUVToRGB_8u_P3R", L::P3, L::P3, PlaneChecks::Both,
       [](const Args& a) { return zoriYUVToRGB_8u_P3R(a.srcP(), a.srcStep, a.dstP(), a.dstStep, a.roi); },
       every(q16LowNone)},
  };
  return table;
}

// Gives one entry per plane, with the bytes that hold pixels and no padding. A 5x2 image is one
// plane of 15-byte rows as C3 and three planes of 5-byte rows as P3.
SideShape shapeOf(Layout l, int32_t w, int32_t h) {
  SideShape s;
  for (int i = 0; i < planesOf(l); ++i) {
    s.rowBytes.push_back(int64_t(w) * bytesPerPixel(l));
    s.rows.push_back(h);
  }
  return s;
}

// The call's pointers and steps for both sides.
Args argsFor(CallSide& src, CallSide& dst, int32_t w, int32_t h) {
  Args a;
  // Set for planar sides too, where it is simply plane 0; the planar calls read the array instead.
  a.src = src[0].ptr();
  a.dst = dst[0].ptr();
  for (size_t i = 0; i < 4; ++i) {
    // The clamp keeps the index inside sides that have fewer than four planes. A C3 side repeats
    // plane 0 in all four entries, and a P3 side repeats plane 2 in the last one.
    a.srcPlanes[i] = src[std::min(i, src.size() - 1)].ptr();
    a.dstPlanes[i] = dst[std::min(i, dst.size() - 1)].ptr();
  }
  // The exports take one step per side, so plane 0's step has to hold for the other planes of that
  // side as well.
  a.srcStep = src[0].step();
  a.dstStep = dst[0].step();
  a.roi = {w, h};
  // Varies with the width, so that a constant fill can't pass for the argument. The cast wraps:
  // width 1 gives 0x5B and width 256 gives 0x5A again.
  a.alpha = uint8_t(0x5A + w);
  return a;
}

// Reads the three color samples only; fourth bytes and alpha planes are compared separately in
// runCase. For packed layouts the column is a byte offset, so pixel 2 of an AC4 row starts at byte
// 8.
Px pixelAt(const CallSide& side, Layout l, int32_t x, int32_t y) {
  if (planesOf(l) > 1) return {side[0].get<uint8_t>(y, x), side[1].get<uint8_t>(y, x), side[2].get<uint8_t>(y, x)};
  const int64_t at = int64_t(x) * bytesPerPixel(l);
  return {side[0].get<uint8_t>(y, at), side[0].get<uint8_t>(y, at + 1), side[0].get<uint8_t>(y, at + 2)};
}

// Runs one call and compares every destination pixel (and fourth byte) with
// the model, and every guard byte with its pattern.
void runCase(const Export& e, int32_t w, int32_t h, Arrangement arrangement, uint64_t seed) {
  // All random choices come from this one generator in a fixed order: source placement,
  // destination placement, source bytes, destination bytes. Reordering these steps changes the
  // case that a given seed stands for.
  Rng rng(seed);
  CallSide src = makeSide(shapeOf(e.src, w, h), arrangement, rng);
  CallSide dst = makeSide(shapeOf(e.dst, w, h), arrangement, rng);
  fillSide(src, rng);
  fillSide(dst, rng);
  // Taken after the random fill and before the call, because the AC4 check needs the fourth bytes
  // as they were.
  const auto before = dst.contents();
  SCOPED_TRACE(e.name + " " + std::to_string(w) + "x" + std::to_string(h) + " src " + describe(src) + " dst " +
               describe(dst));
  Args a = argsFor(src, dst, w, h);
  // A failing ASSERT leaves runCase only, not the test, so callers look at HasFatalFailure after
  // each case.
  ASSERT_EQ(e.call(a), StatusOk);
  ASSERT_TRUE(src.intact());
  ASSERT_TRUE(dst.intact());
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const Px in = pixelAt(src, e.src, x, y);
      ASSERT_EQ(pixelAt(dst, e.dst, x, y), e.model(x, w, in))
          << "pixel " << x << "," << y << " from " << in[0] << "," << in[1] << "," << in[2];
      // Offset of the fourth byte in a four-byte pixel: pixel 2 has it at byte 11. It is
      // meaningful only inside the layout tests that follow.
      const int64_t at = int64_t(x) * 4 + 3;
      if (e.dst == Layout::AC4) {
        // The snapshot is indexed by rowBytes and not by the step, since its rows follow each
        // other without padding. At width 5 a row has 20 bytes, so the fourth byte of pixel (2, 1)
        // is at 20 + 11 = 31.
        ASSERT_EQ(dst[0].get<uint8_t>(y, at), before[0][size_t(y * dst[0].rowBytes() + at)]) << "fourth byte " << x;
      }
      if (e.dst == Layout::C4) {
        ASSERT_EQ(dst[0].get<uint8_t>(y, at), a.alpha) << "alpha " << x;
      }
      if (e.dst == Layout::P4) {
        // Reads the source at a four-byte stride, which relies on the table pairing a P4
        // destination with an AC4 source. A P4 export with another source layout would need its
        // own check.
        ASSERT_EQ(dst[3].get<uint8_t>(y, x), src[0].get<uint8_t>(y, at)) << "alpha plane " << x;
      }
    }
  }
}

// The reduced sweep keeps 1 to 18 and then the widths around block ends: 24, 25, 31, 32, 33, 40,
// 41, 47 and so on up to 65. The three larger widths are run in both sweeps; 143 leaves a tail of
// 7 after blocks of 8 and 15 after blocks of 16, and 256 leaves none.
std::vector<int32_t> widths() {
  std::vector<int32_t> w;
  for (int32_t i = 1; i <= 67; ++i)
    if (kFullSweep || i <= 18 || i % 8 <= 1 || i % 16 == 15) w.push_back(i);
  for (int32_t i : {100, 143, 256}) w.push_back(i);
  return w;
}

// The parameter is an index into exports(), so each test body runs once per table entry.
class Yuv444 : public ::testing::TestWithParam<size_t> {};

TEST_P(Yuv444, MatchesModelOnEveryWidthHeightAndPlacement) {
  const Export& e = exports()[GetParam()];
  const int32_t heights = sweepCount(5, 3);
  for (int32_t w : widths())
    for (int32_t h = 1; h <= heights; ++h) {
      // Multiplying by 8 leaves room for the height, so no two sizes of one export share a seed:
      // 3x2 adds 26 and 3x3 adds 27.
      runCase(e, w, h, Arrangement::Random, seedOf(e.name.c_str()) + uint64_t(w * 8 + h));
      if (HasFatalFailure()) return;
    }
}

TEST_P(Yuv444, AlignedImages) {
  // Rows on 16-byte boundaries: the 16-pixel aligned steps of the
  // three-to-four-channel inverse run here.
  const Export& e = exports()[GetParam()];
  // Mixes whole multiples of 16, widths with a further block of 8 (24 and 40), and widths that
  // leave 1, 7 or 15 pixels over.
  for (int32_t w : {8, 15, 16, 17, 24, 31, 32, 40, 47, 48, 64}) {
    runCase(e, w, 3, Arrangement::Aligned, seedOf(e.name.c_str()) ^ uint64_t(w));
    if (HasFatalFailure()) return;
  }
}

// One call on a w x h image whose pixel (x, y) has the samples color(x, y),
// every destination pixel against the model.
void runColors(const Export& e, int32_t w, int32_t h, const std::function<Px(int32_t, int32_t)>& color) {
  Rng rng{uint64_t(w * 64 + h)};
  CallSide src = makeSide(shapeOf(e.src, w, h), Arrangement::Random, rng);
  CallSide dst = makeSide(shapeOf(e.dst, w, h), Arrangement::Random, rng);
  // Only the three color samples are set. The fourth byte of an AC4 source is left alone, and no
  // fourth byte is compared here.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const Px c = color(x, y);
      for (int ch = 0; ch < 3; ++ch) {
        if (planesOf(e.src) > 1) src[size_t(ch)].set<uint8_t>(y, x, uint8_t(c[size_t(ch)]));
        else src[0].set<uint8_t>(y, int64_t(x) * bytesPerPixel(e.src) + ch, uint8_t(c[size_t(ch)]));
      }
    }
  Args a = argsFor(src, dst, w, h);
  ASSERT_EQ(e.call(a), StatusOk);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const Px in = pixelAt(src, e.src, x, y);
      ASSERT_EQ(pixelAt(dst, e.dst, x, y), e.model(x, w, in)) << e.name << " w " << w << " pixel " << x << "," << y;
    }
}

TEST_P(Yuv444, ExtremeColorsInBlocksAndTails) {
  // Every pixel one of the colors that saturate V or reach the ends of the
  // ranges, in the block columns and in the tail.
  const Export& e = exports()[GetParam()];
  static const Px colors[] = {{0, 0, 0},   {255, 255, 255}, {255, 0, 0},   {0, 255, 0},     {0, 0, 255},
                              {0, 255, 255}, {255, 0, 255}, {255, 255, 0}, {128, 128, 128}, {1, 254, 1}};
  for (int32_t w : {1, 7, 8, 9, 15, 16, 17, 25, 33}) {
    // The offset of 3 per row puts different colors in the same column of the two rows. From width
    // 16 on, each row runs through all ten colors; at width 1 only the first and the fourth are
    // used.
    runColors(e, w, 2, [](int32_t x, int32_t y) { return colors[size_t(x + 3 * y) % std::size(colors)]; });
    if (HasFatalFailure()) return;
  }
}

TEST_P(Yuv444, RoundingEdgesInEveryColumn) {
  // The inputs on which each rounding term decides, every one of them in
  // every column of a 17-pixel row (the blocks and the tail).
  const Export& e = exports()[GetParam()];
  // Doubles as the image height: with n rows, the index (x + y) % n takes each edge pixel exactly
  // once in every column.
  constexpr size_t n = std::size(ref::kEdgePixels);
  runColors(e, 17, int32_t(n), [](int32_t x, int32_t y) { return ref::kEdgePixels[size_t(x + y) % n]; });
}

TEST_P(Yuv444, NoAllocation) {
  const Export& e = exports()[GetParam()];
  Rng rng(1);
  CallSide src = makeSide(shapeOf(e.src, 40, 2), Arrangement::Random, rng);
  CallSide dst = makeSide(shapeOf(e.dst, 40, 2), Arrangement::Random, rng);
  // Everything that may allocate is prepared before the measured expression, which holds just the
  // call. Width 40 reaches both forms of the exports with blocks of 16: 32 block columns and 8
  // tail columns.
  const Args a = argsFor(src, dst, 40, 2);
  EXPECT_NO_ALLOCATION(EXPECT_EQ(e.call(a), StatusOk));
}

TEST_P(Yuv444, CheckOrder) {
  const Export& e = exports()[GetParam()];
  Rng rng(2);
  CallSide src = makeSide(shapeOf(e.src, 8, 2), Arrangement::Random, rng);
  CallSide dst = makeSide(shapeOf(e.dst, 8, 2), Arrangement::Random, rng);
  fillSide(dst, rng);
  const auto before = dst.contents();
  // Const, so a case can't damage the arguments for the next one; the edits below need a copy of
  // their own.
  const Args valid = argsFor(src, dst, 8, 2);
  const bool srcPlanar = planesOf(e.src) > 1, dstPlanar = planesOf(e.dst) > 1;
  // Nulls what the export really receives: the array for planar layouts, the image pointer for
  // packed ones. The void casts give both arms of the conditional the same type.
  auto nullSrc = [=](Args& a) { srcPlanar ? void(a.srcArray = false) : void(a.src = nullptr); };
  auto nullDst = [=](Args& a) { dstPlanar ? void(a.dstArray = false) : void(a.dst = nullptr); };
  using Case = CheckCase<Args>;
  // The combined cases fix the order by setting two faults at once. A null image or array wins
  // over a zero size, while in the loop below a zero size wins over a null plane entry.
  std::vector<Case> cases = {
      {"pSrc null", nullSrc, StatusNullPointer},
      {"pDst null", nullDst, StatusNullPointer},
      {"width 0", [](Args& a) { a.roi.width = 0; }, StatusBadSize},
      {"height 0", [](Args& a) { a.roi.height = 0; }, StatusBadSize},
      {"width -1", [](Args& a) { a.roi.width = -1; }, StatusBadSize},
      {"height INT32_MIN", [](Args& a) { a.roi.height = INT32_MIN; }, StatusBadSize},
      {"pSrc null and width 0", [=](Args& a) { nullSrc(a), a.roi.width = 0; }, StatusNullPointer},
      {"pDst null and height 0", [=](Args& a) { nullDst(a), a.roi.height = 0; }, StatusNullPointer},
  };
  const bool srcChecked = e.planeChecks == PlaneChecks::Src || e.planeChecks == PlaneChecks::Both;
  const bool dstChecked = e.planeChecks == PlaneChecks::Dst || e.planeChecks == PlaneChecks::Both;
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    // Stops at the layout's own plane count, since the spare entries only repeat the last plane
    // and a three-plane call has no use for them.
    if (srcChecked && i < planesOf(e.src)) {
      cases.push_back({"pSrc[" + n + "] null", [i](Args& a) { a.srcPlanes[size_t(i)] = nullptr; }, StatusNullPointer});
      cases.push_back({"pSrc[" + n + "] null and width 0",
                       [i](Args& a) { a.srcPlanes[size_t(i)] = nullptr, a.roi.width = 0; }, StatusBadSize});
    }
    if (dstChecked && i < planesOf(e.dst)) {
      cases.push_back({"pDst[" + n + "] null", [i](Args& a) { a.dstPlanes[size_t(i)] = nullptr; }, StatusNullPointer});
      cases.push_back({"pDst[" + n + "] null and height 0",
                       [i](Args& a) { a.dstPlanes[size_t(i)] = nullptr, a.roi.height = 0; }, StatusBadSize});
    }
  }
  // The last argument compares the whole destination with its random fill, so a rejected call that
  // had already written pixels would show up.
  expectCheckOrder(valid, e.call, cases, [&] {
    return dst.contents() == before ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "written";
  });
}

INSTANTIATE_TEST_SUITE_P(Exports, Yuv444, ::testing::Range(size_t(0), exports().size()),
                         [](const ::testing::TestParamInfo<size_t>& param) {
                           // Drops the four-letter prefix shared by the names, giving for instance
                           // RGBToYUV_8u_C3R. The rest must stay unique and free of punctuation,
                           // as GoogleTest requires of parameter names.
                           return exports()[param.param].name.substr(4);
                         });

// ---------------------------------------------------------------------------
// Worked rows and in-place use
// ---------------------------------------------------------------------------

TEST(Yuv444Rows, WhiteRowOf17) {
  std::vector<uint8_t> src(17 * 3, 255), dst(17 * 3, 0);
  ASSERT_EQ(zoriRGBToYUV_8u_C3R(src.data(), 51, dst.data(), 51, {17, 1}), StatusOk);
  // The first 16 pixels are one block of the direct form, where white falls one code short in each
  // sample.
  for (int x = 0; x < 16; ++x) EXPECT_EQ((Px{dst[size_t(3 * x)], dst[size_t(3 * x + 1)], dst[size_t(3 * x + 2)]}), (Px{254, 127, 127}));
  // Bytes 48 to 50 are pixel 16, the tail, where the difference form gives exact white.
  EXPECT_EQ((Px{dst[48], dst[49], dst[50]}), (Px{255, 128, 128}));
}

TEST(Yuv444Rows, NinePixelsOfOneColorBackToRgb) {
  std::vector<uint8_t> src, c3(27), c4(36);
  for (int x = 0; x < 9; ++x) src.insert(src.end(), {60, 28, 228});
  ASSERT_EQ(zoriYUVToRGB_8u_C3R(src.data(), 27, c3.data(), 27, {9, 1}), StatusOk);
  ASSERT_EQ(zoriYUVToRGB_8u_C3C4R(src.data(), 27, c4.data(), 36, {9, 1}, 7), StatusOk);
  for (int x = 0; x < 9; ++x) {
    // Nine pixels are one block of 8 and a tail of 1. G is 40 in the C3 block and 42 in the C3C4
    // block, and both tails give 41, so the form shows although the input color is constant.
    const uint8_t g3 = x < 8 ? 40 : 41, g4 = x < 8 ? 42 : 41;
    EXPECT_EQ((std::vector<uint8_t>(c3.begin() + 3 * x, c3.begin() + 3 * x + 3)), (std::vector<uint8_t>{174, g3, 0}));
    EXPECT_EQ((std::vector<uint8_t>(c4.begin() + 4 * x, c4.begin() + 4 * x + 4)),
              (std::vector<uint8_t>{174, g4, 0, 7}));
  }
}

TEST(Yuv444Rows, InPlace) {
  // Pixel-order C3 and AC4 with pSrc == pDst, planar with each destination
  // plane on its source plane (which takes the pixel-by-pixel way).
  Rng rng(7);
  for (int32_t w : {1, 8, 13, 16, 37}) {
    const int32_t h = 3;
    for (int ch : {3, 4}) {
      // The copy is the source of the run into a separate buffer, whose output is the expected
      // result. It has to be taken before img is converted onto itself.
      std::vector<uint8_t> img = imageBytes(size_t(w * h * ch), rng), copy = img, out(img.size());
      const int32_t step = w * ch;
      auto fn = ch == 3 ? zoriYUVToRGB_8u_C3R : zoriYUVToRGB_8u_AC4R;
      ASSERT_EQ(fn(copy.data(), step, out.data(), step, {w, h}), StatusOk);
      // The AC4 call leaves destination fourth bytes as they are: zeros in out, the original bytes
      // in img. They are carried over so that the whole buffers can be compared.
      if (ch == 4)
        for (size_t i = 3; i < out.size(); i += 4) out[i] = img[i];
      ASSERT_EQ(fn(img.data(), step, img.data(), step, {w, h}), StatusOk);
      EXPECT_EQ(img, out) << ch << " channels, width " << w;
    }
    std::vector<uint8_t> planes = imageBytes(size_t(3 * w * h), rng), copy = planes, out(planes.size());
    // The planes lie back to back with a step equal to the width. For 13x3 they start at bytes 0,
    // 39 and 78.
    const uint8_t* in[3] = {copy.data(), copy.data() + w * h, copy.data() + 2 * w * h};
    uint8_t* sep[3] = {out.data(), out.data() + w * h, out.data() + 2 * w * h};
    ASSERT_EQ(zoriYUVToRGB_8u_P3R(in, w, sep, w, {w, h}), StatusOk);
    uint8_t* same[3] = {planes.data(), planes.data() + w * h, planes.data() + 2 * w * h};
    const uint8_t* sameIn[3] = {same[0], same[1], same[2]};
    ASSERT_EQ(zoriYUVToRGB_8u_P3R(sameIn, w, same, w, {w, h}), StatusOk);
    EXPECT_EQ(planes, out) << "planar, width " << w;
  }
}

}  // namespace
}  // namespace zorcc::test::yuv

// RGB and BGR to and from analog YUV 4:2:0: every export against a model of
// its row pairs (which form covers which columns, the aligned kernel by the
// call's alignment, the odd last column and row left as they were, the
// warning for odd sizes), over widths and heights odd and even, random and
// aligned arrangements, with guard bytes; the check order; no allocation;
// the worked values.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "yuv_subsampled_harness.h"

namespace zorcc::test::yuv {
namespace {

namespace ref = yuvref;
using Q = std::array<Px, 4>;
using QuadFn = std::function<ref::QuadOut(const Q&)>;
using PixelFn = std::function<Px(const Px&)>;

// An odd width or height is reported as a warning, not refused: the even part is still converted,
// so a 3 x 3 call returns StatusSizeNotMultiple and fills one 2 x 2 block.
StatusCode leftover(int32_t w, int32_t h) { return w % 2 != 0 || h % 2 != 0 ? StatusSizeNotMultiple : StatusOk; }

enum class In { C3, BGRA, P3 };

// Gives R, G, B in that order whatever the layout, so the kernels need no layout cases. Image::at
// takes a byte column, hence the factor: pixel 1 of a BGRA row reads bytes 6, 5, 4, and byte 7 is
// left out.
Px rgbAt(const Image& img, In l, int64_t x, int64_t y) {
  switch (l) {
    case In::C3: return {img.at(0, 3 * x, y), img.at(0, 3 * x + 1, y), img.at(0, 3 * x + 2, y)};
    case In::BGRA: return {img.at(0, 4 * x + 2, y), img.at(0, 4 * x + 1, y), img.at(0, 4 * x, y)};
    case In::P3: break;
  }
  return {img.at(0, x, y), img.at(1, x, y), img.at(2, x, y)};
}

// A forward kernel: the block form over the first `blockColumns(w)`
// columns, the scalar form over the other whole blocks.
struct Fwd {
  // Maps the width to the number of leading columns done in blocks. The result must be even, or a
  // 2 x 2 block would straddle the two forms.
  std::function<int32_t(int32_t)> blockColumns;
  QuadFn block, scalar;
};

// Builds the expected image one 2 x 2 block at a time. Both kernels are captured by value, so the
// returned model stays usable after the arguments are gone.
std::function<void(const Image&, Image&, const CallFacts&)> forward(In in, Fwd unaligned, Fwd aligned) {
  return [=](const Image& src, Image& dst, const CallFacts& f) {
    const Fwd& k = f.aligned ? aligned : unaligned;
    const int32_t blocks = k.blockColumns(f.w);
    // Halving rounds down, so an odd last row or column is not visited and keeps its previous
    // content in the expected image, which is how a stray write by an export shows up.
    for (int32_t i = 0; i < f.h / 2; ++i)
      for (int32_t j = 0; j < f.w / 2; ++j) {
        const int32_t x = 2 * j, y = 2 * i;
        const Q q{rgbAt(src, in, x, y), rgbAt(src, in, x + 1, y), rgbAt(src, in, x, y + 1),
                  rgbAt(src, in, x + 1, y + 1)};
        // The form is chosen by the block's left column. With eights and a width of 14, blocks is
        // 8: columns 0..7 take the block form and 8..13 the scalar one.
        const ref::QuadOut o = (x < blocks ? k.block : k.scalar)(q);
        dst.at(0, x, y) = uint8_t(o.y[0]), dst.at(0, x + 1, y) = uint8_t(o.y[1]);
        dst.at(0, x, y + 1) = uint8_t(o.y[2]), dst.at(0, x + 1, y + 1) = uint8_t(o.y[3]);
        // One U and one V serve all four pixels, so the chroma planes are indexed by block (j, i)
        // and not by pixel.
        dst.at(1, j, i) = uint8_t(o.u), dst.at(2, j, i) = uint8_t(o.v);
      }
  };
}

enum class Out { C3, BGR, AC4, P3 };

// An inverse kernel over the 2P pixels of a row: the block form over the
// first unit floor(2P/unit), the other form over the rest.
struct Inv {
  // Pixels per block. With a unit of 1 the blocks cover the whole even width and `rest` is not
  // called.
  int unit;
  PixelFn block, rest;
};

// Builds the expected RGB image pixel by pixel. Unlike the forward model it takes a single kernel,
// because the inverse results do not depend on the call's alignment.
std::function<void(const Image&, Image&, const CallFacts&)> inverse(Out out, Inv k) {
  return [=](const Image& src, Image& dst, const CallFacts& f) {
    // n drops an odd last column first, then blocks rounds n down to the unit. For a width of 7
    // and a unit of 4, n is 6 and blocks 4: columns 4 and 5 take the other form and column 6 stays
    // untouched.
    const int32_t n = f.w / 2 * 2, blocks = n / k.unit * k.unit;
    for (int32_t y = 0; y < f.h / 2 * 2; ++y)
      for (int32_t x = 0; x < n; ++x) {
        // Chroma is repeated, not interpolated: all four pixels of a 2 x 2 block read the same U
        // and V sample.
        const Px in{src.at(0, x, y), src.at(1, x / 2, y / 2), src.at(2, x / 2, y / 2)};
        const Px p = (x < blocks ? k.block : k.rest)(in);
        switch (out) {
          case Out::P3:
            for (size_t c = 0; c < 3; ++c) dst.at(c, x, y) = uint8_t(p[c]);
            break;
          case Out::C3:
          case Out::BGR:
            // The kernel's result is in R, G, B order; for BGR the index 2 - c puts B in the first
            // byte and R in the third.
            for (int64_t c = 0; c < 3; ++c) dst.at(0, 3 * x + c, y) = uint8_t(p[size_t(out == Out::BGR ? 2 - c : c)]);
            break;
          case Out::AC4:
            for (int64_t c = 0; c < 3; ++c) dst.at(0, 4 * x + c, y) = uint8_t(p[size_t(c)]);
            // The fourth byte is overwritten with 0 rather than preserved, so the model has to
            // store it too.
            dst.at(0, 4 * x + 3, y) = 0;
            break;
        }
      }
  };
}

// ---------------------------------------------------------------------------
// The exports
// ---------------------------------------------------------------------------

int32_t eights(int32_t w) { return w / 8 * 8; }
int32_t sixteens(int32_t w) { return w / 16 * 16; }
// Sends every column to the scalar form; a kernel built with it never calls its block form.
int32_t none(int32_t) { return 0; }
QuadFn q14Scalar(int64_t rY) {
  return [rY](const Q& q) { return ref::q14Scalar(q, rY); };
}
// Has to be defined above the kernels that copy it: objects in one source file are initialized in
// order of definition, and an earlier copy would hold an empty function.
QuadFn diffQuad = [](const Q& q) { return ref::differenceQuad(q, 0, 131071); };

// The two row-pair kernels differ only in the luma term given to the scalar form, 2 against 0. The
// block columns therefore agree for aligned and unaligned calls, and only the columns after them
// can tell the two apart.
const Fwd kRowPair{eights, ref::q14Block, q14Scalar(2)};
const Fwd kRowPairAligned{eights, ref::q14Block, q14Scalar(0)};
const Fwd kRowPairP3{none, ref::q14Block, diffQuad};
const Fwd kBgr{sixteens, ref::q15Block, diffQuad};

PixelFn q16(bool round) {
  return [round](const Px& p) { return ref::invQ16(p, ref::kQ16, round, round, round); };
}
const Inv kInvP3{1, q16(false), q16(false)};
// The null `rest` is allowed only because the unit is 1. With a larger unit, a width leaving a
// remainder would call an empty std::function, which throws.
const Inv kInvP3C3{1, [](const Px& p) { return ref::invHalfStep(p, ref::kQ13); }, nullptr};
const Inv kInvBgr{1, [](const Px& p) { return ref::invHalfStep(p, ref::kQ13High); }, nullptr};
// The only inverse here whose two forms both run: groups of four pixels, then a rounded form for
// the two that may remain of an even width.
const Inv kInvP3AC4{4, ref::invSixteenthStep, q16(true)};

SideShape pixels(int bytes, int32_t w, int32_t h) { return planesShape({int64_t(bytes) * w}, {h}, true); }
SideShape rgbPlanes(int32_t w, int32_t h) { return planesShape({w, w, w}, {h, h, h}, true); }
// Chroma sizes round down, matching the blocks that are written: a 3 x 3 region has 1 x 1 chroma
// planes, and a width of 1 has none.
SideShape yuvPlanes(int32_t w, int32_t h) { return planesShape({w, w / 2, w / 2}, {h, h / 2, h / 2}, false); }

using C = Check;
// The table is built on the first call and kept, so references into it stay valid. The tests
// address an export by its position. Each row also lists its argument checks in the order
// CheckOrder expects; a side given as a single pointer has no plane check.
const std::vector<Export>& exports() {
  static const std::vector<Export> table = {
      {"zoriRGBToYUV420_8u_C3P3R", [](int32_t w, int32_t h) { return pixels(3, w, h); }, yuvPlanes, false, true, false,
       true, false, 1, {C::SrcNull, C::DstNull, C::Size, C::DstPlanes},
       [](const Args& a) { return zoriRGBToYUV420_8u_C3P3R(a.src[0], a.srcSteps[0], a.dstP(), a.dstS(), a.roi); },
       forward(In::C3, kRowPair, kRowPairAligned), leftover},
      {"zoriRGBToYUV420_8u_C3P3", [](int32_t w, int32_t h) { return pixels(3, w, h); }, yuvPlanes, false, true, false,
       false, true, 1, {C::SrcNull, C::DstNull, C::Size, C::DstPlanes},
       [](const Args& a) { return zoriRGBToYUV420_8u_C3P3(a.src[0], a.dstP(), a.roi); },
       forward(In::C3, kRowPair, kRowPairAligned), leftover},
      {"zoriRGBToYUV420_8u_P3R", rgbPlanes, yuvPlanes, true, true, false, true, false, 1,
       {C::SrcNull, C::DstNull, C::Size, C::SrcPlanes, C::DstPlanes},
       [](const Args& a) { return zoriRGBToYUV420_8u_P3R(a.srcP(), a.srcSteps[0], a.dstP(), a.dstS(), a.roi); },
       forward(In::P3, kRowPairP3, kRowPairP3), leftover},
      {"zoriRGBToYUV420_8u_P3", rgbPlanes, yuvPlanes, true, true, false, false, true, 1,
       {C::SrcNull, C::DstNull, C::Size, C::SrcPlanes, C::DstPlanes},
       [](const Args& a) { return zoriRGBToYUV420_8u_P3(a.srcP(), a.dstP(), a.roi); },
       forward(In::P3, kRowPairP3, kRowPairP3), leftover},
      {"zoriBGRToYUV420_8u_AC4P3R", [](int32_t w, int32_t h) { return pixels(4, w, h); }, yuvPlanes, false, true,
       false, true, false, 1, {C::SrcNull, C::DstNull, C::Size, C::DstPlanes},
       [](const Args& a) { return zoriBGRToYUV420_8u_AC4P3R(a.src[0], a.srcSteps[0], a.dstP(), a.dstS(), a.roi); },
       forward(In::BGRA, kBgr, kBgr), leftover},
      {"zoriYUV420ToRGB_8u_P3R", yuvPlanes, rgbPlanes, true, true, true, false, false, 1,
       {C::SrcNull, C::DstNull, C::Size, C::SrcPlanes, C::DstPlanes},
       [](const Args& a) { return zoriYUV420ToRGB_8u_P3R(a.srcP(), a.srcS(), a.dstP(), a.dstSteps[0], a.roi); },
       inverse(Out::P3, kInvP3), leftover},
      {"zoriYUV420ToRGB_8u_P3", yuvPlanes, rgbPlanes, true, true, false, false, true, 1,
       {C::SrcNull, C::DstNull, C::Size, C::SrcPlanes, C::DstPlanes},
       [](const Args& a) { return zoriYUV420ToRGB_8u_P3(a.srcP(), a.dstP(), a.roi); }, inverse(Out::P3, kInvP3),
       leftover},
      {"zoriYUV420ToRGB_8u_P3C3R", yuvPlanes, [](int32_t w, int32_t h) { return pixels(3, w, h); }, true, false, true,
       false, false, 1, {C::SrcNull, C::DstNull, C::Size, C::SrcPlanes},
       [](const Args& a) { return zoriYUV420ToRGB_8u_P3C3R(a.srcP(), a.srcS(), a.dst[0], a.dstSteps[0], a.roi); },
       inverse(Out::C3, kInvP3C3), leftover},
      {"zoriYUV420ToRGB_8u_P3C3", yuvPlanes, [](int32_t w, int32_t h) { return pixels(3, w, h); }, true, false, false,
       false, true, 1, {C::SrcNull, C::DstNull, C::Size, C::SrcPlanes},
       [](const Args& a) { return zoriYUV420ToRGB_8u_P3C3(a.srcP(), a.dst[0], a.roi); }, inverse(Out::C3, kInvP3C3),
       leftover},
      {"zoriYUV420ToRGB_8u_P3AC4R", yuvPlanes, [](int32_t w, int32_t h) { return pixels(4, w, h); }, true, false, true,
       false, false, 1, {C::SrcNull, C::DstNull, C::Size, C::SrcPlanes},
       [](const Args& a) { return zoriYUV420ToRGB_8u_P3AC4R(a.srcP(), a.srcS(), a.dst[0], a.dstSteps[0], a.roi); },
       inverse(Out::AC4, kInvP3AC4), leftover},
      {"zoriYUV420ToBGR_8u_P3C3R", yuvPlanes, [](int32_t w, int32_t h) { return pixels(3, w, h); }, true, false, true,
       false, false, 2, {C::SrcNull, C::DstNull, C::Size, C::SrcPlanes},
       [](const Args& a) { return zoriYUV420ToBGR_8u_P3C3R(a.srcP(), a.srcS(), a.dst[0], a.dstSteps[0], a.roi); },
       inverse(Out::BGR, kInvBgr), leftover},
  };
  return table;
}

class Yuv420 : public ::testing::TestWithParam<size_t> {};

// Exports that accept a 1 x 1 region go through the common sweep. The BGR inverse rejects a width
// or height of 1 with an error, so it gets its own loops starting at 2.
TEST_P(Yuv420, MatchesModelOnEveryWidthHeightAndPlacement) {
  const Export& e = exports()[GetParam()];
  if (e.minSize == 1) return runSweep(e);
  // The BGR inverse takes 2 x 2 and more.
  for (int32_t w : sweepWidths())
    for (int32_t h = 2; h <= sweepCount(5, 3); ++h) {
      if (w < 2) continue;
      runCase(e, w, h, Arrangement::Random, seedOf(e.name.c_str()) + uint64_t(w * 8 + h));
      // A fatal assertion inside a helper returns only from that helper; without this check the
      // loops would run on and repeat the failure for every size.
      if (HasFatalFailure()) return;
    }
}
TEST_P(Yuv420, AlignedImages) { runAligned(exports()[GetParam()]); }
TEST_P(Yuv420, NoAllocation) { runNoAllocation(exports()[GetParam()]); }
TEST_P(Yuv420, CheckOrder) { runCheckOrder(exports()[GetParam()]); }

// The writing counterpart of rgbAt, and the two must agree on byte positions. Note the argument
// order: set takes the row first, Image::at the column. For BGRA, 4 * x + 2 - c places R at byte 2
// and B at byte 0.
void setRgb(CallSide& s, In l, int64_t x, int64_t y, const Px& p) {
  for (size_t c = 0; c < 3; ++c) {
    const auto v = uint8_t(p[c]);
    if (l == In::P3) s[c].set<uint8_t>(y, x, v);
    else if (l == In::C3) s[0].set<uint8_t>(y, 3 * x + int64_t(c), v);
    else s[0].set<uint8_t>(y, 4 * x + 2 - int64_t(c), v);
  }
}
// The planar flag is tested first, since planar and packed RGB exports share a name prefix. rfind
// with position 0 is a starts-with test. Every packed BGR source is taken to have four bytes per
// pixel.
In sourceOf(const Export& e) {
  return e.srcPlanar ? In::P3 : e.name.rfind("zoriBGR", 0) == 0 ? In::BGRA : In::C3;
}

TEST(Yuv420Kernels, RoundingEdgesInEveryColumn) {
  // The blocks on which each rounding term decides, each in every block
  // position of an 18-column row pair (the block columns and the scalar
  // block).
  for (const Export& e : exports()) {
    if (e.name.rfind("zoriYUV", 0) == 0) continue;  // an inverse: its sources are not RGB
    SCOPED_TRACE(e.name);
    constexpr int64_t quads = std::size(ref::kEdgeQuads);
    const In in = sourceOf(e);
    // Block position x / 2 in row pair i gets edge block (x / 2 + i) % quads, so each row pair
    // shifts the table by one and, over `quads` row pairs, each position meets each block. The
    // inner index 2 * r + x % 2 follows the order of Q: top left, top right, bottom left, bottom
    // right.
    auto edges = [&](CallSide& src) {
      for (int64_t i = 0; i < quads; ++i)
        for (int64_t x = 0; x < 18; ++x)
          for (int64_t r = 0; r < 2; ++r)
            setRgb(src, in, x, 2 * i + r, ref::kEdgeQuads[size_t((x / 2 + i) % quads)][size_t(2 * r + x % 2)]);
    };
    runCase(e, 18, int32_t(2 * quads), Arrangement::Random, seedOf(e.name.c_str()) + 3, filled(edges));
  }
}

TEST(Yuv420Kernels, AlignedKernelOnlyWhenEverythingIsAligned) {
  // (69, 0, 12) in the scalar columns 8..13: Y 22 from the unaligned
  // kernel, 21 from the aligned one.
  for (const Export& e : exports()) {
    if (e.name != "zoriRGBToYUV420_8u_C3P3R") continue;
    // A width of 14 leaves eight block columns and six scalar ones. With a single color
    // everywhere, a difference in the output can only come from the kernel chosen.
    runAlignmentChoice(e, 14, 2, [](CallSide& src) {
      for (int64_t y = 0; y < 2; ++y)
        for (int64_t x = 0; x < 14; ++x) setRgb(src, In::C3, x, y, {69, 0, 12});
    });
  }
}

// Range excludes its end, so the indices run to the last table row. Dropping the four letters
// "zori" leaves a name of letters, digits and underscores, as gtest requires, and it must be
// unique within the suite.
INSTANTIATE_TEST_SUITE_P(Exports, Yuv420, ::testing::Range(size_t(0), exports().size()),
                         [](const ::testing::TestParamInfo<size_t>& p) { return exports()[p.param].name.substr(4); });

// ---------------------------------------------------------------------------
// Worked values
// ---------------------------------------------------------------------------

TEST(Yuv420Rows, OneColorBackToRgb) {
  // (35, 175, 147) everywhere, 6 x 2.
  std::vector<uint8_t> y(12, 35), u(3, 175), v(3, 147);
  const uint8_t* src[3] = {y.data(), u.data(), v.data()};
  const int32_t steps[3] = {6, 3, 3};
  // 6 x 2 pixels need 36 bytes at three channels and 48 at four. The 0x77 filling makes sure the
  // zero in the fourth byte was really written.
  std::vector<uint8_t> planes(36), c3(36), bgr(36), ac4(48, 0x77);
  uint8_t* dst[3] = {planes.data(), planes.data() + 12, planes.data() + 24};
  ASSERT_EQ(zoriYUV420ToRGB_8u_P3R(src, steps, dst, 6, {6, 2}), StatusOk);
  ASSERT_EQ(zoriYUV420ToRGB_8u_P3C3R(src, steps, c3.data(), 18, {6, 2}), StatusOk);
  ASSERT_EQ(zoriYUV420ToBGR_8u_P3C3R(src, steps, bgr.data(), 18, {6, 2}), StatusOk);
  ASSERT_EQ(zoriYUV420ToRGB_8u_P3AC4R(src, steps, ac4.data(), 24, {6, 2}), StatusOk);
  for (size_t i = 0; i < 12; ++i) {
    // Green is 5 here and 4 in the packed results below: the planar and packed inverses use
    // different arithmetic, so their outputs must not be compared with each other.
    EXPECT_EQ((Px{dst[0][i], dst[1][i], dst[2][i]}), (Px{56, 5, 130}));
    EXPECT_EQ((Px{c3[3 * i], c3[3 * i + 1], c3[3 * i + 2]}), (Px{56, 4, 130}));
    EXPECT_EQ((Px{bgr[3 * i], bgr[3 * i + 1], bgr[3 * i + 2]}), (Px{130, 4, 56}));
    // i % 6 is the column. Columns 0..3 form the one block of four and give green 6; columns 4 and
    // 5 take the other form and give 5.
    const std::array<int, 4> want = i % 6 < 4 ? std::array<int, 4>{57, 6, 131, 0} : std::array<int, 4>{57, 5, 131, 0};
    EXPECT_EQ((std::array<int, 4>{ac4[4 * i], ac4[4 * i + 1], ac4[4 * i + 2], ac4[4 * i + 3]}), want) << i;
  }
}

TEST(Yuv420Rows, ScalarColumnsRoundTheLumaByAlignment) {
  // (69, 0, 12) in the scalar columns 8 and 9 of a 10 x 2 region: Y 22 from
  // the unaligned kernel, 21 from the aligned one; the block columns agree.
  alignas(16) static uint8_t rgb[2][64], y[2][32], u[16], v[16];
  // Eleven pixels are filled for a region ten wide, because the shifted run starts at pixel 1 and
  // reads up to pixel 10.
  for (int r = 0; r < 2; ++r)
    for (int x = 0; x < 11; ++x) rgb[r][3 * x] = 69, rgb[r][3 * x + 1] = 0, rgb[r][3 * x + 2] = 12;
  for (int offset : {0, 1}) {
    // Offset 1 moves each destination plane by one byte and the source by one whole pixel, three
    // bytes, so the colors stay the same while the 16-byte alignment is lost. The steps are
    // multiples of 16 in both runs.
    uint8_t* dst[3] = {y[0] + offset, u + offset, v + offset};
    const int32_t steps[3] = {32, 16, 16};
    ASSERT_EQ(zoriRGBToYUV420_8u_C3P3R(rgb[0] + 3 * offset, 64, dst, steps, {10, 2}), StatusOk);
    for (int r = 0; r < 2; ++r) {
      for (int x = 8; x < 10; ++x) EXPECT_EQ(y[r][x + offset], offset ? 22 : 21) << "offset " << offset << " x " << x;
      EXPECT_EQ(y[r][offset], 22) << "block columns, offset " << offset;
    }
  }
}

TEST(Yuv420Rows, OddSizesAndTinyRegions) {
  // 3 x 3: the top-left block only, 35; 1 x 1 writes nothing.
  std::vector<uint8_t> rgb(27, 200), out(9 + 2, 0x33);
  // Nine luma bytes are followed by one byte of U and one of V, all that a 3 x 3 region needs.
  uint8_t* dst[3] = {out.data(), out.data() + 9, out.data() + 10};
  const int32_t steps[3] = {3, 1, 1};
  ASSERT_EQ(zoriRGBToYUV420_8u_C3P3R(rgb.data(), 9, dst, steps, {3, 3}), StatusSizeNotMultiple);
  // Indices 2 and 5 are the odd last column and 6..8 the odd last row of the luma plane; they must
  // keep the filling.
  for (size_t i : {2u, 5u, 6u, 7u, 8u}) EXPECT_EQ(out[i], 0x33) << i;
  for (size_t i : {0u, 1u, 3u, 4u}) EXPECT_EQ(out[i], 200) << i;
  std::fill(out.begin(), out.end(), 0x33);
  ASSERT_EQ(zoriRGBToYUV420_8u_C3P3R(rgb.data(), 9, dst, steps, {1, 1}), StatusSizeNotMultiple);
  EXPECT_EQ(out, std::vector<uint8_t>(11, 0x33));
  const uint8_t* yuv[3] = {rgb.data(), rgb.data(), rgb.data()};
  std::vector<uint8_t> c3(27, 0x33);
  EXPECT_EQ(zoriYUV420ToRGB_8u_P3C3R(yuv, steps, c3.data(), 9, {1, 3}), StatusSizeNotMultiple);
  // The same 1 x 3 region is only a warning for the RGB inverse but an error for the BGR one,
  // whose minimum size is 2. Neither call may write a byte.
  EXPECT_EQ(zoriYUV420ToBGR_8u_P3C3R(yuv, steps, c3.data(), 9, {1, 3}), StatusBadSize);
  EXPECT_EQ(c3, std::vector<uint8_t>(27, 0x33));
}

}  // namespace
}  // namespace zorcc::test::yuv

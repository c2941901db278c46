// RGB to and from analog YUV 4:2:2: every export against a model of its
// rows (which form covers which pixels: blocks, pairs, the odd last pixel;
// the aligned kernel by the call's alignment; the whole image as one row for
// the step-less entries), over widths odd and even, heights 1..5, random and
// aligned arrangements, with guard bytes; the check order; no allocation;
// the worked rows and the two ways of the step-less entries at their
// threshold.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "yuv_subsampled_harness.h"

namespace zorcc::test::yuv {
namespace {

namespace ref = yuvref;
using PairFn = std::function<ref::PairOut(const Px&, const Px&)>;
using PixelFn = std::function<Px(const Px&)>;

// ---------------------------------------------------------------------------
// Models
// ---------------------------------------------------------------------------

bool asOneRow(int32_t w, int32_t h) { return int64_t(w) * h >= 256 && w % 2 == 0; }

// A forward kernel: blocks (the first 16 floor(n/16) pixels), pairs, odd.
struct Fwd {
  // Both forms take two neighboring pixels and return two Y with one shared U and V; they differ
  // in rounding, so the position in the row decides the exact result.
  PairFn block, pair;
  PixelFn odd;
};

// Results of one row before narrowing to bytes. u and v hold one entry per pair, plus one for an
// odd last pixel.
struct Row422 {
  std::vector<int> y, u, v;
};
// Splits a row into blocks, pairs and an odd pixel. For 19 pixels, 0..15 take the block form, 16
// and 17 the pair form, and 18 the odd form, whose chroma goes to entry 9 of 10.
Row422 forwardRow(const std::vector<Px>& row, const Fwd& k) {
  const size_t n = row.size();
  Row422 out{std::vector<int>(n), std::vector<int>((n + 1) / 2), std::vector<int>((n + 1) / 2)};
  const size_t blocks = n / 16 * 16;
  // Written as x + 2 <= n because n is unsigned: n - 2 would wrap around for a row of one pixel.
  for (size_t x = 0; x + 2 <= n; x += 2) {
    const ref::PairOut o = (x < blocks ? k.block : k.pair)(row[x], row[x + 1]);
    out.y[x] = o.y0, out.y[x + 1] = o.y1, out.u[x / 2] = o.u, out.v[x / 2] = o.v;
  }
  if (n % 2 == 1) {
    const Px o = k.odd(row[n - 1]);
    out.y[n - 1] = o[0], out.u[n / 2] = o[1], out.v[n / 2] = o[2];
  }
  return out;
}

Px rgbAt(const Image& img, bool planar, int64_t x, int64_t y) {
  if (planar) return {img.at(0, x, y), img.at(1, x, y), img.at(2, x, y)};
  return {img.at(0, 3 * x, y), img.at(0, 3 * x + 1, y), img.at(0, 3 * x + 2, y)};
}

// The model of a forward export: its rows, or the whole image as one row.
std::function<void(const Image&, Image&, const CallFacts&)> forward(bool planarSrc, bool packed, Fwd unaligned,
                                                                    Fwd aligned, bool stepLess) {
  return [=](const Image& src, Image& dst, const CallFacts& f) {
    // Only entries without steps may join rows, since their rows lie back to back. The width must
    // also be even, or pairs would reach across a row's end.
    const bool oneRow = stepLess && asOneRow(f.w, f.h);
    // The joined row takes the unaligned kernel even when the call is aligned; the same entry
    // going row by row still follows the alignment.
    const Fwd& k = f.aligned && !oneRow ? aligned : unaligned;
    std::vector<std::vector<Px>> rows;
    for (int32_t y = 0; y < f.h; ++y) {
      std::vector<Px> r;
      for (int32_t x = 0; x < f.w; ++x) r.push_back(rgbAt(src, planarSrc, x, y));
      rows.push_back(r);
    }
    if (oneRow) {
      std::vector<Px> all;
      for (const auto& r : rows) all.insert(all.end(), r.begin(), r.end());
      // Joining moves the block limits: 18 x 16 is 288 pixels, exactly 18 blocks, so all of it
      // takes the block form. Row by row, the last two pixels of each row would take the pair form
      // instead.
      const Row422 o = forwardRow(all, k);
      for (int32_t y = 0; y < f.h; ++y)
        for (int32_t x = 0; x < f.w; ++x) {
          dst.at(0, x, y) = uint8_t(o.y[size_t(y * f.w + x)]);
          // One chroma sample per pair. As the width is even here, each row starts on a pair, and
          // (y * w + x) / 2 runs on through the rows without a gap.
          if (x % 2 == 0) {
            dst.at(1, x / 2, y) = uint8_t(o.u[size_t((y * f.w + x) / 2)]);
            dst.at(2, x / 2, y) = uint8_t(o.v[size_t((y * f.w + x) / 2)]);
          }
        }
      return;
    }
    for (int32_t y = 0; y < f.h; ++y) {
      const Row422 o = forwardRow(rows[size_t(y)], k);
      for (int32_t x = 0; x < f.w; ++x) {
        if (packed) {
          dst.at(0, 2 * x, y) = uint8_t(o.y[size_t(x)]);
          // The second byte of a pixel: U for even pixels, V for odd ones;
          // an odd last pixel carries its own U.
          dst.at(0, 2 * x + 1, y) = uint8_t(x % 2 == 0 ? o.u[size_t(x / 2)] : o.v[size_t(x / 2)]);
        } else {
          dst.at(0, x, y) = uint8_t(o.y[size_t(x)]);
          // Both pixels of a pair store the same chroma value at x / 2, so the second write
          // changes nothing; an odd last pixel fills the extra entry of the rounded-up plane.
          dst.at(1, x / 2, y) = uint8_t(o.u[size_t(x / 2)]);
          dst.at(2, x / 2, y) = uint8_t(o.v[size_t(x / 2)]);
        }
      }
    }
  };
}

// An inverse kernel: the block form over the first unit floor(n/unit)
// pixels, the pair form up to the last even count, the odd form.
struct Inv {
  // Has to be even, so that the blocks never reach past the even part of the row and the pair form
  // starts on a pair.
  int unit;
  PixelFn block, pair, odd;
};

// Each pixel is converted on its own, its chroma already looked up by inputRow; only its position
// selects the form. With 7 pixels and a unit of 4, pixels 0..3 are a block, 4 and 5 the pair, and
// 6 the odd one.
std::vector<Px> inverseRow(const std::vector<Px>& in, const Inv& k) {
  const size_t n = in.size(), blocks = n / size_t(k.unit) * size_t(k.unit), even = n & ~size_t(1);
  std::vector<Px> out(n);
  for (size_t x = 0; x < n; ++x) out[x] = (x < blocks ? k.block : x < even ? k.pair : k.odd)(in[x]);
  return out;
}

enum class Out { C3, AC4, P3 };

// x counts pixels for every layout. The four-channel case also clears the fourth byte, which the
// exports overwrite as well.
void putRgb(Image& dst, Out o, int64_t x, int64_t y, const Px& p) {
  if (o == Out::P3) {
    for (size_t c = 0; c < 3; ++c) dst.at(c, x, y) = uint8_t(p[c]);
    return;
  }
  const int64_t ch = o == Out::C3 ? 3 : 4;
  for (int64_t c = 0; c < 3; ++c) dst.at(0, ch * x + c, y) = uint8_t(p[size_t(c)]);
  if (o == Out::AC4) dst.at(0, ch * x + 3, y) = 0;
}

// The inputs of row y's pixels: planar (Y, its pair's U and V) or packed.
std::vector<Px> inputRow(const Image& src, bool packed, int32_t w, int32_t y) {
  std::vector<Px> in;
  for (int32_t x = 0; x < w; ++x) {
    if (!packed) {
      in.push_back({src.at(0, x, y), src.at(1, x / 2, y), src.at(2, x / 2, y)});
    } else if (w % 2 == 1 && x == w - 1) {
      // The odd last pixel has its own Y and U but no V, and borrows the V of the pair before it.
      // For a width of 3 these are bytes 4, 5 and 3. A width of 1 would give byte -1, so the
      // caller must handle it before coming here.
      in.push_back({src.at(0, 2 * w - 2, y), src.at(0, 2 * w - 1, y), src.at(0, 2 * w - 3, y)});
    } else {
      // A pair takes four bytes: Y, U, Y, V. Pixel 3 belongs to the pair at byte 4 and reads Y at
      // 6, U at 5 and V at 7.
      const int64_t pair = 4 * (x / 2);
      in.push_back({src.at(0, pair + 2 * (x % 2), y), src.at(0, pair + 1, y), src.at(0, pair + 3, y)});
    }
  }
  return in;
}

std::function<void(const Image&, Image&, const CallFacts&)> inverse(bool packed, Out out, Inv k, bool stepLess) {
  return [=](const Image& src, Image& dst, const CallFacts& f) {
    // As in the forward model, the rows of a large enough image of even width are converted as
    // one, so blocks of 16 run across row ends. Each pixel's chroma is still looked up in its own
    // row first.
    if (stepLess && asOneRow(f.w, f.h)) {
      std::vector<Px> all;
      for (int32_t y = 0; y < f.h; ++y) {
        const auto r = inputRow(src, packed, f.w, y);
        all.insert(all.end(), r.begin(), r.end());
      }
      const auto o = inverseRow(all, k);
      for (int32_t y = 0; y < f.h; ++y)
        for (int32_t x = 0; x < f.w; ++x) putRgb(dst, out, x, y, o[size_t(y * f.w + x)]);
      return;
    }
    for (int32_t y = 0; y < f.h; ++y) {
      // Must come before inputRow, which would look for a V in front of the row.
      if (packed && f.w == 1) {
        // One pixel: Y and U only, V taken equal to U, unrounded.
        const Px p{src.at(0, 0, y), src.at(0, 1, y), src.at(0, 1, y)};
        putRgb(dst, out, 0, y, ref::invQ16(p, ref::kQ16, false, false, false));
        continue;
      }
      const auto o = inverseRow(inputRow(src, packed, f.w, y), k);
      for (int32_t x = 0; x < f.w; ++x) putRgb(dst, out, x, y, o[size_t(x)]);
    }
  };
}

// ---------------------------------------------------------------------------
// The exports
// ---------------------------------------------------------------------------

PairFn q15Pair(int r) {
  return [r](const Px& a, const Px& b) { return ref::q15Pair(a, b, r); };
}
PairFn diffPair(int64_t rY, int64_t rC) {
  return [=](const Px& a, const Px& b) { return ref::differencePair(a, b, rY, rC); };
}
PixelFn odd(int64_t rU, int64_t rV) {
  return [=](const Px& p) { return ref::oddPixel(p, rU, rV); };
}
// The weights arrive by reference, but capturing by value copies them into the returned function.
PixelFn q16(const ref::Weights& w, bool round) {
  return [=](const Px& p) { return ref::invQ16(p, w, round, round, round); };
}
// Defined ahead of the kernels below, which copy it during initialization; moved after them, it
// would still be empty when copied.
PixelFn halfStepQ13 = [](const Px& p) { return ref::invHalfStep(p, ref::kQ13); };

const Fwd kC3C2{q15Pair(1), diffPair(32768, 32768), [](const Px& p) { return ref::difference1(p, 32768, 32768); }};
const Fwd kC3P3{q15Pair(0), diffPair(0, 65535), odd(16383, 32767)};
// The q15 form does the blocks in the unaligned kernel and the pairs in the aligned one. That is
// why white gives 254 in the blocks of one and in the pairs of the other. The odd pixel is the
// same in both.
const Fwd kC3P3Aligned{ref::q14Pair, q15Pair(0), odd(16383, 32767)};
const Fwd kP3{ref::planarQ15Pair, diffPair(0, 65535), odd(0, 0)};

// Blocks and remaining pixels round differently: (20, 6, 135) becomes (27, 63, 0) inside a block
// and (28, 64, 0) after it.
const Inv kInvC2C3{16, halfStepQ13, q16(ref::kQ16, true), q16(ref::kQ16, true)};
// Differs from the packed-output kernel below only in the odd last pixel, which gives green 63
// here and 64 there for (20, 6, 135).
const Inv kInvP3{16, halfStepQ13, q16(ref::kQ16, false), ref::invQ13};
const Inv kInvP3C3{16, halfStepQ13, q16(ref::kQ16, false), q16(ref::kQ16, false)};
// With blocks of four, a row of 5 already has a block and an odd pixel, where the other inverses
// need 16 pixels for their first block.
const Inv kInvP3AC4{4, ref::invSixteenthStep, q16(ref::kQ16, false), q16(ref::kQ16, false)};

SideShape pixels(int bytes, int32_t w, int32_t h) { return planesShape({int64_t(bytes) * w}, {h}, true); }
SideShape rgbPlanes(int32_t w, int32_t h) { return planesShape({w, w, w}, {h, h, h}, true); }
SideShape yuvPlanes(int32_t w, int32_t h) {
  // Chroma widths round up, so an odd last pixel has its own sample, and the planes keep the full
  // height because only columns are subsampled.
  return planesShape({w, (w + 1) / 2, (w + 1) / 2}, {h, h, h}, false);
}
// Odd sizes are converted completely in 4:2:2, so no size that passes the checks leads to a
// warning.
StatusCode ok(int32_t, int32_t) { return StatusOk; }

using C = Check;
// Built once, on the first call, and addressed by position from the tests. Of the forward entries
// only the two from packed to planar have a separate aligned kernel; the others pass the same one
// twice. The last argument of a model must be true just for the entries without steps.
const std::vector<Export>& exports() {
  static const std::vector<Export> table = {
      {"zoriRGBToYUV422_8u_C3C2R", [](int32_t w, int32_t h) { return pixels(3, w, h); },
       [](int32_t w, int32_t h) { return pixels(2, w, h); }, false, false, false, false, false, 1,
       {C::SrcNull, C::DstNull, C::Size},
       [](const Args& a) { return zoriRGBToYUV422_8u_C3C2R(a.src[0], a.srcSteps[0], a.dst[0], a.dstSteps[0], a.roi); },
       forward(false, true, kC3C2, kC3C2, false), ok},
      {"zoriRGBToYUV422_8u_C3P3R", [](int32_t w, int32_t h) { return pixels(3, w, h); }, yuvPlanes, false, true, false,
       true, false, 1, {C::SrcNull, C::DstNull, C::Size, C::DstPlanes},
       [](const Args& a) { return zoriRGBToYUV422_8u_C3P3R(a.src[0], a.srcSteps[0], a.dstP(), a.dstS(), a.roi); },
       forward(false, false, kC3P3, kC3P3Aligned, false), ok},
      {"zoriRGBToYUV422_8u_C3P3", [](int32_t w, int32_t h) { return pixels(3, w, h); }, yuvPlanes, false, true, false,
       false, true, 1, {C::SrcNull, C::DstNull, C::Size, C::DstPlanes},
       [](const Args& a) { return zoriRGBToYUV422_8u_C3P3(a.src[0], a.dstP(), a.roi); },
       forward(false, false, kC3P3, kC3P3Aligned, true), ok},
      {"zoriRGBToYUV422_8u_P3R", rgbPlanes, yuvPlanes, true, true, false, true, false, 1,
       {C::SrcNull, C::DstNull, C::Size, C::SrcPlanes, C::DstPlanes},
       [](const Args& a) { return zoriRGBToYUV422_8u_P3R(a.srcP(), a.srcSteps[0], a.dstP(), a.dstS(), a.roi); },
       forward(true, false, kP3, kP3, false), ok},
      {"zoriRGBToYUV422_8u_P3", rgbPlanes, yuvPlanes, true, true, false, false, true, 1,
       {C::SrcNull, C::DstNull, C::Size, C::SrcPlanes, C::DstPlanes},
       [](const Args& a) { return zoriRGBToYUV422_8u_P3(a.srcP(), a.dstP(), a.roi); }, forward(true, false, kP3, kP3, true),
       ok},
      {"zoriYUV422ToRGB_8u_C2C3R", [](int32_t w, int32_t h) { return pixels(2, w, h); },
       [](int32_t w, int32_t h) { return pixels(3, w, h); }, false, false, false, false, false, 1,
       {C::SrcNull, C::DstNull, C::Size},
       [](const Args& a) { return zoriYUV422ToRGB_8u_C2C3R(a.src[0], a.srcSteps[0], a.dst[0], a.dstSteps[0], a.roi); },
       inverse(true, Out::C3, kInvC2C3, false), ok},
      {"zoriYUV422ToRGB_8u_P3R", yuvPlanes, rgbPlanes, true, true, true, false, false, 1,
       {C::SrcNull, C::DstNull, C::Size, C::SrcPlanes, C::DstPlanes},
       [](const Args& a) { return zoriYUV422ToRGB_8u_P3R(a.srcP(), a.srcS(), a.dstP(), a.dstSteps[0], a.roi); },
       inverse(false, Out::P3, kInvP3, false), ok},
      {"zoriYUV422ToRGB_8u_P3C3R", yuvPlanes, [](int32_t w, int32_t h) { return pixels(3, w, h); }, true, false, true,
       false, false, 1, {C::SrcNull, C::DstNull, C::Size, C::SrcPlanes},
       [](const Args& a) { return zoriYUV422ToRGB_8u_P3C3R(a.srcP(), a.srcS(), a.dst[0], a.dstSteps[0], a.roi); },
       inverse(false, Out::C3, kInvP3C3, false), ok},
      {"zoriYUV422ToRGB_8u_P3AC4R", yuvPlanes, [](int32_t w, int32_t h) { return pixels(4, w, h); }, true, false, true,
       false, false, 1, {C::SrcNull, C::DstNull, C::Size, C::SrcPlanes},
       [](const Args& a) { return zoriYUV422ToRGB_8u_P3AC4R(a.srcP(), a.srcS(), a.dst[0], a.dstSteps[0], a.roi); },
       inverse(false, Out::AC4, kInvP3AC4, false), ok},
      {"zoriYUV422ToRGB_8u_P3", yuvPlanes, rgbPlanes, true, true, false, false, true, 1,
       {C::SrcNull, C::DstNull, C::Size, C::SrcPlanes, C::DstPlanes},
       [](const Args& a) { return zoriYUV422ToRGB_8u_P3(a.srcP(), a.dstP(), a.roi); },
       inverse(false, Out::P3, kInvP3, true), ok},
      {"zoriYUV422ToRGB_8u_P3C3", yuvPlanes, [](int32_t w, int32_t h) { return pixels(3, w, h); }, true, false, false,
       false, true, 1, {C::SrcNull, C::DstNull, C::Size, C::SrcPlanes},
       [](const Args& a) { return zoriYUV422ToRGB_8u_P3C3(a.srcP(), a.dst[0], a.roi); },
       inverse(false, Out::C3, kInvP3C3, true), ok},
  };
  return table;
}

class Yuv422 : public ::testing::TestWithParam<size_t> {};

TEST_P(Yuv422, MatchesModelOnEveryWidthHeightAndPlacement) { runSweep(exports()[GetParam()]); }
TEST_P(Yuv422, AlignedImages) { runAligned(exports()[GetParam()]); }
TEST_P(Yuv422, NoAllocation) { runNoAllocation(exports()[GetParam()]); }
TEST_P(Yuv422, CheckOrder) { runCheckOrder(exports()[GetParam()]); }

// Must match rgbAt byte for byte, but writes to the source of the call; set takes the row before
// the column.
void setRgb(CallSide& s, bool planar, int64_t x, int64_t y, const Px& p) {
  for (size_t c = 0; c < 3; ++c) {
    if (planar) s[c].set<uint8_t>(y, x, uint8_t(p[c]));
    else s[0].set<uint8_t>(y, 3 * x + int64_t(c), uint8_t(p[c]));
  }
}

TEST(Yuv422Kernels, RoundingEdgesInEveryColumn) {
  // The pairs on which each rounding term decides, each in every pair
  // position of a 19-pixel row (the blocks and the scalar pair), and the
  // single pixels in its odd last column.
  for (const Export& e : exports()) {
    if (e.name.rfind("zoriYUV", 0) == 0) continue;  // an inverse: its sources are not RGB
    SCOPED_TRACE(e.name);
    constexpr int64_t pairs = std::size(ref::kEdgePairs), pixels = std::size(ref::kEdgePixels);
    const bool planar = e.srcPlanar;
    // Columns 0..17 hold nine pairs, taken from the pair table shifted by one for each row; column
    // 18 gets the single pixel of that row. The height is the number of single pixels, so the pair
    // table must not be the longer one, or some pairs would miss some positions.
    auto edges = [&](CallSide& src) {
      for (int64_t y = 0; y < pixels; ++y) {
        for (int64_t x = 0; x < 18; ++x)
          setRgb(src, planar, x, y, ref::kEdgePairs[size_t((x / 2 + y) % pairs)][size_t(x % 2)]);
        setRgb(src, planar, 18, y, ref::kEdgePixels[size_t(y)]);
      }
    };
    runCase(e, 19, int32_t(pixels), Arrangement::Random, seedOf(e.name.c_str()) + 3, filled(edges));
  }
}

TEST(Yuv422Kernels, AlignedKernelOnlyWhenEverythingIsAligned) {
  // White: the aligned kernel's blocks give Y 255 and its pairs 254, the
  // unaligned kernel's blocks 254 and its pairs 255.
  for (const Export& e : exports()) {
    if (e.name != "zoriRGBToYUV422_8u_C3P3R") continue;
    // 35 pixels make two blocks of 16, one pair and one odd pixel, so one row shows each form of
    // the chosen kernel.
    runAlignmentChoice(e, 35, 2, [](CallSide& src) {
      for (int64_t y = 0; y < 2; ++y)
        for (int64_t x = 0; x < 35; ++x) setRgb(src, false, x, y, {255, 255, 255});
    });
  }
}

TEST(Yuv422StepLess, ImagesAroundTheOneRowThreshold) {
  // 16 x 16 is one row of 256 pixels, 16 x 15, 18 x 14 and 2 x 127 (254,
  // the most an even width gives below 256) go row by row, 18 x 16 is one
  // row, odd widths always row by row.
  for (const Export& e : exports()) {
    // The other exports have steps and never join rows, so the threshold means nothing to them.
    if (!e.stepLess) continue;
    for (auto [w, h] :
         {std::pair{16, 16}, {16, 15}, {18, 14}, {2, 127}, {18, 16}, {17, 20}, {15, 20}, {128, 2}, {2, 128}}) {
      runCase(e, w, h, Arrangement::Random, uint64_t(w * 100 + h));
      // The aligned run matters on both sides of the threshold: below it the aligned kernel is
      // expected, from it on the unaligned one in spite of the alignment.
      runCase(e, w, h, Arrangement::Aligned, uint64_t(w * 100 + h + 1));
      if (HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Exports, Yuv422, ::testing::Range(size_t(0), exports().size()),
                         [](const ::testing::TestParamInfo<size_t>& p) { return exports()[p.param].name.substr(4); });

// ---------------------------------------------------------------------------
// Worked rows
// ---------------------------------------------------------------------------

std::vector<uint8_t> fill(size_t n, uint8_t v) { return std::vector<uint8_t>(n, v); }

// One row of (20, 6, 135) through the planar inverses.
std::vector<Px> planarRow(int32_t w, int ch, StatusCode (*fn)(const uint8_t* const*, const int32_t*, uint8_t*, int32_t,
                                                               RoiSize)) {
  // w + 1 before halving gives an odd last pixel its own chroma sample; a width of 5 needs three.
  auto y = fill(size_t(w), 20), u = fill(size_t(w + 1) / 2, 6), v = fill(size_t(w + 1) / 2, 135);
  const uint8_t* src[3] = {y.data(), u.data(), v.data()};
  const int32_t steps[3] = {w, (w + 1) / 2, (w + 1) / 2};
  std::vector<uint8_t> out(size_t(w * ch), 0x77);
  // EXPECT and not ASSERT, because gtest's fatal assertions can only be used in functions
  // returning void.
  EXPECT_EQ(fn(src, steps, out.data(), w * ch, {w, 1}), StatusOk);
  std::vector<Px> px;
  for (int32_t x = 0; x < w; ++x) {
    px.push_back({out[size_t(ch * x)], out[size_t(ch * x + 1)], out[size_t(ch * x + 2)]});
    if (ch == 4) {
      EXPECT_EQ(out[size_t(4 * x + 3)], 0);
    }
  }
  return px;
}

TEST(Yuv422Rows, InverseRowsOfOneColor) {
  // The three results (20, 6, 135) can give, one step apart in red or green, so each pixel reveals
  // which form converted it.
  const Px a{27, 64, 0}, b{27, 63, 0}, c{28, 64, 0};
  {
    // The buffers are sized for 17 pixels and serve width 3 too, as a single row reads only their
    // beginning.
    auto y = fill(17, 20), u = fill(9, 6), v = fill(9, 135);
    const uint8_t* src[3] = {y.data(), u.data(), v.data()};
    for (int32_t w : {3, 17}) {
      const int32_t steps[3] = {w, (w + 1) / 2, (w + 1) / 2};
      std::vector<uint8_t> r(static_cast<size_t>(w)), g(static_cast<size_t>(w)), bl(static_cast<size_t>(w));
      uint8_t* dst[3] = {r.data(), g.data(), bl.data()};
      ASSERT_EQ(zoriYUV422ToRGB_8u_P3R(src, steps, dst, w, {w, 1}), StatusOk);
      for (int32_t x = 0; x < w; ++x) {
        // Width 3 has no block: the pair gives a and the odd pixel b. At width 17 the sixteen
        // block pixels and the odd one all give b.
        const Px want = w == 3 ? (x < 2 ? a : b) : b;
        EXPECT_EQ((Px{r[size_t(x)], g[size_t(x)], bl[size_t(x)]}), want) << "P3R width " << w << " pixel " << x;
      }
    }
  }
  const auto p3c3 = planarRow(17, 3, zoriYUV422ToRGB_8u_P3C3R);
  for (int x = 0; x < 17; ++x) EXPECT_EQ(p3c3[size_t(x)], x < 16 ? b : a) << x;
  const auto p3ac4 = planarRow(5, 4, zoriYUV422ToRGB_8u_P3AC4R);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(p3ac4[size_t(x)], x < 4 ? c : a) << x;
  for (int32_t w : {3, 17}) {
    std::vector<uint8_t> packed;
    // Even pixels carry U and odd ones V. Both widths are odd, so the row ends in a Y and U, and
    // the last pixel takes its V from the pixel before it.
    for (int32_t x = 0; x < w; ++x) packed.insert(packed.end(), {20, uint8_t(x % 2 == 0 ? 6 : 135)});
    std::vector<uint8_t> out(size_t(3 * w));
    ASSERT_EQ(zoriYUV422ToRGB_8u_C2C3R(packed.data(), 2 * w, out.data(), 3 * w, {w, 1}), StatusOk);
    for (int32_t x = 0; x < w; ++x)
      EXPECT_EQ((Px{out[size_t(3 * x)], out[size_t(3 * x + 1)], out[size_t(3 * x + 2)]}), w == 3 || x == 16 ? c : b)
          << "C2C3R width " << w << " pixel " << x;
  }
}

TEST(Yuv422Rows, PackedOnePixelWideTakesVFromU) {
  // 60, 28 followed by 60, 228: the one-pixel region reads 60, 28 only.
  const uint8_t packed[4] = {60, 28, 60, 228};
  uint8_t out[3] = {};
  ASSERT_EQ(zoriYUV422ToRGB_8u_C2C3R(packed, 4, out, 3, {1, 1}), StatusOk);
  // With V equal to U, 28, red falls to 0. The two-pixel call below reads the real V, 228, from
  // the same bytes and gets red 174.
  EXPECT_EQ((Px{out[0], out[1], out[2]}), (Px{0, 157, 0}));
  uint8_t pair[6] = {};
  ASSERT_EQ(zoriYUV422ToRGB_8u_C2C3R(packed, 4, pair, 6, {2, 1}), StatusOk);
  EXPECT_EQ((Px{pair[0], pair[1], pair[2]}), (Px{174, 41, 0}));
}

TEST(Yuv422Rows, PackedOddWidthWritesYAndUOfTheLastPixel) {
  // Width 3: Y0 U01 Y1 V01 Y2 U2, and nothing after the sixth byte.
  const uint8_t rgb[9] = {0, 0, 255, 0, 0, 255, 0, 0, 255};
  // The last two bytes are guards: a V stored for the third pixel would land beyond the six bytes
  // that the row owns.
  uint8_t out[8] = {0, 0, 0, 0, 0, 0, 0x5A, 0x5A};
  ASSERT_EQ(zoriRGBToYUV422_8u_C3C2R(rgb, 9, out, 8, {3, 1}), StatusOk);
  // Blue gives Y 29, U 239 and V 102. The last pixel repeats 29 and 239 from its own color, and
  // its V is not stored anywhere.
  EXPECT_EQ(std::vector<uint8_t>(out, out + 8), (std::vector<uint8_t>{29, 239, 29, 102, 29, 239, 0x5A, 0x5A}));
}

}  // namespace
}  // namespace zorcc::test::yuv

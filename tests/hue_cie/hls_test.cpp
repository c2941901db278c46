// HLS both ways: the worked values of the encoding, every export against the
// per-pixel model (which pixels take the groups and which the tail, with the
// machine's own reciprocal estimates) over widths, heights, placements and
// padded and bottom-up steps with guarded planes; exhaustive 8-bit sweeps
// against the model and a textbook hexcone; check orders; no allocation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "hue_cie/color_harness.h"
#include "hue_cie/hls_model.h"
#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc::test {
namespace {

using color::Args;
using color::Export;
using color::inGroups;
using color::Shape;
using color::Tri;
using hls::Path;
using hls::Recip;

using color::convertRow;
using color::expectStepsRoundDown;
using color::expectThinCheckOrder;
using color::thin;

// The export signature used by the one-row helpers. Callers name T explicitly because a braced
// pixel gives the compiler nothing to deduce it from.
template <typename T>
using Fn = color::ThinFn<T>;

// ---------------------------------------------------------------------------
// One-row calls for the worked values
// ---------------------------------------------------------------------------

// The pixel through the tail (a row of one) and through a group (a row of
// `group` copies).
template <typename T>
struct BothPaths {
  // Both hold the first pixel of their row. The tail result comes from a row too short to fill a
  // group.
  Tri<T> tail, group;
};
// `group` has to match the number of pixels the export takes at once (8 for 8u C3, 4 for the
// 16-bit exports and the inverse 32f one). With a smaller value the second row would run through
// the tail as well, and the test would compare the tail with itself.
template <typename T>
BothPaths<T> bothPaths(Fn<T> fn, const Tri<T>& px, int group) {
  return {convertRow(fn, {px})[0], convertRow(fn, std::vector<Tri<T>>(size_t(group), px))[0]};
}

// One line of a worked table: the input pixel and the codes expected from either path.
template <typename T>
struct Worked {
  Tri<T> in, out;
};

// The primaries and their mixes all have sum 255, so L is 127.5 truncated to 127. Yellow ties R
// with G; R is tested first, giving 60 degrees and 60 * 0.7083333 = 42.5, hence 42. Magenta gives
// -60, corrected to 300 degrees, then 212.5 and 212. The last two rows sit on either side of the
// lv > 127.5 switch between the two denominators.
TEST(HlsWorkedValues, RgbToHls8uBothPaths) {
  const Worked<uint8_t> cases[] = {
      {{255, 0, 0}, {0, 127, 255}},     {{0, 255, 0}, {85, 127, 255}},    {{0, 0, 255}, {170, 127, 255}},
      {{255, 255, 0}, {42, 127, 255}},  {{0, 255, 255}, {127, 127, 255}}, {{255, 0, 255}, {212, 127, 255}},
      {{100, 100, 100}, {0, 100, 0}},   {{0, 0, 0}, {0, 0, 0}},           {{255, 255, 255}, {0, 255, 0}},
      {{200, 56, 56}, {0, 128, 144}},  // sum 256: den = 510 - sum = 254 (255 * 144 / 254 = 144.6)
      {{200, 54, 54}, {0, 127, 146}},  // sum 254: den = sum
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(color::show(c.in));
    // A row of 8 fills one group of the C3 export, so the group result uses the raw reciprocal
    // estimate while the tail uses the refined one.
    const auto got = bothPaths<uint8_t>(zoriRGBToHLS_8u_C3R, c.in, 8);
    for (const Tri<uint8_t>& v : {got.tail, got.group}) {
      EXPECT_EQ(v[0], c.out[0]);
      EXPECT_EQ(v[1], c.out[1]);
      // Quotients that are whole numbers may truncate one lower with either
      // reciprocal.
      EXPECT_TRUE(v[2] == c.out[2] || (c.out[2] == 255 && v[2] == 254)) << +v[2];
    }
  }
  // The largest hue code is 254: a full turn is never reached.
  EXPECT_EQ(bothPaths<uint8_t>(zoriRGBToHLS_8u_C3R, {255, 0, 1}, 8).tail[0], 254);
  // One step of blue makes the hue -60 / 255 = -0.235 degrees, corrected to 359.765; times
  // 0.7083333 that is 254.8, truncated to 254.
  EXPECT_EQ(bothPaths<uint8_t>(zoriRGBToHLS_8u_C3R, {255, 0, 1}, 8).group[0], 254);
}

// The 16-bit tables follow the 8u pattern with a hue factor of 182.04167: yellow's 60 degrees give
// 10922.5, truncated to 10922, and magenta's 300 give 54612.5, truncated to 54612.
TEST(HlsWorkedValues, RgbToHls16u16s32f) {
  const Worked<uint16_t> cases16[] = {
      {{65535, 0, 0}, {0, 32767, 65535}},         {{0, 65535, 0}, {21845, 32767, 65535}},
      {{0, 0, 65535}, {43690, 32767, 65535}},     {{65535, 65535, 0}, {10922, 32767, 65535}},
      {{0, 65535, 65535}, {32767, 32767, 65535}}, {{65535, 0, 65535}, {54612, 32767, 65535}},
      {{1234, 1234, 1234}, {0, 1234, 0}},
  };
  for (const auto& c : cases16) {
    SCOPED_TRACE(color::show(c.in));
    const auto v = bothPaths<uint16_t>(zoriRGBToHLS_16u_C3R, c.in, 4);
    for (const auto& got : {v.tail, v.group}) {
      EXPECT_EQ(got[0], c.out[0]);
      EXPECT_EQ(got[1], c.out[1]);
      EXPECT_TRUE(got[2] == c.out[2] || (c.out[2] == 65535 && got[2] == 65534)) << got[2];
    }
    // 16s is the 16u result of sample + 32768, minus 32768.
    const Tri<int16_t> s{int16_t(c.in[0] - 32768), int16_t(c.in[1] - 32768), int16_t(c.in[2] - 32768)};
    // S is not compared with the table here, since a whole quotient may truncate one lower. What
    // is required is that group and tail agree on all three channels.
    const auto w = bothPaths<int16_t>(zoriRGBToHLS_16s_C3R, s, 4);
    EXPECT_EQ(w.tail[0], c.out[0] - 32768);
    EXPECT_EQ(w.tail[1], c.out[1] - 32768);
    EXPECT_EQ(w.group, w.tail);
  }
  // The hue is -60 / 65535 degrees, corrected to just under 360. Scaled, it comes to about
  // 65534.83, so truncation stops one code below a full turn.
  EXPECT_EQ(bothPaths<uint16_t>(zoriRGBToHLS_16u_C3R, {65535, 0, 1}, 4).tail[0], 65534);
  // A 16s gray pixel: H = S = -32768, L the sample.
  EXPECT_EQ(convertRow<int16_t>(zoriRGBToHLS_16s_C3R, {{-5, -5, -5}})[0], (Tri<int16_t>{-32768, -5, -32768}));

  // 32f: fractions of a turn, spreads up to 2^-23 achromatic, no clamping.
  const auto f = convertRow<float>(zoriRGBToHLS_32f_C3R, {{0, 1, 0},
                                                          {0.5f, 0.5f + 1.1920929e-7f, 0.5f},
                                                          {0.25f, 0.25f, 0.75f},
                                                          {1.5f, 0.5f, 0.5f},
                                                          {0.2f, 0.5f, 0.8f}});
  // Pure green: (0 - 0) * 60 / 1 + 120 degrees, divided by 360.
  EXPECT_FLOAT_EQ(f[0][0], 1.0f / 3);
  EXPECT_EQ(f[0][1], 0.5f);
  EXPECT_EQ(f[0][2], 1.0f);
  // The green sample exceeds the others by exactly 2^-23, the limit itself, so this pins the
  // comparison as "less than or equal".
  EXPECT_EQ(f[1][0], 0.0f);
  EXPECT_EQ(f[1][2], 0.0f);
  // Blue is the maximum and R equals G, so the hue is 240 degrees. L is exactly 0.5, which still
  // takes the `sum` denominator: 0.5 / 1 = 0.5.
  EXPECT_FLOAT_EQ(f[2][0], 2.0f / 3);
  EXPECT_FLOAT_EQ(f[2][2], 0.5f);
  // The sum is 2, so L is 1 although one sample lies above 1. Clamping the input first would
  // change both this value and the infinite S below.
  EXPECT_EQ(f[3][1], 1.0f);
  EXPECT_EQ(f[3][2], 1.0f / 0.0f);  // den = 2 - sum = 0: IEEE division
  // Blue is the maximum: (0.2 - 0.5) * 60 / 0.6 = -30, plus 240 gives 210 degrees.
  EXPECT_FLOAT_EQ(f[4][0], 210.0f / 360);
}

// Codes are truncated, so a full channel that computes to just under 255 comes out as 254. Hue 255
// is a whole turn and must match hue 0: the red ramp sees 480 - 360 = 120. The two rows with L 255
// would both be white in exact arithmetic; that one gives 254 in red shows how much the results
// depend on the order of the rounded operations.
TEST(HlsWorkedValues, HlsToRgb8u) {
  const Worked<uint8_t> cases[] = {
      {{0, 128, 255}, {254, 1, 1}},   {{0, 127, 255}, {254, 0, 0}},     {{85, 128, 255}, {1, 254, 1}},
      {{170, 128, 255}, {1, 1, 254}}, {{255, 128, 255}, {254, 1, 1}},   {{77, 0, 200}, {0, 0, 0}},
      {{0, 255, 96}, {254, 255, 255}}, {{200, 255, 255}, {255, 255, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(color::show(c.in));
    const auto v = bothPaths<uint8_t>(zoriHLSToRGB_8u_C3R, c.in, 8);
    // The inverse takes no reciprocal estimate, so both paths are held to the exact codes with no
    // allowance of one.
    EXPECT_EQ(v.tail, c.out);
    EXPECT_EQ(v.group, c.out);
  }
}

// 16u output is trunc(v * 32767.5), capped at 32767 and doubled, so computed codes are even and
// stop at 65534. With L = 32768 the low level is about 1.5e-5, which scales to about 0.5 and
// truncates to 0.
TEST(HlsWorkedValues, HlsToRgb16u16s) {
  EXPECT_EQ(bothPaths<uint16_t>(zoriHLSToRGB_16u_C3R, {0, 32768, 65535}, 4).group, (Tri<uint16_t>{65534, 0, 0}));
  EXPECT_EQ(bothPaths<uint16_t>(zoriHLSToRGB_16u_C3R, {0, 32768, 65535}, 4).tail, (Tri<uint16_t>{65534, 0, 0}));
  EXPECT_EQ(bothPaths<uint16_t>(zoriHLSToRGB_16u_C3R, {12345, 65535, 3}, 4).group,
            (Tri<uint16_t>{65534, 65534, 65534}));
  // A gray pixel: even codes in the groups, the L sample in the tail.
  for (const auto& [l, group] : {std::pair<uint16_t, uint16_t>{1001, 1000}, {514, 512}, {65535, 65534}}) {
    // S is 0, so the hue of 999 has no effect. L 1001 scales to 500.5, truncates to 500 and
    // doubles to 1000; 514 lands just under 257 and gives 512. The tail returns the L sample
    // itself, odd codes included.
    const auto v = bothPaths<uint16_t>(zoriHLSToRGB_16u_C3R, {999, l, 0}, 4);
    EXPECT_EQ(v.group, (Tri<uint16_t>{group, group, group}));
    EXPECT_EQ(v.tail, (Tri<uint16_t>{l, l, l}));
  }
  // Shifted up, the pixel is (0, 32768, 65535). The low level, 2L - 1, is about one code of 65535,
  // so green and blue give 1, which is -32767 after the shift down. The group rounds and the tail
  // adds 0.49999 and truncates; both reach 1 here.
  const auto s = bothPaths<int16_t>(zoriHLSToRGB_16s_C3R, {-32768, 0, 32767}, 4);
  EXPECT_EQ(s.group, (Tri<int16_t>{32767, -32767, -32767}));
  EXPECT_EQ(s.tail, (Tri<int16_t>{32767, -32767, -32767}));
}

// With L = 0.5 and S = 1 the high level is 1 and the low level 0, so the outputs are the ramp
// values themselves and any rounding in a ramp shows directly.
TEST(HlsWorkedValues, HlsToRgb32fGroupsAndTail) {
  const auto red = bothPaths<float>(zoriHLSToRGB_32f_C3R, {0, 0.5f, 1}, 4);
  EXPECT_EQ(red.group, (Tri<float>{1, 0, 0}));
  EXPECT_EQ(red.tail, (Tri<float>{1, 0, 0}));
  const auto green = bothPaths<float>(zoriHLSToRGB_32f_C3R, {1.0f / 3, 0.5f, 1}, 4);
  EXPECT_EQ(green.group, (Tri<float>{0, 1, 0}));
  EXPECT_EQ(green.tail, (Tri<float>{0, 1, 0}));
  // The tail's falling green is (0.5 * -6.0000005 + 4) * 1 + 0.
  const auto cyan = bothPaths<float>(zoriHLSToRGB_32f_C3R, {0.5f, 0.5f, 1}, 4);
  // Green is at 180 degrees, the start of its falling ramp. The group form takes (240 - 180) *
  // 0.016666668, which rounds to exactly 1; the tail form, with its own constant, ends slightly
  // lower, so the two paths need separate expectations.
  EXPECT_EQ(cyan.group, (Tri<float>{0, 1, 1}));
  EXPECT_EQ(cyan.tail, (Tri<float>{0, 0.99999976f, 1}));
  // Hues outside one turn are corrected once: 1.5 turns give hR 300,
  // hG 540, hB 420, all beyond the ramps.
  const auto over = bothPaths<float>(zoriHLSToRGB_32f_C3R, {1.5f, 0.25f, 1}, 4);
  // L = 0.25 and S = 1 give levels 0.5 and 0, so black means that all three channels took the low
  // level. A full wrap would bring green to 180 and blue to 60 degrees, and both would read 0.5.
  EXPECT_EQ(over.group, (Tri<float>{0, 0, 0}));
  EXPECT_EQ(over.tail, (Tri<float>{0, 0, 0}));
}

// Literal byte orders are checked here so that a reversal mistaken in the same way by the table
// and the model cannot pass unnoticed.
TEST(HlsWorkedValues, BgrLayouts) {
  // BGR pixel (0, 0, 255) is pure red; (255, 0, 0) pure blue.
  uint8_t bgr[8] = {0, 0, 255, 9, 255, 0, 0, 9}, hls[8] = {};
  // Four planes of two bytes each share one buffer: H at 0 and 1, L at 2 and 3, S at 4 and 5,
  // alpha at 6 and 7. The destination step of 2 matches one row of two pixels.
  uint8_t* planes[4] = {hls, hls + 2, hls + 4, hls + 6};
  ASSERT_EQ(zoriBGRToHLS_8u_AC4P4R(bgr, 8, planes, 2, RoiSize{2, 1}), StatusOk);
  EXPECT_EQ(hls[0], 0);    // H of red
  EXPECT_EQ(hls[1], 170);  // H of blue
  EXPECT_EQ(hls[2], 127);
  EXPECT_EQ(hls[6], 9);  // alpha
  // HLS (0, 128, 255) and (170, 128, 255) to B, G, R.
  const uint8_t in[6] = {0, 128, 255, 170, 128, 255};
  uint8_t out[6] = {};
  // The three plane pointers are offsets into an interleaved pixel. That works because the region
  // is 1 by 1, so each plane supplies just its first byte: H 0, L 128, S 255. The temporary
  // pointer array lives until the call has returned.
  ASSERT_EQ(zoriHLSToBGR_8u_P3C3R(std::array<const uint8_t*, 3>{in, in + 1, in + 2}.data(), 3, out, 6,
                                  RoiSize{1, 1}),
            StatusOk);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[2], 254);
  uint8_t b[2], g[2], r[2];
  uint8_t* dst[3] = {b, g, r};
  // The same six bytes read as two interleaved pixels: index 0 is red and index 1 is blue in each
  // output plane.
  ASSERT_EQ(zoriHLSToBGR_8u_C3P3R(in, 6, dst, 2, RoiSize{2, 1}), StatusOk);
  EXPECT_EQ(b[1], 254);
  EXPECT_EQ(g[1], 1);
  EXPECT_EQ(r[1], 1);
  EXPECT_EQ(r[0], 254);
}

// ---------------------------------------------------------------------------
// Every export against the model
// ---------------------------------------------------------------------------

// RGB to HLS: 8u groups of `group` with the estimate, tails refined; 16-bit
// refined in both (groups of 4); 32f divides.
template <typename T>
color::Model<T> forwardModel(int group) {
  // The closure receives the pixel's column and the row width because the choice of path depends
  // on position, not only on the sample values. `group` is captured by value, as the closure
  // outlives this call.
  return [group](const Tri<T>& in, int32_t x, int32_t w) {
    const bool inGroup = inGroups(x, w, group);
    // The unrefined estimate is limited to 8u pixels in groups. For float the kind passed is
    // irrelevant, since the model's float branch divides.
    const Recip kind = sizeof(T) == 1 && inGroup ? Recip::Estimate : Recip::Refined;
    return hls::rgbToHls<T>(in, kind, inGroup ? Path::Group : Path::Tail);
  };
}
template <typename T>
color::Model<T> inverseModel(int group) {
  // No reciprocal is involved here. The path still matters: 32f and 16s tails evaluate some ramps
  // differently, 16s also rounds differently, and 8u and 16u tails copy L for gray pixels.
  return [group](const Tri<T>& in, int32_t x, int32_t w) {
    return hls::hlsToRgb<T>(in, inGroups(x, w, group) ? Path::Group : Path::Tail);
  };
}

// Samples for 32f: mostly 0..1, with out-of-range values, signed zeros and
// spreads near the achromatic limit.
float drawFloat(Rng& rng) {
  static const float kSpecial[] = {-0.0f, 0.0f, 1.0f, -0.25f, 1.5f, 2.0f, 1.1920929e-7f, 0.5f, 1.0f / 3};
  const uint32_t k = rng.below(8);
  if (k == 0) return kSpecial[rng.below(sizeof(kSpecial) / sizeof(kSpecial[0]))];
  // Values from -2 to +2 steps of 2^-24 around 0.5. When several samples of a pixel land here,
  // their spread runs from 0 to 2^-22, on both sides of the 2^-23 limit.
  if (k == 1) return 0.5f + float(int(rng.below(5)) - 2) * 5.9604645e-8f;
  // The top 24 bits scaled by 2^-24: exact in a float, from 0 up to but not including 1.
  return float(rng.next() >> 40) * (1.0f / 16777216.0f);
}

// The group sizes are part of the expectation. 8u C3 works in eights but AC4 in fours, and a wrong
// size would give border pixels the other reciprocal. The 32f entries use 0 because the forward
// float model has no separate group form.
TEST(HlsExports, RgbToHlsMatchModel) {
  color::runTable<uint8_t>({thin<uint8_t>("zoriRGBToHLS_8u_C3R", zoriRGBToHLS_8u_C3R, 3, forwardModel<uint8_t>(8)),
                            thin<uint8_t>("zoriRGBToHLS_8u_AC4R", zoriRGBToHLS_8u_AC4R, 4, forwardModel<uint8_t>(4))});
  color::runTable<uint16_t>(
      {thin<uint16_t>("zoriRGBToHLS_16u_C3R", zoriRGBToHLS_16u_C3R, 3, forwardModel<uint16_t>(4)),
       thin<uint16_t>("zoriRGBToHLS_16u_AC4R", zoriRGBToHLS_16u_AC4R, 4, forwardModel<uint16_t>(4))});
  color::runTable<int16_t>({thin<int16_t>("zoriRGBToHLS_16s_C3R", zoriRGBToHLS_16s_C3R, 3, forwardModel<int16_t>(4)),
                            thin<int16_t>("zoriRGBToHLS_16s_AC4R", zoriRGBToHLS_16s_AC4R, 4, forwardModel<int16_t>(4))});
  color::runTable<float>({thin<float>("zoriRGBToHLS_32f_C3R", zoriRGBToHLS_32f_C3R, 3, forwardModel<float>(0)),
                          thin<float>("zoriRGBToHLS_32f_AC4R", zoriRGBToHLS_32f_AC4R, 4, forwardModel<float>(0))},
                         drawFloat);
}

// Unlike the forward direction, 32f has groups of 4 here, because its tail evaluates the ramps
// with different operations and results can differ in the last bits.
TEST(HlsExports, HlsToRgbMatchModel) {
  color::runTable<uint8_t>({thin<uint8_t>("zoriHLSToRGB_8u_C3R", zoriHLSToRGB_8u_C3R, 3, inverseModel<uint8_t>(8)),
                            thin<uint8_t>("zoriHLSToRGB_8u_AC4R", zoriHLSToRGB_8u_AC4R, 4, inverseModel<uint8_t>(4))});
  color::runTable<uint16_t>(
      {thin<uint16_t>("zoriHLSToRGB_16u_C3R", zoriHLSToRGB_16u_C3R, 3, inverseModel<uint16_t>(4)),
       thin<uint16_t>("zoriHLSToRGB_16u_AC4R", zoriHLSToRGB_16u_AC4R, 4, inverseModel<uint16_t>(4))});
  color::runTable<int16_t>({thin<int16_t>("zoriHLSToRGB_16s_C3R", zoriHLSToRGB_16s_C3R, 3, inverseModel<int16_t>(4)),
                            thin<int16_t>("zoriHLSToRGB_16s_AC4R", zoriHLSToRGB_16s_AC4R, 4, inverseModel<int16_t>(4))});
  color::runTable<float>({thin<float>("zoriHLSToRGB_32f_C3R", zoriHLSToRGB_32f_C3R, 3, inverseModel<float>(4)),
                          thin<float>("zoriHLSToRGB_32f_AC4R", zoriHLSToRGB_32f_AC4R, 4, inverseModel<float>(4))},
                         drawFloat);
}

// The BGR layout families: which side is pixel-order or planar, and which
// pixels take the groups.
Export<uint8_t> layout(const char* name, Shape src, Shape dst, bool forward, int group,
                       std::function<StatusCode(const Args<uint8_t>&)> call) {
  Export<uint8_t> e;
  e.name = name;
  e.src = src;
  e.dst = dst;
  // The reversed side is the one holding B, G, R: the source going forward, the destination coming
  // back. The HLS side keeps its channel order, so the model can work in R, G, B throughout.
  e.srcReversed = forward;
  e.dstReversed = !forward;
  // These exports reject negative steps, as expectLayoutCheckOrder verifies, so the table must not
  // run them on bottom-up images.
  e.positiveSteps = true;
  e.call = std::move(call);
  e.model = forward ? forwardModel<uint8_t>(group) : inverseModel<uint8_t>(group);
  return e;
}

// P3C3R is the exception among these entries: its group size is 0, so its pixels are modelled with
// the refined tail reciprocal whatever the width. The lambdas adapt the differing signatures,
// passing plane arrays on planar sides and a single pointer on interleaved ones.
std::vector<Export<uint8_t>> bgrToHlsTable() {
  using A = const Args<uint8_t>&;
  return {
      layout("zoriBGRToHLS_8u_AC4P4R", Shape::C4, Shape::P4, true, 4,
             [](A a) { return zoriBGRToHLS_8u_AC4P4R(a.src, a.srcStep, a.dstP(), a.dstStep, a.roi); }),
      layout("zoriBGRToHLS_8u_AC4R", Shape::AC4, Shape::AC4, true, 4,
             [](A a) { return zoriBGRToHLS_8u_AC4R(a.src, a.srcStep, a.dst, a.dstStep, a.roi); }),
      layout("zoriBGRToHLS_8u_AP4C4R", Shape::P4, Shape::C4, true, 4,
             [](A a) { return zoriBGRToHLS_8u_AP4C4R(a.srcP(), a.srcStep, a.dst, a.dstStep, a.roi); }),
      layout("zoriBGRToHLS_8u_AP4R", Shape::P4, Shape::P4, true, 4,
             [](A a) { return zoriBGRToHLS_8u_AP4R(a.srcP(), a.srcStep, a.dstP(), a.dstStep, a.roi); }),
      layout("zoriBGRToHLS_8u_C3P3R", Shape::C3, Shape::P3, true, 4,
             [](A a) { return zoriBGRToHLS_8u_C3P3R(a.src, a.srcStep, a.dstP(), a.dstStep, a.roi); }),
      layout("zoriBGRToHLS_8u_P3C3R", Shape::P3, Shape::C3, true, 0,
             [](A a) { return zoriBGRToHLS_8u_P3C3R(a.srcP(), a.srcStep, a.dst, a.dstStep, a.roi); }),
      layout("zoriBGRToHLS_8u_P3R", Shape::P3, Shape::P3, true, 4,
             [](A a) { return zoriBGRToHLS_8u_P3R(a.srcP(), a.srcStep, a.dstP(), a.dstStep, a.roi); }),
  };
}

// All entries use groups of 4, including P3C3R, which has none in the forward table.
std::vector<Export<uint8_t>> hlsToBgrTable() {
  using A = const Args<uint8_t>&;
  return {
      layout("zoriHLSToBGR_8u_AC4P4R", Shape::C4, Shape::P4, false, 4,
             [](A a) { return zoriHLSToBGR_8u_AC4P4R(a.src, a.srcStep, a.dstP(), a.dstStep, a.roi); }),
      layout("zoriHLSToBGR_8u_AP4C4R", Shape::P4, Shape::C4, false, 4,
             [](A a) { return zoriHLSToBGR_8u_AP4C4R(a.srcP(), a.srcStep, a.dst, a.dstStep, a.roi); }),
      layout("zoriHLSToBGR_8u_AP4R", Shape::P4, Shape::P4, false, 4,
             [](A a) { return zoriHLSToBGR_8u_AP4R(a.srcP(), a.srcStep, a.dstP(), a.dstStep, a.roi); }),
      layout("zoriHLSToBGR_8u_C3P3R", Shape::C3, Shape::P3, false, 4,
             [](A a) { return zoriHLSToBGR_8u_C3P3R(a.src, a.srcStep, a.dstP(), a.dstStep, a.roi); }),
      layout("zoriHLSToBGR_8u_P3C3R", Shape::P3, Shape::C3, false, 4,
             [](A a) { return zoriHLSToBGR_8u_P3C3R(a.srcP(), a.srcStep, a.dst, a.dstStep, a.roi); }),
      layout("zoriHLSToBGR_8u_P3R", Shape::P3, Shape::P3, false, 4,
             [](A a) { return zoriHLSToBGR_8u_P3R(a.srcP(), a.srcStep, a.dstP(), a.dstStep, a.roi); }),
  };
}

TEST(HlsExports, BgrLayoutsMatchModel) {
  color::runTable<uint8_t>(bgrToHlsTable());
  color::runTable<uint8_t>(hlsToBgrTable());
}

// The 8u exports are absent because their samples are one byte wide, so a step cannot leave a
// remainder.
TEST(HlsExports, WideStepsRoundDownToWholeSamples) {
  expectStepsRoundDown<uint16_t>(zoriRGBToHLS_16u_C3R);
  expectStepsRoundDown<int16_t>(zoriRGBToHLS_16s_C3R);
  expectStepsRoundDown<float>(zoriRGBToHLS_32f_C3R);
  expectStepsRoundDown<uint16_t>(zoriHLSToRGB_16u_C3R);
  expectStepsRoundDown<int16_t>(zoriHLSToRGB_16s_C3R);
  expectStepsRoundDown<float>(zoriHLSToRGB_32f_C3R);
}

// ---------------------------------------------------------------------------
// Exhaustive 8-bit sweeps
// ---------------------------------------------------------------------------

// Every 8-bit triple in one image of `width` pixels per row (the last row
// padded with zeros), converted in one call.
std::vector<uint8_t> everyTriple(int32_t width, int32_t& height) {
  // Rounded up so that the last triples fit. Width 4096 gives exactly 4096 rows; width 7 gives
  // 2396746, the last row holding one triple and six padding pixels.
  height = int32_t(((1 << 24) + width - 1) / width);
  std::vector<uint8_t> img(size_t(width) * size_t(height) * 3, 0);
  // Rows have no gap between them, so triple v starts at byte 3 * v for any width. The sweeps rely
  // on this to index source and destination by v alone.
  for (uint32_t v = 0; v < (1u << 24); ++v) {
    img[3 * size_t(v)] = uint8_t(v >> 16);
    img[3 * size_t(v) + 1] = uint8_t(v >> 8);
    img[3 * size_t(v) + 2] = uint8_t(v);
  }
  return img;
}

// A textbook hexcone in double precision: H in degrees, L and S in 0..1.
std::array<double, 3> hexcone(double r, double g, double b) {
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  const double l = (mx + mn) / 2;
  // Gray leaves here, before the divisions by the spread. Past this point 2 - mx - mn is positive
  // too, since mx is at most 1 and mn is smaller.
  if (mx == mn) return {0, l, 0};
  const double d = mx - mn;
  const double s = l <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
  // Ties go to R, then G, as in the model; another order could name the same hue by a different
  // sextant.
  double h = mx == r ? (g - b) / d : mx == g ? 2 + (b - r) / d : 4 + (r - g) / d;
  h *= 60;
  if (h < 0) h += 360;
  return {h, l, s};
}

TEST(HlsExhaustive, EveryRgbTripleThroughGroupsAndTails) {
  if (!kFullSweep) GTEST_SKIP() << "exhaustive sweeps run in the native release build";
  // Width 4096: every pixel in groups of 8; width 7: every pixel in the tail.
  for (const int32_t width : {4096, 7}) {
    SCOPED_TRACE(width);
    int32_t height = 0;
    const std::vector<uint8_t> src = everyTriple(width, height);
    std::vector<uint8_t> dst(src.size());
    ASSERT_EQ(zoriRGBToHLS_8u_C3R(src.data(), 3 * width, dst.data(), 3 * width, RoiSize{width, height}), StatusOk);
    // Seven pixels cannot fill a group of eight, while 4096 is a multiple of eight, so a single
    // path and reciprocal hold for the whole image.
    const Path path = width == 7 ? Path::Tail : Path::Group;
    const Recip kind = width == 7 ? Recip::Refined : Recip::Estimate;
    int64_t farFromHexcone = 0;
    for (uint32_t v = 0; v < (1u << 24); ++v) {
      const Tri<uint8_t> in{src[3 * size_t(v)], src[3 * size_t(v) + 1], src[3 * size_t(v) + 2]};
      const Tri<uint8_t> got{dst[3 * size_t(v)], dst[3 * size_t(v) + 1], dst[3 * size_t(v) + 2]};
      const Tri<uint8_t> want = hls::rgbToHls<uint8_t>(in, kind, path);
      // The model must match exactly, and the first mismatch ends the test rather than flooding
      // the log with millions of lines.
      ASSERT_EQ(got, want) << color::show(in);
      // L exact, H and S within one code of the hexcone's truncated codes
      // (hue codes wrap at 255).
      const auto ref = hexcone(in[0] / 255.0, in[1] / 255.0, in[2] / 255.0);
      // The small addition keeps a value that should be whole from flooring one lower: green's 120
      // * 255 / 360 should be 85 even if the double lands just beneath it.
      const int hRef = int(std::floor(ref[0] * 255 / 360 + 1e-9)), sRef = int(std::floor(ref[2] * 255 + 1e-9));
      // Distance around the hue circle: codes 254 and 0 differ by 254 directly but by 1 across the
      // wrap.
      const int dh = std::min(std::abs(got[0] - hRef), 255 - std::abs(got[0] - hRef));
      const int mx = std::max({in[0], in[1], in[2]}), mn = std::min({in[0], in[1], in[2]});
      // Misses are counted and reported once per width, separately from the exact comparison with
      // the model above.
      if (got[1] != (mx + mn) / 2 || dh > 1 || std::abs(got[2] - sRef) > 1)
        ++farFromHexcone;
    }
    EXPECT_EQ(farFromHexcone, 0);
  }
}

// This sweep demands exact agreement with the model alone; closeness to the textbook formula is
// tested on random pixels in the next test.
TEST(HlsExhaustive, EveryHlsTripleThroughGroupsAndTails) {
  if (!kFullSweep) GTEST_SKIP() << "exhaustive sweeps run in the native release build";
  for (const int32_t width : {4096, 7}) {
    SCOPED_TRACE(width);
    int32_t height = 0;
    const std::vector<uint8_t> src = everyTriple(width, height);
    std::vector<uint8_t> dst(src.size());
    ASSERT_EQ(zoriHLSToRGB_8u_C3R(src.data(), 3 * width, dst.data(), 3 * width, RoiSize{width, height}), StatusOk);
    const Path path = width == 7 ? Path::Tail : Path::Group;
    for (uint32_t v = 0; v < (1u << 24); ++v) {
      const Tri<uint8_t> in{src[3 * size_t(v)], src[3 * size_t(v) + 1], src[3 * size_t(v) + 2]};
      const Tri<uint8_t> got{dst[3 * size_t(v)], dst[3 * size_t(v) + 1], dst[3 * size_t(v) + 2]};
      ASSERT_EQ(got, hls::hlsToRgb<uint8_t>(in, path)) << color::show(in);
    }
  }
}

// The inverse against a textbook hexcone, and a gray pixel's L the same on
// both 8-bit paths for every code.
TEST(HlsExhaustive, InverseNearTextbookAndGrayAgrees) {
  Rng rng(seedOf("hexcone inverse"));
  const int n = sweepCount(200000, 20000);
  std::vector<Tri<uint8_t>> px(static_cast<size_t>(n));
  for (auto& p : px) p = {rng.byte(), rng.byte(), rng.byte()};
  // One long row, so the comparison runs mainly through the groups.
  const auto got = convertRow<uint8_t>(zoriHLSToRGB_8u_C3R, px);
  for (size_t i = 0; i < px.size(); ++i) {
    const double h = px[i][0] * 360.0 / 255, l = px[i][1] / 255.0, s = px[i][2] / 255.0;
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s, m1 = 2 * l - m2;
    auto ramp = [&](double x) {
      // std::fmod keeps the sign of its argument, so 720 is added first: hue 0 for blue is -120,
      // which becomes 600 and then 240.
      x = std::fmod(x + 720, 360);
      return x < 60 ? m1 + (m2 - m1) * x / 60 : x < 180 ? m2 : x < 240 ? m1 + (m2 - m1) * (240 - x) / 60 : m1;
    };
    const double ref[3] = {ramp(h + 120) * 255, ramp(h) * 255, ramp(h - 120) * 255};
    // The reference is not truncated while the output is, so a correct code may lie almost one
    // below it; the tiny extra absorbs rounding.
    for (int c = 0; c < 3; ++c) ASSERT_NEAR(got[i][size_t(c)], ref[c], 1.0 + 1e-6) << color::show(px[i]);
  }
  // With S = 0 the tail copies L but the group scales it down, back up and truncates. All 256
  // codes must survive that trip, which the 16u groups do not promise.
  for (int l = 0; l < 256; ++l) {
    const auto v = bothPaths<uint8_t>(zoriHLSToRGB_8u_C3R, {3, uint8_t(l), 0}, 8);
    EXPECT_EQ(v.group, v.tail) << l;
    EXPECT_EQ(v.tail[0], l);
  }
}

// ---------------------------------------------------------------------------
// Check orders
// ---------------------------------------------------------------------------

TEST(HlsChecks, ColorModelExports) {
  expectThinCheckOrder<uint8_t>(zoriRGBToHLS_8u_C3R);
  expectThinCheckOrder<uint8_t>(zoriRGBToHLS_8u_AC4R);
  expectThinCheckOrder<uint16_t>(zoriRGBToHLS_16u_C3R);
  expectThinCheckOrder<uint16_t>(zoriRGBToHLS_16u_AC4R);
  expectThinCheckOrder<int16_t>(zoriRGBToHLS_16s_C3R);
  expectThinCheckOrder<int16_t>(zoriRGBToHLS_16s_AC4R);
  expectThinCheckOrder<float>(zoriRGBToHLS_32f_C3R);
  expectThinCheckOrder<float>(zoriRGBToHLS_32f_AC4R);
  expectThinCheckOrder<uint8_t>(zoriHLSToRGB_8u_C3R);
  expectThinCheckOrder<uint8_t>(zoriHLSToRGB_8u_AC4R);
  expectThinCheckOrder<uint16_t>(zoriHLSToRGB_16u_C3R);
  expectThinCheckOrder<uint16_t>(zoriHLSToRGB_16u_AC4R);
  expectThinCheckOrder<int16_t>(zoriHLSToRGB_16s_C3R);
  expectThinCheckOrder<int16_t>(zoriHLSToRGB_16s_AC4R);
  expectThinCheckOrder<float>(zoriHLSToRGB_32f_C3R);
  expectThinCheckOrder<float>(zoriHLSToRGB_32f_AC4R);
}

// The BGR layout families: every pointer and plane slot, then the steps,
// then the size (zoriBGRToHLS_8u_AC4R: the size before the steps).
void expectLayoutCheckOrder(const Export<uint8_t>& e, bool sizeFirst) {
  SCOPED_TRACE(e.name);
  // 512 bytes: sources in the first half, destinations in the second. Two rows at step 16 need 32
  // bytes, which is also the spacing of the planes. The copy lets the final predicate detect a
  // write to either half.
  std::vector<uint8_t> mem(8 * 64, 7);
  const std::vector<uint8_t> mem0 = mem;
  Args<uint8_t> valid;
  valid.src = mem.data();
  valid.dst = mem.data() + 256;
  for (size_t i = 0; i < 4; ++i) {
    valid.srcPlanes[i] = mem.data() + 32 * i;
    valid.dstPlanes[i] = mem.data() + 256 + 32 * i;
  }
  valid.srcStep = valid.dstStep = 16;
  valid.roi = {2, 2};
  using C = CheckCase<Args<uint8_t>>;
  // Makes both steps and the size invalid. Combined with a null pointer, the expected null status
  // then proves that pointers are examined first.
  auto allBad = [](Args<uint8_t>& a) {
    a.srcStep = a.dstStep = 0;
    a.roi = {0, 0};
  };
  // Cases with a single fault show that it is detected; the ones with two or more show the order.
  // Zero width with a zero source step is the one that separates size-first from step-first
  // exports.
  std::vector<C> cases = {
      C{"zero source step", [](Args<uint8_t>& a) { a.srcStep = 0; }, StatusBadStep},
      C{"negative destination step", [](Args<uint8_t>& a) { a.dstStep = -16; }, StatusBadStep},
      C{"zero width", [](Args<uint8_t>& a) { a.roi.width = 0; }, StatusBadSize},
      C{"zero height", [](Args<uint8_t>& a) { a.roi.height = 0; }, StatusBadSize},
      C{"zero width and source step", [](Args<uint8_t>& a) { a.roi.width = 0; a.srcStep = 0; },
        sizeFirst ? StatusBadSize : StatusBadStep},
      C{"null source, bad steps and size", [&](Args<uint8_t>& a) { allBad(a); a.src = nullptr; a.srcArray = false; },
        StatusNullPointer},
      C{"null destination, bad steps and size", [&](Args<uint8_t>& a) { allBad(a); a.dst = nullptr; a.dstArray = false; },
        StatusNullPointer},
  };
  const int srcPlanes = color::planesOf(e.src), dstPlanes = color::planesOf(e.dst);
  // Each plane slot in use is nulled in turn, so a check that looks at the first plane alone would
  // fail. The index is captured by value because the case runs after the loop has ended.
  if (color::isPlanar(e.src))
    for (int i = 0; i < srcPlanes; ++i)
      cases.push_back(C{"null source plane " + std::to_string(i),
                        [&, i](Args<uint8_t>& a) { allBad(a); a.srcPlanes[size_t(i)] = nullptr; }, StatusNullPointer});
  if (color::isPlanar(e.dst))
    for (int i = 0; i < dstPlanes; ++i)
      cases.push_back(C{"null destination plane " + std::to_string(i),
                        [&, i](Args<uint8_t>& a) { allBad(a); a.dstPlanes[size_t(i)] = nullptr; }, StatusNullPointer});
  // The locals captured by reference stay valid because the cases run inside this call. The
  // predicate compares the entire buffer, so rejected calls must leave sources and destinations
  // untouched.
  expectCheckOrder<Args<uint8_t>>(valid, e.call, cases, [&] {
    return mem == mem0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "memory written";
  });
}

TEST(HlsChecks, BgrLayoutFamilies) {
  // zoriBGRToHLS_8u_AC4R is the one export here expected to report a bad size ahead of a bad step.
  for (const auto& e : bgrToHlsTable()) expectLayoutCheckOrder(e, e.name == "zoriBGRToHLS_8u_AC4R");
  for (const auto& e : hlsToBgrTable()) expectLayoutCheckOrder(e, false);
}

TEST(HlsChecks, NoAllocation) {
  // All buffers are set up before the measured calls so that their own allocations are not
  // counted. 360 elements hold three rows of 40 three-channel pixels, and also the single 160-byte
  // row of the four-channel call.
  std::vector<uint8_t> a(3 * 40 * 3), b(a.size());
  std::vector<float> f(3 * 40 * 3), g(f.size());
  uint8_t* planes[4] = {b.data(), b.data() + 40, b.data() + 80, b.data() + 120};
  EXPECT_NO_ALLOCATION(zoriRGBToHLS_8u_C3R(a.data(), 120, b.data(), 120, RoiSize{40, 3}));
  EXPECT_NO_ALLOCATION(zoriHLSToRGB_32f_C3R(f.data(), 480, g.data(), 480, RoiSize{40, 3}));
  EXPECT_NO_ALLOCATION(zoriBGRToHLS_8u_AC4P4R(a.data(), 160, planes, 40, RoiSize{40, 1}));
  EXPECT_NO_ALLOCATION(zoriHLSToBGR_8u_C3P3R(a.data(), 120, planes, 40, RoiSize{40, 1}));
}

}  // namespace
}  // namespace zorcc::test

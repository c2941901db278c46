// HSV both ways, 8u and 16u: the worked values of the encoding, every export
// against a per-pixel model written from the conversion's rules (the 8u
// forward groups and tail with the machine's own reciprocal estimates and
// their tie orders), a hexcone reference within one code, exhaustive 8-bit
// sweeps, steps, check orders and no allocation.
#include <gtest/gtest.h>

#include <tmmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "hue_cie/color_harness.h"
#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc::test {
namespace {

using color::Args;
using color::Export;
using color::Shape;
using color::Tri;
using color::expectStepsRoundDown;
using color::expectThinCheckOrder;
using color::one;
using color::thin;

template <typename T>
using Fn = color::ThinFn<T>;

// ---------------------------------------------------------------------------
// The model
// ---------------------------------------------------------------------------

int32_t truncOf(float v) { return _mm_cvttss_si32(_mm_set_ss(v)); }
int32_t rintOf(float v) { return _mm_cvtss_si32(_mm_set_ss(v)); }
// Runs the reciprocal instruction itself, because its result is approximate and may differ between
// processors; computing 1/d here would not reproduce the groups' codes.
float packedEstimate(float d) { return _mm_cvtss_f32(_mm_rcp_ps(_mm_set1_ps(d))); }
float scalarEstimate(float d) { return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(d))); }

Tri<uint16_t> rgbToHsv16(const Tri<uint16_t>& in) {
  const int R = in[0], G = in[1], B = in[2];
  const int V = std::max({R, G, B}), m = std::min({R, G, B});
  // Grays have no hue, and delta would be 0 in the division below. They keep V and get zero hue
  // and saturation; black is one of them.
  if (V == 0 || V == m) return {0, 0, uint16_t(V)};
  const int delta = V - m;
  // Distances from the maximum are scaled by a true single-precision reciprocal, unlike the
  // estimates in the 8-bit model. For (30000, 20000, 10000), delta is 20000 and r, g, b become 0,
  // 0.5, 1, so h = 0.5 and the hue code is trunc(5461.75) = 5461.
  const float q = 1.0f / float(delta);
  const float r = float(V - R) * q, g = float(V - G) * q, b = float(V - B) * q;
  float h = 0;
  // The three tests run in sequence and a later match overwrites an earlier one, so green wins a
  // tie with red and blue wins a tie with either. Reordering them changes which formula rounds the
  // result.
  if (R == V) h = b - g;
  if (G == V) h = (r + 2) - b;
  if (B >= std::max(R, G)) h = (g + 4) - r;
  // The small margin leaves a hue within rounding error below zero unwrapped, so it truncates to
  // code 0 rather than jumping to the top. A real negative wraps: (65535, 0, 1) gives h near
  // -0.0000153, then about 5.99998, and code 65535.
  if (h + 1.1920929e-07f < 0) h += 6;
  // Adding 0.5 before truncation rounds half up, as both values are nonnegative here. Hue is at
  // most 6 and delta at most V, so neither exceeds 65535.5 and the casts do not wrap.
  return {uint16_t(truncOf(h * 10922.5f + 0.5f)), uint16_t(truncOf(float(delta) * 65535.0f / float(V) + 0.5f)),
          uint16_t(V)};
}

// 8u: `group` picks the groups' estimate and tie order, else the tail's.
Tri<uint8_t> rgbToHsv8(const Tri<uint8_t>& in, bool group) {
  const int R = in[0], G = in[1], B = in[2];
  const int V = std::max({R, G, B}), m = std::min({R, G, B});
  const int delta = V - m;
  // Must come before the estimates: the reciprocal of zero is infinite, and multiplying it by a
  // zero distance would give NaN.
  if (V == 0 || delta == 0) return {0, 0, uint8_t(V)};
  auto est = group ? packedEstimate : scalarEstimate;
  const float qd = est(float(delta)), qv = est(float(V));
  const float r = float(V - R) * qd, g = float(V - G) * qd, b = float(V - B) * qd;
  // All three candidates are formed first and one is picked afterwards. With an exact reciprocal
  // tied channels would agree; with an estimate they need not. For (200, 200, 17), hR is b and hG
  // is 2 - b, which fall on opposite sides of 1 when b is slightly off, and 1 * 42.5 sits on a
  // rounding boundary between 42 and 43.
  const float hR = b - g, hG = (r - b) + 2, hB = (g - r) + 4;
  float h;
  // Blue wins over red, green wins over blue, and red wins over green. The R == V part inside the
  // blue test matters just for three equal channels, which have already returned.
  if (group) h = B == V && (G != V || R == V) ? hB : G == V && R != V ? hG : hR;
  else h = B == V ? hB : G == V ? hG : hR;
  // A sixth of the circle is 255 / 6 = 42.5 codes, and negative hues wrap by a full 255. For (200,
  // 50, 100), h is about -0.333, t about -14.17, then 240.83, which rounds to 241.
  float t = h * 42.5f;
  if (t < 0) t += 255;
  return {uint8_t(std::clamp(rintOf(t), 0, 255)), uint8_t(std::clamp(rintOf(qv * float(delta) * 255.0f), 0, 255)),
          uint8_t(V)};
}

template <typename T>
Tri<T> hsvToRgb(const Tri<T>& in) {
  const bool is8 = sizeof(T) == 1;
  const int F = is8 ? 255 : 65535;
  // The factors are 360 / F and 1 / F in single precision. With the 1/60 below, the hue code
  // becomes a position in 0..6. The multiplication order is part of the expected result, so
  // folding the constants could change codes.
  const float a = is8 ? 1.4117647f : 0.005493248f, bs = is8 ? 0.003921569f : 1.5259022e-05f;
  const int H = in[0], S = in[1];
  const T V = in[2];
  if (S == 0) return {V, V, V};
  // The top hue code means a full turn and is sent back to sector 0. Without this h would be about
  // 6 and could index past the six table rows. The next code down, 254 in 8 bits, gives about
  // 5.976 and stays in sector 5.
  const float h = H == F ? 0.0f : (float(H) * 0.016666668f) * a;
  const int i = truncOf(h);
  const float f = h - float(i), v = float(V);
  // Codes (42, 255, 255) give h = 0.988, so i = 0, sVf = 252, p = 0 and t = 252, and row 0 yields
  // (255, 252, 0). Code 43 crosses into sector 1 with f = 0.0118 and q = 252, giving (252, 255,
  // 0).
  const float sV = (float(S) * bs) * v, p = v - sV, sVf = sV * f, q = v - sVf, t = sVf + p;
  const T P = T(rintOf(p)), Q = T(rintOf(q)), Tt = T(rintOf(t));
  // One row per sixth of the hue circle, in R, G, B order. V moves from red to green to blue,
  // holding for two sectors each time around the circle.
  const Tri<T> table[6] = {{V, Tt, P}, {Q, V, P}, {P, V, Tt}, {P, Q, V}, {Tt, P, V}, {V, P, Q}};
  return table[i];
}

// ---------------------------------------------------------------------------
// Worked values
// ---------------------------------------------------------------------------

template <typename T>
struct Worked {
  Tri<T> in, out;
};

TEST(HsvWorkedValues, Forward) {
  const Worked<uint16_t> w16[] = {
      {{65535, 0, 0}, {0, 65535, 65535}},        {{0, 65535, 0}, {21845, 65535, 65535}},
      {{0, 0, 65535}, {43690, 65535, 65535}},    {{65535, 65535, 0}, {10923, 65535, 65535}},
      {{30000, 20000, 10000}, {5461, 43690, 30000}}, {{65535, 0, 1}, {65535, 65535, 65535}},
      {{0, 0, 0}, {0, 0, 0}},                    {{100, 100, 100}, {0, 0, 100}},
  };
  for (const auto& c : w16) {
    // A single pixel goes through the tail and a run of four through a group, so each worked value
    // is demanded of both paths.
    EXPECT_EQ(one<uint16_t>(zoriRGBToHSV_16u_C3R, c.in), c.out) << color::show(c.in);
    EXPECT_EQ(one<uint16_t>(zoriRGBToHSV_16u_C3R, c.in, 4), c.out) << color::show(c.in);
  }
  // No pixel here has exactly two channels tied for the maximum, since groups and tail may then
  // give different codes while this table expects one answer from both.
  const Worked<uint8_t> w8[] = {
      {{255, 0, 0}, {0, 255, 255}},      {{0, 255, 0}, {85, 255, 255}},     {{0, 0, 255}, {170, 255, 255}},
      {{200, 100, 50}, {14, 191, 200}}, {{200, 50, 100}, {241, 191, 200}}, {{0, 0, 0}, {0, 0, 0}},
      {{100, 100, 100}, {0, 0, 100}},
  };
  for (const auto& c : w8) {
    EXPECT_EQ(one<uint8_t>(zoriRGBToHSV_8u_C3R, c.in), c.out) << color::show(c.in);
    EXPECT_EQ(one<uint8_t>(zoriRGBToHSV_8u_C3R, c.in, 4), c.out) << color::show(c.in);
  }
}

TEST(HsvWorkedValues, Inverse) {
  // Hue 254 and hue 255 are neighbours on purpose: the first still leaves 6 in blue, the second is
  // the full turn and gives pure red. The last entry has zero saturation, so its hue of 77 must
  // have no effect.
  const Worked<uint8_t> w8[] = {
      {{0, 255, 255}, {255, 0, 0}},    {{85, 255, 255}, {0, 255, 0}},   {{170, 255, 255}, {0, 0, 255}},
      {{42, 255, 255}, {255, 252, 0}}, {{43, 255, 255}, {252, 255, 0}}, {{254, 255, 255}, {255, 0, 6}},
      {{255, 255, 255}, {255, 0, 0}},  {{77, 0, 123}, {123, 123, 123}},
  };
  for (const auto& c : w8) {
    EXPECT_EQ(one<uint8_t>(zoriHSVToRGB_8u_C3R, c.in), c.out) << color::show(c.in);
    EXPECT_EQ(one<uint8_t>(zoriHSVToRGB_8u_C3R, c.in, 4), c.out) << color::show(c.in);
  }
  const Worked<uint16_t> w16[] = {
      {{65535, 65535, 65535}, {65535, 0, 0}},     {{65534, 65535, 65535}, {65535, 0, 6}},
      {{21845, 65535, 65535}, {0, 65535, 0}},     {{32768, 32768, 40000}, {20000, 39999, 40000}},
      {{1234, 0, 4321}, {4321, 4321, 4321}},
  };
  for (const auto& c : w16) {
    EXPECT_EQ(one<uint16_t>(zoriHSVToRGB_16u_C3R, c.in), c.out) << color::show(c.in);
    EXPECT_EQ(one<uint16_t>(zoriHSVToRGB_16u_C3R, c.in, 4), c.out) << color::show(c.in);
  }
}

// ---------------------------------------------------------------------------
// Every export against the model
// ---------------------------------------------------------------------------

TEST(HsvExports, MatchModel) {
  // This model needs the pixel's position: the column and row width decide whether the pixel falls
  // in a group of four or in the tail, and so which estimate and tie order apply. The other three
  // ignore position.
  const color::Model<uint8_t> fwd8 = [](const Tri<uint8_t>& in, int32_t x, int32_t w) {
    return rgbToHsv8(in, color::inGroups(x, w, 4));
  };
  const color::Model<uint16_t> fwd16 = [](const Tri<uint16_t>& in, int32_t, int32_t) { return rgbToHsv16(in); };
  const color::Model<uint8_t> inv8 = [](const Tri<uint8_t>& in, int32_t, int32_t) { return hsvToRgb<uint8_t>(in); };
  const color::Model<uint16_t> inv16 = [](const Tri<uint16_t>& in, int32_t, int32_t) { return hsvToRgb<uint16_t>(in); };
  // The C3 and AC4 forms share one model, so the three color channels must come out the same in
  // either layout.
  color::runTable<uint8_t>({thin<uint8_t>("zoriRGBToHSV_8u_C3R", zoriRGBToHSV_8u_C3R, 3, fwd8),
                            thin<uint8_t>("zoriRGBToHSV_8u_AC4R", zoriRGBToHSV_8u_AC4R, 4, fwd8),
                            thin<uint8_t>("zoriHSVToRGB_8u_C3R", zoriHSVToRGB_8u_C3R, 3, inv8),
                            thin<uint8_t>("zoriHSVToRGB_8u_AC4R", zoriHSVToRGB_8u_AC4R, 4, inv8)});
  color::runTable<uint16_t>({thin<uint16_t>("zoriRGBToHSV_16u_C3R", zoriRGBToHSV_16u_C3R, 3, fwd16),
                             thin<uint16_t>("zoriRGBToHSV_16u_AC4R", zoriRGBToHSV_16u_AC4R, 4, fwd16),
                             thin<uint16_t>("zoriHSVToRGB_16u_C3R", zoriHSVToRGB_16u_C3R, 3, inv16),
                             thin<uint16_t>("zoriHSVToRGB_16u_AC4R", zoriHSVToRGB_16u_AC4R, 4, inv16)});
}

// The groups' tie order differs from the tail's: R-G ties take R in the
// groups and G in the tail, G-B ties G and B.
TEST(HsvExports, GroupsAndTailBreakTiesTheirOwnWay) {
  // In the third pixel red and blue tie, and both orders choose blue; there the two paths differ
  // at most by their estimates.
  for (const Tri<uint8_t>& px : {Tri<uint8_t>{200, 200, 17}, Tri<uint8_t>{17, 200, 200}, Tri<uint8_t>{200, 17, 200}}) {
    SCOPED_TRACE(color::show(px));
    // Expected codes come from the model rather than literals, because the reciprocal estimates
    // may vary between processors.
    EXPECT_EQ(one<uint8_t>(zoriRGBToHSV_8u_C3R, px, 4), rgbToHsv8(px, true));
    EXPECT_EQ(one<uint8_t>(zoriRGBToHSV_8u_C3R, px, 1), rgbToHsv8(px, false));
  }
}

// ---------------------------------------------------------------------------
// Exhaustive 8-bit sweeps and the hexcone reference
// ---------------------------------------------------------------------------

std::vector<uint8_t> everyTriple(int32_t width, int32_t& height) {
  // Rounds the row count up. Width 4096 fits exactly; width 3 needs 5592406 rows, which leaves two
  // zero pixels after the last triple.
  height = int32_t(((1 << 24) + width - 1) / width);
  std::vector<uint8_t> img(size_t(width) * size_t(height) * 3, 0);
  for (uint32_t v = 0; v < (1u << 24); ++v) {
    // The pixel index spells out its own color, red in the high byte and blue in the low one, so
    // the sweep can go from index to triple directly.
    img[3 * size_t(v)] = uint8_t(v >> 16);
    img[3 * size_t(v) + 1] = uint8_t(v >> 8);
    img[3 * size_t(v) + 2] = uint8_t(v);
  }
  return img;
}

// Forward: every triple through the groups (width 4096) and the tail
// (width 3), against the model and, H and S within one code (H circular),
// a textbook hexcone. Inverse: every code triple against the model.
TEST(HsvExhaustive, EveryTriple) {
  if (!kFullSweep) GTEST_SKIP() << "exhaustive sweeps run in the native release build";
  // 4096 is a multiple of four, so whole rows are groups, while a row of 3 never fills one. The
  // model flag below relies on this pairing.
  for (const int32_t width : {4096, 3}) {
    SCOPED_TRACE(width);
    int32_t height = 0;
    const std::vector<uint8_t> src = everyTriple(width, height);
    std::vector<uint8_t> fwd(src.size()), inv(src.size());
    // The same image serves as RGB here and as HSV codes in the next call, since it holds every
    // byte triple.
    ASSERT_EQ(zoriRGBToHSV_8u_C3R(src.data(), 3 * width, fwd.data(), 3 * width, RoiSize{width, height}), StatusOk);
    ASSERT_EQ(zoriHSVToRGB_8u_C3R(src.data(), 3 * width, inv.data(), 3 * width, RoiSize{width, height}), StatusOk);
    for (uint32_t v = 0; v < (1u << 24); ++v) {
      const size_t o = 3 * size_t(v);
      const Tri<uint8_t> in{src[o], src[o + 1], src[o + 2]};
      const Tri<uint8_t> got{fwd[o], fwd[o + 1], fwd[o + 2]};
      ASSERT_EQ(got, rgbToHsv8(in, width == 4096)) << color::show(in);
      ASSERT_EQ((Tri<uint8_t>{inv[o], inv[o + 1], inv[o + 2]}), hsvToRgb<uint8_t>(in)) << color::show(in);
      const int V = std::max({in[0], in[1], in[2]}), m = std::min({in[0], in[1], in[2]});
      // Hue is undefined for grays and d would be zero; their exact codes were already compared
      // with the model above.
      if (V == m) continue;
      const double d = V - m;
      double h = V == in[0] ? (in[1] - in[2]) / d : V == in[1] ? 2 + (in[2] - in[0]) / d : 4 + (in[0] - in[1]) / d;
      if (h < 0) h += 6;
      const double hRef = h * 42.5, sRef = 255 * d / V;
      // Hue distance is measured around the circle of 255 codes: a result of 0 against a reference
      // of 254.8 is 0.2 away, not 254.8.
      const double dh = std::min(std::abs(got[0] - hRef), 255 - std::abs(got[0] - hRef));
      ASSERT_LE(dh, 1.0) << color::show(in);
      ASSERT_LE(std::abs(got[1] - sRef), 1.0) << color::show(in);
    }
  }
}

// 16u against the hexcone within one code on random pixels.
TEST(HsvExhaustive, Forward16uNearHexcone) {
  Rng rng(seedOf("hsv16 hexcone"));
  for (int i = 0; i < sweepCount(200000, 20000); ++i) {
    const Tri<uint16_t> in{color::drawSample<uint16_t>(rng), color::drawSample<uint16_t>(rng),
                           color::drawSample<uint16_t>(rng)};
    // The reference is compared with the model, not with the library. The exports are tied to it
    // through the exact comparison in MatchModel, so both tests are needed to vouch for their
    // accuracy.
    const Tri<uint16_t> got = rgbToHsv16(in);
    const int V = std::max({in[0], in[1], in[2]}), m = std::min({in[0], in[1], in[2]});
    if (V == m) continue;
    const double d = V - m;
    double h = V == in[0] ? (in[1] - in[2]) / d : V == in[1] ? 2 + (in[2] - in[0]) / d : 4 + (in[0] - in[1]) / d;
    if (h < 0) h += 6;
    const double hRef = h * 10922.5, sRef = 65535 * d / V;
    // The 16-bit circle is 65535 codes long, so codes 0 and 65535 count as the same hue.
    const double dh = std::min(std::abs(got[0] - hRef), 65535 - std::abs(got[0] - hRef));
    ASSERT_LE(dh, 1.0) << color::show(in);
    ASSERT_LE(std::abs(got[1] - sRef), 1.0) << color::show(in);
  }
}

// ---------------------------------------------------------------------------
// Steps and checks
// ---------------------------------------------------------------------------

TEST(HsvExports, SixteenBitStepsRoundDown) {
  expectStepsRoundDown<uint16_t>(zoriRGBToHSV_16u_C3R);
  expectStepsRoundDown<uint16_t>(zoriHSVToRGB_16u_C3R);
}

TEST(HsvChecks, EveryExport) {
  expectThinCheckOrder<uint8_t>(zoriRGBToHSV_8u_C3R);
  expectThinCheckOrder<uint8_t>(zoriRGBToHSV_8u_AC4R);
  expectThinCheckOrder<uint16_t>(zoriRGBToHSV_16u_C3R);
  expectThinCheckOrder<uint16_t>(zoriRGBToHSV_16u_AC4R);
  expectThinCheckOrder<uint8_t>(zoriHSVToRGB_8u_C3R);
  expectThinCheckOrder<uint8_t>(zoriHSVToRGB_8u_AC4R);
  expectThinCheckOrder<uint16_t>(zoriHSVToRGB_16u_C3R);
  expectThinCheckOrder<uint16_t>(zoriHSVToRGB_16u_AC4R);
  // Two packed rows of 40 pixels, 120 bytes each. The buffers are allocated before the measured
  // calls, so their own allocations are not counted.
  std::vector<uint8_t> a(3 * 40 * 2), b(a.size());
  EXPECT_NO_ALLOCATION(zoriRGBToHSV_8u_C3R(a.data(), 120, b.data(), 120, RoiSize{40, 2}));
  EXPECT_NO_ALLOCATION(zoriHSVToRGB_8u_C3R(a.data(), 120, b.data(), 120, RoiSize{40, 2}));
}

}  // namespace
}  // namespace zorcc::test

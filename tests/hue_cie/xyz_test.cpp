// CIE XYZ both ways: the worked values, every export against a per-pixel
// model written from the conversion's rules (which pixels take which fixed-
// point weights in 8u; the float matrix's association order), a double-
// precision matrix product as a sanity check (integers within one code,
// 32f within 2e-7), exhaustive 8-bit sweeps, check orders and no
// allocation.
#include <gtest/gtest.h>

#include <tmmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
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

using M3 = std::array<std::array<float, 3>, 3>;
// The Y row sums to 1, so equal inputs keep their value in Y, while the Z row sums to 1.088754 and
// can leave the unit range even for inputs inside it. This is why the forward 32f model clamps Z.
const M3 kForward{{{0.412453f, 0.357580f, 0.180423f}, {0.212671f, 0.715160f, 0.072169f}, {0.019334f, 0.119193f, 0.950227f}}};
const M3 kInverse{{{3.240479f, -1.53715f, -0.498535f}, {-0.969256f, 1.875991f, 0.041556f}, {0.055648f, -0.204043f, 1.057311f}}};
using W3 = std::array<std::array<int, 3>, 3>;
// kForward times 32768, rounded to nearest: 0.212671 gives 6968.8, held as 6969. The Y row sums to
// exactly 32768, so a grey input comes back unchanged in Y.
const W3 kFwd15{{{13515, 11717, 5912}, {6969, 23434, 2365}, {634, 3906, 31137}}};
// kForward times 65536, with the fraction dropped: 0.212671 gives 13937.6, held as 13937. The Y
// row therefore sums to 65534, two short of one, and a grey input above 0 loses a code in Y.
const W3 kFwd16{{{27030, 23434, 11824}, {13937, 46868, 4729}, {1267, 7811, 62274}}};
// Inverse weights at 13 fractional bits, where the largest, 26546, still fits a signed 16-bit
// value; at 15 bits 3.240479 would need 106184. Keep the literals as they are, since scaling
// kInverse does not reproduce them all: -1.53715 times 8192 is -12592.3, but the table holds
// -12591.
const W3 kInv13{{{26546, -12591, -4083}, {-7939, 15368, 340}, {456, -1671, 8661}}};
// kInverse times 65536, truncated toward zero: -0.498535 gives -32671.99, held as -32671.
const W3 kInv16{{{212368, -100738, -32671}, {-63521, 122944, 2723}, {3646, -13372, 69291}}};

// The SSE conversion drops the fraction toward zero whatever the rounding mode. Out-of-range input
// would give INT_MIN, but 16-bit samples stay far from that: 65535 times 3.240479 is about 212368.
int32_t truncOf(float v) { return _mm_cvttss_si32(_mm_set_ss(v)); }

template <typename T>
float domainOf(T v) {
  // Shifts signed samples onto 0..65535, so -32768 becomes 0 and 32767 becomes 65535. The matrix
  // then works on the same scale as for 16u, and matrixModel takes the offset off again at the
  // end.
  if constexpr (std::is_same_v<T, int16_t>) return float(int(v) + 32768);
  else return float(v);
}

// Float matrix: out = c2 s2 + (c1 s1 + c0 s0); 16-bit results truncated and
// saturated (16s minus 32768); 32f clamps as `clamp` says (Z only forward,
// every channel inverse).
template <typename T>
Tri<T> matrixModel(const M3& m, const Tri<T>& in, bool inverse) {
  const float a = domainOf(in[0]), b = domainOf(in[1]), c = domainOf(in[2]);
  Tri<T> out{};
  for (int row = 0; row < 3; ++row) {
    const auto& k = m[size_t(row)];
    // The grouping of the additions is part of the expected result: float addition is not
    // associative, so another order can change the last bit and, after truncation, a 16-bit code.
    float o = k[2] * c + (k[1] * b + k[0] * a);
    if constexpr (std::is_same_v<T, float>) {
      // Forward X and Y pass through unclamped, so inputs outside 0..1 may give results outside
      // it. The two comparisons leave a NaN as it is.
      if (inverse || row == 2) {
        if (o < 0) o = 0;
        if (o > 1) o = 1;
      }
      out[size_t(row)] = o;
    } else {
      // Saturation happens on the unsigned scale, before the signed offset is removed. A signed
      // result of -32768 thus stands for 0 or anything below it, and 32767 for 65535 or anything
      // above.
      const int64_t t = std::clamp<int64_t>(truncOf(o), 0, 65535);
      out[size_t(row)] = std::is_same_v<T, int16_t> ? T(t - 32768) : T(t);
    }
  }
  return out;
}

Tri<uint8_t> fixedModel(const W3& w, int shift, const Tri<uint8_t>& in) {
  Tri<uint8_t> out{};
  for (int row = 0; row < 3; ++row) {
    const auto& k = w[size_t(row)];
    // There is no rounding term, so the shift takes the floor. With the 13-bit weights, {58, 58,
    // 58} gives G = 7769 * 58 = 450602, and 450602 >> 13 is 55. A negative sum stays negative
    // after the shift and is clamped to 0. The largest products, about 54 million, fit an int.
    const int v = (k[0] * in[0] + k[1] * in[1] + k[2] * in[2]) >> shift;
    out[size_t(row)] = uint8_t(std::clamp(v, 0, 255));
  }
  return out;
}

// Which 8u pixels take the groups: 8 per group in three-channel rows, 4 in
// four-channel rows.
color::Model<uint8_t> fixedSplit(const W3& block, int blockShift, const W3& tail, int group) {
  // The weight tables are captured by reference and must outlive the returned model; the
  // namespace-level constants passed here do. Position matters as well as colour: the same pixel
  // can give different codes in a group and in the tail, whose shift is fixed at 16.
  return [&block, blockShift, &tail, group](const Tri<uint8_t>& in, int32_t x, int32_t w) {
    return color::inGroups(x, w, group) ? fixedModel(block, blockShift, in) : fixedModel(tail, 16, in);
  };
}

// ---------------------------------------------------------------------------
// Worked values
// ---------------------------------------------------------------------------

TEST(XyzWorkedValues, Forward) {
  using T8 = Tri<uint8_t>;
  // Y separates the two paths: 255 * 32768 >> 15 is 255 with the group weights, but 255 * 65534 >>
  // 16 is 254 with the tail weights. Z would be 277 and saturates in both.
  EXPECT_EQ(one<uint8_t>(zoriRGBToXYZ_8u_C3R, {255, 255, 255}, 8), (T8{242, 255, 255}));
  EXPECT_EQ(one<uint8_t>(zoriRGBToXYZ_8u_C3R, {255, 255, 255}, 1), (T8{242, 254, 255}));
  EXPECT_EQ(one<uint8_t>(zoriRGBToXYZ_8u_C3R, {128, 128, 128}, 8), (T8{121, 128, 139}));
  EXPECT_EQ(one<uint8_t>(zoriRGBToXYZ_8u_C3R, {128, 128, 128}, 1), (T8{121, 127, 139}));
  EXPECT_EQ(one<uint8_t>(zoriRGBToXYZ_8u_C3R, {255, 0, 0}, 8), (T8{105, 54, 4}));
  EXPECT_EQ(one<uint8_t>(zoriRGBToXYZ_8u_C3R, {255, 0, 0}, 1), (T8{105, 54, 4}));
  // A width-9 row of white ends in the tail's Y of 254.
  std::vector<uint8_t> row(27, 255), out(27);
  // Nine pixels make one group of eight and a tail of one. Index 22 is Y of pixel 7, the last in
  // the group, and index 25 is Y of pixel 8.
  ASSERT_EQ(zoriRGBToXYZ_8u_C3R(row.data(), 27, out.data(), 27, RoiSize{9, 1}), StatusOk);
  EXPECT_EQ(out[22], 255);
  EXPECT_EQ(out[25], 254);
  EXPECT_EQ(one<uint16_t>(zoriRGBToXYZ_16u_C3R, {65535, 65535, 65535}), (Tri<uint16_t>{62288, 65535, 65535}));
  // With a single full-scale channel the result is the matrix column times 65535, truncated:
  // 0.412453 gives 27030.1, so 27030.
  EXPECT_EQ(one<uint16_t>(zoriRGBToXYZ_16u_C3R, {65535, 0, 0}, 4), (Tri<uint16_t>{27030, 13937, 1267}));
  EXPECT_EQ(one<int16_t>(zoriRGBToXYZ_16s_C3R, {-32768, -32768, -32768}), (Tri<int16_t>{-32768, -32768, -32768}));
  const Tri<float> white = one<float>(zoriRGBToXYZ_32f_C3R, {1, 1, 1});
  EXPECT_FLOAT_EQ(white[0], 0.950456f);
  EXPECT_FLOAT_EQ(white[1], 1.0f);
  EXPECT_EQ(white[2], 1.0f);  // 1.088754 clamped
  // The sums are about 1.36 for X, 1.78 for Y and -0.67 for Z, so this one pixel shows both the
  // missing clamp on X and Y and the lower clamp on Z.
  const Tri<float> over = one<float>(zoriRGBToXYZ_32f_C3R, {2, 2, -1}, 4);
  EXPECT_GT(over[0], 1.0f);  // X and Y are not clamped
  EXPECT_GT(over[1], 1.0f);
  EXPECT_EQ(over[2], 0.0f);
}

TEST(XyzWorkedValues, Inverse) {
  using T8 = Tri<uint8_t>;
  // G is the telling channel: 7769 * 58 >> 13 is 55 in the group, while 62146 * 58 >> 16 falls
  // just short of 55 and gives 54 in the tail.
  EXPECT_EQ(one<uint8_t>(zoriXYZToRGB_8u_C3R, {58, 58, 58}, 8), (T8{69, 55, 52}));
  EXPECT_EQ(one<uint8_t>(zoriXYZToRGB_8u_C3R, {58, 58, 58}, 1), (T8{69, 54, 52}));
  EXPECT_EQ(one<uint8_t>(zoriXYZToRGB_8u_C3R, {0, 0, 0}, 8), (T8{0, 0, 0}));
  EXPECT_EQ(one<uint8_t>(zoriXYZToRGB_8u_C3R, {242, 255, 255}, 8), (T8{255, 254, 231}));
  EXPECT_EQ(one<uint16_t>(zoriXYZToRGB_16u_C3R, {65535, 0, 0}), (Tri<uint16_t>{65535, 0, 3646}));
  EXPECT_EQ(one<uint16_t>(zoriXYZToRGB_16u_C3R, {0, 65535, 0}, 4), (Tri<uint16_t>{0, 65535, 0}));
  // On the unsigned scale this is {0, 65535, 0}. R and B come out negative and saturate to 0, G is
  // about 1.88 times full scale and saturates to 65535, and removing the offset gives the input
  // back.
  EXPECT_EQ(one<int16_t>(zoriXYZToRGB_16s_C3R, {-32768, 32767, -32768}), (Tri<int16_t>{-32768, 32767, -32768}));
  const Tri<float> w = one<float>(zoriXYZToRGB_32f_C3R, {0.950456f, 1, 1.088754f});
  EXPECT_EQ(w[0], 1.0f);  // 1.0000007 clamped
  EXPECT_FLOAT_EQ(w[1], 1.0f);
  EXPECT_NEAR(w[2], 0.9999996f, 1.2e-7f);
  const Tri<float> x = one<float>(zoriXYZToRGB_32f_C3R, {1, 0, 0}, 4);
  EXPECT_EQ(x[0], 1.0f);
  EXPECT_EQ(x[1], 0.0f);
  EXPECT_FLOAT_EQ(x[2], 0.055648f);
}

// ---------------------------------------------------------------------------
// Every export against the model
// ---------------------------------------------------------------------------

template <typename T>
color::Model<T> matrix(const M3& m, bool inverse) {
  // The position arguments are ignored: unlike 8u, the 16-bit and float exports are held to one
  // formula for every pixel, wherever it lies in the row. The matrix is captured by reference and
  // must outlive the model.
  return [&m, inverse](const Tri<T>& in, int32_t, int32_t) { return matrixModel<T>(m, in, inverse); };
}

float drawFloat(Rng& rng) {
  static const float kSpecial[] = {-0.0f, 0.0f, 1.0f, -0.5f, 1.5f, 3.0f};
  // About one draw in eight is a special value. Those outside 0..1 drive the clamps, and the zeros
  // of both signs and the 1 sit on their edges.
  if (rng.below(8) == 0) return kSpecial[rng.below(6)];
  // Keeps the top 24 bits of a 64-bit draw and scales by 2^-24. A float holds 24 significant bits,
  // so each value is exact and the largest stays below 1.
  return float(rng.next() >> 40) * (1.0f / 16777216.0f);
}

TEST(XyzExports, MatchModel) {
  color::runTable<uint8_t>(
      {thin<uint8_t>("zoriRGBToXYZ_8u_C3R", zoriRGBToXYZ_8u_C3R, 3, fixedSplit(kFwd15, 15, kFwd16, 8)),
       thin<uint8_t>("zoriRGBToXYZ_8u_AC4R", zoriRGBToXYZ_8u_AC4R, 4, fixedSplit(kFwd15, 15, kFwd16, 4)),
       thin<uint8_t>("zoriXYZToRGB_8u_C3R", zoriXYZToRGB_8u_C3R, 3, fixedSplit(kInv13, 13, kInv16, 8)),
       thin<uint8_t>("zoriXYZToRGB_8u_AC4R", zoriXYZToRGB_8u_AC4R, 4, fixedSplit(kInv13, 13, kInv16, 4))});
  color::runTable<uint16_t>(
      {thin<uint16_t>("zoriRGBToXYZ_16u_C3R", zoriRGBToXYZ_16u_C3R, 3, matrix<uint16_t>(kForward, false)),
       thin<uint16_t>("zoriRGBToXYZ_16u_AC4R", zoriRGBToXYZ_16u_AC4R, 4, matrix<uint16_t>(kForward, false)),
       thin<uint16_t>("zoriXYZToRGB_16u_C3R", zoriXYZToRGB_16u_C3R, 3, matrix<uint16_t>(kInverse, true)),
       thin<uint16_t>("zoriXYZToRGB_16u_AC4R", zoriXYZToRGB_16u_AC4R, 4, matrix<uint16_t>(kInverse, true))});
  color::runTable<int16_t>(
      {thin<int16_t>("zoriRGBToXYZ_16s_C3R", zoriRGBToXYZ_16s_C3R, 3, matrix<int16_t>(kForward, false)),
       thin<int16_t>("zoriRGBToXYZ_16s_AC4R", zoriRGBToXYZ_16s_AC4R, 4, matrix<int16_t>(kForward, false)),
       thin<int16_t>("zoriXYZToRGB_16s_C3R", zoriXYZToRGB_16s_C3R, 3, matrix<int16_t>(kInverse, true)),
       thin<int16_t>("zoriXYZToRGB_16s_AC4R", zoriXYZToRGB_16s_AC4R, 4, matrix<int16_t>(kInverse, true))});
  // The float table passes its own generator, so that samples lie in 0..1 apart from the chosen
  // special values.
  color::runTable<float>(
      {thin<float>("zoriRGBToXYZ_32f_C3R", zoriRGBToXYZ_32f_C3R, 3, matrix<float>(kForward, false)),
       thin<float>("zoriRGBToXYZ_32f_AC4R", zoriRGBToXYZ_32f_AC4R, 4, matrix<float>(kForward, false)),
       thin<float>("zoriXYZToRGB_32f_C3R", zoriXYZToRGB_32f_C3R, 3, matrix<float>(kInverse, true)),
       thin<float>("zoriXYZToRGB_32f_AC4R", zoriXYZToRGB_32f_AC4R, 4, matrix<float>(kInverse, true))},
      drawFloat);
}

// ---------------------------------------------------------------------------
// Against a double-precision matrix product
// ---------------------------------------------------------------------------

std::array<double, 3> product(const M3& m, double a, double b, double c) {
  // The coefficients are the float matrix entries widened to double, so a difference from the
  // exports comes from their arithmetic or fixed-point weights, not from another matrix. The
  // result is neither truncated nor clamped; callers do that to suit the sample type.
  std::array<double, 3> o{};
  for (int r = 0; r < 3; ++r)
    o[size_t(r)] = double(m[size_t(r)][0]) * a + double(m[size_t(r)][1]) * b + double(m[size_t(r)][2]) * c;
  return o;
}

// Every 8-bit triple through the groups and the tail of both directions:
// the model exactly, and the truncated double product, saturated, within
// one code.
TEST(XyzExhaustive, EveryTriple) {
  if (!kFullSweep) GTEST_SKIP() << "exhaustive sweeps run in the native release build";
  // 4096 is a multiple of 8, so each pixel falls in a group; 7 is below 8, so each pixel falls in
  // the tail.
  for (const int32_t width : {4096, 7}) {
    SCOPED_TRACE(width);
    // Rounds up so that all 2^24 triples fit. Width 4096 gives 4096 full rows; width 7 gives
    // 2396746 rows with six pixels left over, which stay zero and are not compared.
    const int32_t height = int32_t(((1 << 24) + width - 1) / width);
    std::vector<uint8_t> src(size_t(width) * size_t(height) * 3, 0);
    for (uint32_t v = 0; v < (1u << 24); ++v) {
      src[3 * size_t(v)] = uint8_t(v >> 16);
      src[3 * size_t(v) + 1] = uint8_t(v >> 8);
      src[3 * size_t(v) + 2] = uint8_t(v);
    }
    std::vector<uint8_t> fwd(src.size()), inv(src.size());
    // Steps of exactly 3 * width leave no row padding, so triple v sits at byte 3 * v in source
    // and results alike, whatever the width.
    ASSERT_EQ(zoriRGBToXYZ_8u_C3R(src.data(), 3 * width, fwd.data(), 3 * width, RoiSize{width, height}), StatusOk);
    ASSERT_EQ(zoriXYZToRGB_8u_C3R(src.data(), 3 * width, inv.data(), 3 * width, RoiSize{width, height}), StatusOk);
    const bool group = width == 4096;
    for (uint32_t v = 0; v < (1u << 24); ++v) {
      const size_t o = 3 * size_t(v);
      const Tri<uint8_t> in{src[o], src[o + 1], src[o + 2]};
      const Tri<uint8_t> f{fwd[o], fwd[o + 1], fwd[o + 2]}, i{inv[o], inv[o + 1], inv[o + 2]};
      ASSERT_EQ(f, group ? fixedModel(kFwd15, 15, in) : fixedModel(kFwd16, 16, in)) << color::show(in);
      ASSERT_EQ(i, group ? fixedModel(kInv13, 13, in) : fixedModel(kInv16, 16, in)) << color::show(in);
      const auto rf = product(kForward, in[0], in[1], in[2]), ri = product(kInverse, in[0], in[1], in[2]);
      for (int c = 0; c < 3; ++c) {
        // The clamp comes first, so the floor of a value that is never negative equals truncation.
        // The allowance of one code is needed: for {58, 58, 58} the inverse G is 55.0009 in
        // double, while the tail weights give 54.
        ASSERT_LE(std::abs(f[size_t(c)] - std::floor(std::clamp(rf[size_t(c)], 0.0, 255.0))), 1.0) << color::show(in);
        ASSERT_LE(std::abs(i[size_t(c)] - std::floor(std::clamp(ri[size_t(c)], 0.0, 255.0))), 1.0) << color::show(in);
      }
    }
  }
}

// 16u and 32f against the double product: codes within one of its
// truncation; floats within
// 2e-7 forward (terms below 1) and 8e-7 inverse (terms up to 3.24, whose
// roundings reach 2.4e-7 each).
TEST(XyzExhaustive, FloatPathsNearDoubleProduct) {
  Rng rng(seedOf("xyz double"));
  for (int n = 0; n < sweepCount(100000, 10000); ++n) {
    const Tri<uint16_t> in{color::drawSample<uint16_t>(rng), color::drawSample<uint16_t>(rng),
                           color::drawSample<uint16_t>(rng)};
    for (const bool inverse : {false, true}) {
      const Tri<uint16_t> got = one<uint16_t>(inverse ? zoriXYZToRGB_16u_C3R : zoriRGBToXYZ_16u_C3R, in);
      const auto ref = product(inverse ? kInverse : kForward, in[0], in[1], in[2]);
      for (int c = 0; c < 3; ++c)
        ASSERT_LE(std::abs(got[size_t(c)] - std::floor(std::clamp(ref[size_t(c)], 0.0, 65535.0))), 1.0);
    }
    // Scales the same codes to 0..1, which the 2e-7 forward bound relies on: larger inputs would
    // bring larger rounding errors.
    const Tri<float> fin{float(in[0]) / 65535, float(in[1]) / 65535, float(in[2]) / 65535};
    // Despite its name, `back` is no round trip: both directions read the same input, and each is
    // compared with its own product.
    const Tri<float> ours = one<float>(zoriRGBToXYZ_32f_C3R, fin), back = one<float>(zoriXYZToRGB_32f_C3R, fin);
    const auto rf = product(kForward, fin[0], fin[1], fin[2]), ri = product(kInverse, fin[0], fin[1], fin[2]);
    for (int c = 0; c < 3; ++c) {
      // Only Z is clamped in the reference, as in the forward export; clamping X or Y here would
      // hide a clamp wrongly added there.
      const double wantF = c == 2 ? std::clamp(rf[2], 0.0, 1.0) : rf[size_t(c)];
      ASSERT_NEAR(ours[size_t(c)], wantF, 2e-7) << color::show(fin);
      ASSERT_NEAR(back[size_t(c)], std::clamp(ri[size_t(c)], 0.0, 1.0), 2e-7 * 4) << color::show(fin);
    }
  }
}

// ---------------------------------------------------------------------------
// Steps and checks
// ---------------------------------------------------------------------------

TEST(XyzExports, WideStepsRoundDown) {
  // No 8u export is listed, since a one-byte sample divides every step and leaves nothing to
  // round.
  expectStepsRoundDown<uint16_t>(zoriRGBToXYZ_16u_C3R);
  expectStepsRoundDown<int16_t>(zoriXYZToRGB_16s_C3R);
  expectStepsRoundDown<float>(zoriRGBToXYZ_32f_C3R);
  expectStepsRoundDown<float>(zoriXYZToRGB_32f_C3R);
}

TEST(XyzChecks, EveryExport) {
  for (Fn<uint8_t> f : {zoriRGBToXYZ_8u_C3R, zoriRGBToXYZ_8u_AC4R, zoriXYZToRGB_8u_C3R, zoriXYZToRGB_8u_AC4R})
    expectThinCheckOrder<uint8_t>(f);
  for (Fn<uint16_t> f : {zoriRGBToXYZ_16u_C3R, zoriRGBToXYZ_16u_AC4R, zoriXYZToRGB_16u_C3R, zoriXYZToRGB_16u_AC4R})
    expectThinCheckOrder<uint16_t>(f);
  for (Fn<int16_t> f : {zoriRGBToXYZ_16s_C3R, zoriRGBToXYZ_16s_AC4R, zoriXYZToRGB_16s_C3R, zoriXYZToRGB_16s_AC4R})
    expectThinCheckOrder<int16_t>(f);
  for (Fn<float> f : {zoriRGBToXYZ_32f_C3R, zoriRGBToXYZ_32f_AC4R, zoriXYZToRGB_32f_C3R, zoriXYZToRGB_32f_AC4R})
    expectThinCheckOrder<float>(f);
  // 240 floats serve both calls exactly: 40 pixels of 3 channels are 480 bytes a row for 2 rows,
  // and 20 pixels of 4 channels are 320 bytes a row for 3 rows. Changing a size or step means
  // resizing the buffers.
  std::vector<float> a(3 * 40 * 2), b(a.size());
  EXPECT_NO_ALLOCATION(zoriRGBToXYZ_32f_C3R(a.data(), 480, b.data(), 480, RoiSize{40, 2}));
  EXPECT_NO_ALLOCATION(zoriXYZToRGB_32f_AC4R(a.data(), 320, b.data(), 320, RoiSize{20, 3}));
}

}  // namespace
}  // namespace zorcc::test

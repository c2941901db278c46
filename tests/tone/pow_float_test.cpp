// PowFloat: its tables entry by entry, its worked examples, its special
// values against the C library's powf, and its results within one unit in
// the last place of a long double power over random and boundary
// arguments, including every range the guard distinguishes.
#include "tone/pow_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "support/random.h"
#include "support/sweep.h"

namespace zorcc {
namespace {

using test::Rng;

uint32_t bitsOf(float v) {
  uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}
float floatOf(uint32_t b) {
  float v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// Distance in units in the last place (floats ordered as integers; +0 and
// -0 are one apart).
int64_t ulpDistance(float a, float b) {
  const auto key = [](float v) {
    const int64_t i = int64_t(bitsOf(v) & 0x7FFFFFFFu);
    return (bitsOf(v) >> 31) ? -i - 1 : i;
  };
  const int64_t d = key(a) - key(b);
  return d < 0 ? -d : d;
}

float reference(float x, float y) { return float(std::pow((long double)x, (long double)y)); }

// Within one unit in the last place of the long double power; `exact`
// counts the correctly rounded results.
::testing::AssertionResult closeToPower(float x, float y, int* exact = nullptr) {
  const float got = PowFloat(x, y), want = reference(x, y);
  if (std::isnan(want) && std::isnan(got)) return ::testing::AssertionSuccess();
  const int64_t d = ulpDistance(got, want);
  if (exact && d == 0) ++*exact;
  if (d <= 1) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << "PowFloat(" << x << ", " << y << ") = " << got
                                       << ", reference " << want;
}

TEST(PowFloat, TablesHoldTheirDefinitions) {
  const long double log2e = 1.0L / std::log(2.0L);
  for (int j = 0; j <= 64; ++j) {
    const long double c = 1.0L + j / 64.0L;
    EXPECT_EQ(PowRecipTable[j], double(log2e / c)) << j;
    const long double l = j < 32 ? std::log2(c) : std::log2(c / 2.0L);
    EXPECT_EQ(PowLogTable[j], double(std::nearbyint(l * 0x1p44L) / 0x1p44L)) << j;
  }
  EXPECT_EQ(PowRecipTable[0], 1.4426950408889634);
  EXPECT_EQ(PowRecipTable[65], 0.0);
  EXPECT_EQ(PowLogTable[0], 0.0);
  EXPECT_EQ(PowLogTable[64], 0.0);
  EXPECT_EQ(PowLogTable[65], 0.0);
  EXPECT_NEAR(PowLogTable[32], -0.415037499278867, 1e-15);
  for (int k = 0; k < 32; ++k) EXPECT_EQ(PowExp2Table[k], double(std::exp2(k / 32.0L))) << k;
}

TEST(PowFloat, WorkedExamples) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(PowFloat(1.0f, nan), 1.0f);
  EXPECT_EQ(PowFloat(nan, 0.0f), 1.0f);
  EXPECT_TRUE(std::isnan(PowFloat(nan, 0.45f)));
  EXPECT_TRUE(std::isnan(PowFloat(-8.0f, 1.0f / 3.0f)));
  EXPECT_EQ(PowFloat(-2.0f, 3.0f), -8.0f);
  EXPECT_EQ(bitsOf(PowFloat(-0.0f, -3.0f)), bitsOf(-inf));
  EXPECT_EQ(bitsOf(PowFloat(-0.0f, -2.0f)), bitsOf(inf));
  EXPECT_EQ(bitsOf(PowFloat(-0.0f, 3.0f)), bitsOf(-0.0f));
  EXPECT_EQ(bitsOf(PowFloat(0.5f, inf)), bitsOf(0.0f));
  EXPECT_EQ(bitsOf(PowFloat(2.0f, -inf)), bitsOf(0.0f));
  EXPECT_EQ(PowFloat(-1.0f, inf), 1.0f);
  EXPECT_EQ(PowFloat(inf, 0.45f), inf);
  EXPECT_EQ(PowFloat(0.25f, 0.5f), 0.5f);
  EXPECT_EQ(PowFloat(2.0f, 10.0f), 1024.0f);
  EXPECT_EQ(PowFloat(0.5f, 0.45f), float(std::pow(0.5L, 0.45L)));  // 0.7320428
}

// Every pair of a grid of special and ordinary values: NaN where the C
// library gives NaN, the same infinity or signed zero where it gives one,
// otherwise within one unit in the last place.
TEST(PowFloat, SpecialValuesAsTheCLibrary) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float values[] = {0.0f,        -0.0f,
                          1.0f,        -1.0f,
                          0.5f,        -0.5f,
                          2.0f,        -2.0f,
                          3.0f,        -8.0f,
                          inf,         -inf,
                          nan,         1.0f / 3.0f,
                          0.45f,       -0.45f,
                          1e-40f,      -1e-40f,
                          3e38f,       -3e38f,
                          16777216.0f, 16777217.0f * -1.0f,
                          16777215.0f, -16777215.0f,
                          2.2222223f};
  for (float x : values) {
    for (float y : values) {
      SCOPED_TRACE(::testing::Message() << std::hexfloat << "x " << x << " y " << y);
      const float want = std::pow(x, y), got = PowFloat(x, y);
      if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << got;
      } else if (std::isinf(want) || want == 0.0f) {
        EXPECT_EQ(bitsOf(got), bitsOf(want)) << got << " against " << want;
      } else {
        EXPECT_LE(ulpDistance(got, want), 1) << got << " against " << want;
      }
    }
  }
}

// The gamma's own calls: y = 0.45, x from 0.018 to 1, within one unit and
// nearly always correctly rounded.
TEST(PowFloat, GammaArgumentsWithinOneUlp) {
  Rng rng(test::seedOf("PowFloat.Gamma"));
  const int count = test::sweepCount(1 << 18, 1 << 14);
  int exact = 0;
  for (int i = 0; i < count; ++i) {
    const float x = 0.018f + (1.0f - 0.018f) * float(rng.next() >> 40) * 0x1p-24f;
    ASSERT_TRUE(closeToPower(x, 0.45f, &exact));
  }
  EXPECT_GE(exact, count - count / 1000);
  for (float x : {0.018f, 0.0180000011f, 0.5f, 0.999999940f, 1.0f}) EXPECT_TRUE(closeToPower(x, 0.45f));
}

// Random finite x of every magnitude (subnormals included, either sign) with
// y of every size the guard tells apart: results within one unit, the
// overflowing and underflowing ones the same infinity or zero.
TEST(PowFloat, RandomArgumentsWithinOneUlp) {
  Rng rng(test::seedOf("PowFloat.Random"));
  const int count = test::sweepCount(1 << 18, 1 << 14);
  for (int i = 0; i < count; ++i) {
    float x = floatOf(uint32_t(rng.next() >> 32));
    if (!std::isfinite(x)) continue;
    // y: a random significand at a random binary exponent from -40 to 12
    // (B + Ey from below 97 to above 135); an integer now and then.
    float y = std::ldexp(1.0f + float(rng.next() >> 41) * 0x1p-23f, int(rng.below(53)) - 40);
    if (rng.below(2)) y = -y;
    if (rng.below(8) == 0) y = std::nearbyint(y);
    if (x < 0 && rng.below(2)) y = std::nearbyint(y);
    ASSERT_TRUE(closeToPower(x, y));
  }
}

// Arguments at the edges of the guard: x near 1 with huge y, x in [0.5, 2)
// with |y log2 x| just below and above 256, large and subnormal x, and
// results at the ends of the float range.
TEST(PowFloat, RangeGuardEdges) {
  const float cases[][2] = {
      {1.00000012f, 1e7f},    {0.99999994f, 1e7f},     {1.00000012f, -3e9f}, {1.5f, 300.0f},   {1.5f, 437.0f},
      {1.5f, 438.0f},         {0.75f, 616.0f},         {0.75f, 617.0f},      {1.99f, 128.0f},  {1.99f, 129.0f},
      {0.51f, -150.0f},       {3.0f, 80.0f},           {3.0f, 81.0f},        {2.0f, -149.0f},  {2.0f, -150.0f},
      {2.0f, 127.0f},         {2.0f, 128.0f},          {1e-45f, 0.5f},       {1e-45f, -0.75f}, {3e38f, 1.0001f},
      {3e38f, -1.0001f},      {1.70141183e38f, 0.45f}, {1e-3f, 1e-9f},       {7.0f, 1e-12f},   {0.3f, -1e-20f},
      {1.2e-38f, 1.0000001f}, {4.0f, 63.5f},           {4.0f, 64.0f},        {-3.0f, 81.0f},   {-3.0f, -93.0f},
  };
  for (const auto& c : cases) EXPECT_TRUE(closeToPower(c[0], c[1]));
}

}  // namespace
}  // namespace zorcc

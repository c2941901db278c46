// The double-precision power function: its special cases (C99 pow's, in
// the order the function distinguishes them), integer recognition from the
// binary form of y, and accuracy within one unit in the last place, over
// random and boundary arguments and the cube roots its callers take,
// against an independent double-double reference and, where the C
// library's pow is correctly rounded (not the Windows runtime's, measured
// up to 118 units off), against it as well.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "hue_cie/pow_double.h"
#include "support/random.h"
#include "support/sweep.h"

namespace zorcc::test {
namespace {

using hue::powDouble;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

uint64_t bitsOf(double v) {
  uint64_t b;
  std::memcpy(&b, &v, 8);
  return b;
}
double fromBits(uint64_t b) {
  double v;
  std::memcpy(&v, &b, 8);
  return v;
}
bool sameBits(double a, double b) { return (std::isnan(a) && std::isnan(b)) || bitsOf(a) == bitsOf(b); }

TEST(PowDouble, SpecialCases) {
  struct Case {
    double x, y, want;
  };
  const double sub = 0x1p-1070;
  const Case cases[] = {
      {kNan, 0.0, 1.0},        {kNan, -0.0, 1.0},     {-7.5, 0.0, 1.0},       {kInf, -0.0, 1.0},
      {1.0, kNan, 1.0},        {1.0, kInf, 1.0},      {1.0, -kInf, 1.0},      {1.0, 3.7, 1.0},
      {kNan, 2.0, kNan},       {2.0, kNan, kNan},     {-1.0, kInf, 1.0},      {-1.0, -kInf, 1.0},
      {0.5, kInf, 0.0},        {-0.5, -kInf, kInf},   {2.0, kInf, kInf},      {-3.0, -kInf, 0.0},
      {0.0, 3.0, 0.0},         {-0.0, 3.0, -0.0},     {-0.0, -3.0, -kInf},    {0.0, -3.0, kInf},
      {-0.0, 2.0, 0.0},        {-0.0, 0.5, 0.0},      {-0.0, -2.0, kInf},     {-0.0, -0.5, kInf},
      {kInf, 0.5, kInf},       {kInf, -2.0, 0.0},     {-kInf, 3.0, -kInf},    {-kInf, -3.0, -0.0},
      {-kInf, 2.0, kInf},      {-kInf, 0.5, kInf},    {-kInf, -0.5, 0.0},     {-8.0, 1.0 / 3, kNan},
      {-2.0, 3.0, -8.0},       {-2.0, 2.0, 4.0},      {-2.0, -1.0, -0.5},     {sub, 1.0, sub},
      {-sub, 1.0, -sub},       {2.0, 1024.0, kInf},   {2.0, -1075.0, 0.0},    {0.5, 1074.0, 0x1p-1074},
      {-0x1p-10, 0x1p60, 0.0}, {-1.5, 0x1p53 + 2, kInf}, {-1.5, 0x1p52 + 1, -kInf}, {4.0, 0.5, 2.0},
      // -1 to an even integer is 1, also where |y| is too large for any
      // other base to give a finite nonzero result.
      {-1.0, 0x1p53, 1.0},     {-1.0, 0x1p64, 1.0},   {-1.0, -0x1p64, 1.0},   {-1.0, 0x1p1023, 1.0},
      {-1.0, -1e300, 1.0},
  };
  for (const Case& c : cases) {
    const double got = powDouble(c.x, c.y);
    EXPECT_TRUE(sameBits(got, c.want)) << c.x << " ^ " << c.y << ": " << got << ", want " << c.want;
  }
}

// Integers are read from y's bits in three ranges: |y| >= 2^53 even,
// 2^51 .. 2^53 by the low mantissa bits, below 2^51 by rounding.
TEST(PowDouble, IntegerRecognitionDecidesTheSign) {
  const double ys[] = {1.0, 3.0, 0x1p51 + 1, 0x1p51 + 0.5, 0x1p52 - 1, 0x1p52 + 1, 0x1p53 - 1, 0x1p53, 2.5, 0.75};
  const bool odd[] = {true, true, true, false, true, true, true, false, false, false};
  const bool integer[] = {true, true, true, false, true, true, true, true, false, false};
  for (size_t i = 0; i < sizeof(ys) / sizeof(ys[0]); ++i) {
    SCOPED_TRACE(ys[i]);
    const double r = powDouble(-1.0000000001, ys[i]);
    if (!integer[i]) {
      EXPECT_TRUE(std::isnan(r));
    } else {
      EXPECT_EQ(std::signbit(r), odd[i]);
    }
    EXPECT_EQ(std::signbit(powDouble(-0.0, ys[i])), odd[i] && integer[i]);
  }
}

// ---------------------------------------------------------------------------
// The reference: x^y = exp(y ln x) in double-double arithmetic by series.
// ---------------------------------------------------------------------------

struct Dd {
  double hi, lo;
};
Dd twoSum(double a, double b) {
  const double s = a + b, bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}
Dd split(double a) {
  const double c = 134217729.0 * a, hi = c - (c - a);
  return {hi, a - hi};
}
Dd twoProd(double a, double b) {
  const double p = a * b;
  const Dd x = split(a), y = split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}
Dd norm(double hi, double lo) {
  const double s = hi + lo;
  return {s, lo - (s - hi)};
}
Dd add(Dd a, Dd b) {
  const Dd s = twoSum(a.hi, b.hi);
  return norm(s.hi, s.lo + a.lo + b.lo);
}
Dd mul(Dd a, Dd b) {
  const Dd p = twoProd(a.hi, b.hi);
  return norm(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}
Dd div(Dd a, Dd b) {
  const double q1 = a.hi / b.hi;
  const Dd r = add(a, mul(b, Dd{-q1, 0}));
  const double q2 = r.hi / b.hi;
  const Dd r2 = add(r, mul(b, Dd{-q2, 0}));
  return add(norm(q1, q2), Dd{r2.hi / b.hi, 0});
}
const Dd kLn2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};

Dd lnOf(double x) {
  int k = 0;
  double m = std::frexp(x, &k);  // m in [0.5, 1)
  if (m < 0.7071) {
    m *= 2;
    --k;
  }
  const Dd s = div(add(Dd{m, 0}, Dd{-1, 0}), add(Dd{m, 0}, Dd{1, 0}));
  const Dd s2 = mul(s, s);
  Dd term = s, sum = {0, 0};
  for (int n = 1; n < 80; n += 2) {
    sum = add(sum, div(term, Dd{double(n), 0}));
    term = mul(term, s2);
    if (std::abs(term.hi) < 1e-40) break;
  }
  return add(mul(kLn2, Dd{double(k), 0}), add(sum, sum));
}

// exp(z) as a double-double mantissa times 2^e.
Dd expOf(Dd z, int& e) {
  const double n = std::nearbyint(z.hi / kLn2.hi);
  e = int(n);
  Dd r = add(z, mul(kLn2, Dd{-n, 0}));
  r = mul(r, Dd{0x1p-12, 0});
  Dd term = {1, 0}, sum = {1, 0};
  for (int k = 1; k < 30; ++k) {
    term = div(mul(term, r), Dd{double(k), 0});
    sum = add(sum, term);
    if (std::abs(term.hi) < 1e-40) break;
  }
  for (int i = 0; i < 12; ++i) sum = mul(sum, sum);
  return sum;
}

// How far `got` lies from x^y, in units of the last place of the result
// (positive x, finite results).
double ulpsFromReference(double got, double x, double y) {
  int e = 0;
  const Dd m = expOf(mul(Dd{y, 0}, lnOf(x)), e);
  // got / 2^e against m, in ulps of got.
  const double g = std::ldexp(got, -e);
  const Dd diff = add(Dd{g, 0}, Dd{-m.hi, -m.lo});
  int ge = 0;
  std::frexp(got, &ge);
  const int ulpExp = std::max(ge - 53, -1074);
  return std::abs(std::ldexp(diff.hi, e - ulpExp));
}

#if !defined(_WIN32)
double ulpsBetween(double a, double b) {
  auto ordered = [](double v) {
    const int64_t i = int64_t(bitsOf(v));
    return i < 0 ? std::numeric_limits<int64_t>::min() - i : i;
  };
  return std::abs(double(ordered(a) - ordered(b)));
}
#endif

void expectAccurate(double x, double y) {
  const double got = powDouble(x, y);
  if (std::isinf(got) || got == 0.0) return;
  // Within one unit of the exact power, as the function promises; its head
  // and tail arithmetic keeps it within 0.52 in fact (only the final
  // rounding and about 2^-60 of relative error), which catches a lost tail.
  ASSERT_LT(ulpsFromReference(got, x, y), 0.52) << std::hexfloat << x << " ^ " << y << " = " << got;
#if !defined(_WIN32)
  ASSERT_LE(ulpsBetween(got, std::pow(x, y)), 1.0) << std::hexfloat << x << " ^ " << y << " = " << got;
#endif
}

TEST(PowDouble, CubeRootsOfTheCallers) {
  Rng rng(seedOf("pow cube roots"));
  for (int i = 0; i < sweepCount(200000, 20000); ++i) {
    const double x = 0.008856 + (1.0000012 - 0.008856) * double(rng.next() >> 11) * 0x1p-53;
    expectAccurate(x, 1.0 / 3);
    expectAccurate(x, 0.3333333432674408);
  }
  EXPECT_NEAR(float(powDouble(0.008856, 0.3333333432674408)), 0.20690f, 1e-5f);
  EXPECT_NEAR(powDouble(1.0000012, 1.0 / 3), 1.0000004, 1e-12);
}

TEST(PowDouble, RandomAndBoundaryArguments) {
  Rng rng(seedOf("pow random"));
  auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * double(rng.next() >> 11) * 0x1p-53; };
  const int n = sweepCount(200000, 20000);
  for (int i = 0; i < n; ++i) {
    // Any positive finite x (subnormals included) with moderate y.
    double x = std::abs(fromBits(rng.next()));
    if (std::isfinite(x) && x != 0) expectAccurate(x, uniform(-2, 2));
    // Results across the whole range, down to subnormals and up to the top.
    x = uniform(0.5, 2);
    if (x != 1.0) expectAccurate(x, uniform(-1080, 1030) / std::log2(x));
    // x near 1 with large y; negative x with integer y.
    expectAccurate(1 + uniform(-1e-9, 1e-9), uniform(-1e9, 1e9));
    const double yi = std::nearbyint(uniform(-300, 300));
    x = uniform(0.1, 10);
    ASSERT_TRUE(sameBits(powDouble(-x, yi), std::fmod(yi, 2) != 0 ? -powDouble(x, yi) : powDouble(x, yi)));
  }
  for (const double x : {0x1p-1074, 0x1p-1022, 0x1.fffffffffffffp1023, 1 - 0x1p-53, 1 + 0x1p-52, 0.5, 2.0, 10.0})
    for (const double y : {0.5, 1.0, 2.0, 3.0, -1.0, 1.0 / 3, -0.75, 1e-300})
      expectAccurate(x, y);
}

}  // namespace
}  // namespace zorcc::test

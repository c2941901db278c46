// PowDouble: x^y = 2^(y log2 x) for positive finite x, with log2 x carried
// as a head and a tail (more than double precision), the product with y
// split the same way, and 2^z from a table of 2^(j/256) and a short
// polynomial. Negative x with an integer y takes |x| and sets the sign.
//
// log2: x = 2^k m with m in [sqrt(1/2), sqrt(2)); the processor's single-
// precision reciprocal estimate of m, scaled by 512 and rounded, indexes the
// table of -log2(c) for c = index / 512; u = m c - 1 (|u| < 1.6e-3) is
// formed exactly from m cut into two halves, and log2(1 + u) is the series
// u - u^2/2 + u^3 (1/3 - u/4 + ...) over ln 2, its first two terms in
// double-double.
//
// 2^z: z rounded to a multiple of 1/256 by adding 1.5 * 2^44; the low 8
// bits of that sum pick 2^(j/256), the rest is the binary exponent, and the
// remainder f (|f| <= 1/512) enters 2^f - 1 = ln2 f + ... + (ln2 f)^5/120.
// Results in the subnormal range are rounded once, at their own precision.
#include "hue_cie/pow_double.h"

#include <tmmintrin.h>

#include <cstdint>
#include <cstring>

#include "hue_cie/pow_double_tables.h"

namespace zorcc::hue {
namespace {

namespace t = pow_tables;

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

// An unevaluated sum hi + lo with |lo| <= ulp(hi) / 2.
struct Dd {
  double hi, lo;
};

// a + b exactly (|a| >= |b|, or a == 0).
Dd fastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}
// a + b exactly, any magnitudes.
Dd twoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}
// a cut into a head of 26 significant bits and the rest (|a| < 2^996).
Dd split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}
// a * b exactly (no fused multiply-add).
Dd twoProd(double a, double b) {
  const double p = a * b;
  const Dd sa = split(a), sb = split(b);
  const double err = ((sa.hi * sb.hi - p) + sa.hi * sb.lo + sa.lo * sb.hi) + sa.lo * sb.lo;
  return {p, err};
}
Dd add(Dd a, Dd b) {
  const Dd s = twoSum(a.hi, b.hi);
  return fastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

// Results that overflow or underflow, computed at run time so that they
// raise the flags.
double overflow() {
  volatile double huge = 0x1p1023;
  return huge * huge;
}
double underflow() {
  volatile double tiny = 0x1p-1022;
  return tiny * tiny;
}

// log2 of a positive finite x, as head and tail.
Dd log2Of(double x) {
  uint64_t b = bitsOf(x);
  int64_t k = 0;
  if ((b >> 52) == 0) {  // subnormal: scale into the normal range first
    b = bitsOf(x * 0x1p128);
    k = -128;
  }
  k += int64_t(b >> 52) - 1023;
  b &= (uint64_t(1) << 52) - 1;
  // m in [sqrt(1/2), sqrt(2)): mantissas from sqrt(2) up take the next
  // exponent.
  if (b >= 0x6A09E667F3BCDull) {
    b |= uint64_t(1022) << 52;
    ++k;
  } else {
    b |= uint64_t(1023) << 52;
  }
  const double m = fromBits(b);
  const float estimate = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(float(m))));
  const int index = _mm_cvtss_si32(_mm_set_ss(estimate * 512.0f));
  const double c = double(index) * 0x1p-9;
  // u = m c - 1 exactly: m's head times c has at most 37 bits, the head's
  // product lies near 1 (so subtracting 1 is exact), and the tail's product
  // is exact too.
  const Dd ms = split(m);
  const Dd u = twoSum(ms.hi * c - 1.0, ms.lo * c);
  // u - u^2/2 in double-double, the rest in double.
  const Dd sq = twoProd(u.hi, u.hi);
  const Dd half = {-0.5 * sq.hi, -0.5 * sq.lo - u.hi * u.lo};
  const double v = u.hi;
  const double rest =
      v * v * v *
      (1.0 / 3 + v * (-0.25 + v * (0.2 + v * (-1.0 / 6 + v * (1.0 / 7 + v * (-0.125 + v * (1.0 / 9)))))));
  Dd ln = add(u, half);
  ln = fastTwoSum(ln.hi, ln.lo + rest);
  // Over ln 2.
  const Dd p = twoProd(ln.hi, t::kInvLn2Head);
  Dd frac = fastTwoSum(p.hi, p.lo + (ln.hi * t::kInvLn2Tail + ln.lo * t::kInvLn2Head));
  const t::HeadTail& e = t::kLog[index - t::kLogFirst];
  Dd sum = add(Dd{double(k), 0.0}, Dd{e.head, e.tail});
  return add(sum, frac);
}

// 2^(z.hi + z.lo), |z.hi| below 1100.
double exp2Of(Dd z) {
  if (z.hi >= 1024.0) return overflow();
  if (z.hi < -1080.0) return underflow();
  const double shifter = 0x1.8p44;
  const double rounded = z.hi + shifter;
  const int64_t n = int64_t(bitsOf(rounded) - bitsOf(shifter));
  const double f = (z.hi - (rounded - shifter)) + z.lo;
  const int j = int(n & 255);
  const int64_t e = n >> 8;  // floor(n / 256)
  const double q =
      f * (t::kExpCoeff1 + f * (t::kExpCoeff2 + f * (t::kExpCoeff3 + f * (t::kExpCoeff4 + f * t::kExpCoeff5))));
  const double head = t::kExp[j].head;
  const double lo = t::kExp[j].tail + head * q;
  if (e > 1023) return (head + lo) * fromBits(uint64_t(e - 1 + 1023) << 52) * 2.0;
  if (e >= -1022) return (head + lo) * fromBits(uint64_t(e + 1023) << 52);
  // The result is subnormal (or 0): scale by 2^(e + 1022) first, round once
  // at a granularity of 2^-52 by adding 1, then scale by 2^-1022 exactly.
  if (e < -1022 - 60) return underflow();
  const double s = fromBits(uint64_t(e + 1022 + 1023) << 52);
  const double hs = head * s, ls = lo * s;
  const double y = hs + ls;
  const double yErr = (hs - y) + ls;
  const double one = 1.0 + y;
  const double oneErr = ((1.0 - one) + y) + yErr;
  const double r = (one + oneErr) - 1.0;
  return r * 0x1p-1022;
}

// How y's binary form classifies it.
enum class IntKind { NotInteger, Even, Odd };

IntKind integerKind(double y) {
  const double a = y < 0 ? -y : y;
  if (a >= 0x1p53) return IntKind::Even;
  if (a >= 0x1p51) {
    // ulp(a) is 1/2 below 2^52 and 1 from 2^52 on.
    const uint64_t b = bitsOf(a);
    if (a < 0x1p52) {
      if (b & 1) return IntKind::NotInteger;
      return (b & 2) ? IntKind::Odd : IntKind::Even;
    }
    return (b & 1) ? IntKind::Odd : IntKind::Even;
  }
  if (a >= 1.0) {
    const double magic = 0x1p52 + 0x1p51;
    const double nearest = (a + magic) - magic;
    if (nearest != a) return IntKind::NotInteger;
    return (bitsOf(a + magic) & 1) ? IntKind::Odd : IntKind::Even;
  }
  return IntKind::NotInteger;  // nonzero |y| < 1 (zero is handled first)
}

constexpr uint64_t kAbsMask = ~(uint64_t(1) << 63), kInfBits = uint64_t(0x7FF) << 52;
bool isNan(double v) { return (bitsOf(v) & kAbsMask) > kInfBits; }
bool isInf(double v) { return (bitsOf(v) & kAbsMask) == kInfBits; }

}  // namespace

double powDouble(double x, double y) {
  if (y == 0.0) return 1.0;
  if (x == 1.0) return 1.0;
  if (isNan(x)) return x + y;
  if (isNan(y)) return y + x;
  const double ax = x < 0 ? -x : x;
  if (isInf(y)) {
    if (ax == 1.0) return 1.0;  // x = -1
    if (ax < 1.0) return y > 0 ? 0.0 : -y;
    return y > 0 ? y : 0.0;
  }
  if (x == 0.0) {
    if (integerKind(y) == IntKind::Odd) return y > 0 ? x : 1.0 / x;
    return y > 0 ? 0.0 : 1.0 / (x * x);
  }
  if (isInf(x)) {
    if (x > 0) return y > 0 ? x : 0.0;
    if (integerKind(y) == IntKind::Odd) return y > 0 ? x : -0.0;
    return y > 0 ? -x : 0.0;
  }
  bool negate = false;
  if (x < 0) {
    const IntKind kind = integerKind(y);
    if (kind == IntKind::NotInteger) {
      volatile double inf = fromBits(kInfBits);
      return 0.0 * inf;  // NaN, raising invalid
    }
    negate = kind == IntKind::Odd;
  }
  if (y == 1.0 && (bitsOf(ax) >> 52) == 0) return negate ? -(ax * y) : ax * y;
  double r;
  const double ay = y < 0 ? -y : y;
  if (ay >= 0x1p64) {
    // y is then an even integer. For |x| other than 1, |y log2 x| is above
    // 2^64 * 1.6e-16: the result over- or underflows. x = -1 gives 1.
    if (ax == 1.0) return 1.0;
    r = (ax > 1.0) == (y > 0) ? overflow() : underflow();
  } else {
    const Dd l = log2Of(ax);
    const Dd p = twoProd(y, l.hi);
    const Dd z = fastTwoSum(p.hi, p.lo + y * l.lo);
    r = exp2Of(z);
  }
  return negate ? -r : r;
}

}  // namespace zorcc::hue

// The single-precision power function of the float gamma correction: the
// special values of the C99 power function, then y log2(x) and the power of
// two in double precision with three small tables, rounded once to single.
#include "tone/pow_float.h"

#include <cstdint>
#include <cstring>

namespace zorcc {

// log2(e) / (1 + j / 64), nearest double; one zero entry after them.
constinit const double PowRecipTable[66] = {
    0x1.71547652b82fep+0, 0x1.6ba5ded75ac4dp+0, 0x1.66235b77002e7p+0,
    0x1.60caf2ef7e44bp+0, 0x1.5b9ac9b743f0dp+0, 0x1.56911fd6002c7p+0,
    0x1.51ac4eec8b247p+0, 0x1.4ceac86768bb6p+0, 0x1.484b13d7c02a9p+0,
    0x1.43cbcd6f18b64p+0, 0x1.3f6ba49a91758p+0, 0x1.3b295abaa3ffep+0,
    0x1.3703c1f4d0ffep+0, 0x1.32f9bc1cdb958p+0, 0x1.2f0a39b3764ebp+0,
    0x1.2b3438f87b4a7p+0, 0x1.2776c50ef9bfep+0, 0x1.23d0f5318e5ecp+0,
    0x1.2041ebf5a27cdp+0, 0x1.1cc8d69c50564p+0, 0x1.1964ec6fc9491p+0,
    0x1.16156e2c365a4p+0, 0x1.12d9a57323dc3p+0, 0x1.0fb0e4489f08cp+0,
    0x1.0c9a84994022dp+0, 0x1.0995e7c86d702p+0, 0x1.06a2764633554p+0,
    0x1.03bf9f2c1c437p+0, 0x1.00ecd7e080215p+0, 0x1.fc53377f9d292p-1,
    0x1.f6ead796c4570p-1, 0x1.f19f9cbae7ffdp-1, 0x1.ec709dc3a03fdp-1,
    0x1.e75cfb25e5daep-1, 0x1.e263de767da1dp-1, 0x1.dd8479f4003dfp-1,
    0x1.d8be0817f5ffep-1, 0x1.d40fcb2e891bcp-1, 0x1.cf790cf45a967p-1,
    0x1.caf91e3a0f252p-1, 0x1.c68f568d31760p-1, 0x1.c23b13e60edb5p-1,
    0x1.bdfbba5a3a303p-1, 0x1.b9d0b3d3671a3p-1, 0x1.b5b96fca558e1p-1,
    0x1.b1b563058ac9dp-1, 0x1.adc4075b99d15p-1, 0x1.a9e4db78c1f20p-1,
    0x1.a61762a7aded9p-1, 0x1.a25b249d2231bp-1, 0x1.9eafad466bffep-1,
    0x1.9b148c9a669bbp-1, 0x1.9789566cee8d2p-1, 0x1.940da2449dbe4p-1,
    0x1.90a10b32adc32p-1, 0x1.8d432facdfeebp-1, 0x1.89f3b1694cffep-1,
    0x1.86b2353c0032ap-1, 0x1.837e62f643580p-1, 0x1.8057e54783511p-1,
    0x1.7d3e699fb5deep-1, 0x1.7a31a0132b331p-1, 0x1.77313b3fb70c1p-1,
    0x1.743cf0331e6ccp-1, 0x1.71547652b82fep-1, 0x0.0p+0,
};

// log2(1 + j / 64) for j = 0..31, log2((1 + j / 64) / 2) for j = 32..64,
// each the nearest multiple of 2^-44; one zero entry after them.
constinit const double PowLogTable[66] = {
    0x0.0p+0,
    0x1.6e79685c2c000p-6,
    0x1.6bad3758f0000p-5,
    0x1.0eb389fa2a000p-4,
    0x1.663f6fac91000p-4,
    0x1.bc84240adb000p-4,
    0x1.08c588cda7800p-3,
    0x1.32ae9e278b000p-3,
    0x1.5c01a39fbd800p-3,
    0x1.84c2bd02f0000p-3,
    0x1.acf5e2db4f000p-3,
    0x1.d49ee4c325800p-3,
    0x1.fbc16b9026800p-3,
    0x1.11307dad30c00p-2,
    0x1.24407ab0e0800p-2,
    0x1.37124cea4cc00p-2,
    0x1.49a784bcd1c00p-2,
    0x1.5c01a39fbd800p-2,
    0x1.6e221cd9d0c00p-2,
    0x1.800a563161c00p-2,
    0x1.91bba891f1800p-2,
    0x1.a33760a7f6000p-2,
    0x1.b47ebf7388400p-2,
    0x1.c592fad295c00p-2,
    0x1.d6753e032ec00p-2,
    0x1.e726aa1e75400p-2,
    0x1.f7a8568cb0800p-2,
    0x1.03fda8b979a00p-1,
    0x1.0c10500d63a00p-1,
    0x1.140c9faa1e600p-1,
    0x1.1bf311e95d000p-1,
    0x1.23c41d4272800p-1,
    -0x1.a8ff971810c00p-2,
    -0x1.99b072a96c800p-2,
    -0x1.8a8980abfbc00p-2,
    -0x1.7b89f02cf2c00p-2,
    -0x1.6cb0f6865c800p-2,
    -0x1.5dfdcf1eeb000p-2,
    -0x1.4f6fbb2cec400p-2,
    -0x1.4106017c3ec00p-2,
    -0x1.32bfee370f000p-2,
    -0x1.249cd2b13cc00p-2,
    -0x1.169c05363f000p-2,
    -0x1.08bce0d95fc00p-2,
    -0x1.f5fd8a9064000p-3,
    -0x1.dac22d3e44000p-3,
    -0x1.bfc67a7fff800p-3,
    -0x1.a5094b54d2800p-3,
    -0x1.8a8980abfc000p-3,
    -0x1.7046031c7a000p-3,
    -0x1.563dc29ffb000p-3,
    -0x1.3c6fb650ce000p-3,
    -0x1.22dadc2ab3800p-3,
    -0x1.097e38ce60800p-3,
    -0x1.e0b1ae8f30000p-4,
    -0x1.aed391ab66000p-4,
    -0x1.7d60496cfc000p-4,
    -0x1.4c560fe68b000p-4,
    -0x1.1bb32a6005000p-4,
    -0x1.d6ebd1f1fe000p-5,
    -0x1.77394c9d96000p-5,
    -0x1.184b8e4c56000p-5,
    -0x1.743ee861f4000p-6,
    -0x1.72c7ba20f8000p-7,
    0x0.0p+0,
    0x0.0p+0,
};

// 2^(k / 32), nearest double.
constinit const double PowExp2Table[32] = {
    0x1.0000000000000p+0, 0x1.059b0d3158574p+0, 0x1.0b5586cf9890fp+0, 0x1.11301d0125b51p+0, 0x1.172b83c7d517bp+0,
    0x1.1d4873168b9aap+0, 0x1.2387a6e756238p+0, 0x1.29e9df51fdee1p+0, 0x1.306fe0a31b715p+0, 0x1.371a7373aa9cbp+0,
    0x1.3dea64c123422p+0, 0x1.44e086061892dp+0, 0x1.4bfdad5362a27p+0, 0x1.5342b569d4f82p+0, 0x1.5ab07dd485429p+0,
    0x1.6247eb03a5585p+0, 0x1.6a09e667f3bcdp+0, 0x1.71f75e8ec5f74p+0, 0x1.7a11473eb0187p+0, 0x1.82589994cce13p+0,
    0x1.8ace5422aa0dbp+0, 0x1.93737b0cdc5e5p+0, 0x1.9c49182a3f090p+0, 0x1.a5503b23e255dp+0, 0x1.ae89f995ad3adp+0,
    0x1.b7f76f2fb5e47p+0, 0x1.c199bdd85529cp+0, 0x1.cb720dcef9069p+0, 0x1.d5818dcfba487p+0, 0x1.dfc97337b9b5fp+0,
    0x1.ea4afa2a490dap+0, 0x1.f50765b6e4540p+0,
};

namespace {

constexpr double kLog2E = 1.4426950408889634;
// Logarithm: (-1)^(n+1) (ln 2)^(n-1) / n, n = 2..5.
constexpr double kC2 = -0.34657359027997264, kC3 = 0.16015100463940046, kC4 = -0.08325616299723237,
                 kC5 = 0.04616701971661669;
// Exponential.
constexpr double kE1 = 0.6931471805599453, kE2 = 0.2402265069591007, kE3 = 0.055504108664821576,
                 kE4 = 0.009618129107628477;
// 1.5 x 2^47: adding it rounds a double to a multiple of 1/32, which then
// stands in the low bits of the sum.
constexpr double kShifter = 211106232532992.0;

template <typename To, typename From>
To bitCast(From v) {
  static_assert(sizeof(To) == sizeof(From));
  To out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

uint32_t bitsOf(float v) { return bitCast<uint32_t>(v); }
float magnitude(float v) { return bitCast<float>(bitsOf(v) & 0x7FFFFFFFu); }
bool isNan(float v) { return (bitsOf(v) & 0x7FFFFFFFu) > 0x7F800000u; }
bool isInfinite(float v) { return (bitsOf(v) & 0x7FFFFFFFu) == 0x7F800000u; }

// What kind of number a finite y is: not an integer, an even or an odd one.
// Floats of 2^24 and more are all even integers.
enum class IntegerKind : uint8_t { None, Even, Odd };
IntegerKind integerKind(float y) {
  const float a = magnitude(y);
  if (a >= 16777216.0f) return IntegerKind::Even;
  const int32_t i = int32_t(a);
  if (float(i) != a) return IntegerKind::None;
  return (i & 1) ? IntegerKind::Odd : IntegerKind::Even;
}

// The position of the highest set bit (bit 0 is position 0); 0 for 0.
int highestBit(uint32_t v) {
  int b = 0;
  while (v >>= 1) ++b;
  return b;
}

// 2^n for |n| < 1023, negated when `negative`.
double powerOfTwo(int n, bool negative) {
  return bitCast<double>((uint64_t(negative) << 63) | (uint64_t(1023 + n) << 52));
}

// y log2|x| = z is split into k / 32 + rho with k the nearest integer to
// 32 z (the low 32 bits of t = z + shifter); the result is
// 2^(k / 32) (1 + rho q(rho)) with 2^(k / 32) = T S, T from the table by the
// low 5 bits of k and S = 2^(k >> 5).
float finish(double t, double rho, bool negative) {
  const int32_t k = int32_t(uint32_t(bitCast<uint64_t>(t)));
  const double T = PowExp2Table[k & 31];
  const double S = powerOfTwo(k >> 5, negative);
  const double q = (kE1 + kE2 * rho) + (rho * rho) * (kE3 + kE4 * rho);
  return float(T * S + q * ((rho * T) * S));
}

// The general evaluation for finite nonzero x and y; `negative` gives the
// result the sign of S (x < 0 and y odd).
float powGeneral(float x, float y, bool negative) {
  float a = magnitude(x);
  int bias = 127;
  if ((bitsOf(a) >> 23) == 0) {  // subnormal: scaled by 2^64 first
    a *= 18446744073709551616.0f;
    bias += 64;
  }
  const uint32_t bits = bitsOf(a);
  const int e0 = int(bits >> 23) - bias;
  const uint32_t fraction = bits & 0x7FFFFFu;
  const double m = double(bitCast<float>(fraction | 0x3F800000u));
  const uint32_t i = fraction >> 16;
  const uint32_t j = (i + 1) >> 1;
  const int e = e0 + (i >= 63 ? 1 : 0);

  const double r = PowRecipTable[j];
  const double rHi = bitCast<double>(bitCast<uint64_t>(r) & ~((uint64_t(1) << 26) - 1));
  const double rLo = r - rHi;
  const double u = m * rLo + (m * rHi - kLog2E);
  const double s = (PowLogTable[j] + u) + double(e);
  const double u2 = u * u;
  const double u4 = u2 * u2;
  const double yd = double(y);

  // The range guard: B + Ey, B the highest bit of |e|, Ey the biased
  // exponent of y.
  const int guard = highestBit(uint32_t(e < 0 ? -e : e)) + int((bitsOf(y) >> 23) & 0xFFu);
  if (guard < 97) return negative ? -1.0f : 1.0f;
  bool squareInSum = guard >= 132;
  if (guard >= 135) {
    const double z = s * yd;
    if (!(a >= 0.5f && a < 2.0f && z < 256.0 && z > -256.0)) {
      if (a == 1.0f) return negative ? -1.0f : 1.0f;
      // Overflow when log2|x| and y have the same sign, else underflow; the
      // conversion to single precision raises the flag.
      const double sign = negative ? -1.0 : 1.0;
      return (s > 0) == (y > 0) ? float(sign * 0x1p1000) : float(sign * 0x1p-1000);
    }
    squareInSum = true;
  }

  // log2|x| = s + c; near the ends of the range the u^2 term of c joins s
  // before the product with y.
  if (squareInSum) {
    const double z = (s + (kC3 * u + kC2) * u2) * yd;
    const double t = z + kShifter;
    return finish(t, (z - (t - kShifter)) + yd * ((kC5 * u + kC4) * u4), negative);
  }
  const double c = (kC5 * u + kC4) * u4 + (kC3 * u + kC2) * u2;
  const double z = s * yd;
  const double t = z + kShifter;
  return finish(t, (z - (t - kShifter)) + yd * c, negative);
}

}  // namespace

float PowFloat(float x, float y) {
  // Special values, in the order of their precedence.
  if (y == 0.0f) return 1.0f;
  if (x == 1.0f) return 1.0f;
  if (y == 1.0f) return x;
  if (isNan(x)) return x + x;
  if (isNan(y)) return y + y;
  const bool yInfinite = isInfinite(y);
  const IntegerKind kind = yInfinite ? IntegerKind::Even : integerKind(y);
  if (x == 0.0f) {
    if (y < 0.0f) return kind == IntegerKind::Odd ? 1.0f / x : 1.0f / magnitude(x);  // pole
    return kind == IntegerKind::Odd ? x : 0.0f;
  }
  if (yInfinite) {
    const float a = magnitude(x);
    if (a == 1.0f) return 1.0f;  // x = -1
    return (a < 1.0f) == (y < 0.0f) ? y * y : 0.0f;
  }
  if (isInfinite(x)) {
    if (x > 0.0f) return y < 0.0f ? 0.0f : x;
    if (kind == IntegerKind::Odd) return y < 0.0f ? -0.0f : x;
    return y < 0.0f ? 0.0f : -x;
  }
  if (x < 0.0f && kind == IntegerKind::None) return (x - x) / (x - x);  // invalid
  return powGeneral(x, y, x < 0.0f && kind == IntegerKind::Odd);
}

}  // namespace zorcc

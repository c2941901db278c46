// PowVector32f: every element of an array raised to one exponent.
//
// Four elements at a time: log2(x) in double lanes, from a table of 64
// reciprocals (29 significant bits, so that m r - 1 is exact) with their
// logarithms and a degree-7 series, taken to a pair of floats; the product
// with the exponent, split once per call into 12-bit halves, exact as a
// pair of floats (Dekker's product); the power of two from a table of
// 2^(k / 32) as pairs of floats and a degree-4 polynomial, rounded once to
// single precision (within one unit in the last place). Elements that are
// not positive and finite, and powers outside the normal range, go to
// PowFloat one by one.
#include "tone/pow_vector.h"

#include <emmintrin.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "frame/fp_control.h"
#include "frame/simd_float.h"
#include "tone/pow_float.h"

namespace zorcc {

// Row j: r = 1 / (1 + j / 64) to 29 significant bits, and -log2(r).
alignas(16) constinit const double PowVectorLogTable[64][2] = {
    {0x1.0000000000000p+0, 0x0.0p+0},
    {0x1.f81f820000000p-1, 0x1.6e7966ead8ac5p-6},
    {0x1.f07c1f0000000p-1, 0x1.6bad38119a13ap-5},
    {0x1.e9131ac000000p-1, 0x1.0eb389ee9f560p-4},
    {0x1.e1e1e1e000000p-1, 0x1.663f6fc3a678dp-4},
    {0x1.dae6077000000p-1, 0x1.bc8423d408321p-4},
    {0x1.d41d41d000000p-1, 0x1.08c588e79f8e9p-3},
    {0x1.cd85689000000p-1, 0x1.32ae9e28fc362p-3},
    {0x1.c71c71c000000p-1, 0x1.5c01a3cde7f74p-3},
    {0x1.c0e0704000000p-1, 0x1.84c2bccf005a9p-3},
    {0x1.bacf915000000p-1, 0x1.acf5e2c156d8fp-3},
    {0x1.b4e81b5000000p-1, 0x1.d49ee4b90c47cp-3},
    {0x1.af286bd000000p-1, 0x1.fbc16b67c143bp-3},
    {0x1.a98ef60000000p-1, 0x1.11307dc445fecp-2},
    {0x1.a41a41a000000p-1, 0x1.24407abf4dc03p-2},
    {0x1.9ec8e95000000p-1, 0x1.37124cede831fp-2},
    {0x1.999999a000000p-1, 0x1.49a784a5bc715p-2},
    {0x1.948b0fd000000p-1, 0x1.5c01a3965cc38p-2},
    {0x1.8f9c190000000p-1, 0x1.6e221cc2bb868p-2},
    {0x1.8acb90f000000p-1, 0x1.800a564aa10b6p-2},
    {0x1.8618618000000p-1, 0x1.91bba8a906b7fp-2},
    {0x1.8181818000000p-1, 0x1.a33760adbb56ep-2},
    {0x1.7d05f41000000p-1, 0x1.b47ebf91d417cp-2},
    {0x1.78a4c81000000p-1, 0x1.c592faf028f8ep-2},
    {0x1.745d174000000p-1, 0x1.d6753e1a43e85p-2},
    {0x1.702e05c000000p-1, 0x1.e726aa2157f61p-2},
    {0x1.6c16c17000000p-1, 0x1.f7a8567cd1cbdp-2},
    {0x1.6816817000000p-1, 0x1.03fda8a93ea1cp-1},
    {0x1.642c859000000p-1, 0x1.0c10500ed4feep-1},
    {0x1.6058160000000p-1, 0x1.140c9fb5a8f7fp-1},
    {0x1.5c9882c000000p-1, 0x1.1bf311daefb44p-1},
    {0x1.58ed231000000p-1, 0x1.23c41d317edc1p-1},
    {0x1.5555555000000p-1, 0x1.2b80347f8250cp-1},
    {0x1.51d07eb000000p-1, 0x1.3327c6a752222p-1},
    {0x1.4e5e0a7000000p-1, 0x1.3abb3fb080128p-1},
    {0x1.4afd6a0000000p-1, 0x1.423b07f5114e5p-1},
    {0x1.47ae148000000p-1, 0x1.49a784b147150p-1},
    {0x1.446f865000000p-1, 0x1.5101187e9b871p-1},
    {0x1.4141414000000p-1, 0x1.5848226c6c7c3p-1},
    {0x1.3e22cbd000000p-1, 0x1.5f7cff3de8f2ap-1},
    {0x1.3b13b14000000p-1, 0x1.66a008d8ede91p-1},
    {0x1.3813814000000p-1, 0x1.6db19694a04aap-1},
    {0x1.3521cfb000000p-1, 0x1.74b1fd6b5e715p-1},
    {0x1.323e34a000000p-1, 0x1.7ba18f99ce2a5p-1},
    {0x1.2f684be000000p-1, 0x1.82809d4d79ba9p-1},
    {0x1.2c9fb4e000000p-1, 0x1.894f749cf5047p-1},
    {0x1.29e412a000000p-1, 0x1.900e615bac2f7p-1},
    {0x1.27350b9000000p-1, 0x1.96bdad16f5160p-1},
    {0x1.2492492000000p-1, 0x1.9d5d9fe08baefp-1},
    {0x1.21fb781000000p-1, 0x1.a3ee7f3e4a7ebp-1},
    {0x1.1f7047e000000p-1, 0x1.aa708f4de7fe0p-1},
    {0x1.1cf06ae000000p-1, 0x1.b0e4125ca68fep-1},
    {0x1.1a7b961000000p-1, 0x1.b74948f9a72b0p-1},
    {0x1.1811812000000p-1, 0x1.bda071b77c9e2p-1},
    {0x1.15b1e5f000000p-1, 0x1.c3e9ca4193f99p-1},
    {0x1.135c811000000p-1, 0x1.ca258dd397814p-1},
    {0x1.1111111000000p-1, 0x1.d053f6d543325p-1},
    {0x1.0ecf56c000000p-1, 0x1.d6753dfedaa39p-1},
    {0x1.0c97150000000p-1, 0x1.dc899aa874b31p-1},
    {0x1.0a6810a000000p-1, 0x1.e29142f2e8b3dp-1},
    {0x1.0842108000000p-1, 0x1.e88c6b41b14aep-1},
    {0x1.0624dd3000000p-1, 0x1.ee7b4718b4414p-1},
    {0x1.0410410000000p-1, 0x1.f45e08c87b090p-1},
    {0x1.0204081000000p-1, 0x1.fa34e117d8785p-1},
};

// Row k: 2^(k / 32) as the nearest float and the nearest float to the rest.
alignas(16) constinit const float PowVectorExp2Table[32][2] = {
    {0x1.0000000000000p+0f, 0x0.0p+0f},
    {0x1.059b0e0000000p+0f, -0x1.9d4f520000000p-25f},
    {0x1.0b55860000000p+0f, 0x1.9f31220000000p-25f},
    {0x1.11301e0000000p+0f, -0x1.fdb4960000000p-25f},
    {0x1.172b840000000p+0f, -0x1.c157420000000p-27f},
    {0x1.1d48740000000p+0f, -0x1.d2e8ca0000000p-25f},
    {0x1.2387a60000000p+0f, 0x1.ceac480000000p-25f},
    {0x1.29e9e00000000p+0f, -0x1.5c04240000000p-25f},
    {0x1.306fe00000000p+0f, 0x1.4636e20000000p-25f},
    {0x1.371a740000000p+0f, -0x1.18aac60000000p-25f},
    {0x1.3dea640000000p+0f, 0x1.8246840000000p-25f},
    {0x1.44e0860000000p+0f, 0x1.8624b40000000p-30f},
    {0x1.4bfdae0000000p+0f, -0x1.593abc0000000p-25f},
    {0x1.5342b60000000p+0f, -0x1.2c56100000000p-25f},
    {0x1.5ab07e0000000p+0f, -0x1.5bd5ec0000000p-27f},
    {0x1.6247ec0000000p+0f, -0x1.f8b5500000000p-25f},
    {0x1.6a09e60000000p+0f, 0x1.9fcef40000000p-26f},
    {0x1.71f75e0000000p+0f, 0x1.1d8bee0000000p-25f},
    {0x1.7a11480000000p+0f, -0x1.829fd00000000p-25f},
    {0x1.82589a0000000p+0f, -0x1.accc7c0000000p-26f},
    {0x1.8ace540000000p+0f, 0x1.15506e0000000p-27f},
    {0x1.93737c0000000p+0f, -0x1.e647440000000p-25f},
    {0x1.9c49180000000p+0f, 0x1.51f8480000000p-27f},
    {0x1.a5503c0000000p+0f, -0x1.b83b540000000p-25f},
    {0x1.ae89fa0000000p+0f, -0x1.a94b140000000p-26f},
    {0x1.b7f7700000000p+0f, -0x1.a094380000000p-25f},
    {0x1.c199be0000000p+0f, -0x1.3d56b20000000p-27f},
    {0x1.cb720e0000000p+0f, -0x1.8837cc0000000p-27f},
    {0x1.d5818e0000000p+0f, -0x1.822dbc0000000p-27f},
    {0x1.dfc9740000000p+0f, -0x1.908c940000000p-25f},
    {0x1.ea4afa0000000p+0f, 0x1.52486c0000000p-27f},
    {0x1.f507660000000p+0f, -0x1.246eb00000000p-26f},
};

namespace {

using Vec = __m128;
using VecD = __m128d;

// The exponent and its two halves: h = (e 4097) - ((e 4097) - e) holds the
// upper 12 significant bits, l = e - h the rest, so that h and l times a
// 12-bit half of another float are exact.
struct SplitExponent {
  Vec e, hi, lo;
  explicit SplitExponent(float exponent) {
    const float scaled = exponent * 4097.0f;
    const float h = scaled - (scaled - exponent);
    e = _mm_set1_ps(exponent);
    hi = _mm_set1_ps(h);
    lo = _mm_set1_ps(exponent - h);
  }
};

inline VecD selectD(VecD mask, VecD ifSet, VecD ifClear) {
  return _mm_or_pd(_mm_and_pd(mask, ifSet), _mm_andnot_pd(mask, ifClear));
}

// log2 of two positive finite doubles (widened floats): x = 2^k m with m in
// [1 - 1/128, 2 - 1/128), j the nearest integer to 64 (m - 1), v = m r_j - 1
// (|v| <= 1/128, exact), log2(x) = (k - log2 r_j) + log2(1 + v). Near 1 the
// row is r = 1, so log2(x) keeps its relative precision there.
inline VecD log2Pair(VecD x) {
  const __m128i bits = _mm_castpd_si128(x);
  const __m128i exponents = _mm_srli_epi64(bits, 52);
  VecD k = _mm_cvtepi32_pd(_mm_sub_epi32(_mm_shuffle_epi32(exponents, _MM_SHUFFLE(3, 1, 2, 0)), _mm_set1_epi32(1023)));
  VecD m = _mm_castsi128_pd(
      _mm_or_si128(_mm_and_si128(bits, _mm_set1_epi64x(0x000FFFFFFFFFFFFF)), _mm_set1_epi64x(0x3FF0000000000000)));
  const VecD upper = _mm_cmpge_pd(m, _mm_set1_pd(1.984375));
  m = selectD(upper, _mm_mul_pd(m, _mm_set1_pd(0.5)), m);
  k = _mm_add_pd(k, _mm_and_pd(upper, _mm_set1_pd(1.0)));
  const __m128i j =
      _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_sub_pd(m, _mm_set1_pd(1.0)), _mm_set1_pd(64.0)), _mm_set1_pd(0.5)));
  const VecD row0 = _mm_load_pd(PowVectorLogTable[_mm_cvtsi128_si32(j)]);
  const VecD row1 = _mm_load_pd(PowVectorLogTable[_mm_cvtsi128_si32(_mm_shuffle_epi32(j, _MM_SHUFFLE(1, 1, 1, 1)))]);
  const VecD r = _mm_unpacklo_pd(row0, row1);
  const VecD t = _mm_unpackhi_pd(row0, row1);
  const VecD v = _mm_sub_pd(_mm_mul_pd(m, r), _mm_set1_pd(1.0));
  // log2(1 + v) = v log2(e) (1 - v/2 + v^2/3 - ... + v^6/7).
  VecD p = _mm_set1_pd(1.0 / 7.0);
  for (const double c : {-1.0 / 6.0, 1.0 / 5.0, -1.0 / 4.0, 1.0 / 3.0, -1.0 / 2.0, 1.0})
    p = _mm_add_pd(_mm_mul_pd(p, v), _mm_set1_pd(c));
  p = _mm_mul_pd(p, _mm_set1_pd(1.4426950408889634));
  return _mm_add_pd(_mm_add_pd(k, t), _mm_mul_pd(v, p));
}

// The results of four elements, and a mask (bit i) of those the vector form
// cannot give: elements that are not positive and finite, and powers outside
// the normal range.
inline Vec pow4(Vec x, const SplitExponent& e, int& scalarLanes) {
  const Vec positiveFinite =
      _mm_and_ps(_mm_cmpgt_ps(x, _mm_setzero_ps()), _mm_cmplt_ps(x, _mm_set1_ps(3.40282347e38f * 2.0f)));

  // log2(x) as a pair of floats lh + ll.
  const VecD l0 = log2Pair(_mm_cvtps_pd(x));
  const VecD l1 = log2Pair(_mm_cvtps_pd(_mm_movehl_ps(x, x)));
  const Vec h0 = _mm_cvtpd_ps(l0), h1 = _mm_cvtpd_ps(l1);
  const Vec lh = _mm_movelh_ps(h0, h1);
  const Vec ll =
      _mm_movelh_ps(_mm_cvtpd_ps(_mm_sub_pd(l0, _mm_cvtps_pd(h0))), _mm_cvtpd_ps(_mm_sub_pd(l1, _mm_cvtps_pd(h1))));

  // z = e log2(x) = zh + zl: e lh exactly by Dekker's product, then e ll.
  const Vec zh = _mm_mul_ps(e.e, lh);
  const Vec scaled = _mm_mul_ps(lh, _mm_set1_ps(4097.0f));
  const Vec lhHi = _mm_sub_ps(scaled, _mm_sub_ps(scaled, lh));
  const Vec lhLo = _mm_sub_ps(lh, lhHi);
  const Vec error = _mm_add_ps(
      _mm_add_ps(_mm_add_ps(_mm_sub_ps(_mm_mul_ps(e.hi, lhHi), zh), _mm_mul_ps(e.hi, lhLo)), _mm_mul_ps(e.lo, lhHi)),
      _mm_mul_ps(e.lo, lhLo));
  const Vec zl = _mm_add_ps(error, _mm_mul_ps(e.e, ll));

  const Vec inRange =
      _mm_and_ps(_mm_cmple_ps(_mm_and_ps(zh, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF))), _mm_set1_ps(125.0f)),
                 _mm_cmpord_ps(zl, zl));
  scalarLanes = ~_mm_movemask_ps(_mm_and_ps(positiveFinite, inRange)) & 15;

  // 2^z = 2^(n / 32) 2^f, n the nearest integer to 32 zh, f = (zh - n / 32)
  // + zl (the difference exact), |f| <= 1/64.
  const __m128i n = _mm_cvtps_epi32(_mm_mul_ps(zh, _mm_set1_ps(32.0f)));
  const Vec f = _mm_add_ps(_mm_sub_ps(zh, _mm_mul_ps(_mm_cvtepi32_ps(n), _mm_set1_ps(0.03125f))), zl);
  Vec q = _mm_set1_ps(0.00961812911f);
  for (const float c : {0.0555041087f, 0.240226507f, 0.693147182f}) q = _mm_add_ps(_mm_mul_ps(q, f), _mm_set1_ps(c));
  const Vec p = _mm_mul_ps(q, f);  // 2^f - 1

  alignas(16) int32_t index[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(index), _mm_and_si128(n, _mm_set1_epi32(31)));
  const Vec rows01 =
      _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(PowVectorExp2Table[index[0]])),
                   reinterpret_cast<const __m64*>(PowVectorExp2Table[index[1]]));
  const Vec rows23 =
      _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(PowVectorExp2Table[index[2]])),
                   reinterpret_cast<const __m64*>(PowVectorExp2Table[index[3]]));
  const Vec th = _mm_shuffle_ps(rows01, rows23, _MM_SHUFFLE(2, 0, 2, 0));
  const Vec tl = _mm_shuffle_ps(rows01, rows23, _MM_SHUFFLE(3, 1, 3, 1));
  const Vec scale = _mm_castsi128_ps(_mm_slli_epi32(_mm_add_epi32(_mm_srai_epi32(n, 5), _mm_set1_epi32(127)), 23));
  return _mm_mul_ps(_mm_add_ps(th, _mm_add_ps(tl, _mm_mul_ps(th, p))), scale);
}

// A pole (zero to a negative power) or a domain case (a finite negative
// element to a finite power that is not an integer).
bool poleOrDomain(float x, float exponent) {
  if (x == 0.0f) return exponent < 0.0f;
  if (!(x < 0.0f) || x == -3.40282347e38f * 2.0f) return false;
  const float a = exponent < 0.0f ? -exponent : exponent;
  if (!(a < 16777216.0f)) return false;  // large, infinite (no domain case) or NaN
  return float(int32_t(a)) != a;
}

// Stores the four results of the block at d (n of them, 1 to 4), the lanes
// in `scalarLanes` by PowFloat from the saved elements.
inline bool storeBlock(float* d, Vec x, Vec result, int scalarLanes, uint32_t n, float exponent) {
  simd::storeNf(d, result, n);
  bool flagged = false;
  if (scalarLanes != 0) {
    alignas(16) float source[4];
    _mm_store_ps(source, x);
    for (uint32_t i = 0; i < n; ++i) {
      if ((scalarLanes >> i) & 1) {
        const float r = PowFloat(source[i], exponent);
        std::memcpy(d + i, &r, sizeof r);
        flagged = flagged || poleOrDomain(source[i], exponent);
      }
    }
  }
  return flagged;
}

// The elements, in groups of 16, then 4, then the last 1 to 3.
[[gnu::noinline]] StatusCode powElements(const float* pSrc, float exponent, float* pDst, int64_t len) {
  const SplitExponent e(exponent);
  bool flagged = false;
  int64_t i = 0;
  int lanes;
  for (; len - i >= 16; i += 16) {
    for (int g = 0; g < 4; ++g) {
      const Vec x = simd::load4f(pSrc + i + 4 * g);
      const Vec r = pow4(x, e, lanes);
      flagged = storeBlock(pDst + i + 4 * g, x, r, lanes, 4, exponent) || flagged;
    }
  }
  for (; len - i >= 4; i += 4) {
    const Vec x = simd::load4f(pSrc + i);
    const Vec r = pow4(x, e, lanes);
    flagged = storeBlock(pDst + i, x, r, lanes, 4, exponent) || flagged;
  }
  if (i < len) {
    const uint32_t n = uint32_t(len - i);
    const Vec x = simd::loadNf(pSrc + i, n);
    const Vec r = pow4(x, e, lanes);
    flagged = storeBlock(pDst + i, x, r, lanes, n, exponent) || flagged;
  }
  return flagged ? kPowDomainOrPole : StatusOk;
}

}  // namespace

StatusCode PowVector32f(const float* pSrc, float exponent, float* pDst, int32_t len) {
  if (len < 1) return StatusBadSize;
  if (pSrc == nullptr || pDst == nullptr) return StatusNullPointer;

  // x87: every exception masked for the call; its flags cleared on return.
  const uint32_t fpuControl = GetFpuControlWord();
  const bool fpuMasked = (fpuControl & 0x3Fu) != 0x3Fu;
  if (fpuMasked) SetFpuControlBits(0x3F, 0x3F);
  // SSE: the default control bits for the call, the caller's flags kept;
  // the caller's register back afterwards. With the default already there,
  // the flags other than inexact are cleared on return.
  const uint32_t mxcsr = readMxcsr();
  const bool mxcsrSet = (mxcsr & 0xFFC0u) != kMxcsrDefault;
  if (mxcsrSet) loadMxcsr(kMxcsrDefault | (mxcsr & 0x3Fu));

  const StatusCode status = powElements(pSrc, exponent, pDst, len);

  if (mxcsrSet) {
    loadMxcsr(mxcsr);
  } else {
    loadMxcsr(readMxcsr() & ~0x1Fu);
  }
  GetAndClearFpuStatus();
  if (fpuMasked) RestoreFpuControlWord(fpuControl);
  return status;
}

}  // namespace zorcc

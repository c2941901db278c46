// BGR to planar YCbCr 4:1:1 and back: the chroma of four horizontal
// neighbours from the sums of their channels; each decoded pixel takes its
// group's chroma unchanged.
#include <tmmintrin.h>

#include <cstdint>
#include <cstring>

#include "frame/checks.h"
#include "frame/rgb_side.h"
#include "frame/rows.h"
#include "frame/simd.h"
#include "ycbcr/forms.h"
#include "ycbcr/forms422.h"
#include "ycbcr/layouts.h"
#include "ycbcr/ycbcr422_decode_kernels.h"
#include "ycbcr/ycbcr422_partition.h"
#include "zorcc.h"

namespace zorcc {
namespace {

// Planar 4:1:1 row: Y plane and the Cb and Cr planes, sample k of a chroma
// row belonging to pixels 4k to 4k + 3.
template <typename Byte>
struct Planar411Row {
  Byte* y;
  Byte* cb;
  Byte* cr;
};

// ---------------------------------------------------------------------------
// Encoding
// ---------------------------------------------------------------------------

// The block form of an encoder, and whether the last W mod 4 pixels of a row
// (no group, so no chroma) still get their luma by the exact form.
struct Encoder411 {
  VecLuma luma;
  VecChroma chroma;
  bool leftoverLuma;
};
constexpr Encoder411 kEncode411C3{kFwd601Vec14Luma411, kFwd601Vec14Quad411, false};
constexpr Encoder411 kEncode411AC4{kFwd601Vec15Luma, kFwd601Vec15Chroma, true};

template <VecLuma L>
inline __m128i lumaOf16(const simd::Bytes3& px) {
  return packClamped<L.lo, L.hi>(
      fwdVecYLanes<L>(simd::widenLo8(px.c0), simd::widenLo8(px.c1), simd::widenLo8(px.c2)),
      fwdVecYLanes<L>(simd::widenHi8(px.c0), simd::widenHi8(px.c1), simd::widenHi8(px.c2)));
}

// N = 32 (eight groups) or 16 (four groups) pixels from pixel x.
template <Encoder411 E, int N, class In>
inline void encode411Block(const In& in, const Planar411Row<uint8_t>& out, int64_t x) {
  constexpr VecChroma C = E.chroma;
  // Pair sums at the chroma's scale (4 x 255 x 2^p still fits the lanes).
  auto pairs = [](const simd::Bytes3& px) {
    constexpr int P = E.chroma.p;
    return Lanes3{scaledPairSums<P>(px.c0), scaledPairSums<P>(px.c1), scaledPairSums<P>(px.c2)};
  };
  const simd::Bytes3 a = in.template load<16>(x);
  simd::store16(out.y + x, lumaOf16<E.luma>(a));
  const Lanes3 pa = pairs(a);
  Lanes3 pb = pa;
  if constexpr (N == 32) {
    const simd::Bytes3 b = in.template load<16>(x + 16);
    simd::store16(out.y + x + 16, lumaOf16<E.luma>(b));
    pb = pairs(b);
  }
  // Group sums: pairs of pair sums.
  const Lanes3 c = fwdVecCbCrScaledLanes<C, 1020>(_mm_hadd_epi16(pa.a, pb.a), _mm_hadd_epi16(pa.b, pb.b),
                                                  _mm_hadd_epi16(pa.c, pb.c));
  const __m128i cb = packClamped<C.lo, C.hi>(c.a, c.a);
  const __m128i cr = packClamped<C.lo, C.hi>(c.b, c.b);
  if constexpr (N == 32) {
    simd::store8(out.cb + x / 4, cb);
    simd::store8(out.cr + x / 4, cr);
  } else {
    simd::store4(out.cb + x / 4, cb);
    simd::store4(out.cr + x / 4, cr);
  }
}

template <Encoder411 E, class In>
void encode411Row(const In& in, const Planar411Row<uint8_t>& out, int64_t w) {
  constexpr Partition P = kBlocks32Then16;
  const int64_t cover = w / P.cover * P.cover;
  int64_t x = 0;
  for (; x < cover; x += P.step) encode411Block<E, P.step>(in, out, x);
  if (w & P.half) {
    encode411Block<E, P.half>(in, out, x);
    x += P.half;
  }
  for (; x + 4 <= w; x += 4) {
    int32_t sR = 0, sG = 0, sB = 0;
    for (int64_t i = x; i < x + 4; ++i) {
      const Rgb8 v = in.at(i);
      out.y[i] = Fwd601ExactY(v.r, v.g, v.b);
      sR += v.r, sG += v.g, sB += v.b;
    }
    const CbCr8 c = Fwd601ExactCbCr(sR, sG, sB, kExactQuad);
    out.cb[x / 4] = c.cb;
    out.cr[x / 4] = c.cr;
  }
  if constexpr (E.leftoverLuma) {
    for (; x < w; ++x) {
      const Rgb8 v = in.at(x);
      out.y[x] = Fwd601ExactY(v.r, v.g, v.b);
    }
  }
}

template <Encoder411 E, int Bpp>
StatusCode bgrTo411(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], const int32_t dstStep[3],
                    RoiSize roi) {
  if (anyNull(pSrc, pDst) || planeSetNull(pDst, 3, dstStep)) return StatusNullPointer;
  if (sizeBelow(roi, 4, 1)) return StatusBadSize;
  for (int64_t y = 0; y < roi.height; ++y)
    encode411Row<E>(PixelReader<Bpp == 3 ? kBgr3 : kBgr4>{rowAt(pSrc, srcStep, y)},
                    Planar411Row<uint8_t>{rowAt(pDst[0], dstStep[0], y), rowAt(pDst[1], dstStep[1], y),
                                          rowAt(pDst[2], dstStep[2], y)},
                    roi.width);
  // The last W mod 4 pixels belong to no chroma group.
  return leftoverStatus(roi.width, roi.height, kSampling411);
}

// ---------------------------------------------------------------------------
// Decoding
// ---------------------------------------------------------------------------

// Two chroma samples, exactly.
inline __m128i load2(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return _mm_cvtsi32_si128(v);
}

// N = 8, 4 or 3 pixels from pixel x. Eight pixels take chroma samples x / 4
// and x / 4 + 1; fewer take sample `group`.
template <int N, class Out>
inline void decode411Block(const Planar411Row<const uint8_t>& in, const Out& out, int64_t x, int64_t group) {
  YccLanes lanes;
  if constexpr (N == 8) {
    const __m128i spread = _mm_setr_epi8(0, -128, 0, -128, 0, -128, 0, -128, 1, -128, 1, -128, 1, -128, 1, -128);
    lanes = {simd::widenLo8(simd::load8(in.y + x)), _mm_shuffle_epi8(load2(in.cb + x / 4), spread),
             _mm_shuffle_epi8(load2(in.cr + x / 4), spread)};
  } else {
    const __m128i y = N == 4 ? simd::load4(in.y + x) : simd::loadPartial(in.y + x, N);
    lanes = {simd::widenLo8(y), simd::splat16(in.cb[group]), simd::splat16(in.cr[group])};
  }
  decodeBlock<kInv601Vec13AltRounded, N>(shortRun(lanes), out, x);
}

template <class Out>
void decode411Row(const Planar411Row<const uint8_t>& in, const Out& out, int64_t w) {
  constexpr Partition P = kBlocks8Then4;
  const int64_t cover = w / P.cover * P.cover;
  int64_t x = 0;
  for (; x < cover; x += P.step) decode411Block<P.step>(in, out, x, 0);
  if (w & P.half) {
    decode411Block<P.half>(in, out, x, x / 4);
    x += P.half;
  }
  // The last W mod 4 pixels take the chroma of the last whole group: three
  // of them by the block form, one or two by the exact form.
  const int64_t last = w / 4 - 1;
  if (w - x == 3) {
    decode411Block<3>(in, out, x, last);
    return;
  }
  for (; x < w; ++x) out.put(x, invExactSaturated(kInv601RoundedHigh, {in.y[x], in.cb[last], in.cr[last]}));
}

template <int Bpp>
StatusCode decode411(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst, int32_t dstStep,
                     RoiSize roi, uint8_t alpha) {
  if (anyNull(pSrc, pDst) || planeSetNull(pSrc, 3, srcStep)) return StatusNullPointer;
  if (sizeBelow(roi, 4, 1)) return StatusBadSize;
  for (int64_t y = 0; y < roi.height; ++y)
    decode411Row(Planar411Row<const uint8_t>{rowAt(pSrc[0], srcStep[0], y), rowAt(pSrc[1], srcStep[1], y),
                                             rowAt(pSrc[2], srcStep[2], y)},
                 PixelWriter<Bpp == 3 ? kBgr3 : kBgr4>{rowAt(pDst, dstStep, y), alpha}, roi.width);
  return StatusOk;
}

}  // namespace
}  // namespace zorcc

using namespace zorcc;

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr411_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                                            uint8_t* const pDst[3], const int32_t dstStep[3],
                                                            RoiSize roiSize) {
  return bgrTo411<kEncode411C3, 3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCbCr411_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                             uint8_t* const pDst[3], const int32_t dstStep[3],
                                                             RoiSize roiSize) {
  return bgrTo411<kEncode411AC4, 4>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriYCbCr411ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  return decode411<3>(pSrc, srcStep, pDst, dstStep, roiSize, 0);
}

extern "C" ZORCC_API StatusCode zoriYCbCr411ToBGR_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                            uint8_t alpha) {
  return decode411<4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}

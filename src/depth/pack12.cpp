// zoriPack_16u12u_C1R and zoriUnpack_12u16u_C1R: 16-bit samples to rows of
// two 12-bit samples in three bytes and back; pure bit moves, four pairs at
// a time on four lanes, then pair by pair. Neither touches a byte beyond its
// rows.
#include <tmmintrin.h>

#include <cstdint>
#include <cstring>

#include "frame/checks.h"
#include "frame/rows.h"
#include "frame/simd.h"
#include "zorcc.h"

namespace zorcc::depth {
namespace {

inline uint16_t sampleAt(const uint8_t* p, int64_t i) {
  uint16_t v;
  std::memcpy(&v, p + 2 * i, 2);
  return v;
}
inline void setSample(uint8_t* p, int64_t i, uint16_t v) { std::memcpy(p + 2 * i, &v, 2); }

// Bytes 3i..3i+2 of pair i: a11-a4 | a3-a0 b11-b8 | b7-b0.
inline void packPair(uint16_t a, uint16_t b, uint8_t* out) {
  out[0] = uint8_t(a >> 4);
  out[1] = uint8_t(((a & 15u) << 4) | ((b >> 8) & 15u));
  out[2] = uint8_t(b);
}

// Four pairs on four 32-bit lanes: each lane a | b << 16 becomes the 24-bit
// value (a & 0xFFF) << 12 | (b & 0xFFF), whose bytes go out high first.
inline __m128i packLanes(__m128i v) {
  const __m128i low12 = _mm_set1_epi32(0x0FFF);
  const __m128i a = _mm_and_si128(v, low12);
  const __m128i b = _mm_and_si128(_mm_srli_epi32(v, 16), low12);
  const __m128i w = _mm_or_si128(_mm_slli_epi32(a, 12), b);
  const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  return _mm_shuffle_epi8(w, order);
}

void packRow(const uint8_t* src, uint8_t* dst, int64_t width) {
  const int64_t pairs = width / 2;
  int64_t i = 0;
  // Four pairs a step: sixteen bytes in, twelve out (exactly).
  for (; i + 4 <= pairs; i += 4)
    simd::storePartial(dst + 3 * i, packLanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i))), 12);
  for (; i < pairs; ++i) packPair(sampleAt(src, 2 * i), sampleAt(src, 2 * i + 1), dst + 3 * i);
  if (width & 1) {
    const uint16_t a = sampleAt(src, width - 1);
    dst[3 * pairs] = uint8_t(a >> 4);
    dst[3 * pairs + 1] = uint8_t((a & 15u) << 4);
  }
}

// Four pairs from twelve bytes: each lane gathers its pair's bytes as the
// 24-bit value p0 << 16 | p1 << 8 | p2, then a = value >> 12 and
// b = value & 0xFFF go out as a | b << 16.
inline __m128i unpackLanes(__m128i p) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  const __m128i w = _mm_shuffle_epi8(p, order);
  const __m128i a = _mm_srli_epi32(w, 12);
  const __m128i b = _mm_and_si128(w, _mm_set1_epi32(0x0FFF));
  return _mm_or_si128(a, _mm_slli_epi32(b, 16));
}

void unpackRow(const uint8_t* src, uint8_t* dst, int64_t width) {
  const int64_t pairs = width / 2;
  int64_t i = 0;
  // Four pairs a step: twelve bytes in (exactly), sixteen out.
  for (; i + 4 <= pairs; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i), unpackLanes(simd::loadPartial(src + 3 * i, 12)));
  for (; i < pairs; ++i) {
    const uint8_t* p = src + 3 * i;
    setSample(dst, 2 * i, uint16_t((uint32_t(p[0]) << 4) | (uint32_t(p[1]) >> 4)));
    setSample(dst, 2 * i + 1, uint16_t(((uint32_t(p[1]) & 15u) << 8) | p[2]));
  }
  if (width & 1) {
    const uint8_t* p = src + 3 * pairs;
    setSample(dst, width - 1, uint16_t((uint32_t(p[0]) << 4) | (uint32_t(p[1]) >> 4)));
  }
}

template <typename Row, typename S, typename D>
StatusCode packed12(const S* pSrc, int32_t srcStep, D* pDst, int32_t dstStep, RoiSize roi, Row row) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (roi.height < 1 || roi.width < 1) return StatusBadSize;
  if (srcStep < 1 || dstStep < 1) return StatusBadStep;
  const auto* src = reinterpret_cast<const uint8_t*>(pSrc);
  auto* dst = reinterpret_cast<uint8_t*>(pDst);
  for (int64_t y = 0; y < roi.height; ++y) row(rowAt(src, srcStep, y), rowAt(dst, dstStep, y), roi.width);
  return StatusOk;
}

}  // namespace
}  // namespace zorcc::depth

extern "C" ZORCC_API StatusCode zoriPack_16u12u_C1R(const uint16_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                    int32_t dstStep, RoiSize roiSize) {
  return zorcc::depth::packed12(pSrc, srcStep, pDst, dstStep, roiSize, zorcc::depth::packRow);
}

extern "C" ZORCC_API StatusCode zoriUnpack_12u16u_C1R(const uint8_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                      int32_t dstStep, RoiSize roiSize) {
  return zorcc::depth::packed12(pSrc, srcStep, pDst, dstStep, roiSize, zorcc::depth::unpackRow);
}

// zoriPack_16u12u_C1R and zoriUnpack_12u16u_C1R: 16-bit samples to rows of
// two 12-bit samples in three bytes and back; pure bit moves. Neither
// touches a byte beyond its rows.
#include <cstdint>
#include <cstring>

#include "frame/checks.h"
#include "frame/rows.h"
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

void packRow(const uint8_t* src, uint8_t* dst, int64_t width) {
  const int64_t pairs = width / 2;
  int64_t i = 0;
  // Four pairs a step: eight samples read as two 64-bit words, twelve bytes
  // stored as one 64-bit and one 32-bit word.
  for (; i + 4 <= pairs; i += 4) {
    uint64_t lo, hi;
    std::memcpy(&lo, src + 4 * i, 8);
    std::memcpy(&hi, src + 4 * i + 8, 8);
    uint8_t b[12];
    for (int j = 0; j < 2; ++j) {
      packPair(uint16_t(lo >> (32 * j)), uint16_t(lo >> (32 * j + 16)), b + 3 * j);
      packPair(uint16_t(hi >> (32 * j)), uint16_t(hi >> (32 * j + 16)), b + 6 + 3 * j);
    }
    std::memcpy(dst + 3 * i, b, 12);
  }
  for (; i < pairs; ++i) packPair(sampleAt(src, 2 * i), sampleAt(src, 2 * i + 1), dst + 3 * i);
  if (width & 1) {
    const uint16_t a = sampleAt(src, width - 1);
    dst[3 * pairs] = uint8_t(a >> 4);
    dst[3 * pairs + 1] = uint8_t((a & 15u) << 4);
  }
}

void unpackRow(const uint8_t* src, uint8_t* dst, int64_t width) {
  const int64_t pairs = width / 2;
  int64_t i = 0;
  // Two pairs a step: six bytes to four samples.
  for (; i + 2 <= pairs; i += 2) {
    const uint8_t* p = src + 3 * i;
    const uint64_t out = uint64_t((uint32_t(p[0]) << 4) | (uint32_t(p[1]) >> 4)) |
                         uint64_t(((uint32_t(p[1]) & 15u) << 8) | p[2]) << 16 |
                         uint64_t((uint32_t(p[3]) << 4) | (uint32_t(p[4]) >> 4)) << 32 |
                         uint64_t(((uint32_t(p[4]) & 15u) << 8) | p[5]) << 48;
    std::memcpy(dst + 4 * i, &out, 8);
  }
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

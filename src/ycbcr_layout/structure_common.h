// What the 4:2:2 repacking and the 4:2:0 / 4:2:2 / 4:1:1 structure changes
// share besides their byte maps: the argument checks (frame/checks.h), region
// reduction to whole blocks, the streaming choices and the luma row copies.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "frame/checks.h"
#include "frame/rows.h"
#include "ycbcr_layout/plane_copy.h"
#include "zorcc.h"

namespace zorcc {

// Packed writers stream when the sum of their row steps times the height
// reaches this value (and their destination allows it).
inline constexpr int32_t StreamingBlockThreshold = 524289;
// The packed 4:2:2 to two-plane 4:1:1 writer streams when (W/2 + 3W) x H
// reaches this value.
inline constexpr int32_t StreamingBlockThreshold411 = 1572865;

// The byte estimates are signed 32-bit sums and products that wrap on
// overflow: formed in unsigned arithmetic, then read back as signed.
constexpr int32_t wrappingSum32(std::initializer_list<int32_t> terms) {
  uint32_t sum = 0;
  for (int32_t t : terms) sum += uint32_t(t);
  return int32_t(sum);
}
constexpr int32_t wrappingProduct32(int32_t a, int32_t b) { return int32_t(uint32_t(a) * uint32_t(b)); }

// A packed writer's choice: the estimate `stepSum` x `height` reaches
// StreamingBlockThreshold and the destination pointer and step lie on
// 16-byte boundaries.
inline bool packedWriterStreams(int32_t stepSum, int32_t height, const void* pDst, int32_t dstStep) {
  return wrappingProduct32(stepSum, height) >= StreamingBlockThreshold && isAligned16(pDst) && isAligned16(dstStep);
}

// The packed 4:2:2 to two-plane 4:1:1 writer's choice, for the reduced width.
inline bool twoPlane411WriterStreams(int32_t width, int32_t height, const void* pDstY, int32_t dstYStep,
                                     const void* pDstCbCr, int32_t dstCbCrStep) {
  const int32_t estimate = wrappingSum32({width / 2, wrappingProduct32(3, width)});
  return wrappingProduct32(estimate, height) >= StreamingBlockThreshold411 && isAligned16(pDstY) &&
         isAligned16(dstYStep) && isAligned16(pDstCbCr) && isAligned16(dstCbCrStep);
}

// The streaming flag of luma row copies: width x height reaches `threshold`.
constexpr uint32_t rowsNonTemporal(int32_t width, int32_t height, int32_t threshold) {
  return wrappingProduct32(width, height) >= threshold ? 1u : 0u;
}

// Copies `rows` rows of `width` bytes, one CopyRow8u call a row.
inline void copyRows(const uint8_t* src, int64_t srcStep, uint8_t* dst, int64_t dstStep, int32_t width,
                     int64_t rows, uint32_t nonTemporal) {
  for (int64_t r = 0; r < rows; ++r)
    CopyRow8u(rowAt(src, srcStep, r), rowAt(dst, dstStep, r), uint32_t(width), nonTemporal);
}

// Region reductions: a width or height cut down to a multiple of 2 or 4.
constexpr int32_t cutToPairs(int32_t n) { return n & ~1; }
constexpr int32_t cutToQuads(int32_t n) { return n & ~3; }

}  // namespace zorcc

/*
 * Fills a byte region with one value. FillImage8u checks its arguments, lets FillStreams pick
 * ordinary or streaming stores once from the total area, then sends contiguous rows through
 * fillRun or separate rows straight to FillRowPattern.
 */
#include "tone/tone_map_fill.h"

#include <cstring>

#include "frame/fill_kernels.h"
#include "frame/rows.h"

namespace zorcc {

void FillRowPattern(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal) {
  fill::fillRowPattern<1>(pPattern, pDst, length, nonTemporal);
}

bool FillStreams(uint64_t area, CoreCacheSizeQuery cacheSize) {
  if (area < 0x80001) return false;
  int32_t size = 0;
  // A negative reported size counts as 0, so such a fill streams.
  return cacheSize(&size) == 0 && area >= uint64_t(int64_t(size) < 0 ? 0 : size);
}

namespace {

// A run of any 64-bit length, in pieces FillRowPattern takes (whole 64-byte
// blocks, so the pieces stay in phase).
void fillRun(const uint8_t* pattern, uint8_t* d, uint64_t length, uint32_t nonTemporal) {
  constexpr uint64_t kPiece = uint64_t(1) << 31;
  // The strict comparison leaves 1 to 2^31 bytes for the last call: 2^32 splits into two equal
  // pieces.
  for (; length > kPiece; length -= kPiece, d += kPiece) FillRowPattern(pattern, d, uint32_t(kPiece), nonTemporal);
  FillRowPattern(pattern, d, uint32_t(length), nonTemporal);
}

}  // namespace

StatusCode FillImage8u(int32_t value, uint8_t* pDst, int32_t dstStep, RoiSize roi, CoreCacheSizeQuery cacheSize) {
  if (pDst == nullptr) return StatusNullPointer;
  if (roi.width < 1) return StatusBadSize;
  if (roi.height < 1) return StatusBadSize;
  // Widened before multiplying, since 65536 x 65536 would wrap to 0 in 32 bits.
  const uint64_t area = uint64_t(roi.width) * uint64_t(roi.height);
  const uint32_t nonTemporal = FillStreams(area, cacheSize) ? 1 : 0;
  alignas(16) uint8_t pattern[16];
  std::memset(pattern, uint8_t(value), sizeof pattern);
  // A negative dstStep never matches here, so bottom-up regions go row by row.
  if (roi.width == dstStep) {
    fillRun(pattern, pDst, area, nonTemporal);
    return StatusOk;
  }
  const int64_t height = roi.height;
  int64_t r = 0;
  for (; height - r >= 8; r += 8)
    for (int i = 0; i < 8; ++i) FillRowPattern(pattern, rowAt(pDst, dstStep, r + i), uint32_t(roi.width), nonTemporal);
  for (; r < height; ++r) FillRowPattern(pattern, rowAt(pDst, dstStep, r), uint32_t(roi.width), nonTemporal);
  return StatusOk;
}

}  // namespace zorcc

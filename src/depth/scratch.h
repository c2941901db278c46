// The ReduceBits scratch buffer: the caller's pBuffer used from its first
// 64-byte boundary, the noise tables and generator records of the roles
// with noise, then the float error rows of the error-diffusion roles; and
// the size the buffer needs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zorcc.h"

namespace zorcc::depth {

// Offsets from the aligned base.
inline constexpr size_t kThresholdTableOffset = 0;     // 1024 floats
inline constexpr size_t kOffsetTableOffset = 4096;     // 1024 uint16
inline constexpr size_t kOffsetStateOffset = 6144;     // the offsets' generator record
inline constexpr size_t kThresholdStateOffset = 6200;  // 56 bytes after it
inline constexpr size_t kNoiseErrorRowsOffset = 6256;  // error rows of the roles with noise
inline constexpr int kNoiseTableEntries = 1024;

// Bytes the two tables and the two records take in the size (records
// rounded up to 16 bytes each: 16 bytes more than the roles touch).
inline constexpr int64_t kNoiseReserve = 6144 + 2 * 64;
inline constexpr int64_t kAlignmentSlack = 64;

// pBuffer rounded up to the next multiple of 64 bytes.
inline uint8_t* alignedBase(uint8_t* buffer) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(buffer);
  return buffer + ((64 - (a & 63)) & 63);
}

// Float entries of the error rows of a role, for a region w pixels wide:
// two rows of w + 2 (Floyd-Steinberg), three rows of w + 4 (JJN, Stucki).
inline constexpr int64_t floydSteinbergRowFloats(int64_t w) { return 2 * w + 4; }
inline constexpr int64_t jjnStuckiRowFloats(int64_t w) { return 3 * w + 12; }

// The size zoriReduceBitsGetBufferSize reports, formed in 64 bits; the
// caller tests it against the int32 range.
inline constexpr int64_t reduceBitsBufferSize(int64_t width, uint32_t noise, uint32_t ditherType) {
  if (ditherType == DitherNone) return 0;
  int64_t size = ditherType == DitherFloydSteinberg ? 4 * floydSteinbergRowFloats(width)
                 : ditherType == DitherBayer        ? 0
                                                    : 4 * jjnStuckiRowFloats(width);
  if (noise != 0) size += kNoiseReserve;
  return size == 0 ? 0 : size + kAlignmentSlack;
}

}  // namespace zorcc::depth

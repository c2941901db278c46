// The checked byte copies of the VNG frame fill.
#pragma once

#include <cstdint>

#include "zorcc.h"

namespace zorcc::bayer {

// A rectangle of bytes: the length of a row and the number of rows.
struct ByteRegion {
  int64_t rowBytes;
  int64_t rows;
};

// Rows longer than this are copied in consecutive pieces of at most this many
// bytes, front to back.
inline constexpr int64_t kCopyPiece = int64_t(1) << 30;

// `count` bytes from pSrc to pDst (areas that do not overlap):
// StatusNullPointer for a null pointer, then StatusBadSize for a count below 1.
StatusCode CopyBytesChecked(const uint8_t* pSrc, uint8_t* pDst, int32_t count);

// The rectangle row by row, top to bottom, each row in pieces of at most
// `piece` bytes: StatusNullPointer for a null pointer, then StatusBadSize for a
// row length or row count below 1.
StatusCode CopyRegionBytes(const uint8_t* pSrc, int64_t srcStep, uint8_t* pDst, int64_t dstStep, ByteRegion size,
                           int64_t piece = kCopyPiece);

}  // namespace zorcc::bayer

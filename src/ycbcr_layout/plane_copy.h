// Byte copies of planes and rows for the layout converters.
#pragma once

#include <cstdint>

#include "frame/cache_size.h"
#include "zorcc.h"

namespace zorcc {

// Converters that copy luma rows with streaming stores do so when the
// region's width times height (a signed 32-bit product) reaches this value.
inline constexpr int32_t StreamingRowThreshold = 348603;

// Checks the pointers (StatusNullPointer) and then the width and height
// (StatusBadSize), then copies a plane `roi.width` bytes wide.
StatusCode CopyPlane8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                       RoiSize roi, CacheSizeQuery cacheSize = DetectCacheSize);

// The plane copy engine; width and height are at least 1. Streams when the
// plane is large against the cache size.
void CopyPlaneLarge8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                      int32_t width, int32_t height, CacheSizeQuery cacheSize = DetectCacheSize);

// Copies one row; non-zero `nonTemporal` asks for streaming stores.
void CopyRow8u(const uint8_t* pSrc, uint8_t* pDst, uint32_t length, uint32_t nonTemporal);

// The path choices of the copies above, exposed so that their boundaries can
// be checked directly.
//
// Whether CopyPlaneLarge8u streams a plane of `planeSize` bytes copied in
// runs of `runLength` bytes (the width, or the whole plane when both steps
// equal the width). The cache size is asked only for long runs of a large
// plane, and then afresh.
bool planeCopyStreams(int64_t runLength, int64_t planeSize, CacheSizeQuery cacheSize);

// Whether CopyRow8u streams: only when asked and when at least 64 bytes
// remain once the destination is aligned to 16 bytes.
bool rowCopyStreams(const void* pDst, uint32_t length, uint32_t nonTemporal);

}  // namespace zorcc

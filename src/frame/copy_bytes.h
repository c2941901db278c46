// The byte copy that the gamma and demosaicing families call for whole rows.
#pragma once

#include <cstdint>

#include "frame/cache_size.h"

namespace zorcc {

// Copies pSrc[0..length) to pDst[0..length) and returns pDst. The ranges are
// either identical (the data stays as it is) or disjoint; the copy runs
// forwards in 16-byte units. It touches no byte outside either range, checks
// nothing and handles every unsigned 32-bit length. Copies of more than
// 128 KiB that are also more than half the processor's cache (`cacheSize`,
// asked on each such call) bypass the caches with streaming stores.
uint8_t* CopyBytes(const uint8_t* pSrc, uint8_t* pDst, uint32_t length,
                   CacheSizeQuery cacheSize = DetectCacheSize);

// The same copy with ordinary stores only, for any 64-bit count; the plane
// copies use it for the runs they do not stream.
void copyBytesCached(const uint8_t* pSrc, uint8_t* pDst, uint64_t length);

}  // namespace zorcc

// The zero fill of tone mapping: a one-channel byte region filled with one
// value, with streaming stores for regions of more than 512 KiB that are at
// least as large as the largest cache the core library reports.
#pragma once

#include <cstdint>

#include "frame/core_cache.h"
#include "zorcc.h"

namespace zorcc {

// Fills `length` bytes at pDst from a 16-byte-aligned block of 16 equal
// bytes: from 64 bytes on, one unaligned 16-byte store and then aligned
// blocks of 64 (streamed, and fenced, when nonTemporal is nonzero); then
// 16-byte stores and the last 0-15 bytes one by one.
void FillRowPattern(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal);

// Whether a fill of `area` bytes streams: only above 512 KiB (0x80001 bytes
// and more) is the cache size asked for, once; the fill streams when the
// query succeeds and the area is at least the size it reports.
bool FillStreams(uint64_t area, CoreCacheSizeQuery cacheSize);

// StatusNullPointer for a null pDst; StatusBadSize for a width, then a
// height, below 1; else every byte of the region takes the low byte of
// `value` and the result is StatusOk. A width equal to dstStep fills the
// region as one run; otherwise row by row, the bytes between rows left
// alone.
StatusCode FillImage8u(int32_t value, uint8_t* pDst, int32_t dstStep, RoiSize roi,
                       CoreCacheSizeQuery cacheSize = CoreMaxCacheSize);

}  // namespace zorcc

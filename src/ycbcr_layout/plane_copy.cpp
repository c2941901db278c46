/*
 * Copies planes and single rows of bytes, choosing between ordinary stores and streaming stores
 * that bypass the cache. A plane copy first merges gapless rows into one run, then decides once
 * for all runs from the plane and cache sizes. A row copy leaves that wish to its caller and
 * checks only whether enough aligned bytes remain. Streaming paths end with a store fence, because
 * such stores are weakly ordered.
 */
#include "ycbcr_layout/plane_copy.h"

#include <emmintrin.h>

#include <cstring>

#include "frame/copy_bytes.h"
#include "frame/checks.h"
#include "frame/rows.h"
#include "frame/simd.h"

namespace zorcc {
namespace {

constexpr int64_t kStreamingMinRun = 64;       // shorter runs never stream
constexpr int64_t kStreamingMinPlane = 131072;  // planes up to this size never stream

// Single bytes lead up to a 64-byte boundary, so each round of four streaming stores fills one
// whole cache line; at offset 60 that takes 4 bytes. The caller must issue the fence.
void copyRunStreaming(const uint8_t* s, uint8_t* d, int64_t n) {
  for (; n > 0 && (addressOf(d) & 63) != 0; --n) *d++ = *s++;
  for (; n >= 64; s += 64, d += 64, n -= 64) {
    const __m128i v0 = simd::load16(s);
    const __m128i v1 = simd::load16(s + 16);
    const __m128i v2 = simd::load16(s + 32);
    const __m128i v3 = simd::load16(s + 48);
    simd::stream16(d, v0);
    simd::stream16(d + 16, v1);
    simd::stream16(d + 32, v2);
    simd::stream16(d + 48, v3);
  }
  for (; n > 0; --n) *d++ = *s++;
}

// 64 bytes from `s` to the 16-byte aligned `d`.
template <bool Streaming, bool SrcAligned>
inline void copyRowBlock64(const uint8_t* s, uint8_t* d) {
  __m128i v[4];
  // The streaming variant uses unaligned loads whatever `SrcAligned` says.
  for (int i = 0; i < 4; ++i) v[i] = simd::load16<SrcAligned && !Streaming>(s + 16 * i);
  for (int i = 0; i < 4; ++i) {
    if constexpr (Streaming) simd::stream16(d + 16 * i, v[i]);
    else simd::store16Aligned(d + 16 * i, v[i]);
  }
}

template <bool Streaming, bool SrcAligned>
inline void copyRowBlocks64(const uint8_t*& s, uint8_t*& d, uint32_t& n) {
  for (; n >= 64; s += 64, d += 64, n -= 64) copyRowBlock64<Streaming, SrcAligned>(s, d);
}

}  // namespace

bool planeCopyStreams(int64_t runLength, int64_t planeSize, CacheSizeQuery cacheSize) {
  if (runLength < kStreamingMinRun || planeSize <= kStreamingMinPlane) return false;
  // The query runs after the cheap tests. With a cache of 8 MiB a plane must exceed 4 MiB: 1920 x
  // 1080 bytes stay cached, 3840 x 2160 stream.
  const uint64_t cache = cacheSize();
  return cache != kNoCacheSize && uint64_t(planeSize) > (cache >> 1);
}

bool rowCopyStreams(const void* pDst, uint32_t length, uint32_t nonTemporal) {
  if (nonTemporal == 0 || length < 64) return false;
  const uint32_t misalignment = uint32_t(addressOf(pDst) & 15);
  // With 64 bytes at misalignment 4, the head takes 12 and leaves 52, too few to stream; 76 bytes
  // leave exactly 64.
  const uint32_t remaining = misalignment == 0 ? length : length - (16 - misalignment);
  return remaining >= 64;
}

StatusCode CopyPlane8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                       RoiSize roi, CacheSizeQuery cacheSize) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi, 1, 1)) return StatusBadSize;
  CopyPlaneLarge8u(pSrc, srcStep, pDst, dstStep, roi.width, roi.height, cacheSize);
  return StatusOk;
}

void CopyPlaneLarge8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                      int32_t width, int32_t height, CacheSizeQuery cacheSize) {
  const int64_t planeSize = int64_t(width) * int64_t(height);
  // Merging lets narrow gapless planes stream: 32-byte rows are too short alone, but the run is
  // the whole plane.
  const bool contiguous = width == srcStep && width == dstStep;
  const int64_t runLength = contiguous ? planeSize : width;
  const int64_t runs = contiguous ? 1 : height;
  if (planeCopyStreams(runLength, planeSize, cacheSize)) {
    for (int64_t r = 0; r < runs; ++r)
      copyRunStreaming(rowAt(pSrc, srcStep, r), rowAt(pDst, dstStep, r), runLength);
    _mm_sfence();
  } else {
    for (int64_t r = 0; r < runs; ++r)
      copyBytesCached(rowAt(pSrc, srcStep, r), rowAt(pDst, dstStep, r), uint64_t(runLength));
  }
}

void CopyRow8u(const uint8_t* pSrc, uint8_t* pDst, uint32_t length, uint32_t nonTemporal) {
  const bool streaming = rowCopyStreams(pDst, length, nonTemporal);
  const uint8_t* s = pSrc;
  uint8_t* d = pDst;
  uint32_t n = length;
  if (n >= 64 && !isAligned16(d)) {
    // The bytes between the first aligned address and the end of this piece
    // are copied again below, with the same values.
    simd::store16(d, simd::load16(s));
    // At misalignment 4 this is 12, so 100 bytes become 88.
    const uint32_t advance = 16 - uint32_t(addressOf(d) & 15);
    s += advance;
    d += advance;
    n -= advance;
  }
  // The head may have taken the count below 64, hence the second test.
  if (n >= 64) {
    if (streaming) {
      copyRowBlocks64<true, false>(s, d, n);
      _mm_sfence();
    } else if (isAligned16(s)) {
      copyRowBlocks64<false, true>(s, d, n);
    } else {
      copyRowBlocks64<false, false>(s, d, n);
    }
  }
  // Afterwards fewer than 8 bytes remain, and the bits of `n` name the pieces: 7 is 4 + 2 + 1.
  for (; n >= 8; s += 8, d += 8, n -= 8) std::memcpy(d, s, 8);
  if (n & 4) {
    std::memcpy(d, s, 4);
    s += 4, d += 4;
  }
  if (n & 2) {
    std::memcpy(d, s, 2);
    s += 2, d += 2;
  }
  if (n & 1) *d = *s;
}

}  // namespace zorcc

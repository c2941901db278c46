#include "ycbcr_layout/plane_copy.h"

#include <emmintrin.h>

#include <cstring>

#include "frame/rows.h"
#include "frame/simd.h"

namespace zorcc {
namespace {

constexpr int64_t kStreamingMinRun = 64;       // shorter runs never stream
constexpr int64_t kStreamingMinPlane = 131072;  // planes up to this size never stream

inline uintptr_t address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

template <int N>
inline void copyPiece(const uint8_t*& s, uint8_t*& d, int64_t& n) {
  std::memcpy(d, s, N);
  s += N;
  d += N;
  n -= N;
}

template <bool SrcAligned>
inline __m128i load16(const uint8_t* p) {
  if constexpr (SrcAligned) return simd::load16Aligned(p);
  else return simd::load16(p);
}

inline void storeAligned16(uint8_t* p, __m128i v) { simd::store16Aligned(p, v); }

// Copies `vectors` 16-byte pieces to a 16-byte aligned destination.
template <bool SrcAligned, int Vectors>
inline void copyVectors(const uint8_t* s, uint8_t* d) {
  __m128i v[Vectors];
  for (int i = 0; i < Vectors; ++i) v[i] = load16<SrcAligned>(s + 16 * i);
  for (int i = 0; i < Vectors; ++i) storeAligned16(d + 16 * i, v[i]);
}

// The part of an ordinary row copy after the destination is aligned: 128-byte
// blocks, then one 64-, 32- and 16-byte piece where the count has that bit.
template <bool SrcAligned>
inline void copyAlignedBody(const uint8_t*& s, uint8_t*& d, int64_t& n) {
  for (; n >= 128; s += 128, d += 128, n -= 128) copyVectors<SrcAligned, 8>(s, d);
  if (n & 64) {
    copyVectors<SrcAligned, 4>(s, d);
    s += 64, d += 64, n -= 64;
  }
  if (n & 32) {
    copyVectors<SrcAligned, 2>(s, d);
    s += 32, d += 32, n -= 32;
  }
  if (n & 16) {
    copyVectors<SrcAligned, 1>(s, d);
    s += 16, d += 16, n -= 16;
  }
}

void copyRunOrdinary(const uint8_t* s, uint8_t* d, int64_t n) {
  if (n >= 16) {
    if (address(d) & 1) copyPiece<1>(s, d, n);
    if (address(d) & 2) copyPiece<2>(s, d, n);
    if (address(d) & 4) copyPiece<4>(s, d, n);
    if (address(d) & 8) copyPiece<8>(s, d, n);
    if (isAligned16(s)) copyAlignedBody<true>(s, d, n);
    else copyAlignedBody<false>(s, d, n);
  }
  if (n & 8) copyPiece<8>(s, d, n);
  if (n & 4) copyPiece<4>(s, d, n);
  // The last 0 to 3 bytes, last byte first.
  for (int64_t i = n; i-- > 0;) d[i] = s[i];
}

void copyRunStreaming(const uint8_t* s, uint8_t* d, int64_t n) {
  for (; n > 0 && (address(d) & 63) != 0; --n) *d++ = *s++;
  for (; n >= 64; s += 64, d += 64, n -= 64) {
    const __m128i v0 = simd::load16(s);
    const __m128i v1 = simd::load16(s + 16);
    const __m128i v2 = simd::load16(s + 32);
    const __m128i v3 = simd::load16(s + 48);
    _mm_stream_si128(reinterpret_cast<__m128i*>(d), v0);
    _mm_stream_si128(reinterpret_cast<__m128i*>(d + 16), v1);
    _mm_stream_si128(reinterpret_cast<__m128i*>(d + 32), v2);
    _mm_stream_si128(reinterpret_cast<__m128i*>(d + 48), v3);
  }
  for (; n > 0; --n) *d++ = *s++;
}

// 64 bytes from `s` to the 16-byte aligned `d`.
template <bool Streaming, bool SrcAligned>
inline void copyRowBlock64(const uint8_t* s, uint8_t* d) {
  __m128i v[4];
  for (int i = 0; i < 4; ++i) v[i] = load16<SrcAligned && !Streaming>(s + 16 * i);
  for (int i = 0; i < 4; ++i) {
    if constexpr (Streaming) _mm_stream_si128(reinterpret_cast<__m128i*>(d + 16 * i), v[i]);
    else storeAligned16(d + 16 * i, v[i]);
  }
}

template <bool Streaming, bool SrcAligned>
inline void copyRowBlocks64(const uint8_t*& s, uint8_t*& d, uint32_t& n) {
  for (; n >= 64; s += 64, d += 64, n -= 64) copyRowBlock64<Streaming, SrcAligned>(s, d);
}

}  // namespace

bool planeCopyStreams(int64_t runLength, int64_t planeSize, CacheSizeQuery cacheSize) {
  if (runLength < kStreamingMinRun || planeSize <= kStreamingMinPlane) return false;
  const uint64_t cache = cacheSize();
  return cache != kNoCacheSize && uint64_t(planeSize) > (cache >> 1);
}

bool rowCopyStreams(const void* pDst, uint32_t length, uint32_t nonTemporal) {
  if (nonTemporal == 0 || length < 64) return false;
  const uint32_t misalignment = uint32_t(address(pDst) & 15);
  const uint32_t remaining = misalignment == 0 ? length : length - (16 - misalignment);
  return remaining >= 64;
}

StatusCode CopyPlane8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                       RoiSize roi, CacheSizeQuery cacheSize) {
  if (!pSrc || !pDst) return StatusNullPointer;
  if (roi.width < 1) return StatusBadSize;
  if (roi.height < 1) return StatusBadSize;
  CopyPlaneLarge8u(pSrc, srcStep, pDst, dstStep, roi.width, roi.height, cacheSize);
  return StatusOk;
}

void CopyPlaneLarge8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                      int32_t width, int32_t height, CacheSizeQuery cacheSize) {
  const int64_t planeSize = int64_t(width) * int64_t(height);
  const bool contiguous = width == srcStep && width == dstStep;
  const int64_t runLength = contiguous ? planeSize : width;
  const int64_t runs = contiguous ? 1 : height;
  if (planeCopyStreams(runLength, planeSize, cacheSize)) {
    for (int64_t r = 0; r < runs; ++r)
      copyRunStreaming(rowAt(pSrc, srcStep, r), rowAt(pDst, dstStep, r), runLength);
    _mm_sfence();
  } else {
    for (int64_t r = 0; r < runs; ++r)
      copyRunOrdinary(rowAt(pSrc, srcStep, r), rowAt(pDst, dstStep, r), runLength);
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
    const uint32_t advance = 16 - uint32_t(address(d) & 15);
    s += advance;
    d += advance;
    n -= advance;
  }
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

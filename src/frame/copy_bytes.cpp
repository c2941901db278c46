#include "frame/copy_bytes.h"

#include <emmintrin.h>

#include <cstring>

#include "frame/rows.h"
#include "frame/simd.h"

namespace zorcc {
namespace {

// Above this many bytes (left after aligning the destination) a copy may
// stream, if it is also above half the cache.
constexpr uint32_t kStreamingFloor = 131072;

template <uint32_t bytes>
inline void moveScalar(const uint8_t*& s, uint8_t*& d, uint64_t& n) {
  std::memcpy(d, s, bytes);
  s += bytes;
  d += bytes;
  n -= bytes;
}

// N 16-byte units into an aligned destination: all loads, then all stores.
template <int N, bool AlignedSource = false>
inline void moveUnits(const uint8_t*& s, uint8_t*& d, uint64_t& n) {
  __m128i v[N];
  for (int i = 0; i < N; ++i) v[i] = simd::load16<AlignedSource>(s + 16 * i);
  for (int i = 0; i < N; ++i) simd::store16Aligned(d + 16 * i, v[i]);
  s += 16 * N;
  d += 16 * N;
  n -= 16 * N;
}

// Whole 128-byte blocks into an aligned destination, each read completely
// before it is written.
template <bool AlignedSource>
void copyBlocks(const uint8_t*& s, uint8_t*& d, uint64_t& n) {
  for (uint64_t blocks = n / 128; blocks != 0; --blocks) moveUnits<8, AlignedSource>(s, d, n);
}

// Whole 16-byte units with non-temporal stores into an aligned destination,
// then one fence that orders them before anything later.
void copyStreaming(const uint8_t*& s, uint8_t*& d, uint64_t& n) {
  for (uint64_t units = n / 16; units != 0; --units) {
    simd::stream16(d, simd::load16(s));
    s += 16;
    d += 16;
  }
  _mm_sfence();
  n %= 16;
}

bool streams(uint64_t n, CacheSizeQuery cacheSize) {
  if (n <= kStreamingFloor) return false;
  const uint64_t cache = cacheSize();
  return cache != kNoCacheSize && n > (cache >> 1);
}

// The whole copy; `streams(n)` is asked once, with the count left after the
// destination is aligned, when that count is at least 128.
template <typename Streams>
void copyForward(const uint8_t* s, uint8_t* d, uint64_t n, Streams streamsFor) {
  if (n >= 16) {
    // Align the destination: 1, 2, 4 and 8 bytes as its address asks; at
    // least one byte stays.
    if (addressOf(d) & 1) moveScalar<1>(s, d, n);
    if (addressOf(d) & 2) moveScalar<2>(s, d, n);
    if (addressOf(d) & 4) moveScalar<4>(s, d, n);
    if (addressOf(d) & 8) moveScalar<8>(s, d, n);

    if (n >= 128) {
      if (streamsFor(n)) {
        copyStreaming(s, d, n);
      } else if (isAligned16(s)) {
        copyBlocks<true>(s, d, n);
      } else {
        copyBlocks<false>(s, d, n);
      }
    }
    // Below 128 bytes left (after streaming at most 15, which skip this).
    if (n & 64) moveUnits<4>(s, d, n);
    if (n & 32) moveUnits<2>(s, d, n);
    if (n & 16) moveUnits<1>(s, d, n);
  }

  // The last 0..15 bytes: 8, then 4, then the last three at most, backwards.
  if (n & 8) moveScalar<8>(s, d, n);
  if (n & 4) moveScalar<4>(s, d, n);
  switch (n) {
    case 3: d[2] = s[2]; [[fallthrough]];
    case 2: d[1] = s[1]; [[fallthrough]];
    case 1: d[0] = s[0]; break;
    default: break;
  }
}

}  // namespace

uint8_t* CopyBytes(const uint8_t* pSrc, uint8_t* pDst, uint32_t length, CacheSizeQuery cacheSize) {
  copyForward(pSrc, pDst, length, [cacheSize](uint64_t n) { return streams(n, cacheSize); });
  return pDst;
}

void copyBytesCached(const uint8_t* pSrc, uint8_t* pDst, uint64_t length) {
  copyForward(pSrc, pDst, length, [](uint64_t) { return false; });
}

}  // namespace zorcc

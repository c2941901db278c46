#include "frame/copy_bytes.h"

#include <emmintrin.h>

#include <cstring>

namespace zorcc {
namespace {

// Above this many bytes (left after aligning the destination) a copy may
// stream, if it is also above half the cache.
constexpr uint32_t kStreamingFloor = 131072;

inline uintptr_t address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

template <uint32_t bytes>
inline void moveScalar(const uint8_t*& s, uint8_t*& d, uint64_t& n) {
  std::memcpy(d, s, bytes);
  s += bytes;
  d += bytes;
  n -= bytes;
}

inline __m128i load(const uint8_t* s) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)); }
inline __m128i loadAligned(const uint8_t* s) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(s));
}
inline void storeAligned(uint8_t* d, __m128i v) { _mm_store_si128(reinterpret_cast<__m128i*>(d), v); }

// 64, 32 or 16 bytes into an aligned destination: all loads, then all stores.
inline void move64(const uint8_t*& s, uint8_t*& d, uint64_t& n) {
  const __m128i v0 = load(s), v1 = load(s + 16), v2 = load(s + 32), v3 = load(s + 48);
  storeAligned(d, v0);
  storeAligned(d + 16, v1);
  storeAligned(d + 32, v2);
  storeAligned(d + 48, v3);
  s += 64;
  d += 64;
  n -= 64;
}
inline void move32(const uint8_t*& s, uint8_t*& d, uint64_t& n) {
  const __m128i v0 = load(s), v1 = load(s + 16);
  storeAligned(d, v0);
  storeAligned(d + 16, v1);
  s += 32;
  d += 32;
  n -= 32;
}
inline void move16(const uint8_t*& s, uint8_t*& d, uint64_t& n) {
  storeAligned(d, load(s));
  s += 16;
  d += 16;
  n -= 16;
}

// Whole 128-byte blocks into an aligned destination, each read completely
// before it is written.
template <bool alignedSource>
void copyBlocks(const uint8_t*& s, uint8_t*& d, uint64_t& n) {
  for (uint64_t blocks = n / 128; blocks != 0; --blocks) {
    __m128i v[8];
    for (int i = 0; i < 8; ++i) v[i] = alignedSource ? loadAligned(s + 16 * i) : load(s + 16 * i);
    for (int i = 0; i < 8; ++i) storeAligned(d + 16 * i, v[i]);
    s += 128;
    d += 128;
  }
  n %= 128;
}

// Whole 16-byte units with non-temporal stores into an aligned destination,
// then one fence that orders them before anything later.
void copyStreaming(const uint8_t*& s, uint8_t*& d, uint64_t& n) {
  for (uint64_t units = n / 16; units != 0; --units) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(d), load(s));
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
    if (address(d) & 1) moveScalar<1>(s, d, n);
    if (address(d) & 2) moveScalar<2>(s, d, n);
    if (address(d) & 4) moveScalar<4>(s, d, n);
    if (address(d) & 8) moveScalar<8>(s, d, n);

    if (n >= 128) {
      if (streamsFor(n)) {
        copyStreaming(s, d, n);
      } else if ((address(s) & 15) == 0) {
        copyBlocks<true>(s, d, n);
      } else {
        copyBlocks<false>(s, d, n);
      }
    }
    // Below 128 bytes left (after streaming at most 15, which skip this).
    if (n & 64) move64(s, d, n);
    if (n & 32) move32(s, d, n);
    if (n & 16) move16(s, d, n);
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

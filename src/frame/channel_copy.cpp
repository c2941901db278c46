#include "frame/channel_copy.h"

#include <emmintrin.h>

#include <cstring>

#include "frame/rows.h"
#include "frame/simd.h"

namespace zorcc {
namespace {

// One channel of four-channel pixels to or from a plain row. The plain row is
// brought to a 4-byte boundary one byte at a time (never past `count`), then
// moved 8 bytes at a time as two 32-bit words against eight single bytes 4
// apart on the four-channel side, then the rest one byte at a time.
template <bool kToChannel>
void copyChannelC4(const uint8_t* src, uint8_t* dst, uint32_t count) {
  const auto one = [&](uint32_t k) {
    if constexpr (kToChannel) {
      dst[4 * size_t(k)] = src[k];
    } else {
      dst[k] = src[4 * size_t(k)];
    }
  };
  const uint8_t* plain = kToChannel ? src : dst;
  uint32_t k = 0;
  for (; k < count && (addressOf(plain + k) & 3) != 0; ++k) one(k);
  for (; count - k >= 8; k += 8) {
    uint8_t bytes[8];
    if constexpr (kToChannel) {
      std::memcpy(bytes, src + k, 8);
      for (int j = 0; j < 8; ++j) dst[4 * (size_t(k) + j)] = bytes[j];
    } else {
      for (int j = 0; j < 8; ++j) bytes[j] = src[4 * (size_t(k) + j)];
      std::memcpy(dst + k, bytes, 8);
    }
  }
  for (; k < count; ++k) one(k);
}

// The first three elements of every four-element pixel, the fourth kept.
// With the destination on a pixel boundary, pixels one by one up to a 16-byte
// boundary (never past the last pixel), then 32-byte blocks merged with the
// destination by a mask (destination loads and stores aligned), then the
// rest one by one. 8-bit pixels take the blocks from an unaligned source too,
// 16-bit pixels only from an aligned one.
template <typename T, bool kSrcAligned>
void mergeBlocks(const uint8_t* src, uint8_t* dst, uint32_t& k, uint32_t pixels) {
  constexpr uint32_t kPixel = 4 * sizeof(T), kBlockPixels = 32 / kPixel;
  const __m128i keep = sizeof(T) == 1 ? _mm_set1_epi32(0x00FFFFFF) : _mm_set1_epi64x(0x0000FFFFFFFFFFFF);
  for (; pixels - k >= kBlockPixels; k += kBlockPixels)
    for (int half = 0; half < 2; ++half) {
      const uint8_t* s = src + size_t(k) * kPixel + 16 * half;
      uint8_t* d = dst + size_t(k) * kPixel + 16 * half;
      simd::store16Aligned(d, simd::select(keep, simd::load16<kSrcAligned>(s), simd::load16Aligned(d)));
    }
}

template <typename T>
void copyChannelsAC4(const uint8_t* src, uint8_t* dst, uint32_t pixels) {
  constexpr uint32_t kPixel = 4 * sizeof(T);
  uint32_t k = 0;
  const auto one = [&] {
    std::memcpy(dst + size_t(k) * kPixel, src + size_t(k) * kPixel, 3 * sizeof(T));
    ++k;
  };
  if (addressOf(dst) % kPixel == 0) {
    while (k < pixels && !isAligned16(dst + size_t(k) * kPixel)) one();
    if (isAligned16(src + size_t(k) * kPixel)) {
      mergeBlocks<T, true>(src, dst, k, pixels);
    } else if constexpr (sizeof(T) == 1) {
      mergeBlocks<T, false>(src, dst, k, pixels);
    }
  }
  while (k < pixels) one();
}

}  // namespace

void CopyRowToChannelC4(const uint8_t* pSrc, uint8_t* pDst, uint32_t count) {
  copyChannelC4<true>(pSrc, pDst, count);
}

void CopyChannelToRowC4(const uint8_t* pSrc, uint8_t* pDst, uint32_t count) {
  copyChannelC4<false>(pSrc, pDst, count);
}

void CopyChannelsAC4_8u(const uint8_t* pSrc, uint8_t* pDst, uint32_t length) {
  copyChannelsAC4<uint8_t>(pSrc, pDst, length / 4);
}

void CopyChannelsAC4_16u(const uint16_t* pSrc, uint16_t* pDst, uint32_t length) {
  copyChannelsAC4<uint16_t>(reinterpret_cast<const uint8_t*>(pSrc), reinterpret_cast<uint8_t*>(pDst),
                            length / 4);
}

}  // namespace zorcc

#include "frame/masked.h"

#include <emmintrin.h>

#include <cstring>

#include "frame/rows.h"
#include "frame/simd.h"

namespace zorcc {
namespace {

// Where pixel k, and the block of 16 pixels from k, come from.
struct ValueSource {
  const uint8_t* pattern;
  const uint8_t* pixel(uint32_t) const { return pattern; }
  const uint8_t* block(uint32_t) const { return pattern; }
};

template <int kChannels>
struct RowSource {
  const uint8_t* src;
  const uint8_t* pixel(uint32_t k) const { return src + size_t(k) * kChannels; }
  const uint8_t* block(uint32_t k) const { return src + size_t(k) * kChannels; }
};

// Pixels one by one up to a 16-byte destination boundary (never past
// `count`), then blocks of 16 pixels: a block whose mask bytes are all zero
// is skipped, one whose mask bytes are all set is stored whole, any other is
// blended by the mask (one channel) or stored pixel by pixel (three
// channels); then the rest one by one.
template <int kChannels, class Source>
void maskedRow(Source source, uint8_t* dst, uint32_t count, const uint8_t* mask) {
  uint32_t k = 0;
  const auto one = [&](uint32_t i) {
    if (mask[i] != 0) std::memcpy(dst + size_t(i) * kChannels, source.pixel(i), kChannels);
  };
  for (; k < count && !isAligned16(dst + size_t(k) * kChannels); ++k) one(k);
  const __m128i zero = _mm_setzero_si128();
  for (; count - k >= 16; k += 16) {
    // Adding 127 with unsigned saturation sets the top bit of exactly the
    // non-zero mask bytes.
    const __m128i top = _mm_adds_epu8(simd::load16(mask + k), simd::splat8(127));
    const int selected = _mm_movemask_epi8(top);
    if (selected == 0) continue;
    uint8_t* d = dst + size_t(k) * kChannels;
    const uint8_t* s = source.block(k);
    if (selected == 0xFFFF) {
      for (int j = 0; j < kChannels; ++j) simd::store16Aligned(d + 16 * j, simd::load16(s + 16 * j));
    } else if constexpr (kChannels == 1) {
      const __m128i sel = _mm_cmplt_epi8(top, zero);
      simd::store16Aligned(d, simd::select(sel, simd::load16(s), simd::load16Aligned(d)));
    } else {
      for (uint32_t j = 0; j < 16; ++j)
        if ((selected >> j) & 1) std::memcpy(d + j * kChannels, source.pixel(k + j), kChannels);
    }
  }
  for (; k < count; ++k) one(k);
}

}  // namespace

void MaskedSet8u(const uint8_t* pPattern, uint8_t* pDst, uint32_t count, const uint8_t* pMask) {
  maskedRow<1>(ValueSource{pPattern}, pDst, count, pMask);
}
void MaskedSet8uC3(const uint8_t* pPattern, uint8_t* pDst, uint32_t count, const uint8_t* pMask) {
  maskedRow<3>(ValueSource{pPattern}, pDst, count, pMask);
}
void MaskedCopy8u(const uint8_t* pSrc, uint8_t* pDst, uint32_t count, const uint8_t* pMask) {
  maskedRow<1>(RowSource<1>{pSrc}, pDst, count, pMask);
}
void MaskedCopy8uC3(const uint8_t* pSrc, uint8_t* pDst, uint32_t count, const uint8_t* pMask) {
  maskedRow<3>(RowSource<3>{pSrc}, pDst, count, pMask);
}

}  // namespace zorcc

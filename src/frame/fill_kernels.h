// The pattern fill engine: a run of bytes receives an element of kElement
// bytes repeated from the run's first byte.
//
// The pattern buffer holds the element repeated from its first byte. The
// fill works in blocks of 64 bytes (48 when the element size is a multiple
// of 3, so that a block is a whole number of elements and of 16-byte
// stores), over a period of 16 pattern bytes (48 for the 48-byte blocks):
//  - a run of at least one block first puts one unaligned 16-byte store at
//    its start, moves on to the next 16-byte boundary and takes the period
//    anew from the pattern at the same offset, so that it stays in phase;
//    then whole blocks with aligned stores, or streaming stores followed by a
//    store fence;
//  - below one block: 16-byte pieces of the period, then the last bytes
//    written backwards from the run's end with whole elements from the
//    pattern's start. Those may rewrite bytes already written, with the same
//    values, and never reach before the run's start since the run is a whole
//    number of elements.
// So the pattern is read up to 32 bytes deep (64 for the 48-byte blocks); a
// one-byte element needs no second period and 16 pattern bytes only. Nothing
// outside the run is written.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "frame/rows.h"
#include "frame/simd.h"

namespace zorcc::fill {

template <uint32_t kElement>
struct PatternTraits {
  static_assert(kElement >= 1 && kElement <= 16 && (16 % kElement == 0 || 48 % kElement == 0));
  static constexpr uint32_t kBlock = kElement % 3 == 0 ? 48 : 64;
  static constexpr int kPeriodVectors = kElement % 3 == 0 ? 3 : 1;
};

// `length` is a multiple of kElement; non-zero `nonTemporal` streams the
// whole blocks.
template <uint32_t kElement>
void fillRowPattern(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal) {
  using T = PatternTraits<kElement>;
  __m128i period[T::kPeriodVectors];
  const auto takePeriod = [&](const uint8_t* from) {
    for (int i = 0; i < T::kPeriodVectors; ++i)
      period[i] = simd::load16(from + 16 * i);
  };
  takePeriod(pPattern);

  uint8_t* d = pDst;
  uint32_t n = length;
  if (n >= T::kBlock) {
    const uint32_t misalign = uint32_t(addressOf(d) & 15);
    if (misalign != 0) {
      const uint32_t skip = 16 - misalign;
      simd::store16(d, period[0]);
      d += skip;
      n -= skip;
      if constexpr (kElement > 1) takePeriod(pPattern + skip);
    }
    if (nonTemporal != 0) {
      for (; n >= T::kBlock; n -= T::kBlock, d += T::kBlock)
        for (uint32_t i = 0; i < T::kBlock / 16; ++i)
          simd::stream16(d + 16 * i, period[i % T::kPeriodVectors]);
      _mm_sfence();
    } else {
      for (; n >= T::kBlock; n -= T::kBlock, d += T::kBlock)
        for (uint32_t i = 0; i < T::kBlock / 16; ++i)
          simd::store16Aligned(d + 16 * i, period[i % T::kPeriodVectors]);
    }
  }
  for (int i = 0; n >= 16; n -= 16, d += 16, ++i)
    simd::store16(d, period[i % T::kPeriodVectors]);

  uint8_t* const stop = d;
  for (uint8_t* e = pDst + length; e > stop;) {
    e -= kElement;
    std::memcpy(e, pPattern, kElement);
  }
}

}  // namespace zorcc::fill

// Masked sets and copies of 8-bit one- and three-channel pixels: pixel k of
// the destination takes the value (or source pixel k) where mask byte k is
// non-zero and keeps its bytes where it is zero.
//
// Nothing is checked: `count` is at least 1 and source and destination do
// not overlap. pPattern holds the value repeated from its first byte over 16
// bytes (one channel) or 48 bytes (three channels, 16 pixels).
#pragma once

#include <cstdint>

namespace zorcc {

void MaskedSet8u(const uint8_t* pPattern, uint8_t* pDst, uint32_t count, const uint8_t* pMask);
void MaskedSet8uC3(const uint8_t* pPattern, uint8_t* pDst, uint32_t count, const uint8_t* pMask);
void MaskedCopy8u(const uint8_t* pSrc, uint8_t* pDst, uint32_t count, const uint8_t* pMask);
void MaskedCopy8uC3(const uint8_t* pSrc, uint8_t* pDst, uint32_t count, const uint8_t* pMask);

}  // namespace zorcc

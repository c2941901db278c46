// Copies between one channel of a four-channel 8-bit row and a plain row,
// and copies of the first three channels of four-channel pixels that keep
// the destination's fourth channel.
//
// Nothing is checked: `count` is at least 1; `length` of the AC4 copies is a
// positive multiple of 4; source and destination do not overlap. Only the
// bytes named below are written.
#pragma once

#include <cstdint>

namespace zorcc {

// pDst[4k] = pSrc[k] for k below count.
void CopyRowToChannelC4(const uint8_t* pSrc, uint8_t* pDst, uint32_t count);
// pDst[k] = pSrc[4k] for k below count.
void CopyChannelToRowC4(const uint8_t* pSrc, uint8_t* pDst, uint32_t count);

// Bytes 0 to 2 of every 4-byte pixel; `length` in bytes.
void CopyChannelsAC4_8u(const uint8_t* pSrc, uint8_t* pDst, uint32_t length);
// Elements 0 to 2 of every four-element pixel; `length` in 16-bit elements.
void CopyChannelsAC4_16u(const uint16_t* pSrc, uint16_t* pDst, uint32_t length);

}  // namespace zorcc

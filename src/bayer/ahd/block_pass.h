// The AHD block pass: an interior block of a DemosaicAHD region (every
// sample it reads inside the image, a red site at its origin, even width
// and height) through the frame of the region kernels with direct source
// rows, so no neighbour is mirrored and every green step takes the block
// path.
#pragma once

#include <cstdint>

namespace zorcc {

// Demosaics bw x bh pixels from (x0, y0); pDst is the destination pixel of
// (x0, y0), rows dstStep bytes apart. Needs x0 >= 5, y0 >= 5, five columns
// and rows of the image beyond the block, and 30 scratch rows of at least
// bw + 6 samples.
void AHDBlockPass_16u(const uint16_t* pSrc, int32_t srcStep, int32_t x0, int32_t y0, int32_t bw, int32_t bh,
                      uint16_t* pDst, int32_t dstStep, uint16_t* pTmp, int32_t tmpStep);
void AHDBlockPass_8u(const uint8_t* pSrc, int32_t srcStep, int32_t x0, int32_t y0, int32_t bw, int32_t bh,
                     uint8_t* pDst, int32_t dstStep, uint8_t* pTmp, int32_t tmpStep);

}  // namespace zorcc

// The AHD region kernels: demosaic one rectangle of a Bayer image, reading
// up to five positions around it through the mirror at the image edges,
// writing exactly the rectangle's destination pixels. One kernel per depth
// and CFA phase at the rectangle origin; the dispatchers pick it.
//
// Contract (nothing is checked): the rectangle lies inside the image with
// width and height at least 1; maxX, maxY (the last column and row) are at
// least 2; pTmp holds 30 scratch rows with at least w + 6 samples each
// (rows tmpStep bytes apart, at 16 bits tmpStep >> 1 elements); pDst is the
// destination pixel of the rectangle origin, three samples R, G, B per
// pixel, rows dstStep bytes apart; no two of source, destination and
// scratch overlap. The kernels touch scratch columns 0 .. w + 5 of rows
// 0 .. 28 and 0 .. w + 1 of row 29, nothing else.
#pragma once

#include <cstdint>

#include "bayer/demosaic_common.h"
#include "zorcc.h"

namespace zorcc {

// The CFA layout of the 2x2 block that starts at a position.
using bayer::AhdPhase;
inline constexpr AhdPhase kAhdRGGB = 0;
inline constexpr AhdPhase kAhdGBRG = 1;
inline constexpr AhdPhase kAhdBGGR = 2;
inline constexpr AhdPhase kAhdGRBG = 3;

void AHDRegion_16u_RGGB(const uint16_t* pSrc, int32_t srcStep, const RoiRect* region, uint16_t* pDst, int32_t dstStep,
                        uint16_t* pTmp, int32_t tmpStep, int32_t maxX, int32_t maxY);
void AHDRegion_16u_GBRG(const uint16_t* pSrc, int32_t srcStep, const RoiRect* region, uint16_t* pDst, int32_t dstStep,
                        uint16_t* pTmp, int32_t tmpStep, int32_t maxX, int32_t maxY);
void AHDRegion_16u_BGGR(const uint16_t* pSrc, int32_t srcStep, const RoiRect* region, uint16_t* pDst, int32_t dstStep,
                        uint16_t* pTmp, int32_t tmpStep, int32_t maxX, int32_t maxY);
void AHDRegion_16u_GRBG(const uint16_t* pSrc, int32_t srcStep, const RoiRect* region, uint16_t* pDst, int32_t dstStep,
                        uint16_t* pTmp, int32_t tmpStep, int32_t maxX, int32_t maxY);
void AHDRegion_8u_RGGB(const uint8_t* pSrc, int32_t srcStep, const RoiRect* region, uint8_t* pDst, int32_t dstStep,
                       uint8_t* pTmp, int32_t tmpStep, int32_t maxX, int32_t maxY);
void AHDRegion_8u_GBRG(const uint8_t* pSrc, int32_t srcStep, const RoiRect* region, uint8_t* pDst, int32_t dstStep,
                       uint8_t* pTmp, int32_t tmpStep, int32_t maxX, int32_t maxY);
void AHDRegion_8u_BGGR(const uint8_t* pSrc, int32_t srcStep, const RoiRect* region, uint8_t* pDst, int32_t dstStep,
                       uint8_t* pTmp, int32_t tmpStep, int32_t maxX, int32_t maxY);
void AHDRegion_8u_GRBG(const uint8_t* pSrc, int32_t srcStep, const RoiRect* region, uint8_t* pDst, int32_t dstStep,
                       uint8_t* pTmp, int32_t tmpStep, int32_t maxX, int32_t maxY);

// Runs the kernel of `phase` (the layout at the rectangle origin) on a copy
// of the rectangle; a phase above 3 runs nothing.
void AHDRegionDispatch_16u(const uint16_t* pSrc, int32_t srcStep, const RoiRect* region, uint16_t* pDst,
                           int32_t dstStep, uint16_t* pTmp, int32_t tmpStep, AhdPhase phase, int32_t maxX,
                           int32_t maxY);
void AHDRegionDispatch_8u(const uint8_t* pSrc, int32_t srcStep, const RoiRect* region, uint8_t* pDst,
                          int32_t dstStep, uint8_t* pTmp, int32_t tmpStep, AhdPhase phase, int32_t maxX,
                          int32_t maxY);

}  // namespace zorcc

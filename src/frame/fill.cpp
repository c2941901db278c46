/*
 * Instantiates the pattern fill engine once for each supported element size, which fixes block
 * size and period at compile time behind plain functions. Arguments pass through unchanged.
 */
#include "frame/fill.h"

#include "frame/fill_kernels.h"

namespace zorcc {

void FillRowPattern2(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal) {
  fill::fillRowPattern<2>(pPattern, pDst, length, nonTemporal);
}
void FillRowPattern3(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal) {
  fill::fillRowPattern<3>(pPattern, pDst, length, nonTemporal);
}
void FillRowPattern4(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal) {
  fill::fillRowPattern<4>(pPattern, pDst, length, nonTemporal);
}
void FillRowPattern6(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal) {
  fill::fillRowPattern<6>(pPattern, pDst, length, nonTemporal);
}
void FillRowPattern8(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal) {
  fill::fillRowPattern<8>(pPattern, pDst, length, nonTemporal);
}
// A 60-byte run at an address ending in 4 stores 16 bytes, moves on 12, retakes the period from
// pattern byte 12 and ends with exactly one aligned 48-byte block.
void FillRowPattern12(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal) {
  fill::fillRowPattern<12>(pPattern, pDst, length, nonTemporal);
}
void FillRowPattern16(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal) {
  fill::fillRowPattern<16>(pPattern, pDst, length, nonTemporal);
}

}  // namespace zorcc

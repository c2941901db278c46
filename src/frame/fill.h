// Fills of a run of bytes with a repeating element of 2 to 16 bytes.
//
// pPattern holds the element repeated from its first byte: 32 bytes for the
// element sizes 2, 4, 8 and 16, 64 bytes for 3, 6 and 12. `length` is the
// run's size in bytes, a multiple of the element size (0 writes nothing);
// non-zero `nonTemporal` writes the bulk of the run with streaming stores,
// followed by a store fence. Nothing is checked; nothing outside the run is
// written.
#pragma once

#include <cstdint>

namespace zorcc {

void FillRowPattern2(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal);
void FillRowPattern3(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal);
void FillRowPattern4(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal);
void FillRowPattern6(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal);
void FillRowPattern8(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal);
void FillRowPattern12(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal);
void FillRowPattern16(const uint8_t* pPattern, uint8_t* pDst, uint32_t length, uint32_t nonTemporal);

}  // namespace zorcc

// Processor queries: single feature bits, the ProcessorInfo record, the
// vendor test, the denormals-are-zero test, a lookup of a caller's table by
// the cache descriptors, and time-stamp readers. Nothing in the library
// chooses a code path by them. Every query asks the processor afresh.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/cache_size.h"
#include "frame/processor.h"

namespace zorcc {

struct ProcessorInfo {
  int32_t family;          // leaf 1 EAX bits 8..11
  int32_t stepping;        // leaf 1 EAX bits 0..3
  int32_t model;           // leaf 1 EAX bits 4..7
  int32_t processorType;   // leaf 1 EAX bits 12..13
  int32_t leaf1Edx;        // leaf 1 EDX
  int32_t leaf2Eax;        // leaf 2 EAX
  int32_t leaf2Edx;        // leaf 2 EDX
  int32_t hasEdx23;        // leaf 1 EDX bit 23
  int32_t notFilled;       // FillProcessorInfo leaves it as it is
  int32_t hasEdx25;        // leaf 1 EDX bit 25
  int32_t hasEdx26;        // leaf 1 EDX bit 26
  int32_t multiLogical;    // as TestMultiLogical
  int32_t hasEcx0;         // leaf 1 ECX bit 0
  int32_t hasExtEdx29;     // as TestExtLeafEdx29
  int32_t hasEcx9;         // leaf 1 ECX bit 9
  int32_t coresPerPackage; // as CoresPerPackage
  int32_t hasEcx19;        // leaf 1 ECX bit 19
  int32_t hasEcx20;        // leaf 1 ECX bit 20
  int32_t extendedFamily;  // leaf 1 EAX bits 20..27
  int32_t extendedModel;   // leaf 1 EAX bits 16..19
  int32_t hasEcx22;        // leaf 1 ECX bit 22
  int32_t hasEcx28;        // leaf 1 ECX bit 28
  int32_t hasEcx27;        // leaf 1 ECX bit 27
};

// An entry of a caller's table for CacheValueFromDescriptors: the low byte
// of `descriptor` is compared with the cache descriptors; a `descriptor` of 0
// ends the table.
struct CacheValueEntry {
  uint32_t descriptor;
  uint32_t value;
};

// 1: the identification instruction always exists on this processor family.
uint32_t IdentificationAvailable();

uint32_t TestLeaf1Edx4(const Processor& cpu = hostProcessor());
uint32_t TestLeaf1Edx23(const Processor& cpu = hostProcessor());
uint32_t TestLeaf1Edx25(const Processor& cpu = hostProcessor());
uint32_t TestLeaf1Edx26(const Processor& cpu = hostProcessor());
// 1 when leaf 1 EDX bit 28 is set and the count of logical processors (leaf
// 1 EBX bits 16..23) is above 1.
uint32_t TestMultiLogical(const Processor& cpu = hostProcessor());
uint32_t TestLeaf1Ecx0(const Processor& cpu = hostProcessor());
// Leaf 0x80000001 EDX bit 29; 0 when that leaf does not exist.
uint32_t TestExtLeafEdx29(const Processor& cpu = hostProcessor());
uint32_t TestLeaf1Ecx9(const Processor& cpu = hostProcessor());
uint32_t TestLeaf1Ecx19(const Processor& cpu = hostProcessor());
uint32_t TestLeaf1Ecx20(const Processor& cpu = hostProcessor());
uint32_t TestLeaf1Ecx22(const Processor& cpu = hostProcessor());
// 1 when leaf 1 ECX bits 27 and 28 are set and the OS saves the 128- and
// 256-bit register state (XCR0 bits 1 and 2).
uint32_t TestOsSimdState256(const Processor& cpu = hostProcessor());
// 1 when leaf 1 ECX bit 27 is set and the OS saves the 512-bit register
// state (XCR0 bits 5, 6 and 7).
uint32_t TestOsSimdState512(const Processor& cpu = hostProcessor());
// (leaf 4 EAX bits 26..31) + 1 when leaf 4 exists, else 1.
uint32_t CoresPerPackage(const Processor& cpu = hostProcessor());

// Fills every field of *pInfo but notFilled.
void FillProcessorInfo(ProcessorInfo* pInfo, const Processor& cpu = hostProcessor());

// 1 when the vendor text of leaf 0 is `vendor` (the one whose cache
// descriptors CacheDescriptorTable lists), else 0.
uint32_t TestVendor(const Processor& cpu = hostProcessor(),
                    std::string_view vendor = cacheDescriptorVendor());

// 1 when the processor's MXCSR mask has the denormals-are-zero bit (0x40).
uint32_t TestDenormalsAreZero(const Processor& cpu = hostProcessor());

// The value of the first entry of `pTable` whose descriptor byte is one of
// the processor's cache descriptors, or 0xFFFFFFFF.
uint32_t CacheValueFromDescriptors(const CacheValueEntry* pTable,
                                   const Processor& cpu = hostProcessor());

// The time-stamp counter as one 64-bit value, read plainly, after or before
// a full serialisation (an identification query of leaf 0). The ordered
// forms use the ordered read where the processor has it, and otherwise a
// plain read after a serialisation.
uint64_t ReadTimeStamp(const Processor& cpu = hostProcessor());
uint64_t ReadTimeStampAfterSerialize(const Processor& cpu = hostProcessor());
uint64_t ReadTimeStampThenSerialize(const Processor& cpu = hostProcessor());
uint64_t ReadTimeStampOrderedAfterSerialize(const Processor& cpu = hostProcessor());
uint64_t ReadTimeStampOrderedThenSerialize(const Processor& cpu = hostProcessor());

}  // namespace zorcc

/*
 * Answers questions about features, cores, caches and the time-stamp counter from what a Processor
 * returns. Nothing is kept between calls, so a query asks the processor anew. The reads that can
 * fault, of the extended control register and the ordered counter, come only after a test of the
 * bit that announces them. The time-stamp functions differ in where they serialise around the
 * read.
 */
#include "frame/processor_info.h"

namespace zorcc {
namespace {

constexpr uint32_t kExtendedLeaves = 0x80000000u;

inline uint32_t bit(uint32_t word, int n) { return (word >> n) & 1u; }
// `count` must stay below 32, or the shift is undefined. bits(0x306A9, 4, 4) is 0xA.
inline uint32_t bits(uint32_t word, int low, int count) { return (word >> low) & ((1u << count) - 1u); }

uint32_t leaf1Ecx(const Processor& cpu) { return cpu.cpuid(1).ecx; }
uint32_t leaf1Edx(const Processor& cpu) { return cpu.cpuid(1).edx; }

// The count in EBX bits 16-23 matters only when EDX bit 28 is set; a count of 0 or 1 still gives
// 0.
uint32_t multiLogical(const CpuidResult& leaf1) {
  return (bit(leaf1.edx, 28) != 0 && bits(leaf1.ebx, 16, 8) > 1) ? 1u : 0u;
}

// Leaf 0x80000001 EDX, or 0 when the highest extended leaf is below it.
uint32_t extendedLeaf1Edx(const Processor& cpu) {
  // A processor asked for a leaf beyond its highest may answer with unrelated data, which would
  // pass for feature bits.
  if (cpu.cpuid(kExtendedLeaves).eax < kExtendedLeaves + 1) return 0;
  return cpu.cpuid(kExtendedLeaves + 1).edx;
}

uint32_t coresPerPackage(const Processor& cpu) {
  // The highest standard leaf is compared as a signed number.
  if (int32_t(cpu.cpuid(0).eax) < 4) return 1;
  // The field holds the count less one: 3 means 4 cores.
  return bits(cpu.cpuid(4, 0).eax, 26, 6) + 1;
}

// The ordered counter read exists (leaf 0x80000001 EDX bit 27).
bool hasOrderedRead(const Processor& cpu) { return bit(extendedLeaf1Edx(cpu), 27) != 0; }

uint64_t joined(TimeStampHalves t) { return (uint64_t(t.high) << 32) | t.low; }

// Run for its effect alone: the identification instruction lets all earlier instructions complete
// before later ones start. The result is dropped.
void serialize(const Processor& cpu) { cpu.cpuid(0); }

}  // namespace

uint32_t IdentificationAvailable() { return 1; }

uint32_t TestLeaf1Edx4(const Processor& cpu) { return bit(leaf1Edx(cpu), 4); }
uint32_t TestLeaf1Edx23(const Processor& cpu) { return bit(leaf1Edx(cpu), 23); }
uint32_t TestLeaf1Edx25(const Processor& cpu) { return bit(leaf1Edx(cpu), 25); }
uint32_t TestLeaf1Edx26(const Processor& cpu) { return bit(leaf1Edx(cpu), 26); }
uint32_t TestMultiLogical(const Processor& cpu) { return multiLogical(cpu.cpuid(1)); }
uint32_t TestLeaf1Ecx0(const Processor& cpu) { return bit(leaf1Ecx(cpu), 0); }
uint32_t TestExtLeafEdx29(const Processor& cpu) { return bit(extendedLeaf1Edx(cpu), 29); }
uint32_t TestLeaf1Ecx9(const Processor& cpu) { return bit(leaf1Ecx(cpu), 9); }
uint32_t TestLeaf1Ecx19(const Processor& cpu) { return bit(leaf1Ecx(cpu), 19); }
uint32_t TestLeaf1Ecx20(const Processor& cpu) { return bit(leaf1Ecx(cpu), 20); }
uint32_t TestLeaf1Ecx22(const Processor& cpu) { return bit(leaf1Ecx(cpu), 22); }

uint32_t TestOsSimdState256(const Processor& cpu) {
  const uint32_t ecx = leaf1Ecx(cpu);
  // Bit 27 must be known to be set before the register read below, which faults otherwise.
  if (bit(ecx, 27) == 0 || bit(ecx, 28) == 0) return 0;
  const uint64_t xcr0 = cpu.readExtendedControl(0);
  // Both bits are needed: 0x7 gives 1, 0x3 gives 0.
  return (xcr0 & 0x6) == 0x6 ? 1u : 0u;
}

uint32_t TestOsSimdState512(const Processor& cpu) {
  // The register is read only where the instruction exists and the OS
  // enabled it.
  if (bit(leaf1Ecx(cpu), 27) == 0) return 0;
  const uint64_t xcr0 = cpu.readExtendedControl(0);
  // All of bits 5-7 are needed. Bits 1 and 2 are not looked at here, so this answer does not imply
  // that of TestOsSimdState256.
  return (xcr0 & 0xE0) == 0xE0 ? 1u : 0u;
}

uint32_t CoresPerPackage(const Processor& cpu) { return coresPerPackage(cpu); }

void FillProcessorInfo(ProcessorInfo* pInfo, const Processor& cpu) {
  const CpuidResult l1 = cpu.cpuid(1);
  // Family and model are stored raw, with their extensions in separate fields. For EAX 0x306A9
  // that is family 6, model 10, extended model 3 and stepping 9.
  pInfo->family = int32_t(bits(l1.eax, 8, 4));
  pInfo->stepping = int32_t(bits(l1.eax, 0, 4));
  pInfo->model = int32_t(bits(l1.eax, 4, 4));
  pInfo->processorType = int32_t(bits(l1.eax, 12, 2));
  pInfo->leaf1Edx = int32_t(l1.edx);
  pInfo->hasEdx23 = int32_t(bit(l1.edx, 23));
  pInfo->hasEdx25 = int32_t(bit(l1.edx, 25));
  pInfo->hasEdx26 = int32_t(bit(l1.edx, 26));
  pInfo->multiLogical = int32_t(multiLogical(l1));
  pInfo->hasEcx0 = int32_t(bit(l1.ecx, 0));
  pInfo->hasEcx9 = int32_t(bit(l1.ecx, 9));
  pInfo->hasEcx19 = int32_t(bit(l1.ecx, 19));
  pInfo->hasEcx20 = int32_t(bit(l1.ecx, 20));
  pInfo->extendedFamily = int32_t(bits(l1.eax, 20, 8));
  pInfo->extendedModel = int32_t(bits(l1.eax, 16, 4));
  pInfo->hasEcx22 = int32_t(bit(l1.ecx, 22));
  pInfo->hasEcx28 = int32_t(bit(l1.ecx, 28));
  pInfo->hasEcx27 = int32_t(bit(l1.ecx, 27));

  pInfo->hasExtEdx29 = int32_t(bit(extendedLeaf1Edx(cpu), 29));
  pInfo->coresPerPackage = int32_t(coresPerPackage(cpu));

  const CpuidResult l2 = cpu.cpuid(2);
  pInfo->leaf2Eax = int32_t(l2.eax);
  pInfo->leaf2Edx = int32_t(l2.edx);
}

uint32_t TestVendor(const Processor& cpu, std::string_view vendor) {
  return hasVendorText(cpu, vendor) ? 1u : 0u;
}

uint32_t TestDenormalsAreZero(const Processor& cpu) {
  // A mask of 0 stands for the default mask, which lacks the bit.
  return (savedMxcsrMask(cpu) & 0x40) != 0 ? 1u : 0u;
}

// The table must end with an entry whose descriptor is 0. Table order decides: the first entry
// whose descriptor the processor reports wins. 0xFFFFFFFF means that the descriptors could not be
// collected or none matched.
uint32_t CacheValueFromDescriptors(const CacheValueEntry* pTable, const Processor& cpu) {
  CacheDescriptorBytes found;
  if (!collectCacheDescriptors(cpu.cpuid(2), found)) return 0xFFFFFFFFu;
  for (const CacheValueEntry* e = pTable; e->descriptor != 0; ++e)
    if (found.contains(uint8_t(e->descriptor))) return e->value;
  return 0xFFFFFFFFu;
}

uint64_t ReadTimeStamp(const Processor& cpu) { return joined(cpu.readTimeStamp()); }

// Serialising first keeps earlier work from slipping past the read, which suits the start of a
// measured stretch.
uint64_t ReadTimeStampAfterSerialize(const Processor& cpu) {
  serialize(cpu);
  return joined(cpu.readTimeStamp());
}

// Serialising afterwards keeps later work from starting before the counter is read.
uint64_t ReadTimeStampThenSerialize(const Processor& cpu) {
  const uint64_t t = joined(cpu.readTimeStamp());
  serialize(cpu);
  return t;
}

uint64_t ReadTimeStampOrderedAfterSerialize(const Processor& cpu) {
  // Asked before serialising, since the test itself runs the identification instruction up to
  // twice and would otherwise add its time between serialisation and read.
  const bool ordered = hasOrderedRead(cpu);
  serialize(cpu);
  // Without the ordered read, the serialisation just made orders the plain one.
  return joined(ordered ? cpu.readTimeStampOrdered() : cpu.readTimeStamp());
}

uint64_t ReadTimeStampOrderedThenSerialize(const Processor& cpu) {
  uint64_t t;
  if (hasOrderedRead(cpu)) {
    t = joined(cpu.readTimeStampOrdered());
  } else {
    // The plain read does not wait for earlier instructions, so this serialisation does it in
    // place of the ordered read.
    serialize(cpu);
    t = joined(cpu.readTimeStamp());
  }
  // Needed on both paths: even the ordered read does not hold back the instructions after it.
  serialize(cpu);
  return t;
}

}  // namespace zorcc

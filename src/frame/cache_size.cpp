/*
 * Turns the processor's cpuid answers into one cache size in bytes. The vendor text is matched
 * first, then the leaf 2 descriptor bytes are gathered, and the table is walked against them. Any
 * step that fails yields kNoCacheSize, the largest uint64_t, so callers must expect that value.
 */
#include "frame/cache_size.h"

#include <cstring>

#include "zorcc_build_settings.h"

namespace zorcc {

// clang-format off
const std::array<uint8_t, 2 * kCacheDescriptorCount + 1> CacheDescriptorTable = {
    0xEC, 0xC3,
    0xEB, 0x93,
    0x4D, 0x16,
    0xEA, 0x34,  0x4C, 0x34,
    0xE4, 0x15,  0xDE, 0x15,  0x4B, 0x15,  0x47, 0x15,
    0x4E, 0x33,  0x4A, 0x33,
    0xE3, 0x14,  0xDD, 0x14,  0xD8, 0x14,  0x49, 0x14,  0x29, 0x14,  0x46, 0x14,
    0x48, 0x32,
    0xE2, 0x13,  0xDC, 0x13,  0xD7, 0x13,  0xD2, 0x13,  0x25, 0x13,  0x7D, 0x13,
    0x85, 0x13,  0x45, 0x13,
    0xD6, 0x12,  0xD1, 0x12,  0x23, 0x12,  0x87, 0x12,  0x7C, 0x12,  0x78, 0x12,
    0x84, 0x12,  0x44, 0x12,
    0xD0, 0x11,  0x22, 0x11,  0x7B, 0x11,  0x80, 0x11,  0x86, 0x11,  0x3E, 0x11,
    0x7F, 0x11,  0x83, 0x11,  0x43, 0x11,
    0x00,
};
// clang-format on

bool collectCacheDescriptors(const CpuidResult& leaf2, CacheDescriptorBytes& out) {
  out.count = 0;
  if ((leaf2.eax & 0xFF) != 1) return false;
  auto take = [&](uint32_t word, int firstByte) {
    if (word == 0 || (word & 0x80000000u) != 0) return;
    // At most 3 + 4 + 4 + 4 = 15 bytes arrive here, exactly filling the array.
    for (int i = firstByte; i < 4; ++i) out.bytes[out.count++] = uint8_t(word >> (8 * i));
  };
  take(leaf2.eax, 1);
  take(leaf2.ebx, 0);
  take(leaf2.ecx, 0);
  take(leaf2.edx, 0);
  // Zero bytes inside a kept word count too: EAX = 1 alone gives three.
  return out.count != 0;
}

bool hasVendorText(const Processor& cpu, std::string_view vendor) {
  if (vendor.size() != 12) return false;
  const CpuidResult id = cpu.cpuid(0);
  char text[12];
  std::memcpy(text + 0, &id.ebx, 4);
  std::memcpy(text + 4, &id.edx, 4);
  std::memcpy(text + 8, &id.ecx, 4);
  return std::string_view(text, 12) == vendor;
}

std::string_view cacheDescriptorVendor() { return ZORCC_CACHE_VENDOR; }

uint64_t DetectCacheSize(const Processor& cpu, std::string_view vendor) {
  if (!hasVendorText(cpu, vendor)) return kNoCacheSize;
  CacheDescriptorBytes found;
  if (!collectCacheDescriptors(cpu.cpuid(2), found)) return kNoCacheSize;
  // Table order decides, not descriptor order: with 0x43 and 0x4D both present, 0x4D is met first,
  // and its code 0x16 gives 1 << 24, 16 MiB. Collected zero bytes can't match, as zero ends the
  // walk.
  for (size_t i = 0; CacheDescriptorTable[i] != 0; i += 2)
    if (found.contains(CacheDescriptorTable[i])) return cacheSizeFromCode(CacheDescriptorTable[i + 1]);
  return kNoCacheSize;
}

uint64_t DetectCacheSize() { return DetectCacheSize(hostProcessor(), cacheDescriptorVendor()); }

}  // namespace zorcc

#include "frame/cache_size.h"

#include <cstring>

#include "zorcc_build_settings.h"

namespace zorcc {

// clang-format off
const std::array<CacheDescriptor, 44> CacheDescriptorTable = {{
    {0xEC, 0xC3},
    {0xEB, 0x93},
    {0x4D, 0x16},
    {0xEA, 0x34}, {0x4C, 0x34},
    {0xE4, 0x15}, {0xDE, 0x15}, {0x4B, 0x15}, {0x47, 0x15},
    {0x4E, 0x33}, {0x4A, 0x33},
    {0xE3, 0x14}, {0xDD, 0x14}, {0xD8, 0x14}, {0x49, 0x14}, {0x29, 0x14}, {0x46, 0x14},
    {0x48, 0x32},
    {0xE2, 0x13}, {0xDC, 0x13}, {0xD7, 0x13}, {0xD2, 0x13}, {0x25, 0x13}, {0x7D, 0x13},
    {0x85, 0x13}, {0x45, 0x13},
    {0xD6, 0x12}, {0xD1, 0x12}, {0x23, 0x12}, {0x87, 0x12}, {0x7C, 0x12}, {0x78, 0x12},
    {0x84, 0x12}, {0x44, 0x12},
    {0xD0, 0x11}, {0x22, 0x11}, {0x7B, 0x11}, {0x80, 0x11}, {0x86, 0x11}, {0x3E, 0x11},
    {0x7F, 0x11}, {0x83, 0x11}, {0x43, 0x11},
    {0x00, 0x00},
}};
// clang-format on

std::string_view cacheDescriptorVendor() { return ZORCC_CACHE_VENDOR; }

uint64_t DetectCacheSize(const Processor& cpu, std::string_view vendor) {
  if (vendor.size() != 12) return kNoCacheSize;
  const CpuidResult id = cpu.cpuid(0);
  char text[12];
  std::memcpy(text + 0, &id.ebx, 4);
  std::memcpy(text + 4, &id.edx, 4);
  std::memcpy(text + 8, &id.ecx, 4);
  if (std::string_view(text, 12) != vendor) return kNoCacheSize;

  const CpuidResult d = cpu.cpuid(2);
  if ((d.eax & 0xFF) != 1) return kNoCacheSize;

  // Descriptor bytes: the upper three bytes of EAX (its low byte is the query
  // count) and all bytes of EBX, ECX, EDX; a word with bit 31 set is invalid.
  uint8_t bytes[15];
  int count = 0;
  auto take = [&](uint32_t word, int firstByte) {
    if ((word & 0x80000000u) != 0) return;
    for (int i = firstByte; i < 4; ++i) {
      const uint8_t b = uint8_t(word >> (8 * i));
      if (b != 0) bytes[count++] = b;
    }
  };
  take(d.eax, 1);
  take(d.ebx, 0);
  take(d.ecx, 0);
  take(d.edx, 0);
  if (count == 0) return kNoCacheSize;

  for (const CacheDescriptor& e : CacheDescriptorTable) {
    if (e.descriptor == 0) break;
    for (int i = 0; i < count; ++i)
      if (bytes[i] == e.descriptor) return cacheSizeFromCode(e.sizeCode);
  }
  return kNoCacheSize;
}

uint64_t DetectCacheSize() { return DetectCacheSize(hostProcessor(), cacheDescriptorVendor()); }

}  // namespace zorcc

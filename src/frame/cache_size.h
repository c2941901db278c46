// The size of the processor's largest cache, from its cache descriptors,
// which the large copies compare their size with to choose streaming stores.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "frame/processor.h"

namespace zorcc {

// Returned when no size was found.
inline constexpr uint64_t kNoCacheSize = ~uint64_t(0);

// Size in bytes of a table size code: a mantissa in the high nibble and a
// power of two, 2^18 and up, in the low nibble.
inline constexpr uint64_t cacheSizeFromCode(uint8_t code) {
  return uint64_t(code >> 4) << ((code & 15) + 18);
}

// 43 pairs of (leaf-2 descriptor byte, size code) followed by one zero byte
// that ends the table. Ordered by decreasing size, so that the first match is
// the largest cache.
inline constexpr size_t kCacheDescriptorCount = 43;
extern const std::array<uint8_t, 2 * kCacheDescriptorCount + 1> CacheDescriptorTable;

// The descriptor bytes of one leaf-2 answer: the upper three bytes of EAX
// (its low byte is the query count) and the four bytes of each of EBX, ECX
// and EDX, skipping every word with bit 31 set (no valid descriptors) and
// every word of 0 (nothing to contribute).
struct CacheDescriptorBytes {
  uint8_t bytes[15];
  int count = 0;
  bool contains(uint8_t b) const {
    for (int i = 0; i < count; ++i)
      if (bytes[i] == b) return true;
    return false;
  }
};

// False when the leaf answers that it needs more than one query (its count
// byte is not 1) or it holds no descriptor byte.
bool collectCacheDescriptors(const CpuidResult& leaf2, CacheDescriptorBytes& out);

// True when the vendor identification text of leaf 0 (EBX, EDX, ECX) is the
// 12-character `vendor`; never for any other length.
bool hasVendorText(const Processor& cpu, std::string_view vendor);

// The vendor identification text whose descriptors the table lists; a build
// setting, empty when no vendor is configured.
std::string_view cacheDescriptorVendor();

// The largest listed cache of `cpu` in bytes, or kNoCacheSize. Asks the
// processor afresh on every call.
uint64_t DetectCacheSize(const Processor& cpu, std::string_view vendor);

// The host processor with the configured vendor.
uint64_t DetectCacheSize();

// How the large copies learn the cache size: DetectCacheSize by default,
// something else in tests.
using CacheSizeQuery = uint64_t (*)();

}  // namespace zorcc

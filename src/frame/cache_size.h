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

struct CacheDescriptor {
  uint8_t descriptor;  // a descriptor byte of leaf 2
  uint8_t sizeCode;    // size in bytes: (code >> 4) << ((code & 15) + 18)
};

inline constexpr uint64_t cacheSizeFromCode(uint8_t code) {
  return uint64_t(code >> 4) << ((code & 15) + 18);
}

// Ordered by decreasing size, so that the first match is the largest cache;
// a zero descriptor ends the table.
extern const std::array<CacheDescriptor, 44> CacheDescriptorTable;

// The vendor identification text (leaf 0: EBX, EDX, ECX) whose descriptors
// the table lists; a build setting, empty when no vendor is configured.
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

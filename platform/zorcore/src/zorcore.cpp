// The largest cache size, read from the processor's deterministic cache
// parameter leaves (leaf 4, or 0x8000001D on processors that describe their
// caches there), with the C library's own answer as a fallback on Linux.
#include "zorcore.h"

#include <cpuid.h>

#include <cstdint>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace {

struct Regs {
  uint32_t a, b, c, d;
};

Regs cpuid(uint32_t leaf, uint32_t sub) {
  Regs r{};
  __cpuid_count(leaf, sub, r.a, r.b, r.c, r.d);
  return r;
}

// Walks the sub-leaves of one deterministic cache leaf; 0 when it lists none.
uint64_t largestFromLeaf(uint32_t leaf) {
  uint64_t best = 0;
  for (uint32_t sub = 0; sub < 64; ++sub) {
    const Regs r = cpuid(leaf, sub);
    const uint32_t type = r.a & 0x1F;
    if (type == 0) break;
    if (type == 2) continue;  // instruction cache
    const uint64_t ways = ((r.b >> 22) & 0x3FF) + 1;
    const uint64_t partitions = ((r.b >> 12) & 0x3FF) + 1;
    const uint64_t line = (r.b & 0xFFF) + 1;
    const uint64_t sets = uint64_t(r.c) + 1;
    const uint64_t size = ways * partitions * line * sets;
    if (size > best) best = size;
  }
  return best;
}

uint64_t largestCache() {
  const uint32_t maxLeaf = cpuid(0, 0).a;
  uint64_t best = 0;
  if (maxLeaf >= 4) best = largestFromLeaf(4);
  if (best == 0) {
    const uint32_t maxExt = cpuid(0x80000000u, 0).a;
    if (maxExt >= 0x8000001Du && (cpuid(0x80000001u, 0).c & (1u << 22)) != 0)
      best = largestFromLeaf(0x8000001Du);
  }
#if !defined(_WIN32) && defined(_SC_LEVEL3_CACHE_SIZE)
  if (best == 0) {
    const int names[] = {_SC_LEVEL4_CACHE_SIZE, _SC_LEVEL3_CACHE_SIZE, _SC_LEVEL2_CACHE_SIZE,
                         _SC_LEVEL1_DCACHE_SIZE};
    for (int name : names) {
      const long v = sysconf(name);
      if (v > 0 && uint64_t(v) > best) best = uint64_t(v);
    }
  }
#endif
  return best;
}

}  // namespace

extern "C" ZORCORE_API int32_t zorGetMaxCacheSizeB(int32_t* pSize) {
  if (pSize == nullptr) return -1;
  const uint64_t size = largestCache();
  if (size == 0 || size > 0x7FFFFFFFu) return -1;
  *pSize = int32_t(size);
  return 0;
}

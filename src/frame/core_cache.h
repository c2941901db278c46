// The largest cache size as the core library reports it, for the fills that
// stream their stores past the caches on large regions.
#pragma once

#include <cstdint>

namespace zorcc {

// Stores the size in bytes through pSize and returns 0, or returns non-zero
// when the size is unknown (then nothing is stored).
using CoreCacheSizeQuery = int32_t (*)(int32_t* pSize);

// The core library's query; the default CoreCacheSizeQuery of its callers.
int32_t CoreMaxCacheSize(int32_t* pSize);

}  // namespace zorcc

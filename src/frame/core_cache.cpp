/*
 * Hands the core library's cache size query on, status unchanged.
 */
#include "frame/core_cache.h"

#include "zorcore.h"

namespace zorcc {

int32_t CoreMaxCacheSize(int32_t* pSize) { return zorGetMaxCacheSizeB(pSize); }

}  // namespace zorcc

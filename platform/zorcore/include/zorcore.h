/* zorcore: the small core library that zorcc imports its one platform query
 * from. */
#ifndef ZORCORE_H
#define ZORCORE_H

#include <stdint.h>

#if defined(_WIN32)
#  if defined(ZORCORE_BUILDING)
#    define ZORCORE_API __declspec(dllexport)
#  else
#    define ZORCORE_API __declspec(dllimport)
#  endif
#else
#  define ZORCORE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Stores the size in bytes of the processor's largest cache in *pSize and
 * returns 0; returns non-zero (and leaves *pSize alone) when the size cannot
 * be determined or pSize is null. */
ZORCORE_API int32_t zorGetMaxCacheSizeB(int32_t* pSize);

#ifdef __cplusplus
}
#endif

#endif

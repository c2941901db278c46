/*
 * zorcc: image color-conversion primitives with a flat C interface.
 *
 * Every function works on caller-owned buffers: base pointers addressing the
 * first pixel of the region, row steps in bytes (the distance between the
 * starts of two consecutive rows, signed) and a region size in pixels. No
 * function keeps state, allocates memory, creates threads or opens files, and
 * every function may be called from any number of threads at once as long as
 * no call's destination overlaps another call's source or destination.
 *
 * Every function except zorccGetLibVersion returns a StatusCode: 0 for
 * success, a negative value for an error (nothing was written), a positive
 * value for a warning (the call did not fail, but its result is partial or
 * empty as the function's comment states).
 */
#ifndef ZORCC_H
#define ZORCC_H

#include <stdint.h>

#if defined(_WIN32)
#  if defined(ZORCC_BUILDING_LIBRARY)
#    define ZORCC_API __declspec(dllexport)
#  else
#    define ZORCC_API __declspec(dllimport)
#  endif
#else
#  define ZORCC_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------ */
/* Status codes                                                             */
/* ------------------------------------------------------------------------ */

typedef int32_t StatusCode;

enum {
  StatusOk = 0,
  /* Warnings. */
  StatusNegativeReference = 1,  /* tone mapping: the reference value is negative; nothing written */
  StatusSizeNotMultiple = 35,   /* region not a whole number of sampling blocks; leftover unconverted */
  /* Errors. */
  StatusBadArgument = -5,
  StatusBadSize = -6,
  StatusNullPointer = -8,
  StatusBadStep = -16,
  StatusBadChannelCode = -47,
  StatusBadRange = -49,
  StatusBadLevels = -54,
  StatusNoiseRange = -55,
  StatusBadDitherType = -224,
  StatusSizeTooLarge = -232
};

/* ------------------------------------------------------------------------ */
/* Records and enumerations                                                 */
/* ------------------------------------------------------------------------ */

/* Region size in pixels, passed by value. */
typedef struct RoiSize {
  int32_t width;
  int32_t height;
} RoiSize;

/* Region size of the 64-bit (_L) functions. */
typedef struct RoiSizeL {
  int64_t width;
  int64_t height;
} RoiSizeL;

/* A rectangle inside an image: origin and size in pixels. */
typedef struct RoiRect {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
} RoiRect;

typedef struct RoiRectL {
  int64_t x;
  int64_t y;
  int64_t width;
  int64_t height;
} RoiRectL;

/* Colors of the 2 x 2 Bayer cell at the image origin, read left to right in
 * row 0 and then in row 1. */
typedef int32_t BayerGrid;
enum {
  BayerBGGR = 0,
  BayerRGGB = 1,
  BayerGBRG = 2,
  BayerGRBG = 3
};

/* Dithering methods of ReduceBits. */
typedef uint32_t DitherType;
enum {
  DitherNone = 0,
  DitherFloydSteinberg = 1,
  DitherJJN = 2,
  DitherStucki = 3,
  DitherBayer = 4
};

/* The library's version record; constant, built into the library. */
typedef struct LibraryVersion {
  int32_t versionMajor;
  int32_t versionMinor;
  int32_t versionPatch;
  int32_t buildRevision;    /* also shown in versionText, as lowercase hexadecimal */
  char targetCode[4];       /* two letters of the processor-target code, then two zero bytes */
  const char* libraryName;  /* "zorCC Tessal (q5)" */
  const char* versionText;  /* "major.minor.patch (r0x<revision in hex>)" */
  const char* buildDate;    /* "Mmm dd yyyy" */
} LibraryVersion;

/* ------------------------------------------------------------------------ */
/* Version                                                                  */
/* ------------------------------------------------------------------------ */

/* Returns the library's constant version record: never null, the same
 * pointer on every call, read-only. */
ZORCC_API const LibraryVersion* zorccGetLibVersion(void);

/* ------------------------------------------------------------------------ */
/* RGB and BGR to and from YCbCr 4:4:4; packed 4:2:2 to gray                */
/* ------------------------------------------------------------------------ */

/* (end of YCbCr 4:4:4) */

/* ------------------------------------------------------------------------ */
/* RGB and BGR to and from YCbCr and YCrCb 4:2:0                            */
/* ------------------------------------------------------------------------ */

/* (end of YCbCr 4:2:0) */

/* ------------------------------------------------------------------------ */
/* RGB and BGR to and from YCbCr 4:2:2, CbYCr 4:2:2 and 4:1:1               */
/* ------------------------------------------------------------------------ */

/* (end of YCbCr 4:2:2 and 4:1:1) */

/* ------------------------------------------------------------------------ */
/* YCbCr layouts: 4:2:2 repacking, 4:2:0 / 4:2:2 / 4:1:1 structure changes  */
/* ------------------------------------------------------------------------ */

/* (end of YCbCr layouts) */

/* ------------------------------------------------------------------------ */
/* YCbCr layouts: 1620 and 4:1:1 resamplers, interlaced, filtered, sliced   */
/* ------------------------------------------------------------------------ */

/* (end of YCbCr resamplers) */

#ifdef __cplusplus
}
#endif

#endif /* ZORCC_H */

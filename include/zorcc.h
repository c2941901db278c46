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

/* Encoders to 4:2:2 with the BT.601 studio-range set. Pixels 2k and 2k+1
 * share one Cb and Cr from the sums of their channels. Each row: blocks of
 * 16 pixels, then 8 when bit 3 of the width is set, by the 14-bit form; the
 * remaining pairs by the 16-bit exact form (the two can differ by one code).
 * Checks: StatusNullPointer for a null pSrc or pDst; then StatusBadSize for
 * a width below the stated minimum or a height below 1. With an odd width
 * the last pixel is left unwritten (its two packed bytes, or its Y sample,
 * keep their contents) and the result is still StatusOk. Packed rows are
 * Y0 Cb Y1 Cr (YCbCr422) or Y0 Cr Y1 Cb (YCrCb422). */

/* BGR (3 bytes) to YCbCr422; minimum width 2; the tail's chroma rounds
 * with +1/8. */
ZORCC_API StatusCode zoriBGRToYCbCr422_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize);
/* BGR plus an unread fourth byte to YCbCr422; as zoriBGRToYCbCr422_8u_C3C2R. */
ZORCC_API StatusCode zoriBGRToYCbCr422_8u_AC4C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                 int32_t dstStep, RoiSize roiSize);
/* BGR (3 bytes) to planes Y, Cb, Cr (half-width chroma), one step per plane.
 * StatusNullPointer also for a null plane pointer or a null dstStep array,
 * tested before the size; minimum width 2; the tail's chroma rounds with
 * +1/8. */
ZORCC_API StatusCode zoriBGRToYCbCr422_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                const int32_t dstStep[3], RoiSize roiSize);
/* BGR plus an unread fourth byte to planes Y, Cb, Cr; as
 * zoriBGRToYCbCr422_8u_C3P3R. */
ZORCC_API StatusCode zoriBGRToYCbCr422_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                 const int32_t dstStep[3], RoiSize roiSize);
/* RGB (3 bytes) to planes Y, Cb, Cr; as zoriBGRToYCbCr422_8u_C3P3R. */
ZORCC_API StatusCode zoriRGBToYCbCr422_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                const int32_t dstStep[3], RoiSize roiSize);
/* RGB (3 bytes) to YCbCr422; minimum width 1 (a width of 1 holds no pair:
 * nothing is written); the tail's chroma rounds half up. */
ZORCC_API StatusCode zoriRGBToYCbCr422_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize);
/* RGB (3 bytes) to YCrCb422; as zoriRGBToYCbCr422_8u_C3C2R. */
ZORCC_API StatusCode zoriRGBToYCrCb422_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize);
/* Planes R, G, B (one shared step) to YCbCr422. Checks: null pSrc or pDst,
 * then the size (minimum width 1), then StatusNullPointer for a null plane
 * pointer. A width of 1 writes nothing; the tail's chroma rounds half up. */
ZORCC_API StatusCode zoriRGBToYCbCr422_8u_P3C2R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize);
/* Planes R, G, B to YCrCb422; as zoriRGBToYCbCr422_8u_P3C2R. */
ZORCC_API StatusCode zoriRGBToYCrCb422_8u_P3C2R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize);

/* BGR to CbYCr422 (Cb Y0 Cr Y1), chroma of each pair from the sums of its
 * channels. Checks: StatusNullPointer for a null pSrc or pDst; StatusBadSize
 * for a width or height below 1. Every pixel is converted: with an odd
 * width the row ends in the last pixel's Cb and Y. Block parts (a reduced
 * form) and pair parts (the exact form) can differ by one code. */

/* BGR plus an unread fourth byte, BT.601 studio range: 8-pixel blocks, the
 * remaining pairs exact. Aligned pointers and steps (multiples of 16) take
 * an aligned path with the same results. */
ZORCC_API StatusCode zoriBGRToCbYCr422_8u_AC4C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                 int32_t dstStep, RoiSize roiSize);
/* BGR plus an unread fourth byte, full-range BT.709 (every code 1..254);
 * as zoriBGRToCbYCr422_8u_AC4C2R. */
ZORCC_API StatusCode zoriBGRToCbYCr422_709HDTV_8u_AC4C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                         int32_t dstStep, RoiSize roiSize);
/* BGR (3 bytes), full-range BT.709 (every code 1..254): 16-pixel blocks over
 * whole runs of 32, then 8 when bit 3 of the width is set, the remaining
 * pairs exact. */
ZORCC_API StatusCode zoriBGRToCbYCr422_709HDTV_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                        int32_t dstStep, RoiSize roiSize);

/* RGB (3 bytes) to CbYCr422 with the BT.601 studio-range set and the chroma
 * of pair k filtered over pixels 2k-1, 2k, 2k+1 with weights 1/4, 1/2, 1/4
 * (a neutral pixel stands left of every row); an odd last pixel gets Cb
 * and Y from itself alone. Blocks of 16, then 8 pixels when bit 3 of the
 * width is set, then the remaining pairs by the exact form (the two can
 * differ by one code). Checks: StatusNullPointer for a null pSrc or pDst;
 * StatusBadSize for a width or height below 1. */
ZORCC_API StatusCode zoriRGBToCbYCr422_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize);
/* As zoriRGBToCbYCr422_8u_C3C2R, with every sample first mapped through the
 * BT.709 transfer characteristic, and every pair by one 15-bit exact
 * form. */
ZORCC_API StatusCode zoriRGBToCbYCr422Gamma_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                     int32_t dstStep, RoiSize roiSize);

/* Packed 4:2:2 to RGB or BGR with the inverse BT.601 studio-range set,
 * saturated; both pixels of a pair take its chroma. Each row: blocks of 16
 * pixels, then 8 when bit 3 of the width is set, by a reduced form; the
 * remaining pairs and an odd last pixel by an exact form (the two can differ
 * by one code). An odd last pixel is converted from its half pair, the
 * missing chroma byte taken from the pair before (its own again for a width
 * of 1). Checks: StatusNullPointer for a null pSrc or pDst; StatusBadSize
 * for a width below the stated minimum or a height below 1. The C4 forms
 * store alpha in the fourth byte of every pixel. */

/* YCbCr422 to BGR (3 bytes); minimum width 2. */
ZORCC_API StatusCode zoriYCbCr422ToBGR_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize);
/* YCbCr422 to RGB (3 bytes); minimum width 1. */
ZORCC_API StatusCode zoriYCbCr422ToRGB_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize);
/* YCbCr422 to BGR and alpha; minimum width 2; both forms truncate. */
ZORCC_API StatusCode zoriYCbCr422ToBGR_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize, uint8_t alpha);
/* YCbCr422 to RGB and alpha; minimum width 1. */
ZORCC_API StatusCode zoriYCbCr422ToRGB_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize, uint8_t alpha);
/* YCrCb422 to BGR (3 bytes); minimum width 1. */
ZORCC_API StatusCode zoriYCrCb422ToBGR_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize);
/* YCrCb422 to BGR and alpha; minimum width 1. */
ZORCC_API StatusCode zoriYCrCb422ToBGR_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize, uint8_t alpha);
/* YCrCb422 to RGB (3 bytes); minimum width 1. */
ZORCC_API StatusCode zoriYCrCb422ToRGB_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize);
/* YCrCb422 to RGB and alpha; minimum width 1. */
ZORCC_API StatusCode zoriYCrCb422ToRGB_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize, uint8_t alpha);

/* CbYCr422 (Cb Y0 Cr Y1) to BGR or RGB, saturated; both pixels of a pair
 * take its chroma. A block part (a reduced form) and the remaining pairs and
 * an odd last pixel (an exact form) can differ by one code. An odd last
 * pixel is converted from its half pair (Cb, Y), its Cr taken from the pair
 * before (its Cb for a width of 1). Checks: StatusNullPointer for a null
 * pSrc or pDst; StatusBadSize for a width or height below 1. The C4 forms
 * store alpha in the fourth byte of every pixel and take an aligned path
 * (same results) when both pointers and both steps are multiples of 16. */

/* Full-range BT.709 inverse to BGR (3 bytes); 8-pixel blocks. */
ZORCC_API StatusCode zoriCbYCr422ToBGR_709HDTV_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                        int32_t dstStep, RoiSize roiSize);
/* Full-range BT.709 inverse to BGR and alpha; 8-pixel blocks. */
ZORCC_API StatusCode zoriCbYCr422ToBGR_709HDTV_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                        int32_t dstStep, RoiSize roiSize, uint8_t alpha);
/* BT.601 studio-range inverse to BGR and alpha; 8-pixel blocks. */
ZORCC_API StatusCode zoriCbYCr422ToBGR_8u_C2C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize, uint8_t alpha);
/* BT.601 studio-range inverse to RGB (3 bytes); blocks of 16, then 8 pixels
 * when bit 3 of the width is set. */
ZORCC_API StatusCode zoriCbYCr422ToRGB_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize);

/* Planar 4:2:2 (planes Y, Cb, Cr with half-width chroma, one step per plane)
 * to BGR or RGB (3 bytes), inverse BT.601 studio range, saturated. Blocks of
 * 16, then 8 pixels when bit 3 of the width is set, the remaining pairs by
 * an exact truncating form (the two can differ by one code). Checks:
 * StatusNullPointer for a null pSrc, plane pointer, pDst or srcStep array;
 * then StatusBadSize for a width below 2 or a height below 1. With an odd
 * width the last pixel is neither read nor written (its three bytes keep
 * their contents) and the result is still StatusOk. */
ZORCC_API StatusCode zoriYCbCr422ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriYCbCr422ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize);

/* Packed YCbCr422 or YCrCb422 to planes R, G, B (one shared step), inverse
 * BT.601 studio range, saturated. Blocks of 8, then 4 pixels when bit 2 of
 * the width is set, then a pair and an odd last pixel by an exact truncating
 * form (the two can differ by one code); the odd last pixel takes its
 * missing chroma byte from the pair before (its own again for a width of
 * 1). Checks: StatusNullPointer for a null pSrc or pDst; StatusBadSize for a
 * width or height below 1; then StatusNullPointer for a null plane
 * pointer. */
ZORCC_API StatusCode zoriYCbCr422ToRGB_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriYCrCb422ToRGB_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                int32_t dstStep, RoiSize roiSize);

/* BGR to planar YCbCr 4:1:1 (planes Y, Cb, Cr, one chroma sample per four
 * horizontal pixels, one step per plane), BT.601 studio range, the chroma of
 * a group from the sums of its channels. Each row: blocks of 32 pixels, then
 * 16 when bit 4 of the width is set, by a reduced form; the remaining whole
 * groups by the exact form (the two can differ by one code). Checks:
 * StatusNullPointer for a null pSrc, pDst, plane pointer or dstStep array;
 * StatusBadSize for a width below 4 or a height below 1. A width that is not
 * a multiple of 4 returns the warning StatusSizeNotMultiple: the last
 * width mod 4 pixels form no group and get no chroma. */

/* From BGR (3 bytes); the last width mod 4 pixels are left unwritten in the
 * Y plane too. */
ZORCC_API StatusCode zoriBGRToYCbCr411_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                const int32_t dstStep[3], RoiSize roiSize);
/* From BGR plus an unread fourth byte; the last width mod 4 pixels still get
 * their Y. */
ZORCC_API StatusCode zoriBGRToYCbCr411_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                 const int32_t dstStep[3], RoiSize roiSize);

/* Planar YCbCr 4:1:1 to BGR (3 bytes, or 4 with alpha in the fourth), inverse
 * BT.601 studio range, saturated; every pixel of a group takes its chroma.
 * Each row: blocks of 8, then 4 pixels when bit 2 of the width is set, then
 * the last width mod 4 pixels with the chroma of the last whole group (three
 * by the block form, one or two by an exact form; the forms can differ by
 * one code). Checks: StatusNullPointer for a null pSrc, pDst, plane pointer
 * or srcStep array; StatusBadSize for a width below 4, then for a height
 * below 1. Every pixel is converted and the result is StatusOk. */
ZORCC_API StatusCode zoriYCbCr411ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriYCbCr411ToBGR_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize, uint8_t alpha);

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

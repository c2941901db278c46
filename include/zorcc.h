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

/* Planar sides pass an array of three plane pointers sharing one step.
 * Steps are signed and not checked; negative steps are valid. Every export
 * below converts the whole region and returns StatusOk once its checks
 * pass; none has a warning. The block path of each row and its scalar tail
 * may differ by one code for the same input. */

/* RGB (C3) to YCbCr (C3), 601 set: the first 16 floor(width/16) pixels of
 * each row by the 14-bit reduced form, the rest exactly.
 * Checks: pSrc or pDst null (StatusNullPointer), width or height < 1
 * (StatusBadSize). */
ZORCC_API StatusCode zoriRGBToYCbCr_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
/* RGB (AC4) to YCbCr (AC4), as zoriRGBToYCbCr_8u_C3R; the source's fourth
 * byte is not read and the destination's fourth byte keeps its value. */
ZORCC_API StatusCode zoriRGBToYCbCr_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
/* RGB (C3) to planes Y, Cb, Cr: the first 8 floor(width/8) pixels by the
 * 16-bit reduced form, the rest exactly.
 * Checks: pSrc, pDst, pDst[0], pDst[1], pDst[2] null (StatusNullPointer),
 * then width or height < 1 (StatusBadSize). */
ZORCC_API StatusCode zoriRGBToYCbCr_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                            int32_t dstStep, RoiSize roiSize);
/* RGB (AC4, fourth byte not read) to planes Y, Cb, Cr, as
 * zoriRGBToYCbCr_8u_C3P3R. */
ZORCC_API StatusCode zoriRGBToYCbCr_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                             int32_t dstStep, RoiSize roiSize);
/* Planes R, G, B to planes Y, Cb, Cr: every pixel by the 16-bit reduced
 * form when all six plane pointers, both steps and the width are multiples
 * of 16, otherwise every pixel exactly (the two can differ by one code).
 * Checks: pSrc or pDst null (StatusNullPointer), width or height < 1
 * (StatusBadSize), then pSrc[0..2], pDst[0..2] null (StatusNullPointer). */
ZORCC_API StatusCode zoriRGBToYCbCr_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize);

/* Planes Y, Cb, Cr to BGR (C3), 709CSC set: every pixel by the 13-bit
 * reduced form (negative G weights added).
 * Checks: pSrc, pDst, pSrc[0], pSrc[1], pSrc[2] null (StatusNullPointer),
 * then height or width < 1 (StatusBadSize). */
ZORCC_API StatusCode zoriYCbCrToBGR_709CSC_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                                   int32_t dstStep, RoiSize roiSize);
/* Planes Y, Cb, Cr to BGRA with alpha in every fourth byte, 709CSC set:
 * every pixel by the 13-bit reduced form (G magnitudes subtracted).
 * Checks as zoriYCbCrToBGR_709CSC_8u_P3C3R. */
ZORCC_API StatusCode zoriYCbCrToBGR_709CSC_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                                   int32_t dstStep, RoiSize roiSize, uint8_t alpha);
/* Planes Y, Cb, Cr to BGR (C3), 601 set: the first 8 floor(width/8) pixels
 * by the 12-bit reduced form, the rest by the exact low-weight form.
 * Checks as zoriYCbCrToBGR_709CSC_8u_P3C3R. */
ZORCC_API StatusCode zoriYCbCrToBGR_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                            int32_t dstStep, RoiSize roiSize);
/* Planes Y, Cb, Cr to BGRA with alpha, 601 set: every pixel by the 13-bit
 * reduced form. Checks as zoriYCbCrToBGR_709CSC_8u_P3C3R. */
ZORCC_API StatusCode zoriYCbCrToBGR_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                            int32_t dstStep, RoiSize roiSize, uint8_t alpha);
/* YCbCr (AC4, fourth byte not read) to RGB (AC4, fourth byte kept), 601
 * set: every pixel by the exact form without rounding term.
 * Checks: pSrc or pDst null (StatusNullPointer), width or height < 1
 * (StatusBadSize). */
ZORCC_API StatusCode zoriYCbCrToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
/* YCbCr (C3) to RGB (C3), 601 set: the first 8 floor(width/8) pixels by the
 * 12-bit reduced form, the rest by the exact low-weight form.
 * Checks as zoriYCbCrToRGB_8u_AC4R. */
ZORCC_API StatusCode zoriYCbCrToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
/* Planes Y, Cb, Cr to RGB (C3), as zoriYCbCrToBGR_8u_P3C3R. */
ZORCC_API StatusCode zoriYCbCrToRGB_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                            int32_t dstStep, RoiSize roiSize);
/* Planes Y, Cb, Cr to RGBA with alpha, 601 set: the first 8 floor(width/8)
 * pixels by the 13-bit reduced form, the rest by the exact low-weight form.
 * Checks: pSrc or pDst null (StatusNullPointer), width or height < 1
 * (StatusBadSize), then pSrc[0..2] null (StatusNullPointer). */
ZORCC_API StatusCode zoriYCbCrToRGB_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                            int32_t dstStep, RoiSize roiSize, uint8_t alpha);
/* Planes Y, Cb, Cr to planes R, G, B, 601 set: the first 4 floor(width/4)
 * pixels by the truncating 13-bit reduced form, the rest by the exact
 * rounded form.
 * Checks: pSrc or pDst null (StatusNullPointer), width or height < 1
 * (StatusBadSize), then pDst[0..2], pSrc[0..2] null (StatusNullPointer). */
ZORCC_API StatusCode zoriYCbCrToRGB_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize);

/* Packed YCbCr422 (Y0 Cb Y1 Cr) to gray: every pixel's luma byte; an odd
 * last pixel takes the luma of the row's half pair. Chroma is not read.
 * Checks: pSrc or pDst null (StatusNullPointer), width or height < 1
 * (StatusBadSize). */
ZORCC_API StatusCode zoriYCbCr422ToGray_8u_C2C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                int32_t dstStep, RoiSize roiSize);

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

/* Conventions of this section. Planar sides pass three plane pointers and
 * three row steps in the plane order the name gives (Y, Cb, Cr; Y, Cr, Cb for
 * YCrCb); two-plane sides pass the luma plane and one plane of chroma pairs
 * (Cb, Cr). Sizes that are not whole sampling blocks are cut to whole blocks
 * silently: the columns and rows cut off are neither read nor written and the
 * result is StatusOk. Checks: null image pointers, plane-pointer arrays, step
 * arrays of planar sides and plane pointers give StatusNullPointer, then a
 * size below the minimum StatusBadSize; nothing is written on failure. A
 * function without a height test accepts any height: one of 0 or below
 * converts nothing and returns StatusOk. */

/* 4:2:2 repacking. */

/* CbYCr422 to planar YCbCr 4:2:2. Checks: null pointers; W < 2, then H < 1.
 * Leftover: an odd last column. */
ZORCC_API StatusCode zoriCbYCr422ToYCbCr422_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize);
/* CbYCr422 to YCbCr422 (the bytes of every byte pair exchanged). Checks:
 * null pointers; H < 1 or W < 2. Leftover: an odd last column. */
ZORCC_API StatusCode zoriCbYCr422ToYCbCr422_8u_C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                   int32_t dstStep, RoiSize roiSize);
/* YCbCr422 to CbYCr422 (the same exchange). Checks: null pointers; H < 1 or
 * W < 2. Leftover: an odd last column. */
ZORCC_API StatusCode zoriYCbCr422ToCbYCr422_8u_C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                   int32_t dstStep, RoiSize roiSize);
/* Planar YCbCr 4:2:2 to CbYCr422. Checks: null pointers; W < 2, then H < 1.
 * Leftover: an odd last column. */
ZORCC_API StatusCode zoriYCbCr422ToCbYCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* YCbCr422 to YCrCb422. Checks: null pointers; W < 2 (no height test).
 * Leftover: an odd last column. */
ZORCC_API StatusCode zoriYCbCr422ToYCrCb422_8u_C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                   int32_t dstStep, RoiSize roiSize);
/* Planar YCbCr 4:2:2 to YCrCb422. Checks: null pointers; W < 2 (no height
 * test). Leftover: an odd last column. */
ZORCC_API StatusCode zoriYCbCr422ToYCrCb422_8u_P3C2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* YCbCr422 to planar YCbCr 4:2:2. Checks: null pointers; W < 2 or H < 1.
 * Leftover: an odd last column. */
ZORCC_API StatusCode zoriYCbCr422_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                           const int32_t dstStep[3], RoiSize roiSize);
/* Planar YCbCr 4:2:2 to YCbCr422. Checks: null pointers; W < 2 or H < 1.
 * Leftover: an odd last column. */
ZORCC_API StatusCode zoriYCbCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                           int32_t dstStep, RoiSize roiSize);
/* YCrCb422 to planar YCbCr 4:2:2. Checks: null pointers; W < 2 or H < 1.
 * Leftover: an odd last column. */
ZORCC_API StatusCode zoriYCrCb422ToYCbCr422_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize);

/* 4:2:2 to 4:2:0 and 4:1:1 (chroma dropped, never averaged). */
/* CbYCr422 to planar YCbCr 4:1:1, keeping the chroma of pixel pairs 0, 2, 4,
 * ... Checks: null pointers; W < 4 (no height test). Leftover: the last W mod
 * 4 columns. */
ZORCC_API StatusCode zoriCbYCr422ToYCbCr411_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize);
/* CbYCr422 to two-plane YCbCr 4:2:0, keeping the chroma of rows 0, 2, 4, ...
 * Checks: null pointers; W < 2 or H < 2. Leftover: an odd last column and row. */
ZORCC_API StatusCode zoriCbYCr422ToYCbCr420_8u_C2P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                     int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                     RoiSize roiSize);
/* CbYCr422 to planar YCbCr 4:2:0, chroma of the even rows. Checks: null
 * pointers; W < 2, then H < 2. Leftover: an odd last column and row. */
ZORCC_API StatusCode zoriCbYCr422ToYCbCr420_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize);
/* CbYCr422 to planar YCrCb 4:2:0 (Cr in pDst[1]), chroma of the even rows.
 * Checks: null pointers; W < 2, then H < 2. Leftover: an odd last column and
 * row. */
ZORCC_API StatusCode zoriCbYCr422ToYCrCb420_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize);
/* YCbCr422 to two-plane YCbCr 4:1:1, chroma of the even pixel pairs. Checks:
 * null pointers; W < 4 (no height test). Leftover: the last W mod 4 columns. */
ZORCC_API StatusCode zoriYCbCr422ToYCbCr411_8u_C2P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                     int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                     RoiSize roiSize);
/* YCbCr422 to planar YCbCr 4:1:1, chroma of the even pixel pairs. Checks: null
 * pointers; W < 4, then H < 1. Leftover: the last W mod 4 columns. */
ZORCC_API StatusCode zoriYCbCr422ToYCbCr411_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize);
/* Planar YCbCr 4:2:2 to two-plane YCbCr 4:1:1, chroma of the even pixel pairs.
 * Checks: null pointers; W < 4 (no height test). Leftover: the last W mod 4
 * columns. */
ZORCC_API StatusCode zoriYCbCr422ToYCbCr411_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDstY, int32_t dstYStep, uint8_t* pDstCbCr,
                                                     int32_t dstCbCrStep, RoiSize roiSize);
/* Planar YCbCr 4:2:2 to planar YCbCr 4:1:1, chroma of the even pixel pairs.
 * Checks: null pointers; W < 4 (no height test). Leftover: the last W mod 4
 * columns. */
ZORCC_API StatusCode zoriYCbCr422ToYCbCr411_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                   RoiSize roiSize);
/* YCbCr422 to two-plane YCbCr 4:2:0, chroma of the even rows. Checks: null
 * pointers; W < 2 or H < 2. Leftover: an odd last column and row. */
ZORCC_API StatusCode zoriYCbCr422ToYCbCr420_8u_C2P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                     int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                     RoiSize roiSize);
/* YCbCr422 to planar YCbCr 4:2:0, chroma of the even rows. Checks: null
 * pointers; W < 2, then H < 2. Leftover: an odd last column and row. */
ZORCC_API StatusCode zoriYCbCr422ToYCbCr420_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize);
/* Planar YCbCr 4:2:2 to two-plane YCbCr 4:2:0, chroma of the even rows.
 * Checks: null pointers; W < 2 or H < 2. Leftover: an odd last column and row. */
ZORCC_API StatusCode zoriYCbCr422ToYCbCr420_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDstY, int32_t dstYStep, uint8_t* pDstCbCr,
                                                     int32_t dstCbCrStep, RoiSize roiSize);
/* Planar YCbCr 4:2:2 to planar YCbCr 4:2:0, chroma of the even rows. Checks:
 * null pointers; W < 2, then H < 2. Leftover: an odd last column and row. */
ZORCC_API StatusCode zoriYCbCr422ToYCbCr420_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                   RoiSize roiSize);
/* YCbCr422 to two-plane YCrCb 4:2:0 (pairs Cr, Cb), chroma of the even rows.
 * Checks: null pointers; W < 2 or H < 2. Leftover: an odd last column and row. */
ZORCC_API StatusCode zoriYCbCr422ToYCrCb420_8u_C2P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                     int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                     RoiSize roiSize);
/* YCbCr422 to planar YCrCb 4:2:0 (Cr in pDst[1]), chroma of the even rows.
 * Checks: null pointers; W < 2, then H < 2. Leftover: an odd last column and
 * row. */
ZORCC_API StatusCode zoriYCbCr422ToYCrCb420_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize);
/* YCrCb422 to planar YCbCr 4:1:1, chroma of the even pixel pairs. Checks: null
 * pointers; W < 4 (no height test). Leftover: the last W mod 4 columns. */
ZORCC_API StatusCode zoriYCrCb422ToYCbCr411_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize);
/* YCrCb422 to planar YCbCr 4:2:0, chroma of the even rows. Checks: null
 * pointers; W < 2, then H < 2. Leftover: an odd last column and row. */
ZORCC_API StatusCode zoriYCrCb422ToYCbCr420_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                     const int32_t dstStep[3], RoiSize roiSize);

/* 4:2:0 to 4:2:2 (chroma replicated), to 4:1:1 (rearranged) and between plane forms. */
/* Two-plane YCbCr 4:2:0 to CbYCr422, chroma row r serving rows 2r and 2r+1.
 * Checks: null pointers; W < 2, then H < 2. Leftover: an odd last column and
 * row. */
ZORCC_API StatusCode zoriYCbCr420ToCbYCr422_8u_P2C2R(const uint8_t* pSrcY, int32_t srcYStep,
                                                     const uint8_t* pSrcCbCr, int32_t srcCbCrStep, uint8_t* pDst,
                                                     int32_t dstStep, RoiSize roiSize);
/* Two-plane YCbCr 4:2:0 to planar YCbCr 4:1:1 without loss: samples 2j and
 * 2j+1 of chroma row r become sample j of rows 2r and 2r+1. Checks: null
 * pointers; W < 4 or H < 2. Leftover: the last W mod 4 columns and an odd last
 * row. */
ZORCC_API StatusCode zoriYCbCr420ToYCbCr411_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep,
                                                     const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                     uint8_t* const pDst[3], const int32_t dstStep[3],
                                                     RoiSize roiSize);
/* Planar YCbCr 4:2:0 to two-plane YCbCr 4:1:1 without loss (the same
 * rearrangement). Checks: null pointers; W < 4 or H < 2. Leftover: the last W
 * mod 4 columns and an odd last row. */
ZORCC_API StatusCode zoriYCbCr420ToYCbCr411_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDstY, int32_t dstYStep, uint8_t* pDstCbCr,
                                                     int32_t dstCbCrStep, RoiSize roiSize);
/* Two-plane YCbCr 4:2:0 to YCbCr422, chroma row r serving rows 2r and 2r+1.
 * Checks: null pointers; W < 2, then H < 2. Leftover: an odd last column and
 * row. */
ZORCC_API StatusCode zoriYCbCr420ToYCbCr422_8u_P2C2R(const uint8_t* pSrcY, int32_t srcYStep,
                                                     const uint8_t* pSrcCbCr, int32_t srcCbCrStep, uint8_t* pDst,
                                                     int32_t dstStep, RoiSize roiSize);
/* Two-plane YCbCr 4:2:0 to planar YCbCr 4:2:2, chroma row r copied to rows 2r
 * and 2r+1. Checks: null pointers; W < 2 or H < 2. Leftover: an odd last
 * column and row. */
ZORCC_API StatusCode zoriYCbCr420ToYCbCr422_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep,
                                                     const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                     uint8_t* const pDst[3], const int32_t dstStep[3],
                                                     RoiSize roiSize);
/* Planar YCbCr 4:2:0 to planar YCbCr 4:2:2, chroma row r copied to rows 2r and
 * 2r+1. Checks: null pointers; W < 2, then H < 2. Leftover: an odd last column
 * and row. */
ZORCC_API StatusCode zoriYCbCr420ToYCbCr422_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                   RoiSize roiSize);
/* Two-plane YCbCr 4:2:0 to planar 4:2:0. Despite its name it writes the planes
 * in the order Y, Cb, Cr, exactly as zoriYCbCr420_8u_P2P3R does. Checks:
 * pSrcY, pSrcCbCr, pDst null; W < 1 or H < 1; the plane pointers and dstStep
 * null; W = 1; H = 1. Leftover: an odd last column and row. */
ZORCC_API StatusCode zoriYCbCr420ToYCrCb420_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep,
                                                     const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                     uint8_t* const pDst[3], const int32_t dstStep[3],
                                                     RoiSize roiSize);
/* Two-plane YCbCr 4:2:0 to planar YCbCr 4:2:0. Checks: null pointers; W < 2 or
 * H < 2. Leftover: an odd last column and row. */
ZORCC_API StatusCode zoriYCbCr420_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                           int32_t srcCbCrStep, uint8_t* const pDst[3], const int32_t dstStep[3],
                                           RoiSize roiSize);
/* Planar YCbCr 4:2:0 to two-plane YCbCr 4:2:0. Checks: null pointers; W < 2 or
 * H < 2. Leftover: an odd last column and row. */
ZORCC_API StatusCode zoriYCbCr420_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDstY,
                                           int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                           RoiSize roiSize);
/* Planar YCrCb 4:2:0 (Cr in pSrc[1]) to CbYCr422, chroma row r serving rows 2r
 * and 2r+1. Checks: null pointers; W < 2, then H < 2. Leftover: an odd last
 * column and row. */
ZORCC_API StatusCode zoriYCrCb420ToCbYCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* Planar YCrCb 4:2:0 to two-plane YCbCr 4:1:1 without loss. Checks: null
 * pointers; W < 4 or H < 2. Leftover: the last W mod 4 columns and an odd last
 * row. */
ZORCC_API StatusCode zoriYCrCb420ToYCbCr411_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDstY, int32_t dstYStep, uint8_t* pDstCbCr,
                                                     int32_t dstCbCrStep, RoiSize roiSize);
/* Planar YCrCb 4:2:0 to two-plane YCbCr 4:2:0. Checks: null pointers; W < 2 or
 * H < 2. Leftover: an odd last column and row. */
ZORCC_API StatusCode zoriYCrCb420ToYCbCr420_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDstY, int32_t dstYStep, uint8_t* pDstCbCr,
                                                     int32_t dstCbCrStep, RoiSize roiSize);
/* Planar YCrCb 4:2:0 to YCbCr422, chroma row r serving rows 2r and 2r+1.
 * Checks: null pointers; W < 2, then H < 2. Leftover: an odd last column and
 * row. */
ZORCC_API StatusCode zoriYCrCb420ToYCbCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* Planar YCrCb 4:2:0 to planar YCbCr 4:2:2, chroma row r copied to rows 2r and
 * 2r+1. Checks: null pointers; W < 2, then H < 2. Leftover: an odd last column
 * and row. */
ZORCC_API StatusCode zoriYCrCb420ToYCbCr422_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                   RoiSize roiSize);

/* 4:1:1 to 4:2:0 (rearranged), to 4:2:2 (chroma doubled) and between plane forms. */
/* Two-plane YCbCr 4:1:1 to planar YCbCr 4:2:0 without loss: sample j of rows
 * 2r and 2r+1 becomes samples 2j and 2j+1 of chroma row r. Checks: null
 * pointers; W < 4 or H < 2. Leftover: the last W mod 4 columns and an odd last
 * row. */
ZORCC_API StatusCode zoriYCbCr411ToYCbCr420_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep,
                                                     const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                     uint8_t* const pDst[3], const int32_t dstStep[3],
                                                     RoiSize roiSize);
/* Two-plane YCbCr 4:1:1 to planar YCrCb 4:2:0 (Cr in pDst[1]) without loss.
 * Checks: null pointers; W < 4 or H < 2. Leftover: the last W mod 4 columns
 * and an odd last row. */
ZORCC_API StatusCode zoriYCbCr411ToYCrCb420_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep,
                                                     const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                     uint8_t* const pDst[3], const int32_t dstStep[3],
                                                     RoiSize roiSize);
/* Planar YCbCr 4:1:1 to two-plane YCbCr 4:2:0 without loss. Checks: null
 * pointers; W < 4 or H < 2. Leftover: the last W mod 4 columns and an odd last
 * row. */
ZORCC_API StatusCode zoriYCbCr411ToYCbCr420_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDstY, int32_t dstYStep, uint8_t* pDstCbCr,
                                                     int32_t dstCbCrStep, RoiSize roiSize);
/* Planar YCbCr 4:1:1 to planar YCbCr 4:2:0 without loss. Checks: null
 * pointers; W < 4 or H < 2. Leftover: the last W mod 4 columns and an odd last
 * row. */
ZORCC_API StatusCode zoriYCbCr411ToYCbCr420_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                   RoiSize roiSize);
/* Two-plane YCbCr 4:1:1 to YCbCr422, every chroma sample serving two pixel
 * pairs. Checks: null pointers; W < 4 (no height test). Leftover: the last W
 * mod 4 columns. */
ZORCC_API StatusCode zoriYCbCr411ToYCbCr422_8u_P2C2R(const uint8_t* pSrcY, int32_t srcYStep,
                                                     const uint8_t* pSrcCbCr, int32_t srcCbCrStep, uint8_t* pDst,
                                                     int32_t dstStep, RoiSize roiSize);
/* Two-plane YCbCr 4:1:1 to planar YCbCr 4:2:2, every chroma sample doubled.
 * Checks: null pointers; W < 4 (no height test). Leftover: the last W mod 4
 * columns. */
ZORCC_API StatusCode zoriYCbCr411ToYCbCr422_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep,
                                                     const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                     uint8_t* const pDst[3], const int32_t dstStep[3],
                                                     RoiSize roiSize);
/* Planar YCbCr 4:1:1 to YCbCr422, every chroma sample serving two pixel pairs.
 * Checks: null pointers; W < 4 (no height test). Leftover: the last W mod 4
 * columns. */
ZORCC_API StatusCode zoriYCbCr411ToYCbCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* Planar YCbCr 4:1:1 to YCrCb422, every chroma sample serving two pixel pairs.
 * Checks: null pointers; W < 4 (no height test). Leftover: the last W mod 4
 * columns. */
ZORCC_API StatusCode zoriYCbCr411ToYCrCb422_8u_P3C2R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                     uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* Planar YCbCr 4:1:1 to planar YCbCr 4:2:2, every chroma sample doubled.
 * Checks: null pointers; W < 4 (no height test). Leftover: the last W mod 4
 * columns. */
ZORCC_API StatusCode zoriYCbCr411ToYCbCr422_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                   RoiSize roiSize);
/* Planar YCbCr 4:1:1 to planar YCrCb 4:2:2 (Cr in pDst[1]), every chroma
 * sample doubled. Checks: null pointers; W < 4 (no height test). Leftover: the
 * last W mod 4 columns. */
ZORCC_API StatusCode zoriYCbCr411ToYCrCb422_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                   uint8_t* const pDst[3], const int32_t dstStep[3],
                                                   RoiSize roiSize);
/* Two-plane YCbCr 4:1:1 to planar YCbCr 4:1:1. Checks: null pointers; W < 4
 * (no height test). Leftover: the last W mod 4 columns. */
ZORCC_API StatusCode zoriYCbCr411_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                           int32_t srcCbCrStep, uint8_t* const pDst[3], const int32_t dstStep[3],
                                           RoiSize roiSize);
/* Planar YCbCr 4:1:1 to two-plane YCbCr 4:1:1. Checks: null pointers; W < 4
 * (no height test). Leftover: the last W mod 4 columns. */
ZORCC_API StatusCode zoriYCbCr411_8u_P3P2R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDstY,
                                           int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                           RoiSize roiSize);

/* (end of YCbCr layouts) */

/* ------------------------------------------------------------------------ */
/* YCbCr layouts: 1620 and 4:1:1 resamplers, interlaced, filtered, sliced   */
/* ------------------------------------------------------------------------ */

/* (end of YCbCr resamplers) */

#ifdef __cplusplus
}
#endif

#endif /* ZORCC_H */

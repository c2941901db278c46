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
 * Functions on 16-bit, 32-bit and 64-bit samples whose comments say their
 * steps count whole samples take the byte step shifted right (rounded toward
 * minus infinity): a 16-bit image with a step of 7 bytes advances its rows by
 * 6 bytes, and one with a step of -7 bytes by -8, so its rows lie further up
 * than the byte step says. Pass such images steps that are whole samples.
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

/* Encoders. Each converts a pixel-order source (BGR or RGB order; C3 three
 * bytes a pixel, AC4 and C4 four bytes whose fourth is never read) two rows
 * at a time into a luma plane and one Cb, Cr sample per 2x2 block computed
 * from the block's sums. A leading run of columns of every row pair uses the
 * set's reduced-precision block arithmetic, the rest the exact arithmetic;
 * the two can differ by one code.
 *
 * Destinations: P2 is a luma plane and a plane of Cb, Cr pairs (pDstY,
 * dstYStep, pDstCbCr, dstCbCrStep); P3 is pDst, three plane pointers, and
 * dstStep, three steps, in the order Y, Cb, Cr; the YCrCb names take them in
 * the order Y, Cr, Cb. Steps are used unchanged and never tested.
 *
 * Leftovers: an odd last column and an odd last row are left unwritten and
 * the call returns the warning StatusSizeNotMultiple (a region 1 wide or
 * high writes nothing); otherwise StatusOk. Errors write nothing.
 *
 * Checks, the first failure deciding:
 *  - P2: StatusNullPointer if pSrc, pDstY or pDstCbCr is null; StatusBadSize
 *    if the width or height is below the smallest region (2, or 1 where the
 *    comment says so).
 *  - P3: StatusNullPointer if pSrc, pDst, an entry of pDst or dstStep is
 *    null; then StatusBadSize if the width or height is below 2, except
 *    where the comment says otherwise. */

/* BGR to YCbCr 4:2:0, BT.709 studio range: the first 8 floor(W/8) columns of
 * each row pair by block arithmetic. */
ZORCC_API StatusCode zoriBGRToYCbCr420_709CSC_8u_AC4P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                        int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                        RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToYCbCr420_709CSC_8u_C3P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                       int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                       RoiSize roiSize);
/* BGR to YCbCr or YCrCb 4:2:0 planes, BT.709 studio range: the first
 * 16 floor(W/16) columns, and 4 more when W mod 8 >= 4, by block arithmetic. */
ZORCC_API StatusCode zoriBGRToYCbCr420_709CSC_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                        uint8_t* const pDst[3], const int32_t dstStep[3],
                                                        RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToYCbCr420_709CSC_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                       const int32_t dstStep[3], RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToYCrCb420_709CSC_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                        uint8_t* const pDst[3], const int32_t dstStep[3],
                                                        RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToYCrCb420_709CSC_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                       const int32_t dstStep[3], RoiSize roiSize);
/* BGR to YCbCr 4:2:0 planes, BT.709 with full-range luma: every output
 * clamped to 1..254; split as the 709CSC planar encoders. */
ZORCC_API StatusCode zoriBGRToYCbCr420_709HDTV_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                         uint8_t* const pDst[3], const int32_t dstStep[3],
                                                         RoiSize roiSize);
/* BGR to YCbCr 4:2:0 luma and chroma pairs, BT.601 studio range: the first
 * 8 floor(W/8) columns by block arithmetic. Smallest region 1 x 1. */
ZORCC_API StatusCode zoriBGRToYCbCr420_8u_AC4P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                 int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                 RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToYCbCr420_8u_C3P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                RoiSize roiSize);
/* BGR (four bytes) to YCbCr or YCrCb 4:2:0 planes, BT.601 studio range: the
 * first 4 floor(W/4) columns by block arithmetic. */
ZORCC_API StatusCode zoriBGRToYCbCr420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                 const int32_t dstStep[3], RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToYCrCb420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                 const int32_t dstStep[3], RoiSize roiSize);
/* BGR (three bytes) to YCbCr or YCrCb 4:2:0 planes, BT.601 studio range: the
 * first 8 floor(W/8) columns by block arithmetic. */
ZORCC_API StatusCode zoriBGRToYCbCr420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                const int32_t dstStep[3], RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToYCrCb420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                const int32_t dstStep[3], RoiSize roiSize);
/* RGB to YCbCr 4:2:0 luma and chroma pairs, BT.601 studio range: the first
 * 8 floor(W/8) columns by block arithmetic. Smallest region 1 x 1. */
ZORCC_API StatusCode zoriRGBToYCbCr420_8u_C3P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToYCbCr420_8u_C4P2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDstY,
                                                int32_t dstYStep, uint8_t* pDstCbCr, int32_t dstCbCrStep,
                                                RoiSize roiSize);
/* RGB to YCbCr 4:2:0 planes, BT.601 studio range: the first 8 floor(W/8)
 * columns by block arithmetic. Checks: StatusNullPointer if pSrc or pDst is
 * null; StatusBadSize if the width or height is below 1; then
 * StatusNullPointer if an entry of pDst or dstStep is null. */
ZORCC_API StatusCode zoriRGBToYCbCr420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                const int32_t dstStep[3], RoiSize roiSize);
/* RGB (four bytes) to YCrCb 4:2:0 planes, BT.601 studio range: the first
 * 4 floor(W/4) columns by block arithmetic. */
ZORCC_API StatusCode zoriRGBToYCrCb420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                 const int32_t dstStep[3], RoiSize roiSize);

/* Decoders. Each converts two rows at a time, both sharing one chroma row,
 * into pixel-order BGR or RGB (C3 three bytes a pixel; C4 four, the fourth
 * set to alpha in every converted pixel). Every pixel of a 2x2 block takes
 * the block's chroma sample unchanged, except in the Filter decoder.
 *
 * Sources: P3 is pSrc, three plane pointers, and srcStep, three steps, in the
 * order Y, Cb, Cr (Y, Cr, Cb for the YCrCb names); P2 is a luma plane and a
 * plane of chroma pairs, Cb first (Cr first for the YCrCb names). Steps are
 * used unchanged and never tested.
 *
 * Leftovers: an odd last column and an odd last row are neither read nor
 * written and the call returns the warning StatusSizeNotMultiple (a region
 * 1 wide or high writes nothing); otherwise StatusOk. Errors write nothing.
 *
 * Checks, the first failure deciding:
 *  - P3: StatusNullPointer if pSrc or pDst is null; StatusBadSize if the
 *    width or height is below 1; StatusNullPointer if an entry of pSrc or
 *    srcStep is null.
 *  - P2: StatusNullPointer if pSrcY, pSrcCbCr or pDst is null; StatusBadSize
 *    if the width or height is below 1 (the size first where the comment
 *    says so). */

/* YCbCr planes to BGR or RGB, BT.601 studio range: the first 8 floor(W/8)
 * columns by 12-bit block arithmetic, the remaining pairs by the exact 16-bit
 * arithmetic; the two can differ by one. */
ZORCC_API StatusCode zoriYCbCr420ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriYCbCr420ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* YCbCr planes or luma and chroma pairs to BGR or RGB, BT.601 studio range:
 * every pixel by one 12-bit arithmetic on the raw codes. */
ZORCC_API StatusCode zoriYCbCr420ToBGR_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize, uint8_t alpha);
ZORCC_API StatusCode zoriYCbCr420ToBGR_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize);
ZORCC_API StatusCode zoriYCbCr420ToBGR_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize, uint8_t alpha);
ZORCC_API StatusCode zoriYCbCr420ToRGB_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize);
ZORCC_API StatusCode zoriYCbCr420ToRGB_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize, uint8_t alpha);
/* YCbCr planes to BGR, BT.709 studio range (C3) and BT.709 full-range luma
 * (C4): the first 8 floor(W/8) columns by 13-bit block arithmetic, the
 * remaining pairs by the exact 16-bit arithmetic. */
ZORCC_API StatusCode zoriYCbCr420ToBGR_709CSC_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                       uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriYCbCr420ToBGR_709HDTV_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                        uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                        uint8_t alpha);
/* YCrCb luma and chroma pairs to BGR or RGB, BT.601 studio range: every
 * pixel by one 12-bit arithmetic on the raw codes (not that of the YCbCr
 * decoders: the results differ by one in many pixels). The C4 forms test
 * the size first: StatusBadSize, then StatusNullPointer. */
ZORCC_API StatusCode zoriYCrCb420ToBGR_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize);
ZORCC_API StatusCode zoriYCrCb420ToRGB_8u_P2C3R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize);
ZORCC_API StatusCode zoriYCrCb420ToBGR_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize, uint8_t alpha);
ZORCC_API StatusCode zoriYCrCb420ToRGB_8u_P2C4R(const uint8_t* pSrcY, int32_t srcYStep, const uint8_t* pSrcCbCr,
                                                int32_t srcCbCrStep, uint8_t* pDst, int32_t dstStep,
                                                RoiSize roiSize, uint8_t alpha);
/* YCrCb planes to RGB, BT.601 studio range: the first 8 floor(W/8) columns
 * by 13-bit block arithmetic, the remaining pairs by the exact 16-bit
 * arithmetic. */
ZORCC_API StatusCode zoriYCrCb420ToRGB_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize, uint8_t alpha);
/* YCrCb planes to BGR, BT.601 studio range, chroma interpolated along the
 * row: even columns 2j take sample j, odd columns the rounded mean of samples
 * j and j+1 (the last odd column sample n-1 itself, n = floor(W/2)). Neither
 * arithmetic rounds (studio white gives 254): samples 0 .. 8 floor((n-1)/8)-1
 * by 12-bit block arithmetic, the rest, always including the last, exactly. */
ZORCC_API StatusCode zoriYCrCb420ToBGR_Filter_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                       uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                       uint8_t alpha);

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
/* Planar 4:2:2 to BGR. */
ZORCC_API StatusCode zoriYCbCr422ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* Planar 4:2:2 to RGB. */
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
/* YCbCr422 (Y0 Cb Y1 Cr) to planes R, G, B. */
ZORCC_API StatusCode zoriYCbCr422ToRGB_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                int32_t dstStep, RoiSize roiSize);
/* YCrCb422 (Y0 Cr Y1 Cb) to planes R, G, B. */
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
/* Planar 4:1:1 to BGR (3 bytes). */
ZORCC_API StatusCode zoriYCbCr411ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize);
/* Planar 4:1:1 to BGR and alpha. */
ZORCC_API StatusCode zoriYCbCr411ToBGR_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize, uint8_t alpha);

/* (end of YCbCr 4:2:2 and 4:1:1) */

/* ------------------------------------------------------------------------ */
/* YCbCr layouts: 4:2:2 repacking, 4:2:0 / 4:2:2 / 4:1:1 structure changes  */
/* ------------------------------------------------------------------------ */

/* Conventions of this section. Planar sides pass three plane pointers and
 * three row steps in the plane order the name gives (Y, Cb, Cr; Y, Cr, Cb for
 * YCrCb); two-plane sides pass the luma plane and one plane of chroma pairs
 * (Cb, Cr; Cr, Cb for zoriYCbCr422ToYCrCb420_8u_C2P2R). Sizes that are not
 * whole sampling blocks are cut to whole blocks silently: the columns and rows
 * cut off are neither read nor written and the result is StatusOk. Checks:
 * null image pointers, plane-pointer arrays, step arrays of planar sides and
 * plane pointers give StatusNullPointer, then a size below the minimum
 * StatusBadSize; nothing is written on failure. A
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

/* Planar resamplers between 4:2:0 (chroma W/2 x H/2), the 1620 layout (one
 * chroma sample per 4 x 4 block: W/4 x H/4) and 4:1:1 (W/4 x H). Planes are
 * Y, Cb, Cr with one step per plane; luma is copied, each chroma plane
 * resampled. Up-sampling inserts means of neighbouring samples: rounding in
 * the SIMD block columns, truncating in the rest of a row (the split depends
 * on the width); down-sampling keeps the even samples (to 1620) or takes
 * vertical means (to 4:1:1, rounding only in whole 32-sample blocks).
 * Checks: StatusNullPointer if a pointer or step array or any of the six
 * planes is null; StatusBadSize if the width is below 4, the height below 4
 * (2 for 420To411), the width not a multiple of 4, or the height not a
 * multiple of 4 (of 2 for 420To411). Regions that are not whole blocks are
 * refused; no warning. */
/* 1620 to 4:2:0: each chroma sample followed by its mean with the right
 * neighbour and, on the row between, vertical and diagonal means; the last
 * column and the bottom row repeat samples. */
ZORCC_API StatusCode zoriYCbCr1620To420_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                             uint8_t* const pDst[3], const int32_t dstStep[3],
                                             RoiSize roiSize);
/* 4:1:1 to 4:2:0: even chroma rows widened by horizontal means; odd rows are
 * not read. */
ZORCC_API StatusCode zoriYCbCr411To420_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                            uint8_t* const pDst[3], const int32_t dstStep[3],
                                            RoiSize roiSize);
/* 4:2:0 to 1620: the chroma sample of every even row and column. */
ZORCC_API StatusCode zoriYCbCr420To1620_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                             uint8_t* const pDst[3], const int32_t dstStep[3],
                                             RoiSize roiSize);
/* 4:2:0 to 4:1:1: even chroma columns; each source row gives itself and its
 * mean with the row below (the last source row gives itself twice). */
ZORCC_API StatusCode zoriYCbCr420To411_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                            uint8_t* const pDst[3], const int32_t dstStep[3],
                                            RoiSize roiSize);

/* Interlaced frames between 4:2:2 and 4:2:0 chroma, field by field. In the
 * 4:2:0 chroma plane (H/2 rows) the even rows belong to the top field (the
 * frame's even rows) and the odd rows to the bottom field; each 4:2:0 row pair
 * 2k, 2k + 1 serves frame rows 4k .. 4k + 3. Luma is copied. Down-sampling:
 * top (3 c0 + c2 + 2) >> 2, bottom (c1 + 3 c3 + 2) >> 2 from 4:2:2 rows
 * 4k .. 4k + 3. Up-sampling: the first and last two rows copy the first and
 * last two 4:2:0 rows, the rows between are 5:3, 7:1, 1:7 and 3:5 means (+4,
 * >> 3) within each field. Packed sides are CbYCr422 (Cb Y0 Cr Y1).
 * Checks: StatusNullPointer if pSrc or pDst is null, then if a plane or the
 * step array of a planar side is null (source first); StatusBadSize if the
 * width is below 2, then if the height is below 4. The region is cut to an even width and a
 * height that is a multiple of 4; then StatusSizeNotMultiple (a warning) if it
 * was cut: the last column and the last H mod 4 rows stay unwritten in every
 * destination plane. */
/* Planar 4:2:2 to planar interlaced 4:2:0. */
ZORCC_API StatusCode zoriYCbCr422To420_Interlace_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                      uint8_t* const pDst[3], const int32_t dstStep[3],
                                                      RoiSize roiSize);
/* Packed CbYCr422 to planar interlaced 4:2:0. */
ZORCC_API StatusCode zoriCbYCr422ToYCbCr420_Interlace_8u_C2P3R(const uint8_t* pSrc, int32_t srcStep,
                                                             uint8_t* const pDst[3], const int32_t dstStep[3],
                                                             RoiSize roiSize);
/* Planar interlaced 4:2:0 to planar 4:2:2. */
ZORCC_API StatusCode zoriYCbCr420To422_Interlace_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                      uint8_t* const pDst[3], const int32_t dstStep[3],
                                                      RoiSize roiSize);
/* Planar interlaced 4:2:0 to packed CbYCr422. */
ZORCC_API StatusCode zoriYCbCr420ToCbYCr422_Interlace_8u_P3C2R(const uint8_t* const pSrc[3],
                                                             const int32_t srcStep[3], uint8_t* pDst,
                                                             int32_t dstStep, RoiSize roiSize);

/* Frame bands for the filtered 4:2:0 converters (slicePosition): 1 top band
 * (starts at the frame's first row), 4 middle band, 16 bottom band (ends at
 * the frame's last row); any value with all three bits set converts the whole
 * frame. A band cannot finish its last two rows: the next band steps back two
 * luma rows, one chroma row and two output rows to finish them, and reads the
 * luma row above those. So a middle or bottom band reads three luma rows and
 * one chroma row above its region and writes two rows above it; a top band
 * reads the luma row below its region (and, when it is two rows high after
 * the cut to an even height, the chroma row below it too); a top band
 * followed by others must be at least 4 rows high. */

/* Two-plane YCbCr 4:2:0 (pSrcY, pSrcCbCr with Cb, Cr pairs) to packed
 * YCbCr422 (Y0 Cb Y1 Cr), luma filtered vertically 1-2-1 and each output row
 * pair given the mean of two chroma rows, a whole frame or one band.
 * Checks: StatusNullPointer if pSrcY, pSrcCbCr or pDst is null; StatusBadSize
 * if the width, then the height, is below 2; StatusBadArgument if
 * slicePosition names no band (nothing written). Odd widths and heights are
 * cut silently: the last column and row stay unwritten, StatusOk. Rounding
 * differs between the SIMD block columns and the rest of a row, and between
 * bands and the whole frame. */
ZORCC_API StatusCode zoriYCbCr420ToYCbCr422_Filter_8u_P2C2R(const uint8_t* pSrcY, int32_t srcYStep,
                                                         const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                         uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                         uint32_t slicePosition);

/* Two-plane YCbCr 4:2:0 to three planes with luma filtered vertically 1-2-1
 * and each chroma row the mean of two source chroma rows, a whole frame or one
 * band (slicePosition as above). The planes are written Y, Cb, Cr: pDst[1]
 * receives the first (Cb) byte of each source chroma pair and pDst[2] the
 * second (Cr), despite the YCrCb in the name.
 * Checks: StatusNullPointer if pSrcY, pSrcCbCr or pDst is null; StatusBadSize
 * if the width, then the height, is below 1; StatusNullPointer if a plane of
 * pDst or the dstStep array is null; StatusBadSize if the width, then the
 * height, is 1;
 * StatusBadArgument if slicePosition names no band (nothing written). Odd
 * widths and heights are cut silently, StatusOk. A region of whole 64 x 16
 * blocks whose planes are 16-byte aligned, with chroma and destination steps
 * multiples of 32 and a luma step multiple of 16, takes kernels that round
 * differently from the others in the bands. */
ZORCC_API StatusCode zoriYCbCr420ToYCrCb420_Filter_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep,
                                                          const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                          uint8_t* const pDst[3], const int32_t dstStep[3],
                                                          RoiSize roiSize, uint32_t slicePosition);

/* 4:2:0 to planar YCbCr 4:2:2 (planes Y, Cb, Cr) with interpolated chroma
 * rows: every source chroma row c[m] becomes destination row 2m, and row
 * 2m + 1 is (9 (c[m] + c[m+1]) - (c[m-1] + c[m+2]) + 8) >> 4 clamped to
 * 0..255, rows beyond either end repeating the end row. Luma is copied. The
 * sources: a luma plane with interleaved Cb, Cr pairs (P2P3R), three planes
 * Y, Cb, Cr (YCbCr P3R), or three planes Y, Cr, Cb (YCrCb P3R). The odd
 * destination rows are computed from the even ones the call wrote, so the
 * destination must not change under the call.
 * Checks: StatusNullPointer if any pointer or step array or plane pointer is
 * null; StatusBadSize if the width is below 2, then if the height is below 8.
 * The region is cut silently to an even width and a height that is a
 * multiple of 8 (StatusOk); the cut column and rows stay unwritten. */
/* From a luma plane and interleaved Cb, Cr pairs. */
ZORCC_API StatusCode zoriYCbCr420ToYCbCr422_Filter_8u_P2P3R(const uint8_t* pSrcY, int32_t srcYStep,
                                                          const uint8_t* pSrcCbCr, int32_t srcCbCrStep,
                                                          uint8_t* const pDst[3], const int32_t dstStep[3],
                                                          RoiSize roiSize);
/* From three planes Y, Cb, Cr. */
ZORCC_API StatusCode zoriYCbCr420ToYCbCr422_Filter_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                        uint8_t* const pDst[3], const int32_t dstStep[3],
                                                        RoiSize roiSize);
/* From three planes Y, Cr, Cb (steps in the same order). */
ZORCC_API StatusCode zoriYCrCb420ToYCbCr422_Filter_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                                        uint8_t* const pDst[3], const int32_t dstStep[3],
                                                        RoiSize roiSize);

/* (end of YCbCr resamplers) */

/* ------------------------------------------------------------------------ */
/* Analog YUV 4:4:4                                                         */
/* ------------------------------------------------------------------------ */

/* RGB to and from analog YUV without chroma subsampling: Y = 0.299 R +
 * 0.587 G + 0.114 B, U = 0.492 (B - Y) + 128, V = 0.877 (R - Y) + 128 (V
 * saturated), and back R = Y + 1.140 V', G = Y - 0.394 U' - 0.581 V',
 * B = Y + 2.032 U' (U' = U - 128, V' = V - 128), saturated to 0..255.
 * Planar sides pass an array of plane pointers sharing one step. Steps are
 * signed and not checked. Every export converts the whole region and returns
 * StatusOk once its checks pass. The block path of a row (its first 16 or 8
 * floor(width/16 or 8) pixels, as each export says) and its scalar tail use
 * fixed-point forms that may differ by one code for the same input. */

/* RGB (C3) to YUV (C3): the first 16 floor(width/16) pixels of each row in
 * the direct block form (white gives 254, 127, 127), the rest in the 2^16
 * difference form (white gives 255, 128, 128).
 * Checks: pSrc or pDst null (StatusNullPointer), width or height < 1
 * (StatusBadSize). */
ZORCC_API StatusCode zoriRGBToYUV_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize);
/* RGB (AC4) to YUV (AC4): every pixel in the 2^16 difference form with luma
 * and chroma rounded half up; the source's fourth byte is not read and the
 * destination's fourth byte keeps its value. Checks as zoriRGBToYUV_8u_C3R. */
ZORCC_API StatusCode zoriRGBToYUV_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
/* RGB (C3) to three planes Y, U, V sharing dstStep: the first 8 floor(width/8)
 * pixels in the direct block form, the rest in the difference form.
 * Checks: pSrc or pDst null, width or height < 1, then pDst[0], pDst[1],
 * pDst[2] null. */
ZORCC_API StatusCode zoriRGBToYUV_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize);
/* Three planes R, G, B (sharing srcStep) to three planes Y, U, V (sharing
 * dstStep), the Y, U and V rows in turn: the first 16 floor(width/16) pixels
 * in the direct block form, the rest in the exact direct form (white gives
 * 254, 128, 128).
 * Checks: pSrc or pDst null, width or height < 1, then the six plane
 * pointers null. */
ZORCC_API StatusCode zoriRGBToYUV_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                        int32_t dstStep, RoiSize roiSize);
/* RGB with alpha (AC4) to four planes Y, U, V, alpha sharing dstStep: the
 * first 8 floor(width/8) pixels in the half-step block form (black gives
 * 0, 127, 127), the rest in the rounded difference form; every source alpha
 * byte is copied to pDst[3].
 * Checks: pSrc or pDst null, width or height < 1, then pDst[0..3] null. */
ZORCC_API StatusCode zoriRGBToYUV_8u_AC4P4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[4],
                                           int32_t dstStep, RoiSize roiSize);

/* YUV (C3) to RGB (C3): the first 8 floor(width/8) pixels in the unit-step
 * block form, the rest in the 2^16 form with R and B rounded. Converts in
 * place with pSrc == pDst and equal steps.
 * Checks: pSrc or pDst null (StatusNullPointer), width or height < 1
 * (StatusBadSize). */
ZORCC_API StatusCode zoriYUVToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize);
/* YUV (AC4) to RGB (AC4): every pixel in the 2^16 form with R and B rounded;
 * the source's fourth byte is not read and the destination's keeps its
 * value. Converts in place. Checks as zoriYUVToRGB_8u_C3R. */
ZORCC_API StatusCode zoriYUVToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
/* YUV (C3) to RGB with alpha (C4): the first 8 floor(width/8) pixels in the
 * eighth-step block form, the rest in the 2^16 form with every channel
 * rounded; alpha goes to the fourth byte of every pixel.
 * Checks as zoriYUVToRGB_8u_C3R. */
ZORCC_API StatusCode zoriYUVToRGB_8u_C3C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize, uint8_t alpha);
/* Three planes Y, U, V sharing srcStep to RGB (C3): the first
 * 16 floor(width/16) pixels in the half-step block form, the rest in the
 * 2^16 form with the low weights, unrounded.
 * Checks: pSrc or pDst null, width or height < 1, then pSrc[0..2] null. */
ZORCC_API StatusCode zoriYUVToRGB_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                          int32_t dstStep, RoiSize roiSize);
/* Three planes Y, U, V to three planes R, G, B: every pixel in the 2^16
 * form with the low weights, unrounded. Converts in place with each
 * destination plane equal to its source plane.
 * Checks: pSrc or pDst null, width or height < 1, then pDst[0..2] null,
 * then pSrc[0..2] null. */
ZORCC_API StatusCode zoriYUVToRGB_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                        int32_t dstStep, RoiSize roiSize);

/* (end of Analog YUV 4:4:4) */

/* ------------------------------------------------------------------------ */
/* Analog YUV 4:2:2 and 4:2:0                                               */
/* ------------------------------------------------------------------------ */

/* RGB to and from analog YUV with one U, V pair for every two pixels of a
 * row (4:2:2) or every 2 x 2 block (4:2:0), the chroma of the pair's or
 * block's mean, no filtering. The model and its 8-bit encoding are those of
 * the 4:4:4 functions above. Packed 4:2:2 is Y0 U Y1 V. Planar 4:2:2 chroma
 * planes are ceil(width/2) wide: an odd last pixel has chroma of its own.
 * 4:2:0 functions convert whole 2 x 2 blocks only and return
 * StatusSizeNotMultiple (a warning) when the width or height is odd, the odd
 * last column and row left as they were. Step arrays (one step per plane)
 * are tested for null with their side's plane pointers. Steps are signed and
 * not checked. Functions without steps take contiguous images: 4:2:2 chroma
 * rows of ceil(width/2) bytes, 4:2:0 chroma rows of width/2 bytes. Block
 * paths and scalar parts use fixed-point forms that may differ by one code
 * for the same input; which pixels take which is stated per function. */

/* RGB (C3) to packed 4:2:2: the first 16 floor(width/16) pixels in the
 * 2^15 pair form with luma rounding (black gives 0, 127, 127), the remaining
 * pairs in the rounded difference form; an odd last pixel gets its Y and
 * its own U (the row holds 2 width bytes, no V).
 * Checks: pSrc or pDst null (StatusNullPointer), width or height < 1
 * (StatusBadSize). */
ZORCC_API StatusCode zoriRGBToYUV422_8u_C3C2R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                             RoiSize roiSize);
/* RGB (C3) to planes Y, U, V with a step each. When pSrc, srcStep and every
 * plane pointer and step are multiples of 16: blocks in the 2^14 pair form,
 * remaining pairs in the 2^15 pair form; otherwise blocks in the 2^15 pair
 * form, pairs in the difference form (the two can differ by one code). An
 * odd last pixel in the odd-pixel form.
 * Checks: pSrc or pDst null, width or height < 1, then pDst[0..2] or dstStep
 * null. */
ZORCC_API StatusCode zoriRGBToYUV422_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                             const int32_t dstStep[3], RoiSize roiSize);
/* As zoriRGBToYUV422_8u_C3P3R on contiguous images (source step 3 width,
 * Y step width, U and V steps ceil(width/2)); an image of at least 256
 * pixels and even width is converted as one row of width x height pixels by
 * the unaligned kernel, so its blocks run across the row ends.
 * Checks: pSrc null, pDst null, width < 1, height < 1, pDst[0..2] null. */
ZORCC_API StatusCode zoriRGBToYUV422_8u_C3P3(const uint8_t* pSrc, uint8_t* const pDst[3], RoiSize roiSize);
/* Planes R, G, B sharing srcStep to planes Y, U, V with a step each: blocks
 * in the planar 2^15 pair form, pairs in the difference form, an odd last
 * pixel in the unrounded odd-pixel form.
 * Checks: pSrc null, pDst null, width < 1, height < 1, pSrc[0..2] null,
 * pDst[0..2] or dstStep null. */
ZORCC_API StatusCode zoriRGBToYUV422_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                           const int32_t dstStep[3], RoiSize roiSize);
/* As zoriRGBToYUV422_8u_P3R on contiguous images (source step width, Y step
 * width, U and V steps ceil(width/2)), as one row of width x height pixels
 * from 256 pixels on when the width is even.
 * Checks: pSrc null, pDst null, width < 1, height < 1, the six plane
 * pointers null. */
ZORCC_API StatusCode zoriRGBToYUV422_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], RoiSize roiSize);

/* RGB (C3) to planes Y, U, V (with a step each), 4:2:0. When pSrc, srcStep
 * and every plane pointer and step are multiples of 16 the scalar columns
 * truncate their luma, otherwise they add 2 before the shift; the first
 * 8 floor(width/8) columns of each row pair in the 2^14 block form, the
 * remaining blocks in the 2^14 scalar form.
 * Checks: pSrc or pDst null, width or height < 1, then pDst[0..2] or
 * dstStep null. Returns StatusSizeNotMultiple for an odd width or height. */
ZORCC_API StatusCode zoriRGBToYUV420_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                             const int32_t dstStep[3], RoiSize roiSize);
/* As zoriRGBToYUV420_8u_C3P3R on contiguous images (source step 3 width,
 * Y step width, U and V steps width/2).
 * Checks: pSrc or pDst null, width or height < 1, pDst[0..2] null. */
ZORCC_API StatusCode zoriRGBToYUV420_8u_C3P3(const uint8_t* pSrc, uint8_t* const pDst[3], RoiSize roiSize);
/* Planes R, G, B sharing srcStep to planes Y, U, V with a step each, 4:2:0:
 * every block in the difference form.
 * Checks: pSrc or pDst null, width or height < 1, pSrc[0..2] null,
 * pDst[0..2] or dstStep null. Returns StatusSizeNotMultiple for an odd width
 * or height. */
ZORCC_API StatusCode zoriRGBToYUV420_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                           const int32_t dstStep[3], RoiSize roiSize);
/* As zoriRGBToYUV420_8u_P3R on contiguous images (source step width, Y step
 * width, U and V steps width/2).
 * Checks: pSrc or pDst null, width or height < 1, the six plane pointers
 * null. */
ZORCC_API StatusCode zoriRGBToYUV420_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], RoiSize roiSize);
/* BGR with an ignored fourth byte (AC4) to planes Y, U, V with a step each,
 * 4:2:0: the first 16 floor(width/16) columns in the 2^15 block form (white
 * gives Y 254), the remaining blocks in the difference form.
 * Checks: pSrc or pDst null, width or height < 1, pDst[0..2] or dstStep
 * null. Returns StatusSizeNotMultiple for an odd width or height. */
ZORCC_API StatusCode zoriBGRToYUV420_8u_AC4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                              const int32_t dstStep[3], RoiSize roiSize);

/* Packed 4:2:2 to RGB (C3): blocks of 8 pixels over the first
 * 16 floor(width/16) pixels in the half-step form, the remaining pairs in
 * the 2^16 form rounded on every channel; an odd last pixel takes the V of
 * the pair before it. A region one pixel wide reads only Y and U of each
 * row and takes V equal to U (2^16 form, unrounded).
 * Checks: pSrc or pDst null, width or height < 1. */
ZORCC_API StatusCode zoriYUV422ToRGB_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                             RoiSize roiSize);
/* Planes Y, U, V with a step each to planes R, G, B sharing dstStep: blocks
 * of 16 in the half-step form, the remaining pairs in the unrounded 2^16
 * form, an odd last pixel in the 2^13 form.
 * Checks: pSrc null, pDst null, width < 1, height < 1, pSrc[0..2] or srcStep
 * null, pDst[0..2] null. */
ZORCC_API StatusCode zoriYUV422ToRGB_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                           uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize);
/* Planes Y, U, V with a step each to RGB (C3): blocks of 16 in the
 * half-step form, every other pixel in the unrounded 2^16 form.
 * Checks: pSrc or pDst null, width or height < 1, pSrc[0..2] or srcStep
 * null. */
ZORCC_API StatusCode zoriYUV422ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                             int32_t dstStep, RoiSize roiSize);
/* Planes Y, U, V with a step each to RGB with a fourth byte of 0 (AC4): the
 * first 4 floor(width/4) pixels in the sixteenth-step form, the rest in the
 * unrounded 2^16 form. Checks as zoriYUV422ToRGB_8u_P3C3R. */
ZORCC_API StatusCode zoriYUV422ToRGB_8u_P3AC4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                              int32_t dstStep, RoiSize roiSize);
/* As zoriYUV422ToRGB_8u_P3R on contiguous images (Y step width, U and V
 * steps ceil(width/2), destination step width); from 256 pixels on with an
 * even width the image is one row, only its last (width x height) mod 16
 * pixels in the 2^16 form.
 * Checks: pSrc null, pDst null, width < 1, height < 1, the six plane
 * pointers null. */
ZORCC_API StatusCode zoriYUV422ToRGB_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], RoiSize roiSize);
/* As zoriYUV422ToRGB_8u_P3C3R on contiguous images (destination step
 * 3 width), one row from 256 pixels on with an even width.
 * Checks: pSrc null, pDst null, width < 1, height < 1, pSrc[0..2] null. */
ZORCC_API StatusCode zoriYUV422ToRGB_8u_P3C3(const uint8_t* const pSrc[3], uint8_t* pDst, RoiSize roiSize);

/* Planes Y, U, V (4:2:0, a step each) to planes R, G, B sharing dstStep:
 * every pixel in the unrounded 2^16 form.
 * Checks: pSrc or pDst null, width or height < 1, pSrc[0..2] or srcStep
 * null, pDst[0..2] null. Returns StatusSizeNotMultiple for an odd width or
 * height (a 1-pixel-wide or -high region is left as it was). */
ZORCC_API StatusCode zoriYUV420ToRGB_8u_P3R(const uint8_t* const pSrc[3], const int32_t srcStep[3],
                                           uint8_t* const pDst[3], int32_t dstStep, RoiSize roiSize);
/* As zoriYUV420ToRGB_8u_P3R on contiguous images (Y step width, U and V
 * steps width/2, destination step width).
 * Checks: pSrc or pDst null, width or height < 1, the six plane pointers
 * null. */
ZORCC_API StatusCode zoriYUV420ToRGB_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3], RoiSize roiSize);
/* Planes Y, U, V (4:2:0, a step each) to RGB (C3): every pixel in the
 * half-step form.
 * Checks: pSrc or pDst null, width or height < 1, pSrc[0..2] or srcStep
 * null. Returns StatusSizeNotMultiple for an odd width or height. */
ZORCC_API StatusCode zoriYUV420ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                             int32_t dstStep, RoiSize roiSize);
/* As zoriYUV420ToRGB_8u_P3C3R on contiguous images (Y step width, U and V
 * steps width/2, destination step 3 width).
 * Checks: pSrc or pDst null, width or height < 1, pSrc[0..2] null. */
ZORCC_API StatusCode zoriYUV420ToRGB_8u_P3C3(const uint8_t* const pSrc[3], uint8_t* pDst, RoiSize roiSize);
/* Planes Y, U, V (4:2:0, a step each) to RGB with a fourth byte of 0 (AC4):
 * the first 2 floor(P/2) chroma samples of a row (P = width/2) in the
 * sixteenth-step form, the block of a last odd sample in the 2^16 form
 * rounded on every channel. Checks and result as
 * zoriYUV420ToRGB_8u_P3C3R. */
ZORCC_API StatusCode zoriYUV420ToRGB_8u_P3AC4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                              int32_t dstStep, RoiSize roiSize);
/* Planes Y, U, V (4:2:0, a step each) to BGR (C3): every pixel in the
 * half-step form with the high 2^13 weights.
 * Checks: pSrc or pDst null, width or height < 2 (StatusBadSize), pSrc[0..2]
 * or srcStep null. Returns StatusSizeNotMultiple for an odd width or
 * height. */
ZORCC_API StatusCode zoriYUV420ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                             int32_t dstStep, RoiSize roiSize);

/* (end of Analog YUV 4:2:2 and 4:2:0) */

/* ------------------------------------------------------------------------ */
/* PhotoYCC                                                                 */
/* ------------------------------------------------------------------------ */

/* RGB (C3, or AC4 with a fourth channel) to PhotoYCC (Y, C1, C2 in channels
 * 0, 1, 2, of the source's sample type): L = 0.299 R + 0.587 G + 0.114 B,
 * Y = 0.7132668 L, C1 = 0.4368627 (B - L) + offset, C2 = 0.5319216 (R - L)
 * + offset, with the offsets 156 and 137 (8u), 40092 and 35209 (16u), and
 * 0.6117647 and 0.5372549 (32f, C2 slope 0.53192, nothing clamped); 16s is
 * the 16u result of sample + 32768, minus 32768. 8u takes fixed-point forms:
 * the first 8 floor(width/8) pixels (AC4: 4 floor(width/4)) a 16-bit block
 * form, the rest a 2^14 scalar form. 16u and 16s round the first
 * 4 floor(width/4) pixels to nearest in the current rounding mode and the
 * rest half up, so a code can differ by one between the two. AC4 leaves the
 * destination's fourth channel as it was and ignores the source's.
 * Checks: pSrc or pDst null (StatusNullPointer); width or height < 1
 * (StatusBadSize). Steps are not checked; 16-bit steps count whole samples
 * (rounded down to a multiple of 2 bytes), 32f steps multiples of 4. */
ZORCC_API StatusCode zoriRGBToYCC_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToYCC_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToYCC_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToYCC_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToYCC_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToYCC_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToYCC_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToYCC_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize);

/* PhotoYCC (Y, C1, C2, of the codes zoriRGBToYCC_8u_C3R and its kin produce)
 * to RGB: L' = 1.3584 Y, C1' = 2.2179 (C1 - offset), C2' = 1.8215 (C2 -
 * offset), R = L' + C2', G = L' - 0.194 C1' - 0.509 C2', B = L' + C1', each
 * clamped to the sample range (32f: 0..1). Not an exact inverse: white
 * (8u 181, 156, 137) comes back as 245, 245, 245. 8u takes fixed-point
 * forms: the first 8 floor(width/8) pixels (AC4: 4 floor(width/4)) a 16-bit
 * block form, the rest a 2^12 scalar form. 16u rounds the first
 * 4 floor(width/4) pixels to nearest in the current rounding mode and the
 * rest half up; 16s truncates everywhere (the 16u result of code + 32768,
 * minus 32768, without the rounding). AC4 leaves the destination's fourth
 * channel as it was and ignores the source's.
 * Checks and steps as zoriRGBToYCC_8u_C3R. */
ZORCC_API StatusCode zoriYCCToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriYCCToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriYCCToRGB_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriYCCToRGB_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
ZORCC_API StatusCode zoriYCCToRGB_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriYCCToRGB_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
ZORCC_API StatusCode zoriYCCToRGB_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriYCCToRGB_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize);

/* (end of PhotoYCC) */

/* ------------------------------------------------------------------------ */
/* YCoCg                                                                    */
/* ------------------------------------------------------------------------ */

/* Planes Y, Co, Cg: an array of three plane pointers sharing one step in
 * bytes. Steps are signed and not checked. The plain transform is
 *   Y = (R + 2G + B + 2) >> 2, Co = (R - B + 1) >> 1, Cg = (2G - R - B + 2) >> 2,
 * inverse R = Y + Co - Cg, G = Y + Cg, B = Y - Co - Cg; the reversible form
 * (_Rev) is Co = R - B, t = B + (Co >> 1), Cg = G - t, Y = t + (Cg >> 1),
 * undone step by step in reverse order (>> is an arithmetic shift). Every
 * pixel of a row gets the same arithmetic, whatever its column or the
 * alignment. None of these functions has a warning. */

/* BGR (C3) to signed 16-bit planes, plain transform; exact.
 * Checks: pSrc, pDst, pDst[0..2] null (StatusNullPointer), width or height
 * < 1 (StatusBadSize). */
ZORCC_API StatusCode zoriBGRToYCoCg_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3],
                                               int32_t dstStep, RoiSize roiSize);
/* BGR (C4, fourth byte not read) to signed 16-bit planes, as
 * zoriBGRToYCoCg_8u16s_C3P3R. */
ZORCC_API StatusCode zoriBGRToYCoCg_8u16s_C4P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3],
                                               int32_t dstStep, RoiSize roiSize);
/* BGR (C3) to signed 16-bit planes, reversible form (Co and Cg in
 * -255..255); zoriYCoCgToBGR_Rev_16s8u_P3C3R restores the source exactly.
 * Checks as zoriBGRToYCoCg_8u16s_C3P3R. */
ZORCC_API StatusCode zoriBGRToYCoCg_Rev_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3],
                                                   int32_t dstStep, RoiSize roiSize);
/* BGR (C4, fourth byte not read) to signed 16-bit planes, reversible form,
 * as zoriBGRToYCoCg_Rev_8u16s_C3P3R. */
ZORCC_API StatusCode zoriBGRToYCoCg_Rev_8u16s_C4P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3],
                                                   int32_t dstStep, RoiSize roiSize);
/* RGB (C3) to 8-bit planes, plain transform in offset form: Y, then
 * min(Co + 128, 255) and min(Cg + 128, 255) (so both chroma maxima of 128
 * store 255). Checks as zoriBGRToYCoCg_8u16s_C3P3R. */
ZORCC_API StatusCode zoriRGBToYCoCg_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                            int32_t dstStep, RoiSize roiSize);

/* Signed 16-bit BGR (SBGR, C3: B, G, R samples; C4: a fourth sample not
 * read) to planes. The 16s32s functions are exact in 32 bits. The plain 16s
 * functions narrow to 16 bits, Co or Cg of 32768 (R = 32767 and B = -32768,
 * or G = 32767 and R = B = -32768) saturating to 32767. The reversible 16s
 * functions take every step modulo 2^16; the 16s reversible inverse undoes
 * them exactly.
 * Checks: pDst, pSrc, pDst[0..2] null (StatusNullPointer), then, where the
 * comment says so, width or height < 1 (StatusBadSize); the others return
 * StatusOk for such a region and touch nothing. */
/* Plain transform, 32-bit planes. Width or height < 1: StatusBadSize. */
ZORCC_API StatusCode zoriSBGRToYCoCg_16s32s_C3P3R(const int16_t* pSrc, int32_t srcStep, int32_t* const pDst[3],
                                                 int32_t dstStep, RoiSize roiSize);
/* Plain transform, 32-bit planes. Width or height < 1: StatusOk. */
ZORCC_API StatusCode zoriSBGRToYCoCg_16s32s_C4P3R(const int16_t* pSrc, int32_t srcStep, int32_t* const pDst[3],
                                                 int32_t dstStep, RoiSize roiSize);
/* Plain transform, 16-bit planes. Width or height < 1: StatusBadSize. */
ZORCC_API StatusCode zoriSBGRToYCoCg_16s_C3P3R(const int16_t* pSrc, int32_t srcStep, int16_t* const pDst[3],
                                              int32_t dstStep, RoiSize roiSize);
/* Plain transform, 16-bit planes. Width or height < 1: StatusBadSize. */
ZORCC_API StatusCode zoriSBGRToYCoCg_16s_C4P3R(const int16_t* pSrc, int32_t srcStep, int16_t* const pDst[3],
                                              int32_t dstStep, RoiSize roiSize);
/* Reversible form, 32-bit planes (Co and Cg in -65535..65535). Width or
 * height < 1: StatusBadSize. */
ZORCC_API StatusCode zoriSBGRToYCoCg_Rev_16s32s_C3P3R(const int16_t* pSrc, int32_t srcStep, int32_t* const pDst[3],
                                                     int32_t dstStep, RoiSize roiSize);
/* Reversible form, 32-bit planes. Width or height < 1: StatusOk. */
ZORCC_API StatusCode zoriSBGRToYCoCg_Rev_16s32s_C4P3R(const int16_t* pSrc, int32_t srcStep, int32_t* const pDst[3],
                                                     int32_t dstStep, RoiSize roiSize);
/* Reversible form modulo 2^16, 16-bit planes. Width or height < 1:
 * StatusOk. */
ZORCC_API StatusCode zoriSBGRToYCoCg_Rev_16s_C3P3R(const int16_t* pSrc, int32_t srcStep, int16_t* const pDst[3],
                                                  int32_t dstStep, RoiSize roiSize);
/* Reversible form modulo 2^16, 16-bit planes. Width or height < 1:
 * StatusOk. */
ZORCC_API StatusCode zoriSBGRToYCoCg_Rev_16s_C4P3R(const int16_t* pSrc, int32_t srcStep, int16_t* const pDst[3],
                                                  int32_t dstStep, RoiSize roiSize);

/* Signed 16-bit planes to BGR (C3; C4 with alpha in every fourth byte):
 * the inverse taken modulo 2^16, then saturated to 0..255 (a sum just above
 * 32767 wraps and gives 0). The reversible inverse forms R from the
 * unsaturated B.
 * Checks: pSrc, then pDst, pSrc[0..2] null (StatusNullPointer). There is no
 * size check: width or height < 1 returns StatusOk and touches nothing. */
ZORCC_API StatusCode zoriYCoCgToBGR_16s8u_P3C3R(const int16_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                               int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriYCoCgToBGR_16s8u_P3C4R(const int16_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                               int32_t dstStep, RoiSize roiSize, uint8_t alpha);
ZORCC_API StatusCode zoriYCoCgToBGR_Rev_16s8u_P3C3R(const int16_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                                   int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriYCoCgToBGR_Rev_16s8u_P3C4R(const int16_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                                   int32_t dstStep, RoiSize roiSize, uint8_t alpha);
/* 8-bit offset-form planes (as zoriRGBToYCoCg_8u_C3P3R writes them) to RGB
 * (C3): R = Y + Co8 - Cg8, G = Y + Cg8 - 128, B = Y - Co8 - Cg8 + 256,
 * saturated to 0..255. Checks as zoriYCoCgToBGR_16s8u_P3C3R. */
ZORCC_API StatusCode zoriYCoCgToRGB_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                            int32_t dstStep, RoiSize roiSize);

/* Planes to signed 16-bit BGR (SBGR, C3; C4 with alpha as every fourth
 * sample), never saturated: 16-bit planes modulo 2^16; 32-bit planes in
 * 32-bit arithmetic (modulo 2^32; the reversible shifts see the full 32-bit
 * Co and Cg) with the low 16 bits stored.
 * Checks: pSrc, then pDst, pSrc[0..2] null (StatusNullPointer), then, where
 * the comment says so, width or height < 1 (StatusBadSize); the others
 * return StatusOk for such a region and touch nothing. */
/* Plain inverse, 16-bit planes. Width or height < 1: StatusOk. */
ZORCC_API StatusCode zoriYCoCgToSBGR_16s_P3C3R(const int16_t* const pSrc[3], int32_t srcStep, int16_t* pDst,
                                              int32_t dstStep, RoiSize roiSize);
/* Plain inverse, 16-bit planes. Width or height < 1: StatusBadSize. */
ZORCC_API StatusCode zoriYCoCgToSBGR_16s_P3C4R(const int16_t* const pSrc[3], int32_t srcStep, int16_t* pDst,
                                              int32_t dstStep, RoiSize roiSize, int16_t alpha);
/* Plain inverse, 32-bit planes. Width or height < 1: StatusBadSize. */
ZORCC_API StatusCode zoriYCoCgToSBGR_32s16s_P3C3R(const int32_t* const pSrc[3], int32_t srcStep, int16_t* pDst,
                                                 int32_t dstStep, RoiSize roiSize);
/* Plain inverse, 32-bit planes. Width or height < 1: StatusBadSize. */
ZORCC_API StatusCode zoriYCoCgToSBGR_32s16s_P3C4R(const int32_t* const pSrc[3], int32_t srcStep, int16_t* pDst,
                                                 int32_t dstStep, RoiSize roiSize, int16_t alpha);
/* Reversible inverse, 16-bit planes. Width or height < 1: StatusOk. */
ZORCC_API StatusCode zoriYCoCgToSBGR_Rev_16s_P3C3R(const int16_t* const pSrc[3], int32_t srcStep, int16_t* pDst,
                                                  int32_t dstStep, RoiSize roiSize);
/* Reversible inverse, 16-bit planes. Width or height < 1: StatusOk. */
ZORCC_API StatusCode zoriYCoCgToSBGR_Rev_16s_P3C4R(const int16_t* const pSrc[3], int32_t srcStep, int16_t* pDst,
                                                  int32_t dstStep, RoiSize roiSize, int16_t alpha);
/* Reversible inverse, 32-bit planes. Width or height < 1: StatusOk. */
ZORCC_API StatusCode zoriYCoCgToSBGR_Rev_32s16s_P3C3R(const int32_t* const pSrc[3], int32_t srcStep, int16_t* pDst,
                                                     int32_t dstStep, RoiSize roiSize);
/* Reversible inverse, 32-bit planes. Width or height < 1: StatusOk. */
ZORCC_API StatusCode zoriYCoCgToSBGR_Rev_32s16s_P3C4R(const int32_t* const pSrc[3], int32_t srcStep, int16_t* pDst,
                                                     int32_t dstStep, RoiSize roiSize, int16_t alpha);


/* (end of YCoCg) */

/* ------------------------------------------------------------------------ */
/* v210 readers                                                             */
/* ------------------------------------------------------------------------ */

/* v210 (10-bit 4:2:2, six pixels in four little-endian 32-bit words: word 0
 * Cb0 Y0 Cr0, word 1 Y1 Cb1 Y2, word 2 Cr1 Y3 Cb2, word 3 Y4 Cr2 Y5, fields
 * at bits 0-9, 10-19, 20-29; bits 30-31 ignored) to one 16-bit value a
 * pixel. Pixels 2k and 2k+1 share Cb_k and Cr_k. A row of W pixels is
 * floor(W/6) groups and then the first W mod 6 pixels of one more, of which
 * only the words those pixels need are read. Steps count elements: srcStep
 * in 32-bit words, dstStep in 16-bit values; no function writes past
 * element W-1 of a destination row.
 * Checks: pSrc or pDst null (StatusNullPointer), then width, height,
 * srcStep or dstStep < 1 (StatusBadSize). No warnings.
 *
 * Color readers: in single precision, with Cb' = Cb - 512 and Cr' = Cr - 512,
 *   R = Y + 1.54 Cr', B = Y + 1.816 Cb', G = Y + ((-0.459 Cr') + (-0.183 Cb')),
 * the last pixel of a row of odd width taking G = (Y + (-0.183 Cb')) +
 * (-0.459 Cr'); each rounded (truncated toward zero, plus 1 for a fraction
 * of at least 0.5), clamped to 0..1023, and its top bits kept in a 5-6-5
 * pixel: R and B as value >> 5, G as value >> 4. */
/* R in bits 11-15, G in bits 5-10, B in bits 0-4. */
ZORCC_API StatusCode zoriYUV422v210ToBGR_709HDTV_32u16u_C3(const uint32_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                          int32_t dstStep, RoiSize roiSize);
/* B in bits 11-15, G in bits 5-10, R in bits 0-4. */
ZORCC_API StatusCode zoriYUV422v210ToRGB_709HDTV_32u16u_C3(const uint32_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                          int32_t dstStep, RoiSize roiSize);
/* Gray: every pixel's 10-bit Y field as it stands (0..1023; no offset
 * removed, no scaling); chroma fields are not read. */
ZORCC_API StatusCode zoriYUV422v210ToGray_709HDTV_32u16u_C3C1(const uint32_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                             int32_t dstStep, RoiSize roiSize);


/* (end of v210 readers) */

/* ------------------------------------------------------------------------ */
/* HLS                                                                      */
/* ------------------------------------------------------------------------ */

/* RGB to HLS (H, L, S in channels 0, 1, 2, of the source's sample type):
 * L is the mean of the largest and smallest component, S the spread over
 * the distance from black or white, H the hexcone angle (8u codes 0..254,
 * 16u 0..65534; 16s is the 16u result of sample + 32768, minus 32768; 32f
 * gives H as a fraction of a turn, nothing clamped). Integer codes are
 * truncated. 8u converts the first 8 floor(width/8) pixels (four channels:
 * 4 floor(width/4)) with the processor's reciprocal estimate and the rest
 * with it refined, so a code can differ by one between the two; 16u and 16s
 * refine everywhere; 32f divides. AC4 leaves the destination's fourth
 * channel as it was.
 * Checks: pSrc, then pDst null (StatusNullPointer); width, then height < 1
 * (StatusBadSize). Steps are not checked; 16-bit steps count whole samples
 * (rounded down to a multiple of 2 bytes), 32f steps multiples of 4. */
ZORCC_API StatusCode zoriRGBToHLS_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToHLS_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToHLS_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToHLS_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToHLS_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToHLS_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToHLS_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToHLS_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize);

/* 8-bit BGR (pixel-order B, G, R[, A] or planes B, G, R[, A]) to HLS
 * (pixels H, L, S[, A] or planes H, L, S[, A]) with the 8u codes of
 * zoriRGBToHLS_8u_C3R. The first 4 floor(width/4) pixels of a row take the
 * reciprocal estimate and the rest the refined one; P3C3 refines every
 * pixel. Alpha is copied unchanged (AC4P4: byte 3 to plane 3; AP4C4: plane
 * 3 to byte 3; AP4: plane 3 to plane 3); AC4 keeps the destination's byte 3
 * and does not read the source's. A planar side's planes share its step.
 * Checks: pSrc, pDst and every plane pointer null (StatusNullPointer);
 * srcStep or dstStep < 1 (StatusBadStep); width or height < 1
 * (StatusBadSize); zoriBGRToHLS_8u_AC4R tests the size before the steps. */
ZORCC_API StatusCode zoriBGRToHLS_8u_AC4P4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[4],
                                           int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToHLS_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToHLS_8u_AP4C4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* pDst,
                                           int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToHLS_8u_AP4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* const pDst[4],
                                         int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToHLS_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToHLS_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                          int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToHLS_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                        int32_t dstStep, RoiSize roiSize);

/* HLS (codes as zoriRGBToHLS_8u_C3R and its kin produce them) to RGB by the
 * two-level hue model in single precision. 8u: R, G, B = trunc(v * 255);
 * 16u: 2 min(trunc(v * 32767.5), 32767), always even (white is 65534);
 * 16s: v * 65535 rounded to nearest, minus 32768, in the groups, and
 * trunc(v * 65535 + 0.49999) - 32768 in the tail; 32f: v, not clamped. The
 * first 4 floor(width/4) pixels (8u three channels: 8 floor(width/8)) take
 * the block form and the rest the tail form; the 32f and 16s tails can
 * differ from the blocks in the last bit, and the 8u and 16u tails store a
 * gray pixel's L sample unchanged (16u blocks give it even). AC4 leaves the
 * destination's fourth channel as it was.
 * Checks: pSrc, then pDst null (StatusNullPointer); width, then height < 1
 * (StatusBadSize). Steps are not checked; 16-bit and 32f steps count whole
 * samples. */
ZORCC_API StatusCode zoriHLSToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize);
ZORCC_API StatusCode zoriHLSToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriHLSToRGB_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriHLSToRGB_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriHLSToRGB_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriHLSToRGB_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriHLSToRGB_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriHLSToRGB_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize);

/* 8-bit HLS (pixels H, L, S[, A] or planes H, L, S[, A]) to BGR (pixels B,
 * G, R[, A] or planes B, G, R[, A]) by the 8u block form of
 * zoriHLSToRGB_8u_C3R: the first 4 floor(width/4) pixels in blocks, the
 * rest in the tail (the same results). Alpha is copied unchanged. A planar
 * side's planes share its step.
 * Checks: pSrc, pDst, then every source and destination plane pointer null
 * (StatusNullPointer); srcStep, then dstStep < 1 (StatusBadStep); width,
 * then height < 1 (StatusBadSize). */
ZORCC_API StatusCode zoriHLSToBGR_8u_AC4P4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[4],
                                           int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriHLSToBGR_8u_AP4C4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* pDst,
                                           int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriHLSToBGR_8u_AP4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* const pDst[4],
                                         int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriHLSToBGR_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriHLSToBGR_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                          int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriHLSToBGR_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                        int32_t dstStep, RoiSize roiSize);

/* (end of HLS) */

/* ------------------------------------------------------------------------ */
/* HSV                                                                      */
/* ------------------------------------------------------------------------ */

/* RGB to HSV (H, S, V in channels 0, 1, 2): V = max(R, G, B), S = F delta /
 * V, H the hue in sixths of a turn times F/6 (F = 255 or 65535; the code F
 * is a whole turn, the same hue as 0); black and gray give H = S = 0.
 * 16u divides and rounds H and S half up; 8u multiplies by the processor's
 * reciprocal estimate and rounds to nearest. 8u converts the first
 * 4 floor(width/4) pixels in groups that break channel ties otherwise than
 * the rest (R over G, G over B, B over R in the groups; B over G over R in
 * the rest), so a code can differ by one between the two. AC4 leaves the
 * destination's fourth channel as it was.
 * Checks: pSrc, then pDst null (StatusNullPointer); width, then height < 1
 * (StatusBadSize). Steps are not checked; 16u steps count whole samples. */
ZORCC_API StatusCode zoriRGBToHSV_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToHSV_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToHSV_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToHSV_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);

/* HSV (codes as zoriRGBToHSV_8u_C3R and zoriRGBToHSV_16u_C3R produce them)
 * to RGB by the six-sector hexcone in single precision on the V code's
 * scale, the computed channels rounded to nearest, V passed through; S 0
 * gives R = G = B = V, the hue code F is hue 0. Every pixel the same way.
 * AC4 leaves the destination's fourth channel as it was.
 * Checks: pSrc, then pDst null (StatusNullPointer); width, then height < 1
 * (StatusBadSize). Steps are not checked; 16u steps count whole samples. */
ZORCC_API StatusCode zoriHSVToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize);
ZORCC_API StatusCode zoriHSVToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriHSVToRGB_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriHSVToRGB_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);

/* (end of HSV) */

/* ------------------------------------------------------------------------ */
/* CIE XYZ                                                                  */
/* ------------------------------------------------------------------------ */

/* RGB to CIE XYZ by the sRGB (BT.709 primaries) D65 matrix on the samples
 * as they are (no gamma). 8u: the first 8 floor(width/8) pixels (four
 * channels: 4 floor(width/4)) by weights scaled by 2^15 and rounded, the
 * rest by weights scaled by 2^16 and truncated (white gives Y 255 and 254),
 * sums truncated, results saturated; 16u, 16s (sample + 32768, result minus
 * 32768) and 32f: the single-precision matrix, integer results truncated
 * and saturated, 32f Z clamped to 0..1 (X and Y not clamped). AC4 leaves
 * the destination's fourth channel as it was.
 * Checks: pSrc, then pDst null (StatusNullPointer); width, then height < 1
 * (StatusBadSize). Steps are not checked; 16-bit and 32f steps count whole
 * samples. */
ZORCC_API StatusCode zoriRGBToXYZ_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToXYZ_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToXYZ_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToXYZ_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToXYZ_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToXYZ_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToXYZ_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToXYZ_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize);

/* CIE XYZ to RGB by the inverse matrix. 8u: the first 8 floor(width/8)
 * pixels (four channels: 4 floor(width/4)) by weights scaled by 2^13, the
 * rest by weights scaled by 2^16 and truncated, sums shifted arithmetically
 * (rounded toward minus infinity), results clamped to 0..255; 16u, 16s and
 * 32f: the single-precision matrix, integer results truncated and
 * saturated (negative gives 0, 16s -32768), 32f clamped to 0..1. AC4
 * leaves the destination's fourth channel as it was.
 * Checks: pSrc, then pDst null (StatusNullPointer); width, then height < 1
 * (StatusBadSize). Steps are not checked; 16-bit and 32f steps count whole
 * samples. */
ZORCC_API StatusCode zoriXYZToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize);
ZORCC_API StatusCode zoriXYZToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriXYZToRGB_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriXYZToRGB_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriXYZToRGB_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriXYZToRGB_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriXYZToRGB_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriXYZToRGB_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize);

/* (end of CIE XYZ) */

/* ------------------------------------------------------------------------ */
/* CIE Lab                                                                  */
/* ------------------------------------------------------------------------ */

/* RGB (or BGR) to CIE L*a*b*, D65 white, on linear samples (no gamma is
 * removed). Every pixel alone, in scalar arithmetic, with a power function
 * for each cube root: 32f in single precision (X and Z scaled by 1/Xn and
 * 1/Zn in double, x, Y and z limited to at most 1, no lower limit; NaN
 * flows through), 64f the same in double precision. The destination holds
 * L, a, b in channels 0, 1, 2 (planes 0, 1, 2), unclamped for 32f and 64f.
 * 8u: codes trunc(2.55 L + 0.5), trunc(500 (fx - fy) + 128.5),
 * trunc(200 (fy - fz) + 128.5); 8u16u: trunc(655.35 L),
 * trunc(127500 (fx - fy) + 32640), trunc(51000 (fy - fz) + 32640) (L 100
 * gives 65534). Black gives (0, 0, 0), 8u (0, 128, 128), 8u16u
 * (0, 32640, 32640). In-place use works for the 32f and 8u interleaved
 * forms and for planar forms with identical planes.
 * Interleaved checks: pSrc, then pDst null (StatusNullPointer); width, then
 * height < 1 (StatusBadSize). Steps are byte steps, not checked.
 * Planar (_P3R) checks: srcStep, then dstStep null; then as _P3R_L with the
 * steps and size sign-extended. _P3R_L checks: pSrc, pDst, pSrc[0..2],
 * srcStep, pDst[0..2], dstStep null (StatusNullPointer); width, then
 * height < 1 (StatusBadSize); no upper size limit. Steps are byte steps,
 * one per plane. */
ZORCC_API StatusCode zoriBGRToLab_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToLab_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToLab_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToLab_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToLab_8u16u_C3R(const uint8_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToLab_32f_P3R(const float* const pSrc[3], const int32_t srcStep[3], float* const pDst[3],
                                         const int32_t dstStep[3], RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToLab_32f_P3R_L(const float* const pSrc[3], const int64_t srcStep[3],
                                           float* const pDst[3], const int64_t dstStep[3], RoiSizeL roiSize);
ZORCC_API StatusCode zoriRGBToLab_64f_P3R(const double* const pSrc[3], const int32_t srcStep[3],
                                         double* const pDst[3], const int32_t dstStep[3], RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToLab_64f_P3R_L(const double* const pSrc[3], const int64_t srcStep[3],
                                           double* const pDst[3], const int64_t dstStep[3], RoiSizeL roiSize);

/* CIE L*a*b* (codes as the forward functions make them) to RGB (or BGR),
 * D65 white, linear samples. X, Y and Z are always the cubes of fx, fy and
 * fz (no linear segment), so Lab (0, 0, 0) decodes to a dark gray: 32f
 * about 0.0026241, 8u 1; 16u8u 0. 32f and 64f results are not clamped;
 * 8-bit results are saturated to 0..255, rounded half up from 8u codes and
 * truncated from 16u codes. The interleaved 32f forms sum the inverse
 * matrix rows in one order in the first 4 floor(width/4) pixels and in
 * another in the rest (the two may differ in the last bit); every other
 * path gives the same values wherever a pixel falls. Planar forms convert a
 * row pixel by pixel where a source plane row overlaps a destination plane
 * row or two destination plane rows overlap (in place too), and treat the
 * region as one row when all six steps equal the row's bytes.
 * Checks: as the forward functions of the same layout. */
ZORCC_API StatusCode zoriLabToBGR_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriLabToRGB_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriLabToBGR_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize);
ZORCC_API StatusCode zoriLabToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        RoiSize roiSize);
ZORCC_API StatusCode zoriLabToBGR_16u8u_C3R(const uint16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
ZORCC_API StatusCode zoriLabToRGB_32f_P3R(const float* const pSrc[3], const int32_t srcStep[3], float* const pDst[3],
                                         const int32_t dstStep[3], RoiSize roiSize);
ZORCC_API StatusCode zoriLabToRGB_32f_P3R_L(const float* const pSrc[3], const int64_t srcStep[3],
                                           float* const pDst[3], const int64_t dstStep[3], RoiSizeL roiSize);
ZORCC_API StatusCode zoriLabToRGB_64f_P3R(const double* const pSrc[3], const int32_t srcStep[3],
                                         double* const pDst[3], const int32_t dstStep[3], RoiSize roiSize);
ZORCC_API StatusCode zoriLabToRGB_64f_P3R_L(const double* const pSrc[3], const int64_t srcStep[3],
                                           double* const pDst[3], const int64_t dstStep[3], RoiSizeL roiSize);

/* (end of CIE Lab) */

/* ------------------------------------------------------------------------ */
/* CIE LUV                                                                  */
/* ------------------------------------------------------------------------ */

/* RGB (or BGR) to CIE L*u*v*, D65 white (u'n 0.197839, v'n 0.468342), on
 * linear samples. The destination holds L, u, v in channels 0, 1, 2.
 * 32f: L, u, v unclamped; the first 4 floor(width/4) pixels in groups and
 * the rest one at a time by the same arithmetic: the cube root from a
 * table and a series (index trunc(Y 127.998046875), AC4 trunc(Y 128),
 * limited to the table, so Y above about 1.0078, negative and NaN read
 * only table entries), 1/D by a refined reciprocal estimate. Black gives
 * (0, -0, -0).
 * 8u: pixel by pixel with a power function and exact division; codes
 * trunc(2.55 L), trunc(255 (u + 134)/354 + 0.5), trunc(255 (v + 140)/262
 * + 0.5); black (0, 97, 136), white (255, 97, 136).
 * 16u: the table with the six-term series, codes 655.35 L,
 * (u + 134) 185.12712, (v + 140) 250.13359 + 0.5 saturated to 0..65535;
 * the first 4 floor(width/4) pixels truncate L and round u and v to
 * nearest, the rest truncate all three; black (0, 24807, 35019). 16s:
 * samples + 32768 as 16u, codes - 32768; the rest of the row rounds all
 * three to nearest (a gray's L code may differ by one between the two
 * paths); black (-32768, -7961, 2251).
 * AC4 forms leave the destination's fourth channel as it was (the 16-bit
 * groups read and write it back, the other paths do not touch it).
 * Checks: pSrc, then pDst null (StatusNullPointer); width, then height < 1
 * (StatusBadSize). Steps are not checked; 32f and 8u steps are byte steps
 * (32f rows may start at any byte), 16-bit steps count whole samples
 * (rounded down). Reciprocal estimates differ between processor makers, so
 * codes at a rounding boundary may differ by one between machines. */
ZORCC_API StatusCode zoriBGRToLUV_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToLUV_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToLUV_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize);
ZORCC_API StatusCode zoriBGRToLUV_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToLUV_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToLUV_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToLUV_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToLUV_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToLUV_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToLUV_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);

/* CIE L*u*v* (codes as the forward functions make them) to RGB (or BGR),
 * D65 white, linear samples. Below L = 7.9996247 Y is L/903.3, above it
 * ((L + 16)/116)^3. Results are limited: 32f to 0..1 (NaN passes), 8u to
 * 0..255, 16u to 0..65535, 16s to -32768..32767.
 * 32f and 8u BGR: exact divisions (four pixels at a time and one at a
 * time give the same values); L below 9e-5 (32f NaN too) gives black; v' within 1.1920929e-7 of 0 is taken with
 * 0.468432 (8u: 0.46843222) in place of v'n; 8u rounds half up.
 * 8u RGB: the first 8 floor(width/8) pixels (AC4: 4 floor(width/4)) with
 * unrefined reciprocal estimates, an L at or below 9e-5 raised by 9e-5,
 * v' within 1.1920929e-5 of 0 moved by 9e-5, results truncated; the rest
 * one at a time with one division for 1/(13 L), rounded half up, black
 * where L is 0, and black where v' comes out exactly 0.
 * 16u and 16s: the first 4 floor(width/4) pixels with refined reciprocals,
 * an L code of 0 raised to 9e-5, v' within 1.1920929e-5 of 0 moved by
 * 9e-5, truncated (so L 0 with an extreme u is not black there); the rest
 * with exact divisions, black where L is 0, the v' guard with 0.46843222,
 * rounded half up. Results beyond the 32-bit range saturate to the nearer
 * end. White codes (255, 97, 136) give (255, 254, 255) in the 8u RGB tail.
 * AC4 forms leave the destination's fourth channel as it was.
 * Checks: pSrc, then pDst null (StatusNullPointer); width, then height < 1
 * (StatusBadSize). Steps are not checked; 16-bit and 32f steps count whole
 * samples (rounded down). */
ZORCC_API StatusCode zoriLUVToBGR_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriLUVToRGB_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriLUVToRGB_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize);
ZORCC_API StatusCode zoriLUVToBGR_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriLUVToRGB_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriLUVToRGB_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriLUVToRGB_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriLUVToRGB_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
ZORCC_API StatusCode zoriLUVToRGB_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriLUVToRGB_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);

/* (end of CIE LUV) */

/* ------------------------------------------------------------------------ */
/* Gray and gray to color                                                   */
/* ------------------------------------------------------------------------ */

/* Color (C3, or AC4 whose fourth sample is not read) to gray (C1): g, the
 * weighted sum of the pixel's first three samples with the weights coeffs[0..2]
 * of channels 0, 1, 2 in memory order; a null coeffs selects the BT.601 luma
 * weights, the floats nearest 0.299, 0.587, 0.114 (the 64f forms take those
 * floats widened to double). No export has a leftover or a warning.
 * Checks, all: pSrc or pDst null (StatusNullPointer), width or height < 1
 * (StatusBadSize); coeffs and the steps are not checked.
 *
 * 8u: each weight w becomes q = trunc(w * 32768 + 0.5), low 16 bits, unsigned
 * (NaN and products outside the int32 range give 0). C3 takes the block form
 * g = (floor(c0 q0 / 256) + floor(c1 q1 / 256) + floor(c2 q2 / 256) + 64) >> 7
 * over the first width & ~7 pixels and the next 4 when width & 4 is set, and
 * the tail form g = (c0 q0 + c1 q1 + c2 q2 + 16384) >> 15 over the last
 * width & 3; AC4 the block form over width & ~7 and the tail over width & 7.
 * The block form can come out one below the tail form. Steps in bytes. */
ZORCC_API StatusCode zoriColorToGray_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                             RoiSize roiSize, const float coeffs[3]);
ZORCC_API StatusCode zoriColorToGray_8u_AC4C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                              int32_t dstStep, RoiSize roiSize, const float coeffs[3]);
/* 16u: v = (w0 c0 + w1 c1) + w2 c2 in single precision, rounded to an integer
 * in the caller's current rounding mode (to nearest even by default). 16s:
 * the same sum of the offset samples c + 32768, rounded, less 32768; the
 * result is w0 c0 + w1 c1 + w2 c2 + 32768 (w0 + w1 + w2 - 1) before rounding.
 * Steps in bytes, rows advanced by whole samples (an odd step acts as the
 * next lower even one). */
ZORCC_API StatusCode zoriColorToGray_16u_C3C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                              int32_t dstStep, RoiSize roiSize, const float coeffs[3]);
ZORCC_API StatusCode zoriColorToGray_16u_AC4C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                               int32_t dstStep, RoiSize roiSize, const float coeffs[3]);
ZORCC_API StatusCode zoriColorToGray_16s_C3C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                              int32_t dstStep, RoiSize roiSize, const float coeffs[3]);
ZORCC_API StatusCode zoriColorToGray_16s_AC4C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                               int32_t dstStep, RoiSize roiSize, const float coeffs[3]);
/* 32f: g = (w0 c0 + w1 c1) + w2 c2 in single precision, not clamped; rows
 * advanced by whole floats (the byte step shifted right by 2). 64f: the same
 * sum in double precision with double weights; steps in bytes as they are. */
ZORCC_API StatusCode zoriColorToGray_32f_C3C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                              RoiSize roiSize, const float coeffs[3]);
ZORCC_API StatusCode zoriColorToGray_32f_AC4C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                               RoiSize roiSize, const float coeffs[3]);
ZORCC_API StatusCode zoriColorToGray_64f_C3C1R(const double* pSrc, int32_t srcStep, double* pDst, int32_t dstStep,
                                              RoiSize roiSize, const double coeffs[3]);
ZORCC_API StatusCode zoriColorToGray_64f_AC4C1R(const double* pSrc, int32_t srcStep, double* pDst,
                                               int32_t dstStep, RoiSize roiSize, const double coeffs[3]);

/* RGB (C3 or AC4) to gray: ColorToGray of the same type and layout with the
 * BT.601 luma weights (a null coeffs); the same checks. */
ZORCC_API StatusCode zoriRGBToGray_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToGray_8u_AC4C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToGray_16u_C3C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                            int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToGray_16u_AC4C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                             int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToGray_16s_C3C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                            RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToGray_16s_AC4C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                             int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToGray_32f_C3C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                            RoiSize roiSize);
ZORCC_API StatusCode zoriRGBToGray_32f_AC4C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                             RoiSize roiSize);

/* Gray (C1) to color: every gray sample copied bit for bit into the first
 * three samples of its pixel (C3), or of a C4 pixel whose fourth sample is
 * alpha; float samples, NaN and negative zero included, and a float alpha
 * arrive unchanged. Steps in bytes, not checked. Checks: pSrc or pDst null
 * (StatusNullPointer), width or height < 1 (StatusBadSize). */
ZORCC_API StatusCode zoriGrayToRGB_8u_C1C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
ZORCC_API StatusCode zoriGrayToRGB_8u_C1C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                           RoiSize roiSize, uint8_t alpha);
ZORCC_API StatusCode zoriGrayToRGB_16u_C1C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                            int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGrayToRGB_16u_C1C4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                            int32_t dstStep, RoiSize roiSize, uint16_t alpha);
ZORCC_API StatusCode zoriGrayToRGB_32f_C1C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                            RoiSize roiSize);
ZORCC_API StatusCode zoriGrayToRGB_32f_C1C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                            RoiSize roiSize, float alpha);

/* (end of Gray and gray to color) */

/* ------------------------------------------------------------------------ */
/* Color twist                                                              */
/* ------------------------------------------------------------------------ */

/* Color twist of integer images by a 3x4 matrix twist (row i gives output
 * channel i): out_i = (t[i][3] + t[i][0] c0) + (t[i][1] c1 + t[i][2] c2) in
 * single precision, c0..c2 the pixel's samples in memory order (planes 0..2
 * for P3); clamped to the sample range (a NaN gives the upper bound),
 * rounded to nearest with ties to even whatever the caller's rounding mode,
 * stored. AC4: the fourth sample of each destination pixel keeps its
 * contents. I forms work in place; P3 sides share one step. The call sets
 * the MXCSR rounding field to nearest for its duration; if the caller's
 * field was another mode, the caller's whole MXCSR (flags included) is put
 * back, else flags raised by the call stay set.
 * Checks: pSrc, pDst (pSrcDst), twist or any plane pointer null
 * (StatusNullPointer), width or height < 1 (StatusBadSize), a step < 1
 * (StatusBadStep). No leftover or warning. */
ZORCC_API StatusCode zoriColorTwist32f_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            RoiSize roiSize, const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_8u_C3IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                             const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                             RoiSize roiSize, const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_8u_AC4IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                              const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                            int32_t dstStep, RoiSize roiSize, const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_8u_IP3R(uint8_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize,
                                             const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                            RoiSize roiSize, const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_16u_C3IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                             const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                             RoiSize roiSize, const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_16u_AC4IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                              const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_16u_P3R(const uint16_t* const pSrc[3], int32_t srcStep, uint16_t* const pDst[3],
                                            int32_t dstStep, RoiSize roiSize, const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_16u_IP3R(uint16_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize,
                                             const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                            RoiSize roiSize, const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_16s_C3IR(int16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                             const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                             RoiSize roiSize, const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_16s_AC4IR(int16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                              const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_16s_P3R(const int16_t* const pSrc[3], int32_t srcStep, int16_t* const pDst[3],
                                            int32_t dstStep, RoiSize roiSize, const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist32f_16s_IP3R(int16_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize,
                                             const float twist[3][4]);

/* Color twist of float images by a 3x4 matrix: out_i = (t[i][3] + t[i][0] c0)
 * + (t[i][1] c1 + t[i][2] c2) in single precision, neither clamped nor
 * rounded further (NaN and any magnitude stored as computed); the rounding
 * mode is not touched. AC4: the fourth float keeps its contents. C3R treats
 * a region whose steps both equal 12 * width as one run, and stores with
 * non-temporal stores (fenced before it returns) when 3 * width * height is
 * at least 34993. Checks as for the integer twists. */
ZORCC_API StatusCode zoriColorTwist_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize, const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist_32f_C3IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                           const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize, const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist_32f_AC4IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize,
                                            const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist_32f_P3R(const float* const pSrc[3], int32_t srcStep, float* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize, const float twist[3][4]);
ZORCC_API StatusCode zoriColorTwist_32f_IP3R(float* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize,
                                           const float twist[3][4]);
/* Four channels by a 4x4 matrix without constant terms: out_i =
 * ((t[i][0] c0 + t[i][1] c1) + t[i][2] c2) + t[i][3] c3 in single precision,
 * all four floats written. Checks as above. */
ZORCC_API StatusCode zoriColorTwist_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize, const float twist[4][4]);

/* (end of Color twist) */

/* ------------------------------------------------------------------------ */
/* BT.709 gamma of 8-bit and 16-bit samples                                 */
/* ------------------------------------------------------------------------ */

/* The BT.709 transfer characteristic applied to every color sample through
 * a constant table of the destination's depth: GammaFwd maps linear light
 * to the video signal (4.5 L below L = 0.018, else 1.099 L^0.45 - 0.099),
 * GammaInv back (V / 4.5 below V = 0.0812, else ((V + 0.099) / 1.099)^(1 /
 * 0.45)), on samples normalised to 0..255 or 0..65535; each table entry is
 * the double value rounded to single precision, then to the nearest
 * integer, ties to even. C3: three samples a pixel; AC4: four, the fourth
 * neither read nor written; P3: three planes sharing one step. R forms
 * write a destination, IR and IP3R forms convert in place.
 * Checks: StatusNullPointer for a null image pointer (out of place: pSrc,
 * then pDst; planar: both arrays, then the three source planes, then the
 * three destination planes); StatusBadSize for a width or height below 1;
 * StatusBadStep for a step below 1.
 * A C3R or P3R destination that overlaps its source is converted one sample
 * at a time in ascending address order, row by row from the top, each
 * sample read just before its result is stored (a result can so become the
 * source of a later sample); AC4R always converts that way, pixel by pixel. */

ZORCC_API StatusCode zoriGammaFwd_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriGammaFwd_8u_C3IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGammaFwd_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriGammaFwd_8u_AC4IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGammaFwd_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                         int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGammaFwd_8u_IP3R(uint8_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGammaFwd_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriGammaFwd_16u_C3IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGammaFwd_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
ZORCC_API StatusCode zoriGammaFwd_16u_AC4IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGammaFwd_16u_P3R(const uint16_t* const pSrc[3], int32_t srcStep, uint16_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGammaFwd_16u_IP3R(uint16_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGammaInv_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriGammaInv_8u_C3IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGammaInv_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriGammaInv_8u_AC4IR(uint8_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGammaInv_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                         int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGammaInv_8u_IP3R(uint8_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGammaInv_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                          RoiSize roiSize);
ZORCC_API StatusCode zoriGammaInv_16u_C3IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGammaInv_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);
ZORCC_API StatusCode zoriGammaInv_16u_AC4IR(uint16_t* pSrcDst, int32_t srcDstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGammaInv_16u_P3R(const uint16_t* const pSrc[3], int32_t srcStep, uint16_t* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize);
ZORCC_API StatusCode zoriGammaInv_16u_IP3R(uint16_t* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize);

/* (end of BT.709 gamma of 8-bit and 16-bit samples) */

/* ------------------------------------------------------------------------ */
/* BT.709 gamma of float samples                                            */
/* ------------------------------------------------------------------------ */

/* The BT.709 transfer on float samples whose nominal range is [vMin, vMax]:
 * each sample x is normalised, xn = (x - vMin) / range with range = vMax -
 * vMin (single precision), transformed and scaled back, without clamping
 * (samples outside the range follow the same formulas; NaN gives NaN).
 * GammaFwd: (1.099 xn^0.45 - 0.099) range + vMin from xn >= 0.018, else
 * 4.5 (x - vMin) + vMin. GammaInv: ((xn + 0.099) / 1.099)^(1 / 0.45) range +
 * vMin from xn >= 0.0812, else (x - vMin) / 4.5 + vMin. C3: three samples a
 * pixel; AC4: four, the fourth neither read nor written; P3: three planes
 * sharing one step. The exports differ in the last bits: xn is formed in
 * single precision except in GammaFwd_32f_AC4IR and the GammaInv P3 and
 * AC4 forms (double), and the power comes from a scalar or a vector power
 * function. With vMin = 0 the GammaInv C3 and P3 forms keep a -0 sample,
 * the AC4 forms give +0.
 * Checks: StatusBadRange when vMax - vMin is not greater than 0 (NaN
 * included), before any pointer; StatusNullPointer for a null image pointer
 * (planar: both arrays, then the source planes, then the destination
 * planes); StatusBadSize for a width or height below 1; StatusBadStep for a
 * step below 1. An out-of-place destination that partly overlaps its source
 * gives unspecified results. */

ZORCC_API StatusCode zoriGammaFwd_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize, float vMin, float vMax);
ZORCC_API StatusCode zoriGammaFwd_32f_C3IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float vMin,
                                           float vMax);
ZORCC_API StatusCode zoriGammaFwd_32f_P3R(const float* const pSrc[3], int32_t srcStep, float* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize, float vMin, float vMax);
ZORCC_API StatusCode zoriGammaFwd_32f_IP3R(float* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize,
                                           float vMin, float vMax);
ZORCC_API StatusCode zoriGammaFwd_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize, float vMin, float vMax);
ZORCC_API StatusCode zoriGammaFwd_32f_AC4IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float vMin,
                                            float vMax);
ZORCC_API StatusCode zoriGammaInv_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          RoiSize roiSize, float vMin, float vMax);
ZORCC_API StatusCode zoriGammaInv_32f_C3IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float vMin,
                                           float vMax);
ZORCC_API StatusCode zoriGammaInv_32f_P3R(const float* const pSrc[3], int32_t srcStep, float* const pDst[3],
                                          int32_t dstStep, RoiSize roiSize, float vMin, float vMax);
ZORCC_API StatusCode zoriGammaInv_32f_IP3R(float* const pSrcDst[3], int32_t srcDstStep, RoiSize roiSize,
                                           float vMin, float vMax);
ZORCC_API StatusCode zoriGammaInv_32f_AC4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           RoiSize roiSize, float vMin, float vMax);
ZORCC_API StatusCode zoriGammaInv_32f_AC4IR(float* pSrcDst, int32_t srcDstStep, RoiSize roiSize, float vMin,
                                            float vMax);

/* (end of BT.709 gamma of float samples) */

/* ------------------------------------------------------------------------ */
/* Tone mapping                                                             */
/* ------------------------------------------------------------------------ */

/* One-channel float images to 8-bit samples. ToneMapLinear scales by the
 * region's maximum m so that m becomes 255: each sample s gives (s 255)
 * (1 / m), products in single precision. ToneMapMean scales by the mean m
 * (in double) so that m becomes 127.5: s f with f = 127.5 / m rounded to
 * single precision. Results are truncated toward zero and saturated to
 * 0..255 (NaN and negative products give 0, products of 255 and more 255).
 * Checks: StatusNullPointer for a null pSrc or pDst; StatusBadSize for a
 * width or height below 1; steps are not checked. A negative reference
 * (the maximum, or twice the mean, below 0) returns the warning
 * StatusNegativeReference and writes nothing; a reference not above the
 * smallest normal float (zero, negative zero, NaN included) fills the
 * destination with 0 and returns StatusOk. Source row r starts (r srcStep)
 * / 4 floats after pSrc, so srcStep should be a multiple of 4. */

ZORCC_API StatusCode zoriToneMapLinear_32f8u_C1R(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize);
ZORCC_API StatusCode zoriToneMapMean_32f8u_C1R(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                               RoiSize roiSize);

/* (end of Tone mapping) */

/* ------------------------------------------------------------------------ */
/* Bit-depth reduction (ReduceBits)                                         */
/* ------------------------------------------------------------------------ */

/* ReduceBits: every sample of the region requantised to one of `levels`
 * evenly spaced values spanning the destination type, in the same type or a
 * narrower one, by the method `ditherType` names:
 *   DitherNone            plain requantisation, every sample by itself;
 *   DitherFloydSteinberg, DitherJJN, DitherStucki
 *                         error diffusion, one pass per channel;
 *   DitherBayer           4x4 ordered dithering, one threshold per pixel.
 * With `noise` 1..100 the dithering methods move their rounding threshold by
 * deterministic noise (noise percent of a quantisation step); the result
 * depends only on the arguments. DitherNone ignores `noise`.
 * Pairs: 16s8u, 16s, 16u8u, 16u, 32f16s, 32f16u, 32f8u, 8u; layouts C1, C3,
 * C4 (the fourth sample requantised like the others) and AC4 (the fourth
 * destination sample keeps its value). Float sources run nominally 0..1;
 * samples outside saturate to the ends of the destination range.
 * Checks, in order: pSrc or pDst null (StatusNullPointer); width or height
 * below 1 (StatusBadSize); noise above 100 (StatusNoiseRange); levels,
 * compared unsigned, below 2 or above 256 (8-bit destination) or 65536
 * (16-bit destination) (StatusBadLevels); ditherType above 4
 * (StatusBadDitherType); then, for the methods that use scratch (error
 * diffusion; DitherBayer with noise), pBuffer null (StatusNullPointer).
 * pBuffer: caller-owned scratch of the size zoriReduceBitsGetBufferSize
 * reports for the same width, noise and ditherType (its size is not
 * checked); it may be null where that size is 0. Steps are in bytes and
 * not checked; error diffusion and DitherBayer on C1, C3 and AC4 advance the
 * rows of 16-bit and float images by the step rounded down (toward minus
 * infinity) to whole samples, DitherNone and DitherBayer on C4 by the byte
 * step itself.
 * C4 with DitherBayer truncates its codes also with noise, where C1, C3 and
 * AC4 round the 16s8u and float pairs' codes. */
ZORCC_API StatusCode zoriReduceBits_16s8u_C1R(const int16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_16s8u_C3R(const int16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_16s8u_C4R(const int16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_16s8u_AC4R(const int16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_16s_C4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_16u8u_C1R(const uint16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_16u8u_C3R(const uint16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_16u8u_C4R(const uint16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_16u8u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_16u_C4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_32f16s_C1R(const float* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_32f16s_C3R(const float* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_32f16s_C4R(const float* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_32f16s_AC4R(const float* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_32f16u_C1R(const float* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_32f16u_C3R(const float* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_32f16u_C4R(const float* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_32f16u_AC4R(const float* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_32f8u_C1R(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_32f8u_C3R(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_32f8u_C4R(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_32f8u_AC4R(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);
ZORCC_API StatusCode zoriReduceBits_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize, uint32_t noise, DitherType ditherType, int32_t levels,
                                         uint8_t* pBuffer);

/* Codes of the image layout for zoriReduceBitsGetBufferSize. */
enum {
  ReduceBitsChannelC1 = 1,
  ReduceBitsChannelC3 = 3,
  ReduceBitsChannelAC4 = 4,
  ReduceBitsChannelC4 = 9
};

/* The scratch size in bytes a ReduceBits call with this width, noise and
 * ditherType needs (64 bytes of alignment slack included), stored in
 * *pSize: 0 for DitherNone and for DitherBayer without noise. The layout
 * code is checked but does not change the size.
 * Checks, in order: pSize null (StatusNullPointer); width below 1
 * (StatusBadSize); channelCode not one of 1, 3, 4, 9
 * (StatusBadChannelCode); noise above 100 (StatusNoiseRange); ditherType
 * above 4 (StatusBadDitherType); a size above 2^31 - 1 (StatusBadSize).
 * *pSize is written only on success. */
ZORCC_API StatusCode zoriReduceBitsGetBufferSize(uint32_t channelCode, int32_t width, uint32_t noise,
                                                 DitherType ditherType, int32_t* pSize);

/* 8-bit gray to rows of one bit per pixel, most significant bit first:
 * pixel x of row y is bit k + x of the row at pDst + y * dstStep, with
 * k = dstBitOffset mod 8 (bit 0 being the mask 0x80 of the first byte).
 * Destination bits that hold no pixel keep their values, and no byte past
 * the one holding the row's last pixel is touched. Bit 1: the pixel
 * (DitherNone) or the pixel with its diffused error (DitherStucki, in
 * fixed-point integers) lies above `threshold`. ignored1 and ignored2 are
 * never read; steps are not checked. pBuffer (DitherStucki only): the size
 * zoriReduceBitsGetBufferSize reports for channel code 1, noise 0 and
 * DitherStucki.
 * Checks, in order: pSrc or pDst null (StatusNullPointer); width or height
 * below 1, or dstBitOffset below 0 (StatusBadSize); DitherStucki with a null
 * pBuffer (StatusNullPointer); ditherType neither DitherNone nor
 * DitherStucki (StatusBadDitherType). */
ZORCC_API StatusCode zoriReduceBits_8u1u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                             int32_t dstBitOffset, RoiSize roiSize, int32_t ignored1,
                                             int32_t ignored2, DitherType ditherType, uint8_t threshold,
                                             uint8_t* pBuffer);

/* (end of Bit-depth reduction (ReduceBits)) */

/* ------------------------------------------------------------------------ */
/* 12-bit packing                                                           */
/* ------------------------------------------------------------------------ */

/* 16-bit samples to rows of two 12-bit samples in three bytes, and back.
 * Packed pair i (samples a, b) is the bytes 3i..3i+2: a bits 11-4 | a bits
 * 3-0 and b bits 11-8 | b bits 7-0; an odd last sample takes two bytes, its
 * bits 11-4 and then its bits 3-0 in the high nibble (low nibble 0). A packed
 * row is ceil(3 * width / 2) bytes. Pack drops bits 12-15; unpack gives
 * 0..4095 and does not read the low nibble of an odd row's last byte.
 * Neither writes beyond its rows. Checks, in order: pSrc or pDst null
 * (StatusNullPointer); height or width below 1 (StatusBadSize); srcStep or
 * dstStep below 1 (StatusBadStep). The images must not overlap. */
ZORCC_API StatusCode zoriPack_16u12u_C1R(const uint16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                         RoiSize roiSize);
ZORCC_API StatusCode zoriUnpack_12u16u_C1R(const uint8_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           RoiSize roiSize);

/* (end of 12-bit packing) */

/* ------------------------------------------------------------------------ */
/* Bayer demosaicing                                                        */
/* ------------------------------------------------------------------------ */

/* Demosaicing: a region of a one-channel Bayer image (one sample of red,
 * green or blue per pixel in a 2 x 2 pattern) to a colour image of the same
 * sample type. pSrc addresses sample (0, 0) of the whole image of srcSize
 * pixels, srcRoi selects the region in the same coordinates, and pDst
 * addresses the destination pixel of the region's top-left pixel: region
 * pixel (x + i, y + j) lands in destination row j, pixel i. `grid` names the
 * colours of the image origin's 2 x 2 cell; the layout of every other pixel
 * follows from its parities, so a region starting at an odd column or row
 * starts with that pixel's layout. Source pixels outside the region but
 * inside the image serve as neighbours; no sample outside the image is read.
 * Steps are in bytes and never checked; neither is the region's origin. */

/* CFAToRGB: RGB pixels by edge-directed bilinear interpolation. Green at a
 * red or blue pixel is the mean of the two green neighbours across which the
 * pixel's own colour, two pixels away, changes less (of all four where the
 * two changes are equal); red and blue are means of the nearest samples of
 * their colour; every pixel keeps its own sample. Pixels within two pixels of
 * an image edge take plain means of their neighbours, a neighbour outside the
 * image read at its mirror about the edge pixel. The region's width and
 * height are clipped to the image; pixels of a region with a negative origin
 * that lie outside the image are not written. `reserved` is never read. The
 * 16-bit form addresses rows by its steps halved.
 * Checks, in order: pSrc or pDst null (StatusNullPointer); image width or
 * height below 2 (StatusBadSize); grid outside 0..3 (StatusBadArgument). */
ZORCC_API StatusCode zoriCFAToRGB_8u_C1C3R(const uint8_t* pSrc, RoiRect srcRoi, RoiSize srcSize, int32_t srcStep,
                                           uint8_t* pDst, int32_t dstStep, BayerGrid grid, int32_t reserved);
ZORCC_API StatusCode zoriCFAToRGB_16u_C1C3R(const uint16_t* pSrc, RoiRect srcRoi, RoiSize srcSize, int32_t srcStep,
                                            uint16_t* pDst, int32_t dstStep, BayerGrid grid, int32_t reserved);

/* CFAToBGRA_VNG: B, G, R, A pixels by interpolation with a variable number of
 * gradients: for each pixel of the region at least two pixels inside the
 * image, eight directional gradients over its 5 x 5 neighbourhood, those
 * below a threshold from the smallest and the largest selected, and each
 * missing colour the pixel's own sample plus the mean colour difference over
 * the selected directions (truncated). B, G and R are then multiplied by
 * scale[0], scale[1], scale[2] (null: 1.0) in single precision and rounded to
 * nearest, halves to even, saturated to the sample range (not a number: 0).
 * The fourth sample is never computed: interpolated pixels keep what the
 * destination held there. Pixels of the region within two pixels of an image
 * edge become whole-pixel copies (fourth sample included) of the interpolated
 * pixel at their coordinates clamped to columns 2..W-3 and rows 2..H-3: copies
 * run only inside the region and only from interpolated pixels, so a region
 * without a pixel two pixels inside the image is left unwritten, and frame
 * pixels whose source column or row lies outside the region keep their values.
 * The region is not clipped: pixels outside the image are not computed (the
 * row copies span the region's width). The _L forms take 64-bit records and
 * steps; the plain forms sign-extend theirs.
 * Checks, in order: pSrc or pDst null (StatusNullPointer); region width,
 * region height, image width or image height above 2^31 - 1
 * (StatusSizeTooLarge, _L forms only); image width or height below 5
 * (StatusBadSize); grid outside 0..3 (StatusBadArgument); then a region width
 * or height below 1 returns StatusOk without writing. */
ZORCC_API StatusCode zoriCFAToBGRA_VNG_8u_C1C4R(const uint8_t* pSrc, RoiRect srcRoi, RoiSize srcSize,
                                                int32_t srcStep, const float scale[3], uint8_t* pDst,
                                                int32_t dstStep, BayerGrid grid);
ZORCC_API StatusCode zoriCFAToBGRA_VNG_16u_C1C4R(const uint16_t* pSrc, RoiRect srcRoi, RoiSize srcSize,
                                                 int32_t srcStep, const float scale[3], uint16_t* pDst,
                                                 int32_t dstStep, BayerGrid grid);
ZORCC_API StatusCode zoriCFAToBGRA_VNG_8u_C1C4R_L(const uint8_t* pSrc, RoiRectL srcRoi, RoiSizeL srcSize,
                                                  int64_t srcStep, const float scale[3], uint8_t* pDst,
                                                  int64_t dstStep, BayerGrid grid);
ZORCC_API StatusCode zoriCFAToBGRA_VNG_16u_C1C4R_L(const uint16_t* pSrc, RoiRectL srcRoi, RoiSizeL srcSize,
                                                   int64_t srcStep, const float scale[3], uint16_t* pDst,
                                                   int64_t dstStep, BayerGrid grid);

/* DemosaicAHD: RGB pixels by adaptive homogeneity-directed interpolation.
 * Every pixel gets two candidates, green interpolated along the row (H) and
 * along the column (V), red and blue from colour differences against each
 * candidate's own green, held to the sample range; each candidate is rated
 * by how many of its four neighbours lie within a luminance and a
 * chrominance threshold (in an integer BT.601 YCbCr), and the pixel takes the
 * candidate whose 3 x 3 neighbourhood of rating differences sums positive (H)
 * or negative (V). A sum of 0 repeats the choice of the pixel to its left;
 * each row of the interior block (at least five pixels inside the image) and
 * of each strip along the image edges starts on H, so a tie at a strip's
 * first column can differ from the same region demosaiced in other pieces.
 * Neighbours outside the image are read at their mirror about the edge
 * pixel. A negative origin moves to 0 without shortening the region; width
 * and height are clipped to the image. pTmp is the caller's scratch: 30 rows
 * tmpStep bytes apart (the 16-bit form rounds an odd tmpStep down to whole
 * samples), each of at least w + 6 samples for an even clipped
 * width w and w + 8 for an odd one (the height does not enter); its contents
 * are overwritten and mean nothing afterwards.
 * Checks, in order: pSrc, pDst or pTmp null (StatusNullPointer); image width
 * or height below 5 (StatusBadSize); grid outside 0..3 (StatusBadArgument);
 * then a clipped region without pixels returns StatusOk; tmpStep below the
 * row rule above (StatusBadStep). Nothing is written when a check fails. */
ZORCC_API StatusCode zoriDemosaicAHD_8u_C1C3R(const uint8_t* pSrc, RoiRect srcRoi, RoiSize srcSize, int32_t srcStep,
                                              uint8_t* pDst, int32_t dstStep, BayerGrid grid, uint8_t* pTmp,
                                              int32_t tmpStep);
ZORCC_API StatusCode zoriDemosaicAHD_16u_C1C3R(const uint16_t* pSrc, RoiRect srcRoi, RoiSize srcSize,
                                               int32_t srcStep, uint16_t* pDst, int32_t dstStep, BayerGrid grid,
                                               uint16_t* pTmp, int32_t tmpStep);

/* (end of Bayer demosaicing) */

#ifdef __cplusplus
}
#endif

#endif /* ZORCC_H */

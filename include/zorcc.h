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

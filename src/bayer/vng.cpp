// Bayer images to BGRA by a variable number of gradients: the exports (the
// plain forms widen their records and steps and call the 64-bit driver), the
// driver (checks, the inner region, the frame filled by copies of
// interpolated pixels) and the checked byte copies of the frame fill.
#include <cstdint>

#include "bayer/demosaic_common.h"
#include "bayer/vng_copy.h"
#include "bayer/vng_kernels.h"
#include "frame/copy_bytes.h"
#include "frame/rows.h"
#include "zorcc.h"

namespace zorcc::bayer {

StatusCode CopyBytesChecked(const uint8_t* pSrc, uint8_t* pDst, int32_t count) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (count < 1) return StatusBadSize;
  CopyBytes(pSrc, pDst, uint32_t(count));
  return StatusOk;
}

StatusCode CopyRegionBytes(const uint8_t* pSrc, int64_t srcStep, uint8_t* pDst, int64_t dstStep, ByteRegion size,
                           int64_t piece) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (size.rowBytes < 1 || size.rows < 1) return StatusBadSize;
  for (int64_t r = 0; r < size.rows; ++r) {
    const uint8_t* s = rowAt(pSrc, srcStep, r);
    uint8_t* d = rowAt(pDst, dstStep, r);
    for (int64_t done = 0; done < size.rowBytes; done += piece) {
      const int64_t n = size.rowBytes - done < piece ? size.rowBytes - done : piece;
      CopyBytesChecked(s + done, d + done, int32_t(n));
    }
  }
  return StatusOk;
}

namespace {

// After the checks: the inner region is interpolated, then the region's
// frame pixels become copies of whole interpolated pixels (fourth sample
// included): columns 0 and 1 from column 2 and columns W - 2 and W - 1 from
// column W - 3 over the inner rows, then rows 0 and 1 from row 2 and rows
// H - 2 and H - 1 from row H - 3 over the region's whole width, each only
// where the region holds both the column or row copied and the one filled.
// Without an inner pixel there is nothing to copy and nothing is written.
template <typename T>
StatusCode CFAToBGRAVNGDriver(const T* pSrc, RoiRectL roi, RoiSizeL size, int64_t srcStep, const float* scale,
                              T* pDst, int64_t dstStep, BayerGrid grid) {
  if (const StatusCode s = vngStatus(pSrc, pDst, roi, size, grid)) return s;
  if (vngRegionEmpty(roi)) return StatusOk;
  const InnerRegion inner = innerRegion(roi, size);
  if (inner.empty()) return StatusOk;
  const int64_t x0 = inner.cols.first, x1 = inner.cols.last, y0 = inner.rows.first, y1 = inner.rows.last;
  // The destination pixel of image pixel (c, r), c and r inside the region.
  auto pixel = [&](int64_t c, int64_t r) {
    return reinterpret_cast<uint8_t*>(rowAt(pDst, dstStep, r - roi.y) + 4 * (c - roi.x));
  };
  VNGInterior(rowAt(pSrc, srcStep, y0) + x0, srcStep, inner.cols.count(), inner.rows.count(), scale,
              rowAt(pDst, dstStep, y0 - roi.y) + 4 * (x0 - roi.x), dstStep, layoutAt(grid, x0, y0));

  constexpr int64_t kPixelBytes = 4 * int64_t(sizeof(T));
  const int64_t W = size.width, H = size.height;
  auto column = [&](int64_t from, int64_t to) {
    if (spanContains(roi.x, roi.width, from) && spanContains(roi.x, roi.width, to))
      CopyRegionBytes(pixel(from, y0), dstStep, pixel(to, y0), dstStep, ByteRegion{kPixelBytes, y1 - y0 + 1});
  };
  auto row = [&](int64_t from, int64_t to) {
    if (spanContains(roi.y, roi.height, from) && spanContains(roi.y, roi.height, to))
      CopyRegionBytes(pixel(roi.x, from), dstStep, pixel(roi.x, to), dstStep, ByteRegion{kPixelBytes * roi.width, 1});
  };
  if (roi.x == 0) column(x0, 0);
  if (roi.x == 0 || roi.x == 1) column(x0, 1);
  if (roi.x + roi.width >= W - 1) column(x1, W - 2);
  if (roi.x + roi.width >= W) column(x1, W - 1);
  if (roi.y == 0) row(y0, 0);
  if (roi.y == 0 || roi.y == 1) row(y0, 1);
  if (roi.y + roi.height >= H - 1) row(y1, H - 2);
  if (roi.y + roi.height >= H) row(y1, H - 1);
  return StatusOk;
}

// Every field of the region and the image size, and both steps, sign-extended.
template <typename T>
StatusCode CFAToBGRAVNGWiden(const T* pSrc, RoiRect srcRoi, RoiSize srcSize, int32_t srcStep, const float* scale,
                             T* pDst, int32_t dstStep, BayerGrid grid) {
  return CFAToBGRAVNGDriver(pSrc, widen(srcRoi), widen(srcSize), int64_t(srcStep), scale, pDst, int64_t(dstStep),
                            grid);
}

}  // namespace
}  // namespace zorcc::bayer

using zorcc::bayer::CFAToBGRAVNGDriver;
using zorcc::bayer::CFAToBGRAVNGWiden;

extern "C" ZORCC_API StatusCode zoriCFAToBGRA_VNG_8u_C1C4R(const uint8_t* pSrc, RoiRect srcRoi, RoiSize srcSize,
                                                          int32_t srcStep, const float scale[3], uint8_t* pDst,
                                                          int32_t dstStep, BayerGrid grid) {
  return CFAToBGRAVNGWiden(pSrc, srcRoi, srcSize, srcStep, scale, pDst, dstStep, grid);
}

extern "C" ZORCC_API StatusCode zoriCFAToBGRA_VNG_16u_C1C4R(const uint16_t* pSrc, RoiRect srcRoi, RoiSize srcSize,
                                                           int32_t srcStep, const float scale[3], uint16_t* pDst,
                                                           int32_t dstStep, BayerGrid grid) {
  return CFAToBGRAVNGWiden(pSrc, srcRoi, srcSize, srcStep, scale, pDst, dstStep, grid);
}

extern "C" ZORCC_API StatusCode zoriCFAToBGRA_VNG_8u_C1C4R_L(const uint8_t* pSrc, RoiRectL srcRoi, RoiSizeL srcSize,
                                                            int64_t srcStep, const float scale[3], uint8_t* pDst,
                                                            int64_t dstStep, BayerGrid grid) {
  return CFAToBGRAVNGDriver(pSrc, srcRoi, srcSize, srcStep, scale, pDst, dstStep, grid);
}

extern "C" ZORCC_API StatusCode zoriCFAToBGRA_VNG_16u_C1C4R_L(const uint16_t* pSrc, RoiRectL srcRoi,
                                                             RoiSizeL srcSize, int64_t srcStep, const float scale[3],
                                                             uint16_t* pDst, int64_t dstStep, BayerGrid grid) {
  return CFAToBGRAVNGDriver(pSrc, srcRoi, srcSize, srcStep, scale, pDst, dstStep, grid);
}

// The AHD block pass: the region frame over direct source rows.
#include "bayer/ahd/block_pass.h"

#include "bayer/ahd/frame.h"
#include "bayer/ahd/region.h"

namespace zorcc {
namespace {

// Rows r - 2 .. r + 2 and columns x - 2 .. x + n + 1 all lie inside the
// image.
template <typename T>
struct DirectSource {
  // Start of the whole image rather than of the block, since the frame passes absolute row and
  // column numbers.
  const uint8_t* image;
  int64_t step;

  // The frame asks for x = x0 - 3 and n = bw + 6, so the reads span columns x0 - 5 to x0 + bw + 4,
  // hence the five-sample margin.
  template <typename U, bool GreenEven>
  void green(int32_t r, int32_t x, int32_t n, U* gh, U* rawH, U* gv, U* rawV) const {
    const uint8_t* const at = image + int64_t(x) * int64_t(sizeof(T));
    // Widening to 64 bits before multiplying keeps the byte offsets of large images from
    // overflowing.
    const uint8_t* const rows[5] = {at + int64_t(r - 2) * step, at + int64_t(r - 1) * step, at + int64_t(r) * step,
                                    at + int64_t(r + 1) * step, at + int64_t(r + 2) * step};
    ahd::greenStepDirect<U, GreenEven>(rows, 0, n, gh, rawH, gv, rawV);
  }
};

template <typename T>
void blockPass(const T* pSrc, int32_t srcStep, int32_t x0, int32_t y0, int32_t bw, int32_t bh, T* pDst,
               int32_t dstStep, T* pTmp, int32_t tmpStep) {
  // Must stay a named local: the frame keeps only a reference to it.
  const DirectSource<T> source{reinterpret_cast<const uint8_t*>(pSrc), srcStep};
  ahd::Frame<T, kAhdRGGB, DirectSource<T>> frame(source, x0, y0, bw, bh, reinterpret_cast<uint8_t*>(pDst), dstStep,
                                                 {pTmp, ahd::Depth<T>::scratchPitch(tmpStep)});
  // With y0 = 6 and bh = 2, green rows 3 to 10 are computed, reading source rows 1 to 12.
  frame.run();
}

}  // namespace

void AHDBlockPass_16u(const uint16_t* pSrc, int32_t srcStep, int32_t x0, int32_t y0, int32_t bw, int32_t bh,
                      uint16_t* pDst, int32_t dstStep, uint16_t* pTmp, int32_t tmpStep) {
  blockPass(pSrc, srcStep, x0, y0, bw, bh, pDst, dstStep, pTmp, tmpStep);
}

void AHDBlockPass_8u(const uint8_t* pSrc, int32_t srcStep, int32_t x0, int32_t y0, int32_t bw, int32_t bh,
                     uint8_t* pDst, int32_t dstStep, uint8_t* pTmp, int32_t tmpStep) {
  blockPass(pSrc, srcStep, x0, y0, bw, bh, pDst, dstStep, pTmp, tmpStep);
}

}  // namespace zorcc

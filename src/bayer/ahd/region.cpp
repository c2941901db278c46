// The AHD region kernels: the frame over a mirrored source, one
// instantiation per depth and phase, and the two dispatchers.
#include "bayer/ahd/region.h"

#include <algorithm>

#include "bayer/ahd/frame.h"

namespace zorcc {
namespace {

using ahd::mirror;

// Every source position the green step names is mirrored by itself, so the
// columns and rows beyond the image edge run the same rules as the inside.
// Columns whose whole neighbourhood lies inside the image take the direct
// path on the mirrored rows; the few near the left and right edges are
// mirrored one neighbour at a time.
template <typename T>
struct MirroredSource {
  const uint8_t* image;
  int64_t step;
  int32_t maxX;
  int32_t maxY;

  const uint8_t* row(int32_t r) const { return image + int64_t(mirror(r, maxY)) * step; }
  int32_t at(const uint8_t* row, int32_t c) const {
    return ahd::loadSample<T>(row + int64_t(mirror(c, maxX)) * int64_t(sizeof(T)));
  }

  template <typename U, bool GreenEven>
  void green(int32_t r, int32_t x, int32_t n, U* gh, U* rawH, U* gv, U* rawV) const {
    const uint8_t* const rows[5] = {row(r - 2), row(r - 1), row(r), row(r + 1), row(r + 2)};
    // Scratch columns k with 2 <= x + k <= maxX - 2.
    const int32_t inFirst = std::clamp(2 - x, 0, n);
    const int32_t inEnd = std::clamp(maxX - 1 - x, inFirst, n);
    const auto edges = [&](int32_t first, int32_t last) {
      ahd::greenStepScalar<U, GreenEven>([&](int32_t d, int32_t k) { return at(rows[2], x + k + d); }, first, last,
                                         gh, rawH);
      ahd::greenStepScalar<U, GreenEven>([&](int32_t d, int32_t k) { return at(rows[2 + d], x + k); }, first, last,
                                         gv, rawV);
    };
    edges(0, inFirst - 1);
    const int64_t shift = int64_t(x) * int64_t(sizeof(T));
    const uint8_t* const direct[5] = {rows[0] + shift, rows[1] + shift, rows[2] + shift, rows[3] + shift,
                                      rows[4] + shift};
    ahd::greenStepDirect<U, GreenEven>(direct, inFirst, inEnd, gh, rawH, gv, rawV);
    edges(inEnd, n - 1);
  }
};

template <typename T, AhdPhase Phase>
void regionKernel(const T* pSrc, int32_t srcStep, const RoiRect* region, T* pDst, int32_t dstStep, T* pTmp,
                  int32_t tmpStep, int32_t maxX, int32_t maxY) {
  const RoiRect rect = *region;
  const MirroredSource<T> source{reinterpret_cast<const uint8_t*>(pSrc), srcStep, maxX, maxY};
  ahd::Frame<T, Phase, MirroredSource<T>> frame(source, rect.x, rect.y, rect.width, rect.height,
                                                reinterpret_cast<uint8_t*>(pDst), dstStep,
                                                {pTmp, ahd::Depth<T>::scratchPitch(tmpStep)});
  frame.run();
}

}  // namespace

#define ZORCC_AHD_REGION(depth, T, phase)                                                                     \
  void AHDRegion_##depth##_##phase(const T* pSrc, int32_t srcStep, const RoiRect* region, T* pDst,         \
                                   int32_t dstStep, T* pTmp, int32_t tmpStep, int32_t maxX, int32_t maxY) { \
    regionKernel<T, kAhd##phase>(pSrc, srcStep, region, pDst, dstStep, pTmp, tmpStep, maxX, maxY);          \
  }
ZORCC_AHD_REGION(16u, uint16_t, RGGB)
ZORCC_AHD_REGION(16u, uint16_t, GBRG)
ZORCC_AHD_REGION(16u, uint16_t, BGGR)
ZORCC_AHD_REGION(16u, uint16_t, GRBG)
ZORCC_AHD_REGION(8u, uint8_t, RGGB)
ZORCC_AHD_REGION(8u, uint8_t, GBRG)
ZORCC_AHD_REGION(8u, uint8_t, BGGR)
ZORCC_AHD_REGION(8u, uint8_t, GRBG)
#undef ZORCC_AHD_REGION

void AHDRegionDispatch_16u(const uint16_t* pSrc, int32_t srcStep, const RoiRect* region, uint16_t* pDst,
                           int32_t dstStep, uint16_t* pTmp, int32_t tmpStep, AhdPhase phase, int32_t maxX,
                           int32_t maxY) {
  static constexpr decltype(&AHDRegion_16u_RGGB) kKernels[4] = {AHDRegion_16u_RGGB, AHDRegion_16u_GBRG,
                                                                AHDRegion_16u_BGGR, AHDRegion_16u_GRBG};
  const RoiRect rect = *region;
  if (phase <= kAhdGRBG) kKernels[phase](pSrc, srcStep, &rect, pDst, dstStep, pTmp, tmpStep, maxX, maxY);
}

void AHDRegionDispatch_8u(const uint8_t* pSrc, int32_t srcStep, const RoiRect* region, uint8_t* pDst,
                          int32_t dstStep, uint8_t* pTmp, int32_t tmpStep, AhdPhase phase, int32_t maxX,
                          int32_t maxY) {
  static constexpr decltype(&AHDRegion_8u_RGGB) kKernels[4] = {AHDRegion_8u_RGGB, AHDRegion_8u_GBRG,
                                                               AHDRegion_8u_BGGR, AHDRegion_8u_GRBG};
  const RoiRect rect = *region;
  if (phase <= kAhdGRBG) kKernels[phase](pSrc, srcStep, &rect, pDst, dstStep, pTmp, tmpStep, maxX, maxY);
}

}  // namespace zorcc

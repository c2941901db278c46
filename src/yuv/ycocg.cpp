// YCoCg in both directions: 8-bit and signed 16-bit pixel-order BGR (and
// 8-bit RGB) to and from planes Y, Co, Cg, by the plain transform or the
// reversible lifting form. The exports, each its checks and then its
// kernel.
#include <cstdint>

#include "frame/checks.h"
#include "yuv/ycocg_kernels.h"
#include "zorcc.h"

namespace zorcc::ycocg {
namespace {

using enum Transform;
using enum Sample;
using enum Order;
using enum AlignRule;

// Block plans: when a row counts as aligned; the block widths of an
// aligned row and of any other row; a minimum image width for the other
// rows' blocks; streaming stores.
constexpr Plan k16Then8{Always, {16, 8}, {8, 0}, 0, false};
// A zero in a width slot means no block there. An aligned row of 15 pixels splits as 8 + 4 and 3
// single pixels, any other row as 4 + 4 + 4 and 3 single pixels.
constexpr Plan k8Then4{Always, {8, 4}, {4, 0}, 0, false};
// Only a width divisible by 8 lets a row count as aligned, so such a row is whole blocks of 8 and
// needs no narrower step: 24 pixels are three blocks, while an image 20 wide goes in five blocks
// of 4. SSE streaming stores require addresses aligned to 16 bytes.
constexpr Plan kStreamed8Else4{WidthMultipleOf8, {8, 0}, {4, 0}, 0, true};
// The widths are those of k8Then4, but rows of an image narrower than 8 do not count as aligned
// and take the second list: 6 pixels become one block of 4 and 2 single pixels.
constexpr Plan kFrom8Wide8Then4{WidthAtLeast8, {8, 4}, {4, 0}, 0, false};
// An aligned row of 30 pixels splits as 16 + 8 and 6 single pixels. An image 15 wide uses the
// second list: one block of 8 and 7 single pixels.
constexpr Plan kFrom16Wide16Then8{WidthAtLeast16, {16, 8}, {8, 0}, 0, false};
// Aligned rows of an image at least 8 wide in blocks of 8, all else pixel
// by pixel.
constexpr Plan kAlignedEightsOnly{WidthAtLeast8, {8, 0}, {0, 0}, 0, false};
// Every row of an image at least 8 wide in blocks of 8.
constexpr Plan kEightsFrom8Wide{WidthAtLeast8, {8, 0}, {8, 0}, 8, false};
// The offset form: blocks of 16 and then 8, whatever the alignment.
constexpr Plan kSixteensThen8{Never, {0, 0}, {16, 8}, 0, false};

// 8-bit BGR and RGB to planes.
constexpr Kernel BgrToYCoCgKernelC3{Plain, 16, U8, 3, Bgr, S16, k16Then8};
// The forward transform takes only r, g and b, so the fourth sample reaches no plane. Sixteen bits
// are enough because R + 2G + B + 2 is at most 1022 for 8-bit samples.
constexpr Kernel BgrToYCoCgKernelC4{Plain, 16, U8, 4, Bgr, S16, k8Then4};
// Co and Cg span -255..255, more than a byte holds, hence the signed 16-bit planes. R, G, B = 200,
// 100, 51 give Co = 149, t = 125, Cg = -25 and Y = 112.
constexpr Kernel BgrToYCoCgRevKernelC3{Lifting, 16, U8, 3, Bgr, S16, k16Then8};
constexpr Kernel BgrToYCoCgRevKernelC4{Lifting, 16, U8, 4, Bgr, S16, k8Then4};
// Chroma is shifted by 128 to fit a byte, and a Co of 128 saturates: R, G, B = 255, 0, 0 are
// stored as Y = 64, Co = 255, Cg = 64.
constexpr Kernel RgbToYCoCgKernel8u{Plain, 16, U8, 3, Rgb, U8Offset, kSixteensThen8};

// Signed 16-bit BGR to planes: the plain transform in 32-bit lanes, the
// lifting form in 32-bit lanes (exact) or 16-bit lanes (modulo 2^16).
constexpr Kernel SbgrToYCoCgKernel16s32sC3{Plain, 32, S16, 3, Bgr, S32, kStreamed8Else4};
// The plain transform needs 32-bit lanes here: with full-scale samples R + 2G + B + 2 reaches 4 *
// 32767 + 2 = 131070, far beyond 16 bits.
constexpr Kernel SbgrToYCoCgKernel16s32sC4{Plain, 32, S16, 4, Bgr, S32, kStreamed8Else4};
// The planes are 16-bit but the sums still need 32, because the shifts that scale them down come
// last. Even after its shift Co can reach 32768, one above the int16_t maximum, for R = 32767 and
// B = -32768.
constexpr Kernel SbgrToYCoCgKernel16sC3{Plain, 32, S16, 3, Bgr, S16, k8Then4};
constexpr Kernel SbgrToYCoCgKernel16sC4{Plain, 32, S16, 4, Bgr, S16, kFrom8Wide8Then4};
// Co = R - B spans -65535..65535 for 16-bit samples, and 32-bit planes keep it whole.
constexpr Kernel SbgrToYCoCgRevKernel16s32sC3{Lifting, 32, S16, 3, Bgr, S32, kStreamed8Else4};
constexpr Kernel SbgrToYCoCgRevKernel16s32sC4{Lifting, 32, S16, 4, Bgr, S32, kStreamed8Else4};
// Wrapped differences still undo exactly, since both directions work modulo 2^16: R = 30000 and B
// = -30000 give Co = 60000, stored as -5536, and the inverse's B + Co = -35536 wraps back to
// 30000.
constexpr Kernel SbgrToYCoCgRevKernel16sC3{Lifting, 16, S16, 3, Bgr, S16, k8Then4};
// An aligned row of 12 pixels is one block of 8 and 4 single pixels. The single pixels have to
// wrap modulo 2^16 just as the lanes do, or the result would depend on the alignment of the row.
constexpr Kernel SbgrToYCoCgRevKernel16sC4{Lifting, 16, S16, 4, Bgr, S16, kAlignedEightsOnly};

// Planes to 8-bit BGR and RGB, saturated.
constexpr Kernel YCoCgToBgrKernelC3{Plain, 16, U8, 3, Bgr, S16, kFrom16Wide16Then8};
// Saturation matters even for planes straight from the forward transform, because of its rounding:
// R, G, B = 255, 0, 0 give Y = 64, Co = 128, Cg = -64, and R comes back as 64 + 128 + 64 = 256,
// stored as 255.
constexpr Kernel YCoCgToBgrKernelC4{Plain, 16, U8, 4, Bgr, S16, k8Then4};
// Untouched planes from the lifting forward restore 8-bit samples exactly, so saturation comes
// into play only for planes that were changed in between or came from elsewhere.
constexpr Kernel YCoCgToBgrRevKernelC3{Lifting, 16, U8, 3, Bgr, S16, kFrom16Wide16Then8};
constexpr Kernel YCoCgToBgrRevKernelC4{Lifting, 16, U8, 4, Bgr, S16, k8Then4};
// A stored chroma of 255 reads back as 127, so a Co of 128 loses one: the planes 64, 255, 64 of a
// pure red pixel decode to 255, 0, 1.
constexpr Kernel YCoCgToRgbKernel8u{Plain, 16, U8, 3, Rgb, U8Offset, kSixteensThen8};

// Planes to signed 16-bit BGR: 16-bit planes modulo 2^16, 32-bit planes in
// 32-bit lanes with the low 16 bits stored.
constexpr Kernel YCoCgToSbgrKernel16sC3{Plain, 16, S16, 3, Bgr, S16, kFrom8Wide8Then4};
constexpr Kernel YCoCgToSbgrKernel16sC4{Plain, 16, S16, 4, Bgr, S16, kFrom8Wide8Then4};
constexpr Kernel YCoCgToSbgrKernel32s16sC3{Plain, 32, S16, 3, Bgr, S32, kStreamed8Else4};
// Keeping the low 16 bits is not saturation: a sum of 40000 is stored as -25536.
constexpr Kernel YCoCgToSbgrKernel32s16sC4{Plain, 32, S16, 4, Bgr, S32, kStreamed8Else4};
// Aligned and other rows split alike, so 20 pixels are two blocks of 8 and 4 single pixels in
// either case.
constexpr Kernel YCoCgToSbgrRevKernel16sC3{Lifting, 16, S16, 3, Bgr, S16, kEightsFrom8Wide};
constexpr Kernel YCoCgToSbgrRevKernel16sC4{Lifting, 16, S16, 4, Bgr, S16, kFrom8Wide8Then4};
// The 32-bit planes hold the full differences, so the lifting steps restore 16-bit samples without
// any sum having to wrap.
constexpr Kernel YCoCgToSbgrRevKernel32s16sC3{Lifting, 32, S16, 3, Bgr, S32, kStreamed8Else4};
constexpr Kernel YCoCgToSbgrRevKernel32s16sC4{Lifting, 32, S16, 4, Bgr, S32, kStreamed8Else4};

// What a region narrower or lower than 1 x 1 gives, once the pointers
// passed: StatusBadSize, or StatusOk with nothing touched.
enum class EmptyRegion : uint8_t { BadSize, Ok };

// The kernel fixes both pointer types through SampleT, so an export must match its kernel's pixel
// and plane formats. E decides at compile time what an empty region returns, and the image work
// starts only after both checks.
template <Kernel K, EmptyRegion E>
StatusCode toPlanes(const SampleT<K.pixel>* pSrc, int32_t srcStep, SampleT<K.planes>* const pDst[3], int32_t dstStep,
                    RoiSize roi) {
  // This check comes first, so a null pointer together with an empty region gives
  // StatusNullPointer, even under EmptyRegion::Ok.
  if (anyNull(pSrc) || planesNull(pDst, 3)) return StatusNullPointer;
  if (sizeBelow(roi)) return E == EmptyRegion::BadSize ? StatusBadSize : StatusOk;
  forwardImage<K>(pSrc, srcStep, pDst, dstStep, roi);
  return StatusOk;
}

// The mirror of toPlanes, with the same order of checks. Alpha has a place only in four-sample
// pixels, so the three-sample exports leave it at its default of 0.
template <Kernel K, EmptyRegion E>
StatusCode fromPlanes(const SampleT<K.planes>* const pSrc[3], int32_t srcStep, SampleT<K.pixel>* pDst,
                      int32_t dstStep, RoiSize roi, SampleT<K.pixel> alpha = 0) {
  if (planesNull(pSrc, 3) || anyNull(pDst)) return StatusNullPointer;
  // Returning here leaves pDst unwritten, so under EmptyRegion::Ok a result of StatusOk does not
  // prove that pixels were stored.
  if (sizeBelow(roi)) return E == EmptyRegion::BadSize ? StatusBadSize : StatusOk;
  inverseImage<K>(pSrc, srcStep, pDst, dstStep, roi, alpha);
  return StatusOk;
}

// The choice between these two differs even among closely related exports, so it is part of each
// export's contract and cannot be worked out from the sample format or the transform.
constexpr EmptyRegion kBadSize = EmptyRegion::BadSize;
constexpr EmptyRegion kEmptyOk = EmptyRegion::Ok;

}  // namespace
}  // namespace zorcc::ycocg

using namespace zorcc::ycocg;

// 8-bit BGR and RGB to planes.

extern "C" ZORCC_API StatusCode zoriBGRToYCoCg_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                                            int16_t* const pDst[3], int32_t dstStep, RoiSize roiSize) {
  return toPlanes<BgrToYCoCgKernelC3, kBadSize>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCoCg_8u16s_C4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                            int16_t* const pDst[3], int32_t dstStep, RoiSize roiSize) {
  return toPlanes<BgrToYCoCgKernelC4, kBadSize>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCoCg_Rev_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep,
                                                                int16_t* const pDst[3], int32_t dstStep,
                                                                RoiSize roiSize) {
  return toPlanes<BgrToYCoCgRevKernelC3, kBadSize>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriBGRToYCoCg_Rev_8u16s_C4P3R(const uint8_t* pSrc, int32_t srcStep,
                                                                int16_t* const pDst[3], int32_t dstStep,
                                                                RoiSize roiSize) {
  return toPlanes<BgrToYCoCgRevKernelC4, kBadSize>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriRGBToYCoCg_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                                         int32_t dstStep, RoiSize roiSize) {
  // A gray pixel has Co = Cg = 0 and therefore stores 128 in both chroma planes.
  return toPlanes<RgbToYCoCgKernel8u, kBadSize>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Signed 16-bit BGR to planes.

extern "C" ZORCC_API StatusCode zoriSBGRToYCoCg_16s32s_C3P3R(const int16_t* pSrc, int32_t srcStep,
                                                              int32_t* const pDst[3], int32_t dstStep,
                                                              RoiSize roiSize) {
  return toPlanes<SbgrToYCoCgKernel16s32sC3, kBadSize>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriSBGRToYCoCg_16s32s_C4P3R(const int16_t* pSrc, int32_t srcStep,
                                                              int32_t* const pDst[3], int32_t dstStep,
                                                              RoiSize roiSize) {
  // An empty region is StatusOk here, while the three-sample export above reports StatusBadSize.
  return toPlanes<SbgrToYCoCgKernel16s32sC4, kEmptyOk>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriSBGRToYCoCg_16s_C3P3R(const int16_t* pSrc, int32_t srcStep,
                                                           int16_t* const pDst[3], int32_t dstStep, RoiSize roiSize) {
  return toPlanes<SbgrToYCoCgKernel16sC3, kBadSize>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriSBGRToYCoCg_16s_C4P3R(const int16_t* pSrc, int32_t srcStep,
                                                           int16_t* const pDst[3], int32_t dstStep, RoiSize roiSize) {
  return toPlanes<SbgrToYCoCgKernel16sC4, kBadSize>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriSBGRToYCoCg_Rev_16s32s_C3P3R(const int16_t* pSrc, int32_t srcStep,
                                                                  int32_t* const pDst[3], int32_t dstStep,
                                                                  RoiSize roiSize) {
  return toPlanes<SbgrToYCoCgRevKernel16s32sC3, kBadSize>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriSBGRToYCoCg_Rev_16s32s_C4P3R(const int16_t* pSrc, int32_t srcStep,
                                                                  int32_t* const pDst[3], int32_t dstStep,
                                                                  RoiSize roiSize) {
  return toPlanes<SbgrToYCoCgRevKernel16s32sC4, kEmptyOk>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriSBGRToYCoCg_Rev_16s_C3P3R(const int16_t* pSrc, int32_t srcStep,
                                                               int16_t* const pDst[3], int32_t dstStep,
                                                               RoiSize roiSize) {
  // From here to the end of the forward exports an empty region gives StatusOk, unlike in the
  // plain 16-bit-plane pair.
  return toPlanes<SbgrToYCoCgRevKernel16sC3, kEmptyOk>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriSBGRToYCoCg_Rev_16s_C4P3R(const int16_t* pSrc, int32_t srcStep,
                                                               int16_t* const pDst[3], int32_t dstStep,
                                                               RoiSize roiSize) {
  return toPlanes<SbgrToYCoCgRevKernel16sC4, kEmptyOk>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Planes to 8-bit BGR and RGB.

extern "C" ZORCC_API StatusCode zoriYCoCgToBGR_16s8u_P3C3R(const int16_t* const pSrc[3], int32_t srcStep,
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  return fromPlanes<YCoCgToBgrKernelC3, kEmptyOk>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriYCoCgToBGR_16s8u_P3C4R(const int16_t* const pSrc[3], int32_t srcStep,
                                                            uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                            uint8_t alpha) {
  // Alpha is passed on as given and takes no part in the color transform, whose inverse yields
  // only r, g and b.
  return fromPlanes<YCoCgToBgrKernelC4, kEmptyOk>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}

extern "C" ZORCC_API StatusCode zoriYCoCgToBGR_Rev_16s8u_P3C3R(const int16_t* const pSrc[3], int32_t srcStep,
                                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize) {
  return fromPlanes<YCoCgToBgrRevKernelC3, kEmptyOk>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriYCoCgToBGR_Rev_16s8u_P3C4R(const int16_t* const pSrc[3], int32_t srcStep,
                                                                uint8_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                                uint8_t alpha) {
  return fromPlanes<YCoCgToBgrRevKernelC4, kEmptyOk>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}

extern "C" ZORCC_API StatusCode zoriYCoCgToRGB_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst,
                                                         int32_t dstStep, RoiSize roiSize) {
  return fromPlanes<YCoCgToRgbKernel8u, kEmptyOk>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Planes to signed 16-bit BGR.

extern "C" ZORCC_API StatusCode zoriYCoCgToSBGR_16s_P3C3R(const int16_t* const pSrc[3], int32_t srcStep,
                                                           int16_t* pDst, int32_t dstStep, RoiSize roiSize) {
  return fromPlanes<YCoCgToSbgrKernel16sC3, kEmptyOk>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriYCoCgToSBGR_16s_P3C4R(const int16_t* const pSrc[3], int32_t srcStep,
                                                           int16_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                           int16_t alpha) {
  // Here an empty region is StatusBadSize, although the three-sample export with the same plane
  // type returns StatusOk.
  return fromPlanes<YCoCgToSbgrKernel16sC4, kBadSize>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}

extern "C" ZORCC_API StatusCode zoriYCoCgToSBGR_32s16s_P3C3R(const int32_t* const pSrc[3], int32_t srcStep,
                                                              int16_t* pDst, int32_t dstStep, RoiSize roiSize) {
  return fromPlanes<YCoCgToSbgrKernel32s16sC3, kBadSize>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriYCoCgToSBGR_32s16s_P3C4R(const int32_t* const pSrc[3], int32_t srcStep,
                                                              int16_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                              int16_t alpha) {
  return fromPlanes<YCoCgToSbgrKernel32s16sC4, kBadSize>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}

extern "C" ZORCC_API StatusCode zoriYCoCgToSBGR_Rev_16s_P3C3R(const int16_t* const pSrc[3], int32_t srcStep,
                                                               int16_t* pDst, int32_t dstStep, RoiSize roiSize) {
  // This undoes zoriSBGRToYCoCg_Rev_16s_C3P3R exactly, wrapped planes included, because both use
  // 16-bit lifting.
  return fromPlanes<YCoCgToSbgrRevKernel16sC3, kEmptyOk>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriYCoCgToSBGR_Rev_16s_P3C4R(const int16_t* const pSrc[3], int32_t srcStep,
                                                               int16_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                               int16_t alpha) {
  return fromPlanes<YCoCgToSbgrRevKernel16sC4, kEmptyOk>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}

extern "C" ZORCC_API StatusCode zoriYCoCgToSBGR_Rev_32s16s_P3C3R(const int32_t* const pSrc[3], int32_t srcStep,
                                                                  int16_t* pDst, int32_t dstStep, RoiSize roiSize) {
  return fromPlanes<YCoCgToSbgrRevKernel32s16sC3, kEmptyOk>(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriYCoCgToSBGR_Rev_32s16s_P3C4R(const int32_t* const pSrc[3], int32_t srcStep,
                                                                  int16_t* pDst, int32_t dstStep, RoiSize roiSize,
                                                                  int16_t alpha) {
  // Alpha has the type of the output samples, int16_t, not that of the 32-bit planes, since
  // SampleT<K.pixel> sets it.
  return fromPlanes<YCoCgToSbgrRevKernel32s16sC4, kEmptyOk>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}

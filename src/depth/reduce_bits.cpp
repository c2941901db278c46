// The 32 ReduceBits exports and the scratch-size query: each export runs the
// family's checks in order and hands n = levels - 1 to the role its dither
// type, noise and layout select.
#include <cstdint>

#include "depth/error_diffusion_kernels.h"
#include "depth/forms.h"
#include "depth/ordered_kernels.h"
#include "depth/requant_kernels.h"
#include "depth/scratch.h"
#include "frame/checks.h"
#include "frame/color_row_driver.h"
#include "zorcc.h"

namespace zorcc::depth {
namespace {

using enum LayoutCode;

// Validates a bit-reduction request and routes it to the routine for its dither type. The sample
// pair and the channel layout are fixed at compile time by the exported wrappers, while dither
// type and noise are chosen at run time. Plain requantisation leaves early with byte steps; the
// error-diffusion routines get steps counted in samples, and the Bayer routines get byte steps
// again. Zero noise selects separate instantiations, so the noise tables are built only when
// needed. A separate query reports the scratch size for a width, noise and dither type, and is
// meant to be called before the reduction.
template <Pair P, LayoutCode L>
StatusCode reduceBits(const SampleT<P.src>* pSrc, int32_t srcStep, SampleT<P.dst>* pDst, int32_t dstStep, RoiSize roi,
                      uint32_t noise, DitherType ditherType, int32_t levels, uint8_t* pBuffer) {
  // The order of these tests decides which status a call with several bad arguments gets: a null
  // image pointer wins over a bad size, and that over bad noise, levels or dither type. The
  // scratch pointer is not tested here, since not every path uses it.
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  // Tested before the dither type is looked at, so a noise of 101 fails even when no dithering is
  // asked for.
  if (noise > 100u) return StatusNoiseRange;
  // The unsigned casts turn a negative count into a huge one, so -1 becomes 4294967295 and fails
  // the upper bound. The limit depends on the sample pair.
  if (uint32_t(levels) < 2u || uint32_t(levels) > maxLevels(P)) return StatusBadLevels;
  // DitherBayer has to remain the greatest dither value: one added after it would be rejected
  // here.
  if (ditherType > DitherBayer) return StatusBadDitherType;
  // At least 1 from here on, because levels below 2 have already returned.
  const int32_t n = levels - 1;
  // Neither noise nor the scratch buffer is handed on, so both have no effect on the result of
  // this path.
  if (ditherType == DitherNone) return requantImage<P, L>(pSrc, srcStep, pDst, dstStep, roi, n);
  // The dithering roles take the steps of 16-bit and float images in samples.
  const int32_t ss = elementStep<SampleT<P.src>>(srcStep);
  const int32_t ds = elementStep<SampleT<P.dst>>(dstStep);
  // The error-diffusion cases return from inside the switch; only Bayer leaves it, to continue
  // below.
  switch (ditherType) {
    case DitherFloydSteinberg:
      // Noise becomes a template argument as well as a value, so the choice is made once per image
      // and not per pixel.
      return noise == 0 ? floydSteinbergImage<P, L, false>(pSrc, ss, pDst, ds, roi, n, noise, pBuffer)
                        : floydSteinbergImage<P, L, true>(pSrc, ss, pDst, ds, roi, n, noise, pBuffer);
    // Both types share one routine, which gets ditherType to tell them apart.
    case DitherJJN:
    case DitherStucki:
      return noise == 0 ? jjnStuckiImage<P, L, false>(pSrc, ss, pDst, ds, roi, n, noise, ditherType, pBuffer)
                        : jjnStuckiImage<P, L, true>(pSrc, ss, pDst, ds, roi, n, noise, ditherType, pBuffer);
    // Reached by DitherBayer alone, since DitherNone returned earlier and larger values were
    // rejected.
    default:
      break;
  }
  // DitherBayer: the four-channel roles take byte steps, the others whole
  // samples.
  if constexpr (L == C4) {
    // Both roles truncate when mapping to the destination, so noise moves only the thresholds
    // here. Without noise the scratch pointer is never read; with noise a null one yields
    // StatusNullPointer.
    return noise == 0 ? orderedImage<P, L, kBayer>(pSrc, srcStep, pDst, dstStep, roi, n, noise, pBuffer)
                      : orderedImage<P, L, kBayerC4Noise>(pSrc, srcStep, pDst, dstStep, roi, n, noise, pBuffer);
  } else {
    // Converting to samples and back drops a partial sample: a step of 101 bytes on a 16-bit image
    // becomes 50 samples, then 100 bytes. Widening before the multiplication keeps the product
    // from overflowing 32 bits.
    const int64_t sb = int64_t(ss) * int64_t(sizeof(SampleT<P.src>));
    const int64_t db = int64_t(ds) * int64_t(sizeof(SampleT<P.dst>));
    // The noisy role also changes the mapping for 16s8u and float sources by adding 0.5 before
    // truncation, so noise 1 differs from noise 0 in more than its thresholds.
    return noise == 0 ? orderedImage<P, L, kBayer>(pSrc, sb, pDst, db, roi, n, noise, pBuffer)
                      : orderedImage<P, L, kBayerNoise>(pSrc, sb, pDst, db, roi, n, noise, pBuffer);
  }
}

}  // namespace
}  // namespace zorcc::depth

using namespace zorcc::depth;

// Signed samples are worked on with 32768 added, so -32768 counts as 0 and 0 as 32768; the 8-bit
// code is the high byte of the 16-bit result.
extern "C" ZORCC_API StatusCode zoriReduceBits_16s8u_C1R(const int16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16s8u, C1>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// With Bayer dithering the three samples of a pixel share one threshold, so equal channels stay
// equal.
extern "C" ZORCC_API StatusCode zoriReduceBits_16s8u_C3R(const int16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16s8u, C3>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// Noisy Bayer truncates here but adds 0.5 in the C1, C3 and AC4 forms: a quantised 511.6 gives 511
// >> 8 = 1 here and 512 >> 8 = 2 there.
extern "C" ZORCC_API StatusCode zoriReduceBits_16s8u_C4R(const int16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16s8u, C4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// Bayer dithering leaves the fourth destination sample as it was. Its blocks of four pixels read
// that sample and write it back, so the destination must be readable too.
extern "C" ZORCC_API StatusCode zoriReduceBits_16s8u_AC4R(const int16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16s8u, AC4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// The offset is taken off again on storing, so code 0 is written as -32768 and code 65535 as
// 32767.
extern "C" ZORCC_API StatusCode zoriReduceBits_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16s, C1>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// The Bayer path handles 16 pixels, or 48 samples, at a time and loads them all before storing
// any; the remaining width % 16 pixels go one by one.
extern "C" ZORCC_API StatusCode zoriReduceBits_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16s, C3>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// Source and destination map by truncation with or without noise, so this layout differs from C3
// under Bayer in its fourth sample and in keeping the byte steps unrounded.
extern "C" ZORCC_API StatusCode zoriReduceBits_16s_C4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16s, C4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// The Bayer blocks also load the fourth source sample, although its code is discarded, so it has
// to be readable memory.
extern "C" ZORCC_API StatusCode zoriReduceBits_16s_AC4R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16s, AC4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// Unlike the signed source, this pair gets no added 0.5 under noisy Bayer dithering; noise acts on
// the thresholds alone.
extern "C" ZORCC_API StatusCode zoriReduceBits_16u8u_C1R(const uint16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16u8u, C1>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// Bayer thresholds depend on the position within the region, not within the whole image, so moving
// pSrc by one pixel shifts the pattern by one column.
extern "C" ZORCC_API StatusCode zoriReduceBits_16u8u_C3R(const uint16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16u8u, C3>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// All four samples are reduced alike, the fourth included; AC4 is the form that spares it.
extern "C" ZORCC_API StatusCode zoriReduceBits_16u8u_C4R(const uint16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16u8u, C4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// A Bayer block covers four pixels, so a width of 10 runs two blocks and then two single pixels.
extern "C" ZORCC_API StatusCode zoriReduceBits_16u8u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16u8u, AC4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// Bayer blocks store through a signed pack: code 40000 becomes 7232, and inverting bit 15 restores
// 40000. Packing it directly as signed would saturate it to 32767.
extern "C" ZORCC_API StatusCode zoriReduceBits_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16u, C1>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// Bayer thresholds are fractions of a quantising step: row 1, column 2 gives 14/15, so a sample
// moves up a step only if its remainder exceeds about 0.933 of one.
extern "C" ZORCC_API StatusCode zoriReduceBits_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16u, C3>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// At row 3, column 0 the plain Bayer threshold is a full step, so a remainder smaller than a step
// never rounds up there.
extern "C" ZORCC_API StatusCode zoriReduceBits_16u_C4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16u, C4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// Noise of 25 shifts each Bayer threshold by up to a quarter of a step either way, so some fall
// below zero and others above a full step.
extern "C" ZORCC_API StatusCode zoriReduceBits_16u_AC4R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k16u, AC4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// The Bayer path first holds float samples to -1..2, which keeps the later conversion to integer
// in range for wild inputs.
extern "C" ZORCC_API StatusCode zoriReduceBits_32f16s_C1R(const float* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k32f16s, C1>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// The source step counts bytes of 4-byte samples, so a tightly packed row of width w needs 12 * w,
// against 6 * w in the destination.
extern "C" ZORCC_API StatusCode zoriReduceBits_32f16s_C3R(const float* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k32f16s, C3>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// Noisy Bayer truncates the scaled value, so 127.6 gives 127 here, where the C3 and AC4 forms add
// 0.5 and give 128.
extern "C" ZORCC_API StatusCode zoriReduceBits_32f16s_C4R(const float* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k32f16s, C4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// With noise, one Bayer threshold is drawn per pixel and shared by the three samples that are
// written.
extern "C" ZORCC_API StatusCode zoriReduceBits_32f16s_AC4R(const float* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k32f16s, AC4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// Codes above the destination range, as from samples over 1, are saturated on storing in the Bayer
// blocks instead of wrapping.
extern "C" ZORCC_API StatusCode zoriReduceBits_32f16u_C1R(const float* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k32f16u, C1>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// The two steps are rounded down separately under Bayer: 4-byte units for the source, 2-byte units
// for the destination.
extern "C" ZORCC_API StatusCode zoriReduceBits_32f16u_C3R(const float* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k32f16u, C3>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// Under Bayer dithering both byte steps are used exactly as given, without rounding to whole
// samples.
extern "C" ZORCC_API StatusCode zoriReduceBits_32f16u_C4R(const float* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k32f16u, C4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// On the Bayer path the fourth float of each pixel has no influence on the output.
extern "C" ZORCC_API StatusCode zoriReduceBits_32f16u_AC4R(const float* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k32f16u, AC4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// Under Bayer, the block path and the single-pixel tail do the same arithmetic in the same order,
// so a pixel's code must not depend on where the blocks end.
extern "C" ZORCC_API StatusCode zoriReduceBits_32f8u_C1R(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k32f8u, C1>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// For the error-diffusion types, noise of 10 draws thresholds from 40 to 60 percent of a step,
// centred on the usual half.
extern "C" ZORCC_API StatusCode zoriReduceBits_32f8u_C3R(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k32f8u, C3>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// The noise tables are refilled from seed 0 on every noisy Bayer call, so the same input and
// arguments give the same output.
extern "C" ZORCC_API StatusCode zoriReduceBits_32f8u_C4R(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k32f8u, C4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// In the Bayer blocks a byte mask keeps the top byte of each 32-bit pixel, which is the fourth
// sample in little-endian order.
extern "C" ZORCC_API StatusCode zoriReduceBits_32f8u_AC4R(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k32f8u, AC4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// With one-byte samples the rounding to whole samples changes nothing: a step of 101 stays 101.
extern "C" ZORCC_API StatusCode zoriReduceBits_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k8u, C1>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// Each block of 16 Bayer pixels spreads four thresholds over twelve samples as 0001, 1122 and
// 2333, matching the interleaved channels.
extern "C" ZORCC_API StatusCode zoriReduceBits_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k8u, C3>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// Bayer noise has no effect on how codes are mapped here; only the choice between the lower and
// the upper level can change.
extern "C" ZORCC_API StatusCode zoriReduceBits_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k8u, C4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}
// A noisy Bayer call with a null pBuffer fails before any row is written.
extern "C" ZORCC_API StatusCode zoriReduceBits_8u_AC4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                                 RoiSize roiSize, uint32_t noise, DitherType ditherType,
                                                 int32_t levels, uint8_t* pBuffer) {
  return reduceBits<k8u, AC4>(pSrc, srcStep, pDst, dstStep, roiSize, noise, ditherType, levels, pBuffer);
}

// Checks its arguments, then reports the scratch bytes for one width. Neither height nor levels is
// asked for, so one buffer serves images of any height with the same width, noise and dither type.
// *pSize is written only on success.
extern "C" ZORCC_API StatusCode zoriReduceBitsGetBufferSize(uint32_t channelCode, int32_t width, uint32_t noise,
                                                            DitherType ditherType, int32_t* pSize) {
  if (pSize == nullptr) return StatusNullPointer;
  if (width < 1) return StatusBadSize;
  // Only 1, 3, 4 and 9 pass; 2, for instance, is refused. The code is validated but does not enter
  // the size, so all accepted layouts get the same answer.
  if (channelCode > 9u || (channelCode != 1u && channelCode != 3u && channelCode != 4u && channelCode != 9u))
    return StatusBadChannelCode;
  // Same limits on noise and dither type as the reduction itself, so a pair accepted here is not
  // refused there.
  if (noise > 100u) return StatusNoiseRange;
  if (ditherType > DitherBayer) return StatusBadDitherType;
  const int64_t size = reduceBitsBufferSize(width, noise, ditherType);
  // The size is computed in 64 bits so that a very large width is caught here; it returns the same
  // status as a width below 1.
  if (size > INT32_MAX) return StatusBadSize;
  *pSize = int32_t(size);
  return StatusOk;
}

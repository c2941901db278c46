// The analog YUV 4:4:4 kernels, both directions: the row forms of the
// exports for the shared row engine, the three-pass planar forward row, the
// planar inverse row with its overlap test and the three-to-four-channel
// inverse row with its aligned steps.
#pragma once

#include <tmmintrin.h>

#include <array>
#include <cstdint>

#include "frame/rows.h"
#include "frame/simd.h"
#include "yuv/yuv_forms.h"
#include "yuv/yuv_rows.h"

namespace zorcc::yuv {

// ---------------------------------------------------------------------------
// Row forms
// ---------------------------------------------------------------------------

inline constexpr DifferenceParams kDiffFloor{1, 0, 32767};
inline constexpr DifferenceParams kDiffHalf{1, 32768, 32768};

// 16-pixel blocks over 16 floor(W/16) pixels, or 16 and then 8 over
// 8 floor(W/8) (the same arithmetic as 8 at a time).
template <LaneForm F, auto Tail>
using Blocks16Row = RowForm<LaneBlock<F>, kStep16, 16, Tail>;
template <LaneForm F, auto Tail>
using Blocks8Row = RowForm<LaneBlock<F>, kStep16 | kStep8, 8, Tail>;

using RgbToYuvFormC3 = Blocks16Row<lanes::q15Direct, YuvQ16DifferenceForm<kDiffFloor>>;
using RgbToYuvFormC3P3 = Blocks8Row<lanes::q15Direct, YuvQ16DifferenceForm<kDiffFloor>>;
using RgbToYuvFormAC4 = Blocks8Row<lanes::q16Difference<kDiffHalf>, YuvQ16DifferenceForm<kDiffHalf>>;
using RgbToYuvFormAC4P4 = Blocks8Row<lanes::q15HalfStep, YuvQ16DifferenceForm<kDiffHalf>>;

using YuvToRgbFormC3 = Blocks8Row<lanes::invUnitStep, YuvInvQ16Form<YuvInvQ16Weights, kRoundRB>>;
using YuvToRgbFormAC4 =
    Blocks8Row<lanes::invQ16<YuvInvQ16Weights, kRoundRB>, YuvInvQ16Form<YuvInvQ16Weights, kRoundRB>>;
using YuvToRgbFormC3C4 = Blocks8Row<lanes::invEighthStep, YuvInvQ16Form<YuvInvQ16Weights, kRoundAll>>;
using YuvToRgbFormP3C3 =
    Blocks16Row<lanes::invHalfStep<YuvInvQ13Weights>, YuvInvQ16Form<YuvInvQ16LowWeights, kRoundNone>>;
using YuvToRgbFormP3 = Blocks16Row<lanes::invQ16<YuvInvQ16LowWeights, kRoundNone>,
                                   YuvInvQ16Form<YuvInvQ16LowWeights, kRoundNone>>;
using YuvToRgbFormP3Scalar = ScalarRow<YuvInvQ16Form<YuvInvQ16LowWeights, kRoundNone>>;

// ---------------------------------------------------------------------------
// Row kernels
// ---------------------------------------------------------------------------

// Planar to planar forward: the Y row, then the U row, then the V row, each
// from the R, G, B rows; 16-pixel blocks in the direct form, the rest in the
// exact direct form.
inline void RgbToYuvRowP3(const uint8_t* const src[3], uint8_t* const dst[3], int32_t width) {
  constexpr auto exact = std::array{exactDirectY, exactDirectU, exactDirectV};
  auto pass = [&]<int C>() {
    int32_t x = 0;
    for (; x + 16 <= width; x += 16) {
      __m128i r[2], g[2], b[2];
      loadPlaneHigh<16>(src[0] + x, r[0], r[1]);
      loadPlaneHigh<16>(src[1] + x, g[0], g[1]);
      loadPlaneHigh<16>(src[2] + x, b[0], b[1]);
      simd::store16(dst[C] + x, _mm_packus_epi16(lanes::q15DirectOne<C>(r[0], g[0], b[0]),
                                                 lanes::q15DirectOne<C>(r[1], g[1], b[1])));
    }
    for (; x < width; ++x) dst[C][x] = exact[C](src[0][x], src[1][x], src[2][x]);
  };
  pass.template operator()<0>();
  pass.template operator()<1>();
  pass.template operator()<2>();
}

// Byte 3 of every pixel of a four-byte row to a plane.
inline void fourthBytesRow(const uint8_t* src, uint8_t* dst, int32_t width) {
  int32_t x = 0;
  for (; x + 16 <= width; x += 16) simd::store16(dst + x, fourthBytes16(src + int64_t(x) * 4));
  for (; x < width; ++x) dst[x] = src[int64_t(x) * 4 + 3];
}

// Whether two rows of `bytes` bytes share a byte.
inline bool rowsOverlap(const uint8_t* a, const uint8_t* b, int64_t bytes) {
  const uintptr_t x = addressOf(a), y = addressOf(b);
  return x < y + uint64_t(bytes) && y < x + uint64_t(bytes);
}

// Planar to planar inverse: 16 pixels at a time when no destination row
// shares a byte with a source row or another destination row, else pixel by
// pixel (each pixel read before it is written). Both give the same values.
inline void YuvToRgbRowP3(const uint8_t* const src[3], uint8_t* const dst[3], int32_t width) {
  bool overlap = false;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) overlap = overlap || rowsOverlap(dst[i], src[j], width);
    for (int j = i + 1; j < 3; ++j) overlap = overlap || rowsOverlap(dst[i], dst[j], width);
  }
  const PlanesIn s{{src[0], src[1], src[2]}};
  const PlanesOut d{dst[0], dst[1], dst[2]};
  if (overlap) convertRow<YuvToRgbFormP3Scalar>(s, d, width);
  else convertRow<YuvToRgbFormP3>(s, d, width);
}

// Pixel order to four channels with alpha: 16-pixel blocks with aligned
// accesses on a row whose source and destination addresses are multiples
// of 16, then 8-pixel blocks; both compute the same form.
inline void YuvToRgbRowC3C4(const uint8_t* src, uint8_t* dst, int32_t width, uint8_t alpha) {
  const PixelIn<kRgb3> s{src};
  const PixelOut<kRgb4> d{dst, alpha};
  if (isAligned16(src) && isAligned16(dst)) convertRow<YuvToRgbFormC3C4, true>(s, d, width);
  else convertRow<YuvToRgbFormC3C4>(s, d, width);
}

}  // namespace zorcc::yuv

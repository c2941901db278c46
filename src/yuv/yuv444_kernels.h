// The analog YUV 4:4:4 engine, both directions: one row kernel that runs a
// row form's block steps (16 and then 8 pixels, as the form enables them)
// over the leading pixels of a row and its scalar form over the rest, on any
// pairing of pixel-order and planar sides; and the three-pass planar
// forward row.
#pragma once

#include <tmmintrin.h>

#include <array>
#include <cstdint>

#include "frame/rows.h"
#include "frame/simd.h"
#include "yuv/yuv_forms.h"
#include "yuv/yuv_pixels.h"

namespace zorcc::yuv {

using Tri = std::array<uint8_t, 3>;

// ---------------------------------------------------------------------------
// Sides
// ---------------------------------------------------------------------------

// Pixel-order source of Ch bytes per pixel; channels 0..2 are converted.
template <int Ch>
struct PixelIn {
  const uint8_t* p;
  template <int N, bool Aligned>
  Lanes16 load(int32_t x) const {
    return loadPixels<Ch, N, Aligned>(p + int64_t(x) * Ch);
  }
  Tri at(int32_t x) const {
    const uint8_t* q = p + int64_t(x) * Ch;
    return {q[0], q[1], q[2]};
  }
};

struct PlanesIn {
  const uint8_t* p[3];
  template <int N, bool Aligned>
  Lanes16 load(int32_t x) const {
    Lanes16 v;
    loadPlaneHigh<N, Aligned>(p[0] + x, v.lo.a, v.hi.a);
    loadPlaneHigh<N, Aligned>(p[1] + x, v.lo.b, v.hi.b);
    loadPlaneHigh<N, Aligned>(p[2] + x, v.lo.c, v.hi.c);
    return v;
  }
  Tri at(int32_t x) const { return {p[0][x], p[1][x], p[2][x]}; }
};

// Pixel-order destination; F says what the fourth byte gets.
template <int Ch, Fourth F>
struct PixelOut {
  uint8_t* p;
  uint8_t fourth = 0;
  template <int N, bool Aligned>
  void store(int32_t x, const Lanes16& v) const {
    storePixels<Ch, F, N, Aligned>(p + int64_t(x) * Ch, v, fourth);
  }
  void put(int32_t x, const Tri& v) const {
    uint8_t* q = p + int64_t(x) * Ch;
    q[0] = v[0], q[1] = v[1], q[2] = v[2];
    if constexpr (F == Fourth::Value) q[3] = fourth;
  }
};

struct PlanesOut {
  uint8_t* p[3];
  template <int N, bool Aligned>
  void store(int32_t x, const Lanes16& v) const {
    const __m128i c[3] = {_mm_packus_epi16(v.lo.a, v.hi.a), _mm_packus_epi16(v.lo.b, v.hi.b),
                          _mm_packus_epi16(v.lo.c, v.hi.c)};
    for (int i = 0; i < 3; ++i) {
      if constexpr (N == 16) simd::store16<Aligned>(p[i] + x, c[i]);
      else simd::store8(p[i] + x, c[i]);
    }
  }
  void put(int32_t x, const Tri& v) const { p[0][x] = v[0], p[1][x] = v[1], p[2][x] = v[2]; }
};

// Row r of a plane set whose planes share one step: the row loop walks
// plane 0, and the other planes' rows lie at the same offset.
template <typename T>
struct SharedStepPlanes {
  T* const* plane;
  T* at(int i, const T* row0) const { return plane[i] + (row0 - plane[0]); }
};

// ---------------------------------------------------------------------------
// Row forms
// ---------------------------------------------------------------------------

using LaneForm = Lanes3 (*)(__m128i, __m128i, __m128i);

// Block steps a row form runs, widest first; the 8-pixel step covers what
// the 16-pixel steps left, so 16 then 8 covers the first 8 floor(W / 8)
// pixels with the same arithmetic as 8 at a time.
enum Steps : unsigned { kNoSteps = 0, kStep16 = 1, kStep8 = 2 };

// A lane form on N = 16 or 8 pixels (with 8, only lo).
template <LaneForm F>
struct LaneBlock {
  template <int N>
  static Lanes16 run(const Lanes16& in) {
    const Lanes3 lo = F(in.lo.a, in.lo.b, in.lo.c);
    return {lo, N == 16 ? F(in.hi.a, in.hi.b, in.hi.c) : lo};
  }
};

template <auto F>
constexpr Tri triOf(const Tri& in) {
  const auto v = F(in[0], in[1], in[2]);
  if constexpr (requires { v.y; }) return {v.y, v.u, v.v};
  else return {v.r, v.g, v.b};
}

// A row form: the block path's lane form and steps, and the scalar form of
// the remaining pixels.
template <class Block, unsigned S, auto Tail>
struct RowForm {
  static constexpr unsigned steps = S;
  template <int N>
  static Lanes16 block(const Lanes16& v) {
    return Block::template run<N>(v);
  }
  static Tri tail(const Tri& v) { return triOf<Tail>(v); }
};
struct NoBlock {};

// One row. Aligned16: the 16-pixel steps use aligned loads and stores (the
// caller has tested the row addresses).
template <class Form, bool Aligned16 = false, class Src, class Dst>
inline void convertRow(const Src s, const Dst d, int32_t width) {
  int32_t x = 0;
  if constexpr ((Form::steps & kStep16) != 0) {
    for (; x + 16 <= width; x += 16)
      d.template store<16, Aligned16>(x, Form::template block<16>(s.template load<16, Aligned16>(x)));
  }
  if constexpr ((Form::steps & kStep8) != 0) {
    for (; x + 8 <= width; x += 8)
      d.template store<8, false>(x, Form::template block<8>(s.template load<8, false>(x)));
  }
  for (; x < width; ++x) d.put(x, Form::tail(s.at(x)));
}

// Row forms of the 4:4:4 kernels.
inline constexpr DifferenceParams kDiffFloor{1, 0, 32767};
inline constexpr DifferenceParams kDiffHalf{1, 32768, 32768};

using RgbToYuvFormC3 = RowForm<LaneBlock<lanes::q15Direct>, kStep16, YuvQ16DifferenceForm<kDiffFloor>>;
using RgbToYuvFormC3P3 =
    RowForm<LaneBlock<lanes::q15Direct>, kStep16 | kStep8, YuvQ16DifferenceForm<kDiffFloor>>;
using RgbToYuvFormAC4 =
    RowForm<LaneBlock<lanes::q16Difference<kDiffHalf>>, kStep16 | kStep8, YuvQ16DifferenceForm<kDiffHalf>>;
using RgbToYuvFormAC4P4 =
    RowForm<LaneBlock<lanes::q15HalfStep>, kStep16 | kStep8, YuvQ16DifferenceForm<kDiffHalf>>;

using YuvToRgbFormC3 =
    RowForm<LaneBlock<lanes::invUnitStep>, kStep16 | kStep8, YuvInvQ16Form<YuvInvQ16Weights, kRoundRB>>;
using YuvToRgbFormAC4 = RowForm<LaneBlock<lanes::invQ16<YuvInvQ16Weights, kRoundRB>>, kStep16 | kStep8,
                                YuvInvQ16Form<YuvInvQ16Weights, kRoundRB>>;
using YuvToRgbFormC3C4 =
    RowForm<LaneBlock<lanes::invEighthStep>, kStep16 | kStep8, YuvInvQ16Form<YuvInvQ16Weights, kRoundAll>>;
using YuvToRgbFormP3C3 = RowForm<LaneBlock<lanes::invHalfStep<YuvInvQ13Weights>>, kStep16,
                                 YuvInvQ16Form<YuvInvQ16LowWeights, kRoundNone>>;
using YuvToRgbFormP3 = RowForm<LaneBlock<lanes::invQ16<YuvInvQ16LowWeights, kRoundNone>>, kStep16,
                               YuvInvQ16Form<YuvInvQ16LowWeights, kRoundNone>>;
using YuvToRgbFormP3Scalar = RowForm<NoBlock, kNoSteps, YuvInvQ16Form<YuvInvQ16LowWeights, kRoundNone>>;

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
  const PlanesOut d{{dst[0], dst[1], dst[2]}};
  if (overlap) convertRow<YuvToRgbFormP3Scalar>(s, d, width);
  else convertRow<YuvToRgbFormP3>(s, d, width);
}

// Pixel order to four channels with alpha: 16-pixel blocks with aligned
// accesses on a row whose source and destination addresses are multiples
// of 16, then 8-pixel blocks; both compute the same form.
inline void YuvToRgbRowC3C4(const uint8_t* src, uint8_t* dst, int32_t width, uint8_t alpha) {
  const PixelIn<3> s{src};
  const PixelOut<4, Fourth::Value> d{dst, alpha};
  if (isAligned16(src) && isAligned16(dst)) convertRow<YuvToRgbFormC3C4, true>(s, d, width);
  else convertRow<YuvToRgbFormC3C4>(s, d, width);
}

}  // namespace zorcc::yuv

// The analog YUV 4:2:0 forward engine: RGB (pixel order or planes) or BGR
// with a fourth byte to a luma plane and U, V planes with one sample per
// 2 x 2 block. The region goes by row pairs; in each, the kernel's block form
// covers its leading columns 16 at a time (and then one group of 8 where the
// kernel says), its scalar form the remaining whole blocks. An odd last
// column or row is never visited.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/simd.h"
#include "yuv/yuv420_forms.h"
#include "yuv/yuv_rows.h"

namespace zorcc::yuv {

using QuadBlockForm = QuadLanes (*)(const Lanes3 top[2], const Lanes3 bottom[2]);
using QuadForm = Quad8 (*)(const Quad&);

// A kernel: the block form (or none), the columns it covers, the scalar form.
enum class BlockColumns : uint8_t {
  None,
  Eights,    // 8 floor(W/8): 16 at a time, then one group of 8
  Sixteens,  // 16 floor(W/16)
};
template <QuadBlockForm Block, BlockColumns Columns, QuadForm Scalar>
struct Encode420Kernel {
  static constexpr BlockColumns columns = Columns;
  static QuadLanes block(const Lanes3 top[2], const Lanes3 bottom[2]) { return Block(top, bottom); }
  static Quad8 scalar(const Quad& q) { return Scalar(q); }
};

// The rows of one row pair.
struct RowPair420 {
  uint8_t* y0;
  uint8_t* y1;
  uint8_t* u;
  uint8_t* v;
};

// One row pair of w columns (w >= 1): the whole blocks of columns
// 0 .. 2 floor(w/2) - 1.
template <class K, bool Aligned = false, class Src>
inline void encode420RowPair(const Src top, const Src bottom, const RowPair420& d, int32_t w) {
  int32_t x = 0;
  if constexpr (K::columns != BlockColumns::None) {
    const int32_t end = K::columns == BlockColumns::Eights ? w / 8 * 8 : w / 16 * 16;
    for (; x + 16 <= end; x += 16) {
      const Lanes16 t = top.template load<16, Aligned>(x), b = bottom.template load<16, Aligned>(x);
      const Lanes3 tl[2] = {t.lo, t.hi}, bl[2] = {b.lo, b.hi};
      const QuadLanes q = K::block(tl, bl);
      simd::store16<Aligned>(d.y0 + x, _mm_packus_epi16(q.yTop[0], q.yTop[1]));
      simd::store16<Aligned>(d.y1 + x, _mm_packus_epi16(q.yBottom[0], q.yBottom[1]));
      const __m128i uv = _mm_packus_epi16(q.u, q.v);
      simd::store8(d.u + x / 2, uv);
      simd::store8(d.v + x / 2, _mm_srli_si128(uv, 8));
    }
    if (x + 8 <= end) {
      const Lanes16 t = top.template load<8, false>(x), b = bottom.template load<8, false>(x);
      const Lanes3 tl[2] = {t.lo, t.lo}, bl[2] = {b.lo, b.lo};
      const QuadLanes q = K::block(tl, bl);
      simd::store8(d.y0 + x, _mm_packus_epi16(q.yTop[0], q.yTop[0]));
      simd::store8(d.y1 + x, _mm_packus_epi16(q.yBottom[0], q.yBottom[0]));
      // Lanes 0..3 of the chroma are the group's four blocks.
      const __m128i uv = _mm_packus_epi16(q.u, q.v);
      simd::store4(d.u + x / 2, uv);
      simd::store4(d.v + x / 2, _mm_srli_si128(uv, 8));
      x += 8;
    }
  }
  auto rgb = [](const Tri& t) { return Rgb8{t[0], t[1], t[2]}; };
  for (; x + 2 <= w; x += 2) {
    const Quad8 q = K::scalar(Quad{rgb(top.at(x)), rgb(top.at(x + 1)), rgb(bottom.at(x)), rgb(bottom.at(x + 1))});
    d.y0[x] = q.y[0], d.y0[x + 1] = q.y[1], d.y1[x] = q.y[2], d.y1[x + 1] = q.y[3];
    d.u[x / 2] = q.u, d.v[x / 2] = q.v;
  }
}

using RgbToYuv420KernelRowPair =
    Encode420Kernel<lanes::q14Block, BlockColumns::Eights, Yuv420Q14ScalarForm<2>>;
using RgbToYuv420KernelRowPairAligned =
    Encode420Kernel<lanes::q14Block, BlockColumns::Eights, Yuv420Q14ScalarForm<0>>;
// The planar kernel's one form, 16 columns at a time in lanes.
using RgbToYuv420KernelRowPairP3 =
    Encode420Kernel<lanes::q16DifferenceQuad<0, 131071>, BlockColumns::Sixteens, yuvDifferenceQuad<0, 131071>>;
using BgrToYuv420KernelAC4P3 =
    Encode420Kernel<lanes::q15Block, BlockColumns::Sixteens, yuvDifferenceQuad<0, 131071>>;

}  // namespace zorcc::yuv

// The analog YUV 4:2:2 forward engine: RGB (pixel order or planes) to one
// luma per pixel and one U, V pair per pixel pair, packed Y0 U Y1 V or in
// three planes. A row runs its kernel's block form over the first
// 16 floor(W/16) pixels, its pair form over the remaining pairs and its odd
// form over an odd last pixel, which gets chroma of its own.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/simd.h"
#include "yuv/yuv422_forms.h"
#include "yuv/yuv_rows.h"

namespace zorcc::yuv {

using PairBlockForm = PairLanes (*)(const Lanes3&, const Lanes3&);
using PairForm = Pair8 (*)(const Rgb8&, const Rgb8&);
using OddForm = Yuv8 (*)(int32_t, int32_t, int32_t);

// A kernel: the block form of 16 pixels, the pair form, the odd form.
template <PairBlockForm Block, PairForm Pair, OddForm Odd>
struct Encode422Kernel {
  static PairLanes block(const Lanes16& v) { return Block(v.lo, v.hi); }
  static Pair8 pair(const Tri& a, const Tri& b) { return Pair(Rgb8{a[0], a[1], a[2]}, Rgb8{b[0], b[1], b[2]}); }
  static Yuv8 odd(const Tri& a) { return Odd(a[0], a[1], a[2]); }
};

// ---------------------------------------------------------------------------
// Destinations
// ---------------------------------------------------------------------------

// Packed Y0 U Y1 V; an odd last pixel gets its Y and U only (the row holds
// 2 W bytes).
struct PackedPairsOut {
  uint8_t* p;
  template <bool Aligned>
  void block(int32_t x, const PairLanes& v) const {
    const __m128i y = _mm_packus_epi16(v.yLo, v.yHi);
    const __m128i uv = _mm_packus_epi16(v.u, v.v);                   // U 0..7, V 0..7
    const __m128i chroma = simd::zipHalves8(uv);                     // U0 V0 U1 V1 ...
    simd::store16<Aligned>(p + 2 * int64_t(x), _mm_unpacklo_epi8(y, chroma));
    simd::store16<Aligned>(p + 2 * int64_t(x) + 16, _mm_unpackhi_epi8(y, chroma));
  }
  void pair(int32_t x, const Pair8& v) const {
    uint8_t* q = p + 2 * int64_t(x);
    q[0] = v.y0, q[1] = v.u, q[2] = v.y1, q[3] = v.v;
  }
  void odd(int32_t x, const Yuv8& v) const {
    uint8_t* q = p + 2 * int64_t(x);
    q[0] = v.y, q[1] = v.u;
  }
};

// A luma plane and U, V planes of ceil(W/2) samples; an odd last pixel's
// own chroma goes to chroma column (W - 1) / 2.
struct HalfChromaOut {
  uint8_t* y;
  uint8_t* u;
  uint8_t* v;
  template <bool Aligned>
  void block(int32_t x, const PairLanes& c) const {
    simd::store16<Aligned>(y + x, _mm_packus_epi16(c.yLo, c.yHi));
    const __m128i uv = _mm_packus_epi16(c.u, c.v);
    simd::store8(u + x / 2, uv);
    simd::store8(v + x / 2, _mm_srli_si128(uv, 8));
  }
  void pair(int32_t x, const Pair8& c) const {
    y[x] = c.y0, y[x + 1] = c.y1, u[x / 2] = c.u, v[x / 2] = c.v;
  }
  void odd(int32_t x, const Yuv8& c) const { y[x] = c.y, u[x / 2] = c.u, v[x / 2] = c.v; }
};

// One row of w pixels (w may be the pixel count of a whole image taken as
// one row). Aligned: the block loads and the luma stores are aligned.
template <class K, bool Aligned = false, class Src, class Dst>
inline void encode422Row(const Src s, const Dst d, int32_t w) {
  int32_t x = 0;
  for (; x + 16 <= w; x += 16) d.template block<Aligned>(x, K::block(s.template load<16, Aligned>(x)));
  for (; x + 2 <= w; x += 2) d.pair(x, K::pair(s.at(x), s.at(x + 1)));
  if (x < w) d.odd(x, K::odd(s.at(x)));
}

// The kernels.
using RgbToYuv422KernelC3C2 =
    Encode422Kernel<lanes::q15Pair<1>, yuvDifferencePair<32768, 32768>, YuvQ16DifferenceForm<DifferenceParams{1, 32768, 32768}>>;
using RgbToYuv422KernelC3P3 =
    Encode422Kernel<lanes::q15Pair<0>, yuvDifferencePair<0, 65535>, Yuv422Q15OddPixelForm<16383, 32767>>;
using RgbToYuv422KernelC3P3Aligned =
    Encode422Kernel<lanes::q14Pair, Yuv422Q15PairForm<0>, Yuv422Q15OddPixelForm<16383, 32767>>;
using RgbToYuv422KernelP3 =
    Encode422Kernel<lanes::planarQ15Pair, yuvDifferencePair<0, 65535>, Yuv422Q15OddPixelForm<0, 0>>;

}  // namespace zorcc::yuv

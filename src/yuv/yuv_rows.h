// The row engine of the analog YUV conversions that write one value triple
// per pixel (every 4:4:4 conversion and the 4:2:2 and 4:2:0 inverses): the
// sides that read and write a row, and one row kernel that runs a row form's
// block steps over the leading pixels and its scalar forms over the rest.
#pragma once

#include <tmmintrin.h>

#include <array>
#include <cstdint>
#include <utility>

#include "frame/rgb_side.h"
#include "frame/rows.h"
#include "frame/simd.h"
#include "yuv/yuv_forms.h"

namespace zorcc::yuv {

using Tri = std::array<uint8_t, 3>;

// Three channels of up to 16 pixels in 16-bit lanes: lo pixels 0..7, hi
// pixels 8..15.
struct Lanes16 {
  Lanes3 lo, hi;
};

// One byte plane's N = 16, 8 or 4 samples, times 2^8 (each byte in the high
// half of its lane, as every lane form takes them).
template <int N, bool Aligned = false>
inline void loadPlaneHigh(const uint8_t* p, __m128i& lo, __m128i& hi) {
  const __m128i z = _mm_setzero_si128();
  const __m128i v = N == 16 ? simd::load16<Aligned>(p) : N == 8 ? simd::load8(p) : simd::load4(p);
  lo = _mm_unpacklo_epi8(z, v);
  hi = N == 16 ? _mm_unpackhi_epi8(z, v) : lo;
}

// Channel 3 of 16 pixels of four bytes.
inline __m128i fourthBytes16(const uint8_t* p) {
  const __m128i pick = _mm_setr_epi8(3, 7, 11, 15, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128,
                                     -128);
  const __m128i a = _mm_unpacklo_epi32(_mm_shuffle_epi8(simd::load16(p), pick),
                                       _mm_shuffle_epi8(simd::load16(p + 16), pick));
  const __m128i b = _mm_unpacklo_epi32(_mm_shuffle_epi8(simd::load16(p + 32), pick),
                                       _mm_shuffle_epi8(simd::load16(p + 48), pick));
  return _mm_unpacklo_epi64(a, b);
}

// ---------------------------------------------------------------------------
// Sources: load<N, Aligned>(x) gives pixels x .. x + N - 1 (N = 16, 8 or 4)
// as lanes of the samples times 2^8, at(x) pixel x, last(w) the odd last
// pixel of a row of w.
// ---------------------------------------------------------------------------

// Pixel-order source of three or four bytes per pixel; the layout's R, G
// and B are the form's first, second and third inputs.
template <PixelLayout L>
struct PixelIn {
  PixelReader<L> reader;
  explicit PixelIn(const uint8_t* p) : reader{p} {}
  template <int N, bool Aligned>
  Lanes16 load(int32_t x) const {
    const simd::HighWords3 w = reader.template loadHigh<N, Aligned>(x);
    return {{w.lo0, w.lo1, w.lo2}, {w.hi0, w.hi1, w.hi2}};
  }
  Tri at(int32_t x) const {
    const Rgb8 v = reader.at(x);
    return {v.r, v.g, v.b};
  }
  Tri last(int32_t w) const { return at(w - 1); }
};

// Three full-width planes.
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
  Tri last(int32_t w) const { return at(w - 1); }
};

// A luma plane and two chroma planes of half width: chroma sample k serves
// pixels 2k and 2k + 1 (an odd last pixel has a sample of its own).
struct HalfChromaIn {
  const uint8_t* y;
  const uint8_t* u;
  const uint8_t* v;
  template <int N, bool Aligned>
  Lanes16 load(int32_t x) const {
    Lanes16 out;
    loadPlaneHigh<N, Aligned>(y + x, out.lo.a, out.hi.a);
    loadDoubled<N>(u + x / 2, out.lo.b, out.hi.b);
    loadDoubled<N>(v + x / 2, out.lo.c, out.hi.c);
    return out;
  }
  Tri at(int32_t x) const { return {y[x], u[x / 2], v[x / 2]}; }
  Tri last(int32_t w) const { return at(w - 1); }

 private:
  // N / 2 chroma samples, each times 2^8 in two adjacent lanes.
  template <int N>
  static void loadDoubled(const uint8_t* c, __m128i& lo, __m128i& hi) {
    const __m128i v = N == 16 ? simd::load8(c) : N == 8 ? simd::load4(c) : _mm_cvtsi32_si128(c[0] | (c[1] << 8));
    const __m128i twice = _mm_unpacklo_epi8(v, v);
    lo = _mm_unpacklo_epi8(_mm_setzero_si128(), twice);
    hi = _mm_unpackhi_epi8(_mm_setzero_si128(), twice);
  }
};

// Packed Y0 U Y1 V pairs; a row of w pixels covers 2w bytes, the last pair
// of an odd w cut after its U.
struct PackedPairsIn {
  const uint8_t* p;
  template <int N, bool Aligned>
  Lanes16 load(int32_t x) const {
    static_assert(N == 16 || N == 8);
    using simd::detail::maskVector;
    // Lane j (pixel j of 8): Y at byte 2j, U at 4 (j / 2) + 1, V at
    // 4 (j / 2) + 3, each into the high half of its lane.
    const __m128i my = _mm_setr_epi8(-128, 0, -128, 2, -128, 4, -128, 6, -128, 8, -128, 10, -128, 12, -128, 14);
    const __m128i mu = _mm_setr_epi8(-128, 1, -128, 1, -128, 5, -128, 5, -128, 9, -128, 9, -128, 13, -128, 13);
    const __m128i mv = _mm_setr_epi8(-128, 3, -128, 3, -128, 7, -128, 7, -128, 11, -128, 11, -128, 15, -128, 15);
    const uint8_t* q = p + 2 * int64_t(x);
    const __m128i a = simd::load16<Aligned>(q);
    Lanes16 out;
    out.lo = {_mm_shuffle_epi8(a, my), _mm_shuffle_epi8(a, mu), _mm_shuffle_epi8(a, mv)};
    if constexpr (N == 16) {
      const __m128i b = simd::load16<Aligned>(q + 16);
      out.hi = {_mm_shuffle_epi8(b, my), _mm_shuffle_epi8(b, mu), _mm_shuffle_epi8(b, mv)};
    } else {
      out.hi = out.lo;
    }
    return out;
  }
  Tri at(int32_t x) const {
    const uint8_t* pair = p + 4 * int64_t(x / 2);
    return {pair[2 * (x % 2)], pair[1], pair[3]};
  }
  // The odd last pixel: its Y and U are the row's last two bytes, its V the
  // byte before them (the previous pair's).
  Tri last(int32_t w) const {
    const uint8_t* end = p + 2 * int64_t(w);
    return {end[-2], end[-1], end[-3]};
  }
};

// ---------------------------------------------------------------------------
// Destinations: store<N, Aligned>(x, lanes) and put(x, triple)
// ---------------------------------------------------------------------------

// Pixel-order destination: the form's first, second and third results go to
// the layout's R, G and B; F says what a fourth byte gets (kept, or the
// alpha `fourth`).
template <PixelLayout L, Fourth F = (L.bytes == 3 ? Fourth::None : Fourth::Alpha)>
struct PixelOut {
  PixelWriter<L, F> writer;
  explicit PixelOut(uint8_t* p, uint8_t fourth = 0) : writer{p, fourth} {}
  template <int N, bool Aligned>
  void store(int32_t x, const Lanes16& v) const {
    writer.template storeLanes<N, Aligned>(x, v.lo, v.hi);
  }
  void put(int32_t x, const Tri& v) const { writer.put(x, Rgb8{v[0], v[1], v[2]}); }
};

// Three full-width planes.
struct PlanesOut {
  PlanesWriter writer;
  PlanesOut(uint8_t* a, uint8_t* b, uint8_t* c) : writer{{a, b, c}} {}
  template <int N, bool Aligned>
  void store(int32_t x, const Lanes16& v) const {
    static_assert(N == 16 || N == 8);
    writer.template storeLanes<N, Aligned>(x, v.lo, v.hi);
  }
  void put(int32_t x, const Tri& v) const { writer.put(x, Rgb8{v[0], v[1], v[2]}); }
};

// Row r of a plane set whose planes share one step: the row loop walks
// plane 0, and the other planes' rows lie at the same offset.
template <typename T>
struct SharedStepPlanes {
  T* const* plane;
  T* at(int i, const T* row0) const { return plane[i] + (row0 - plane[0]); }
};

// ---------------------------------------------------------------------------
// Row forms and the row kernel
// ---------------------------------------------------------------------------

using LaneForm = Lanes3 (*)(__m128i, __m128i, __m128i);

// Block steps a row form runs, widest first, each covering what the wider
// one left of the block pixels.
enum Steps : unsigned { kNoSteps = 0, kStep16 = 1, kStep8 = 2, kStep4 = 4 };

// A lane form on N = 16, 8 or 4 pixels (below 16, only lo).
template <LaneForm F>
struct LaneBlock {
  template <int N>
  static Lanes16 run(const Lanes16& in) {
    const Lanes3 lo = F(in.lo.a, in.lo.b, in.lo.c);
    return {lo, N == 16 ? F(in.hi.a, in.hi.b, in.hi.c) : lo};
  }
};
struct NoBlock {};

template <auto F>
constexpr Tri triOf(const Tri& in) {
  const auto v = F(in[0], in[1], in[2]);
  if constexpr (requires { v.y; }) return {v.y, v.u, v.v};
  else return {v.r, v.g, v.b};
}

// A row form: the block path's lane form and steps over the first
// Unit floor(W / Unit) pixels, Pair for the pixels after them up to the
// last even count, Odd for an odd last pixel.
template <class Block, unsigned S, int Unit, auto Pair, auto Odd = Pair>
struct RowForm {
  static constexpr unsigned steps = S;
  static constexpr int unit = Unit;
  template <int N>
  static Lanes16 block(const Lanes16& v) {
    return Block::template run<N>(v);
  }
  static Tri pair(const Tri& v) { return triOf<Pair>(v); }
  static Tri odd(const Tri& v) { return triOf<Odd>(v); }
};
template <auto F>
using ScalarRow = RowForm<NoBlock, kNoSteps, 1, F>;

// One row of width pixels. Aligned16: the 16-pixel steps use aligned loads
// and stores (the caller has tested the row addresses).
template <class Form, bool Aligned16 = false, class Src, class Dst>
inline void convertRow(const Src s, const Dst d, int32_t width) {
  int32_t x = 0;
  if constexpr (Form::steps != kNoSteps) {
    const int32_t end = width / Form::unit * Form::unit;
    if constexpr ((Form::steps & kStep16) != 0) {
      for (; x + 16 <= end; x += 16)
        d.template store<16, Aligned16>(x, Form::template block<16>(s.template load<16, Aligned16>(x)));
    }
    if constexpr ((Form::steps & kStep8) != 0) {
      for (; x + 8 <= end; x += 8) d.template store<8, false>(x, Form::template block<8>(s.template load<8, false>(x)));
    }
    if constexpr ((Form::steps & kStep4) != 0) {
      for (; x + 4 <= end; x += 4) d.template store<4, false>(x, Form::template block<4>(s.template load<4, false>(x)));
    }
  }
  for (const int32_t even = width & ~1; x < even; ++x) d.put(x, Form::pair(s.at(x)));
  if (x < width) d.put(x, Form::odd(s.last(width)));
}

}  // namespace zorcc::yuv

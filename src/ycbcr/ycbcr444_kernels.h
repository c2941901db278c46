// The 4:4:4 conversion engine, both directions: one row kernel that runs a
// form's block steps (16, 8 and 4 pixels, as the form enables them) over the
// leading pixels of a row and its scalar tail over the rest, on any pairing
// of pixel-order and planar sides.
#pragma once

#include <cstdint>
#include <type_traits>

#include "frame/rgb_side.h"
#include "frame/rows.h"
#include "frame/simd.h"
#include "ycbcr/forms.h"

namespace zorcc {

// The R, G, B results of an inverse block step before the saturating packs:
// lanes of pixels 0..7 (lo) and 8..15 (hi, in 16-pixel steps only).
struct RgbResults {
  Lanes3 lo, hi;
};

// ---------------------------------------------------------------------------
// Sides: the shared pixel-order and planar sides. The pixel-order readers
// take the nine-mask de-interleave (fewer instructions where the form keeps
// few constants in registers); a pixel-order Y, Cb, Cr side is a kPixel3 or
// kPixel4 one.
// ---------------------------------------------------------------------------

template <PixelLayout L>
using PixelIn = PixelReader<L, Deinterleave::Gather>;

// A pixel-order source for the forms that take their samples times 2^8 in
// 16-bit lanes (Fwd601Vec16): its block loads give them straight from the
// interleaved bytes.
template <PixelLayout L>
struct HighWordsIn {
  PixelReader<L> pixels;

  HighWordsIn rowOf(int64_t row, int64_t step) const { return {pixels.rowOf(row, step)}; }
  template <int N, bool Aligned = false>
  simd::HighWords3 load(int64_t x) const {
    return pixels.template loadHigh<N, Aligned>(x);
  }
  Rgb8 at(int64_t x) const { return pixels.at(x); }
};

// A block step's result to its destination: bytes as they are, inverse
// results packed by the side.
template <int N, bool Aligned, class Dst>
inline void storeBlock(const Dst& d, int64_t x, const simd::Bytes3& v) {
  d.template store<N, Aligned>(x, v);
}
template <int N, bool Aligned, class Dst>
inline void storeBlock(const Dst& d, int64_t x, const RgbResults& v) {
  d.template storeLanes<N, Aligned>(x, v.lo, v.hi);
}

// ---------------------------------------------------------------------------
// Forms on 16 pixels of bytes
// ---------------------------------------------------------------------------

// N pixels (16, or 8 or 4 in lanes 0..N-1; the upper half is then not
// computed).
template <VecLuma L, VecChroma C, int N>
inline simd::Bytes3 fwdBytes(const simd::Bytes3& rgb) {
  auto half = [](__m128i r, __m128i g, __m128i b) {
    const Lanes3 c = fwdVecCbCrLanes<C>(r, g, b);
    return Lanes3{fwdVecYLanes<L>(r, g, b), c.a, c.b};
  };
  // Luma scaled by 2^8 and chroma by 2^7 (Fwd601Vec16): the bytes go
  // straight into the high half of their lanes, and half of that is the
  // chroma's scale.
  auto scaledHalf = [](__m128i r8, __m128i g8, __m128i b8) {
    const Lanes3 c = fwdVecCbCrScaledLanes<C>(_mm_srli_epi16(r8, 1), _mm_srli_epi16(g8, 1), _mm_srli_epi16(b8, 1));
    return Lanes3{fwdVecYScaledLanes<L>(r8, g8, b8), c.a, c.b};
  };
  constexpr bool kScaled = L.p == 8 && L.term != Term::Rounded && C.p == 7;
  const __m128i z = _mm_setzero_si128();
  auto lanesOf = [&](bool hi) {
    if constexpr (kScaled) {
      auto s8 = [&](__m128i v) { return hi ? _mm_unpackhi_epi8(z, v) : _mm_unpacklo_epi8(z, v); };
      return scaledHalf(s8(rgb.c0), s8(rgb.c1), s8(rgb.c2));
    } else {
      auto w = [&](__m128i v) { return hi ? simd::widenHi8(v) : simd::widenLo8(v); };
      return half(w(rgb.c0), w(rgb.c1), w(rgb.c2));
    }
  };
  const Lanes3 lo = lanesOf(false);
  const Lanes3 hi = N == 16 ? lanesOf(true) : lo;
  return {packClamped<L.lo, L.hi>(lo.a, hi.a), packClamped<C.lo, C.hi>(lo.b, hi.b),
          packClamped<C.lo, C.hi>(lo.c, hi.c)};
}

// The same from samples already in 16-bit lanes times 2^8 (HighWordsIn),
// for the forms that take them so: luma scaled by 2^8 with floor terms,
// chroma by 2^7.
template <VecLuma L, VecChroma C, int N>
inline simd::Bytes3 fwdBytes(const simd::HighWords3& rgb) {
  static_assert(L.p == 8 && L.term != Term::Rounded && C.p == 7);
  auto half = [](__m128i r8, __m128i g8, __m128i b8) {
    const Lanes3 c = fwdVecCbCrScaledLanes<C>(_mm_srli_epi16(r8, 1), _mm_srli_epi16(g8, 1), _mm_srli_epi16(b8, 1));
    return Lanes3{fwdVecYScaledLanes<L>(r8, g8, b8), c.a, c.b};
  };
  const Lanes3 lo = half(rgb.lo0, rgb.lo1, rgb.lo2);
  const Lanes3 hi = N == 16 ? half(rgb.hi0, rgb.hi1, rgb.hi2) : lo;
  return {packClamped<L.lo, L.hi>(lo.a, hi.a), packClamped<C.lo, C.hi>(lo.b, hi.b),
          packClamped<C.lo, C.hi>(lo.c, hi.c)};
}

// A forward form whose terms take the samples times 2^7 and whose results
// need no clamp but the saturating pack, on 16 pixels of a pixel-order
// source: the samples straight from the interleaved bytes as 16-bit lanes
// times 2^8 (halved to the forms' scale), the results as lanes for the
// destination's two-channel packs.
template <VecLuma L, VecChroma C>
struct FwdHighLanesBlock {
  static_assert(L.p == 7 && C.p == 7 && L.lo == 0 && L.hi == 255 && C.lo == 0 && C.hi == 255);
  template <int N, bool Aligned, class Src>
  static RgbResults fromSide(const Src& s, int64_t x) {
    const simd::HighWords3 w = s.template loadHigh<N, Aligned>(x);
    auto half = [](__m128i r8, __m128i g8, __m128i b8) {
      const __m128i r = _mm_srli_epi16(r8, 1), g = _mm_srli_epi16(g8, 1), b = _mm_srli_epi16(b8, 1);
      const Lanes3 c = fwdVecCbCrScaledLanes<C>(r, g, b);
      return Lanes3{fwdVecYScaledLanes<L>(r, g, b), c.a, c.b};
    };
    const Lanes3 lo = half(w.lo0, w.lo1, w.lo2);
    return {lo, N == 16 ? half(w.hi0, w.hi1, w.hi2) : lo};
  }
};

// N pixels (16, or 8 or 4 in lanes 0..N-1; the upper half is then not
// computed).
template <InvVec K, int N>
inline RgbResults invLanes(const simd::Bytes3& ycc) {
  const Lanes3 lo = invVecBytesLanes<K, false>(ycc.c0, ycc.c1, ycc.c2);
  return {lo, N == 16 ? invVecBytesLanes<K, true>(ycc.c0, ycc.c1, ycc.c2) : lo};
}

// The two forms as block-path templates of a row form.
template <VecLuma L, VecChroma C>
struct FwdBlock {
  template <int N, class Samples>
  static simd::Bytes3 run(const Samples& v) {
    return fwdBytes<L, C, N>(v);
  }
};
template <InvVec K>
struct InvBlock {
  template <int N>
  static RgbResults run(const simd::Bytes3& v) {
    return invLanes<K, N>(v);
  }
};
// An exact inverse form on 16 (or 8) pixels at a time, the same bits as one
// pixel at a time; it reads its source as pairs of codes, (Y, Cr) and
// (Cb, Y) of each pixel, the operands of its multiply-adds.
template <InvExact K>
struct ExactInvBlock {
  template <int N, bool Aligned, class Src>
  static RgbResults fromSide(const Src& s, int64_t x) {
    __m128i g[4];
    s.template groups<N, Aligned>(x, g);
    auto eight = [&](int i) {
      return invExactPairLanes<K>(Src::template pairs<0, 2>(g[i]), Src::template pairs<1, 0>(g[i]),
                                  Src::template pairs<0, 2>(g[i + 1]), Src::template pairs<1, 0>(g[i + 1]));
    };
    const Lanes3 lo = eight(0);
    return {lo, N == 16 ? eight(2) : lo};
  }
};
// For row forms without block steps.
struct NoBlock {
  template <int N>
  static simd::Bytes3 run(const simd::Bytes3& v) {
    return v;
  }
};

// A scalar form on one pixel; Y, Cb, Cr travel in the places of R, G, B.
template <auto F>
inline Rgb8 pixelOf(const Rgb8& in) {
  const auto v = F(in.r, in.g, in.b);
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, Ycc8>) return {v.y, v.cb, v.cr};
  else return {v.r, v.g, v.b};
}

// ---------------------------------------------------------------------------
// The row engine
// ---------------------------------------------------------------------------

// Block steps a row form runs, widest first; each later step size covers
// what the wider one left (so 16 then 8 covers the first 8 floor(W / 8)).
// kStep16Aligned: 16-pixel steps with aligned accesses, taken only on an
// image the caller found aligned and skipped otherwise.
enum Steps : unsigned { kNoSteps = 0, kStep16 = 1, kStep8 = 2, kStep4 = 4, kStep16Aligned = 8 };

// A row form: the block path's form on 16 pixels of bytes, its steps, and
// the scalar form of the remaining pixels.
template <class Block, unsigned S, auto Tail>
struct RowForm {
  static_assert((S == kNoSteps) == std::is_same_v<Block, NoBlock>);
  static constexpr unsigned steps = S;
  // N pixels of the source s from pixel x through the block form: the form
  // reads the side itself where it takes its samples its own way.
  template <int N, bool Aligned, class Src>
  static auto block(const Src& s, int64_t x) {
    if constexpr (requires { Block::template fromSide<N, Aligned>(s, x); }) {
      return Block::template fromSide<N, Aligned>(s, x);
    } else {
      return Block::template run<N>(s.template load<N, Aligned>(x));
    }
  }
  static Rgb8 tail(const Rgb8& v) { return pixelOf<Tail>(v); }
};

// `aligned16` enables the kStep16Aligned steps (planar sides only); the
// caller has tested pointers and steps. The row sides come by value: the
// byte stores of the row cannot alias a local copy, so its pointers (and
// alpha) stay in registers.
template <class Form, class Src, class Dst>
inline void convertRow(const Src s, const Dst d, int32_t width, bool aligned16 = false) {
  int32_t x = 0;
  if constexpr ((Form::steps & kStep16Aligned) != 0) {
    if (aligned16) {
      for (; x + 16 <= width; x += 16)
        storeBlock<16, true>(d, x, Form::template block<16, true>(s, x));
    }
  }
  if constexpr ((Form::steps & kStep16) != 0) {
    for (; x + 16 <= width; x += 16) storeBlock<16, false>(d, x, Form::template block<16, false>(s, x));
  }
  if constexpr ((Form::steps & kStep8) != 0) {
    for (; x + 8 <= width; x += 8) storeBlock<8, false>(d, x, Form::template block<8, false>(s, x));
  }
  if constexpr ((Form::steps & kStep4) != 0) {
    for (; x + 4 <= width; x += 4) storeBlock<4, false>(d, x, Form::template block<4, false>(s, x));
  }
  for (; x < width; ++x) d.put(x, Form::tail(s.at(x)));
}

template <class Form, class Src, class Dst>
inline void convertImage(const Src& s, int64_t srcStep, const Dst& d, int64_t dstStep, int32_t width, int32_t height,
                         bool aligned16 = false) {
  for (int32_t row = 0; row < height; ++row)
    convertRow<Form>(s.rowOf(row, srcStep), d.rowOf(row, dstStep), width, aligned16);
}

// ---------------------------------------------------------------------------
// The forms of the 4:4:4 exports
// ---------------------------------------------------------------------------

// Forward: Fwd601Vec14 on 16-pixel steps (pixel-order destinations),
// Fwd601Vec16 on the first 8 floor(W/8) pixels (planar destinations; 16 at
// a time and then 8, which is the same arithmetic on the same pixels as 8 at
// a time) or on aligned 16-pixel steps (planar to planar), Fwd601Exact for
// the rest.
using FwdVec14Row = RowForm<FwdHighLanesBlock<kFwd601Vec14Luma, kFwd601Vec14Pixel>, kStep16, Fwd601Exact>;
using FwdVec16Row = RowForm<FwdBlock<kFwd601Vec16Luma, kFwd601Vec16Chroma>, kStep16 | kStep8, Fwd601Exact>;
using FwdVec16AlignedRow = RowForm<FwdBlock<kFwd601Vec16Luma, kFwd601Vec16Chroma>, kStep16Aligned, Fwd601Exact>;
using FwdExactRow = RowForm<NoBlock, kNoSteps, Fwd601Exact>;

// Inverse. Where a form's block steps are 8 pixels, 16-pixel steps before
// them cover the same pixels with the same arithmetic; where the tail is the
// block form one pixel at a time, 8-pixel steps before it change nothing
// either.
using Inv709CSCVec13Row = RowForm<InvBlock<kInv709CSCVec13>, kStep16 | kStep8, Inv709CSCVec13>;
using Inv709CSCVec13SubRow = RowForm<InvBlock<kInv709CSCVec13Sub>, kStep16 | kStep8, Inv709CSCVec13Sub>;
using Inv601Vec12Row = RowForm<InvBlock<kInv601Vec12>, kStep16 | kStep8, Inv601RoundedLow>;
using Inv601Vec13Row = RowForm<InvBlock<kInv601Vec13>, kStep16 | kStep8, Inv601Vec13>;
using Inv601Vec13LowTailRow = RowForm<InvBlock<kInv601Vec13>, kStep16 | kStep8, Inv601RoundedLow>;
using Inv601Vec13TruncatedRow =
    RowForm<InvBlock<kInv601Vec13Truncated>, kStep16Aligned | kStep16 | kStep8 | kStep4, Inv601Rounded>;
// Inv601Truncated on every pixel: its exact lanes in 16- and 8-pixel steps.
using Inv601TruncatedRow = RowForm<ExactInvBlock<kInv601Truncated>, kStep16 | kStep8, Inv601Truncated>;

}  // namespace zorcc

// The 4:4:4 conversion engine, both directions: one row kernel that runs a
// form's block steps (16, 8 and 4 pixels, as the form enables them) over the
// leading pixels of a row and its scalar tail over the rest, on any pairing
// of pixel-order and planar sides.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "frame/rows.h"
#include "frame/simd.h"
#include "ycbcr/forms.h"
#include "ycbcr/rgb_lanes_store.h"

namespace zorcc {

using Tri = std::array<uint8_t, 3>;

// The R, G, B results of an inverse block step before the saturating packs:
// lanes of pixels 0..7 (lo) and 8..15 (hi, in 16-pixel steps only).
struct RgbResults {
  Lanes3 lo, hi;
};

// ---------------------------------------------------------------------------
// Sides
// ---------------------------------------------------------------------------

// Pixel-order source of Ch bytes per pixel; the first three are converted.
template <int Ch>
struct PixelRead {
  static_assert(Ch == 3 || Ch == 4);
  const uint8_t* p;

  PixelRead rowOf(int64_t row, int64_t step) const { return {rowAt(p, step, row)}; }

  template <int N, bool Aligned = false>
  simd::Bytes3 load(int32_t x) const {
    static_assert(N == 16 || N == 8);
    const uint8_t* q = p + int64_t(x) * Ch;
    if constexpr (Ch == 3) {
      if constexpr (N == 16) return simd::deinterleave3(simd::load16(q), simd::load16(q + 16), simd::load16(q + 32));
      else return simd::deinterleave3(simd::load16(q), simd::load8(q + 16), _mm_setzero_si128());
    } else {
      simd::Bytes4 c;
      if constexpr (N == 16) {
        c = simd::deinterleave4(simd::load16(q), simd::load16(q + 16), simd::load16(q + 32), simd::load16(q + 48));
      } else {
        c = simd::deinterleave4(simd::load16(q), simd::load16(q + 16), _mm_setzero_si128(), _mm_setzero_si128());
      }
      return {c.c0, c.c1, c.c2};
    }
  }
  Tri at(int32_t x) const {
    const uint8_t* q = p + int64_t(x) * Ch;
    return {q[0], q[1], q[2]};
  }
};

// The same source for forms that take their samples times 2^8 in 16-bit
// lanes (Fwd601Vec16): load gives them straight from the interleaved bytes.
template <int Ch>
struct PixelReadHigh {
  static_assert(Ch == 3 || Ch == 4);
  const uint8_t* p;

  PixelReadHigh rowOf(int64_t row, int64_t step) const { return {rowAt(p, step, row)}; }

  template <int N, bool Aligned = false>
  simd::HighWords3 load(int32_t x) const {
    static_assert(N == 16 || N == 8);
    const uint8_t* q = p + int64_t(x) * Ch;
    const __m128i z = _mm_setzero_si128();
    if constexpr (Ch == 3) {
      if constexpr (N == 16) {
        return simd::deinterleave3High(simd::load16(q), simd::load16(q + 16), simd::load16(q + 32));
      } else {
        return simd::deinterleave3High(simd::load16(q), simd::load8(q + 16), z);
      }
    } else {
      if constexpr (N == 16) {
        return simd::deinterleave4High(simd::load16(q), simd::load16(q + 16), simd::load16(q + 32),
                                       simd::load16(q + 48));
      } else {
        return simd::deinterleave4High(simd::load16(q), simd::load16(q + 16), z, z);
      }
    }
  }
  Tri at(int32_t x) const { return PixelRead<Ch>{p}.at(x); }
};

// What a four-byte destination pixel carries in its fourth byte.
enum class Fourth {
  None,   // three-byte pixels
  Keep,   // left as it was (block stores read the destination first)
  Alpha,  // the alpha argument
};

// Pixel-order destination; Reversed stores the three values in the opposite
// order (BGR for an R, G, B result).
template <int Ch, Fourth F, bool Reversed = false>
struct PixelWrite {
  static_assert((Ch == 3) == (F == Fourth::None));
  uint8_t* p;
  uint8_t alpha = 0;

  PixelWrite rowOf(int64_t row, int64_t step) const { return {rowAt(p, step, row), alpha}; }

  template <int N, bool Aligned = false>
  void store(int32_t x, const simd::Bytes3& v) const {
    static_assert(N == 16 || N == 8);
    uint8_t* q = p + int64_t(x) * Ch;
    const __m128i c0 = Reversed ? v.c2 : v.c0;
    const __m128i c2 = Reversed ? v.c0 : v.c2;
    if constexpr (Ch == 3) {
      const simd::Bytes3 o = simd::interleave3(c0, v.c1, c2);
      simd::store16(q, o.c0);
      if constexpr (N == 16) {
        simd::store16(q + 16, o.c1);
        simd::store16(q + 32, o.c2);
      } else {
        simd::store8(q + 16, o.c1);
      }
    } else {
      const __m128i c3 = F == Fourth::Alpha ? simd::splat8(alpha) : _mm_setzero_si128();
      const simd::Bytes4 o = simd::interleave4(c0, v.c1, c2, c3);
      const __m128i groups[4] = {o.c0, o.c1, o.c2, o.c3};
      for (int i = 0; i < N / 4; ++i) {
        __m128i g = groups[i];
        if constexpr (F == Fourth::Keep) {
          const __m128i fourth = _mm_set1_epi32(int32_t(0xFF000000u));
          g = _mm_or_si128(g, _mm_and_si128(simd::load16(q + 16 * i), fourth));
        }
        simd::store16(q + 16 * i, g);
      }
    }
  }
  // The inverse blocks' results, packed two channels at a time.
  template <int N, bool Aligned = false>
  void store(int32_t x, const RgbResults& v) const {
    static_assert(N == 16 || N == 8);
    static_assert(F != Fourth::Keep);
    uint8_t* q = p + int64_t(x) * Ch;
    const __m128i* c0 = Reversed ? &v.lo.c : &v.lo.a;
    const __m128i* c0Hi = Reversed ? &v.hi.c : &v.hi.a;
    const __m128i* c2 = Reversed ? &v.lo.a : &v.lo.c;
    const __m128i* c2Hi = Reversed ? &v.hi.a : &v.hi.c;
    const PixelLanes lanes{{*c0, *c0Hi}, {v.lo.b, v.hi.b}, {*c2, *c2Hi}};
    if constexpr (Ch == 3) storeLanes3<N>(q, lanes);
    else storeLanes4<N>(q, lanes, simd::splat8(alpha));
  }
  void put(int32_t x, const Tri& v) const {
    uint8_t* q = p + int64_t(x) * Ch;
    q[0] = v[Reversed ? 2 : 0];
    q[1] = v[1];
    q[2] = v[Reversed ? 0 : 2];
    if constexpr (F == Fourth::Alpha) q[3] = alpha;
  }
};

// Three planes sharing one step.
struct PlanesRead {
  const uint8_t* p[3];

  PlanesRead rowOf(int64_t row, int64_t step) const {
    return {{rowAt(p[0], step, row), rowAt(p[1], step, row), rowAt(p[2], step, row)}};
  }
  template <int N, bool Aligned = false>
  simd::Bytes3 load(int32_t x) const {
    auto one = [&](const uint8_t* q) {
      if constexpr (N == 16) return Aligned ? simd::load16Aligned(q + x) : simd::load16(q + x);
      else if constexpr (N == 8) return simd::load8(q + x);
      else return simd::load4(q + x);
    };
    return {one(p[0]), one(p[1]), one(p[2])};
  }
  Tri at(int32_t x) const { return {p[0][x], p[1][x], p[2][x]}; }
};

struct PlanesWrite {
  uint8_t* p[3];

  PlanesWrite rowOf(int64_t row, int64_t step) const {
    return {{rowAt(p[0], step, row), rowAt(p[1], step, row), rowAt(p[2], step, row)}};
  }
  template <int N, bool Aligned = false>
  void store(int32_t x, const simd::Bytes3& v) const {
    const __m128i c[3] = {v.c0, v.c1, v.c2};
    for (int i = 0; i < 3; ++i) {
      if constexpr (N == 16) Aligned ? simd::store16Aligned(p[i] + x, c[i]) : simd::store16(p[i] + x, c[i]);
      else if constexpr (N == 8) simd::store8(p[i] + x, c[i]);
      else simd::store4(p[i] + x, c[i]);
    }
  }
  template <int N, bool Aligned = false>
  void store(int32_t x, const RgbResults& v) const {
    const __m128i hiA = N == 16 ? v.hi.a : v.lo.a, hiB = N == 16 ? v.hi.b : v.lo.b, hiC = N == 16 ? v.hi.c : v.lo.c;
    store<N, Aligned>(x, simd::Bytes3{packClamped<0, 255>(v.lo.a, hiA), packClamped<0, 255>(v.lo.b, hiB),
                                      packClamped<0, 255>(v.lo.c, hiC)});
  }
  void put(int32_t x, const Tri& v) const {
    p[0][x] = v[0];
    p[1][x] = v[1];
    p[2][x] = v[2];
  }
};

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

// The same from samples already in 16-bit lanes times 2^8 (PixelReadHigh),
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
// For row forms without block steps.
struct NoBlock {
  template <int N>
  static simd::Bytes3 run(const simd::Bytes3& v) {
    return v;
  }
};

template <auto F>
inline Tri triOf(const Tri& in) {
  const auto v = F(in[0], in[1], in[2]);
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
  template <int N>
  static auto block(const simd::Bytes3& v) {
    return Block::template run<N>(v);
  }
  // Block steps of sources that give their samples as 16-bit lanes.
  template <int N>
  static simd::Bytes3 block(const simd::HighWords3& v) {
    return Block::template run<N>(v);
  }
  static Tri tail(const Tri& v) { return triOf<Tail>(v); }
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
        d.template store<16, true>(x, Form::template block<16>(s.template load<16, true>(x)));
    }
  }
  if constexpr ((Form::steps & kStep16) != 0) {
    for (; x + 16 <= width; x += 16) d.template store<16>(x, Form::template block<16>(s.template load<16>(x)));
  }
  if constexpr ((Form::steps & kStep8) != 0) {
    for (; x + 8 <= width; x += 8) d.template store<8>(x, Form::template block<8>(s.template load<8>(x)));
  }
  if constexpr ((Form::steps & kStep4) != 0) {
    for (; x + 4 <= width; x += 4) d.template store<4>(x, Form::template block<4>(s.template load<4>(x)));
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
using FwdVec14Row = RowForm<FwdBlock<kFwd601Vec14Luma, kFwd601Vec14Pixel>, kStep16, Fwd601Exact>;
using FwdVec16Row = RowForm<FwdBlock<kFwd601Vec16Luma, kFwd601Vec16Chroma>, kStep16 | kStep8, Fwd601Exact>;
using FwdVec16AlignedRow = RowForm<FwdBlock<kFwd601Vec16Luma, kFwd601Vec16Chroma>, kStep16Aligned, Fwd601Exact>;
using FwdExactRow = RowForm<NoBlock, kNoSteps, Fwd601Exact>;

// Row kernels, one row of `width` pixels.
inline void RgbToYCbCrRowC3(const uint8_t* src, uint8_t* dst, int32_t width) {
  convertRow<FwdVec14Row>(PixelRead<3>{src}, PixelWrite<3, Fourth::None>{dst}, width);
}
inline void RgbToYCbCrRowAC4(const uint8_t* src, uint8_t* dst, int32_t width) {
  convertRow<FwdVec14Row>(PixelRead<4>{src}, PixelWrite<4, Fourth::Keep>{dst}, width);
}
inline void RgbToYCbCrRowC3P3(const uint8_t* src, uint8_t* const dst[3], int32_t width) {
  convertRow<FwdVec16Row>(PixelReadHigh<3>{src}, PlanesWrite{{dst[0], dst[1], dst[2]}}, width);
}
inline void RgbToYCbCrRowAC4P3(const uint8_t* src, uint8_t* const dst[3], int32_t width) {
  convertRow<FwdVec16Row>(PixelReadHigh<4>{src}, PlanesWrite{{dst[0], dst[1], dst[2]}}, width);
}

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
using Inv601TruncatedRow = RowForm<NoBlock, kNoSteps, Inv601Truncated>;

inline void YCbCrToRgbRowAC4(const uint8_t* src, uint8_t* dst, int32_t width) {
  convertRow<Inv601TruncatedRow>(PixelRead<4>{src}, PixelWrite<4, Fourth::Keep>{dst}, width);
}
inline void YCbCrToRgbRowP3C4(const uint8_t* const src[3], uint8_t* dst, int32_t width, uint8_t alpha) {
  convertRow<Inv601Vec13LowTailRow>(PlanesRead{{src[0], src[1], src[2]}}, PixelWrite<4, Fourth::Alpha>{dst, alpha},
                                    width);
}

}  // namespace zorcc

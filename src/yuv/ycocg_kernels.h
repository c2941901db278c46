// The YCoCg engine, both directions: a pixel-order side (three or four 8-bit
// or signed 16-bit samples a pixel) and a planar side (three planes Y, Co,
// Cg of one shared step: signed 16-bit, signed 32-bit or 8-bit offset form).
// Each row runs its kernel's block plan (which block widths an aligned row
// and any other row take) and converts what the blocks leave one pixel at a
// time. Every path runs the same steps of the same transform, so a pixel's
// value never depends on its column or on the row's alignment.
#pragma once

#include <tmmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "frame/rgb_side.h"
#include "frame/rows.h"
#include "frame/simd.h"
#include "yuv/ycocg_forms.h"
#include "zorcc.h"

namespace zorcc::ycocg {

// ---------------------------------------------------------------------------
// Kernel descriptions
// ---------------------------------------------------------------------------

enum class Transform : uint8_t { Plain, Lifting };
// U8Offset: the 8-bit planes of the offset form (chroma stored as value + 128).
enum class Sample : uint8_t { U8, S16, S32, U8Offset };
// Memory order of a pixel's first three samples.
enum class Order : uint8_t { Bgr, Rgb };

// When a row takes the aligned blocks: its row starts (source and all three
// planes, or all three planes and the destination) on 16-byte boundaries
// and, as the rule says, the width at least 8 or 16, or a positive multiple
// of 8. Never: every row takes the other blocks.
enum class AlignRule : uint8_t { Never, Always, WidthAtLeast8, WidthAtLeast16, WidthMultipleOf8 };

// Block widths of a row: blocks of `first` pixels, then blocks of `then`
// over what they leave (0: none).
struct Blocks {
  int first, then;
};

struct Plan {
  AlignRule rule;
  Blocks aligned;  // an aligned row
  Blocks other;    // every other row (first 0: pixel by pixel)
  int minWidth;    // other rows of a narrower image convert pixel by pixel
  bool stream;     // aligned blocks store the wide side with non-temporal stores
};

struct Kernel {
  Transform transform;
  int bits;  // width of the arithmetic's lanes: 16 or 32
  Sample pixel;
  int channels;  // 3, or 4: a source's fourth sample is not read, a destination's is alpha
  Order order;
  Sample planes;
  Plan plan;
};

template <Sample S>
using SampleT = std::conditional_t<S == Sample::S16, int16_t, std::conditional_t<S == Sample::S32, int32_t, uint8_t>>;

template <Kernel K>
using TransformOf = std::conditional_t<K.transform == Transform::Plain, YCoCgTransform, YCoCgRevLifting>;

constexpr bool alignedRuleHolds(AlignRule rule, int64_t width) {
  switch (rule) {
    case AlignRule::Never: return false;
    case AlignRule::Always: return true;
    case AlignRule::WidthAtLeast8: return width >= 8;
    case AlignRule::WidthAtLeast16: return width >= 16;
    case AlignRule::WidthMultipleOf8: return width > 0 && width % 8 == 0;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Byte shuffles between interleaved samples and lanes
// ---------------------------------------------------------------------------

namespace lanes {

using simd::detail::Mask;

// A fixed number of vectors (std::array would drop the vector type's
// attributes).
template <size_t N>
struct Vecs {
  __m128i v[N];
  __m128i& operator[](size_t i) { return v[i]; }
  const __m128i& operator[](size_t i) const { return v[i]; }
  static constexpr size_t size() { return N; }
};

constexpr Mask clearedMask() {
  Mask m{};
  for (auto& b : m) b = -128;
  return m;
}
constexpr bool isCleared(const Mask& m) {
  for (auto b : m)
    if (b >= 0) return false;
  return true;
}

// 16-bit lane k of the result takes the sample of channel `channel` of
// pixel first + k (k < pixels), zero-extended, from vector `part` of the
// interleaved block (pixelBytes a pixel, sampleBytes a sample).
constexpr Mask gatherMask(int pixelBytes, int sampleBytes, int channel, int first, int pixels, int part) {
  Mask m = clearedMask();
  for (int k = 0; k < pixels; ++k)
    for (int j = 0; j < sampleBytes; ++j) {
      const int at = (first + k) * pixelBytes + channel * sampleBytes + j - 16 * part;
      if (at >= 0 && at < 16) m[size_t(2 * k + j)] = int8_t(at);
    }
  return m;
}

// Vector `part` of the interleaved block, its bytes of channel `channel`
// taken from a vector whose lane i (sampleBytes wide) holds pixel i.
constexpr Mask scatterMask(int channels, int sampleBytes, int channel, int part) {
  Mask m = clearedMask();
  const int pixelBytes = channels * sampleBytes;
  for (int j = 0; j < 16; ++j) {
    const int at = 16 * part + j;
    const int pixel = at / pixelBytes, c = at % pixelBytes / sampleBytes, b = at % sampleBytes;
    if (c == channel && pixel * sampleBytes + b < 16) m[size_t(j)] = int8_t(pixel * sampleBytes + b);
  }
  return m;
}

template <Mask M>
[[gnu::always_inline]] inline __m128i orShuffled(__m128i acc, __m128i v) {
  if constexpr (isCleared(M)) return acc;
  else return _mm_or_si128(acc, _mm_shuffle_epi8(v, simd::detail::maskVector<M>()));
}

template <int PixelBytes, int SampleBytes, int Channel, int First, int Pixels, size_t NV>
[[gnu::always_inline]] inline __m128i gather(const Vecs<NV>& v) {
  return [&]<size_t... P>(std::index_sequence<P...>) {
    __m128i acc = _mm_setzero_si128();
    ((acc = orShuffled<gatherMask(PixelBytes, SampleBytes, Channel, First, Pixels, int(P))>(acc, v[P])), ...);
    return acc;
  }(std::make_index_sequence<NV>{});
}

template <int Channels, int SampleBytes, int Part>
[[gnu::always_inline]] inline __m128i scatter(const Vecs<size_t(Channels)>& ch) {
  return [&]<size_t... C>(std::index_sequence<C...>) {
    __m128i acc = _mm_setzero_si128();
    ((acc = orShuffled<scatterMask(Channels, SampleBytes, int(C), Part)>(acc, ch[C])), ...);
    return acc;
  }(std::make_index_sequence<size_t(Channels)>{});
}

// The Bytes bytes at p (a multiple of 8) as vectors: whole vectors with
// aligned loads when the block starts on a 16-byte boundary, a last half
// vector by an 8-byte load. Nothing past the block is read.
template <int Bytes, bool Aligned>
[[gnu::always_inline]] inline Vecs<size_t((Bytes + 15) / 16)> loadBlock(const void* at) {
  static_assert(Bytes % 8 == 0);
  const auto* p = static_cast<const uint8_t*>(at);
  Vecs<size_t((Bytes + 15) / 16)> v;
  for (int i = 0; i < Bytes / 16; ++i) v[size_t(i)] = simd::load16<Aligned>(p + 16 * i);
  if constexpr (Bytes % 16 != 0) v[Bytes / 16] = simd::load8(p + Bytes / 16 * 16);
  return v;
}

template <bool Aligned, bool Stream>
[[gnu::always_inline]] inline void put16(void* at, __m128i v) {
  auto* p = static_cast<uint8_t*>(at);
  if constexpr (Stream) simd::stream16(p, v);
  else simd::store16<Aligned>(p, v);
}

template <int Bytes, bool Aligned, bool Stream, size_t NV>
[[gnu::always_inline]] inline void storeBlock(void* at, const Vecs<NV>& v) {
  static_assert(Bytes % 8 == 0 && NV == size_t((Bytes + 15) / 16));
  static_assert(!Stream || Bytes % 16 == 0, "streaming blocks are whole vectors");
  auto* p = static_cast<uint8_t*>(at);
  for (int i = 0; i < Bytes / 16; ++i) put16<Aligned, Stream>(p + 16 * i, v[size_t(i)]);
  if constexpr (Bytes % 16 != 0) simd::store8(p + Bytes / 16 * 16, v[Bytes / 16]);
}

// Signed 16-bit lanes 0..3 (Lo) or 4..7 (Hi) sign-extended to 32 bits.
inline __m128i widenLo16(__m128i v) { return _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16); }
inline __m128i widenHi16(__m128i v) { return _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16); }

// The low 16 bits of the 32-bit lanes of lo (lanes 0..3) and hi (4..7).
inline __m128i lowHalves(__m128i lo, __m128i hi) {
  const __m128i m = _mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -128, -128, -128, -128, -128, -128, -128, -128);
  return _mm_unpacklo_epi64(_mm_shuffle_epi8(lo, m), _mm_shuffle_epi8(hi, m));
}

// Signed 16-bit pixel order, three or four samples a pixel (the 8-bit sides
// are the shared PixelReader and PixelWriter): channels in memory order,
// 16-bit lanes, lane i holding pixel i of a block of four or eight.
template <int Ch, int N, bool Aligned>
[[gnu::always_inline]] inline Vecs<3> readSigned16(const int16_t* p) {
  static_assert(N == 4 || N == 8);
  const auto v = loadBlock<N * Ch * 2, Aligned>(p);
  if constexpr (Ch == 4) {
    // Two pixels a vector: transpose by unpacks.
    auto quad = [](__m128i a, __m128i b, __m128i& c01, __m128i& c23) {
      const __m128i t0 = _mm_unpacklo_epi16(a, b), t1 = _mm_unpackhi_epi16(a, b);
      c01 = _mm_unpacklo_epi16(t0, t1);  // channel 0 of pixels 0..3, then channel 1
      c23 = _mm_unpackhi_epi16(t0, t1);  // channel 2 of pixels 0..3, then channel 3
    };
    __m128i c01, c23;
    quad(v[0], v[1], c01, c23);
    if constexpr (N == 4) return {{c01, _mm_unpackhi_epi64(c01, c01), c23}};
    __m128i d01, d23;
    quad(v[2], v[3], d01, d23);
    return {{_mm_unpacklo_epi64(c01, d01), _mm_unpackhi_epi64(c01, d01), _mm_unpacklo_epi64(c23, d23)}};
  } else {
    return {{gather<Ch * 2, 2, 0, 0, N>(v), gather<Ch * 2, 2, 1, 0, N>(v), gather<Ch * 2, 2, 2, 0, N>(v)}};
  }
}

// The fourth sample of a four-sample pixel is `alpha` (all lanes alike).
template <int Ch, int N, bool Aligned, bool Stream>
[[gnu::always_inline]] inline void writeSigned16(int16_t* p, const Vecs<3>& c, __m128i alpha) {
  static_assert(N == 4 || N == 8);
  constexpr int bytes = N * Ch * 2;
  Vecs<size_t((bytes + 15) / 16)> v;
  if constexpr (Ch == 4) {
    const __m128i c01 = _mm_unpacklo_epi16(c[0], c[1]), c23 = _mm_unpacklo_epi16(c[2], alpha);
    v[0] = _mm_unpacklo_epi32(c01, c23);
    v[1] = _mm_unpackhi_epi32(c01, c23);
    if constexpr (N == 8) {
      const __m128i d01 = _mm_unpackhi_epi16(c[0], c[1]), d23 = _mm_unpackhi_epi16(c[2], alpha);
      v[2] = _mm_unpacklo_epi32(d01, d23);
      v[3] = _mm_unpackhi_epi32(d01, d23);
    }
  } else {
    [&]<size_t... P>(std::index_sequence<P...>) {
      ((v[P] = scatter<3, 2, int(P)>(c)), ...);
    }(std::make_index_sequence<v.size()>{});
  }
  storeBlock<bytes, Aligned, Stream>(p, v);
}

}  // namespace lanes

// ---------------------------------------------------------------------------
// The pixel-order side: R, G, B of a block or of one pixel
// ---------------------------------------------------------------------------

template <Kernel K>
constexpr PixelLayout kLayout = K.channels == 3 ? (K.order == Order::Bgr ? kBgr3 : kRgb3)
                                                : (K.order == Order::Bgr ? kBgr4 : kRgb4);

template <Kernel K>
inline RgbLanes rgbOfMemory(const lanes::Vecs<3>& c) {
  constexpr PixelLayout L = kLayout<K>;
  return {c[size_t(L.r)], c[size_t(L.g)], c[size_t(L.b)]};
}

// N pixels (4, 8 or 16) as 16-bit lanes, eight pixels a group.
template <Kernel K, int N, bool Aligned>
[[gnu::always_inline]] inline void readRgb(const SampleT<K.pixel>* s, RgbLanes (&out)[(N + 7) / 8]) {
  if constexpr (K.pixel == Sample::U8) {
    const simd::Bytes3 c = PixelReader<kLayout<K>, Deinterleave::Gather>{s}.template load<N, Aligned>(0);
    out[0] = {simd::widenLo8(c.c0), simd::widenLo8(c.c1), simd::widenLo8(c.c2)};
    if constexpr (N == 16) out[1] = {simd::widenHi8(c.c0), simd::widenHi8(c.c1), simd::widenHi8(c.c2)};
  } else {
    static_assert(K.pixel == Sample::S16 && N <= 8);
    out[0] = rgbOfMemory<K>(lanes::readSigned16<K.channels, N, Aligned>(s));
  }
}

// N pixels from their R, G, B results in 16-bit lanes: 8-bit samples
// saturated, signed 16-bit samples as they are.
template <Kernel K, int N, bool Aligned, bool Stream>
[[gnu::always_inline]] inline void writeRgb(SampleT<K.pixel>* d, const RgbLanes (&v)[(N + 7) / 8],
                                            SampleT<K.pixel> alpha, __m128i alphaLanes) {
  if constexpr (K.pixel == Sample::U8) {
    static_assert(!Stream);
    constexpr Fourth F = K.channels == 4 ? Fourth::Alpha : Fourth::None;
    const RgbLanes& hi = v[(N + 7) / 8 - 1];
    PixelWriter<kLayout<K>, F>{d, alpha}.template storeLanes<N, Aligned>(0, Lanes3{v[0].r, v[0].g, v[0].b},
                                                                          Lanes3{hi.r, hi.g, hi.b});
  } else {
    static_assert(K.pixel == Sample::S16 && N <= 8);
    constexpr PixelLayout L = kLayout<K>;
    lanes::Vecs<3> c;
    c[size_t(L.r)] = v[0].r, c[size_t(L.g)] = v[0].g, c[size_t(L.b)] = v[0].b;
    lanes::writeSigned16<K.channels, N, Aligned, Stream>(d, c, alphaLanes);
  }
}

// One sample by memcpy: a byte step need not be a whole number of samples,
// so a row of 16-bit or 32-bit samples may start anywhere.
template <typename T>
inline int32_t sampleAt(const T* p, int i) {
  T v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(p) + i * int(sizeof(T)), sizeof(T));
  return int32_t(v);
}
template <typename T>
inline void putSample(T* p, int i, T v) {
  std::memcpy(reinterpret_cast<uint8_t*>(p) + i * int(sizeof(T)), &v, sizeof(T));
}

template <Kernel K>
inline RgbValue rgbAt(const SampleT<K.pixel>* s) {
  if constexpr (K.pixel == Sample::U8) {
    const Rgb8 v = PixelReader<kLayout<K>>{s}.at(0);
    return {v.r, v.g, v.b};
  } else {
    constexpr PixelLayout L = kLayout<K>;
    return {sampleAt(s, L.r), sampleAt(s, L.g), sampleAt(s, L.b)};
  }
}

// 8-bit results saturated, signed 16-bit ones as their low 16 bits.
template <Kernel K>
inline void putRgb(SampleT<K.pixel>* d, const RgbValue& v, SampleT<K.pixel> alpha) {
  if constexpr (K.pixel == Sample::U8) {
    constexpr Fourth F = K.channels == 4 ? Fourth::Alpha : Fourth::None;
    PixelWriter<kLayout<K>, F>{d, alpha}.put(0, Rgb8{saturateU8(v.r), saturateU8(v.g), saturateU8(v.b)});
  } else {
    constexpr PixelLayout L = kLayout<K>;
    putSample(d, L.r, int16_t(wrapTo<16>(v.r)));
    putSample(d, L.g, int16_t(wrapTo<16>(v.g)));
    putSample(d, L.b, int16_t(wrapTo<16>(v.b)));
    if constexpr (K.channels == 4) putSample(d, 3, alpha);
  }
}

// ---------------------------------------------------------------------------
// Forward: pixel order to planes
// ---------------------------------------------------------------------------

template <Kernel K>
inline void forwardPixel(const SampleT<K.pixel>* s, SampleT<K.planes>* y, SampleT<K.planes>* co,
                         SampleT<K.planes>* cg) {
  using P = SampleT<K.planes>;
  const RgbValue in = rgbAt<K>(s);
  const YccValue v = TransformOf<K>::template forward<ScalarArith<K.bits>>(in.r, in.g, in.b);
  auto narrow = [](int32_t x, bool chroma) -> P {
    if constexpr (K.planes == Sample::U8Offset) return chroma ? saturateU8(x + kChromaOffset) : uint8_t(x);
    // The plain transform's Co and Cg of 32768 do not fit 16 bits: they
    // saturate.
    else if constexpr (K.planes == Sample::S16 && K.bits == 32) return saturateS16(x);
    else return P(x);
  };
  putSample(y, 0, narrow(v.y, false));
  putSample(co, 0, narrow(v.co, true));
  putSample(cg, 0, narrow(v.cg, true));
}

template <Kernel K, int N, bool Aligned>
[[gnu::always_inline]] inline void forwardBlock(const SampleT<K.pixel>* s, SampleT<K.planes>* y,
                                                SampleT<K.planes>* co, SampleT<K.planes>* cg) {
  using T = TransformOf<K>;
  constexpr bool stream = K.plan.stream && Aligned;
  if constexpr (K.planes == Sample::U8Offset && N == 16) {
    // Byte lanes all the way.
    static_assert(K.pixel == Sample::U8 && K.transform == Transform::Plain);
    const simd::Bytes3 in = PixelReader<kLayout<K>, Deinterleave::Gather>{s}.template load<16, Aligned>(0);
    const YccLanes out = YCoCgOffset8::forwardBytes(in.c0, in.c1, in.c2);
    simd::store16(y, out.y);
    simd::store16(co, out.co);
    simd::store16(cg, out.cg);
    return;
  }
  RgbLanes groups[(N + 7) / 8];
  readRgb<K, N, Aligned>(s, groups);
  SampleT<K.planes>* planes[3] = {y, co, cg};
  for (int gi = 0; gi < (N + 7) / 8; ++gi) {
    const int at = 8 * gi;
    const RgbLanes& in = groups[gi];
    if constexpr (K.bits == 16) {
      const YccLanes v = T::template forward<Lanes16>(in.r, in.g, in.b);
      const __m128i out[3] = {v.y, v.co, v.cg};
      for (int i = 0; i < 3; ++i) {
        if constexpr (K.planes == Sample::U8Offset) {
          // Y is at most 255; chroma + 128 is 1..256, 256 saturating to 255.
          const __m128i lane = i == 0 ? out[i] : _mm_add_epi16(out[i], _mm_set1_epi16(kChromaOffset));
          const __m128i bytes = simd::packUnsigned8(lane, lane);
          if constexpr (N >= 8) simd::store8(planes[i] + at, bytes);
          else simd::store4(planes[i] + at, bytes);
        } else if constexpr (N >= 8) {
          simd::store16<Aligned>(reinterpret_cast<uint8_t*>(planes[i] + at), out[i]);
        } else {
          simd::store8(reinterpret_cast<uint8_t*>(planes[i] + at), out[i]);
        }
      }
    } else {
      // Signed 16-bit samples in 32-bit lanes, four pixels a vector.
      const YccLanes lo = T::template forward<Lanes32>(lanes::widenLo16(in.r), lanes::widenLo16(in.g),
                                                       lanes::widenLo16(in.b));
      YccLanes hi = lo;
      if constexpr (N >= 8)
        hi = T::template forward<Lanes32>(lanes::widenHi16(in.r), lanes::widenHi16(in.g), lanes::widenHi16(in.b));
      const __m128i outLo[3] = {lo.y, lo.co, lo.cg}, outHi[3] = {hi.y, hi.co, hi.cg};
      for (int i = 0; i < 3; ++i) {
        if constexpr (K.planes == Sample::S32) {
          lanes::put16<Aligned, stream>(planes[i] + at, outLo[i]);
          if constexpr (N >= 8) lanes::put16<Aligned, stream>(planes[i] + at + 4, outHi[i]);
        } else {
          static_assert(K.planes == Sample::S16);
          const __m128i narrowed = simd::packSigned16(outLo[i], outHi[i]);
          if constexpr (N >= 8) simd::store16<Aligned>(reinterpret_cast<uint8_t*>(planes[i] + at), narrowed);
          else simd::store8(reinterpret_cast<uint8_t*>(planes[i] + at), narrowed);
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Inverse: planes to pixel order
// ---------------------------------------------------------------------------

template <Kernel K>
inline void inversePixel(const SampleT<K.planes>* y, const SampleT<K.planes>* co, const SampleT<K.planes>* cg,
                         SampleT<K.pixel>* d, SampleT<K.pixel> alpha) {
  const int32_t chromaOffset = K.planes == Sample::U8Offset ? kChromaOffset : 0;
  putRgb<K>(d,
            TransformOf<K>::template inverse<ScalarArith<K.bits>>(sampleAt(y, 0), sampleAt(co, 0) - chromaOffset,
                                                                  sampleAt(cg, 0) - chromaOffset),
            alpha);
}

// Eight (or, for N == 4, four) samples of a 16-bit-lane plane as 16-bit
// lanes.
template <Sample S, int Pixels, bool Aligned>
[[gnu::always_inline]] inline __m128i planeLanes16(const SampleT<S>* p) {
  const auto* b = reinterpret_cast<const uint8_t*>(p);
  if constexpr (S == Sample::U8Offset) {
    return simd::widenLo8(Pixels >= 8 ? simd::load8(b) : simd::load4(b));
  } else {
    static_assert(S == Sample::S16);
    return Pixels >= 8 ? simd::load16<Aligned>(b) : simd::load8(b);
  }
}

template <Kernel K, int N, bool Aligned>
[[gnu::always_inline]] inline void inverseBlock(const SampleT<K.planes>* y, const SampleT<K.planes>* co,
                                                const SampleT<K.planes>* cg, SampleT<K.pixel>* d,
                                                SampleT<K.pixel> alpha, __m128i alphaLanes) {
  using T = TransformOf<K>;
  constexpr bool stream = K.plan.stream && Aligned;
  constexpr int groups = (N + 7) / 8;
  RgbLanes res[groups];
  if constexpr (K.planes == Sample::U8Offset && N == 16) {
    // Sixteen bytes a plane, widened in two halves.
    const __m128i chroma = _mm_set1_epi16(kChromaOffset);
    const __m128i vy = simd::load16(y), vco = simd::load16(co), vcg = simd::load16(cg);
    res[0] = T::template inverse<Lanes16>(simd::widenLo8(vy), _mm_sub_epi16(simd::widenLo8(vco), chroma),
                                          _mm_sub_epi16(simd::widenLo8(vcg), chroma));
    res[1] = T::template inverse<Lanes16>(simd::widenHi8(vy), _mm_sub_epi16(simd::widenHi8(vco), chroma),
                                          _mm_sub_epi16(simd::widenHi8(vcg), chroma));
  } else if constexpr (K.bits == 16) {
    for (int gi = 0; gi < groups; ++gi) {
      const int at = 8 * gi;
      constexpr int pixels = N < 8 ? N : 8;
      __m128i vy = planeLanes16<K.planes, pixels, Aligned>(y + at);
      __m128i vco = planeLanes16<K.planes, pixels, Aligned>(co + at);
      __m128i vcg = planeLanes16<K.planes, pixels, Aligned>(cg + at);
      if constexpr (K.planes == Sample::U8Offset) {
        vco = _mm_sub_epi16(vco, _mm_set1_epi16(kChromaOffset));
        vcg = _mm_sub_epi16(vcg, _mm_set1_epi16(kChromaOffset));
      }
      res[gi] = T::template inverse<Lanes16>(vy, vco, vcg);
    }
  } else {
    // Signed 32-bit planes, four pixels a vector; the low halves of the
    // results form the 16-bit lanes.
    static_assert(K.planes == Sample::S32 && K.pixel == Sample::S16 && N <= 8);
    auto quad = [&](int at) {
      return T::template inverse<Lanes32>(simd::load16<Aligned>(reinterpret_cast<const uint8_t*>(y + at)),
                                          simd::load16<Aligned>(reinterpret_cast<const uint8_t*>(co + at)),
                                          simd::load16<Aligned>(reinterpret_cast<const uint8_t*>(cg + at)));
    };
    const RgbLanes lo = quad(0);
    const RgbLanes hi = N >= 8 ? quad(4) : lo;
    res[0] = {lanes::lowHalves(lo.r, hi.r), lanes::lowHalves(lo.g, hi.g), lanes::lowHalves(lo.b, hi.b)};
  }
  writeRgb<K, N, Aligned, stream>(d, res, alpha, alphaLanes);
}

// ---------------------------------------------------------------------------
// Rows and images
// ---------------------------------------------------------------------------

// Runs block(integral_constant<N>, bool_constant<Aligned>, x) over the
// leading pixels of a row as the plan says and pixel(x) over the rest.
template <Plan P, typename Block, typename Pixel>
[[gnu::always_inline]] inline void planRow(int64_t w, bool rowAligned, Block&& block, Pixel&& pixel) {
  int64_t x = 0;
  auto run = [&](auto blocks, auto aligned) {
    constexpr Blocks B = decltype(blocks)::value;
    if constexpr (B.first > 0)
      for (; x + B.first <= w; x += B.first) block(std::integral_constant<int, B.first>{}, aligned, x);
    if constexpr (B.then > 0)
      for (; x + B.then <= w; x += B.then) block(std::integral_constant<int, B.then>{}, aligned, x);
  };
  if (P.rule != AlignRule::Never && rowAligned && alignedRuleHolds(P.rule, w)) {
    run(std::integral_constant<Blocks, P.aligned>{}, std::true_type{});
  } else if (w >= P.minWidth) {
    run(std::integral_constant<Blocks, P.other>{}, std::false_type{});
  }
  for (; x < w; ++x) pixel(x);
}

template <Kernel K>
void forwardImage(const SampleT<K.pixel>* pSrc, int32_t srcStep, SampleT<K.planes>* const pDst[3], int32_t dstStep,
                  RoiSize roi) {
  for (int64_t r = 0; r < roi.height; ++r) {
    const SampleT<K.pixel>* s = rowAt(pSrc, srcStep, r);
    SampleT<K.planes>* y = rowAt(pDst[0], dstStep, r);
    SampleT<K.planes>* co = rowAt(pDst[1], dstStep, r);
    SampleT<K.planes>* cg = rowAt(pDst[2], dstStep, r);
    const bool aligned = isAligned16(s) && isAligned16(y) && isAligned16(co) && isAligned16(cg);
    planRow<K.plan>(
        roi.width, aligned,
        [&](auto n, auto a, int64_t x) {
          forwardBlock<K, decltype(n)::value, decltype(a)::value>(s + x * K.channels, y + x, co + x, cg + x);
        },
        [&](int64_t x) { forwardPixel<K>(s + x * K.channels, y + x, co + x, cg + x); });
  }
  if constexpr (K.plan.stream) _mm_sfence();
}

template <Kernel K>
void inverseImage(const SampleT<K.planes>* const pSrc[3], int32_t srcStep, SampleT<K.pixel>* pDst, int32_t dstStep,
                  RoiSize roi, SampleT<K.pixel> alpha) {
  const __m128i alphaLanes = _mm_set1_epi16(int16_t(alpha));  // the signed 16-bit writer's
  for (int64_t r = 0; r < roi.height; ++r) {
    const SampleT<K.planes>* y = rowAt(pSrc[0], srcStep, r);
    const SampleT<K.planes>* co = rowAt(pSrc[1], srcStep, r);
    const SampleT<K.planes>* cg = rowAt(pSrc[2], srcStep, r);
    SampleT<K.pixel>* d = rowAt(pDst, dstStep, r);
    const bool aligned = isAligned16(y) && isAligned16(co) && isAligned16(cg) && isAligned16(d);
    planRow<K.plan>(
        roi.width, aligned,
        [&](auto n, auto a, int64_t x) {
          inverseBlock<K, decltype(n)::value, decltype(a)::value>(y + x, co + x, cg + x, d + x * K.channels, alpha,
                                                                  alphaLanes);
        },
        [&](int64_t x) { inversePixel<K>(y + x, co + x, cg + x, d + x * K.channels, alpha); });
  }
  if constexpr (K.plan.stream) _mm_sfence();
}

}  // namespace zorcc::ycocg

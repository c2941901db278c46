// The v210 row kernels: the color rows convert whole groups of six pixels
// in four-lane single precision and the last W mod 6 pixels one at a time;
// the gray rows extract twelve luma fields at a time with byte shuffles,
// then three, then the last one or two. No kernel reads a word its row's
// pixels do not need.
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/simd.h"
#include "yuv/v210_forms.h"

namespace zorcc::v210 {

namespace lanes {

using simd::detail::Mask;

// Sixteen bytes of v210 words to 16-bit lanes: lane k takes the two bytes
// holding the field at[k] (words counted from wordBase; fields of other
// words, and lanes with word < 0, are cleared).
struct LaneFields {
  FieldAt at[8];
};

constexpr Mask fieldBytes(const LaneFields& f, int wordBase) {
  Mask m{};
  for (auto& b : m) b = -128;
  for (int k = 0; k < 8; ++k) {
    const int w = f.at[k].word - wordBase;
    if (f.at[k].word < 0 || w < 0 || w >= 4) continue;
    // Slot s starts at bit 10 s: in byte 4w + {0, 1, 2}, at bit {0, 2, 4}.
    const int first = 4 * w + (f.at[k].slot == 0 ? 0 : f.at[k].slot == 1 ? 1 : 2);
    m[size_t(2 * k)] = int8_t(first);
    m[size_t(2 * k + 1)] = int8_t(first + 1);
  }
  return m;
}

// The multiplier that moves each lane's field to bits 6..15 (2^(6 - bit)),
// so that a logical shift by 6 leaves the field alone.
inline __m128i fieldLift(const LaneFields& f) {
  int16_t v[8];
  for (int k = 0; k < 8; ++k) v[k] = int16_t(f.at[k].slot == 0 ? 64 : f.at[k].slot == 1 ? 16 : 4);
  return _mm_setr_epi16(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
}

template <Mask M>
[[gnu::always_inline]] inline __m128i pick(__m128i words) {
  return _mm_shuffle_epi8(words, simd::detail::maskVector<M>());
}
inline __m128i lift(__m128i pairs, __m128i multiplier) {
  return _mm_srli_epi16(_mm_mullo_epi16(pairs, multiplier), 6);
}

// Per pixel of a group: its Y, and the Cb and Cr of its pair.
constexpr LaneFields kGroupLuma{{kLumaAt[0], kLumaAt[1], kLumaAt[2], kLumaAt[3], kLumaAt[4], kLumaAt[5], {-1, 0},
                                 {-1, 0}}};
constexpr LaneFields kGroupCb{{kCbAt[0], kCbAt[0], kCbAt[1], kCbAt[1], kCbAt[2], kCbAt[2], {-1, 0}, {-1, 0}}};
constexpr LaneFields kGroupCr{{kCrAt[0], kCrAt[0], kCrAt[1], kCrAt[1], kCrAt[2], kCrAt[2], {-1, 0}, {-1, 0}}};

// Gray: twelve pixels of eight words; pixel j is luma field j % 6 of group
// j / 6 (words 4 (j / 6) onwards).
constexpr FieldAt lumaOfPixel(int j) { return {kLumaAt[j % 6].word + 4 * (j / 6), kLumaAt[j % 6].slot}; }
constexpr LaneFields kGrayFirst8{{lumaOfPixel(0), lumaOfPixel(1), lumaOfPixel(2), lumaOfPixel(3), lumaOfPixel(4),
                                  lumaOfPixel(5), lumaOfPixel(6), lumaOfPixel(7)}};
constexpr LaneFields kGrayLast4{
    {lumaOfPixel(8), lumaOfPixel(9), lumaOfPixel(10), lumaOfPixel(11), {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}};

inline __m128i toFloatLo(__m128i v) { return _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16); }
inline __m128i toFloatHi(__m128i v) { return _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16); }

// roundHalfUp on four lanes.
inline __m128i roundHalfUp(__m128 v) {
  const __m128i t = _mm_cvttps_epi32(v);
  const __m128 fraction = _mm_sub_ps(v, _mm_cvtepi32_ps(t));
  return _mm_sub_epi32(t, _mm_castps_si128(_mm_cmpge_ps(fraction, _mm_set1_ps(0.5f))));
}

struct Rgb10Lanes {
  __m128i r, g, b;  // 32-bit lanes, rounded
};

// V210Color with the chroma terms of green summed first, four lanes.
inline Rgb10Lanes color4(__m128 y, __m128 cb, __m128 cr) {
  const __m128 r = _mm_add_ps(y, _mm_mul_ps(_mm_set1_ps(kCrToR), cr));
  const __m128 b = _mm_add_ps(y, _mm_mul_ps(_mm_set1_ps(kCbToB), cb));
  const __m128 g = _mm_add_ps(y, _mm_add_ps(_mm_mul_ps(_mm_set1_ps(kCrToG), cr), _mm_mul_ps(_mm_set1_ps(kCbToG), cb)));
  return {roundHalfUp(r), roundHalfUp(g), roundHalfUp(b)};
}

// 32-bit results of two quads to eight 16-bit lanes clamped to 0..1023.
inline __m128i clamp10(__m128i lo, __m128i hi) {
  return _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(lo, hi), _mm_setzero_si128()), _mm_set1_epi16(1023));
}

}  // namespace lanes

// One whole group: six pixels to six Pixel565 values.
template <Order565 O>
inline void colorGroup(const uint32_t* s, uint16_t* d) {
  using namespace lanes;
  const __m128i words = simd::load16(reinterpret_cast<const uint8_t*>(s));
  const __m128i y = lift(pick<fieldBytes(kGroupLuma, 0)>(words), fieldLift(kGroupLuma));
  const __m128i zero = _mm_set1_epi16(kChromaZero);
  const __m128i cb = _mm_sub_epi16(lift(pick<fieldBytes(kGroupCb, 0)>(words), fieldLift(kGroupCb)), zero);
  const __m128i cr = _mm_sub_epi16(lift(pick<fieldBytes(kGroupCr, 0)>(words), fieldLift(kGroupCr)), zero);
  const Rgb10Lanes lo = color4(_mm_cvtepi32_ps(toFloatLo(y)), _mm_cvtepi32_ps(toFloatLo(cb)),
                               _mm_cvtepi32_ps(toFloatLo(cr)));
  const Rgb10Lanes hi = color4(_mm_cvtepi32_ps(toFloatHi(y)), _mm_cvtepi32_ps(toFloatHi(cb)),
                               _mm_cvtepi32_ps(toFloatHi(cr)));
  const __m128i r = clamp10(lo.r, hi.r), g = clamp10(lo.g, hi.g), b = clamp10(lo.b, hi.b);
  const __m128i high = O == Order565::RHigh ? r : b, low = O == Order565::RHigh ? b : r;
  // (v >> 5) << 11 and (g >> 4) << 5, by left shifts and masks.
  const __m128i pixel = _mm_or_si128(
      _mm_or_si128(_mm_and_si128(_mm_slli_epi16(high, 6), _mm_set1_epi16(int16_t(0xF800))),
                   _mm_and_si128(_mm_slli_epi16(g, 1), _mm_set1_epi16(0x07E0))),
      _mm_srli_epi16(low, 5));
  auto* out = reinterpret_cast<uint8_t*>(d);
  simd::store8(out, pixel);
  simd::store4(out + 8, _mm_srli_si128(pixel, 8));
}

// The first n pixels (1..5) of a group, reading only the words they need.
template <Order565 O>
inline void colorPartialGroup(const uint32_t* s, uint16_t* d, int n, bool oddRow) {
  uint32_t words[kGroupWords] = {0, 0, 0, 0};
  for (int i = 0; i < wordsForPixels(n); ++i) words[i] = s[i];
  for (int p = 0; p < n; ++p) {
    const GreenSum sum = oddRow && p == n - 1 ? GreenSum::LumaFirst : GreenSum::ChromaTermsFirst;
    const Rgb10 v = V210Color(fieldOf(words, kLumaAt[p]), fieldOf(words, kCbAt[p / 2]), fieldOf(words, kCrAt[p / 2]),
                              sum);
    d[p] = Pixel565(v, O);
  }
}

template <Order565 O>
inline void colorRow(const uint32_t* s, uint16_t* d, int64_t w) {
  const int64_t groups = w / kGroupPixels;
  for (int64_t g = 0; g < groups; ++g) colorGroup<O>(s + kGroupWords * g, d + kGroupPixels * g);
  const int rest = int(w % kGroupPixels);
  // Odd rows end in the partial group, whose last pixel sums green the
  // other way.
  if (rest > 0) colorPartialGroup<O>(s + kGroupWords * groups, d + kGroupPixels * groups, rest, (w & 1) != 0);
}

inline void grayRow(const uint32_t* s, uint16_t* d, int64_t w) {
  using namespace lanes;
  int64_t x = 0;
  for (; x + 12 <= w; x += 12, s += 8) {
    const __m128i w0 = simd::load16(reinterpret_cast<const uint8_t*>(s));
    const __m128i w1 = simd::load16(reinterpret_cast<const uint8_t*>(s + 4));
    const __m128i first =
        lift(_mm_or_si128(pick<fieldBytes(kGrayFirst8, 0)>(w0), pick<fieldBytes(kGrayFirst8, 4)>(w1)),
             fieldLift(kGrayFirst8));
    const __m128i last = lift(pick<fieldBytes(kGrayLast4, 4)>(w1), fieldLift(kGrayLast4));
    auto* out = reinterpret_cast<uint8_t*>(d + x);
    simd::store16(out, first);
    simd::store8(out + 16, last);
  }
  // Pixels 3t, 3t+1, 3t+2: bits 10-19 of word 2t, bits 0-9 and 20-29 of
  // word 2t+1.
  for (; x + 3 <= w; x += 3, s += 2) {
    d[x] = uint16_t(field(s[0], 1));
    d[x + 1] = uint16_t(field(s[1], 0));
    d[x + 2] = uint16_t(field(s[1], 2));
  }
  if (x < w) d[x] = uint16_t(field(s[0], 1));
  if (x + 1 < w) d[x + 1] = uint16_t(field(s[1], 0));
}

}  // namespace zorcc::v210

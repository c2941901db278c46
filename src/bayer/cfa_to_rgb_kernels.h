// Edge-directed bilinear demosaicing to RGB, one engine for 8-bit and 16-bit
// samples: the means, the frame of pixels within two pixels of an image edge
// (plain bilinear means with mirrored neighbours), and the interior kernels
// (green across the pair whose own-colour samples two pixels away differ
// less), one per layout of the inner region's first pixel.
//
// Steps are in samples here. Every destination pixel is R, G, B.
#pragma once

#include <tmmintrin.h>

#include <algorithm>
#include <cstdint>

#include "bayer/demosaic_common.h"
#include "frame/simd.h"

namespace zorcc::bayer {

// ---------------------------------------------------------------------------
// Forms
// ---------------------------------------------------------------------------

// Mean of a pair, a half going up; mean of four, to nearest with a half
// going up. Sums are formed in 32 bits: four full-range 16-bit samples and
// the rounding term do not wrap.
constexpr uint32_t pairMean(uint32_t a, uint32_t b) { return (a + b + 1) / 2; }
constexpr uint32_t quadMean(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return (a + b + c + d + 2) / 4; }
constexpr uint32_t absDiff(uint32_t a, uint32_t b) { return a > b ? a - b : b - a; }

// Green at a red or blue pixel from its four green neighbours and the
// magnitudes of its own colour's change two pixels up and down (dv) and left
// and right (dh): the pair across which that colour changes less, all four
// where the two tie.
constexpr uint32_t greenByGradients(uint32_t up, uint32_t down, uint32_t left, uint32_t right, uint32_t dv,
                                    uint32_t dh) {
  if (dv > dh) return pairMean(left, right);
  if (dv < dh) return pairMean(up, down);
  return quadMean(up, down, left, right);
}

struct Rgb32 {
  uint32_t r, g, b;
};
// A red or blue pixel: its own sample k, green, and the other of red and
// blue (from the diagonal samples).
constexpr Rgb32 redOrBluePixel(bool red, uint32_t k, uint32_t green, uint32_t other) {
  return red ? Rgb32{k, green, other} : Rgb32{other, green, k};
}
// A green pixel of a red row (red left and right, blue above and below) or
// of a blue row: its sample, the mean of its row neighbours and the mean of
// its column neighbours.
constexpr Rgb32 greenPixel(bool redRow, uint32_t g, uint32_t rowMean, uint32_t columnMean) {
  return redRow ? Rgb32{rowMean, g, columnMean} : Rgb32{columnMean, g, rowMean};
}

template <typename T>
inline void storeRgb(T* out, Rgb32 v) {
  out[0] = T(v.r);
  out[1] = T(v.g);
  out[2] = T(v.b);
}

// ---------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------

// One pixel at column c of the row `s`, from the rows one above and one
// below (u, d) and, with Gradients, two above and two below (u2, d2); every
// neighbour inside the image. Without Gradients (the frame) green at a red or
// blue pixel is the mean of four.
template <bool Gradients, typename T>
inline Rgb32 bilinearPixel(const T* u2, const T* u, const T* s, const T* d, const T* d2, int64_t c, bool green,
                           bool redRow) {
  if (green) return greenPixel(redRow, s[c], pairMean(s[c - 1], s[c + 1]), pairMean(u[c], d[c]));
  uint32_t g;
  if constexpr (Gradients)
    g = greenByGradients(u[c], d[c], s[c - 1], s[c + 1], absDiff(u2[c], d2[c]), absDiff(s[c - 2], s[c + 2]));
  else
    g = quadMean(u[c], d[c], s[c - 1], s[c + 1]);
  return redOrBluePixel(redRow, s[c], g, quadMean(u[c - 1], u[c + 1], d[c - 1], d[c + 1]));
}

namespace detail {

// Output part `part` (bytes 16 part .. 16 part + 15) of eight RGB pixels of
// 16-bit samples: the bytes of channel `channel` that land there.
constexpr simd::detail::Mask scatter3Words(int part, int channel) {
  simd::detail::Mask m{};
  for (int j = 0; j < 16; ++j) {
    const int sample = (16 * part + j) / 2;
    m[size_t(j)] = int8_t(sample % 3 == channel ? 2 * (sample / 3) + (j & 1) : -128);
  }
  return m;
}
template <int P>
[[gnu::always_inline]] inline __m128i scatterWords3(__m128i c0, __m128i c1, __m128i c2) {
  using simd::detail::maskVector;
  return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(c0, maskVector<scatter3Words(P, 0)>()),
                                   _mm_shuffle_epi8(c1, maskVector<scatter3Words(P, 1)>())),
                      _mm_shuffle_epi8(c2, maskVector<scatter3Words(P, 2)>()));
}

}  // namespace detail

// The lanes of a block: 16 pixels of 8-bit samples or 8 of 16-bit samples.
// Pair means are the rounding average; the magnitude of a difference is the
// OR of two saturating subtractions, and a <= b where a - b saturates to 0.
template <typename T>
struct BilinearLanes;

template <>
struct BilinearLanes<uint8_t> {
  static constexpr int kPixels = 16;
  static __m128i load(const uint8_t* p) { return simd::load16(p); }
  static __m128i average(__m128i a, __m128i b) { return _mm_avg_epu8(a, b); }
  static __m128i minus(__m128i a, __m128i b) { return _mm_sub_epi8(a, b); }
  static __m128i subSat(__m128i a, __m128i b) { return _mm_subs_epu8(a, b); }
  static __m128i isZero(__m128i a) { return _mm_cmpeq_epi8(a, _mm_setzero_si128()); }
  static __m128i one() { return _mm_set1_epi8(1); }
  // Set in the lanes of the pixels at even offsets.
  static __m128i evenPixels() { return _mm_set1_epi16(0x00FF); }
  // The samples at even positions to the low half, odd ones to the high half.
  static __m128i splitMask() { return _mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15); }
  static __m128i zipLo(__m128i even, __m128i odd) { return _mm_unpacklo_epi8(even, odd); }
  static __m128i zipHi(__m128i even, __m128i odd) { return _mm_unpackhi_epi8(even, odd); }
  static void store(uint8_t* out, __m128i r, __m128i g, __m128i b) {
    const simd::Bytes3 v = simd::interleave3(r, g, b);
    simd::store16(out, v.c0);
    simd::store16(out + 16, v.c1);
    simd::store16(out + 32, v.c2);
  }
};

template <>
struct BilinearLanes<uint16_t> {
  static constexpr int kPixels = 8;
  static __m128i load(const uint16_t* p) { return simd::load16(reinterpret_cast<const uint8_t*>(p)); }
  static __m128i average(__m128i a, __m128i b) { return _mm_avg_epu16(a, b); }
  static __m128i minus(__m128i a, __m128i b) { return _mm_sub_epi16(a, b); }
  static __m128i subSat(__m128i a, __m128i b) { return _mm_subs_epu16(a, b); }
  static __m128i isZero(__m128i a) { return _mm_cmpeq_epi16(a, _mm_setzero_si128()); }
  static __m128i one() { return _mm_set1_epi16(1); }
  static __m128i evenPixels() { return _mm_set1_epi32(0x0000FFFF); }
  static __m128i splitMask() { return _mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15); }
  static __m128i zipLo(__m128i even, __m128i odd) { return _mm_unpacklo_epi16(even, odd); }
  static __m128i zipHi(__m128i even, __m128i odd) { return _mm_unpackhi_epi16(even, odd); }
  static void store(uint16_t* out, __m128i r, __m128i g, __m128i b) {
    uint8_t* o = reinterpret_cast<uint8_t*>(out);
    simd::store16(o, detail::scatterWords3<0>(r, g, b));
    simd::store16(o + 16, detail::scatterWords3<1>(r, g, b));
    simd::store16(o + 32, detail::scatterWords3<2>(r, g, b));
  }
};

// |a - b| in the lanes.
template <typename L>
inline __m128i laneMagnitude(__m128i a, __m128i b) {
  return _mm_or_si128(L::subSat(a, b), L::subSat(b, a));
}

// quadMean in the lanes without widening, from pair averages: with
// s1 = a + b, s2 = c + d and their low bits l1, l2, (s1 + s2 + 2) >> 2 is
// the rounding average of floor(s1 / 2) + (l1 AND l2) and floor(s2 / 2); the
// rounding average of a pair is floor(s / 2) + l, and no term leaves the
// sample range.
template <typename L>
inline __m128i laneQuadMean(__m128i a, __m128i b, __m128i c, __m128i d) {
  const __m128i one = L::one();
  const __m128i x = L::average(a, b), y = L::average(c, d);
  const __m128i l1 = _mm_and_si128(_mm_xor_si128(a, b), one), l2 = _mm_and_si128(_mm_xor_si128(c, d), one);
  return L::average(L::minus(x, _mm_andnot_si128(l2, l1)), L::minus(y, l2));
}

// Green at red or blue pixels in the lanes: the mean of four without
// Gradients; with them, dv > dh gives the row mean, dv < dh the column mean,
// a tie the mean of four (a <= b where a - b saturates to 0).
template <typename L, bool Gradients>
inline __m128i laneGreen(__m128i up, __m128i down, __m128i left, __m128i right, __m128i v2a, __m128i v2b,
                         __m128i h2a, __m128i h2b) {
  const __m128i quad = laneQuadMean<L>(up, down, left, right);
  if constexpr (!Gradients) {
    return quad;
  } else {
    const __m128i dv = laneMagnitude<L>(v2a, v2b), dh = laneMagnitude<L>(h2a, h2b);
    const __m128i vNotAbove = L::isZero(L::subSat(dv, dh)), hNotAbove = L::isZero(L::subSat(dh, dv));
    return simd::select(vNotAbove, simd::select(hNotAbove, quad, L::average(up, down)), L::average(left, right));
  }
}

// One block of a row, a pixel in each lane: every lane computes both the red
// or blue and the green pixel's values and keeps its own.
template <typename T, BayerGrid RowLayout, bool Gradients>
inline void laneBlock(const T* u2, const T* u, const T* s, const T* d, const T* d2, T* out) {
  constexpr bool redRow = inRedRow(RowLayout);
  using L = BilinearLanes<T>;
  const __m128i even = L::evenPixels();
  const __m128i redOrBlue = ownColor(RowLayout) == Color::Green ? _mm_xor_si128(even, _mm_set1_epi8(-1)) : even;
  const __m128i own = L::load(s), left = L::load(s - 1), right = L::load(s + 1);
  const __m128i up = L::load(u), down = L::load(d);
  __m128i v2a = own, v2b = own, h2a = own, h2b = own;
  if constexpr (Gradients) {
    v2a = L::load(u2), v2b = L::load(d2), h2a = L::load(s - 2), h2b = L::load(s + 2);
  }
  const __m128i green = laneGreen<L, Gradients>(up, down, left, right, v2a, v2b, h2a, h2b);
  const __m128i diagonal = laneQuadMean<L>(L::load(u - 1), L::load(u + 1), L::load(d - 1), L::load(d + 1));
  const __m128i rowMean = L::average(left, right), columnMean = L::average(up, down);
  // Red or blue pixels: own, green, diagonal; green pixels: row mean, own,
  // column mean, in the order of the row's colour.
  const __m128i k = simd::select(redOrBlue, own, rowMean);
  const __m128i g = simd::select(redOrBlue, green, own);
  const __m128i k2 = simd::select(redOrBlue, diagonal, columnMean);
  if constexpr (redRow) L::store(out, k, g, k2);
  else L::store(out, k2, g, k);
}

// The samples of 2 kPixels columns from p, split into those at even and at
// odd offsets.
template <typename T>
struct SplitRow {
  __m128i even, odd;
  explicit SplitRow(const T* p) {
    using L = BilinearLanes<T>;
    const __m128i m = L::splitMask();
    const __m128i a = _mm_shuffle_epi8(L::load(p), m), b = _mm_shuffle_epi8(L::load(p + L::kPixels), m);
    even = _mm_unpacklo_epi64(a, b);
    odd = _mm_unpackhi_epi64(a, b);
  }
};
// The samples at offset Q (-2..3) of every second column, from the rows
// split at offsets -2, 0 and 2.
template <int Q, typename T>
inline __m128i atOffset(const SplitRow<T>& m2, const SplitRow<T>& z, const SplitRow<T>& p2) {
  static_assert(Q >= -2 && Q <= 3);
  if constexpr (Q == -2) return m2.even;
  else if constexpr (Q == -1) return m2.odd;
  else if constexpr (Q == 0) return z.even;
  else if constexpr (Q == 1) return z.odd;
  else if constexpr (Q == 2) return p2.even;
  else return p2.odd;
}

// One block of 2 kPixels pixels of a row, the red or blue pixels in the lanes
// of one set of vectors and the green pixels in another, so that each lane
// computes only its own pixel's values; the two sets are zipped back into
// pixel order before the store. Reads columns -2 .. 2 kPixels + 1 of s, u
// and d, and columns 0 .. 2 kPixels - 1 of u2 and d2.
template <typename T, BayerGrid RowLayout>
inline void splitBlock(const T* u2, const T* u, const T* s, const T* d, const T* d2, T* out) {
  using L = BilinearLanes<T>;
  constexpr int K = ownColor(RowLayout) == Color::Green ? 1 : 0;  // offset of the red or blue pixels
  constexpr int G = 1 - K;
  const SplitRow<T> sm(s - 2), s0(s), sp(s + 2), um(u - 2), u0(u), up(u + 2), dm(d - 2), d0(d), dp(d + 2);
  auto S = [&]<int Q>() { return atOffset<Q>(sm, s0, sp); };
  auto U = [&]<int Q>() { return atOffset<Q>(um, u0, up); };
  auto D = [&]<int Q>() { return atOffset<Q>(dm, d0, dp); };
  const SplitRow<T> a(u2), b(d2);
  const __m128i v2a = K ? a.odd : a.even, v2b = K ? b.odd : b.even;
  const __m128i green = laneGreen<L, true>(U.template operator()<K>(), D.template operator()<K>(),
                                                S.template operator()<K - 1>(), S.template operator()<K + 1>(), v2a,
                                                v2b, S.template operator()<K - 2>(), S.template operator()<K + 2>());
  const __m128i diagonal =
      laneQuadMean<L>(U.template operator()<K - 1>(), U.template operator()<K + 1>(), D.template operator()<K - 1>(),
                      D.template operator()<K + 1>());
  const __m128i own = S.template operator()<K>(), ownGreen = S.template operator()<G>();
  const __m128i rowMean = L::average(S.template operator()<G - 1>(), S.template operator()<G + 1>());
  const __m128i columnMean = L::average(U.template operator()<G>(), D.template operator()<G>());
  // The colour of the row (red or blue), green, and the other of red and blue.
  __m128i k[2], g[2], k2[2];
  auto zip = [&](__m128i* dst, __m128i atK, __m128i atG) {
    const __m128i e = K ? atG : atK, o = K ? atK : atG;
    dst[0] = L::zipLo(e, o);
    dst[1] = L::zipHi(e, o);
  };
  zip(k, own, rowMean);
  zip(g, green, ownGreen);
  zip(k2, diagonal, columnMean);
  for (int h = 0; h < 2; ++h) {
    if constexpr (inRedRow(RowLayout)) L::store(out + 3 * L::kPixels * h, k[h], g[h], k2[h]);
    else L::store(out + 3 * L::kPixels * h, k2[h], g[h], k[h]);
  }
}

// One row, `width` pixels from column 0 of `s` (u2, u, d, d2: the same
// columns two and one rows above and one and two below; u2 and d2 only read
// with Gradients). RowLayout is the layout of the row's first pixel. Blocks
// of 16 (8-bit) or 8 (16-bit) pixels from the left (in the interior two at a
// time while two fit), then the rest one pixel at a time, those at even
// offsets first. Without Gradients (the frame rows) nothing beyond one column
// left of the row and one right of it is read.
template <typename T, BayerGrid RowLayout, bool Gradients>
inline void bilinearRow(const T* u2, const T* u, const T* s, const T* d, const T* d2, T* out, int64_t width) {
  constexpr int P = BilinearLanes<T>::kPixels;
  constexpr bool redRow = inRedRow(RowLayout);
  constexpr bool greenFirst = ownColor(RowLayout) == Color::Green;
  int64_t i = 0;
  if constexpr (Gradients) {
    for (; i + 2 * P <= width; i += 2 * P)
      splitBlock<T, RowLayout>(u2 + i, u + i, s + i, d + i, d2 + i, out + 3 * i);
  }
  // Frame rows pass no u2 and d2 (null): they are moved along only when read.
  const auto far = [&](const T* p) { return Gradients ? p + i : p; };
  for (; i + P <= width; i += P) laneBlock<T, RowLayout, Gradients>(far(u2), u + i, s + i, d + i, far(d2), out + 3 * i);
  for (int64_t c = i; c < width; c += 2)
    storeRgb(out + 3 * c, bilinearPixel<Gradients>(u2, u, s, d, d2, c, greenFirst, redRow));
  for (int64_t c = i + 1; c < width; c += 2)
    storeRgb(out + 3 * c, bilinearPixel<Gradients>(u2, u, s, d, d2, c, !greenFirst, redRow));
}

// ---------------------------------------------------------------------------
// The image frame
// ---------------------------------------------------------------------------

// One frame pixel (c, r) with its mirrored neighbours: the rows above and
// below and the columns left and right already reflected into the image.
template <typename T>
inline Rgb32 framePixel(const T* above, const T* row, const T* below, int64_t c, int64_t left, int64_t right,
                        BayerGrid layout) {
  const uint32_t own = row[c], up = above[c], down = below[c], l = row[left], r = row[right];
  if (ownColor(layout) == Color::Green) return greenPixel(inRedRow(layout), own, pairMean(l, r), pairMean(up, down));
  return redOrBluePixel(ownColor(layout) == Color::Red, own, quadMean(up, down, l, r),
                        quadMean(above[left], above[right], below[left], below[right]));
}

// Columns first..last of a frame row whose neighbours left and right lie in
// the image (1 <= first, last <= W - 2), by the row routine without gradients.
template <typename T>
inline void frameRowSpan(const T* above, const T* row, const T* below, T* out, int64_t first, int64_t last,
                         BayerGrid layout) {
  const int64_t n = last - first + 1;
  const T *u = above + first, *s = row + first, *d = below + first;
  switch (layout) {
    case BayerBGGR: return bilinearRow<T, BayerBGGR, false>(nullptr, u, s, d, nullptr, out, n);
    case BayerRGGB: return bilinearRow<T, BayerRGGB, false>(nullptr, u, s, d, nullptr, out, n);
    case BayerGBRG: return bilinearRow<T, BayerGBRG, false>(nullptr, u, s, d, nullptr, out, n);
    default: return bilinearRow<T, BayerGRBG, false>(nullptr, u, s, d, nullptr, out, n);
  }
}

// The region's pixels in the image frame (columns 0, 1, W - 2, W - 1 and rows
// 0, 1, H - 2, H - 1), for the region already clipped on the right and at the
// bottom. A neighbour one step outside the image is read at its mirror about
// the edge pixel (column -1 reads column 1, column W reads W - 2), so images
// of two pixels read only their own samples. Pixels of a region with a
// negative origin that lie left of or above the image are not written.
template <typename T>
void CFAToRGBBorderFrame(const T* pSrc, RoiSizeL image, int64_t srcStep, const RoiRectL& roi, T* pDst,
                         int64_t dstStep, BayerGrid grid) {
  const int64_t W = image.width, H = image.height;
  const Span cols{std::max<int64_t>(roi.x, 0), roi.x + roi.width - 1};
  const Span rows{std::max<int64_t>(roi.y, 0), roi.y + roi.height - 1};
  if (cols.empty() || rows.empty()) return;
  for (int64_t r = rows.first; r <= rows.last; ++r) {
    const T* row = pSrc + r * srcStep;
    const T* above = pSrc + (r == 0 ? 1 : r - 1) * srcStep;
    const T* below = pSrc + (r == H - 1 ? H - 2 : r + 1) * srcStep;
    T* out = pDst + (r - roi.y) * dstStep;
    const BayerGrid even = layoutAt(grid, 0, r), odd = layoutRight(even);
    auto convert = [&](int64_t c) {
      const int64_t left = c == 0 ? 1 : c - 1, right = c == W - 1 ? W - 2 : c + 1;
      storeRgb(out + 3 * (c - roi.x), framePixel(above, row, below, c, left, right, (c & 1) ? odd : even));
    };
    if (r < 2 || r >= H - 2) {
      // The edge columns mirror; the columns between need no mirroring.
      const int64_t first = std::max<int64_t>(cols.first, 1), last = std::min(cols.last, W - 2);
      if (cols.first == 0) convert(0);
      if (first <= last)
        frameRowSpan(above, row, below, out + 3 * (first - roi.x), first, last, layoutAt(grid, first, r));
      if (cols.last == W - 1) convert(W - 1);
    } else {
      for (int64_t c = cols.first; c <= std::min<int64_t>(cols.last, 1); ++c) convert(c);
      for (int64_t c = std::max({cols.first, W - 2, int64_t(2)}); c <= cols.last; ++c) convert(c);
    }
  }
}

// ---------------------------------------------------------------------------
// The interior kernels
// ---------------------------------------------------------------------------

// The inner region: `width` x `height` pixels from the source sample `src`
// and the destination pixel `dst`, whose first row has the layout First (the
// kernel's name) and whose rows alternate with the layout one row down.
// Reads two columns and two rows beyond each side of the rectangle.
template <typename T, BayerGrid First>
void CFAToRGBInterior(const T* src, int64_t srcStep, int64_t width, int64_t height, T* dst, int64_t dstStep) {
  constexpr BayerGrid Second = layoutDown(First);
  for (int64_t j = 0; j < height; ++j) {
    const T* s = src + j * srcStep;
    T* out = dst + j * dstStep;
    if (j & 1)
      bilinearRow<T, Second, true>(s - 2 * srcStep, s - srcStep, s, s + srcStep, s + 2 * srcStep, out, width);
    else
      bilinearRow<T, First, true>(s - 2 * srcStep, s - srcStep, s, s + srcStep, s + 2 * srcStep, out, width);
  }
}

// The kernel of an inner region whose first pixel has layout `first`.
template <typename T>
inline void interiorByLayout(BayerGrid first, const T* src, int64_t srcStep, int64_t width, int64_t height, T* dst,
                             int64_t dstStep) {
  switch (first) {
    case BayerBGGR: return CFAToRGBInterior<T, BayerBGGR>(src, srcStep, width, height, dst, dstStep);
    case BayerRGGB: return CFAToRGBInterior<T, BayerRGGB>(src, srcStep, width, height, dst, dstStep);
    case BayerGBRG: return CFAToRGBInterior<T, BayerGBRG>(src, srcStep, width, height, dst, dstStep);
    default: return CFAToRGBInterior<T, BayerGRBG>(src, srcStep, width, height, dst, dstStep);
  }
}

// ---------------------------------------------------------------------------
// The driver
// ---------------------------------------------------------------------------

// After the checks: the steps in samples (16-bit: the byte steps shifted
// right by one), the width and height clipped to the image (x + w and y + h
// in 64 bits; the origin is kept, also when negative), the frame, then the
// kernel of the inner region's first pixel.
template <typename T>
StatusCode CFAToRGBDriver(const T* pSrc, RoiRect srcRoi, RoiSize srcSize, int32_t srcStep, T* pDst, int32_t dstStep,
                          BayerGrid grid) {
  constexpr int kShift = sizeof(T) == 2 ? 1 : 0;
  const int64_t ss = int64_t(srcStep) >> kShift, ds = int64_t(dstStep) >> kShift;
  const RoiSizeL image = widen(srcSize);
  RoiRectL roi = widen(srcRoi);
  if (roi.x + roi.width > image.width) roi.width = image.width - roi.x;
  if (roi.y + roi.height > image.height) roi.height = image.height - roi.y;
  CFAToRGBBorderFrame(pSrc, image, ss, roi, pDst, ds, grid);
  const InnerRegion inner = innerRegion(roi, image);
  if (!inner.empty()) {
    const int64_t x0 = inner.cols.first, y0 = inner.rows.first;
    interiorByLayout(layoutAt(grid, x0, y0), pSrc + y0 * ss + x0, ss, inner.cols.count(), inner.rows.count(),
                     pDst + (y0 - roi.y) * ds + 3 * (x0 - roi.x), ds);
  }
  return StatusOk;
}

}  // namespace zorcc::bayer

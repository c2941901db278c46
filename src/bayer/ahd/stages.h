// The four per-row stages of AHD demosaicing, on scratch rows: the green
// step (the only stage that reads the source), the red/blue step, the
// homogeneity step and the output step. The region kernels and the block
// pass run the same stages; they differ only in how the green step reaches
// the source (mirrored or direct) and in the CFA phase of their rows.
//
// Column k of a candidate row holds image column x0 - 3 + k; element j of a
// homogeneity-difference row holds column x0 - 1 + j. A row of n = w + 6
// scratch columns has green sites at the even columns (GreenEven) or at the
// odd ones; the pair loops below never test a colour per pixel.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "bayer/ahd/forms.h"

namespace zorcc::ahd {

// What differs between the two sample depths. The scratch of the 16-bit
// kernels is addressed in elements (the byte step halved, remainder
// dropped), that of the 8-bit kernels in bytes; a homogeneity difference
// takes one signed element.
template <typename T>
struct Depth;

template <>
struct Depth<uint16_t> {
  using Sample = uint16_t;
  using Difference = int16_t;
  static constexpr int32_t kMax = 65535;
  static constexpr int64_t scratchPitch(int32_t tmpStep) { return tmpStep >> 1; }
};

template <>
struct Depth<uint8_t> {
  using Sample = uint8_t;
  using Difference = int8_t;
  static constexpr int32_t kMax = 255;
  static constexpr int64_t scratchPitch(int32_t tmpStep) { return tmpStep; }
};

// Samples at addresses of any alignment (a 16-bit image may have an odd
// step).
template <typename T>
inline T loadSample(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}
template <typename T>
inline void storeSample(uint8_t* p, int32_t v) {
  const T t = T(v);
  std::memcpy(p, &t, sizeof(T));
}

// The red, green and blue rows of one candidate for one source row.
template <typename T>
struct CandidateRows {
  T* r;
  T* g;
  T* b;
};

// Calls f(k, green) for k = first .. last, in column pairs, the colour of
// the first column of a pair fixed by GreenEven and the parity of first.
template <bool GreenEven, typename F>
inline void forColumnPairs(int32_t first, int32_t last, F&& f) {
  int32_t k = first;
  const bool firstGreen = ((first & 1) == 0) == GreenEven;
  if (firstGreen) {
    for (; k + 1 <= last; k += 2) {
      f(k, std::true_type{});
      f(k + 1, std::false_type{});
    }
    if (k <= last) f(k, std::true_type{});
  } else {
    for (; k + 1 <= last; k += 2) {
      f(k, std::false_type{});
      f(k + 1, std::true_type{});
    }
    if (k <= last) f(k, std::false_type{});
  }
}

// ---------------------------------------------------------------------------
// Green step: one candidate's green of scratch columns 0 .. n-1 and the raw
// copy of the row's samples into that candidate's row-colour row. Sample
// access is the caller's: at(d, k) is the sample d positions along the
// candidate's direction from scratch column k (d = -2 .. 2).
// ---------------------------------------------------------------------------
template <typename T, bool GreenEven, typename At>
inline void greenStepScalar(At&& at, int32_t n, T* green, T* rawCopy) {
  forColumnPairs<GreenEven>(0, n - 1, [&](int32_t k, auto isGreen) {
    const int32_t c = at(0, k);
    if constexpr (decltype(isGreen)::value) {
      green[k] = T(c);
    } else {
      green[k] = T(greenCandidate(at(-1, k), at(1, k), c, at(-2, k), at(2, k)));
    }
    rawCopy[k] = T(c);
  });
}

// ---------------------------------------------------------------------------
// Red/blue step of one candidate, scratch columns first .. last (within
// 1 .. n-2). `own` is the row-colour row of the row (raw samples at its
// own-colour sites, interpolated here at the green sites), `other` the
// column-colour row (computed whole); `otherUp` and `otherDown` are the
// column-colour rows of the rows above and below, which hold that colour's
// samples where this step reads them. g, gUp, gDown are the candidate's
// greens of the three rows.
// ---------------------------------------------------------------------------
template <typename T, bool GreenEven>
inline void colourStepScalar(T* own, T* other, const T* otherUp, const T* otherDown, const T* g, const T* gUp,
                             const T* gDown, int32_t first, int32_t last) {
  constexpr int32_t kMax = Depth<T>::kMax;
  forColumnPairs<GreenEven>(first, last, [&](int32_t k, auto isGreen) {
    if constexpr (decltype(isGreen)::value) {
      own[k] = T(colourFromPair(g[k], own[k - 1], own[k + 1], g[k - 1], g[k + 1], kMax));
      other[k] = T(colourFromPair(g[k], otherUp[k], otherDown[k], gUp[k], gDown[k], kMax));
    } else {
      const int32_t samples = otherUp[k - 1] + otherUp[k + 1] + otherDown[k - 1] + otherDown[k + 1];
      const int32_t greens = gUp[k - 1] + gUp[k + 1] + gDown[k - 1] + gDown[k + 1];
      other[k] = T(colourFromDiagonals(g[k], samples, greens, kMax));
    }
  });
}

// ---------------------------------------------------------------------------
// Homogeneity step: homogeneity differences first .. last (elements of the
// difference row; element j is measured at candidate column j + 2) from the
// candidates of the row and of the rows above and below.
// ---------------------------------------------------------------------------
template <typename T>
inline HomogeneityColour colourAt(const CandidateRows<T>& c, int32_t k) {
  return homogeneityColour(c.r[k], c.g[k], c.b[k]);
}

template <typename T>
inline void homogeneityStepScalar(const CandidateRows<T> (&h)[3], const CandidateRows<T> (&v)[3],
                                  typename Depth<T>::Difference* difference, int32_t first, int32_t last) {
  using Difference = typename Depth<T>::Difference;
  for (int32_t j = first; j <= last; ++j) {
    const int32_t k = j + 2;
    const HomogeneityCross ch{colourAt(h[1], k), colourAt(h[1], k - 1), colourAt(h[1], k + 1), colourAt(h[0], k),
                              colourAt(h[2], k)};
    const HomogeneityCross cv{colourAt(v[1], k), colourAt(v[1], k - 1), colourAt(v[1], k + 1), colourAt(v[0], k),
                              colourAt(v[2], k)};
    difference[j] = Difference(homogeneityDifference(ch, cv));
  }
}

// ---------------------------------------------------------------------------
// Output step: the w pixels of one destination row, each the candidate that
// the sign of its 3x3 window of homogeneity differences picks (a window sum
// of 0 keeps the pick of the pixel to the left; the row starts on the H
// candidate). The differences are read as signed bytes (the low byte of a
// 16-bit element).
// ---------------------------------------------------------------------------
template <typename T>
inline int32_t windowSum(const typename Depth<T>::Difference* const (&d)[3], int32_t i) {
  int32_t s = 0;
  for (const auto* row : d) s += int8_t(row[i]) + int8_t(row[i + 1]) + int8_t(row[i + 2]);
  return s;
}

template <typename T>
inline void outputStepScalar(const typename Depth<T>::Difference* const (&d)[3], const CandidateRows<T>& h,
                             const CandidateRows<T>& v, uint8_t* dst, int32_t w) {
  int32_t state = 1;
  for (int32_t i = 0; i < w; ++i) {
    state = directionDecision(state, windowSum<T>(d, i));
    const CandidateRows<T>& c = state < 0 ? v : h;
    uint8_t* px = dst + 3 * sizeof(T) * size_t(i);
    storeSample<T>(px, c.r[i + 3]);
    storeSample<T>(px + sizeof(T), c.g[i + 3]);
    storeSample<T>(px + 2 * sizeof(T), c.b[i + 3]);
  }
}

}  // namespace zorcc::ahd

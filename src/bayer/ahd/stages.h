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
#include "bayer/ahd/lanes.h"
#include "frame/simd.h"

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
[[gnu::always_inline]] inline void storeSample(uint8_t* p, int32_t v) {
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
[[gnu::always_inline]] inline void forColumnPairs(int32_t first, int32_t last, F&& f) {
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
// Green step: one candidate's green of scratch columns first .. last and the
// raw copy of the row's samples into that candidate's row-colour row. Sample
// access is the caller's: at(d, k) is the sample d positions along the
// candidate's direction from scratch column k (d = -2 .. 2).
// ---------------------------------------------------------------------------
template <typename T, bool GreenEven, typename At>
inline void greenStepScalar(At&& at, int32_t first, int32_t last, T* green, T* rawCopy) {
  forColumnPairs<GreenEven>(first, last, [&](int32_t k, auto isGreen) {
    const int32_t c = at(0, k);
    if constexpr (decltype(isGreen)::value) {
      green[k] = T(c);
    } else {
      green[k] = T(greenCandidate(at(-1, k), at(1, k), c, at(-2, k), at(2, k)));
    }
    rawCopy[k] = T(c);
  });
}

// The green step of both candidates at scratch columns k0 .. k1-1 from
// source rows whose every neighbour lies inside the image: rows[d] is row
// r - 2 + d at the image column of scratch column 0. Eight columns at a time,
// the rest one by one.
template <typename T, bool GreenEven>
inline void greenStepDirect(const uint8_t* const (&rows)[5], int32_t k0, int32_t k1, T* gh, T* rawH, T* gv,
                            T* rawV) {
  constexpr int64_t kSize = int64_t(sizeof(T));
  const auto at = [&](int32_t row, int32_t k) { return rows[row] + int64_t(k) * kSize; };
  const __m128i green = lanes::greenLanes(((k0 & 1) == 0) == GreenEven);
  int32_t k = k0;
  for (; k + 8 <= k1; k += 8) {
    using lanes::loadSamples;
    const __m128i c = loadSamples<T>(at(2, k));
    const __m128i h = lanes::greenCandidate(loadSamples<T>(at(2, k - 1)), loadSamples<T>(at(2, k + 1)), c,
                                            loadSamples<T>(at(2, k - 2)), loadSamples<T>(at(2, k + 2)));
    lanes::storeSamples<T>(gh + k, simd::select(green, c, h));
    lanes::storeSamples<T>(rawH + k, c);
    const __m128i v = lanes::greenCandidate(loadSamples<T>(at(1, k)), loadSamples<T>(at(3, k)), c,
                                            loadSamples<T>(at(0, k)), loadSamples<T>(at(4, k)));
    lanes::storeSamples<T>(gv + k, simd::select(green, c, v));
    lanes::storeSamples<T>(rawV + k, c);
  }
  greenStepScalar<T, GreenEven>([&](int32_t d, int32_t i) { return int32_t(loadSample<T>(at(2, i + d))); }, k, k1 - 1,
                                gh, rawH);
  greenStepScalar<T, GreenEven>([&](int32_t d, int32_t i) { return int32_t(loadSample<T>(at(2 + d, i))); }, k, k1 - 1,
                                gv, rawV);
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

// The red/blue step, eight columns at a time and the rest one by one.
template <typename T, bool GreenEven>
inline void colourStep(T* own, T* other, const T* otherUp, const T* otherDown, const T* g, const T* gUp,
                       const T* gDown, int32_t first, int32_t last) {
  using lanes::loadSamples;
  const __m128i green = lanes::greenLanes(((first & 1) == 0) == GreenEven);
  int32_t k = first;
  for (; k + 7 <= last; k += 8) {
    const __m128i gk = loadSamples<T>(g + k);
    const lanes::HalfDifference row =
        lanes::halfDifference(loadSamples<T>(own + k - 1), loadSamples<T>(own + k + 1), loadSamples<T>(g + k - 1),
                              loadSamples<T>(g + k + 1));
    const auto column = [&](int32_t at) {
      return lanes::halfDifference(loadSamples<T>(otherUp + at), loadSamples<T>(otherDown + at),
                                   loadSamples<T>(gUp + at), loadSamples<T>(gDown + at));
    };
    const lanes::HalfDifference left = column(k - 1), centre = column(k), right = column(k + 1);
    lanes::storeSamples<T>(own + k, simd::select(green, lanes::colourFromPair(gk, row), loadSamples<T>(own + k)));
    lanes::storeSamples<T>(other + k, simd::select(green, lanes::colourFromPair(gk, centre),
                                                   lanes::colourFromDiagonals(gk, left, right)));
  }
  colourStepScalar<T, GreenEven>(own, other, otherUp, otherDown, g, gUp, gDown, k, last);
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
inline int32_t outputStepScalar(const typename Depth<T>::Difference* const (&d)[3], const CandidateRows<T>& h,
                                const CandidateRows<T>& v, uint8_t* dst, int32_t first, int32_t w, int32_t state) {
  for (int32_t i = first; i < w; ++i) {
    state = directionDecision(state, windowSum<T>(d, i));
    const CandidateRows<T>& c = state < 0 ? v : h;
    uint8_t* px = dst + 3 * sizeof(T) * size_t(i);
    storeSample<T>(px, c.r[i + 3]);
    storeSample<T>(px + sizeof(T), c.g[i + 3]);
    storeSample<T>(px + 2 * sizeof(T), c.b[i + 3]);
  }
  return state;
}

// ---------------------------------------------------------------------------
// The homogeneity step, eight positions at a time. The centre row's colours
// are converted once per block (eight columns ahead) and cut into the
// centre and right-neighbour vectors; a candidate's distance to its left
// neighbour is the distance of the position to its left to its right
// neighbour, taken over from the block before.
// ---------------------------------------------------------------------------
template <typename T>
struct HomogeneityLanes;

template <>
struct HomogeneityLanes<uint8_t> {
  struct Distance {
    __m128i y, c;  // unsigned: Y at most 219, the chrominance square sum at most 57248
  };
  struct Thresholds {
    __m128i y, c;
  };
  [[gnu::always_inline]] static lanes::Colours colour(__m128i r, __m128i g, __m128i b) { return lanes::homogeneityColour8(r, g, b); }
  [[gnu::always_inline]] static Distance distance(const lanes::Colours& a, const lanes::Colours& b) {
    const __m128i db = _mm_sub_epi16(a.cb, b.cb), dr = _mm_sub_epi16(a.cr, b.cr);
    return {_mm_abs_epi16(_mm_sub_epi16(a.y, b.y)), _mm_add_epi16(_mm_mullo_epi16(db, db), _mm_mullo_epi16(dr, dr))};
  }
  // Lane i from lane i - 1 of `current`, lane 0 from lane 7 of `before`.
  [[gnu::always_inline]] static Distance previousLane(const Distance& current, const Distance& before) {
    return {_mm_alignr_epi8(current.y, before.y, 14), _mm_alignr_epi8(current.c, before.c, 14)};
  }
  [[gnu::always_inline]] static Thresholds thresholds(const Distance& hl, const Distance& hr, const Distance& vu, const Distance& vd) {
    return {lanes::minU16(lanes::maxU16(hl.y, hr.y), lanes::maxU16(vu.y, vd.y)),
            lanes::minU16(lanes::maxU16(hl.c, hr.c), lanes::maxU16(vu.c, vd.c))};
  }
  [[gnu::always_inline]] static __m128i passes(const Distance& d, const Thresholds& t) {
    return _mm_and_si128(lanes::atMostU16(d.y, t.y), lanes::atMostU16(d.c, t.c));
  }
};

// At 16 bits a chrominance distance needs 32 bits: it is held in two
// vectors of four lanes, less 2^31 so that signed comparisons order it as
// unsigned. Cb and Cr are held plus 32768 (unsigned).
template <>
struct HomogeneityLanes<uint16_t> {
  struct Wide {
    __m128i lo, hi;
  };
  struct Distance {
    __m128i y;
    Wide c;
  };
  struct Thresholds {
    __m128i y;
    Wide c;
  };
  [[gnu::always_inline]] static lanes::Colours colour(__m128i r, __m128i g, __m128i b) {
    const lanes::Colours c = lanes::homogeneityColour16(r, g, b);
    return {c.y, _mm_xor_si128(c.cb, lanes::sign16()), _mm_xor_si128(c.cr, lanes::sign16())};
  }
  [[gnu::always_inline]] static Wide square(__m128i x) {
    const __m128i lo = _mm_mullo_epi16(x, x), hi = _mm_mulhi_epu16(x, x);
    return {_mm_unpacklo_epi16(lo, hi), _mm_unpackhi_epi16(lo, hi)};
  }
  [[gnu::always_inline]] static Distance distance(const lanes::Colours& a, const lanes::Colours& b) {
    const Wide db = square(lanes::distanceU16(a.cb, b.cb)), dr = square(lanes::distanceU16(a.cr, b.cr));
    const __m128i top = _mm_set1_epi32(int32_t(0x80000000u));
    return {lanes::distanceU16(a.y, b.y),
            {_mm_xor_si128(_mm_add_epi32(db.lo, dr.lo), top), _mm_xor_si128(_mm_add_epi32(db.hi, dr.hi), top)}};
  }
  [[gnu::always_inline]] static Distance previousLane(const Distance& current, const Distance& before) {
    return {_mm_alignr_epi8(current.y, before.y, 14),
            {_mm_alignr_epi8(current.c.lo, before.c.hi, 12), _mm_alignr_epi8(current.c.hi, current.c.lo, 12)}};
  }
  [[gnu::always_inline]] static Wide larger(const Wide& a, const Wide& b) {
    return {simd::select(_mm_cmpgt_epi32(a.lo, b.lo), a.lo, b.lo), simd::select(_mm_cmpgt_epi32(a.hi, b.hi), a.hi, b.hi)};
  }
  [[gnu::always_inline]] static Wide smaller(const Wide& a, const Wide& b) {
    return {simd::select(_mm_cmpgt_epi32(a.lo, b.lo), b.lo, a.lo), simd::select(_mm_cmpgt_epi32(a.hi, b.hi), b.hi, a.hi)};
  }
  [[gnu::always_inline]] static Thresholds thresholds(const Distance& hl, const Distance& hr, const Distance& vu, const Distance& vd) {
    return {lanes::minU16(lanes::maxU16(hl.y, hr.y), lanes::maxU16(vu.y, vd.y)),
            smaller(larger(hl.c, hr.c), larger(vu.c, vd.c))};
  }
  [[gnu::always_inline]] static __m128i passes(const Distance& d, const Thresholds& t) {
    const __m128i over = _mm_packs_epi32(_mm_cmpgt_epi32(d.c.lo, t.c.lo), _mm_cmpgt_epi32(d.c.hi, t.c.hi));
    return _mm_andnot_si128(over, lanes::atMostU16(d.y, t.y));
  }
};

template <int Bytes>
[[gnu::always_inline]] inline lanes::Colours alignColours(const lanes::Colours& hi, const lanes::Colours& lo) {
  return {_mm_alignr_epi8(hi.y, lo.y, Bytes), _mm_alignr_epi8(hi.cb, lo.cb, Bytes), _mm_alignr_epi8(hi.cr, lo.cr, Bytes)};
}

// Positions first .. last of the difference row, from candidate rows of
// last + 5 columns (position j is measured at column j + 2).
template <typename T>
inline void homogeneityStep(const CandidateRows<T> (&h)[3], const CandidateRows<T> (&v)[3],
                            typename Depth<T>::Difference* difference, int32_t first, int32_t last) {
  using L = HomogeneityLanes<T>;
  using lanes::loadSamples;
  const auto colourAt = [](const CandidateRows<T>& c, int32_t k) __attribute__((always_inline)) {
    return L::colour(loadSamples<T>(c.r + k), loadSamples<T>(c.g + k), loadSamples<T>(c.b + k));
  };
  struct Running {
    lanes::Colours left;                // the centre row at columns k - 1 .. k + 6
    typename L::Distance rightBefore;  // the block before: distances to the right neighbour
  };
  struct Cross {
    typename L::Distance left, right, up, down;
  };
  int32_t j = first;
  if (j + 7 <= last) {
    Running rh{colourAt(h[1], j + 1), {}}, rv{colourAt(v[1], j + 1), {}};
    bool continued = false;
    for (; j + 7 <= last; j += 8) {
      const int32_t k = j + 2;
      // The colours of columns k + 7 .. k + 14 exist in the rows.
      const bool ahead = j + 16 <= last + 4;
      const auto cross = [&](const CandidateRows<T> (&c)[3], Running& run) __attribute__((always_inline)) {
        const lanes::Colours next = ahead ? colourAt(c[1], k + 7) : lanes::Colours{};
        const lanes::Colours centre = ahead ? alignColours<2>(next, run.left) : colourAt(c[1], k);
        const lanes::Colours right = ahead ? alignColours<4>(next, run.left) : colourAt(c[1], k + 1);
        const typename L::Distance toRight = L::distance(centre, right);
        const Cross x{continued ? L::previousLane(toRight, run.rightBefore) : L::distance(centre, run.left), toRight,
                      L::distance(centre, colourAt(c[0], k)), L::distance(centre, colourAt(c[2], k))};
        run.rightBefore = toRight;
        run.left = next;
        return x;
      };
      const Cross ch = cross(h, rh), cv = cross(v, rv);
      continued = true;
      const typename L::Thresholds t = L::thresholds(ch.left, ch.right, cv.up, cv.down);
      const __m128i countH = _mm_add_epi16(_mm_add_epi16(L::passes(ch.left, t), L::passes(ch.right, t)),
                                           _mm_add_epi16(L::passes(ch.up, t), L::passes(ch.down, t)));
      const __m128i countV = _mm_add_epi16(_mm_add_epi16(L::passes(cv.left, t), L::passes(cv.right, t)),
                                           _mm_add_epi16(L::passes(cv.up, t), L::passes(cv.down, t)));
      // Each passing neighbour counts -1.
      lanes::storeDifferences(difference + j, _mm_sub_epi16(countV, countH));
    }
  }
  homogeneityStepScalar<T>(h, v, difference, j, last);
}

// The output step: eight pixels at a time, then one by one. The window sums
// become -1, 0 or +1 and each 0 takes the nearest non-zero to its left:
// three doubling steps reach seven lanes back (the state of the pixels
// before the block shifted in), and a lane whose whole prefix is 0 takes
// that state.
template <typename T>
inline void outputStep(const typename Depth<T>::Difference* const (&d)[3], const CandidateRows<T>& h,
                       const CandidateRows<T>& v, uint8_t* dst, int32_t w) {
  using lanes::loadDifferences;
  using lanes::loadSamples;
  const __m128i zero = _mm_setzero_si128();
  int32_t state = 1;
  int32_t i = 0;
  for (; i + 8 <= w; i += 8) {
    __m128i sum = zero;
    for (const auto* row : d) {
      sum = _mm_add_epi16(sum, _mm_add_epi16(_mm_add_epi16(loadDifferences(row + i), loadDifferences(row + i + 1)),
                                             loadDifferences(row + i + 2)));
    }
    const __m128i carry = _mm_set1_epi16(int16_t(state));
    __m128i pick = _mm_sub_epi16(_mm_cmpgt_epi16(zero, sum), _mm_cmpgt_epi16(sum, zero));
    pick = _mm_add_epi16(pick, _mm_and_si128(_mm_cmpeq_epi16(pick, zero), _mm_alignr_epi8(pick, carry, 14)));
    pick = _mm_add_epi16(pick, _mm_and_si128(_mm_cmpeq_epi16(pick, zero), _mm_alignr_epi8(pick, carry, 12)));
    pick = _mm_add_epi16(pick, _mm_and_si128(_mm_cmpeq_epi16(pick, zero), _mm_alignr_epi8(pick, carry, 8)));
    pick = _mm_add_epi16(pick, _mm_and_si128(_mm_cmpeq_epi16(pick, zero), carry));
    state = int16_t(_mm_extract_epi16(pick, 7));
    const __m128i vertical = _mm_cmpgt_epi16(zero, pick);
    const int32_t k = i + 3;
    lanes::storePixels<T>(dst + 3 * sizeof(T) * size_t(i),
                          simd::select(vertical, loadSamples<T>(v.r + k), loadSamples<T>(h.r + k)),
                          simd::select(vertical, loadSamples<T>(v.g + k), loadSamples<T>(h.g + k)),
                          simd::select(vertical, loadSamples<T>(v.b + k), loadSamples<T>(h.b + k)));
  }
  outputStepScalar<T>(d, h, v, dst, i, w, state);
}

}  // namespace zorcc::ahd

// The arithmetic of VNG demosaicing: the eight directional gradients of a
// pixel's 5 x 5 neighbourhood, the threshold, the colour sums of the selected
// directions with their truncating division, and the rounding of the scaled
// result into the sample range.
//
// vngPixel is written once over a value type V: int32_t for one pixel (the
// scalar path), or a vector of lanes (the block path, with the lane helpers
// of vng_kernels.h), so both paths compute the same thing by construction.
// Gradients, sums and differences fit in signed 32 bits (a gradient is at
// most 8 x 65535, a column sum at most 16 x 65535), and in signed 16 bits for
// 8-bit samples.
#pragma once

#include <tmmintrin.h>

#include <algorithm>
#include <cstdint>

namespace zorcc::bayer {

// ---------------------------------------------------------------------------
// Scalar forms
// ---------------------------------------------------------------------------

inline int32_t absDiff(int32_t a, int32_t b) { return a > b ? a - b : b - a; }
inline int32_t twice(int32_t a) { return a + a; }
inline int32_t halve(int32_t a) { return a / 2; }  // a >= 0
inline int32_t minOf(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t maxOf(int32_t a, int32_t b) { return a > b ? a : b; }

// T = mn + max(0.5 mx, 1.0) in double precision, truncated: for gradients
// that are non-negative integers, mn + max(floor(mx / 2), 1).
inline int32_t vngThreshold(int32_t mn, int32_t mx) { return mn + std::max(mx / 2, 1); }

// A direction is selected when its gradient lies below the threshold.
inline bool selected(int32_t gradient, int32_t threshold) { return gradient < threshold; }
inline int32_t addIf(int32_t sum, bool take, int32_t v) { return take ? sum + v : sum; }
inline int32_t countIf(int32_t n, bool take) { return n + (take ? 1 : 0); }

// The missing colour from the pixel's own sample and the difference of two
// column sums over n selected directions, the quotient truncated toward zero
// (a negative quotient rounds up). Not clamped.
inline int32_t vngColour(int32_t own, int32_t difference, int32_t n) { return own + difference / (2 * n); }

// Round half to even into 0..U: c = the value clamped to 0..U; (2c truncated)
// + 1, shifted right by one, rounds halves up; an odd result that lies exactly
// half above c steps down. A value that is not a number gives 0.
inline int32_t roundHalfEvenSat(float v, float upper) {
  if (!(v == v)) return 0;
  float c = v < upper ? v : upper;
  c = c > 0.0f ? c : 0.0f;
  const int32_t t = _mm_cvttss_si32(_mm_set_ss(2.0f * c)) + 1;
  int32_t r = t >> 1;
  if ((r & 1) && float(r) - 0.5f == c) r -= 1;
  return r;
}
inline int32_t RoundHalfEvenSat_32f16u(float v) { return roundHalfEvenSat(v, 65535.0f); }
inline int32_t RoundHalfEvenSat_32f8u(float v) { return roundHalfEvenSat(v, 255.0f); }

// ---------------------------------------------------------------------------
// One pixel
// ---------------------------------------------------------------------------

// The unscaled result of a pixel: its own sample and the two other colours.
// For a green pixel `first` is the colour of the samples above and below and
// `second` that of the samples left and right; for a red or blue pixel
// `first` is green and `second` the colour of the diagonal samples.
template <typename V>
struct VngValues {
  V own, first, second;
};

// One pixel from its neighbourhood s(dx, dy), dx and dy in -2..2 (dx to the
// right, dy down), Green telling its kind.
template <bool Green, typename V, typename S>
[[gnu::always_inline]] inline VngValues<V> vngPixel(S s) {
  auto d = [&](int ax, int ay, int bx, int by) { return absDiff(s(ax, ay), s(bx, by)); };
  // Terms that two directions share.
  const V vCentre = d(0, -1, 0, 1), vSides = d(-1, -1, -1, 1) + d(1, -1, 1, 1);
  const V hCentre = d(-1, 0, 1, 0), hSides = d(-1, -1, 1, -1) + d(-1, 1, 1, 1);
  const V north = twice(vCentre + d(0, -2, 0, 0)) + vSides + d(-1, -2, -1, 0) + d(1, -2, 1, 0);
  const V south = twice(vCentre + d(0, 2, 0, 0)) + vSides + d(-1, 2, -1, 0) + d(1, 2, 1, 0);
  const V west = twice(hCentre + d(-2, 0, 0, 0)) + hSides + d(-2, -1, 0, -1) + d(-2, 1, 0, 1);
  const V east = twice(hCentre + d(2, 0, 0, 0)) + hSides + d(2, -1, 0, -1) + d(2, 1, 0, 1);
  V ne, se, nw, sw;
  if constexpr (Green) {
    const V rising = d(-1, 1, 1, -1), falling = d(-1, -1, 1, 1);
    ne = twice(d(0, 0, 2, -2) + d(0, 1, 2, -1) + d(-1, 0, 1, -2) + rising);
    se = twice(d(0, 0, 2, 2) + d(0, -1, 2, 1) + d(-1, 0, 1, 2) + falling);
    nw = twice(d(0, 0, -2, -2) + d(0, 1, -2, -1) + d(1, 0, -1, -2) + falling);
    sw = twice(d(0, 0, -2, 2) + d(0, -1, -2, 1) + d(1, 0, -1, 2) + rising);
  } else {
    const V rising = d(1, -1, -1, 1), falling = d(1, 1, -1, -1);
    const V upperRight = d(1, 0, 0, 1) + d(0, -1, -1, 0), lowerRight = d(0, -1, 1, 0) + d(-1, 0, 0, 1);
    ne = twice(d(2, -2, 0, 0) + rising) + d(2, -1, 1, 0) + d(1, -2, 0, -1) + upperRight;
    se = twice(d(2, 2, 0, 0) + falling) + d(1, 2, 0, 1) + d(2, 1, 1, 0) + lowerRight;
    nw = twice(d(-2, -2, 0, 0) + falling) + d(-1, -2, 0, -1) + d(-2, -1, -1, 0) + lowerRight;
    sw = twice(d(-2, 2, 0, 0) + rising) + d(-2, 1, -1, 0) + d(-1, 2, 0, 1) + upperRight;
  }
  const V mn = minOf(minOf(minOf(north, south), minOf(west, east)), minOf(minOf(ne, se), minOf(nw, sw)));
  const V mx = maxOf(maxOf(maxOf(north, south), maxOf(west, east)), maxOf(maxOf(ne, se), maxOf(nw, sw)));
  const V threshold = vngThreshold(mn, mx);

  // The three colour sums of each selected direction.
  const V s0 = s(0, 0);
  V n{}, sumOwn{}, sumFirst{}, sumSecond{};
  auto take = [&](const V& gradient, const V& own, const V& first, const V& second) {
    const auto m = selected(gradient, threshold);
    n = countIf(n, m);
    sumOwn = addIf(sumOwn, m, own);
    sumFirst = addIf(sumFirst, m, first);
    sumSecond = addIf(sumSecond, m, second);
  };
  if constexpr (Green) {
    take(north, s(0, -2) + s0, twice(s(0, -1)), s(-1, -2) + s(1, -2));
    take(east, s(2, 0) + s0, s(2, -1) + s(2, 1), twice(s(1, 0)));
    take(south, s(0, 2) + s0, twice(s(0, 1)), s(-1, 2) + s(1, 2));
    take(west, s(-2, 0) + s0, s(-2, -1) + s(-2, 1), twice(s(-1, 0)));
    take(ne, twice(s(1, -1)), s(2, -1) + s(0, -1), s(1, -2) + s(1, 0));
    take(se, twice(s(1, 1)), s(2, 1) + s(0, 1), s(1, 2) + s(1, 0));
    take(nw, twice(s(-1, -1)), s(-2, -1) + s(0, -1), s(-1, -2) + s(-1, 0));
    take(sw, twice(s(-1, 1)), s(-2, 1) + s(0, 1), s(-1, 2) + s(-1, 0));
  } else {
    take(north, s(0, -2) + s0, twice(s(0, -1)), s(-1, -1) + s(1, -1));
    take(east, s(2, 0) + s0, twice(s(1, 0)), s(1, -1) + s(1, 1));
    take(south, s(0, 2) + s0, twice(s(0, 1)), s(-1, 1) + s(1, 1));
    take(west, s(-2, 0) + s0, twice(s(-1, 0)), s(-1, -1) + s(-1, 1));
    take(ne, s(2, -2) + s0, halve(s(2, -1) + s(0, -1) + s(1, -2) + s(1, 0)), twice(s(1, -1)));
    take(se, s(2, 2) + s0, halve(s(1, 2) + s(1, 0) + s(2, 1) + s(0, 1)), twice(s(1, 1)));
    take(nw, s(-2, -2) + s0, halve(s(-2, -1) + s(0, -1) + s(-1, -2) + s(-1, 0)), twice(s(-1, -1)));
    take(sw, s(-2, 2) + s0, halve(s(-2, 1) + s(0, 1) + s(-1, 2) + s(-1, 0)), twice(s(-1, 1)));
  }
  return VngValues<V>{s0, vngColour(s0, sumFirst - sumOwn, n), vngColour(s0, sumSecond - sumOwn, n)};
}

}  // namespace zorcc::bayer

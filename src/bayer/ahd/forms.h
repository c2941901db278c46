// The arithmetic of AHD demosaicing, one scalar form per rule: the mirror of
// a source coordinate, the directional green, the two colour-difference
// rules, the homogeneity colour, the homogeneity difference of one position
// and the direction decision. Every value is a signed 32-bit integer, every
// right shift is arithmetic (it rounds toward minus infinity) and no
// rounding constant is added unless a form names one.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace zorcc::ahd {

// A coordinate t outside 0..m reflected about the first and last sample
// without repeating them (period 2m): -1 reads 1, m+1 reads m-1. Exact for
// |t| <= 4m, which covers the five positions around an image of at least
// three samples.
constexpr int32_t mirror(int32_t t, int32_t m) {
  if (t < 0) t = -t;
  if (t > 2 * m) t -= 2 * m;
  if (t > m) t = 2 * m - t;
  return t;
}

// Green of a candidate at a red or blue site C, from the two greens a, b
// beside it along the candidate's direction and the two samples p, q of C's
// colour two positions away on the same line: the mean of the greens plus a
// quarter of the second difference, held between the two greens.
constexpr int32_t greenCandidate(int32_t a, int32_t b, int32_t c, int32_t p, int32_t q) {
  const int32_t g = ((a + b) >> 1) + ((2 * c - p - q) >> 2);
  const int32_t lo = a < b ? a : b;
  const int32_t hi = a < b ? b : a;
  return g < lo ? lo : (g < hi ? g : hi);
}

// v held to 0..maxValue.
constexpr int32_t clampSample(int32_t v, int32_t maxValue) {
  return v >= maxValue ? maxValue : (v <= 0 ? 0 : v);
}

// Red or blue at a green site g from the pair of that colour's samples s1,
// s2 on one line through it and the candidate's greens g1, g2 at those two
// positions (the row colour from the row, the column colour from the
// column). The shift takes the whole difference, the centre is added after.
constexpr int32_t colourFromPair(int32_t g, int32_t s1, int32_t s2, int32_t g1, int32_t g2,
                                 int32_t maxValue) {
  return clampSample(g + ((s1 + s2 - g1 - g2) >> 1), maxValue);
}

// The colour opposite a red or blue site's own, from the candidate's green
// there, the sum of the four diagonal samples (all of that colour) and the
// sum of the candidate's greens at the same four positions.
constexpr int32_t colourFromDiagonals(int32_t g, int32_t diagonalSamples, int32_t diagonalGreens,
                                      int32_t maxValue) {
  return clampSample(g + ((diagonalSamples - diagonalGreens) >> 2), maxValue);
}

// Luminance and chrominance in which homogeneity is measured: the 8-bit
// studio-range BT.601 coefficients with 128 added before the shift and no
// offset after it, so Cb and Cr are signed.
struct HomogeneityColour {
  int32_t y;
  int32_t cb;
  int32_t cr;
};

constexpr HomogeneityColour homogeneityColour(int32_t r, int32_t g, int32_t b) {
  return {(66 * r + 129 * g + 25 * b + 128) >> 8, (-38 * r - 74 * g + 112 * b + 128) >> 8,
          (112 * r - 94 * g - 18 * b + 128) >> 8};
}

// One candidate's colours at a position and at its four neighbours.
struct HomogeneityCross {
  HomogeneityColour centre, left, right, up, down;
};

constexpr int32_t luminanceDistance(const HomogeneityColour& a, const HomogeneityColour& b) {
  return a.y > b.y ? a.y - b.y : b.y - a.y;
}

// Squared chrominance distance, unsigned: at 16 bits it reaches
// 3,751,804,928, above the signed range.
constexpr uint32_t chrominanceDistance(const HomogeneityColour& a, const HomogeneityColour& b) {
  const int32_t db = a.cb - b.cb;
  const int32_t dr = a.cr - b.cr;
  const uint32_t ub = uint32_t(db < 0 ? -db : db);
  const uint32_t ur = uint32_t(dr < 0 ? -dr : dr);
  return ub * ub + ur * ur;
}

// HomH - HomV at one position, -4..4. The thresholds take the H candidate's
// left and right distances and the V candidate's upper and lower ones; a
// neighbour counts when both of its distances are at most the thresholds.
constexpr int32_t homogeneityDifference(const HomogeneityCross& h, const HomogeneityCross& v) {
  const auto larger = [](auto a, auto b) { return a < b ? b : a; };
  const auto smaller = [](auto a, auto b) { return a < b ? a : b; };
  const int32_t epsL = smaller(larger(luminanceDistance(h.centre, h.left), luminanceDistance(h.centre, h.right)),
                               larger(luminanceDistance(v.centre, v.up), luminanceDistance(v.centre, v.down)));
  const uint32_t epsC =
      smaller(larger(chrominanceDistance(h.centre, h.left), chrominanceDistance(h.centre, h.right)),
              larger(chrominanceDistance(v.centre, v.up), chrominanceDistance(v.centre, v.down)));
  const auto count = [&](const HomogeneityCross& x) {
    int32_t n = 0;
    for (const HomogeneityColour* nb : {&x.left, &x.right, &x.up, &x.down}) {
      if (luminanceDistance(x.centre, *nb) <= epsL && chrominanceDistance(x.centre, *nb) <= epsC) ++n;
    }
    return n;
  };
  return count(h) - count(v);
}

// The decision state after a pixel whose 3x3 window of homogeneity
// differences sums to windowSum: the sum itself unless it is 0, which keeps
// the state of the pixel to the left. A row starts at 1; positive picks the
// H candidate, negative the V candidate.
constexpr int32_t directionDecision(int32_t state, int32_t windowSum) { return windowSum != 0 ? windowSum : state; }

}  // namespace zorcc::ahd

// The AHD arithmetic forms pinned by worked examples: every constant,
// rounding direction, clamp and comparison of each form.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bayer/ahd/forms.h"
#include "bayer/ahd/lanes.h"
#include "support/random.h"
#include "support/sweep.h"

namespace zorcc::ahd {
namespace {

TEST(AhdForms, MirrorReflectsWithoutRepeatingTheEdgeSample) {
  struct Case {
    int32_t t, m, expected;
  };
  const Case cases[] = {
      // A five-sample line (m = 4): the far neighbours of the last column.
      {5, 4, 3}, {6, 4, 2}, {7, 4, 1}, {8, 4, 0}, {9, 4, 1}, {-5, 4, 3}, {-1, 4, 1}, {-2, 4, 2},
      // Wider lines.
      {-1, 10, 1}, {-5, 10, 5}, {11, 10, 9}, {15, 10, 5}, {0, 10, 0}, {10, 10, 10}, {7, 10, 7},
      // Three samples: every coordinate -5 .. m + 5 still lands inside.
      {-5, 2, 1}, {-4, 2, 0}, {-3, 2, 1}, {5, 2, 1}, {6, 2, 2}, {7, 2, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(mirror(c.t, c.m), c.expected) << c.t << " in 0.." << c.m;
}

TEST(AhdForms, GreenCandidateRoundsDownAndStaysBetweenTheAdjacentGreens) {
  struct Case {
    int32_t a, b, c, p, q, expected;
  };
  const Case cases[] = {
      {100, 104, 0, 0, 1, 101},        // 102 + (-1 >> 2): toward minus infinity, not 102
      {100, 110, 44, 40, 40, 107},     // inside the greens: 105 + 2
      {0, 0, 65535, 0, 0, 0},          // 32767 held to the greens
      {0, 100, 0, 65535, 65535, 0},    // far below zero: the signed test gives the smaller green
      {10, 20, 200, 0, 0, 20},         // 115 held from above
      {100, 110, 0, 255, 255, 100},    // -23 held from below
      {65535, 65534, 65535, 0, 0, 65535},  // sums above 16 bits
      {7, 3, 9, 9, 9, 5},              // (10 >> 1) + 0 with a > b
  };
  for (const Case& c : cases)
    EXPECT_EQ(greenCandidate(c.a, c.b, c.c, c.p, c.q), c.expected)
        << c.a << " " << c.b << " " << c.c << " " << c.p << " " << c.q;
}

TEST(AhdForms, ColourDifferencesShiftTheWholeDifferenceAndClampLast) {
  // At a green site, from a pair.
  EXPECT_EQ(colourFromPair(10, 5, 6, 6, 6, 65535), 9);  // 10 + (-1 >> 1)
  EXPECT_EQ(colourFromPair(100, 10, 11, 13, 13, 255), 97);  // 100 + (-5 >> 1)
  EXPECT_EQ(colourFromPair(100, 10, 12, 13, 13, 255), 98);  // 100 + (-4 >> 1)
  EXPECT_EQ(colourFromPair(65535, 65535, 65535, 0, 0, 65535), 65535);
  EXPECT_EQ(colourFromPair(0, 0, 0, 65535, 65535, 65535), 0);
  EXPECT_EQ(colourFromPair(250, 255, 255, 200, 200, 255), 255);
  EXPECT_EQ(colourFromPair(250, 255, 255, 200, 200, 65535), 305);
  EXPECT_EQ(colourFromPair(5, 0, 0, 100, 100, 255), 0);
  // At a red or blue site, from the four diagonals.
  EXPECT_EQ(colourFromDiagonals(100, 93, 100, 255), 98);   // -7 >> 2
  EXPECT_EQ(colourFromDiagonals(100, 99, 100, 255), 99);   // -1 lowers by one
  EXPECT_EQ(colourFromDiagonals(100, 103, 100, 255), 100);  // +3 leaves it
  EXPECT_EQ(colourFromDiagonals(100, 104, 100, 255), 101);
  EXPECT_EQ(colourFromDiagonals(65535, 4 * 65535, 0, 65535), 65535);
  EXPECT_EQ(colourFromDiagonals(10, 0, 4 * 65535, 65535), 0);
}

TEST(AhdForms, HomogeneityColourRoundsTowardMinusInfinity) {
  struct Case {
    int32_t r, g, b, y, cb, cr;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},          {255, 255, 255, 219, 0, 0},  {255, 0, 0, 66, -38, 112},
      {0, 255, 0, 128, -74, -94},  {0, 0, 255, 25, 112, -18},   {255, 0, 255, 91, 74, 94},
      {200, 100, 50, 107, -37, 47}, {0, 2, 0, 1, -1, -1},
      {100, 100, 130, 89, 13, -2}, {65535, 0, 0, 16896, -9728, 28672},
  };
  for (const Case& c : cases) {
    const HomogeneityColour h = homogeneityColour(c.r, c.g, c.b);
    EXPECT_EQ(h.y, c.y) << c.r << " " << c.g << " " << c.b;
    EXPECT_EQ(h.cb, c.cb) << c.r << " " << c.g << " " << c.b;
    EXPECT_EQ(h.cr, c.cr) << c.r << " " << c.g << " " << c.b;
  }
}

HomogeneityColour grey(int32_t y) { return {y, 0, 0}; }

TEST(AhdForms, HomogeneityDifferenceCountsNeighboursWithinBothThresholds) {
  // Luminance alone: epsL = min(max(10, 30), max(5, 4)) = 5; H keeps up and
  // down, V right, up (at exactly 5) and down.
  EXPECT_EQ(homogeneityDifference({grey(100), grey(90), grey(130), grey(100), grey(101)},
                                  {grey(100), grey(120), grey(100), grey(95), grey(104)}),
            -1);
  // From byte candidates: the H candidate's upper neighbour passes on
  // luminance (3 <= 3) and fails on chrominance (173 > 0).
  const auto c = [](int32_t r, int32_t g, int32_t b) { return homogeneityColour(r, g, b); };
  const HomogeneityCross h{c(100, 100, 100), c(110, 110, 110), c(100, 100, 100), c(100, 100, 130), c(96, 96, 96)};
  const HomogeneityCross v{c(100, 100, 100), c(90, 90, 90), c(100, 100, 100), c(104, 104, 104), c(100, 100, 100)};
  EXPECT_EQ(chrominanceDistance(h.centre, h.up), 173u);
  EXPECT_EQ(homogeneityDifference(h, v), -1);
  EXPECT_EQ(homogeneityDifference(v, h), 1);
  // Flat: every distance 0 passes its threshold of 0.
  EXPECT_EQ(homogeneityDifference({grey(7), grey(7), grey(7), grey(7), grey(7)},
                                  {grey(7), grey(7), grey(7), grey(7), grey(7)}),
            0);
  // H flat counts four; V's left and right neighbours exceed epsL = 0.
  EXPECT_EQ(homogeneityDifference({grey(50), grey(50), grey(50), grey(50), grey(50)},
                                  {grey(50), grey(0), grey(100), grey(50), grey(50)}),
            2);
}

TEST(AhdForms, ChrominanceDistanceIsComparedUnsigned) {
  EXPECT_EQ(chrominanceDistance(homogeneityColour(0, 65535, 0), homogeneityColour(65535, 0, 65535)), 3751804928u);
  EXPECT_EQ(chrominanceDistance(homogeneityColour(255, 0, 255), homogeneityColour(0, 255, 0)), 57248u);
  // epsL = 1000 from grey neighbours, epsC = 0; the H candidate's lower
  // neighbour passes on luminance and has the largest chrominance distance,
  // which must fail against 0 (read as signed it would pass).
  const HomogeneityColour far{0, 37888 / 2, 48128 / 2};
  const HomogeneityColour near{0, -37888 / 2, -48128 / 2};
  ASSERT_EQ(chrominanceDistance(far, near), 3751804928u);
  const HomogeneityCross h{near, {1000, near.cb, near.cr}, near, near, far};
  const HomogeneityCross v{near, near, near, {1000, near.cb, near.cr}, near};
  EXPECT_EQ(homogeneityDifference(h, v), 3 - 4);
}

TEST(AhdForms, DirectionDecisionKeepsTheLastNonZeroSum) {
  const int32_t sums[] = {0, 0, -3, 0, 2, 0};
  const bool vertical[] = {false, false, true, true, false, false};
  int32_t state = 1;
  for (size_t i = 0; i < 6; ++i) {
    state = directionDecision(state, sums[i]);
    EXPECT_EQ(state < 0, vertical[i]) << i;
    EXPECT_NE(state, 0);
  }
}

// The eight-lane forms against the scalar ones, on samples drawn from the
// whole range of each depth with the edge values often.
class LaneInputs {
 public:
  explicit LaneInputs(int32_t maxValue, uint64_t seed) : max_(maxValue), rng_(seed) {}
  uint16_t next() {
    switch (rng_.below(6)) {
      case 0: return 0;
      case 1: return uint16_t(max_);
      case 2: return uint16_t(rng_.below(4));
      case 3: return uint16_t(max_ - int32_t(rng_.below(4)));
      default: return uint16_t(rng_.below(uint32_t(max_) + 1));
    }
  }
  __m128i lanes(uint16_t (&v)[8]) {
    for (auto& x : v) x = next();
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v));
  }

 private:
  int32_t max_;
  test::Rng rng_;
};

uint16_t laneOf(__m128i v, int i) {
  uint16_t out[8];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
  return out[i];
}

TEST(AhdForms, LaneFormsEqualTheScalarForms) {
  for (const int32_t maxValue : {255, 65535}) {
    LaneInputs in(maxValue, test::seedOf("lanes") + uint64_t(maxValue));
    for (int round = 0; round < test::sweepCount(30000, 3000); ++round) {
      uint16_t a[8], b[8], c[8], p[8], q[8], s3[8], s4[8];
      const __m128i va = in.lanes(a), vb = in.lanes(b), vc = in.lanes(c), vp = in.lanes(p), vq = in.lanes(q);
      const __m128i v3 = in.lanes(s3), v4 = in.lanes(s4);
      const __m128i green = lanes::greenCandidate(va, vb, vc, vp, vq);
      // Pairs: centre c, samples a, b, greens p, q. Diagonals: samples a, b,
      // s3, s4 against greens p, q, c, c (two vertical pairs).
      const lanes::HalfDifference pair = lanes::halfDifference(va, vb, vp, vq);
      const __m128i fromPair = lanes::colourFromPair(vc, pair);
      const lanes::HalfDifference second = lanes::halfDifference(v3, v4, vc, vc);
      const __m128i fromDiagonals = lanes::colourFromDiagonals(vc, pair, second);
      const lanes::Colours colour =
          maxValue == 255 ? lanes::homogeneityColour8(va, vb, vc) : lanes::homogeneityColour16(va, vb, vc);
      for (int i = 0; i < 8; ++i) {
        const HomogeneityColour h = homogeneityColour(a[i], b[i], c[i]);
        const bool same =
            laneOf(green, i) == greenCandidate(a[i], b[i], c[i], p[i], q[i]) &&
            laneOf(fromPair, i) == colourFromPair(c[i], a[i], b[i], p[i], q[i], 65535) &&
            laneOf(fromDiagonals, i) ==
                colourFromDiagonals(c[i], a[i] + b[i] + s3[i] + s4[i], p[i] + q[i] + 2 * c[i], 65535) &&
            laneOf(colour.y, i) == h.y && int16_t(laneOf(colour.cb, i)) == h.cb &&
            int16_t(laneOf(colour.cr, i)) == h.cr;
        if (!same) {
          FAIL() << "inputs " << a[i] << " " << b[i] << " " << c[i] << " " << p[i] << " " << q[i] << " " << s3[i]
                 << " " << s4[i] << ": green " << laneOf(green, i) << ", pair " << laneOf(fromPair, i)
                 << ", diagonals " << laneOf(fromDiagonals, i) << ", Y Cb Cr " << laneOf(colour.y, i) << " "
                 << int16_t(laneOf(colour.cb, i)) << " " << int16_t(laneOf(colour.cr, i));
        }
      }
    }
  }
}

}  // namespace
}  // namespace zorcc::ahd

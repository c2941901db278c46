// Tone mapping: the region statistics against models in their lane order
// and reduction order (and a double sum as a sanity check), the fill
// against memset with a scripted cache query, and both exports against a
// per-pixel model with the edge cases of their reference values; guarded
// planes, the check order, no allocation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "support/alloc_counter.h"
#include "support/guarded_plane.h"
#include "support/random.h"
#include "support/sweep.h"
#include "tone/tone_map_fill.h"
#include "tone/tone_map_statistics.h"
#include "zorcc.h"

namespace zorcc {
namespace {

using test::GuardedPlane;
using test::Rng;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// Reads float number i from p through memcpy, so p may sit at any byte offset. The planes start
// rows at placements of 0 to 15, where a plain float load could be misaligned and undefined.
float getF(const uint8_t* p, int64_t i) {
  float v;
  std::memcpy(&v, p + 4 * i, 4);
  return v;
}
void setF(uint8_t* p, int64_t i, float v) { std::memcpy(p + 4 * i, &v, 4); }

// ---------------------------------------------------------------------------
// Models of the statistics, lane by lane.

using Lanes = float[4];

// The maximum: running lanes A and B; a lane keeps its value only where it
// is greater than the sample.
float maxModel(const uint8_t* base, int64_t step, int64_t w, int64_t h) {
  // Slot 0 is lane set A and slot 1 is B. Both live across the rows, so the lane a sample meets
  // depends on where its row starts, and this decides the result once NaN samples are present.
  float acc[2][4];
  // The start is the lowest finite float and not minus infinity, so a region of nothing but minus
  // infinity reports this value.
  for (auto& a : acc) std::fill(a, a + 4, -3.40282347e38f);
  for (int64_t r = 0; r < h; ++r) {
    const uint8_t* p = base + r * step;
    int64_t n = w, at = 0;
    const auto take = [&](int slot, int lanes) {
      for (int l = 0; l < lanes; ++l) {
        const float x = getF(p, at + l);
        // The comparison is false for NaN on either side, so a NaN sample replaces what the lane
        // held and the next sample replaces the NaN. A lane that sees 5, NaN, 1 ends at 1 with the
        // 5 forgotten. std::max(acc, x) would keep the 5 instead.
        acc[slot][l] = acc[slot][l] > x ? acc[slot][l] : x;
      }
      at += lanes;
      n -= lanes;
    };
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    // The head of a row on the float grid: k floats lead to the next 16-byte boundary. An offset
    // of 4 gives 12 / 4 = 3, taken as two lanes and then one, both from lane 0. A row off the grid
    // cannot reach such a boundary in whole floats and skips the head.
    if ((address & 3) == 0) {
      const int64_t k = int64_t((16 - (address & 15)) & 15) / 4;
      // A row no longer than its head is left to the tail below, which for n equal to k makes the
      // same takes into the same slot.
      if (k != 0 && n > k) {
        if (k & 2) take(0, 2);
        if (k & 1) take(0, 1);
      }
    }
    while (n >= 8) take(0, 4), take(1, 4);
    // The leftovers of 4, 2 and 1 go to A alone and restart at lane 0, so an aligned row of 7 puts
    // samples 0, 4 and 6 into lane 0.
    if (n >= 4) take(0, 4);
    if (n >= 2) take(0, 2);
    if (n >= 1) take(0, 1);
  }
  float a[4];
  // A false comparison passes the right-hand operand here too, so a NaN left in A gives way to B
  // while a NaN in B gets through this step. The order of the operands is therefore part of the
  // expected result.
  for (int l = 0; l < 4; ++l) a[l] = acc[0][l] > acc[1][l] ? acc[0][l] : acc[1][l];
  const float lo = a[0] > a[2] ? a[0] : a[2], hi = a[1] > a[3] ? a[1] : a[3];
  return lo > hi ? lo : hi;
}

// The sum: A0..A3 per row with the heads of the row start, reduced to two
// lanes and added to two doubles.
double sumModel(const uint8_t* base, int64_t step, int64_t w, int64_t h) {
  double d0 = 0.0, d1 = 0.0;
  for (int64_t r = 0; r < h; ++r) {
    const uint8_t* p = base + r * step;
    // The float lanes restart from zero for each row, so float rounding does not build up over the
    // height; the rows meet in the doubles d0 and d1.
    float a[4][4] = {};
    int64_t n = w, at = 0;
    const auto take = [&](int acc, int lanes) {
      for (int l = 0; l < lanes; ++l) a[acc][l] += getF(p, at + l);
      at += lanes;
      n -= lanes;
    };
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    // A row off the float grid puts its groups of four into A0 alone, which rounds differently
    // from the four-way split below.
    if ((address & 3) != 0) {
      while (n >= 4) take(0, 4);
    } else {
      const int64_t k = int64_t((16 - (address & 15)) & 15) / 4;
      // A row exactly as long as its head still takes the head here, unlike in maxModel. The pair
      // goes to A0 and the single to A1, where the tail uses A3 and A2.
      if (k != 0 && n >= k) {
        if (k & 2) take(0, 2);
        if (k & 1) take(1, 1);
      }
      while (n >= 16) take(0, 4), take(1, 4), take(2, 4), take(3, 4);
      // What is left after the blocks of 16 has fixed targets: a rest of 15 splits into 8 for A0
      // and A1, 4 for A2, 2 for A3 and 1 for lane 0 of A2.
      if (n >= 8) take(0, 4), take(1, 4);
      if (n >= 4) take(2, 4);
    }
    if (n >= 2) take(3, 2);
    if (n >= 1) take(2, 1);
    float t[4];
    // The brackets fix the float rounding. A plain left-to-right sum of the four accumulators
    // could differ in the last bit, and the test compares for equality.
    for (int l = 0; l < 4; ++l) t[l] = (a[0][l] + a[1][l]) + (a[2][l] + a[3][l]);
    // Lanes 0 and 2 are still added as floats and widened afterwards; widening first would keep
    // bits that the expected value has lost.
    d0 += double(t[0] + t[2]);
    d1 += double(t[1] + t[3]);
  }
  return d0 + d1;
}

// The all-double sum.
double doubleSumModel(const uint8_t* base, int64_t step, int64_t w, int64_t h) {
  double lane0 = 0, lane1 = 0;
  // A width of 1 has no pairs and takes the column path at the end of this function.
  if (w >= 2) {
    for (int64_t r = 0; r < h; ++r) {
      const uint8_t* p = base + r * step;
      const int64_t pairs = w / 2;
      int64_t q = 0;
      // In a block of eight pairs the odd pairs 1, 3, 5, 7 go onto the running lanes while the
      // even pairs 0, 2, 4, 6 gather in a fresh sum, and the two meet at the end. With large
      // samples this order decides which small ones survive.
      for (; pairs - q >= 8; q += 8) {
        double o0 = lane0, o1 = lane1;
        for (int k = 1; k < 8; k += 2) o0 += getF(p, 2 * (q + k)), o1 += getF(p, 2 * (q + k) + 1);
        double e0 = getF(p, 2 * q), e1 = getF(p, 2 * q + 1);
        for (int k = 2; k < 8; k += 2) e0 += getF(p, 2 * (q + k)), e1 += getF(p, 2 * (q + k) + 1);
        lane0 = o0 + e0, lane1 = o1 + e1;
      }
      // The unpaired last sample comes before the leftover pairs, and those run backwards. For w =
      // 21 the block covers samples 0 to 15, then sample 20 is added, then the pairs starting at
      // 18 and 16.
      if (w & 1) lane0 += getF(p, w - 1);
      for (int64_t k = pairs - 1; k >= q; --k) lane0 += getF(p, 2 * k), lane1 += getF(p, 2 * k + 1);
    }
    return lane1 + lane0;
  }
  double total = 0;
  int64_t r = 0;
  for (; h - r >= 8; r += 8) {
    double v[8];
    for (int i = 0; i < 8; ++i) v[i] = getF(base + (r + i) * step, 0);
    // A single column is added as a tree over eight rows, even rows and odd rows apart, before it
    // joins the total; the rows after the last full group are added one by one.
    total += ((v[6] + v[2]) + (v[4] + v[0])) + ((v[7] + v[3]) + (v[5] + v[1]));
  }
  for (; r < h; ++r) total += getF(base + r * step, 0);
  return total;
}

float drawSample(Rng& rng) {
  // One draw in sixteen is zero or negative, down to -9.99, and one is large. The shift leaves 24
  // bits, which a float holds exactly, so scaling by a power of two adds no rounding.
  switch (rng.below(16)) {
    case 0:
      return -float(rng.below(1000)) * 0.01f;
    case 1:
      return float(rng.next() >> 40) * 0x1p-10f;  // up to 16384
    default:
      return float(rng.next() >> 40) * 0x1p-23f;  // 0..2
  }
}

// A one-channel float plane of w x h at a placement of 0..15 (so row starts
// on and off the float grid), with a padded step: a whole number of floats,
// or for the statistics (which advance by bytes) any number of bytes.
std::unique_ptr<GuardedPlane> floatPlane(int32_t w, int32_t h, Rng& rng, int placement, bool anyStep = false) {
  // The 0 to 3 extra bytes move successive rows of one plane on and off the float grid, so one
  // call can pass through several head lengths.
  const int64_t pad = 4 * int64_t(rng.below(5)) + (anyStep ? int64_t(rng.below(4)) : 0);
  auto p = std::make_unique<GuardedPlane>(4 * int64_t(w), h, pad, placement);
  for (int64_t r = 0; r < h; ++r) {
    for (int64_t i = 0; i < w; ++i) {
      float v = drawSample(rng);
      // For the statistics, now and then a sample so large that the order
      // of the double additions shows in the result.
      if (anyStep && rng.below(16) == 0) v = (rng.below(2) ? 1.0f : -1.0f) * std::ldexp(v + 1.0f, 60);
      setF(p->row(r), i, v);
    }
  }
  return p;
}

TEST(ToneMapStatistics, MaximumAndSumsFollowTheirLaneOrder) {
  Rng rng(test::seedOf("ToneMapStatistics"));
  const int32_t maxWidth = test::sweepCount(40, 20);
  for (int placement = 0; placement < 16; ++placement) {
    for (int32_t w = 1; w <= maxWidth; ++w) {
      // Nine rows give the one-column path of doubleSumModel a full group of eight and one row
      // left over.
      for (int32_t h : {1, 3, 9}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h << " at " << placement);
        auto p = floatPlane(w, h, rng, placement, true);
        const float* src = p->as<float>();
        const RoiSize roi{w, h};
        float m = 0;
        ASSERT_EQ(ImageMaximumFloatChecked(src, p->step32(), roi, &m), StatusOk);
        // Equality and not a tolerance: the models repeat the additions and comparisons in order,
        // so a change of lane order in the library is meant to fail here.
        ASSERT_EQ(m, maxModel(p->data(), p->step(), w, h));
        double sum = 0, mean = 0, exact = 0;
        ImageSumFloat(src, p->step32(), w, h, &sum);
        ASSERT_EQ(sum, sumModel(p->data(), p->step(), w, h));
        ASSERT_EQ(ImageMeanFloat(src, p->step32(), roi, &mean, 1), StatusOk);
        // The mean has to be the double sum divided once by the pixel count; a product with a
        // reciprocal could round differently.
        ASSERT_EQ(mean, sum / (double(w) * h));
        ASSERT_EQ(ImageSumFloatAccurate(src, p->step32(), roi, &exact, 2), StatusOk);
        ASSERT_EQ(exact, doubleSumModel(p->data(), p->step(), w, h));
        // Sanity: both sums near the exact total.
        long double total = 0;
        for (int64_t r = 0; r < h; ++r)
          for (int64_t i = 0; i < w; ++i) total += getF(p->row(r), i);
        long double magnitude = 0;
        for (int64_t r = 0; r < h; ++r)
          for (int64_t i = 0; i < w; ++i) magnitude += std::fabs(getF(p->row(r), i));
        // The tolerance scales with the sum of magnitudes, not with the total, because samples
        // near plus and minus 2^60 can cancel and leave a small total with a large absolute error.
        // The double sum gets a far tighter bound.
        ASSERT_NEAR(sum, double(total), 1e-5 * double(magnitude) + 1e-3);
        ASSERT_NEAR(exact, double(total), 1e-12 * double(magnitude));
        ASSERT_TRUE(p->intact());
      }
    }
  }
}

TEST(ToneMapStatistics, EdgeCasesAndChecks) {
  const float minusInf[5] = {-kInf, -kInf, -kInf, -kInf, -kInf};
  float m = 0;
  EXPECT_EQ(ImageMaximumFloatChecked(minusInf, 20, {5, 1}, &m), StatusOk);
  // The start value is greater than minus infinity, so no lane takes a sample.
  EXPECT_EQ(m, -3.40282347e38f);
  const float three[3] = {1.0f, 2.0f, 6.0f};
  double mean = 0;
  EXPECT_EQ(ImageMeanFloat(three, 12, {3, 1}, &mean, 1), StatusOk);
  EXPECT_EQ(mean, 3.0);
  EXPECT_EQ(ImageMaximumFloatChecked(nullptr, 12, {3, 1}, &m), StatusNullPointer);
  EXPECT_EQ(ImageMaximumFloatChecked(three, 12, {3, 1}, nullptr), StatusNullPointer);
  EXPECT_EQ(ImageMaximumFloatChecked(three, 12, {0, 1}, &m), StatusBadSize);
  EXPECT_EQ(ImageMeanFloat(three, 12, {3, 1}, nullptr, 1), StatusNullPointer);
  // A null source together with a zero width reports the pointer, so pointers are checked before
  // the size.
  EXPECT_EQ(ImageMeanFloat(nullptr, 12, {0, 1}, &mean, 1), StatusNullPointer);
  EXPECT_EQ(ImageMeanFloat(three, 12, {3, 0}, &mean, 1), StatusBadSize);
  EXPECT_EQ(ImageSumFloatAccurate(three, 12, {3, 1}, nullptr, 2), StatusNullPointer);
}

// ---------------------------------------------------------------------------
// Fill

TEST(ToneMapFill, RowPatternAgainstMemset) {
  alignas(16) uint8_t pattern[16];
  // All sixteen bytes are equal, so the expected row does not depend on the placement or on where
  // in the pattern the fill begins.
  std::memset(pattern, 0xA7, 16);
  // Length 0 is included and has to leave the guard bytes alone; 300 runs through many sixteens
  // with every remainder.
  for (uint32_t length = 0; length <= 300; ++length) {
    for (int placement = 0; placement < 16; ++placement) {
      for (uint32_t nonTemporal : {0u, 1u}) {
        GuardedPlane p(length, 1, 0, placement);
        p.fill(0x11);
        FillRowPattern(pattern, p.data(), length, nonTemporal);
        ASSERT_EQ(p.contents(), std::vector<uint8_t>(length, 0xA7)) << length << " at " << placement;
        ASSERT_TRUE(p.intact());
      }
    }
  }
}

// A cache query that counts its calls and answers as scripted.
struct FakeCache {
  // The query is handed over as a static function without an object, so the script and the call
  // count live in static members.
  static inline int calls = 0;
  static inline int32_t status = 0;
  static inline int32_t size = 0;
  static int32_t query(int32_t* pSize) {
    ++calls;
    // The size is written on success only, like a query that leaves its output untouched on
    // failure.
    if (status == 0) *pSize = size;
    return status;
  }
  // Resets the call count as well, so it has to run before each counted call.
  static void script(int32_t s, int32_t bytes) { calls = 0, status = s, size = bytes; }
};

TEST(ToneMapFill, StreamingChoiceAsksTheCacheOnlyForLargeRegions) {
  struct Case {
    uint64_t area;
    int32_t status, size;
    int calls;
    bool streams;
  };
  // An area of 0x80000 is not above the threshold, so the cache is not asked. Above it, an area
  // equal to the reported size streams and one byte less does not, and a nonzero status of either
  // sign means no streaming. The area 2^33 has zero low 32 bits, so narrowing it would lose the
  // region.
  const Case cases[] = {
      {0x80000, 0, 1, 0, false},
      {0x80001, 0, 0x80001, 1, true},
      {0x80001, 0, 0x80002, 1, false},
      {0x80001, 1, 1, 1, false},
      {1u << 24, 0, 1 << 23, 1, true},
      {1u << 24, -3, 1 << 23, 1, false},
      {uint64_t(1) << 33, 0, 1 << 30, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "area " << c.area << " status " << c.status << " size " << c.size);
    FakeCache::script(c.status, c.size);
    EXPECT_EQ(FillStreams(c.area, FakeCache::query), c.streams);
    EXPECT_EQ(FakeCache::calls, c.calls);
  }
}

// Regions filled row by row and as one run, streamed or not: the region's
// bytes take the value, the bytes between rows and around stay.
TEST(ToneMapFill, ImageFillAgainstMemset) {
  struct Case {
    int32_t w, h;
    bool oneRun;
    int32_t cacheSize;
  };
  // 1024 x 512 is exactly 0x80000 bytes and does not ask the cache; 1025 x 512 is 524800 and does.
  // A cache size of 1 then chooses streaming and 1 << 30 the ordinary stores, with the same bytes
  // expected.
  const Case cases[] = {{1, 1, false, 0},
                        {5, 3, false, 0},
                        {100, 17, true, 0},
                        {1024, 512, true, 1},
                        {1025, 512, false, 1},
                        {1025, 512, false, 1 << 30},
                        {4096, 200, true, 0x7FFFFFFF}};
  for (const Case& c : cases) {
    for (int placement : {0, 7}) {
      SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << (c.oneRun ? " one run" : "") << " at " << placement);
      // A pad of 0 makes the rows contiguous; a pad of 13 leaves gap bytes that must survive.
      GuardedPlane p(c.w, c.h, c.oneRun ? 0 : 13, placement);
      p.fill(0x5C);
      FakeCache::script(0, c.cacheSize);
      // The low byte of 0x1234500 is 0x00, so the expected zeros show that the value is cut to its
      // low byte.
      ASSERT_EQ(FillImage8u(0x1234500, p.data(), p.step32(), {c.w, c.h}, FakeCache::query), StatusOk);
      // One query for the whole image, not one per row.
      EXPECT_EQ(FakeCache::calls, int64_t(c.w) * c.h > 0x80000 ? 1 : 0);
      EXPECT_EQ(p.contents(), std::vector<uint8_t>(size_t(c.w) * size_t(c.h), 0x00));
      EXPECT_TRUE(p.intact());
    }
  }
  uint8_t b[4] = {9, 9, 9, 9};
  EXPECT_EQ(FillImage8u(0, nullptr, 4, {0, 0}), StatusNullPointer);
  EXPECT_EQ(FillImage8u(0, b, 4, {0, 1}), StatusBadSize);
  EXPECT_EQ(FillImage8u(0, b, 4, {1, 0}), StatusBadSize);
  EXPECT_EQ(b[0], 9);
}

// ---------------------------------------------------------------------------
// The exports

uint8_t saturated(float v) {
  // The upper bound comes before the conversion because converting a float beyond the int range is
  // undefined. In between the value is truncated, 127.5 to 127, and NaN fails both comparisons and
  // gives 0.
  if (v >= 255.0f) return 255;
  if (v > 0.0f) return uint8_t(int(v));
  return 0;
}

struct Export {
  const char* name;
  bool linear;
  StatusCode (*fn)(const float*, int32_t, uint8_t*, int32_t, RoiSize);
};
const Export kExports[] = {{"ToneMapLinear_32f8u_C1R", true, zoriToneMapLinear_32f8u_C1R},
                           {"ToneMapMean_32f8u_C1R", false, zoriToneMapMean_32f8u_C1R}};

// The expected destination (empty when the reference is negative).
std::vector<uint8_t> expected(const Export& e, const GuardedPlane& src, int32_t w, int32_t h, bool* negative) {
  std::vector<uint8_t> out;
  *negative = false;
  float f = 0;
  bool zeros = false;
  if (e.linear) {
    const float m = maxModel(src.data(), src.step(), w, h);
    // False for negative zero and for NaN, so both go on to the zeros case instead of being
    // reported as negative.
    if (0.0f > m) return *negative = true, out;
    // Written as a negated comparison so that NaN counts as zeros too. The infinite or NaN factor
    // this can leave in f is then not used.
    zeros = !(m > 1.1754944e-38f);
    f = 1.0f / m;
  } else {
    const double m = sumModel(src.data(), src.step(), w, h) / (double(w) * h);
    // The reference is twice the mean: 127.5 / m equals 255 / (2 * m), so a sample at twice the
    // mean maps to 255.
    if (0.0 > 2 * m) return *negative = true, out;
    zeros = !(2 * m > 1.1754943508222875e-38);
    // Divided in double and rounded to float once; the products with the samples are float.
    f = float(127.5 / m);
  }
  for (int64_t r = 0; r < h; ++r) {
    for (int64_t i = 0; i < w; ++i) {
      const float s = getF(src.row(r), i);
      // The linear export multiplies by 255 first. Folding 255 * f into one factor would round
      // differently and could move a product across a whole number.
      out.push_back(zeros ? 0 : saturated(e.linear ? (s * 255.0f) * f : s * f));
    }
  }
  return out;
}

TEST(ToneMap, ExportsMatchTheModel) {
  std::vector<int32_t> widths;
  for (int32_t w = 1; w <= test::sweepCount(40, 18); ++w) widths.push_back(w);
  widths.push_back(100);
  for (const Export& e : kExports) {
    SCOPED_TRACE(e.name);
    Rng rng(test::seedOf(e.name));
    for (int32_t w : widths) {
      for (int32_t h : {1, 2, 5}) {
        // Every width and height runs through all four kinds, with fresh placements for both
        // planes.
        for (int kind = 0; kind < 4; ++kind) {
          SCOPED_TRACE(::testing::Message() << w << "x" << h << " kind " << kind);
          auto src = floatPlane(w, h, rng, int(rng.below(16)));
          // Kinds: plain; some NaN and huge samples; all negative; all zero.
          for (int64_t r = 0; r < h; ++r) {
            for (int64_t i = 0; i < w; ++i) {
              float v = getF(src->row(r), i);
              if (kind == 1 && rng.below(5) == 0) v = rng.below(2) ? kNan : 1e8f;
              // Each sample is at most -1, so the maximum and the mean are both negative and both
              // exports must refuse.
              if (kind == 2) v = -std::fabs(v) - 1.0f;
              // Mixed signs of zero: whichever sign the reference ends up with, it is not
              // negative, so the answer is zeros with StatusOk.
              if (kind == 3) v = rng.below(2) ? 0.0f : -0.0f;
              setF(src->row(r), i, v);
            }
          }
          GuardedPlane dst(w, h, int64_t(rng.below(9)), int(rng.below(16)));
          dst.fill(0xEE);
          bool negative = false;
          const std::vector<uint8_t> want = expected(e, *src, w, h, &negative);
          const StatusCode status = e.fn(src->as<float>(), src->step32(), dst.data(), dst.step32(), {w, h});
          if (negative) {
            ASSERT_EQ(status, StatusNegativeReference);
            // The 0xEE fill has to be still there, which shows that the reference is judged before
            // the first write.
            ASSERT_EQ(dst.contents(), std::vector<uint8_t>(size_t(w) * size_t(h), 0xEE));
          } else {
            ASSERT_EQ(status, StatusOk);
            ASSERT_EQ(dst.contents(), want);
          }
          ASSERT_TRUE(dst.intact());
          ASSERT_TRUE(src->intact());
        }
      }
    }
  }
}

// A destination row inside the bytes of its source row is converted one
// pixel at a time from the left: later source floats may already hold
// written bytes.
TEST(ToneMap, OverlappingRowsGoPixelByPixel) {
  for (const Export& e : kExports) {
    // Before pixel i, the bytes from shift to shift + i - 1 are already written. With shifts 0 and
    // 3 these stay behind the float being read. With shift 8, pixel 2 reads bytes 8 to 11 after 8
    // and 9 were written; with shift 21, pixels 5 and 6 read changed floats.
    for (int64_t shift : {0, 3, 8, 21}) {
      SCOPED_TRACE(::testing::Message() << e.name << " shift " << shift);
      const int32_t w = 24;
      GuardedPlane buf(4 * w, 1, 0, 0);
      for (int i = 0; i < w; ++i) setF(buf.data(), i, 0.25f + 0.125f * float(i));
      std::vector<uint8_t> model = buf.contents();
      // The factor from the untouched source, then the pixels in order.
      const float f = e.linear ? 1.0f / maxModel(buf.data(), buf.step(), w, 1)
                               : float(127.5 / (sumModel(buf.data(), buf.step(), w, 1) / w));
      for (int i = 0; i < w; ++i) {
        // Reads from the buffer being written, so a changed float enters the model just as it
        // should enter the export.
        const float s = getF(model.data(), i);
        model[size_t(shift + i)] = saturated(e.linear ? (s * 255.0f) * f : s * f);
      }
      ASSERT_EQ(e.fn(buf.as<float>(), 4 * w, buf.data() + shift, 4 * w, {w, 1}), StatusOk);
      EXPECT_EQ(buf.contents(), model);
    }
  }
}

TEST(ToneMap, WorkedExamples) {
  alignas(16) uint8_t out[8];
  const auto bytes = [&](int n) { return std::vector<uint8_t>(out, out + n); };
  // The maximum 2 gives f = 0.5, so 1.0 becomes 127.5 and is cut to 127.
  alignas(16) const float linear[4] = {2.0f, 1.0f, 0.0f, -1.0f};
  ASSERT_EQ(zoriToneMapLinear_32f8u_C1R(linear, 16, out, 4, {4, 1}), StatusOk);
  EXPECT_EQ(bytes(4), (std::vector<uint8_t>{255, 127, 0, 0}));
  // A NaN sample gives 0 (here the maximum is 2).
  alignas(16) const float withNan[4] = {kNan, 2.0f, 0.5f, 0.0f};
  ASSERT_EQ(zoriToneMapLinear_32f8u_C1R(withNan, 16, out, 4, {4, 1}), StatusOk);
  EXPECT_EQ(bytes(4), (std::vector<uint8_t>{0, 255, 63, 0}));
  // f is 153 here: 2 gives 306 and saturates, 0.5 gives 76.5 and is cut to 76.
  ASSERT_EQ(zoriToneMapMean_32f8u_C1R(withNan + 1, 12, out, 3, {3, 1}), StatusOk);  // f = 127.5 / (2.5 / 3)
  EXPECT_EQ(bytes(3), (std::vector<uint8_t>{255, 76, 0}));
  // A NaN that takes the place of the largest sample's lane lowers the
  // maximum to 1: 1e30 then gives a product far beyond the integer range,
  // which saturates.
  alignas(16) const float lowered[5] = {1e30f, 1.0f, 0.0f, 0.0f, kNan};
  ASSERT_EQ(zoriToneMapLinear_32f8u_C1R(lowered, 20, out, 5, {5, 1}), StatusOk);
  EXPECT_EQ(bytes(5), (std::vector<uint8_t>{255, 255, 0, 0, 0}));
  const float mean[3] = {1.0f, 2.0f, 6.0f};  // mean 3: f = 42.5
  ASSERT_EQ(zoriToneMapMean_32f8u_C1R(mean, 12, out, 3, {3, 1}), StatusOk);
  EXPECT_EQ(bytes(3), (std::vector<uint8_t>{42, 85, 255}));
  // The alignment puts one sample in each lane, so 1e8 and -1e8 cancel first and 3 + 1 gives the
  // mean 1. Added from left to right in floats, the 3 would vanish beside 1e8 and the mean would
  // be 0.25.
  alignas(16) const float meanOne[4] = {1e8f, 3.0f, -1e8f, 1.0f};  // mean 1: 1e8 gives 1.275e10
  ASSERT_EQ(zoriToneMapMean_32f8u_C1R(meanOne, 16, out, 4, {4, 1}), StatusOk);
  EXPECT_EQ(bytes(4), (std::vector<uint8_t>{255, 255, 0, 127}));
  // References of zero and negative zero (and a NaN mean): zeros, StatusOk.
  for (float ref : {0.0f, -0.0f}) {
    const float v[2] = {ref, ref};
    // Filled with 7 so that the zeros are seen to be written.
    std::memset(out, 7, 8);
    EXPECT_EQ(zoriToneMapLinear_32f8u_C1R(v, 8, out, 2, {2, 1}), StatusOk);
    EXPECT_EQ(bytes(2), (std::vector<uint8_t>{0, 0}));
    std::memset(out, 7, 8);
    EXPECT_EQ(zoriToneMapMean_32f8u_C1R(v, 8, out, 2, {2, 1}), StatusOk);
    EXPECT_EQ(bytes(2), (std::vector<uint8_t>{0, 0}));
  }
  const float nanMean[2] = {kNan, 1.0f};
  std::memset(out, 7, 8);
  EXPECT_EQ(zoriToneMapMean_32f8u_C1R(nanMean, 8, out, 2, {2, 1}), StatusOk);
  EXPECT_EQ(bytes(2), (std::vector<uint8_t>{0, 0}));
  // Negative references: a warning, nothing written.
  const float negatives[2] = {-1.0f, -0.5f};
  std::memset(out, 7, 8);
  EXPECT_EQ(zoriToneMapLinear_32f8u_C1R(negatives, 8, out, 2, {2, 1}), StatusNegativeReference);
  const float someNegative[3] = {-10.0f, 1.0f, 2.0f};
  EXPECT_EQ(zoriToneMapMean_32f8u_C1R(someNegative, 12, out, 3, {3, 1}), StatusNegativeReference);
  // No refill between the two calls, so this covers both of them.
  EXPECT_EQ(bytes(3), (std::vector<uint8_t>{7, 7, 7}));
}

TEST(ToneMap, CheckOrderAndNoAllocation) {
  float src[4] = {1, 2, 3, 4};
  uint8_t dst[4] = {9, 9, 9, 9};
  for (const Export& e : kExports) {
    SCOPED_TRACE(e.name);
    std::memset(dst, 9, 4);
    EXPECT_EQ(e.fn(nullptr, 16, dst, 4, {0, 1}), StatusNullPointer);
    EXPECT_EQ(e.fn(src, 16, nullptr, 4, {0, 0}), StatusNullPointer);
    EXPECT_EQ(e.fn(src, 16, dst, 4, {0, 1}), StatusBadSize);
    // A negative height is refused like a zero one.
    EXPECT_EQ(e.fn(src, 16, dst, 4, {4, -1}), StatusBadSize);
    EXPECT_EQ(dst[0], 9);
    EXPECT_EQ(e.fn(src, 0, dst, 0, {4, 1}), StatusOk);  // no step is checked
    std::vector<float> big(640 * 480, 0.5f);
    std::vector<uint8_t> out(640 * 480);
    // Starts as an error, so StatusOk below also proves that the call inside the macro ran.
    StatusCode status = StatusBadArgument;
    EXPECT_NO_ALLOCATION(status = e.fn(big.data(), 640 * 4, out.data(), 640, {640, 480}));
    EXPECT_EQ(status, StatusOk);
  }
}

}  // namespace
}  // namespace zorcc

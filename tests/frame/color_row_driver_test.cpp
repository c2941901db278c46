// The color-model row loop: element steps round down, rows are visited top
// to bottom whatever the height, with negative and zero steps; the shared
// argument predicates.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frame/checks.h"
#include "frame/color_row_driver.h"

namespace zorcc {
namespace {

TEST(ColorRowDriver, ElementStepsRoundTowardMinusInfinity) {
  EXPECT_EQ(elementStep<uint8_t>(7), 7);
  EXPECT_EQ(elementStep<uint16_t>(7), 3);
  // Steps are in bytes and results in elements: -7 over 2 bytes is -3.5, which must become -4,
  // where plain integer division would truncate to -3.
  EXPECT_EQ(elementStep<int16_t>(-7), -4);
  EXPECT_EQ(elementStep<float>(-1), -1);
  EXPECT_EQ(elementStep<float>(17), 4);
  EXPECT_EQ(elementStep<double>(-9), -2);
}

TEST(ColorRowDriver, VisitsEveryRowInOrderWithItsOwnStep) {
  for (int32_t h : {0, 1, 7, 8, 9, 16, 17, 23}) {
    for (int32_t step : {5, 0, -3}) {
      SCOPED_TRACE(testing::Message() << "height " << h << " step " << step);
      std::vector<uint16_t> src(400), dst(400);
      const uint16_t* s0 = src.data() + 200;
      uint16_t* d0 = dst.data() + 200;
      std::vector<int64_t> seen;
      // The trailing 42 is handed on to the callback after the channel count.
      colorRowDriver(
          s0, step, d0, 2 * step, RoiSize{11, h}, 4,
          [&](const uint16_t* s, uint16_t* d, int32_t w, int ch, int extra) {
            EXPECT_EQ(w, 11);
            EXPECT_EQ(ch, 4);
            EXPECT_EQ(extra, 42);
            // The destination step is twice the source step, so a swapped or shared step breaks
            // this ratio: at step 5, row 3 has offsets 15 and 30.
            EXPECT_EQ(d - d0, 2 * (s - s0));
            seen.push_back(s - s0);
          },
          42);
      // Asserted, not expected, because the loop below indexes seen by row.
      ASSERT_EQ(seen.size(), size_t(h < 0 ? 0 : h));
      for (int32_t r = 0; r < h; ++r) EXPECT_EQ(seen[size_t(r)], int64_t(r) * step);
    }
  }
}

TEST(ColorRowDriver, NegativeHeightRunsNoRow) {
  int calls = 0;
  const uint8_t s = 0;
  uint8_t d = 0;
  // With no trailing argument the callback takes just four parameters.
  colorRowDriver(&s, 1, &d, 1, RoiSize{1, -5}, 3, [&](const uint8_t*, uint8_t*, int32_t, int) { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST(Checks, PlaneSetsAndSizes) {
  uint8_t a = 0, b = 0, c = 0;
  uint8_t* all[3] = {&a, &b, &c};
  uint8_t* gap[3] = {&a, nullptr, &c};
  const int32_t steps[3] = {1, 1, 1};
  EXPECT_FALSE(planesNull(all, 3));
  EXPECT_TRUE(planesNull(gap, 3));
  // The count bounds the scan, so the null at index 1 is not reached.
  EXPECT_FALSE(planesNull(gap, 1));
  // A null plane array counts as null too; the cast gives the template a type to deduce.
  EXPECT_TRUE(planesNull(static_cast<uint8_t* const*>(nullptr), 3));
  EXPECT_FALSE(planeSetNull(all, 3, steps));
  EXPECT_TRUE(planeSetNull(all, 3, static_cast<const int32_t*>(nullptr)));
  EXPECT_TRUE(anyNull(&a, static_cast<const float*>(nullptr)));
  EXPECT_FALSE(anyNull(&a, &b, &c));
  EXPECT_TRUE(sizeBelow(RoiSize{1, 0}));
  EXPECT_FALSE(sizeBelow(RoiSize{1, 1}));
  // One short side is enough: width 1 is below 2 although height 2 is not.
  EXPECT_TRUE(sizeBelow(RoiSize{1, 2}, 2));
  EXPECT_TRUE(sizeBelow(RoiSize{2, 3}, 2, 4));
  // Cut to 32 bits, 2^40 would become 0 and count as too small, so this needs a 64-bit comparison.
  EXPECT_FALSE(sizeBelow(RoiSizeL{int64_t(1) << 40, 1}));
  EXPECT_TRUE(sizeBelow(RoiSizeL{5, -1}));
}

}  // namespace
}  // namespace zorcc

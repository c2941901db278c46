// Plane sets and the leftover status of the shared layouts.
#include <gtest/gtest.h>

#include <cstdint>

#include "ycbcr/layouts.h"

namespace zorcc {
namespace {

TEST(Layouts, PlaneSetsKeepTheirOrderAndSteps) {
  uint8_t buf[400];
  uint8_t* planes[3] = {buf, buf + 300, buf + 100};  // YCrCb order: Cr second
  const int32_t steps[3] = {100, -7, 3};
  const auto set = PlaneSet3<uint8_t>::perPlane(planes, steps);
  EXPECT_EQ(set.plane[1], buf + 300);
  EXPECT_EQ(set.step[1], -7);
  // A row address is the plane start plus row times step, and a negative step walks backwards: row
  // 2 of plane 0 is 2 * 100 = 200, row 3 of plane 1 is 300 - 3 * 7 = 279.
  EXPECT_EQ(set.rowOf(0, 2), buf + 200);
  EXPECT_EQ(set.rowOf(1, 3), buf + 279);
}

TEST(Layouts, LeftoverStatusWarnsUnlessWholeBlocks) {
  EXPECT_EQ(leftoverStatus(5, 4, kSampling420), StatusSizeNotMultiple);
  EXPECT_EQ(leftoverStatus(4, 3, kSampling420), StatusSizeNotMultiple);
  EXPECT_EQ(leftoverStatus(4, 4, kSampling420), StatusOk);
  // 4:1:1 shares chroma across four columns of a single row, so width 10 warns (10 mod 4 = 2)
  // while the odd height 7 does not.
  EXPECT_EQ(leftoverStatus(10, 1, kSampling411), StatusSizeNotMultiple);
  EXPECT_EQ(leftoverStatus(12, 7, kSampling411), StatusOk);
}

}  // namespace
}  // namespace zorcc

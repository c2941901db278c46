// Chroma block counts, row sizes and leftover status of the shared layouts.
#include <gtest/gtest.h>

#include <cstdint>

#include "ycbcr/layouts.h"

namespace zorcc {
namespace {

TEST(Layouts, ChromaCountsRoundDownToWholeBlocks) {
  // 4:2:0, 5 x 3: chroma 2 x 1; column 4 and row 2 belong to no block.
  EXPECT_EQ(chromaSamplesPerRow(5, kSampling420), 2);
  EXPECT_EQ(chromaRows(3, kSampling420), 1);
  EXPECT_FALSE(isWholeBlocks(5, 3, kSampling420));
  // 4:1:1, 10 wide: two samples per row.
  EXPECT_EQ(chromaSamplesPerRow(10, kSampling411), 2);
  EXPECT_EQ(chromaRows(7, kSampling411), 7);
  EXPECT_EQ(chromaSamplesPerRow(9, kSampling444), 9);
  EXPECT_EQ(chromaSamplesPerRow(9, kSampling422), 4);
  EXPECT_EQ(chromaSamplesPerRow(12, kSampling1620), 3);
  EXPECT_EQ(chromaRows(12, kSampling1620), 3);
  EXPECT_TRUE(isWholeBlocks(12, 8, kSampling1620));
}

TEST(Layouts, TwoPlaneAndPackedRows) {
  // P2 4:2:0, 6 x 4: 2 chroma rows of 6 bytes.
  EXPECT_EQ(twoPlaneChromaRowBytes(6, kSampling420), 6);
  EXPECT_EQ(chromaRows(4, kSampling420), 2);
  EXPECT_EQ(twoPlaneChromaRowBytes(10, kSampling411), 4);
  // Packed 4:2:2, 5 pixels: 10 bytes, two whole pairs and a half pair.
  EXPECT_EQ(packed422RowBytes(5), 10);
  EXPECT_EQ(wholePairs(5), 2);
  EXPECT_TRUE(endsInHalfPair(5));
  EXPECT_FALSE(endsInHalfPair(6));
  EXPECT_EQ(packed422RowBytes(INT32_MAX), 2 * int64_t(INT32_MAX));
  // The half pair is the first two bytes of the order.
  EXPECT_EQ(kYCbCr422.y0, 0);
  EXPECT_EQ(kYCbCr422.cb, 1);
  EXPECT_EQ(kYCrCb422.cr, 1);
  EXPECT_EQ(kCbYCr422.cb, 0);
  EXPECT_EQ(kCbYCr422.y0, 1);
}

TEST(Layouts, PlaneSetsKeepTheirOrderAndSteps) {
  uint8_t buf[400];
  uint8_t* planes[3] = {buf, buf + 300, buf + 100};  // YCrCb order: Cr second
  const int32_t steps[3] = {100, -7, 3};
  const auto set = PlaneSet3<uint8_t>::perPlane(planes, steps);
  EXPECT_EQ(set.plane[1], buf + 300);
  EXPECT_EQ(set.step[1], -7);
  EXPECT_EQ(set.rowOf(0, 2), buf + 200);
  EXPECT_EQ(set.rowOf(1, 3), buf + 279);
  const auto shared = PlaneSet3<uint8_t>::shared(planes, 5);
  EXPECT_EQ(shared.rowOf(2, 4), buf + 120);
  EXPECT_EQ(shared.step[0], 5);
}

TEST(Layouts, LeftoverStatus) {
  EXPECT_EQ(leftoverStatus(Leftover::UnconvertedWarn, 5, 4, kSampling420), StatusSizeNotMultiple);
  EXPECT_EQ(leftoverStatus(Leftover::UnconvertedWarn, 4, 3, kSampling420), StatusSizeNotMultiple);
  EXPECT_EQ(leftoverStatus(Leftover::UnconvertedWarn, 4, 4, kSampling420), StatusOk);
  EXPECT_EQ(leftoverStatus(Leftover::UnconvertedSilent, 5, 3, kSampling422), StatusOk);
  EXPECT_EQ(leftoverStatus(Leftover::ChromaWholeBlocksWarn, 10, 1, kSampling411), StatusSizeNotMultiple);
  EXPECT_EQ(leftoverStatus(Leftover::ChromaWholeBlocksWarn, 12, 1, kSampling411), StatusOk);
  EXPECT_EQ(leftoverStatus(Leftover::FromHalfPair, 5, 1, kSampling422), StatusOk);
}

}  // namespace
}  // namespace zorcc

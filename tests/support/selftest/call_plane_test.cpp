// A call plane bound bottom-up hands the call its last row and a negative
// step, and reports its rows in the order the call sees them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/call_plane.h"

namespace zorcc::test {
namespace {

TEST(CallPlane, BottomUpRowsAreSeenInCallOrder) {
  CallPlane p(4, 3, PlaneShape{0, 0, 5, 0, Flush::None}, true);
  EXPECT_EQ(p.step(), -9);
  const std::vector<uint8_t> rows{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  p.setRows(rows);
  EXPECT_EQ(p.ptr()[0], 1);
  EXPECT_EQ((p.ptr() + p.step())[0], 5);
  EXPECT_EQ(p.callRow(2)[3], 12);
  EXPECT_EQ(p.rows(), rows);
  p.set<uint16_t>(1, 1, 0xBEEF);
  EXPECT_EQ(p.get<uint16_t>(1, 1), 0xBEEF);
  EXPECT_TRUE(p.intact());
}

TEST(CallPlane, AlignedArrangementStartsEveryRowOnA16ByteBoundary) {
  Rng rng(3);
  for (int64_t bytes : {1, 15, 16, 17, 100}) {
    CallPlane p = makeCallPlane(bytes, 3, Arrangement::Aligned, rng);
    for (int64_t r = 0; r < 3; ++r) EXPECT_EQ(reinterpret_cast<uintptr_t>(p.callRow(r)) % 16, 0u);
  }
}

}  // namespace
}  // namespace zorcc::test

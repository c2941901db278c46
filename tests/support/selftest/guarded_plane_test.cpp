// The test support catches what it is meant to catch.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/guarded_plane.h"

namespace zorcc::test {
namespace {

TEST(GuardedPlane, PlacementAndFlushPositions) {
  // The sixteen placements cover every offset from a 16-byte boundary. The step is the 7 region
  // bytes plus the 5 pad bytes, whatever the placement.
  for (int placement = 0; placement < 16; ++placement) {
    GuardedPlane p(7, 3, 5, placement);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p.data()) % 16, uintptr_t(placement));
    EXPECT_EQ(p.step(), 12);
  }
  GuardedPlane start(10, 2, 0, 0, Flush::Start);
  // Pages are at least 4096 bytes, so this remainder is 0 on systems with larger pages as well.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(start.data()) % 4096, 0u);
  GuardedPlane end(10, 2, 3, 0, Flush::End);
  // The last row ends at its tenth byte and has no pad after it, so the back page starts there, 13
  // + 10 = 23 bytes from data().
  EXPECT_EQ((reinterpret_cast<uintptr_t>(end.row(1) + 10)) % 4096, 0u);
}

TEST(GuardedPlane, DetectsWritesOutsideTheRegion) {
  GuardedPlane p(8, 3, 4, 3);
  p.fillRandom(1);
  EXPECT_TRUE(p.intact());
  p.row(2)[7] ^= 1;  // inside: fine
  EXPECT_TRUE(p.intact());
  p.row(0)[8] ^= 1;  // first pad byte
  EXPECT_FALSE(p.intact());
  // A second XOR with the same bit restores the canary, so the next position is tested on an
  // otherwise intact plane.
  p.row(0)[8] ^= 1;
  p.data()[-1] ^= 1;  // just before the region
  EXPECT_FALSE(p.intact());
  p.data()[-1] ^= 1;
  p.row(2)[8] ^= 1;  // just after the last row
  EXPECT_FALSE(p.intact());
  p.row(2)[8] ^= 1;
  EXPECT_TRUE(p.intact());
}

TEST(GuardedPlane, EmptyRegionIsAllCanary) {
  // With no row bytes and no pad the step is 0, so even data()[0] belongs to the canary bands.
  GuardedPlane p(0, 3, 0, 5);
  EXPECT_TRUE(p.intact());
  p.data()[0] ^= 1;
  EXPECT_FALSE(p.intact());
}

TEST(GuardedPlane, ContentsRoundTrip) {
  GuardedPlane p(5, 4, 11, 9);
  p.fillRandom(42);
  const auto bytes = p.contents();
  ASSERT_EQ(bytes.size(), 20u);
  // The second plane has another pad and position, which shows that contents() carries only the 5
  // * 4 = 20 region bytes.
  GuardedPlane q(5, 4, 0, 0, Flush::End);
  q.setContents(bytes);
  EXPECT_EQ(q.contents(), bytes);
  EXPECT_TRUE(q.intact());
}

TEST(AllocationCounter, SeesMalloc) {
  if (!allocationCountingAvailable()) GTEST_SKIP() << "no malloc interposition in this build";
  const uint64_t before = allocationCount();
  // The volatile pointer keeps the compiler from removing the unused malloc and free pair.
  void* volatile p = std::malloc(32);
  std::free(p);
  EXPECT_GT(allocationCount(), before);
  EXPECT_NO_ALLOCATION(p = nullptr);
}

TEST(CheckOrder, RunsEveryCaseOnACopy) {
  struct Args {
    int a = 1, b = 1;
  };
  int calls = 0;
  auto call = [&](const Args& x) -> StatusCode {
    ++calls;
    if (x.a == 0) return StatusNullPointer;
    if (x.b < 1) return StatusBadSize;
    return StatusOk;
  };
  // The last case changes nothing and must succeed, which it could not do if an earlier case had
  // altered the shared valid arguments.
  expectCheckOrder<Args>(Args{}, call,
                         {{"a null", [](Args& x) { x.a = 0; }, StatusNullPointer},
                          {"b bad", [](Args& x) { x.b = 0; }, StatusBadSize},
                          {"both", [](Args& x) { x.a = 0; x.b = 0; }, StatusNullPointer},
                          {"none", [](Args&) {}, StatusOk}});
  EXPECT_EQ(calls, 4);
}

}  // namespace
}  // namespace zorcc::test

#include "frame/core_cache.h"

#include <gtest/gtest.h>

#include "zorcore.h"

namespace zorcc {
namespace {

// Every processor this library runs on has a cache between 64 KiB and 1 GiB
// that the core library can find, natively and under Wine.
TEST(CoreCacheSize, ReportsAPlausibleSizeOfThisMachine) {
  int32_t size = -1;
  ASSERT_EQ(zorGetMaxCacheSizeB(&size), 0);
  EXPECT_GE(size, 64 << 10);
  EXPECT_LE(size, 1 << 30);

  int32_t again = -1;
  ASSERT_EQ(CoreMaxCacheSize(&again), 0);
  EXPECT_EQ(again, size);
}

TEST(CoreCacheSize, AnswersNonZeroForANullPointer) {
  EXPECT_NE(zorGetMaxCacheSizeB(nullptr), 0);
  EXPECT_NE(CoreMaxCacheSize(nullptr), 0);
}

}  // namespace
}  // namespace zorcc

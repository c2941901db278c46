// The plane and row copies: exact bytes on every path, nothing touched
// outside the region, and the streaming choices at their boundaries.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/guarded_plane.h"
#include "ycbcr_layout/plane_copy.h"

namespace zorcc::test {
namespace {

// An injectable cache size that counts how often it is asked.
uint64_t gCacheAnswer = kNoCacheSize;
int gCacheQueries = 0;
uint64_t countingCache() {
  ++gCacheQueries;
  return gCacheAnswer;
}
void answerCache(uint64_t size) {
  gCacheAnswer = size;
  gCacheQueries = 0;
}

// Copies a source plane with CopyPlane8u into a destination prefilled with
// other bytes and checks the result byte for byte.
void expectPlaneCopied(int32_t width, int32_t height, const PlaneShape& srcShape,
                       const PlaneShape& dstShape, uint64_t seed) {
  GuardedPlane src(srcShape);
  GuardedPlane dst(dstShape);
  src.fillRandom(seed);
  dst.fillRandom(seed + 1);
  ASSERT_EQ(CopyPlane8u(src.data(), src.step32(), dst.data(), dst.step32(), {width, height}, countingCache),
            StatusOk);
  EXPECT_EQ(dst.contents(), src.contents());
  EXPECT_TRUE(src.intact());
  EXPECT_TRUE(dst.intact());
}

TEST(CopyPlane8u, ChecksPointersBeforeSizes) {
  GuardedPlane src(8, 2), dst(8, 2);
  src.fillRandom(1);
  dst.fillRandom(2);
  const auto before = dst.contents();
  struct Args {
    const uint8_t* src;
    uint8_t* dst;
    RoiSize roi;
  };
  expectCheckOrder(
      Args{src.data(), dst.data(), {8, 2}},
      [&](Args& a) { return CopyPlane8u(a.src, src.step32(), a.dst, dst.step32(), a.roi, countingCache); },
      {
          {"null source", [](Args& a) { a.src = nullptr; }, StatusNullPointer},
          {"null destination", [](Args& a) { a.dst = nullptr; }, StatusNullPointer},
          {"null source, zero size", [](Args& a) { a.src = nullptr, a.roi = {0, 0}; }, StatusNullPointer},
          {"null destination, negative size", [](Args& a) { a.dst = nullptr, a.roi = {-1, -1}; }, StatusNullPointer},
          {"zero width", [](Args& a) { a.roi.width = 0; }, StatusBadSize},
          {"negative width", [](Args& a) { a.roi.width = -3; }, StatusBadSize},
          {"zero height", [](Args& a) { a.roi.height = 0; }, StatusBadSize},
          {"negative height", [](Args& a) { a.roi.height = -1; }, StatusBadSize},
          {"valid", [](Args&) {}, StatusOk},
      },
      [&] { return dst.contents() == before ? ::testing::AssertionSuccess() : ::testing::AssertionFailure(); });
}

// Every width up to past two 128-byte blocks and their pieces, with source
// and destination at every offset from a 16-byte boundary, padded and
// contiguous steps, and regions flush against inaccessible pages.
TEST(CopyPlane8u, CopiesEveryByteOnTheOrdinaryPath) {
  answerCache(kNoCacheSize);
  static constexpr int64_t kPads[] = {0, 0, 1, 7, 16, 33};
  for (int32_t width = 1; width <= 300; ++width) {
    SCOPED_TRACE(width);
    const int32_t height = 1 + width % 3;
    const int64_t pad = kPads[width % 6];
    const Flush srcFlush = width % 5 == 0 ? Flush::End : width % 5 == 1 ? Flush::Start : Flush::None;
    const Flush dstFlush = width % 7 == 0 ? Flush::End : Flush::None;
    expectPlaneCopied(width, height, {width, height, pad, int(width * 7 % 16), srcFlush},
                      {width, height, pad == 0 ? 0 : pad + 3, int(width % 16), dstFlush}, uint64_t(width));
  }
}

// Planes that stream: a small cache size makes planes just above 131072
// bytes large against it.
TEST(CopyPlane8u, CopiesEveryByteOnTheStreamingPath) {
  struct Shape {
    int32_t width, height;
    int64_t srcPad, dstPad;
  };
  static constexpr Shape kShapes[] = {
      {64, 2049, 5, 0},    // the shortest run that streams
      {1000, 140, 24, 3},  // runs with 64-byte blocks and byte tails
      {63, 2200, 0, 0},    // too short a row, but contiguous: one run of the whole plane
      {517, 300, 0, 0},
  };
  for (const Shape& s : kShapes) {
    for (int placement : {0, 1, 15, 48 % 16}) {
      SCOPED_TRACE(::testing::Message() << s.width << "x" << s.height << " at " << placement);
      const int64_t size = int64_t(s.width) * s.height;
      answerCache(uint64_t(2 * size - 2));
      ASSERT_TRUE(planeCopyStreams(s.srcPad == 0 && s.dstPad == 0 ? size : s.width, size, countingCache));
      expectPlaneCopied(s.width, s.height, {s.width, s.height, s.srcPad, (placement * 5) % 16},
                        {s.width, s.height, s.dstPad, placement, placement == 15 ? Flush::End : Flush::None},
                        uint64_t(size));
    }
  }
}

TEST(CopyPlane8u, NegativeStepsWalkUpwards) {
  for (uint64_t cache : {kNoCacheSize, uint64_t(1)}) {
    answerCache(cache);
    const int32_t width = 700, height = 200;  // 140000 bytes: streams with the tiny cache
    GuardedPlane src(width, height, 9, 3), dst(width, height, 4, 0);
    src.fillRandom(5);
    dst.fillRandom(6);
    ASSERT_EQ(CopyPlane8u(src.row(height - 1), -src.step32(), dst.row(height - 1), -dst.step32(),
                          {width, height}, countingCache),
              StatusOk);
    EXPECT_EQ(dst.contents(), src.contents());
    EXPECT_TRUE(dst.intact());
    EXPECT_EQ(gCacheQueries, 1);
  }
}

TEST(CopyPlane8u, AllocatesNothing) {
  GuardedPlane src(300, 500), dst(300, 500);
  src.fillRandom(3);
  EXPECT_NO_ALLOCATION(CopyPlane8u(src.data(), src.step32(), dst.data(), dst.step32(), {300, 500}));
  EXPECT_EQ(dst.contents(), src.contents());
}

TEST(PlaneCopyStreams, DecidesAtTheRunLengthPlaneSizeAndCacheBoundaries) {
  struct Case {
    const char* what;
    int64_t run, size;
    uint64_t cache;
    bool asked, streams;
  };
  static constexpr Case kCases[] = {
      {"run of 63", 63, 1 << 24, 0, false, false},
      {"plane of exactly 131072", 64, 131072, 0, false, false},
      {"plane of 131073, half the cache", 64, 131073, 2 * 131073, true, false},
      {"plane of 131073, one above half the cache", 64, 131073, 2 * 131073 - 1, true, true},
      {"no cache size found", 1 << 20, int64_t(1) << 40, kNoCacheSize, true, false},
      {"plane larger than 4 GiB", 1 << 20, int64_t(1) << 33, uint64_t(1) << 33, true, true},
      {"plane equal to half a 16 GiB cache", 1 << 20, int64_t(1) << 33, uint64_t(1) << 34, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    answerCache(c.cache);
    EXPECT_EQ(planeCopyStreams(c.run, c.size, countingCache), c.streams);
    EXPECT_EQ(gCacheQueries, c.asked ? 1 : 0);
  }
}

// The run length is the width unless both steps equal it: a 63-byte wide
// plane asks the cache size only when it is one contiguous run, and asks it
// afresh on every call.
TEST(CopyPlaneLarge8u, AsksTheCacheSizeOnlyForLongRunsOfLargePlanes) {
  const int32_t width = 63, height = 2200;
  GuardedPlane src(width, height, 1), dst(width, height, 1);
  GuardedPlane srcPacked(width, height), dstPacked(width, height);
  answerCache(kNoCacheSize);
  CopyPlaneLarge8u(src.data(), src.step32(), dst.data(), dst.step32(), width, height, countingCache);
  CopyPlaneLarge8u(srcPacked.data(), width, dst.data(), dst.step32(), width, height, countingCache);
  EXPECT_EQ(gCacheQueries, 0);
  CopyPlaneLarge8u(srcPacked.data(), width, dstPacked.data(), width, width, height, countingCache);
  CopyPlaneLarge8u(srcPacked.data(), width, dstPacked.data(), width, width, height, countingCache);
  EXPECT_EQ(gCacheQueries, 2);
  CopyPlaneLarge8u(srcPacked.data(), width, dstPacked.data(), width, width, 2080, countingCache);  // 131040 bytes
  EXPECT_EQ(gCacheQueries, 2);
}

TEST(CopyRow8u, CopiesEveryLengthAtEveryDestinationOffset) {
  for (uint32_t nonTemporal : {0u, 1u}) {
    for (uint32_t length = 0; length <= 200; ++length) {
      for (int placement = 0; placement < 16; ++placement) {
        SCOPED_TRACE(::testing::Message() << "length " << length << " at " << placement << " nt " << nonTemporal);
        const Flush srcFlush = placement == 3 ? Flush::End : Flush::None;
        const Flush dstFlush = placement == 7 ? Flush::End : Flush::None;
        GuardedPlane src(length, 1, 0, int(length + placement * 3) % 16, srcFlush);
        GuardedPlane dst(length, 1, 0, placement, dstFlush);
        src.fillRandom(length * 16 + uint32_t(placement));
        dst.fillRandom(~uint64_t(length));
        CopyRow8u(src.data(), dst.data(), length, nonTemporal);
        ASSERT_EQ(dst.contents(), src.contents());
        ASSERT_TRUE(dst.intact());
      }
    }
  }
}

TEST(RowCopyStreams, StreamsOnlyWhenAskedAndSixtyFourBytesRemainAligned) {
  auto at = [](uintptr_t mod16) { return reinterpret_cast<const void*>(uintptr_t(0x10000) + mod16); };
  struct Case {
    uintptr_t offset;
    uint32_t length, nonTemporal;
    bool streams;
  };
  static constexpr Case kCases[] = {
      {0, 64, 0, false},  {0, 63, 1, false}, {0, 64, 1, true},   {15, 64, 1, false},
      {15, 65, 1, true},  {1, 78, 1, false}, {1, 79, 1, true},   {8, 71, 7, false},
      {8, 72, 7, true},   {0, 0, 1, false},  {0, 0xFFFFFFFFu, 1, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "offset " << c.offset << " length " << c.length);
    EXPECT_EQ(rowCopyStreams(at(c.offset), c.length, c.nonTemporal), c.streams);
  }
}

}  // namespace
}  // namespace zorcc::test

#include "frame/copy_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/guarded_plane.h"
#include "support/random.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zorcc {
namespace {

using test::Flush;
using test::GuardedPlane;

// The cache size the copies are given, and how often they asked for it.
uint64_t gInjectedCache = kNoCacheSize;
int gCacheQueries = 0;
uint64_t injectedCache() {
  ++gCacheQueries;
  return gInjectedCache;
}
void injectCache(uint64_t size) {
  gInjectedCache = size;
  gCacheQueries = 0;
}

constexpr uint8_t kFill = 0xE7;

// Copies `length` bytes from `src` to dst->data() + dstOffset, where the rest
// of dst holds kFill, and checks the written range and the rest of dst (the
// canaries around dst are left to the caller's dst.intact()).
::testing::AssertionResult copiesExactly(const uint8_t* src, GuardedPlane& dst, int64_t dstOffset,
                                         uint32_t length) {
  std::memset(dst.data(), kFill, size_t(dst.rowBytes()));
  uint8_t* d = dst.data() + dstOffset;
  const std::vector<uint8_t> expected(src, src + length);
  uint8_t* result = CopyBytes(src, d, length, injectedCache);
  if (result != d) return ::testing::AssertionFailure() << "did not return pDst";
  if (length != 0 && std::memcmp(d, expected.data(), length) != 0)
    return ::testing::AssertionFailure() << "range differs from the source";
  for (int64_t i = 0; i < dst.rowBytes(); ++i) {
    if (i >= dstOffset && i < dstOffset + int64_t(length)) continue;
    if (dst.data()[i] != kFill)
      return ::testing::AssertionFailure() << "byte " << (i - dstOffset) << " from pDst written";
  }
  return ::testing::AssertionSuccess();
}

TEST(CopyBytes, EveryLengthUpTo300AtEverySourceAndDestinationAlignment) {
  injectCache(kNoCacheSize);
  GuardedPlane src(300 + 15, 1);
  GuardedPlane dst(300 + 15 + 16, 1);
  src.fillRandom(1);
  const std::vector<uint8_t> before = src.contents();
  for (uint32_t length = 0; length <= 300; ++length)
    for (int s = 0; s < 16; ++s)
      for (int d = 0; d < 16; ++d)
        ASSERT_TRUE(copiesExactly(src.data() + s, dst, d, length))
            << "length " << length << ", source at " << s << ", destination at " << d;
  EXPECT_EQ(src.contents(), before);
  EXPECT_TRUE(src.intact());
  EXPECT_TRUE(dst.intact());
  EXPECT_EQ(gCacheQueries, 0);
}

// The source flush against an inaccessible page at its start or its end: a
// read of one byte outside the range faults.
TEST(CopyBytes, ReadsNoSourceByteOutsideTheRange) {
  const uint32_t lengths[] = {131072 + 8 + 3, 200000 + 5, 262144 + 13};
  std::vector<uint32_t> all;
  for (uint32_t n = 0; n <= 300; ++n) all.push_back(n);
  all.insert(all.end(), std::begin(lengths), std::end(lengths));
  const uint32_t longest = 262144 + 13;
  GuardedPlane atStart(longest, 1, 0, 0, Flush::Start);
  GuardedPlane atEnd(longest + 15, 1, 0, 0, Flush::End);
  GuardedPlane shortDst(300 + 16, 1);
  GuardedPlane longDst(longest + 16, 1);
  atStart.fillRandom(2);
  atEnd.fillRandom(3);
  for (uint64_t cache : {kNoCacheSize, uint64_t(2)}) {
    injectCache(cache);
    for (uint32_t length : all)
      for (int d = 0; d < 16; ++d) {
        SCOPED_TRACE(::testing::Message() << "length " << length << ", destination at " << d);
        GuardedPlane& dst = length <= 300 ? shortDst : longDst;
        ASSERT_TRUE(copiesExactly(atStart.data(), dst, d, length));
        ASSERT_TRUE(copiesExactly(atEnd.data() + (atEnd.rowBytes() - length), dst, d, length));
      }
  }
  EXPECT_TRUE(shortDst.intact());
  EXPECT_TRUE(longDst.intact());
}

TEST(CopyBytes, SameBufferStaysAsItIsInEveryClass) {
  struct Case {
    uint32_t length;
    uint64_t cache;
  };
  const Case cases[] = {
      {0, kNoCacheSize},      {1, kNoCacheSize},      {15, kNoCacheSize},
      {16, kNoCacheSize},     {31, kNoCacheSize},     {127, kNoCacheSize},
      {128, kNoCacheSize},    {300, kNoCacheSize},    {4096 + 3, kNoCacheSize},
      {131073, kNoCacheSize}, {300001, 1 << 20},      {300001, 2},
      {131089, 2},
  };
  for (const Case& c : cases)
    for (int at = 0; at < 16; ++at) {
      SCOPED_TRACE(::testing::Message() << "length " << c.length << ", at " << at);
      injectCache(c.cache);
      GuardedPlane buf(c.length, 1, 1, at);  // a pad, so that the step is never 0
      buf.fillRandom(c.length + uint64_t(at));
      const std::vector<uint8_t> before = buf.contents();
      EXPECT_EQ(CopyBytes(buf.data(), buf.data(), c.length, injectedCache), buf.data());
      EXPECT_EQ(buf.contents(), before);
      EXPECT_TRUE(buf.intact());
    }
}

// Whether the cache size is asked for at all is decided on the length left
// after aligning the destination.
TEST(CopyBytes, AsksForTheCacheSizeOnlyAbove131072BytesAfterAlignment) {
  struct Case {
    uint32_t length;
    int dstAt;  // destination address mod 16
    int asks;
  };
  const Case cases[] = {
      {131072 + 8, 8, 0},  {131072 + 9, 8, 1},  {131072, 0, 0},      {131073, 0, 1},
      {131072 + 15, 1, 0}, {131072 + 16, 1, 1}, {131072 + 1, 15, 0}, {131072 + 2, 15, 1},
      {100000, 0, 0},      {4000000, 3, 1},
  };
  GuardedPlane src(4000000 + 1, 1, 0, 1);
  GuardedPlane dst(4000000 + 16, 1);
  src.fillRandom(4);
  for (uint64_t cache : {kNoCacheSize, uint64_t(2), uint64_t(1) << 40}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "length " << c.length << ", destination at " << c.dstAt);
      injectCache(cache);
      ASSERT_TRUE(copiesExactly(src.data(), dst, c.dstAt, c.length));
      EXPECT_EQ(gCacheQueries, c.asks);
    }
  }
  EXPECT_TRUE(dst.intact());
}

// Around half the cache size the copy switches between block and streaming
// stores; either way every byte arrives, at every kind of alignment.
TEST(CopyBytes, CopiesExactlyOnBothSidesOfHalfTheCacheSize) {
  const uint64_t cache = 1 << 19;  // half of it: 262144
  const uint32_t lengths[] = {262144 - 1, 262144, 262144 + 1, 262144 + 16 + 15, 300000 + 7};
  GuardedPlane src(300000 + 7 + 15, 1);
  GuardedPlane dst(300000 + 7 + 16, 1);
  src.fillRandom(5);
  for (uint64_t size : {cache, kNoCacheSize})
    for (uint32_t length : lengths)
      for (int s : {0, 1, 8, 15})
        for (int d : {0, 1, 8, 15}) {
          SCOPED_TRACE(::testing::Message() << "cache " << size << ", length " << length
                                            << ", source at " << s << ", destination at " << d);
          injectCache(size);
          ASSERT_TRUE(copiesExactly(src.data() + s, dst, d, length));
          EXPECT_EQ(gCacheQueries, 1);
        }
  EXPECT_TRUE(dst.intact());
}

TEST(CopyBytes, UsesTheHostCacheSizeByDefault) {
  GuardedPlane src(500000, 1, 0, 3);
  GuardedPlane dst(500000, 1, 0, 0);
  src.fillRandom(6);
  EXPECT_EQ(CopyBytes(src.data(), dst.data(), 500000), dst.data());
  EXPECT_EQ(dst.contents(), src.contents());
  EXPECT_TRUE(dst.intact());
}

// Copies of 2 GiB and more: the length is an unsigned count throughout. The
// buffers sit between inaccessible pages; these tests need about 4 GiB and
// run in the native release configuration only.
class Mapping {
 public:
  explicit Mapping(uint64_t bytes) : bytes_(bytes) {
#if defined(_WIN32)
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    page_ = info.dwPageSize;
#else
    page_ = uint64_t(sysconf(_SC_PAGESIZE));
#endif
    inner_ = (bytes + page_ - 1) / page_ * page_;
    total_ = inner_ + 2 * page_;
#if defined(_WIN32)
    base_ = static_cast<uint8_t*>(VirtualAlloc(nullptr, total_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    if (base_ && !(VirtualProtect(base_, page_, PAGE_NOACCESS, &old) &&
                   VirtualProtect(base_ + page_ + inner_, page_, PAGE_NOACCESS, &old))) {
      VirtualFree(base_, 0, MEM_RELEASE);
      base_ = nullptr;
    }
#else
    void* p = mmap(nullptr, total_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    base_ = p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
    if (base_ && (mprotect(base_, page_, PROT_NONE) != 0 ||
                  mprotect(base_ + page_ + inner_, page_, PROT_NONE) != 0)) {
      munmap(base_, total_);
      base_ = nullptr;
    }
#endif
  }
  ~Mapping() {
    if (!base_) return;
#if defined(_WIN32)
    VirtualFree(base_, 0, MEM_RELEASE);
#else
    munmap(base_, total_);
#endif
  }
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;

  bool ok() const { return base_ != nullptr; }
  // `bytes` accessible bytes ending at the back guard page.
  uint8_t* data() { return base_ + page_ + (inner_ - bytes_); }

 private:
  uint64_t bytes_, page_ = 0, inner_ = 0, total_ = 0;
  uint8_t* base_ = nullptr;
};

// A pattern in which no two nearby 16-byte units are alike.
void fillPattern(uint8_t* p, uint64_t bytes, uint64_t seed) {
  test::Rng rng(seed);
  uint64_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    const uint64_t w = rng.next();
    std::memcpy(p + i, &w, 8);
  }
  for (; i < bytes; ++i) p[i] = rng.byte();
}

bool holdsPattern(const uint8_t* p, uint64_t bytes, uint64_t seed) {
  std::vector<uint8_t> chunk(1 << 20);
  test::Rng rng(seed);
  for (uint64_t at = 0; at < bytes;) {
    const uint64_t n = bytes - at < chunk.size() ? bytes - at : chunk.size();
    // The pattern is made in whole words, as fillPattern makes it.
    uint64_t i = 0;
    for (; i + 8 <= n; i += 8) {
      const uint64_t w = rng.next();
      std::memcpy(chunk.data() + i, &w, 8);
    }
    for (; i < n; ++i) chunk[i] = rng.byte();
    if (std::memcmp(p + at, chunk.data(), n) != 0) return false;
    at += n;
  }
  return true;
}

TEST(HugeCopyBytes, ThreeGiBOntoItselfInBlockAndStreamingCopies) {
  const uint32_t length = 3u << 30;
  Mapping buf(uint64_t(length) + 1);
  ASSERT_TRUE(buf.ok()) << "cannot map 3 GiB";
  uint8_t* p = buf.data() + 1;  // an odd start: the alignment moves run too
  fillPattern(p, length, 7);
  for (uint64_t cache : {kNoCacheSize, uint64_t(2)}) {
    injectCache(cache);
    EXPECT_EQ(CopyBytes(p, p, length, injectedCache), p);
    EXPECT_EQ(gCacheQueries, 1);
    EXPECT_TRUE(holdsPattern(p, length, 7));
  }
}

TEST(HugeCopyBytes, DistinctCopyJustAbove2To31) {
  const uint32_t length = (1u << 31) + 16 + 7;
  const uint64_t slack = 32;
  Mapping src(uint64_t(length) + 3);
  Mapping dst(uint64_t(length) + 5 + slack);
  ASSERT_TRUE(src.ok() && dst.ok()) << "cannot map 4 GiB";
  const uint8_t* s = src.data() + 3;
  uint8_t* d = dst.data() + 5;
  fillPattern(src.data(), uint64_t(length) + 3, 8);
  for (uint64_t cache : {kNoCacheSize, uint64_t(2)}) {
    injectCache(cache);
    std::memset(dst.data(), kFill, size_t(length) + 5 + slack);
    EXPECT_EQ(CopyBytes(s, d, length, injectedCache), d);
    EXPECT_EQ(gCacheQueries, 1);
    EXPECT_EQ(std::memcmp(d, s, length), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dst.data()[i], kFill);
    for (uint64_t i = 0; i < slack; ++i) EXPECT_EQ(d[length + i], kFill);
  }
}

}  // namespace
}  // namespace zorcc

/*
 * Checks how a cache size is worked out from the descriptor bytes of CPUID leaf 2, using a fake
 * processor whose vendor text and leaf values each test sets. A lookup first compares the vendor
 * from leaf 0 with the one asked for, then reads leaf 2 and takes the largest size its descriptors
 * name in the table. A mismatch, a count byte other than 1 or no known descriptor gives
 * kNoCacheSize. The table itself is compared with a separate listing, which also supplies the
 * expected sizes for the lookup tests.
 */
#include "frame/cache_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_processor.h"

namespace zorcc {
namespace {

using test::FakeProcessor;

// Twelve characters, the length of the vendor text that leaf 0 returns in three registers.
constexpr std::string_view kVendor = "TestVendorAB";
constexpr uint64_t KiB = uint64_t(1) << 10;
constexpr uint64_t MiB = uint64_t(1) << 20;

// The table as it is listed: each descriptor byte with its cache size, in
// stored order.
struct Listed {
  uint8_t descriptor;
  uint64_t size;
};
// Sizes never rise from one entry to the next, so the first entry whose descriptor is present also
// has the largest size. Keep that order when adding an entry.
const std::vector<Listed> kListed = {
    {0xEC, 24 * MiB},
    {0xEB, 18 * MiB},
    {0x4D, 16 * MiB},
    {0xEA, 12 * MiB}, {0x4C, 12 * MiB},
    {0xE4, 8 * MiB}, {0xDE, 8 * MiB}, {0x4B, 8 * MiB}, {0x47, 8 * MiB},
    {0x4E, 6 * MiB}, {0x4A, 6 * MiB},
    {0xE3, 4 * MiB}, {0xDD, 4 * MiB}, {0xD8, 4 * MiB}, {0x49, 4 * MiB}, {0x29, 4 * MiB},
    {0x46, 4 * MiB},
    {0x48, 3 * MiB},
    {0xE2, 2 * MiB}, {0xDC, 2 * MiB}, {0xD7, 2 * MiB}, {0xD2, 2 * MiB}, {0x25, 2 * MiB},
    {0x7D, 2 * MiB}, {0x85, 2 * MiB}, {0x45, 2 * MiB},
    {0xD6, 1 * MiB}, {0xD1, 1 * MiB}, {0x23, 1 * MiB}, {0x87, 1 * MiB}, {0x7C, 1 * MiB},
    {0x78, 1 * MiB}, {0x84, 1 * MiB}, {0x44, 1 * MiB},
    {0xD0, 512 * KiB}, {0x22, 512 * KiB}, {0x7B, 512 * KiB}, {0x80, 512 * KiB},
    {0x86, 512 * KiB}, {0x3E, 512 * KiB}, {0x7F, 512 * KiB}, {0x83, 512 * KiB},
    {0x43, 512 * KiB},
};

// The four words of leaf2 are EAX, EBX, ECX and EDX in that order. The default vendor matches the
// one the tests ask for, so only tests about the vendor need to pass another.
FakeProcessor withLeaf2(CpuidResult leaf2, std::string_view vendor = kVendor) {
  FakeProcessor cpu;
  cpu.setVendor(vendor).set(2, leaf2);
  return cpu;
}

TEST(CacheDescriptorTable, HoldsTheListedEntriesInOrderThenOneZeroByte) {
  // 43 pairs of descriptor and size code make 86 bytes, and the closing zero makes 87. Both sizes
  // are asserted first so that the loop cannot index past either list.
  ASSERT_EQ(CacheDescriptorTable.size(), 87u);
  ASSERT_EQ(kListed.size(), kCacheDescriptorCount);
  for (size_t i = 0; i < kListed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CacheDescriptorTable[2 * i], kListed[i].descriptor);
    // The second byte of a pair is a code, so it is decoded before being compared with a size in
    // bytes.
    EXPECT_EQ(cacheSizeFromCode(CacheDescriptorTable[2 * i + 1]), kListed[i].size);
  }
  EXPECT_EQ(CacheDescriptorTable[86], 0);
}

TEST(DetectCacheSize, EveryListedDescriptorAloneGivesItsSizeWhereverItSits) {
  for (const Listed& e : kListed) {
    SCOPED_TRACE(::testing::Message() << "descriptor " << std::hex << int(e.descriptor));
    const uint32_t b = e.descriptor;
    // In the upper bytes of EAX, and in every byte of the other words.
    for (int byte = 0; byte < 4; ++byte) {
      // Descriptor 0x43 moves through 0x43, 0x4300, 0x430000 and 0x43000000. One of 0x80 or more,
      // such as 0xEC, sets bit 31 in the top byte, and that position is left out.
      const uint32_t w = b << (8 * byte);
      if (w & 0x80000000u) continue;  // such a word holds no descriptors
      // The low byte of EAX is the count and must be 1, so a descriptor cannot sit there.
      if (byte > 0) {
        EXPECT_EQ(DetectCacheSize(withLeaf2({w | 1, 0, 0, 0}), kVendor), e.size);
      }
      EXPECT_EQ(DetectCacheSize(withLeaf2({1, w, 0, 0}), kVendor), e.size);
      EXPECT_EQ(DetectCacheSize(withLeaf2({1, 0, w, 0}), kVendor), e.size);
      EXPECT_EQ(DetectCacheSize(withLeaf2({1, 0, 0, w}), kVendor), e.size);
    }
  }
}

// Runs each ordered pair, including a descriptor with itself, so the result cannot depend on which
// register holds the larger cache.
TEST(DetectCacheSize, TheLargestListedCacheDecidesBetweenAnyTwoDescriptors) {
  for (const Listed& a : kListed)
    for (const Listed& b : kListed) {
      const uint64_t want = a.size > b.size ? a.size : b.size;
      EXPECT_EQ(DetectCacheSize(withLeaf2({1, a.descriptor, b.descriptor, 0}), kVendor), want)
          << std::hex << int(a.descriptor) << " with " << int(b.descriptor);
    }
}

TEST(DetectCacheSize, Cases) {
  struct Case {
    const char* what;
    std::string_view vendor;  // the processor's text; the caller asks for kVendor
    CpuidResult leaf2;
    uint64_t want;
  };
  // Where a word is skipped, it holds 0x4D for 16 MiB while a valid word names a smaller cache.
  // Getting 512 KiB or 1 MiB therefore proves the skip, since counting the skipped word would give
  // 16 MiB.
  const Case cases[] = {
      {"0x43 and 0x4D together", kVendor, {1, 0x0000434D, 0, 0}, 16 * MiB},
      {"0x43 and 0x4D in two words", kVendor, {0x43000001, 0, 0, 0x4D}, 16 * MiB},
      {"another vendor", "OtherMakerXY", {1, 0x4D, 0, 0}, kNoCacheSize},
      {"a vendor text differing in its last byte", "TestVendorAC", {1, 0x4D, 0, 0}, kNoCacheSize},
      {"count byte 0", kVendor, {0x4D00, 0x43, 0, 0}, kNoCacheSize},
      {"count byte 2", kVendor, {0x4D02, 0x43, 0, 0}, kNoCacheSize},
      {"count byte 1 only in bits 8..15", kVendor, {0x0100, 0x43, 0, 0}, kNoCacheSize},
      {"no descriptor bytes at all", kVendor, {1, 0, 0, 0}, kNoCacheSize},
      {"descriptor 0x2C alone", kVendor, {0x2C000001, 0x2C, 0x2C2C, 0x2C}, kNoCacheSize},
      {"bytes not in the table", kVendor, {0x01020301, 0x0A0B0C0D, 0x5A5B5C5D, 0x7060302C}, kNoCacheSize},
      {"EAX with bit 31 skipped, EBX still counts", kVendor, {0x804D0001, 0x43, 0, 0}, 512 * KiB},
      {"EBX with bit 31 skipped, ECX still counts", kVendor, {1, 0x8000004D, 0x43, 0}, 512 * KiB},
      {"ECX with bit 31 skipped, EDX still counts", kVendor, {1, 0, 0x8000004D, 0x44}, 1 * MiB},
      {"EDX with bit 31 skipped", kVendor, {0x43000001, 0, 0, 0x8000004D}, 512 * KiB},
      {"every word with bit 31 set", kVendor, {0x804D0001, 0x8000004D, 0x8000004D, 0x8000004D}, kNoCacheSize},
      {"the count byte is no descriptor", kVendor, {0x00000001, 0, 0, 0}, kNoCacheSize},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetectCacheSize(withLeaf2(c.leaf2, c.vendor), kVendor), c.want) << c.what;
  }
}

TEST(DetectCacheSize, NoSizeWithoutAConfiguredVendorWhateverTheProcessorSays) {
  FakeProcessor cpu = withLeaf2({1, 0x4D, 0, 0});
  EXPECT_EQ(DetectCacheSize(cpu, ""), kNoCacheSize);
  // The processor's text starts with this one but is longer, so a matching prefix is not enough.
  EXPECT_EQ(DetectCacheSize(cpu, "TestVendor"), kNoCacheSize);
  EXPECT_EQ(DetectCacheSize(withLeaf2({1, 0x4D, 0, 0}, ""), ""), kNoCacheSize);
}

TEST(DetectCacheSize, AsksLeavesZeroAndTwoAfreshOnEveryCall) {
  FakeProcessor cpu = withLeaf2({1, 0x4D, 0, 0});
  EXPECT_EQ(DetectCacheSize(cpu, kVendor), 16 * MiB);
  cpu.set(2, {1, 0x43, 0, 0});
  EXPECT_EQ(DetectCacheSize(cpu, kVendor), 512 * KiB);
  cpu.setVendor("OtherMakerXY");
  EXPECT_EQ(DetectCacheSize(cpu, kVendor), kNoCacheSize);
  // Three lookups make five queries: the last stops after leaf 0 because the vendor no longer
  // matches. A result kept from an earlier call would shorten this list and miss the changed leaf.
  const std::vector<std::string> want = {"cpuid 0.0", "cpuid 2.0", "cpuid 0.0", "cpuid 2.0",
                                         "cpuid 0.0"};
  EXPECT_EQ(cpu.calls(), want);
}

TEST(DetectCacheSize, OnTheHostFindsNoSizeUnlessAVendorIsConfigured) {
  // With a vendor configured the answer would depend on the machine running the test, so there is
  // no fixed value to expect.
  if (!cacheDescriptorVendor().empty()) GTEST_SKIP() << "a vendor is configured in this build";
  EXPECT_EQ(DetectCacheSize(), kNoCacheSize);
}

}  // namespace
}  // namespace zorcc

/*
 * Checks the library's version record and the saturation table against fixed expectations. The
 * static assertions pin the record's layout at compile time; the tests then compare the pointers
 * handed out to C, C++ and a second thread, and rebuild the record's version text from its own
 * numbers. The table test reads through a pointer into the table's interior, so negative indices
 * are valid there.
 */
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "frame/saturation_table.h"
#include "frame/version_text.h"
#include "zorcc.h"

extern "C" const LibraryVersion* zorcc_test_version_from_c(void);

// The three texts are pointers at offsets 24, 32 and 40, so a size of 48 holds only where a
// pointer takes 8 bytes.
static_assert(sizeof(LibraryVersion) == 48);
static_assert(offsetof(LibraryVersion, libraryName) == 24);
static_assert(offsetof(LibraryVersion, versionText) == 32);
static_assert(offsetof(LibraryVersion, buildDate) == 40);
static_assert(sizeof(RoiSize) == 8 && sizeof(RoiSizeL) == 16 && sizeof(RoiRectL) == 32);

namespace {

TEST(Version, SamePointerEveryCallFromCAndCxx) {
  const LibraryVersion* v = zorccGetLibVersion();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(zorccGetLibVersion(), v);
  EXPECT_EQ(zorcc_test_version_from_c(), v);
  const LibraryVersion* fromThread = nullptr;
  std::thread([&] { fromThread = zorccGetLibVersion(); }).join();
  EXPECT_EQ(fromThread, v);
}

TEST(Version, RecordTextsAgreeWithItsNumbers) {
  const LibraryVersion* v = zorccGetLibVersion();
  // All four bytes are compared, because a string comparison would stop at the first zero.
  EXPECT_EQ(std::memcmp(v->targetCode, "q5\0\0", 4), 0);
  EXPECT_STREQ(v->libraryName, "zorCC Tessal (q5)");
  char expected[64];
  std::snprintf(expected, sizeof expected, "%d.%d.%d (r0x%x)", v->versionMajor, v->versionMinor,
                v->versionPatch, unsigned(v->buildRevision));
  EXPECT_STREQ(v->versionText, expected);
  ASSERT_EQ(std::strlen(v->buildDate), 11u);
  const std::string date = v->buildDate;
  // A month name is valid only at a multiple of 3: Mar is found at 6, while arA would be found at
  // 7 and is rejected.
  const size_t month = std::string("JanFebMarAprMayJunJulAugSepOctNovDec").find(date.substr(0, 3));
  EXPECT_TRUE(month != std::string::npos && month % 3 == 0) << date;
  EXPECT_EQ(date[3], ' ');
  EXPECT_EQ(date[6], ' ');
  for (int i : {7, 8, 9, 10}) EXPECT_TRUE(date[size_t(i)] >= '0' && date[size_t(i)] <= '9') << date;
}

TEST(Version, TextFormatting) {
  struct Case {
    zorcc::VersionNumbers numbers;
    const char* text;
  };
  const Case cases[] = {
      {{1, 0, 0, 0}, "1.0.0 (r0x0)"},
      {{2, 11, 305, 0x1a2b}, "2.11.305 (r0x1a2b)"},
      {{0, 0, 1, 0x7fffffff}, "0.0.1 (r0x7fffffff)"},
      // A negative revision shows its 32-bit pattern, read as unsigned.
      {{3, 1, 4, -1}, "3.1.4 (r0xffffffff)"},
      {{3, 1, 4, int32_t(0x80000000u)}, "3.1.4 (r0x80000000)"},
      {{9, 9, 9, 15}, "9.9.9 (r0xf)"},
  };
  for (const Case& c : cases) EXPECT_STREQ(zorcc::makeVersionText(c.numbers).text, c.text);
}

TEST(SaturationTable, ContentAndRampAddressing) {
  const uint8_t* ramp = zorcc::saturationRamp();
  ASSERT_EQ(zorcc::SaturationTable.size(), 1000u);
  // 370 entries lie below index 0, which leaves 1000 - 370 - 1 = 629 as the last index.
  EXPECT_EQ(ramp - zorcc::SaturationTable.data(), 370);
  const struct {
    int index;
    int value;
  } pinned[] = {{-370, 0}, {-1, 0}, {0, 0}, {128, 128}, {255, 255}, {256, 255}, {629, 255}};
  for (const auto& p : pinned) EXPECT_EQ(ramp[p.index], p.value) << p.index;
  for (int v = zorcc::kSaturationMinIndex; v <= zorcc::kSaturationMaxIndex; ++v)
    ASSERT_EQ(ramp[v], v < 0 ? 0 : v > 255 ? 255 : v) << v;
}

}  // namespace

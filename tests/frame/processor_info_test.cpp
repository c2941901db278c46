/*
 * Runs the processor queries against a scripted FakeProcessor, so that a result can be checked for
 * register contents the host may never show. Tests load the fake with the cpuid leaves, control
 * register, time stamps or saved mask a query depends on, call the query, and compare its answer.
 * Many also compare the fake's call log, which pins down which instructions were issued and in
 * what order. The log belongs to the fake and covers whatever runs on it, so it is compared before
 * another query uses the same object. FillProcessorInfo is checked field by field against fixed
 * words and against the single queries, and a last test runs the real instructions on the host.
 */
#include "frame/processor_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_processor.h"
#include "support/random.h"

namespace zorcc {
namespace {

using test::FakeProcessor;
using Calls = std::vector<std::string>;

// The first extended leaf. Its EAX reports the highest extended leaf, so kExt + 1 holds an answer
// only where that value is at least kExt + 1.
constexpr uint32_t kExt = 0x80000000u;

// The braces of a CpuidResult run EAX, EBX, ECX, EDX. Only leaf 1 is scripted here; a test that
// depends on another leaf has to set it on the returned fake.
FakeProcessor withLeaf1(CpuidResult leaf1) {
  FakeProcessor cpu;
  cpu.set(1, leaf1);
  return cpu;
}

TEST(ProcessorQueries, IdentificationIsAlwaysAvailable) { EXPECT_EQ(IdentificationAvailable(), 1u); }

TEST(ProcessorQueries, SingleLeaf1BitsAskLeaf1Once) {
  enum Word { Ecx, Edx };
  struct Case {
    const char* name;
    uint32_t (*query)(const Processor&);
    Word word;
    int bit;
  };
  const Case cases[] = {
      {"TestLeaf1Edx4", TestLeaf1Edx4, Edx, 4},     {"TestLeaf1Edx23", TestLeaf1Edx23, Edx, 23},
      {"TestLeaf1Edx25", TestLeaf1Edx25, Edx, 25},  {"TestLeaf1Edx26", TestLeaf1Edx26, Edx, 26},
      {"TestLeaf1Ecx0", TestLeaf1Ecx0, Ecx, 0},     {"TestLeaf1Ecx9", TestLeaf1Ecx9, Ecx, 9},
      {"TestLeaf1Ecx19", TestLeaf1Ecx19, Ecx, 19},  {"TestLeaf1Ecx20", TestLeaf1Ecx20, Ecx, 20},
      {"TestLeaf1Ecx22", TestLeaf1Ecx22, Ecx, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The shift is done on an unsigned one, so that bit 31 could be added to the table without
    // overflowing a signed int.
    const uint32_t only = 1u << c.bit;
    // The bit alone; every other bit of every word; EAX and EBX full.
    const CpuidResult set = c.word == Ecx ? CpuidResult{0, 0, only, 0} : CpuidResult{0, 0, 0, only};
    const CpuidResult clear = c.word == Ecx ? CpuidResult{~0u, ~0u, ~only, ~0u}
                                            : CpuidResult{~0u, ~0u, ~0u, ~only};
    FakeProcessor a = withLeaf1(set);
    // The answer must be exactly 1, not the masked bit: for bit 4 a bare mask would return 16 and
    // fail here.
    EXPECT_EQ(c.query(a), 1u);
    // One log entry proves that the query asked leaf 1 a single time and touched nothing else. The
    // second fake below has a log of its own.
    EXPECT_EQ(a.calls(), Calls{"cpuid 1.0"});
    FakeProcessor b = withLeaf1(clear);
    EXPECT_EQ(c.query(b), 0u);
  }
}

TEST(ProcessorQueries, MultiLogicalNeedsEdx28AndMoreThanOneLogicalProcessor) {
  struct Case {
    uint32_t ebx, edx, want;
  };
  // The count is the byte in EBX bits 16 to 23, and it must exceed 1. 0x00020000 gives 2 and
  // passes, while 0xFF01FFFF gives 1 and fails although all the bits around the count are set.
  // 0x00800000 gives 128, which would fail if the byte were taken as signed.
  const Case cases[] = {
      {0x00020000, 1u << 28, 1},  {0x00010000, 1u << 28, 0},  {0x00000000, 1u << 28, 0},
      {0x00FF0000, 1u << 28, 1},  {0xFF01FFFF, 1u << 28, 0},  {0x00020000, ~(1u << 28), 0},
      {0x00800000, 1u << 28, 1},  {0xFF00FFFF, ~0u, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << "EBX " << c.ebx << " EDX " << c.edx);
    FakeProcessor cpu = withLeaf1({0, c.ebx, 0, c.edx});
    EXPECT_EQ(TestMultiLogical(cpu), c.want);
    // The record has to reach the same verdict as the single query for the same words.
    ProcessorInfo info{};
    FillProcessorInfo(&info, cpu);
    EXPECT_EQ(info.multiLogical, int32_t(c.want));
  }
}

TEST(ProcessorQueries, ExtendedLeafBitIsZeroWhereTheLeafDoesNotExist) {
  struct Case {
    uint32_t highestExtended, edx, want;
    Calls calls;
  };
  const Calls both = {"cpuid 80000000.0", "cpuid 80000001.0"};
  const Calls first = {"cpuid 80000000.0"};
  // The highest leaf is compared as an unsigned number. With 0 or 0x7FFFFFFF a signed comparison
  // would find it above kExt + 1, which is negative as an int32_t, and would go on to ask the
  // second leaf.
  const Case cases[] = {
      {kExt, 1u << 29, 0, first},         {kExt + 1, 1u << 29, 1, both},
      {kExt + 8, 1u << 29, 1, both},      {kExt + 8, ~(1u << 29), 0, both},
      {0, 1u << 29, 0, first},            {0x7FFFFFFF, 1u << 29, 0, first},
      {0xFFFFFFFF, 1u << 29, 1, both},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << "highest extended leaf " << c.highestExtended);
    FakeProcessor cpu;
    // Leaf kExt + 1 is scripted even where the reported highest leaf excludes it. A query that
    // skipped the check would then see bit 29 and return 1 where 0 is wanted.
    cpu.set(kExt, {c.highestExtended, 0, 0, 0}).set(kExt + 1, {0, 0, 0, c.edx});
    EXPECT_EQ(TestExtLeafEdx29(cpu), c.want);
    // This must come before FillProcessorInfo below, which issues its own cpuid calls on the same
    // fake.
    EXPECT_EQ(cpu.calls(), c.calls);
    ProcessorInfo info{};
    FillProcessorInfo(&info, cpu);
    EXPECT_EQ(info.hasExtEdx29, int32_t(c.want));
  }
}

TEST(ProcessorQueries, CoresPerPackageFromLeaf4WhereTheHighestLeafIsAtLeast4) {
  struct Case {
    uint32_t highest, leaf4Eax, want;
    Calls calls;
  };
  const Calls withLeaf4 = {"cpuid 0.0", "cpuid 4.0"};
  const Calls without = {"cpuid 0.0"};
  // The result is EAX bits 26 to 31 of leaf 4 plus one. 0x1C004121 shifted right by 26 is 7,
  // giving 8 cores; 0x03FFFFFF has those six bits clear and gives 1; 0xFC000000 has them all set
  // and gives 64. Where leaf 4 may not be asked the answer falls back to 1.
  const Case cases[] = {
      {0, 0xFC000000, 1, without},
      {3, 0xFC000000, 1, without},
      {4, 0x1C004121, 8, withLeaf4},
      {4, 0x03FFFFFF, 1, withLeaf4},
      {0x16, 0xFC000000, 64, withLeaf4},
      // The highest leaf is compared as a signed number.
      {0x80000004, 0x1C000000, 1, without},
      {0x7FFFFFFF, 0x04000000, 2, withLeaf4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << "highest leaf " << c.highest);
    FakeProcessor cpu;
    // The second argument of setVendor is the highest leaf that leaf 0 reports. The other three
    // words of leaf 4 are all ones, so reading the count from the wrong register would give 64.
    cpu.setVendor("", c.highest).set(4, 0, {c.leaf4Eax, ~0u, ~0u, ~0u});
    EXPECT_EQ(CoresPerPackage(cpu), c.want);
    EXPECT_EQ(cpu.calls(), c.calls);
    ProcessorInfo info{};
    FillProcessorInfo(&info, cpu);
    EXPECT_EQ(info.coresPerPackage, int32_t(c.want));
  }
}

TEST(ProcessorQueries, OsSimdStateReadsTheControlRegisterOnlyWhereItMayBeRead) {
  struct Case {
    uint32_t (*query)(const Processor&);
    const char* name;
    uint32_t ecx;
    uint64_t xcr0;
    uint32_t want;
  };
  const uint32_t b27 = 1u << 27, b28 = 1u << 28;
  // The 256 query needs XCR0 bits 1 and 2 together (0x6), so 0x2 or 0x4 alone gives 0. The 512
  // query needs bits 5, 6 and 7 together (0xE0) and does not look at bits 1 and 2, which is why
  // 0xE0 by itself gives 1. The two values with long runs of ones show that other bits cannot
  // stand in for the required ones.
  const Case cases[] = {
      {TestOsSimdState256, "256", b27 | b28, 0x6, 1},
      {TestOsSimdState256, "256", b27 | b28, 0xE7, 1},
      {TestOsSimdState256, "256", ~0u, 0x2, 0},
      {TestOsSimdState256, "256", ~0u, 0x4, 0},
      {TestOsSimdState256, "256", b27 | b28, 0xFFFFFFFF00000001ull, 0},
      {TestOsSimdState256, "256", b28, 0x7, 0},   // no register read
      {TestOsSimdState256, "256", b27, 0x7, 0},   // no register read
      {TestOsSimdState256, "256", ~(b27 | b28), 0x7, 0},
      {TestOsSimdState512, "512", b27, 0xE0, 1},
      {TestOsSimdState512, "512", b27, 0xE7, 1},
      {TestOsSimdState512, "512", ~0u, 0x60, 0},
      {TestOsSimdState512, "512", ~0u, 0xA0, 0},
      {TestOsSimdState512, "512", ~0u, 0xC0, 0},
      {TestOsSimdState512, "512", ~0u, 0xFFFFFFFFFFFFFF1Full, 0},
      {TestOsSimdState512, "512", ~b27, 0xFF, 0},  // no register read
      {TestOsSimdState512, "512", b28, 0xFF, 0},   // no register read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << std::hex << " ECX " << c.ecx << " XCR0 " << c.xcr0);
    FakeProcessor cpu = withLeaf1({0, 0, c.ecx, 0});
    // The register is loaded even in cases where it must not be read, mostly with bits that would
    // satisfy the query, so a missing guard also shows in the result.
    cpu.setExtendedControl(c.xcr0);
    EXPECT_EQ(c.query(cpu), c.want);
    // Bit 27 of leaf 1 ECX says that the system has enabled xgetbv; without it the instruction
    // faults on a real processor. The 256 query also wants bit 28 before it reads, the 512 query
    // does not.
    const bool mayRead = (c.ecx & b27) != 0 && (c.query == TestOsSimdState512 || (c.ecx & b28) != 0);
    const Calls want = mayRead ? Calls{"cpuid 1.0", "xgetbv 0"} : Calls{"cpuid 1.0"};
    EXPECT_EQ(cpu.calls(), want);
  }
}

// A processor answering every leaf FillProcessorInfo asks, and the record it
// must give.
TEST(FillProcessorInfo, FillsEveryFieldButOneInTheOrderOfItsQueries) {
  FakeProcessor cpu;
  // leaf 1 EAX: extended family 0x0A, extended model 0x9, type 2, family 0xF,
  // model 0x6, stepping 0x3; upper 4 bits set to show they are dropped.
  const uint32_t eax = 0xF0000000u | (0x0Au << 20) | (0x9u << 16) | (0x2u << 12) | (0xFu << 8) |
                       (0x6u << 4) | 0x3u | (0x3u << 14);
  // Bits 0, 19, 22 and 27 are set while 9, 20 and 28 stay clear. The neighbours 19 and 20, and 27
  // and 28, therefore differ, and a field filled from the bit next to its own is caught.
  const uint32_t ecx = (1u << 0) | (1u << 19) | (1u << 22) | (1u << 27);
  const uint32_t edx = 0xBFEBFBFFu & ~(1u << 25);
  cpu.setVendor("TestVendorAB", 0x16)
      .set(1, {eax, 0x00100800, ecx, edx})
      .set(2, {0x76036301, 0x00F0B5FF, 0, 0x80C30000})
      .set(4, 0, {0x3C004121, 0, 0, 0})
      .set(kExt, {kExt + 8, 0, 0, 0})
      .set(kExt + 1, {0, 0, 0, 1u << 29});

  ProcessorInfo info;
  // The record starts as a known non-zero pattern instead of zeros, so a field that is skipped
  // reads 0x5A5A5A5A and cannot pass for a genuine 0.
  std::memset(&info, 0x5A, sizeof info);
  FillProcessorInfo(&info, cpu);

  EXPECT_EQ(info.family, 0xF);
  EXPECT_EQ(info.stepping, 0x3);
  EXPECT_EQ(info.model, 0x6);
  EXPECT_EQ(info.processorType, 0x2);
  EXPECT_EQ(info.leaf1Edx, int32_t(edx));
  EXPECT_EQ(info.leaf2Eax, 0x76036301);
  EXPECT_EQ(info.leaf2Edx, int32_t(0x80C30000u));
  EXPECT_EQ(info.hasEdx23, 1);
  // This is the one field that must keep the caller's bytes.
  EXPECT_EQ(info.notFilled, 0x5A5A5A5A);
  EXPECT_EQ(info.hasEdx25, 0);
  EXPECT_EQ(info.hasEdx26, 1);
  EXPECT_EQ(info.multiLogical, 1);  // EDX bit 28 and 16 logical processors
  EXPECT_EQ(info.hasEcx0, 1);
  EXPECT_EQ(info.hasExtEdx29, 1);
  EXPECT_EQ(info.hasEcx9, 0);
  // 0x3C004121 shifted right by 26 is 15, plus one is 16.
  EXPECT_EQ(info.coresPerPackage, 16);
  EXPECT_EQ(info.hasEcx19, 1);
  EXPECT_EQ(info.hasEcx20, 0);
  EXPECT_EQ(info.extendedFamily, 0x0A);
  EXPECT_EQ(info.extendedModel, 0x9);
  EXPECT_EQ(info.hasEcx22, 1);
  EXPECT_EQ(info.hasEcx28, 0);
  EXPECT_EQ(info.hasEcx27, 1);
  // Leaf 1 is asked once although many fields come from it, and leaf 2 comes last. The extra
  // parentheses keep the preprocessor from splitting the braced list at its commas.
  EXPECT_EQ(cpu.calls(), (Calls{"cpuid 1.0", "cpuid 80000000.0", "cpuid 80000001.0", "cpuid 0.0",
                                "cpuid 4.0", "cpuid 2.0"}));
}

TEST(FillProcessorInfo, AgreesWithTheSingleQueriesOnRandomProcessors) {
  test::Rng rng(11);
  // Braced lists are evaluated left to right, so the fixed seed gives the same four words per leaf
  // on every run.
  auto word = [&] { return uint32_t(rng.next()); };
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    FakeProcessor cpu;
    // The highest leaf falls in 0 to 7 and the highest extended leaf in kExt to kExt + 2, so the
    // runs can land on either side of both limits, 4 and kExt + 1.
    cpu.setVendor("", uint32_t(rng.below(8)))
        .set(1, {word(), word(), word(), word()})
        .set(2, {word(), word(), word(), word()})
        .set(4, 0, {word(), word(), word(), word()})
        .set(kExt, {kExt + rng.below(3), 0, 0, 0})
        .set(kExt + 1, {word(), word(), word(), word()});
    ProcessorInfo info;
    std::memset(&info, 0xA5, sizeof info);
    FillProcessorInfo(&info, cpu);
    // The expected bit fields are cut out of the fake's own raw words here, independently of the
    // code under test.
    const CpuidResult l1 = cpu.cpuid(1);
    EXPECT_EQ(info.family, int32_t((l1.eax >> 8) & 15));
    EXPECT_EQ(info.stepping, int32_t(l1.eax & 15));
    EXPECT_EQ(info.model, int32_t((l1.eax >> 4) & 15));
    EXPECT_EQ(info.processorType, int32_t((l1.eax >> 12) & 3));
    EXPECT_EQ(info.extendedFamily, int32_t((l1.eax >> 20) & 255));
    EXPECT_EQ(info.extendedModel, int32_t((l1.eax >> 16) & 15));
    EXPECT_EQ(info.leaf1Edx, int32_t(l1.edx));
    EXPECT_EQ(info.leaf2Eax, int32_t(cpu.cpuid(2).eax));
    EXPECT_EQ(info.leaf2Edx, int32_t(cpu.cpuid(2).edx));
    EXPECT_EQ(info.notFilled, int32_t(0xA5A5A5A5u));
    EXPECT_EQ(info.hasEdx23, int32_t(TestLeaf1Edx23(cpu)));
    EXPECT_EQ(info.hasEdx25, int32_t(TestLeaf1Edx25(cpu)));
    EXPECT_EQ(info.hasEdx26, int32_t(TestLeaf1Edx26(cpu)));
    EXPECT_EQ(info.multiLogical, int32_t(TestMultiLogical(cpu)));
    EXPECT_EQ(info.hasEcx0, int32_t(TestLeaf1Ecx0(cpu)));
    EXPECT_EQ(info.hasExtEdx29, int32_t(TestExtLeafEdx29(cpu)));
    EXPECT_EQ(info.hasEcx9, int32_t(TestLeaf1Ecx9(cpu)));
    EXPECT_EQ(info.coresPerPackage, int32_t(CoresPerPackage(cpu)));
    EXPECT_EQ(info.hasEcx19, int32_t(TestLeaf1Ecx19(cpu)));
    EXPECT_EQ(info.hasEcx20, int32_t(TestLeaf1Ecx20(cpu)));
    EXPECT_EQ(info.hasEcx22, int32_t(TestLeaf1Ecx22(cpu)));
    EXPECT_EQ(info.hasEcx28, int32_t((l1.ecx >> 28) & 1));
    EXPECT_EQ(info.hasEcx27, int32_t((l1.ecx >> 27) & 1));
  }
}

TEST(ProcessorQueries, VendorTestComparesTheWholeLeaf0Text) {
  struct Case {
    std::string_view processor, configured;
    uint32_t want;
  };
  // The comparison is case-sensitive and covers the full length: "TestVendorAb" differs in one
  // letter's case, and "TestVendor" is merely a prefix of the processor's text.
  const Case cases[] = {
      {"TestVendorAB", "TestVendorAB", 1}, {"OtherMakerXY", "TestVendorAB", 0},
      {"TestVendorAb", "TestVendorAB", 0}, {"TestVendorAB", "", 0},
      {"", "", 0},                         {"TestVendorAB", "TestVendor", 0},
  };
  for (const Case& c : cases) {
    FakeProcessor cpu;
    cpu.setVendor(c.processor);
    EXPECT_EQ(TestVendor(cpu, c.configured), c.want) << c.processor << " / " << c.configured;
  }
}

// Leaves stack bytes below the caller's frame non-zero, where the next call's
// state image will lie.
[[gnu::noinline]] void dirtyStack() {
  // Without volatile the compiler could drop these stores, since nothing reads the array. 4096
  // bytes is well over the 512 of an fxsave image.
  volatile uint8_t junk[4096];
  for (auto& b : junk) b = 0xFF;
}

TEST(ProcessorQueries, DenormalsAreZeroFromTheSavedMxcsrMask) {
  struct Case {
    std::optional<uint32_t> mask;  // none: the save writes nothing
    uint32_t want;
  };
  // Bit 6 of the mask decides: 0x40 alone gives 1, and 0xFFFFFFBF, which lacks only that bit,
  // gives 0. With no mask written the query must still answer 0, so it cannot rely on whatever the
  // image memory held before.
  const Case cases[] = {
      {0u, 0},      {0x0000FFBFu, 0}, {0x00000040u, 1}, {0x0000FFFFu, 1},
      {0xFFFFFFBFu, 0}, {std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask ? ::testing::Message() << std::hex << *c.mask : ::testing::Message() << "none");
    FakeProcessor cpu;
    cpu.setSavedMxcsrMask(c.mask);
    // Keep this directly before the query. An image that was not cleared would then read 0xFF
    // bytes, in which bit 6 is set, and the case without a mask would return 1.
    dirtyStack();
    EXPECT_EQ(TestDenormalsAreZero(cpu), c.want);
    EXPECT_EQ(cpu.calls(), Calls{"fxsave"});
    // fxsave faults on a real processor if its operand is not 16-byte aligned.
    EXPECT_TRUE(cpu.saveAreasAligned());
  }
}

TEST(ProcessorQueries, CacheValueFromDescriptorsReturnsTheEarliestMatchingEntry) {
  // An entry matches by the low byte of its descriptor word, so 0x1243 stands for 0x43. A
  // descriptor word of 0 ends the table; its value 600 is not returned, and the 0x49 entry behind
  // it is out of reach.
  const CacheValueEntry table[] = {
      {0x4D, 100}, {0x1243, 200}, {0x2C, 300}, {0xFF, 400}, {0x44, 500}, {0, 600}, {0x49, 700},
  };
  // A descriptor word that is not 0 does not end the table, whatever its low
  // byte.
  const CacheValueEntry zeroLowByte[] = {{0x100, 550}, {0x47, 560}, {0, 0}};
  const CacheValueEntry empty[] = {{0, 1}};
  struct Case {
    const char* what;
    const CacheValueEntry* table;
    CpuidResult leaf2;
    uint32_t want;
  };
  // Table order decides, not the order of bytes in the registers: 0x2C43 contains both 0x43 and
  // 0x2C and yields 200, as 0x1243 stands before 0x2C. The low byte of EAX must be 1, or the
  // answer is 0xFFFFFFFF. A register with bit 31 set contributes nothing, but the remaining
  // registers are still searched.
  const Case cases[] = {
      {"one match", table, {1, 0x2C, 0, 0}, 300},
      {"two matches: the earlier entry", table, {1, 0x00002C43, 0, 0}, 200},
      {"the low byte of the descriptor word", table, {0x43000001, 0, 0, 0}, 200},
      {"matches in EAX and EDX", table, {0x44000001, 0, 0, 0x4D}, 100},
      {"count byte 2", table, {0x2C02, 0x4D, 0, 0}, 0xFFFFFFFF},
      {"count byte 0", table, {0x2C00, 0x4D, 0, 0}, 0xFFFFFFFF},
      {"every word with bit 31 set", table, {0x804D0001, 0x8000004D, 0x8000002C, 0x80000044},
       0xFFFFFFFF},
      {"EAX with bit 31 skipped", table, {0x804D0001, 0, 0x44, 0}, 500},
      {"no descriptor bytes", table, {1, 0, 0, 0}, 0xFFFFFFFF},
      {"a table holding only its end", empty, {1, 0x4D, 0, 0}, 0xFFFFFFFF},
      {"entries after the end are not read", table, {1, 0x49, 0, 0}, 0xFFFFFFFF},
      {"an entry beyond a word with a zero low byte", zeroLowByte, {0x47474701, 0, 0, 0}, 560},
      {"no match", table, {1, 0x01020304, 0x05060708, 0}, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    // No vendor test: the processor's leaf 0 is never asked.
    FakeProcessor cpu;
    cpu.set(2, c.leaf2);
    EXPECT_EQ(CacheValueFromDescriptors(c.table, cpu), c.want) << c.what;
    EXPECT_EQ(cpu.calls(), Calls{"cpuid 2.0"}) << c.what;
  }
}

TEST(ProcessorQueries, TimeStampReadersJoinTheHalvesInTheirOrderOfOperations) {
  // The low half is given first. The plain low half has bit 31 set, so sign-extending it while
  // joining would turn the upper half into ones. The two pairs differ, so the value alone tells
  // which instruction supplied it.
  const TimeStampHalves plain{0x89ABCDEF, 0x01234567}, ordered{0x76543210, 0xFEDCBA98};
  const uint64_t plainValue = 0x0123456789ABCDEFull, orderedValue = 0xFEDCBA9876543210ull;
  const Calls probeNone = {"cpuid 80000000.0"};
  const Calls probe = {"cpuid 80000000.0", "cpuid 80000001.0"};
  // The first list is taken by value and extended as a copy, which leaves the shared probe lists
  // unchanged for the other cases.
  auto then = [](Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  enum Ordered { NoExtendedLeaf, NotReported, Reported };
  struct Case {
    const char* name;
    uint64_t (*reader)(const Processor&);
    Ordered ordered;
    uint64_t want;
    Calls calls;
  };
  // The ordered readers first probe for rdtscp. Where it is not reported they use rdtsc with a
  // cpuid in front, because cpuid is serializing and rdtsc is not. That is why the fallback of
  // ReadTimeStampOrderedThenSerialize has a cpuid on both sides of the read.
  const Case cases[] = {
      {"ReadTimeStamp", ReadTimeStamp, Reported, plainValue, {"rdtsc"}},
      {"ReadTimeStampAfterSerialize", ReadTimeStampAfterSerialize, Reported, plainValue,
       {"cpuid 0.0", "rdtsc"}},
      {"ReadTimeStampThenSerialize", ReadTimeStampThenSerialize, Reported, plainValue,
       {"rdtsc", "cpuid 0.0"}},
      {"ReadTimeStampOrderedAfterSerialize", ReadTimeStampOrderedAfterSerialize, Reported,
       orderedValue, then(probe, {"cpuid 0.0", "rdtscp"})},
      {"ReadTimeStampOrderedAfterSerialize", ReadTimeStampOrderedAfterSerialize, NotReported,
       plainValue, then(probe, {"cpuid 0.0", "rdtsc"})},
      {"ReadTimeStampOrderedAfterSerialize", ReadTimeStampOrderedAfterSerialize, NoExtendedLeaf,
       plainValue, then(probeNone, {"cpuid 0.0", "rdtsc"})},
      {"ReadTimeStampOrderedThenSerialize", ReadTimeStampOrderedThenSerialize, Reported,
       orderedValue, then(probe, {"rdtscp", "cpuid 0.0"})},
      {"ReadTimeStampOrderedThenSerialize", ReadTimeStampOrderedThenSerialize, NotReported,
       plainValue, then(probe, {"cpuid 0.0", "rdtsc", "cpuid 0.0"})},
      {"ReadTimeStampOrderedThenSerialize", ReadTimeStampOrderedThenSerialize, NoExtendedLeaf,
       plainValue, then(probeNone, {"cpuid 0.0", "rdtsc", "cpuid 0.0"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << ", ordered read " << c.ordered);
    FakeProcessor cpu;
    // Where the ordered read is not to be reported, EDX holds every bit except 27, so a probe that
    // tests another bit would pick rdtscp and return the wrong value.
    cpu.setTimeStamps(plain, ordered)
        .set(kExt, {c.ordered == NoExtendedLeaf ? kExt : kExt + 1, 0, 0, 0})
        .set(kExt + 1, {0, 0, 0, c.ordered == Reported ? 1u << 27 : ~(1u << 27)});
    EXPECT_EQ(c.reader(cpu), c.want);
    EXPECT_EQ(cpu.calls(), c.calls);
  }
}

// The real instructions behind the queries run on this processor (natively
// and under Wine) without faulting.
TEST(ProcessorQueries, RunOnTheHostProcessor) {
  ProcessorInfo info{};
  FillProcessorInfo(&info);
  EXPECT_NE(info.family, 0);
  EXPECT_GE(info.coresPerPackage, 1);
  EXPECT_EQ(info.hasEdx26, 1);  // every processor of this family has SSE2
  EXPECT_EQ(TestLeaf1Edx26(), 1u);
  EXPECT_EQ(TestLeaf1Ecx9(), 1u);  // and SSSE3
  // Whether the system has enabled this state varies between hosts, so only the range 0 to 1 can
  // be required.
  EXPECT_LE(TestOsSimdState256(), 1u);
  EXPECT_LE(TestOsSimdState512(), 1u);
  EXPECT_EQ(TestDenormalsAreZero(), 1u);
  EXPECT_NE(ReadTimeStamp(), 0u);
  EXPECT_NE(ReadTimeStampAfterSerialize(), 0u);
  EXPECT_NE(ReadTimeStampThenSerialize(), 0u);
  EXPECT_NE(ReadTimeStampOrderedAfterSerialize(), 0u);
  EXPECT_NE(ReadTimeStampOrderedThenSerialize(), 0u);
  // A table holding only its end makes the expected answer independent of the host's cache
  // descriptors.
  const CacheValueEntry end[] = {{0, 0}};
  EXPECT_EQ(CacheValueFromDescriptors(end), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace zorcc

// The floating-point environment routines, on the real registers: every test
// runs inside a fixture that saves the whole environment (x87 and MXCSR)
// before and puts it back after, starting from cleared x87 exception flags.
// Where a setting changes, arithmetic done under it shows that it reached the
// unit, not only the register's image.
#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>

#include "frame/fp_control.h"

namespace zorcc::test {
namespace {

class FpEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(std::fegetenv(&saved_), 0);
    savedMxcsr_ = _mm_getcsr();
    asm volatile("fnclex");
  }
  void TearDown() override {
    asm volatile("fnclex");
    std::fesetenv(&saved_);
    _mm_setcsr(savedMxcsr_);
  }

 private:
  std::fenv_t saved_;
  uint32_t savedMxcsr_ = 0;
};

// Arithmetic whose rounding shows the mode in force.
float sseThird() {
  volatile float one = 1.0f, three = 3.0f;
  return one / three;
}
long double x87Third() {
  volatile long double one = 1.0L, three = 3.0L;
  return one / three;
}
uint32_t bitsOf(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

// ---------------------------------------------------------------------------
// MXCSR

TEST_F(FpEnvironment, ResetAndSetMxcsrBits) {
  _mm_setcsr(0x1F80 | 0x8000 | 0x1);  // flush-to-zero and a raised flag
  EXPECT_EQ(ResetMxcsr(), 0x9F81u);
  EXPECT_EQ(GetMxcsr(), 0x1F80u);

  EXPECT_EQ(SetMxcsrBits(0x6000, 0x6000), 0x1F80u);
  EXPECT_EQ(GetMxcsr(), 0x7F80u);
  EXPECT_EQ(bitsOf(sseThird()), 0x3EAAAAAAu);  // toward zero
  EXPECT_EQ(ResetMxcsr(), 0x7F80u | 0x20u);     // and the division was inexact
  EXPECT_EQ(GetMxcsr(), 0x1F80u);
  EXPECT_EQ(bitsOf(sseThird()), 0x3EAAAAABu);  // to nearest

  // Only the mask bits change.
  _mm_setcsr(0x1F80);
  EXPECT_EQ(SetMxcsrBits(0x0000, 0x0200), 0x1F80u);  // unmask divide by zero
  EXPECT_EQ(GetMxcsr(), 0x1D80u);
  EXPECT_EQ(SetMxcsrBits(0xFFFFFFFF, 0x2000), 0x1D80u);
  EXPECT_EQ(GetMxcsr(), 0x3D80u);
}

TEST_F(FpEnvironment, SetMxcsrBitsNeverSetsUnsupportedBits) {
  const uint32_t supported = SupportedMxcsrBits();
  EXPECT_EQ(supported & kMxcsrDefaultSupported, kMxcsrDefaultSupported);
  // Loading a reserved bit would fault; these come back restricted instead.
  _mm_setcsr(0x1F80);
  EXPECT_EQ(SetMxcsrBits(0xFFFF0000, 0xFFFF0000), 0x1F80u);
  EXPECT_EQ(GetMxcsr(), 0x1F80u | (0xFFFF0000u & supported));
  _mm_setcsr(0x1F80);
  // A processor without denormals-are-zero keeps bit 6 clear.
  EXPECT_EQ(SetMxcsrBits(0x40, 0x40, kMxcsrDefaultSupported), 0x1F80u);
  EXPECT_EQ(GetMxcsr(), 0x1F80u);
  if (supported & 0x40) {
    SetMxcsrBits(0x40, 0x40, supported);
    EXPECT_EQ(GetMxcsr(), 0x1FC0u);
  }
  EXPECT_EQ(supportedMxcsrBitsFromSavedMask(0), 0xFFBFu);
  EXPECT_EQ(supportedMxcsrBitsFromSavedMask(0xFFFF), 0xFFFFu);
}

// ---------------------------------------------------------------------------
// x87 control word

TEST_F(FpEnvironment, ControlWordBitsAndFields) {
  RestoreFpuControlWord(0xABCD037F);  // the low 16 bits only
  EXPECT_EQ(GetFpuControlWord(), 0x037Fu);

  EXPECT_EQ(SetFpuControlBits(0x0C00, 0x0C00), 0x037Fu);  // toward zero
  EXPECT_EQ(GetFpuControlWord(), 0x0F7Fu);
  const long double towardZero = x87Third();
  EXPECT_EQ(SetFpuControlBits(0x0800, 0x0C00), 0x0F7Fu);  // up
  EXPECT_EQ(GetFpuControlWord(), 0x0B7Fu);
  EXPECT_GT(x87Third(), towardZero);

  // 24-bit precision: a quotient representable as a float.
  EXPECT_EQ(SetFpuControlBits(0x0000, 0x0F00), 0x0B7Fu);
  const long double third24 = x87Third();
  EXPECT_EQ(static_cast<long double>(static_cast<float>(third24)), third24);

  // The field is written only where it differs, and only inside its mask.
  RestoreFpuControlWord(0x037F);
  EXPECT_EQ(SetFpuControlField(0x0300, 0x0300), 0x037Fu);
  EXPECT_EQ(GetFpuControlWord(), 0x037Fu);
  EXPECT_EQ(SetFpuControlField(0xFFFF, 0x0C00), 0x037Fu);
  EXPECT_EQ(GetFpuControlWord(), 0x0F7Fu);
  EXPECT_EQ(SetFpuControlField(0x0200, 0x0300), 0x0F7Fu);
  EXPECT_EQ(GetFpuControlWord(), 0x0E7Fu);
}

// The translation between control words and flags, including the bits no
// flag stands for.
TEST_F(FpEnvironment, FlagTranslationTable) {
  struct Case {
    uint32_t word, flags;
  };
  const Case cases[] = {
      {0x037F, 0x8001F},          // all masked, 64-bit, nearest
      {0x0F7F, 0x8031F},          // toward zero
      {0x077F, 0x8011F},          // down
      {0x0B7F, 0x8021F},          // up
      {0x007F, 0xA001F},          // 24-bit
      {0x027F, 0x9001F},          // 53-bit
      {0x137F, 0xC001F},          // infinity control
      {0x0340, 0x00000},          // nothing masked
      {0x0341, 0x00010},          // invalid
      {0x0342, 0x80000},          // denormal
      {0x0344, 0x00008},          // divide by zero
      {0x0348, 0x00004},          // overflow
      {0x0350, 0x00002},          // underflow
      {0x0360, 0x00001},          // inexact
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(fpu::controlFlags(c.word), c.flags);
    EXPECT_EQ(fpu::controlWord(c.flags, c.word, true), c.word);
    EXPECT_EQ(fpu::exceptionFlags(c.word), c.flags & fpu::kExceptions);
  }
  // A precision field of 1 has no flag; both precision flags give 24-bit.
  EXPECT_EQ(fpu::controlFlags(0x017F), 0x8001Fu);
  EXPECT_EQ(fpu::controlWord(0x8001F, 0x017F, true), 0x037Fu);
  EXPECT_EQ(fpu::controlWord(0x8001F, 0x017F, false), 0x017Fu);
  EXPECT_EQ(fpu::controlWord(0xB001F, 0x037F, true), 0x007Fu);
  // Bits 6, 7 and 13-15 come from the current word.
  EXPECT_EQ(fpu::controlWord(0x8001F, 0xE0FF, true), 0xE3FFu);
  EXPECT_EQ(fpu::controlWord(0, 0xFFFF, true), 0xE0C0u | 0x0300u);
}

TEST_F(FpEnvironment, ControlFpuFlags) {
  struct Case {
    const char* what;
    uint32_t before, flags, mask, result, after;
  };
  const Case cases[] = {
      {"no change: all masked, 64-bit, nearest", 0x037F, 0, 0, 0x8001F, 0x037F},
      {"no change: toward zero", 0x0F7F, 0, 0, 0x8031F, 0x0F7F},
      {"no change: 24-bit", 0x007F, 0, 0, 0xA001F, 0x007F},
      {"no change: 53-bit", 0x027F, 0, 0, 0x9001F, 0x027F},
      {"no change: infinity control", 0x137F, 0, 0, 0xC001F, 0x137F},
      {"no change: precision field 1 has no flag and stays", 0x017F, 0xFFFFFFFF, 0, 0x8001F, 0x017F},
      {"rounding toward zero, masks and precision kept", 0x037F, 0x300, 0x300, 0x8031F, 0x0F7F},
      {"rounding up from 53-bit", 0x027F, 0xFFFFF200, 0x300, 0x9021F, 0x0A7F},
      {"24-bit", 0x037F, 0x20000, 0x30000, 0xA001F, 0x007F},
      {"both precision flags: 24-bit", 0x037F, 0x30000, 0x30000, 0xB001F, 0x007F},
      {"53-bit", 0x007F, 0x10000, 0x30000, 0x9001F, 0x027F},
      {"no precision flag: 64-bit", 0x027F, 0, 0x30000, 0x8001F, 0x037F},
      {"precision field 1 replaced when asked", 0x017F, 0x10000, 0x10000, 0x9001F, 0x027F},
      {"unmask divide by zero", 0x037F, 0, 0x8, 0x80017, 0x037B},
      {"unmask denormal operand", 0x037F, 0, 0x80000, 0x0001F, 0x037D},
      {"infinity control on", 0x037F, 0x40000, 0x40000, 0xC001F, 0x137F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestoreFpuControlWord(c.before);
    ASSERT_EQ(GetFpuControlWord(), c.before);
    EXPECT_EQ(ControlFpuFlags(c.flags, c.mask), c.result);
    EXPECT_EQ(GetFpuControlWord(), c.after);
  }
  // The rounding reaches the unit.
  RestoreFpuControlWord(0x037F);
  ControlFpuFlags(0x300, 0x300);
  const long double towardZero = x87Third();
  ControlFpuFlags(0x200, 0x300);
  EXPECT_GT(x87Third(), towardZero);
}

// ---------------------------------------------------------------------------
// x87 status

TEST_F(FpEnvironment, StatusWordAndFlags) {
  struct Raiser {
    const char* what;
    long double (*raise)();
    uint32_t statusBits, flags;
  };
  const Raiser raisers[] = {
      {"divide by zero", [] { volatile long double one = 1, zero = 0; return one / zero; }, 0x04, 0x8},
      {"invalid", [] { volatile long double zero = 0; return zero / zero; }, 0x01, 0x10},
      {"overflow", [] { volatile long double big = LDBL_MAX; return big * big; }, 0x28, 0x5},
      {"underflow", [] { volatile long double tiny = LDBL_MIN; return tiny * tiny; }, 0x30, 0x3},
      {"inexact", [] { return x87Third(); }, 0x20, 0x1},
      {"denormal operand",
       [] {
         volatile double denormal = std::numeric_limits<double>::denorm_min();
         volatile long double x = denormal;
         return x;
       },
       0x02, 0x80000},
  };
  for (const Raiser& r : raisers) {
    SCOPED_TRACE(r.what);
    asm volatile("fnclex");
    ASSERT_EQ(GetFpuStatusWord() & 0x3F, 0u);
    r.raise();
    EXPECT_EQ(GetFpuStatusWord() & 0x3F, r.statusBits);
    EXPECT_EQ(StatusFpuFlags(), r.flags);
    EXPECT_EQ(GetAndClearFpuStatus() & 0x3F, r.statusBits);
    EXPECT_EQ(GetFpuStatusWord() & 0x3F, 0u);
    r.raise();
    EXPECT_EQ(ClearStatusFpuFlags(), r.flags);
    EXPECT_EQ(GetFpuStatusWord() & 0x3F, 0u);
    EXPECT_EQ(StatusFpuFlags(), 0u);
  }
}

// ---------------------------------------------------------------------------
// Classification

TEST_F(FpEnvironment, DoubleClassification) {
  struct Case {
    uint64_t bits;
    int32_t nan, finite;
  };
  const Case cases[] = {
      {0x7FF0000000000000ull, 0, 0},  // +inf
      {0xFFF0000000000000ull, 0, 0},  // -inf
      {0x7FF8000000000000ull, 1, 0},  // quiet NaN
      {0x7FF0000000000001ull, 1, 0},  // signalling NaN
      {0xFFFFFFFFFFFFFFFFull, 1, 0},  // negative NaN, full payload
      {0x7FF4000000000000ull, 1, 0},
      {0x0000000000000000ull, 0, 1},  // +0
      {0x8000000000000000ull, 0, 1},  // -0
      {0x0000000000000001ull, 0, 1},  // smallest denormal
      {0x800FFFFFFFFFFFFFull, 0, 1},  // largest negative denormal
      {0x7FEFFFFFFFFFFFFFull, 0, 1},  // largest finite
      {0x3FF0000000000000ull, 0, 1},  // 1
  };
  for (const Case& c : cases) {
    double x;
    std::memcpy(&x, &c.bits, 8);
    SCOPED_TRACE(c.bits);
    EXPECT_EQ(IsNanDouble(x), c.nan);
    EXPECT_EQ(IsFiniteDouble(x), c.finite);
  }
}

}  // namespace
}  // namespace zorcc::test

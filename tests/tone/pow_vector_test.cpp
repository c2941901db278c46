// PowVector32f: its checks and status, its results within one unit in the
// last place of a long double power for every length up to several groups
// (in place and out of place, guarded arrays), its special values against
// the C library's powf, and the floating-point environment before, during
// and after a call.
#include "tone/pow_vector.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "frame/fp_control.h"
#include "support/alloc_counter.h"
#include "support/guarded_plane.h"
#include "support/random.h"
#include "support/sweep.h"

namespace zorcc {
namespace {

using test::GuardedPlane;
using test::Rng;

uint32_t bitsOf(float v) {
  uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

int64_t ulpDistance(float a, float b) {
  const auto key = [](float v) {
    const int64_t i = int64_t(bitsOf(v) & 0x7FFFFFFFu);
    return (bitsOf(v) >> 31) ? -i - 1 : i;
  };
  const int64_t d = key(a) - key(b);
  return d < 0 ? -d : d;
}

float reference(float x, float e) { return float(std::pow((long double)x, (long double)e)); }

// Saves the whole floating-point environment and puts it back afterwards.
class PowVector : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(std::fegetenv(&saved_), 0);
    savedMxcsr_ = _mm_getcsr();
    GetAndClearFpuStatus();
  }
  void TearDown() override {
    GetAndClearFpuStatus();
    std::fesetenv(&saved_);
    _mm_setcsr(savedMxcsr_);
  }

 private:
  std::fenv_t saved_;
  uint32_t savedMxcsr_ = 0;
};

TEST_F(PowVector, ChecksComeFirst) {
  float a[2] = {1.0f, 2.0f}, b[2] = {7.0f, 7.0f};
  EXPECT_EQ(PowVector32f(nullptr, 0.45f, nullptr, 0), StatusBadSize);
  EXPECT_EQ(PowVector32f(a, 0.45f, b, -1), StatusBadSize);
  EXPECT_EQ(PowVector32f(nullptr, 0.45f, b, 2), StatusNullPointer);
  EXPECT_EQ(PowVector32f(a, 0.45f, nullptr, 2), StatusNullPointer);
  EXPECT_EQ(b[0], 7.0f);
  EXPECT_EQ(b[1], 7.0f);
}

TEST_F(PowVector, WorkedExamples) {
  float v[5] = {1.0f, 0.0f, 0.5f, -0.25f, 4.0f};
  float out[5];
  EXPECT_EQ(PowVector32f(v, 0.45f, out, 5), kPowDomainOrPole);
  EXPECT_EQ(out[0], 1.0f);
  EXPECT_EQ(bitsOf(out[1]), bitsOf(0.0f));
  EXPECT_EQ(out[2], float(std::pow(0.5L, 0.45L)));  // 0.7320428
  EXPECT_TRUE(std::isnan(out[3]));
  EXPECT_EQ(out[4], reference(4.0f, 0.45f));
  float w[3] = {0.5f, 0.25f, 1.0f};
  EXPECT_EQ(PowVector32f(w, 2.22222233f, w, 3), StatusOk);
  EXPECT_EQ(w[0], reference(0.5f, 2.22222233f));
  EXPECT_EQ(w[1], reference(0.25f, 2.22222233f));
  EXPECT_EQ(w[2], 1.0f);
}

// Every length from 1 to 70 (groups of 16, of 4 and the last 1 to 3), in
// place and into a second array, elements of every magnitude, in guarded
// arrays: each result within one unit of the power, nearly all exact.
TEST_F(PowVector, EveryLengthWithinOneUlp) {
  Rng rng(test::seedOf("PowVector.Lengths"));
  const float exponents[] = {0.45f, 2.22222233f, -1.7f, 13.25f, 1000.5f, 1e-3f, -0.5f, 3.0f};
  const int maxLength = test::sweepCount(70, 24);
  int64_t total = 0, exact = 0;
  for (float e : exponents) {
    for (int len = 1; len <= maxLength; ++len) {
      for (bool inPlace : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "exponent " << e << " length " << len << (inPlace ? " in place" : ""));
        GuardedPlane src(int64_t(len) * 4, 1, 0, int(rng.below(4)) * 4),
            dst(int64_t(len) * 4, 1, 0, 4 * int(rng.below(4)));
        std::vector<float> x(static_cast<size_t>(len));
        for (float& v : x) {
          // Mostly the unit range the gamma passes, sometimes any magnitude.
          v = rng.below(3) ? float(rng.next() >> 40) * 0x1p-23f
                           : std::ldexp(1.0f + float(rng.next() >> 41) * 0x1p-23f, int(rng.below(80)) - 40);
        }
        std::memcpy(src.data(), x.data(), x.size() * 4);
        float* out = inPlace ? src.as<float>() : dst.as<float>();
        ASSERT_EQ(PowVector32f(src.as<float>(), e, out, len), StatusOk);
        for (int i = 0; i < len; ++i) {
          float got;
          std::memcpy(&got, out + i, 4);
          const float want = reference(x[size_t(i)], e);
          ASSERT_LE(ulpDistance(got, want), 1)
              << std::hexfloat << "x " << x[size_t(i)] << " got " << got << " want " << want;
          exact += got == want;
          ++total;
        }
        ASSERT_TRUE(src.intact());
        ASSERT_TRUE(dst.intact());
      }
    }
  }
  EXPECT_GE(exact, total - total / 100);
}

// A grid of special elements and exponents: NaN, infinities and signed
// zeros as the C library gives them, the rest within one unit; the status is
// 19 exactly when some element was a pole or a domain case.
TEST_F(PowVector, SpecialValuesAndStatus) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> elements = {0.0f, -0.0f, 1.0f,   -1.0f, 0.5f,   -0.5f,  2.0f, -8.0f,  inf,
                                       -inf, nan,   1e-40f, 3e38f, -3e38f, 1e-20f, 7.0f, 0.999f, 1.001f};
  const float exponents[] = {0.45f, 2.22222233f, 0.0f, -0.0f, 1.0f, 2.0f,  3.0f,   -3.0f,       -2.0f,
                             -0.5f, 0.5f,        inf,  -inf,  nan,  1e30f, -1e30f, 1.0f / 3.0f, 200.0f};
  for (float e : exponents) {
    SCOPED_TRACE(::testing::Message() << "exponent " << e);
    std::vector<float> out(elements.size());
    const StatusCode status = PowVector32f(elements.data(), e, out.data(), int32_t(elements.size()));
    bool poleOrDomain = false;
    for (size_t i = 0; i < elements.size(); ++i) {
      const float x = elements[i], want = std::pow(x, e), got = out[i];
      SCOPED_TRACE(::testing::Message() << std::hexfloat << "element " << x);
      if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << got;
      } else if (std::isinf(want) || want == 0.0f) {
        EXPECT_EQ(bitsOf(got), bitsOf(want)) << got;
      } else {
        EXPECT_LE(ulpDistance(got, reference(x, e)), 1) << got;
      }
      const bool nonInteger = std::isfinite(e) && std::nearbyint(e) != e;
      poleOrDomain = poleOrDomain || (x == 0.0f && e < 0.0f) || (x < 0.0f && std::isfinite(x) && nonInteger);
    }
    EXPECT_EQ(status, poleOrDomain ? kPowDomainOrPole : StatusOk);
  }
}

// Other control bits (rounding toward zero, flush to zero, denormals are
// zero, an unmasked exception, rounding down with a raised flag): the
// results are those of the default setting, and the whole register is the
// caller's again afterwards, its flags included.
TEST_F(PowVector, CallerControlBitsDoNotMatter) {
  std::vector<float> x(37);
  for (size_t i = 0; i < x.size(); ++i) x[i] = 0.013f + 0.031f * float(i);
  x[5] = 1e-39f;  // subnormal
  std::vector<float> plain(x.size()), got(x.size());
  ASSERT_EQ(PowVector32f(x.data(), 0.45f, plain.data(), int32_t(x.size())), StatusOk);
  for (uint32_t control : {0x7F80u, 0x9F80u, 0x1FC0u, 0x1F00u, 0x3F84u}) {
    SCOPED_TRACE(::testing::Message() << std::hex << "MXCSR " << control);
    _mm_setcsr(control);
    const StatusCode status = PowVector32f(x.data(), 0.45f, got.data(), int32_t(x.size()));
    const uint32_t after = _mm_getcsr();
    _mm_setcsr(kMxcsrDefault);
    EXPECT_EQ(status, StatusOk);
    EXPECT_EQ(after, control);
    EXPECT_EQ(got, plain);
  }
}

// With the default control bits the call leaves them, clears the invalid,
// denormal, divide-by-zero, overflow and underflow flags and leaves inexact
// as the computation does.
TEST_F(PowVector, DefaultControlBitsKeepThemAndClearTheFlags) {
  _mm_setcsr(kMxcsrDefault | 0x1F);  // every flag but inexact raised
  float v[4] = {-1.0f, 0.0f, 0.5f, 2.0f};
  float out[4];
  EXPECT_EQ(PowVector32f(v, -0.45f, out, 4), kPowDomainOrPole);  // invalid and divide by zero inside
  EXPECT_EQ(_mm_getcsr() & ~0x20u, kMxcsrDefault);
}

// An x87 control word with an unmasked exception is back after the call,
// and the x87 exception flags are cleared.
TEST_F(PowVector, X87ControlWordRestoredAndFlagsCleared) {
  volatile long double one = 1.0L, three = 3.0L;
  volatile long double third = one / three;  // raises inexact
  (void)third;
  ASSERT_NE(GetFpuStatusWord() & 0x3Fu, 0u);
  const uint32_t before = GetFpuControlWord();
  SetFpuControlBits(0x3E, 0x3F);  // invalid unmasked
  const uint32_t unmasked = GetFpuControlWord();
  float v[3] = {0.25f, -1.0f, 9.0f};
  EXPECT_EQ(PowVector32f(v, 0.5f, v, 3), kPowDomainOrPole);
  EXPECT_EQ(GetFpuControlWord(), unmasked);
  EXPECT_EQ(GetFpuStatusWord() & 0x3Fu, 0u);
  RestoreFpuControlWord(before);
  EXPECT_EQ(v[0], 0.5f);
  EXPECT_EQ(v[2], 3.0f);
}

TEST_F(PowVector, NoAllocation) {
  std::vector<float> v(1000, 0.3f);
  StatusCode status = StatusBadArgument;
  EXPECT_NO_ALLOCATION(status = PowVector32f(v.data(), 0.45f, v.data(), 1000));
  EXPECT_EQ(status, StatusOk);
}

}  // namespace
}  // namespace zorcc

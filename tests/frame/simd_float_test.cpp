// The float helpers touch exactly the floats they name, and the conversions
// give the processor's answers for every input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "frame/simd_float.h"
#include "support/guarded_plane.h"

namespace zorcc {
namespace {

TEST(SimdFloat, PartialLoadsAndStoresStayInsideTheirFloats) {
  for (uint32_t n = 0; n <= 4; ++n) {
    // The plane is exactly n floats long and ends at the inaccessible page, so a full 16-byte
    // access faults for n below 4. With n = 0 no float may be touched at all.
    test::GuardedPlane src(int64_t(n) * 4, 1, 0, 0, test::Flush::End);
    test::GuardedPlane dst(int64_t(n) * 4, 1, 0, 0, test::Flush::End);
    float* s = src.as<float>();
    for (uint32_t i = 0; i < n; ++i) s[i] = float(i) + 0.5f;
    const __m128 v = simd::loadNf(s, n);
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, v);
    // The added 0.5 keeps the first float from being 0, so a loaded lane cannot be mistaken for a
    // cleared one.
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(lanes[i], i < n ? float(i) + 0.5f : 0.0f);
    simd::storeNf(dst.as<float>(), v, n);
    for (uint32_t i = 0; i < n; ++i) EXPECT_EQ(dst.as<float>()[i], float(i) + 0.5f);
    EXPECT_TRUE(dst.intact());
  }
}

TEST(SimdFloat, ConversionsAreDefinedForEveryInput) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  EXPECT_EQ(simd::roundToInt32(2.5f), 2);
  EXPECT_EQ(simd::roundToInt32(3.5f), 4);
  EXPECT_EQ(simd::roundToInt32(-2.5f), -2);
  EXPECT_EQ(simd::truncToInt32(-2.9f), -2);
  // NaN and values outside the int32_t range, such as 3e9, must give INT32_MIN, the processor's
  // answer; a plain C++ cast would be undefined for them.
  for (float v : {nan, inf, -inf, 3e9f, -3e9f}) {
    EXPECT_EQ(simd::roundToInt32(v), INT32_MIN);
    EXPECT_EQ(simd::truncToInt32(v), INT32_MIN);
  }
  alignas(16) int32_t out[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(out), simd::roundToInt32(_mm_setr_ps(0.5f, 1.5f, nan, -inf)));
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 2);
  EXPECT_EQ(out[2], INT32_MIN);
  EXPECT_EQ(out[3], INT32_MIN);
}

TEST(SimdFloat, ReciprocalEstimateIsWithinItsBound) {
  for (float d : {1.0f, 3.0f, 255.0f, 510.0f, 0.3f, 65535.0f}) {
    const float r = simd::reciprocalEstimate(d);
    // r * d - 1 is the relative error, so one bound, about 0.000366, serves small and large
    // divisors alike.
    EXPECT_LE(std::fabs(r * d - 1.0f), 1.5f / 4096.0f) << d;
  }
}

}  // namespace
}  // namespace zorcc

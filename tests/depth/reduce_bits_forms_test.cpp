// The worked numbers of ReduceBits, pinned independently of the models: the
// undithered role's departures from plain rounding, the working-unit
// quantiser's two mappings, the noise generator's sequence and the noise
// thresholds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "depth/diffusion_models.h"
#include "depth/forms.h"
#include "depth/noise.h"
#include "depth/ordered_kernels.h"
#include "depth/scratch.h"
#include "zorcc.h"

namespace zorcc::depth {
namespace {

// One C1 row through an undithered export.
template <typename S, typename D, typename F>
std::vector<D> undithered(F f, const std::vector<S>& src, int32_t levels) {
  // The steps are in bytes, so the width is multiplied by the sample size. The null buffer goes
  // with noise 0 and DitherNone.
  std::vector<D> dst(src.size());
  const int32_t w = int32_t(src.size());
  EXPECT_EQ(f(src.data(), w * int32_t(sizeof(S)), dst.data(), w * int32_t(sizeof(D)), RoiSize{w, 1}, 0, DitherNone,
              levels, nullptr),
            StatusOk);
  return dst;
}

// Each element equals its index, so a result's position is also its source value. The counter is
// an int because a uint16_t would wrap to 0 after 65535 and the loop would not end.
std::vector<uint16_t> allU16() {
  std::vector<uint16_t> v(65536);
  for (int i = 0; i < 65536; ++i) v[size_t(i)] = uint16_t(i);
  return v;
}

TEST(ReduceBitsWorked, UnditheredCodes) {
  using V16 = std::vector<uint16_t>;
  using V8 = std::vector<uint8_t>;
  EXPECT_EQ((undithered<uint16_t, uint8_t>(zoriReduceBits_16u8u_C1R, V16{32767, 32768}, 2)), (V8{0, 255}));
  EXPECT_EQ((undithered<uint16_t, uint8_t>(zoriReduceBits_16u8u_C1R, V16{0, 128, 255, 256, 257, 65535}, 256)),
            (V8{0, 0, 1, 1, 1, 255}));
  // Level 5 of 0..6 is 5 * 255 / 6 = 212.5 and comes out as 212. The working-unit mapping in
  // QuantiserAndMappings gives 213 for the same level, so the two sets of codes are not
  // interchangeable.
  const V8 seven = undithered<uint16_t, uint8_t>(zoriReduceBits_16u8u_C1R, allU16(), 7);
  EXPECT_EQ(std::set<uint8_t>(seven.begin(), seven.end()), (std::set<uint8_t>{0, 42, 85, 127, 170, 212, 255}));
  // float(n * float(1/n)) just below 1: full scale gives one code less.
  for (int32_t n : {41, 47, 55, 61, 82, 83}) {
    SCOPED_TRACE(n);
    EXPECT_EQ((undithered<uint16_t, uint8_t>(zoriReduceBits_16u8u_C1R, V16{65535}, n + 1)), (V8{254}));
    EXPECT_EQ((undithered<uint16_t, uint16_t>(zoriReduceBits_16u_C1R, V16{65535}, n + 1)), (V16{65534}));
  }
  // Here levels is 41, so n is 40 and full scale does reach 255. The loop above passes n + 1,
  // which makes its first case levels 42.
  EXPECT_EQ((undithered<uint16_t, uint8_t>(zoriReduceBits_16u8u_C1R, V16{65535}, 41)), (V8{255}));
  V8 bytes(256);
  for (int i = 0; i < 256; ++i) bytes[size_t(i)] = uint8_t(i);
  EXPECT_EQ((undithered<uint8_t, uint8_t>(zoriReduceBits_8u_C1R, bytes, 256)), bytes);
  using VF = std::vector<float>;
  // The second value is the next float above 0.5, so this pins the tie itself: exactly half goes
  // down, and the smallest step beyond it goes up.
  EXPECT_EQ((undithered<float, uint8_t>(zoriReduceBits_32f8u_C1R, VF{0.5f, 0.50000006f}, 2)), (V8{0, 255}));
  EXPECT_EQ((undithered<float, uint8_t>(zoriReduceBits_32f8u_C1R, VF{1.0f, 2.0f, -1.0f, -0.0f}, 256)),
            (V8{255, 255, 0, 0}));
  EXPECT_EQ((undithered<float, uint8_t>(zoriReduceBits_32f8u_C1R, VF{0.5f}, 3)), (V8{127}));
  const float inf = INFINITY;
  // Infinities and huge values must saturate by sign. For a signed destination the source range
  // 0..1 spans the whole code range, so 0.0 gives -32768 and not 0.
  EXPECT_EQ((undithered<float, int16_t>(zoriReduceBits_32f16s_C1R, VF{inf, -inf, 1e30f, -1e30f, 0.0f, 1.0f}, 65536)),
            (std::vector<int16_t>{32767, -32768, 32767, -32768, -32768, 32767}));
  EXPECT_EQ((undithered<int16_t, int16_t>(zoriReduceBits_16s_C1R, std::vector<int16_t>{-32768, 32767, 0}, 2)),
            (std::vector<int16_t>{-32768, 32767, 32767}));
}

// levels 65536: every value maps to itself except 64 in each octave from
// 256 up, which give one less: 257..509 by 4, 514..1018 by 8, ... up to
// 32896..65152 by 512.
TEST(ReduceBitsWorked, UnditheredIdentityExceptions) {
  // An octave starts at a power of two, and its first exception lies a quarter stride above that.
  // Octave 8 has stride 4, giving 256 + 1 = 257 up to 257 + 63 * 4 = 509. The stride doubles with
  // the octave, so each of the eight octaves holds 64 exceptions, 512 in total.
  std::set<int> expected;
  for (int octave = 8, stride = 4; octave < 16; ++octave, stride *= 2) {
    const int first = (1 << octave) + stride / 4;
    for (int i = 0; i < 64; ++i) expected.insert(first + i * stride);
  }
  ASSERT_EQ(expected.size(), 512u);
  EXPECT_TRUE(expected.count(257) && expected.count(509) && expected.count(514) && expected.count(1018) &&
              expected.count(32896) && expected.count(65152) && !expected.count(65151));
  const std::vector<uint16_t> src = allU16();
  const std::vector<uint16_t> dst = undithered<uint16_t, uint16_t>(zoriReduceBits_16u_C1R, src, 65536);
  for (int v = 0; v < 65536; ++v) {
    const int want = expected.count(v) ? v - 1 : v;
    // Stops at the first mismatch, since a wrong rounding could otherwise report thousands of
    // values.
    if (dst[size_t(v)] != want) {
      ADD_FAILURE() << "source " << v << " gave " << dst[size_t(v)];
      break;
    }
  }
}

// The working-unit quantiser and its truncating and rounding mappings.
TEST(ReduceBitsWorked, QuantiserAndMappings) {
  // quantSteps takes n, the number of intervals, which is levels - 1: 6 stands for seven levels.
  const QuantSteps k7 = quantSteps<k16u8u>(6);
  std::vector<int32_t> codes;
  // The step is 65535 / 6 = 10922.5 in 16-bit working units. For k = 5 the product is 54612.5, and
  // dividing by 256 gives 213.3, hence 213.
  for (int k = 0; k <= 6; ++k) codes.push_back(mapCode<k16u8u, MapForm::Truncating>(float(k) * k7.step));
  EXPECT_EQ(codes, (std::vector<int32_t>{0, 42, 85, 127, 170, 213, 255}));

  const QuantSteps k3 = quantSteps<k16u8u>(2);
  // With n = 2 the step is 32767.5 and the threshold half of that. A signed 0 acts as 32768 in
  // working units, which lies 0.5 above level 1, far below the threshold, so q stays at 32767.5
  // just as for the unsigned 32768.
  const Quantised a = quantise(workingValue<k16s8u>(int16_t(0)), 0.5f * k3.step, k3);
  const Quantised b = quantise(workingValue<k16u8u>(uint16_t(32768)), 0.5f * k3.step, k3);
  EXPECT_EQ(a.q, 32767.5f);
  EXPECT_EQ(b.q, 32767.5f);
  // The same q separates the two mappings: 32767.5 + 0.5 = 32768 gives 128 after division by 256,
  // while plain truncation takes 32767 and gives 127.
  EXPECT_EQ((mapCode<k16s8u, MapForm::Rounding>(a.q)), 128);
  EXPECT_EQ((mapCode<k16u8u, MapForm::Truncating>(b.q)), 127);

  const QuantSteps f3 = quantSteps<k32f8u>(2);
  const Quantised c = quantise(0.5f, 0.5f * f3.step, f3);
  EXPECT_EQ((mapCode<k32f8u, MapForm::Rounding>(c.q)), 128);
  EXPECT_EQ((mapCode<k32f8u, MapForm::Truncating>(c.q)), 127);

  // A remainder equal to the threshold rounds down; one above rounds up.
  const QuantSteps k2 = quantSteps<k8u>(1);
  EXPECT_EQ(quantise(127.5f, 127.5f, k2).q, 0.0f);
  EXPECT_EQ(quantise(128.0f, 127.5f, k2).q, 255.0f);
  // 8u: the step is the float of 255 / n, the same as (65280 / n) * 2^-8.
  for (int32_t n = 1; n <= 255; ++n) EXPECT_EQ(quantSteps<k8u>(n).step, (65280.0f / float(n)) * 0.00390625f) << n;
  EXPECT_EQ(quantSteps<k16u>(65535).step, 1.0f);
  EXPECT_EQ(quantSteps<k16u>(65535).inv, 1.0f);
}

// ---------------------------------------------------------------------------
// Noise generator
// ---------------------------------------------------------------------------

using test::depth::NoiseReference;

TEST(ReduceBitsNoise, FirstOffsets) {
  UniformNoiseState st;
  ASSERT_EQ(UniformNoiseInit16s(&st, 0, 1024, 0), StatusOk);
  int16_t v[8];
  ASSERT_EQ(UniformNoiseFill16s(v, 8, &st), StatusOk);
  EXPECT_EQ(std::vector<int16_t>(v, v + 8), (std::vector<int16_t>{1, 133, 217, 413, 361, 759, 844, 242}));
}

TEST(ReduceBitsNoise, SequencesMatchTheRecurrence) {
  struct Range {
    uint32_t seed;
    int16_t lo, hi;
  };
  // The ranges cover one from zero, one with a negative low end and the full int16 span. The sums
  // and differences below are formed as int, so 32767 - -32768 = 65535 does not overflow.
  for (const Range r : {Range{0, 0, 1024}, Range{12345, -300, 77}, Range{0xFFFFFFFFu, -32768, 32767}}) {
    UniformNoiseState st;
    UniformNoiseInit16s(&st, r.lo, r.hi, r.seed);
    NoiseReference ref(r.seed, double(r.lo + r.hi), double(r.hi - r.lo));
    std::vector<int16_t> got(2048);
    ASSERT_EQ(UniformNoiseFill16s(got.data(), 1000, &st), StatusOk);
    ASSERT_EQ(UniformNoiseFill16s(got.data() + 1000, 1048, &st), StatusOk);  // a fill continues the sequence
    for (size_t i = 0; i < got.size(); ++i) {
      const double v = ref.next();
      ASSERT_GE(v, double(r.lo));
      ASSERT_LT(v, double(r.hi));
      // The raw value stays below hi, but rounding to nearest can still reach it: 1023.6 in the
      // range 0..1024 becomes 1024. Users of the offsets must therefore cope with 1024 itself.
      ASSERT_EQ(got[i], int16_t(std::nearbyint(v))) << "seed " << r.seed << " value " << i;
    }
  }
  // Float fills in pieces of every length (the eight-wide steps and the
  // single ones) give the recurrence's values.
  for (const float lo : {-128.5f, -0.01f, 0.0f}) {
    const float hi = 385.5f;
    UniformNoiseState st;
    UniformNoiseInit32f(&st, lo, hi, 0);
    // The sum and the difference are rounded to float before they are widened. Computing them in
    // double would change the reference for a low end such as -0.01f and break the exact
    // comparison.
    NoiseReference ref(0, double(lo + hi), double(hi - lo));
    int filled = 0;
    // The state carries over between fills, so the growing counts also start at ever different
    // points of one sequence, 2485 values in all.
    for (int count = 1; count <= 70; ++count) {
      std::vector<float> got(static_cast<size_t>(count));
      ASSERT_EQ(UniformNoiseFill32f(got.data(), count, &st), StatusOk);
      for (int i = 0; i < count; ++i) ASSERT_EQ(got[size_t(i)], float(ref.next())) << "value " << filled + i;
      filled += count;
    }
  }
}

TEST(ReduceBitsNoise, RecordAndChecks) {
  int32_t size = 0;
  EXPECT_EQ(UniformNoiseStateSize(&size), StatusOk);
  EXPECT_EQ(size, 56);
  EXPECT_EQ(UniformNoiseStateSize(nullptr), StatusNullPointer);
  EXPECT_EQ(kLcgJump.mul[8], 381957665u);
  EXPECT_EQ(kLcgJump.add[8], 2224917896u);

  UniformNoiseState s16, s32;
  EXPECT_EQ(UniformNoiseInit16s(nullptr, 0, 1, 0), StatusNullPointer);
  EXPECT_EQ(UniformNoiseInit32f(nullptr, 0, 1, 0), StatusNullPointer);
  ASSERT_EQ(UniformNoiseInit16s(&s16, 0, 1024, 0), StatusOk);
  ASSERT_EQ(UniformNoiseInit32f(&s32, -1.0f, 1.0f, 7), StatusOk);
  EXPECT_EQ(s16.kind, 38);
  EXPECT_EQ(s32.kind, 39);
  EXPECT_EQ(s32.seed, 7u);
  EXPECT_EQ(s16.w3, 924302730u);
  float f[4];
  int16_t i16[4];
  // A state is tied to the sample type it was initialised for. The kind field differs between the
  // two, and a fill of the other type is refused.
  EXPECT_EQ(UniformNoiseFill32f(f, 4, &s16), StatusBadContext);
  EXPECT_EQ(UniformNoiseFill16s(i16, 4, &s32), StatusBadContext);
  EXPECT_EQ(UniformNoiseFill16s(i16, 0, &s16), StatusBadSize);
  EXPECT_EQ(UniformNoiseFill32f(f, -1, &s32), StatusBadSize);
  // The count is 0 as well, so these two calls pin the order of the checks: a null pointer is
  // reported before a bad size.
  EXPECT_EQ(UniformNoiseFill16s(nullptr, 0, &s16), StatusNullPointer);
  EXPECT_EQ(UniformNoiseFill32f(f, 0, nullptr), StatusNullPointer);
}

// The tables of a role with noise, in a scratch from its aligned base.
struct Scratch {
  // The alignment makes the aligned base equal to bytes, which lets the tests address the tables
  // by fixed offsets. The thresholds take 4096 bytes, the offsets 2048 and the two 56-byte records
  // end at 6256.
  alignas(64) uint8_t bytes[6400];
};

TEST(ReduceBitsNoise, ErrorDiffusionThresholds) {
  // 16u8u, levels 256: step 257; noise 100 runs from -128.5 to 385.5.
  const NoiseRange range = errorDiffusionNoiseRange(quantSteps<k16u8u>(255).step, 100);
  EXPECT_EQ(range.low, -128.5f);
  EXPECT_EQ(range.high, 385.5f);
  static Scratch s;
  const NoiseTables t = fillNoiseTables(s.bytes, range);
  EXPECT_EQ(static_cast<const void*>(t.thresholds), s.bytes);
  EXPECT_EQ(static_cast<const void*>(t.offsets), s.bytes + 4096);
  EXPECT_NEAR(t.thresholds[0], -128.0085f, 5e-5);
  EXPECT_NEAR(t.thresholds[1], -61.598099f, 5e-5);
  EXPECT_NEAR(t.thresholds[2], -19.682980f, 5e-5);
  EXPECT_NEAR(t.thresholds[3], 78.732475f, 5e-5);
  // These are the first and eighth values of FirstOffsets, so the offsets come from the range
  // 0..1024 with seed 0.
  EXPECT_EQ(t.offsets[0], 1);
  EXPECT_EQ(t.offsets[7], 242);

  // 16u8u, levels 2, noise 100: the first row's thresholds by noise index.
  const NoiseTables t2 = fillNoiseTables(s.bytes, errorDiffusionNoiseRange(quantSteps<k16u8u>(1).step, 100));
  const float firstRow[8] = {-15707.516f, 27870.785f, 41041.125f, 42517.477f,
                             419.35614f,  25920.676f, 45878.281f, -16821.859f};
  // A threshold is reached through the offsets and not by x directly. Floats near 45878 lie about
  // 0.0039 apart, so the tolerance of 2e-3 admits no neighbouring float there.
  for (uint32_t x = 0; x < 8; ++x) EXPECT_NEAR(t2.thresholds[noiseIndex(t2.offsets, x, 0)], firstRow[x], 2e-3) << x;
  // The records lie 56 bytes apart after the tables, the offsets' first.
  int32_t kinds[2];
  // The kind occupies the first four bytes of a record. Copying it out avoids reading the byte
  // array through a pointer of another type.
  std::memcpy(&kinds[0], s.bytes + 6144, 4);
  std::memcpy(&kinds[1], s.bytes + 6200, 4);
  EXPECT_EQ(kinds[0], 38);
  EXPECT_EQ(kinds[1], 39);

  // noise 50 runs from 0 to one whole step.
  const NoiseRange half = errorDiffusionNoiseRange(257.0f, 50);
  EXPECT_EQ(half.low, 0.0f);
  // 0.01 has no exact float, so the bound is written as the product and not as 257, which it need
  // not equal exactly.
  EXPECT_EQ(half.high, 257.0f * 0.01f * 100.0f);
}

TEST(ReduceBitsNoise, OrderedThresholdRangeAndIndex) {
  // The ordered range is centred on 0 and has no step in it, unlike the error diffusion range,
  // because the value is an adjustment to a matrix entry M/15.
  const NoiseRange r = orderedNoiseRange(37);
  EXPECT_EQ(r.low, -37.0f * 0.01f);
  EXPECT_EQ(r.high, 37.0f * 0.01f);
  static Scratch s;
  const NoiseTables t = fillNoiseTables(s.bytes, r);
  for (uint32_t x : {0u, 5u, 1023u})
    for (uint32_t y : {0u, 3u, 100u}) {
      // The index repeats every 1024 in both arguments. The row is passed doubled, so 512 rows are
      // enough for a full period.
      EXPECT_EQ(noiseIndex(t.offsets, x, 2 * y), noiseIndex(t.offsets, x + 1024, 2 * y));
      EXPECT_EQ(noiseIndex(t.offsets, x, 2 * y), noiseIndex(t.offsets, x, 2 * (y + 512)));
    }
  // An offset of 1024 acts as 0.
  EXPECT_EQ(noiseIndex(std::vector<uint16_t>(1024, 1024).data(), 3, 4), 7u);
}

// The ordered-dither matrix is held as the floats nearest M/15.
TEST(ReduceBitsWorked, BayerMatrixValues) {
  // Dividing by 15 and not 16 makes the entries run from 0 to 1 inclusive. Entry 0 lets any
  // positive remainder round up, while entry 15 asks for more than a whole step. The comparison is
  // exact because a threshold off by one float can change a code.
  const int M[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int p = 0; p < 4; ++p)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(BayerMatrix4x4[p][j], float(M[p][j]) / 15.0f) << p << " " << j;
}

TEST(ReduceBitsScratch, AlignedBase) {
  alignas(64) static uint8_t buf[256];
  EXPECT_EQ(alignedBase(buf), buf);
  // The base is rounded up to a multiple of 64 and an aligned pointer stays put, so up to 63 bytes
  // of a buffer can be lost in front of the tables.
  EXPECT_EQ(alignedBase(buf + 1), buf + 64);
  EXPECT_EQ(alignedBase(buf + 63), buf + 64);
  EXPECT_EQ(alignedBase(buf + 64), buf + 64);
}

}  // namespace
}  // namespace zorcc::depth

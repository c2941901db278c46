// ReduceBits error diffusion (Floyd-Steinberg, Jarvis-Judice-Ninke, Stucki,
// each with and without noise): the worked rows, every pair and layout
// against the per-sample models over widths reaching every tail, heights,
// placements and steps, the scratch exactly the queried size against an
// inaccessible page, the buffer checks and whole-sample steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "depth/diffusion_models.h"
#include "depth/reduce_bits_harness.h"
#include "support/alloc_counter.h"
#include "support/guarded_plane.h"
#include "support/random.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc::test::depth {
namespace {

// The scratch a call needs, exactly the queried size, its last byte against
// an inaccessible page (or anywhere, with canaries after it); filled with
// garbage first, since a call owes nothing to what the buffer held.
struct Scratch {
  GuardedPlane mem;
  Scratch(int32_t width, uint32_t noise, uint32_t dither, Flush flush = Flush::End, int placement = 0)
      : mem(querySize(width, noise, dither), 1, 0, placement, flush) {
    mem.fillRandom(uint64_t(width) * 31 + noise);
  }
  static int64_t querySize(int32_t width, uint32_t noise, uint32_t dither) {
    int32_t size = 0;
    EXPECT_EQ(zoriReduceBitsGetBufferSize(1, width, noise, dither, &size), StatusOk);
    return size;
  }
  uint8_t* data() { return mem.data(); }
  // Float entries i .. i + count - 1 of the error rows of a role.
  std::vector<float> errorEntries(bool noise, int64_t i, size_t count) {
    uintptr_t a = reinterpret_cast<uintptr_t>(mem.data());
    a = (a + 63) & ~uintptr_t(63);
    std::vector<float> f(count);
    std::memcpy(f.data(), reinterpret_cast<const uint8_t*>(a) + (noise ? 6256 : 0) + 4 * i, 4 * count);
    return f;
  }
  float errorEntry(bool noise, int64_t i) { return errorEntries(noise, i, 1)[0]; }
};

// The error rows a call left against the model's, bit for bit: the codes
// alone hide most departures of the sums (their order, a factor one unit in
// the last place off), which change the errors at once but a code only where
// a value lies next to a decision.
::testing::AssertionResult sameErrors(const std::vector<float>& expected, const std::vector<float>& actual) {
  for (size_t i = 0; i < expected.size(); ++i)
    if (std::memcmp(&expected[i], &actual[i], sizeof(float)) != 0)
      return ::testing::AssertionFailure() << "error entry " << i << " of the rows: expected " << expected[i]
                                           << ", got " << actual[i];
  return ::testing::AssertionSuccess();
}

const ReduceExport& findExport(const char* name) {
  static const std::vector<ReduceExport> all = reduceExports();
  for (const auto& e : all)
    if (e.name == name) return e;
  throw 0;
}

// A C1 region of raw samples through one export, rows packed.
template <typename S, typename D>
std::vector<D> run(const char* name, const std::vector<S>& src, int w, int h, uint32_t dither, uint32_t noise,
                   int32_t levels, Scratch* scratch = nullptr) {
  const ReduceExport& e = findExport(name);
  const int ch = channels(e.layout);
  std::vector<D> dst(src.size(), D(0x11));
  Scratch own(w, noise, dither);
  Scratch& s = scratch ? *scratch : own;
  EXPECT_EQ(e.call(src.data(), w * ch * int32_t(sizeof(S)), dst.data(), w * ch * int32_t(sizeof(D)), RoiSize{w, h},
                   noise, dither, levels, s.data()),
            StatusOk);
  return dst;
}

using V8 = std::vector<uint8_t>;
using V16 = std::vector<uint16_t>;

TEST(ReduceBitsFloydSteinberg, WorkedRows) {
  Scratch s(2, 0, 1);
  EXPECT_EQ((run<uint8_t, uint8_t>("zoriReduceBits_8u_C1R", V8(4, 128), 2, 2, 1, 0, 2, &s)), (V8{255, 0, 0, 255}));
  // The first row's errors, left in the second error row after two rows.
  EXPECT_EQ(s.errorEntry(false, 4 + 1), -127.0f);
  EXPECT_EQ(s.errorEntry(false, 4 + 2), 72.4375f);
  EXPECT_EQ(s.errorEntry(false, 4 + 0), 0.0f);  // entries -1 and w stay 0
  EXPECT_EQ(s.errorEntry(false, 4 + 3), 0.0f);

  // Channels pass on their errors: 255, 0, 255 where C1 alone gives 255.
  EXPECT_EQ((run<uint8_t, uint8_t>("zoriReduceBits_8u_C3R", V8(3, 128), 1, 1, 1, 0, 2)), (V8{255, 0, 255}));
  EXPECT_EQ((run<uint8_t, uint8_t>("zoriReduceBits_8u_AC4R", V8{128, 128, 128, 7}, 1, 1, 1, 0, 2)),
            (V8{255, 0, 255, 0x11}));
  EXPECT_EQ((run<uint8_t, uint8_t>("zoriReduceBits_8u_C1R", V8{128}, 1, 1, 1, 0, 2)), (V8{255}));

  const V8 plain = run<uint16_t, uint8_t>("zoriReduceBits_16u8u_C1R", V16(16, 32768), 8, 2, 1, 0, 2);
  EXPECT_EQ(plain, (V8{255, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255}));
  const V8 noisy = run<uint16_t, uint8_t>("zoriReduceBits_16u8u_C1R", V16(16, 32768), 8, 2, 1, 100, 2);
  EXPECT_EQ(noisy, (V8{255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 255, 0, 0, 255, 0}));

  // Full scale passes no error on: the next pixel sees none.
  EXPECT_EQ((run<uint16_t, uint8_t>("zoriReduceBits_16u8u_C1R", V16{65535, 32768}, 2, 1, 1, 0, 5)), (V8{255, 127}));
  // The rounding pairs and the truncating ones at 32767.5.
  EXPECT_EQ((run<int16_t, uint8_t>("zoriReduceBits_16s8u_C1R", std::vector<int16_t>{0}, 1, 1, 1, 0, 3)), (V8{128}));
  EXPECT_EQ((run<uint16_t, uint8_t>("zoriReduceBits_16u8u_C1R", V16{32768}, 1, 1, 1, 0, 3)), (V8{127}));
  EXPECT_EQ((run<float, uint8_t>("zoriReduceBits_32f8u_C1R", std::vector<float>{0.5f}, 1, 1, 1, 0, 3)), (V8{128}));

  // Float sources: below 2^-23 the minimum and no error, 2^-23 quantised and
  // passed on; 1.0 the maximum and no error.
  for (float v : {0.0f, 1e-8f, 1.0f, 1.1920929e-7f}) {
    Scratch t(1, 0, 1);
    const V8 out = run<float, uint8_t>("zoriReduceBits_32f8u_C1R", std::vector<float>{v}, 1, 1, 1, 0, 2, &t);
    EXPECT_EQ(out[0], v == 1.0f ? 255 : 0) << v;
    EXPECT_EQ(t.errorEntry(false, 3 + 1), v == 1.1920929e-7f ? v : 0.0f) << v;
  }
}

TEST(ReduceBitsJJNStucki, WorkedRows) {
  struct Row {
    uint32_t dither;
    float e0, e1, e2;
  };
  for (const Row r : {Row{2, -127.0f, 109.479164f, -124.26346f}, Row{3, -127.0f, 103.809525f, -119.32199f}}) {
    SCOPED_TRACE(r.dither);
    Scratch s(3, 0, r.dither);
    EXPECT_EQ((run<uint8_t, uint8_t>("zoriReduceBits_8u_C1R", V8(6, 128), 3, 2, r.dither, 0, 2, &s)),
              (V8{255, 0, 255, 0, 255, 0}));
    // The first row's errors are in the third error row (row 0 wrote it).
    const int64_t third = 2 * (3 + 4) + 2;
    EXPECT_FLOAT_EQ(s.errorEntry(false, third + 0), r.e0);
    EXPECT_FLOAT_EQ(s.errorEntry(false, third + 1), r.e1);
    EXPECT_FLOAT_EQ(s.errorEntry(false, third + 2), r.e2);
    EXPECT_EQ(s.errorEntry(false, third - 1), 0.0f);
    EXPECT_EQ(s.errorEntry(false, third + 3), 0.0f);
    EXPECT_EQ((run<uint8_t, uint8_t>("zoriReduceBits_8u_C3R", V8(3, 128), 1, 1, r.dither, 0, 2)), (V8{255, 0, 255}));
    EXPECT_EQ((run<uint8_t, uint8_t>("zoriReduceBits_8u_C1R", V8{128}, 1, 1, r.dither, 0, 2)), (V8{255}));
    // No 0.5 in any mapping: 32767.5 gives 127 for the 16s8u pair too.
    EXPECT_EQ((run<int16_t, uint8_t>("zoriReduceBits_16s8u_C1R", std::vector<int16_t>{0}, 1, 1, r.dither, 0, 3)),
              (V8{127}));
    // A tiny float is quantised (the minimum code) and passes itself on.
    Scratch t(1, 0, r.dither);
    EXPECT_EQ((run<float, uint8_t>("zoriReduceBits_32f8u_C1R", std::vector<float>{1e-9f}, 1, 1, r.dither, 0, 2, &t)),
              (V8{0}));
    EXPECT_EQ(t.errorEntry(false, 2 * 5 + 2), 1e-9f);
  }
}

// ---------------------------------------------------------------------------
// Every export against the models
// ---------------------------------------------------------------------------

Image diffusionSource(Kind k, int w, int h, int ch, Rng& rng, int32_t n) {
  Image img(w, h, ch);
  for (auto& s : img.v) {
    do s = drawSample(k, rng, n);
    while (std::isnan(s));  // NaN propagates through the errors: not a defined result
  }
  return img;
}

void expectDiffusion(const ReduceExport& e, int w, int h, uint32_t dither, uint32_t noise, int32_t levels, Rng& rng) {
  const int ch = channels(e.layout);
  CallPlane src = wholeSamplePlane(int64_t(w) * ch * sizeOf(e.pair.src), h, sizeOf(e.pair.src), rng);
  CallPlane dst = wholeSamplePlane(int64_t(w) * ch * sizeOf(e.pair.dst), h, sizeOf(e.pair.dst), rng);
  const Image in = diffusionSource(e.pair.src, w, h, ch, rng, levels - 1);
  writeImage(src, e.pair.src, in);
  Image expected = randomDestination(e.pair.dst, w, h, ch, rng);
  writeImage(dst, e.pair.dst, expected);
  const std::vector<float> errors = dither == 1 ? floydSteinbergModel(e, in, expected, levels - 1, noise)
                                                : jjnStuckiModel(e, in, expected, levels - 1, noise, dither);
  Scratch scratch(w, noise, dither, rng.below(2) ? Flush::End : Flush::None, int(rng.below(16)));
  SCOPED_TRACE(::testing::Message() << e.name << " " << w << "x" << h << " dither " << dither << " noise " << noise
                                    << " levels " << levels << " src " << src.describe() << " dst "
                                    << dst.describe());
  ASSERT_EQ(e.call(src.ptr(), src.step(), dst.ptr(), dst.step(), RoiSize{w, h}, noise, dither, levels,
                   scratch.data()),
            StatusOk);
  EXPECT_TRUE(sameImage(expected, readImage(dst, e.pair.dst, w, h, ch)));
  EXPECT_TRUE(sameErrors(errors, scratch.errorEntries(noise != 0, 0, errors.size())));
  EXPECT_TRUE(src.intact());
  EXPECT_TRUE(dst.intact());
  EXPECT_TRUE(scratch.mem.intact());
}

int32_t diffusionLevels(const PairInfo& p, Rng& rng) {
  const int32_t top = int32_t(maxLevels(p));
  const int32_t picks[] = {2, 2, 3, 7, 16, top, 2 + int32_t(rng.below(uint32_t(top - 1)))};
  return picks[rng.below(7)];
}

TEST(ReduceBitsErrorDiffusion, EveryExportMatchesTheModels) {
  const int maxWidth = sweepCount(13, 6);
  for (const auto& e : reduceExports()) {
    Rng rng(seedOf(e.name.c_str()) ^ 0x27);
    for (uint32_t dither : {1u, 2u, 3u})
      for (int w = 1; w <= maxWidth; ++w) {
        for (int h : {1, 3}) {
          expectDiffusion(e, w, h, dither, 0, diffusionLevels(e.pair, rng), rng);
          expectDiffusion(e, w, h, dither, 1 + rng.below(100), diffusionLevels(e.pair, rng), rng);
        }
      }
    for (uint32_t dither : {1u, 2u, 3u}) expectDiffusion(e, 70, 9, dither, rng.below(2) ? 0 : 100, 2, rng);
  }
}

// Columns 1024 and beyond reuse the offset table; the error rows span the
// whole width.
TEST(ReduceBitsErrorDiffusion, WideRowsWithNoise) {
  Rng rng(99);
  for (const char* name : {"zoriReduceBits_16u8u_C1R", "zoriReduceBits_32f16s_C3R", "zoriReduceBits_8u_AC4R"})
    for (uint32_t dither : {1u, 3u}) expectDiffusion(findExport(name), 1100, 2, dither, 60, 2, rng);
}

// Means survive: a constant region reduced to two levels keeps its average.
TEST(ReduceBitsErrorDiffusion, RampsKeepTheirMean) {
  const int w = 64, h = 64;
  for (uint32_t dither : {1u, 2u, 3u})
    for (uint32_t noise : {0u, 30u})
      for (uint16_t v : {uint16_t(6000), uint16_t(20000), uint16_t(50000)}) {
        const V8 out = run<uint16_t, uint8_t>("zoriReduceBits_16u8u_C1R", V16(size_t(w) * h, v), w, h, dither, noise, 2);
        double sum = 0;
        for (uint8_t c : out) sum += c / 255.0;
        EXPECT_NEAR(sum / (w * h), v / 65535.0, 0.02) << dither << " " << noise << " " << v;
      }
}

// The same call twice gives the same result, whatever the scratch held.
TEST(ReduceBitsErrorDiffusion, RepeatableWithNoise) {
  Rng rng(4);
  std::vector<uint16_t> src(60 * 5);
  for (auto& v : src) v = uint16_t(rng.next() >> 48);
  for (uint32_t dither : {1u, 2u, 3u}) {
    Scratch a(20, 77, dither), b(20, 77, dither, Flush::None, 9);
    b.mem.fill(0xFF);
    EXPECT_EQ((run<uint16_t, uint16_t>("zoriReduceBits_16u_C3R", src, 20, 5, dither, 77, 5, &a)),
              (run<uint16_t, uint16_t>("zoriReduceBits_16u_C3R", src, 20, 5, dither, 77, 5, &b)));
  }
}

// A byte step that is not a whole number of samples advances rows by the
// step rounded down to whole samples (toward minus infinity).
TEST(ReduceBitsErrorDiffusion, StepsInWholeSamples) {
  const int w = 10, h = 4;
  std::vector<uint8_t> src(4096), dstOdd(4096, 0), dstEven(4096, 0);
  test::fillRandom(src.data(), src.size(), 5);
  for (uint32_t dither : {1u, 2u, 3u}) {
    for (const char* name : {"zoriReduceBits_16u_C1R", "zoriReduceBits_32f16s_C1R"}) {
      const ReduceExport& e = findExport(name);
      const int ss = sizeOf(e.pair.src), ds = sizeOf(e.pair.dst);
      for (int sign : {1, -1}) {
        Scratch s1(w, 0, dither), s2(w, 0, dither);
        std::fill(dstOdd.begin(), dstOdd.end(), 0);
        std::fill(dstEven.begin(), dstEven.end(), 0);
        const size_t mid = sign > 0 ? 0 : 3000;
        const int32_t oddSrc = sign * (w * ss + 41), oddDst = sign * (w * ds + 23);
        auto whole = [](int32_t step, int size) { return int32_t(std::floor(double(step) / size)) * size; };
        auto* fsrc = src.data() + mid;
        // Keep float sources finite and in range: overwrite with a ramp.
        if (e.pair.src == Kind::F32)
          for (int i = 0; i < 1000; ++i) {
            const float f = float(i % 97) / 96.0f;
            std::memcpy(src.data() + 4 * i, &f, 4);
          }
        ASSERT_EQ(e.call(fsrc, oddSrc, dstOdd.data() + mid, oddDst, RoiSize{w, h}, 0, dither, 3, s1.data()), StatusOk);
        ASSERT_EQ(e.call(fsrc, whole(oddSrc, ss), dstEven.data() + mid, whole(oddDst, ds), RoiSize{w, h}, 0, dither, 3,
                         s2.data()),
                  StatusOk);
        EXPECT_EQ(dstOdd, dstEven) << name << " dither " << dither << " sign " << sign;
      }
    }
  }
}

TEST(ReduceBitsErrorDiffusion, NullBufferAndAllocation) {
  for (const char* name : {"zoriReduceBits_8u_C1R", "zoriReduceBits_32f16u_AC4R", "zoriReduceBits_16s8u_C4R"}) {
    const ReduceExport& e = findExport(name);
    std::vector<uint8_t> src(4 * 4 * 4 * 4, 0x40), dst(4 * 4 * 4 * 2, 0x5A);
    const std::vector<uint8_t> before = dst;
    for (uint32_t dither : {1u, 2u, 3u})
      for (uint32_t noise : {0u, 1u, 100u}) {
        EXPECT_EQ(e.call(src.data(), 64, dst.data(), 32, RoiSize{4, 4}, noise, dither, 2, nullptr), StatusNullPointer)
            << name << " " << dither << " " << noise;
        EXPECT_EQ(dst, before);
        Scratch s(4, noise, dither);
        EXPECT_NO_ALLOCATION(e.call(src.data(), 64, dst.data(), 32, RoiSize{4, 4}, noise, dither, 2, s.data()));
        dst = before;
      }
    // The checks before the buffer: a bad levels wins over a null buffer.
    EXPECT_EQ(e.call(src.data(), 64, dst.data(), 32, RoiSize{4, 4}, 0, 1, 1, nullptr), StatusBadLevels);
    // No dithering: a null buffer is fine, with or without noise.
    EXPECT_EQ(e.call(src.data(), 64, dst.data(), 32, RoiSize{4, 4}, 50, 0, 2, nullptr), StatusOk);
  }
}

}  // namespace
}  // namespace zorcc::test::depth

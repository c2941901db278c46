// The ReduceBits exports: every pair and layout against the per-sample model
// of the undithered role over widths that reach every block and tail,
// several heights, random placements, padded, odd and negative steps, with
// guard bytes around both planes; the check order of every export; the
// scratch-size query.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "depth/reduce_bits_harness.h"
#include "depth/reduce_bits_models.h"
#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/random.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc::test::depth {
namespace {

// Mixes fixed level counts with one uniform draw from 2 to top, since below(top - 1) gives 0 to
// top - 2. The cap keeps a fixed pick such as 256 legal for a pair whose maximum is smaller. The
// uniform draw is made even when another pick wins, so the generator advances the same way
// whichever entry is chosen.
int32_t drawLevels(const PairInfo& p, Rng& rng) {
  const int32_t top = int32_t(maxLevels(p));
  const int32_t picks[] = {2, 3, 7, 42, 48, 256, top, 2 + int32_t(rng.below(uint32_t(top - 1)))};
  return std::min(top, picks[rng.below(8)]);
}

struct Planes {
  CallPlane src, dst;
};

// Sizes both rows by the layout's full channel count and each side's own sample size. Braced
// initialisers run left to right, so the source plane draws its arrangement first and a given seed
// repeats the same pair.
Planes makePlanes(const ReduceExport& e, int w, int h, Rng& rng) {
  const int ch = channels(e.layout);
  return {makeCallPlane(int64_t(w) * ch * sizeOf(e.pair.src), h, Arrangement::Random, rng),
          makeCallPlane(int64_t(w) * ch * sizeOf(e.pair.dst), h, Arrangement::Random, rng)};
}

// One undithered call against the model; the fourth samples of AC4 keep
// the destination's previous values.
void expectUndithered(const ReduceExport& e, int w, int h, int32_t levels, uint32_t noise, Rng& rng) {
  const int ch = channels(e.layout);
  Planes p = makePlanes(e, w, h, rng);
  // The generator and the model take the number of steps between levels, hence levels - 1. With 2
  // levels and 8-bit samples on both sides there is one step and the threshold is 0.5: sample 127
  // scales to about 0.498 and gives 0, while 128 scales to about 0.502 and gives 255.
  const Image src = randomImage(e.pair.src, w, h, ch, rng, levels - 1);
  writeImage(p.src, e.pair.src, src);
  Image expected = randomDestination(e.pair.dst, w, h, ch, rng);
  // This write has to come before the model runs, because the model overwrites expected in place.
  // Samples the model skips then hold the same random values in the plane and in expected, so a
  // stray write to them fails the comparison.
  writeImage(p.dst, e.pair.dst, expected);
  unditheredImage(e, src, expected, levels - 1);
  SCOPED_TRACE(::testing::Message() << e.name << " " << w << "x" << h << " levels " << levels << " src "
                                    << p.src.describe() << " dst " << p.dst.describe());
  // A wrong status ends only this helper, so the sweeps calling it go on with the next size.
  ASSERT_EQ(e.call(p.src.ptr(), p.src.step(), p.dst.ptr(), p.dst.step(), RoiSize{w, h}, noise, DitherNone, levels,
                   nullptr),
            StatusOk);
  EXPECT_TRUE(sameImage(expected, readImage(p.dst, e.pair.dst, w, h, ch)));
  EXPECT_TRUE(p.src.intact());
  EXPECT_TRUE(p.dst.intact());
}

TEST(ReduceBitsUndithered, EveryExportMatchesTheModel) {
  const int maxWidth = sweepCount(35, 20);
  for (const auto& e : reduceExports()) {
    // Seeding from the name ties the draws to the export itself and not to its position in the
    // list.
    Rng rng(seedOf(e.name.c_str()));
    // Heights are 1, 2 and 3 in a full sweep, otherwise 1 and 3.
    for (int w = 1; w <= maxWidth; ++w)
      for (int h = 1; h <= 3; h += kFullSweep ? 1 : 2) expectUndithered(e, w, h, drawLevels(e.pair, rng), 0, rng);
    // A width well beyond the sweep, with a second row so that both steps matter.
    expectUndithered(e, 100, 2, drawLevels(e.pair, rng), 0, rng);
  }
}

// noise changes nothing without dithering, and pBuffer is never looked at.
TEST(ReduceBitsUndithered, IgnoresNoiseAndBuffer) {
  for (const auto& e : reduceExports()) {
    // The offset gives a different seed from the model sweep. The noise values 50 and 100 are
    // within the accepted range, so the calls get past the noise check and reach the conversion.
    Rng rng(seedOf(e.name.c_str()) + 1);
    expectUndithered(e, 21, 2, drawLevels(e.pair, rng), 50, rng);
    expectUndithered(e, 5, 1, drawLevels(e.pair, rng), 100, rng);
  }
}

// Every sample of every source value of the integer pairs at the levels
// where the float arithmetic departs from plain rounding.
TEST(ReduceBitsUndithered, EveryIntegerSourceValue) {
  const auto exports = reduceExports();
  for (const auto& e : exports) {
    // One channel is enough to present each value once, and float sources have no short list of
    // values to run through.
    if (e.layout != Layout::C1 || e.pair.src == Kind::F32) continue;
    const int values = e.pair.src == Kind::U8 ? 256 : 65536;
    // Eight-bit sources fill a single row of 256 samples, 16-bit sources 256 such rows.
    const int w = 256, h = values / w;
    for (int32_t levels : {2, 42, 256, int32_t(maxLevels(e.pair))}) {
      SCOPED_TRACE(::testing::Message() << e.name << " levels " << levels);
      Rng rng(7);
      CallPlane src = makeCallPlane(int64_t(w) * sizeOf(e.pair.src), h, Arrangement::Packed, rng);
      CallPlane dst = makeCallPlane(int64_t(w) * sizeOf(e.pair.dst), h, Arrangement::Packed, rng);
      Image in(w, h, 1), expected(w, h, 1);
      // Index order covers the whole source range once. For signed sources index 0 becomes -32768,
      // which the model shifts back to 0 before scaling, so signed and unsigned sources meet the
      // same scaled values.
      for (int i = 0; i < values; ++i) in.v[size_t(i)] = e.pair.src == Kind::S16 ? i - 32768 : i;
      writeImage(src, e.pair.src, in);
      unditheredImage(e, in, expected, levels - 1);
      ASSERT_EQ(e.call(src.ptr(), src.step(), dst.ptr(), dst.step(), RoiSize{w, h}, 0, DitherNone, levels, nullptr),
                StatusOk);
      EXPECT_TRUE(sameImage(expected, readImage(dst, e.pair.dst, w, h, 1)));
    }
  }
}

TEST(ReduceBitsUndithered, AllocatesNothing) {
  const auto exports = reduceExports();
  Rng rng(3);
  const ReduceExport& e = exports[5];  // 16s C3
  // The planes are built ahead of the measured expression, so their own allocations do not count
  // against the call.
  Planes p = makePlanes(e, 40, 3, rng);
  EXPECT_NO_ALLOCATION(e.call(p.src.ptr(), p.src.step(), p.dst.ptr(), p.dst.step(), RoiSize{40, 3}, 0, DitherNone,
                              300, nullptr));
}

// ---------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------

struct ReduceArgs {
  const void* src;
  int32_t srcStep;
  void* dst;
  int32_t dstStep;
  RoiSize roi;
  uint32_t noise;
  uint32_t dither;
  int32_t levels;
  uint8_t* buffer;
};

// Cases with two faults pin the order of neighbouring checks: null pointers, then size, noise,
// levels and dither type. For example, noise 200 with levels 1 must report the noise. The last
// case sits on both upper limits, top levels and noise 100, and must pass.
TEST(ReduceBitsChecks, OrderOfEveryExport) {
  for (const auto& e : reduceExports()) {
    SCOPED_TRACE(e.name);
    Rng rng(1);
    Planes p = makePlanes(e, 8, 2, rng);
    p.dst.memory().fillRandom(5);
    // Taken after the random fill, so a refused call that writes to the destination shows as a
    // difference from this copy.
    const std::vector<uint8_t> before = p.dst.rows();
    const int32_t top = int32_t(maxLevels(e.pair));
    // The baseline passes each check by itself: no noise, no dithering, the minimum of 2 levels
    // and therefore no need for a buffer. A case's status thus comes from its own edits.
    const ReduceArgs valid{p.src.ptr(), p.src.step(), p.dst.ptr(), p.dst.step(), RoiSize{8, 2}, 0, 0, 2, nullptr};
    using Case = CheckCase<ReduceArgs>;
    const std::vector<Case> cases = {
        {"null source, width 0", [](ReduceArgs& a) { a.src = nullptr; a.roi.width = 0; }, StatusNullPointer},
        {"null destination", [](ReduceArgs& a) { a.dst = nullptr; a.noise = 200; }, StatusNullPointer},
        {"width 0, noise 200", [](ReduceArgs& a) { a.roi.width = 0; a.noise = 200; }, StatusBadSize},
        {"height 0", [](ReduceArgs& a) { a.roi.height = 0; }, StatusBadSize},
        {"width -1", [](ReduceArgs& a) { a.roi.width = -1; }, StatusBadSize},
        {"noise 200, levels 1", [](ReduceArgs& a) { a.noise = 200; a.levels = 1; }, StatusNoiseRange},
        {"noise 101", [](ReduceArgs& a) { a.noise = 101; }, StatusNoiseRange},
        {"noise 2^32 - 1", [](ReduceArgs& a) { a.noise = 0xFFFFFFFFu; }, StatusNoiseRange},
        {"levels 1, dither 9", [](ReduceArgs& a) { a.levels = 1; a.dither = 9; }, StatusBadLevels},
        {"levels 0", [](ReduceArgs& a) { a.levels = 0; }, StatusBadLevels},
        {"levels -1", [](ReduceArgs& a) { a.levels = -1; }, StatusBadLevels},
        {"levels above the top", [top](ReduceArgs& a) { a.levels = top + 1; }, StatusBadLevels},
        {"dither 5", [](ReduceArgs& a) { a.dither = 5; }, StatusBadDitherType},
        {"dither 2^32 - 1", [](ReduceArgs& a) { a.dither = 0xFFFFFFFFu; }, StatusBadDitherType},
        {"levels at the top, noise 100", [top](ReduceArgs& a) { a.levels = top; a.noise = 100; }, StatusOk},
    };
    expectCheckOrder(
        valid,
        [&](const ReduceArgs& a) {
          return e.call(a.src, a.srcStep, a.dst, a.dstStep, a.roi, a.noise, a.dither, a.levels, a.buffer);
        },
        cases, [&] { return before == p.dst.rows() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure(); });
  }
}

// ---------------------------------------------------------------------------
// Scratch-size query
// ---------------------------------------------------------------------------

TEST(ReduceBitsBufferSize, Sizes) {
  struct Row {
    uint32_t dither, noise;
    int32_t width, size;
  };
  // Dither 1 needs 8 w + 80 bytes, dithers 2 and 3 need 12 w + 112, and any nonzero noise adds
  // 6272. Width 1920 with dither 2 and noise 100 gives 23152 + 6272 = 29424. Dither 4 needs
  // nothing without noise and 6336 with it, whatever the width; dither 0 needs nothing even with
  // noise.
  const Row rows[] = {
      {0, 0, 100, 0},       {0, 100, 100, 0},     {4, 0, 100, 0},        {4, 1, 100, 6336},
      {4, 100, 1, 6336},    {1, 0, 1, 88},        {1, 0, 100, 880},      {1, 7, 100, 7152},
      {2, 0, 1, 124},       {3, 0, 10, 232},      {3, 5, 1, 6396},       {2, 100, 1920, 29424},
      {1, 1, 1920, 21712},
  };
  for (const auto& r : rows) {
    // The size must be the same for each of these codes, since the expected rows carry no channel
    // count.
    for (uint32_t code : {1u, 3u, 4u, 9u}) {
      SCOPED_TRACE(::testing::Message() << "dither " << r.dither << " noise " << r.noise << " width " << r.width
                                        << " code " << code);
      // No expected size is negative, so a query that returns success without storing a result is
      // caught, even where the answer is 0.
      int32_t size = -1;
      EXPECT_EQ(zoriReduceBitsGetBufferSize(code, r.width, r.noise, r.dither, &size), StatusOk);
      EXPECT_EQ(size, r.size);
    }
  }
}

TEST(ReduceBitsBufferSize, ChecksAndTheInt32Range) {
  struct Args {
    uint32_t code;
    int32_t width;
    uint32_t noise, dither;
    int32_t* size;
  };
  // A marker that the refused queries must leave in place; the closing lambda below compares
  // against it.
  int32_t size = 12345;
  const Args valid{1, 10, 0, 1, &size};
  using Case = CheckCase<Args>;
  // Double faults fix the order here too: null pointer, width, channel code, noise, dither type.
  // In the last case 8 w + 80 would wrap to 72 in 32 bits, a believable but far too small buffer,
  // so the size has to be computed wider before it is compared with the limit.
  const std::vector<Case> cases = {
      {"null size, width 0", [](Args& a) { a.size = nullptr; a.width = 0; }, StatusNullPointer},
      {"width 0, code 2", [](Args& a) { a.width = 0; a.code = 2; }, StatusBadSize},
      {"width -5", [](Args& a) { a.width = -5; }, StatusBadSize},
      {"code 2, noise 101", [](Args& a) { a.code = 2; a.noise = 101; }, StatusBadChannelCode},
      {"code 0", [](Args& a) { a.code = 0; }, StatusBadChannelCode},
      {"code 5", [](Args& a) { a.code = 5; }, StatusBadChannelCode},
      {"code 8", [](Args& a) { a.code = 8; }, StatusBadChannelCode},
      {"code 10", [](Args& a) { a.code = 10; }, StatusBadChannelCode},
      {"noise 101, dither 7", [](Args& a) { a.noise = 101; a.dither = 7; }, StatusNoiseRange},
      {"dither 5", [](Args& a) { a.dither = 5; }, StatusBadDitherType},
      // 12 w + 112 wraps in 32 bits for these widths: too large, not a small size.
      {"JJN rows beyond 2^31 - 1", [](Args& a) { a.width = 178956962; a.dither = 2; }, StatusBadSize},
      {"Floyd-Steinberg rows of width 2^31 - 1", [](Args& a) { a.width = INT32_MAX; }, StatusBadSize},
  };
  expectCheckOrder(
      valid, [](const Args& a) { return zoriReduceBitsGetBufferSize(a.code, a.width, a.noise, a.dither, a.size); },
      cases, [&] { return size == 12345 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure(); });
  // The widest rows that still fit.
  EXPECT_EQ(zoriReduceBitsGetBufferSize(1, 178956960, 0, 3, &size), StatusOk);
  // This is 2147483632, still below 2^31 - 1, so the int arithmetic of the expectation does not
  // overflow either.
  EXPECT_EQ(size, 12 * 178956960 + 112);
  // These rows need 2147483640 bytes; one more pixel would make it exactly 2^31 and no longer fit.
  EXPECT_EQ(zoriReduceBitsGetBufferSize(1, 268435445, 0, 1, &size), StatusOk);
  EXPECT_EQ(size, 8 * 268435445 + 80);
  // Without dithering no rows are stored, so even the largest width is accepted and the size is 0.
  EXPECT_EQ(zoriReduceBitsGetBufferSize(1, INT32_MAX, 100, 0, &size), StatusOk);
  EXPECT_EQ(size, 0);
}

}  // namespace
}  // namespace zorcc::test::depth

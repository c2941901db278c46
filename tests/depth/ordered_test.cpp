// ReduceBits ordered dithering (4x4 Bayer, with and without noise, the
// four-channel roles): the worked patterns, every pair and layout against
// the per-sample model over widths reaching every block and tail, heights,
// placements and steps, the buffer rules and repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "depth/ordered_models.h"
#include "depth/reduce_bits_harness.h"
#include "support/alloc_counter.h"
#include "support/guarded_plane.h"
#include "support/random.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc::test::depth {
namespace {

const ReduceExport& exportNamed(const std::string& name) {
  static const std::vector<ReduceExport> all = reduceExports();
  for (const auto& e : all)
    if (e.name == name) return e;
  throw 0;
}

// A constant w x h region through one export with DitherBayer; the codes of
// one sample (the first) of every pixel, row by row.
template <typename S>
std::vector<int32_t> pattern(const std::string& name, S value, int w, int h, int32_t levels, uint32_t noise,
                             int sample = 0) {
  const ReduceExport& e = exportNamed(name);
  const int ch = channels(e.layout);
  std::vector<S> src(size_t(w) * h * ch, value);
  std::vector<uint8_t> dst(size_t(w) * h * ch * sizeOf(e.pair.dst), 0x33);
  int32_t size = 0;
  zoriReduceBitsGetBufferSize(1, w, noise, DitherBayer, &size);
  std::vector<uint8_t> buffer(size_t(size) + 1);
  EXPECT_EQ(e.call(src.data(), w * ch * int32_t(sizeof(S)), dst.data(), w * ch * sizeOf(e.pair.dst), RoiSize{w, h},
                   noise, DitherBayer, levels, size ? buffer.data() : nullptr),
            StatusOk);
  std::vector<int32_t> out;
  for (int i = 0; i < w * h; ++i) {
    const size_t at = size_t(i) * ch + size_t(sample);
    if (e.pair.dst == Kind::U8) out.push_back(dst[at]);
    else if (e.pair.dst == Kind::U16) out.push_back(dst[2 * at] | dst[2 * at + 1] << 8);
    else out.push_back(int16_t(uint16_t(dst[2 * at] | dst[2 * at + 1] << 8)));
  }
  return out;
}

// 1 where the matrix entry is at most `limit`.
std::vector<int32_t> where(int w, int h, int limit, int32_t yes, int32_t no) {
  std::vector<int32_t> v;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) v.push_back(kBayerM[y & 3][x & 3] <= limit ? yes : no);
  return v;
}

TEST(ReduceBitsBayer, WorkedPatterns) {
  const auto checker = where(8, 8, 7, 255, 0);
  for (const char* layout : {"C1R", "C3R", "AC4R", "C4R"}) {
    SCOPED_TRACE(layout);
    const std::string l = layout;
    EXPECT_EQ(pattern<uint16_t>("zoriReduceBits_16u8u_" + l, 32768, 8, 8, 2, 0), checker);
    EXPECT_EQ(pattern<float>("zoriReduceBits_32f8u_" + l, 0.5f, 8, 8, 2, 0), checker);
    EXPECT_EQ(pattern<int16_t>("zoriReduceBits_16s8u_" + l, 0, 8, 8, 2, 0), checker);
    EXPECT_EQ(pattern<float>("zoriReduceBits_32f16s_" + l, 0.5f, 8, 8, 2, 0), where(8, 8, 7, 32767, -32768));
    EXPECT_EQ(pattern<uint16_t>("zoriReduceBits_16u8u_" + l, 1, 8, 8, 2, 0), where(8, 8, 0, 255, 0));
    EXPECT_EQ(pattern<uint8_t>("zoriReduceBits_8u_" + l, 100, 8, 8, 4, 0), where(8, 8, 2, 170, 85));
    EXPECT_EQ(pattern<uint8_t>("zoriReduceBits_8u_" + l, 85, 4, 4, 4, 0), std::vector<int32_t>(16, 85));
    EXPECT_EQ(pattern<uint8_t>("zoriReduceBits_8u_" + l, 170, 4, 4, 4, 0), std::vector<int32_t>(16, 170));
    EXPECT_EQ(pattern<float>("zoriReduceBits_32f8u_" + l, 0.5f, 4, 4, 3, 0), std::vector<int32_t>(16, 127));
    EXPECT_EQ(pattern<float>("zoriReduceBits_32f8u_" + l, 1.0f, 4, 4, 3, 0), std::vector<int32_t>(16, 255));
    EXPECT_EQ(pattern<uint16_t>("zoriReduceBits_16u_" + l, 65535, 8, 4, 12, 0), where(8, 4, 0, 65535, 65534));
    EXPECT_EQ(pattern<uint8_t>("zoriReduceBits_8u_" + l, 255, 9, 5, 8, 0), where(9, 5, 0, 255, 254));
    EXPECT_EQ(pattern<uint16_t>("zoriReduceBits_16u8u_" + l, 65535, 9, 5, 12, 0), std::vector<int32_t>(45, 255));
    EXPECT_EQ(pattern<float>("zoriReduceBits_32f16u_" + l, -0.25f, 5, 5, 9, 0), std::vector<int32_t>(25, 0));
    EXPECT_EQ(pattern<float>("zoriReduceBits_32f16u_" + l, 1.5f, 5, 5, 9, 0), std::vector<int32_t>(25, 65535));
    // Width 1: matrix column 0 by row phase (0, 12, 3, 15 for the rows).
    EXPECT_EQ(pattern<uint16_t>("zoriReduceBits_16u8u_" + l, 32768, 1, 8, 2, 0),
              (std::vector<int32_t>{255, 0, 255, 0, 255, 0, 255, 0}));
  }
}

TEST(ReduceBitsBayer, WorkedPatternsWithNoise) {
  // Only (0, 0) and (4, 0) rise: their noise values are negative.
  std::vector<int32_t> rise(32, 0);
  rise[0] = rise[4] = 255;
  EXPECT_EQ(pattern<uint16_t>("zoriReduceBits_16u8u_C1R", 0, 8, 4, 2, 1), rise);
  EXPECT_EQ(pattern<uint16_t>("zoriReduceBits_16u8u_C1R", 32768, 8, 4, 2, 50),
            (std::vector<int32_t>{255, 255, 255, 0, 255, 255, 255, 255, 0, 255, 0, 255, 0, 255, 0, 0,
                                  255, 0,   255, 255, 255, 0, 0, 255, 0, 255, 255, 0, 0, 255, 0, 0}));
  for (const char* layout : {"C1R", "C3R", "AC4R", "C4R"})
    for (int w : {1, 3, 4, 5, 8, 17}) {
      const std::string l = layout;
      SCOPED_TRACE(l + " " + std::to_string(w));
      EXPECT_EQ(pattern<uint16_t>("zoriReduceBits_16u8u_" + l, 65535, w, 3, 2, 100), std::vector<int32_t>(size_t(3 * w), 255));
      EXPECT_EQ(pattern<int16_t>("zoriReduceBits_16s_" + l, 32767, w, 3, 2, 100), std::vector<int32_t>(size_t(3 * w), 32767));
      EXPECT_EQ(pattern<uint8_t>("zoriReduceBits_8u_" + l, 255, w, 3, 2, 100), std::vector<int32_t>(size_t(3 * w), 255));
      EXPECT_EQ(pattern<float>("zoriReduceBits_32f16s_" + l, 1.0f, w, 3, 2, 100), std::vector<int32_t>(size_t(3 * w), 32767));
    }
  // The middle level with noise: 0.5 added for 16s8u and the float pairs in
  // C1, C3 and AC4, not in C4 (columns 1..3, whose thresholds stay positive).
  for (const char* layout : {"C1R", "C3R", "AC4R", "C4R"}) {
    const std::string l = layout;
    const int32_t want = l == "C4R" ? 127 : 128;
    const auto f = pattern<float>("zoriReduceBits_32f8u_" + l, 0.5f, 4, 1, 3, 1);
    const auto s = pattern<int16_t>("zoriReduceBits_16s8u_" + l, 0, 4, 1, 3, 1);
    EXPECT_EQ(std::vector<int32_t>(f.begin() + 1, f.end()), std::vector<int32_t>(3, want)) << l;
    EXPECT_EQ(std::vector<int32_t>(s.begin() + 1, s.end()), std::vector<int32_t>(3, want)) << l;
  }
}

// ---------------------------------------------------------------------------
// Every export against the model
// ---------------------------------------------------------------------------

CallPlane orderedPlane(const ReduceExport& e, int64_t rowBytes, int rows, int sampleSize, Rng& rng) {
  // The C4 roles take byte steps as they are; the others round them down to
  // whole samples, so their planes keep whole-sample steps.
  if (e.layout == Layout::C4) return makeCallPlane(rowBytes, rows, Arrangement::Random, rng);
  return wholeSamplePlane(rowBytes, rows, sampleSize, rng);
}

// Float samples whose remainder s - q0 is exactly the threshold of their
// pixel (which rounds down), or the next float above it (which rounds up):
// at these samples a threshold one unit in the last place off, in any path,
// changes the code. Other samples where no float lands exactly there.
Image samplesOnTheThreshold(const ReduceExport& e, int w, int h, int32_t n, uint32_t noise, Rng& rng) {
  const int ch = channels(e.layout);
  const OrderedThresholds thresholds(e.pair, n, noise);
  const PairArithmetic& a = thresholds.a;
  Image img = randomImage(e.pair.src, w, h, ch, rng, n);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float T = thresholds.at(x, y);
      for (int c = 0; c < ch; ++c) {
        const int32_t k = int32_t(rng.below(uint32_t(n)));
        const float q0 = float(k) * a.step;
        float s = std::nextafter(std::nextafter(q0 + T, -2.0f), -2.0f);
        for (int i = 0; i < 5; ++i, s = std::nextafter(s, 2.0f))
          if (s - q0 == T && int64_t(s * a.inv) == k) break;
        if (s - q0 != T || int64_t(s * a.inv) != k) continue;
        const float above = std::nextafter(s, 2.0f);
        if (rng.below(2) && int64_t(above * a.inv) == k) s = above;
        img.at(x, y, c) = s;
      }
    }
  return img;
}

void expectOrdered(const ReduceExport& e, int w, int h, uint32_t noise, int32_t levels, Rng& rng,
                   bool onTheThreshold = false) {
  const int ch = channels(e.layout);
  CallPlane src = orderedPlane(e, int64_t(w) * ch * sizeOf(e.pair.src), h, sizeOf(e.pair.src), rng);
  CallPlane dst = orderedPlane(e, int64_t(w) * ch * sizeOf(e.pair.dst), h, sizeOf(e.pair.dst), rng);
  const Image in = onTheThreshold ? samplesOnTheThreshold(e, w, h, levels - 1, noise, rng)
                                  : randomImage(e.pair.src, w, h, ch, rng, levels - 1);
  writeImage(src, e.pair.src, in);
  Image expected = randomDestination(e.pair.dst, w, h, ch, rng);
  writeImage(dst, e.pair.dst, expected);
  orderedModel(e, in, expected, levels - 1, noise);
  int32_t size = 0;
  zoriReduceBitsGetBufferSize(1, w, noise, DitherBayer, &size);
  GuardedPlane scratch(size ? size : 1, 1, 0, int(rng.below(16)), rng.below(2) ? Flush::End : Flush::None);
  scratch.fillRandom(rng.next());
  SCOPED_TRACE(::testing::Message() << e.name << " " << w << "x" << h << " noise " << noise << " levels " << levels
                                    << " src " << src.describe() << " dst " << dst.describe());
  ASSERT_EQ(e.call(src.ptr(), src.step(), dst.ptr(), dst.step(), RoiSize{w, h}, noise, DitherBayer, levels,
                   size ? scratch.data() : nullptr),
            StatusOk);
  EXPECT_TRUE(sameImage(expected, readImage(dst, e.pair.dst, w, h, ch)));
  EXPECT_TRUE(src.intact());
  EXPECT_TRUE(dst.intact());
  EXPECT_TRUE(scratch.intact());
}

int32_t orderedLevels(const PairInfo& p, Rng& rng) {
  const int32_t top = int32_t(maxLevels(p));
  const int32_t picks[] = {2, 3, 4, 12, 256, top, 2 + int32_t(rng.below(uint32_t(top - 1)))};
  return std::min(top, picks[rng.below(7)]);
}

TEST(ReduceBitsBayer, EveryExportMatchesTheModel) {
  const int maxWidth = sweepCount(35, 19);
  for (const auto& e : reduceExports()) {
    Rng rng(seedOf(e.name.c_str()) ^ 0x28);
    for (int w = 1; w <= maxWidth; ++w)
      for (int h : {1, 5}) {
        expectOrdered(e, w, h, 0, orderedLevels(e.pair, rng), rng);
        expectOrdered(e, w, h, 1 + rng.below(100), orderedLevels(e.pair, rng), rng);
      }
    expectOrdered(e, 1030, 2, 100, orderedLevels(e.pair, rng), rng);
  }
}

// Every float export with samples on their pixels' thresholds: the vector
// blocks and the single pixels form the threshold exactly as described.
TEST(ReduceBitsBayer, SamplesOnTheThreshold) {
  const int maxWidth = sweepCount(35, 19);
  for (const auto& e : reduceExports()) {
    if (e.pair.src != Kind::F32) continue;
    Rng rng(seedOf(e.name.c_str()) ^ 0x7E);
    for (int w = 1; w <= maxWidth; ++w) {
      expectOrdered(e, w, 4, 0, orderedLevels(e.pair, rng), rng, true);
      expectOrdered(e, w, 4, 1 + rng.below(100), orderedLevels(e.pair, rng), rng, true);
    }
  }
}

TEST(ReduceBitsBayer, BufferRules) {
  for (const auto& e : reduceExports()) {
    SCOPED_TRACE(e.name);
    const int ch = channels(e.layout);
    std::vector<uint8_t> src(size_t(6) * 3 * ch * 4, 0x3C), dst(size_t(6) * 3 * ch * 2, 0x5A);
    const std::vector<uint8_t> before = dst;
    EXPECT_EQ(e.call(src.data(), 6 * ch * sizeOf(e.pair.src), dst.data(), 6 * ch * sizeOf(e.pair.dst), RoiSize{6, 3},
                     1, DitherBayer, 2, nullptr),
              StatusNullPointer);
    EXPECT_EQ(dst, before);
    EXPECT_NO_ALLOCATION(EXPECT_EQ(e.call(src.data(), 6 * ch * sizeOf(e.pair.src), dst.data(),
                                          6 * ch * sizeOf(e.pair.dst), RoiSize{6, 3}, 0, DitherBayer, 2, nullptr),
                                   StatusOk));
    std::vector<uint8_t> a(6400), b(6400, 0xEE);
    std::vector<uint8_t> d1 = before, d2 = before;
    EXPECT_NO_ALLOCATION(e.call(src.data(), 6 * ch * sizeOf(e.pair.src), d1.data(), 6 * ch * sizeOf(e.pair.dst),
                                RoiSize{6, 3}, 77, DitherBayer, 9, a.data()));
    e.call(src.data(), 6 * ch * sizeOf(e.pair.src), d2.data(), 6 * ch * sizeOf(e.pair.dst), RoiSize{6, 3}, 77,
           DitherBayer, 9, b.data() + 3);
    EXPECT_EQ(d1, d2);
  }
}

}  // namespace
}  // namespace zorcc::test::depth

// Gray to color: every export copies each gray sample bit for bit into the
// first three samples of its pixel and alpha into the fourth, over widths
// that reach every block and tail, guarded planes top-down and bottom-up,
// with float NaNs and negative zeros; the check order.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/alloc_counter.h"
#include "support/call_plane.h"
#include "support/check_order.h"
#include "support/random.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc {
namespace {

using test::CallPlane;
using test::Flush;
using test::PlaneShape;
using test::Rng;

// Alpha as the bit pattern of the destination sample (its low `bytes`).
using Call = StatusCode (*)(const void* src, int32_t srcStep, void* dst, int32_t dstStep, RoiSize roi, uint32_t alpha);

// The tests loop over rows of this type, so one checking routine serves all sample types. `bytes`
// and `channels` must agree with the function behind `call`, because the plane sizes and the
// expected offsets are computed from them alone.
struct ColorExport {
  const char* name;
  int bytes;     // sample size
  int channels;  // 3, or 4 with alpha
  Call call;
};

// The export is a template argument, so each instantiation is a plain function whose address fits
// `Call`. The alpha parameter is unnamed and dropped, since three-channel exports take none.
template <typename T, StatusCode (*F)(const T*, int32_t, T*, int32_t, RoiSize)>
StatusCode three(const void* s, int32_t ss, void* d, int32_t ds, RoiSize r, uint32_t) {
  return F(static_cast<const T*>(s), ss, static_cast<T*>(d), ds, r);
}
template <typename T, StatusCode (*F)(const T*, int32_t, T*, int32_t, RoiSize, T)>
StatusCode four(const void* s, int32_t ss, void* d, int32_t ds, RoiSize r, uint32_t alpha) {
  T a;
  // Copying bytes keeps a float NaN pattern that a numeric conversion would lose. On a
  // little-endian machine 0x12345678 becomes 0x78 for 8-bit samples and 0x5678 for 16-bit ones.
  std::memcpy(&a, &alpha, sizeof a);
  return F(static_cast<const T*>(s), ss, static_cast<T*>(d), ds, r, a);
}

const ColorExport kExports[] = {
    {"zoriGrayToRGB_8u_C1C3R", 1, 3, three<uint8_t, zoriGrayToRGB_8u_C1C3R>},
    {"zoriGrayToRGB_8u_C1C4R", 1, 4, four<uint8_t, zoriGrayToRGB_8u_C1C4R>},
    {"zoriGrayToRGB_16u_C1C3R", 2, 3, three<uint16_t, zoriGrayToRGB_16u_C1C3R>},
    {"zoriGrayToRGB_16u_C1C4R", 2, 4, four<uint16_t, zoriGrayToRGB_16u_C1C4R>},
    {"zoriGrayToRGB_32f_C1C3R", 4, 3, three<float, zoriGrayToRGB_32f_C1C3R>},
    {"zoriGrayToRGB_32f_C1C4R", 4, 4, four<float, zoriGrayToRGB_32f_C1C4R>},
};

// Float patterns that a conversion would change: quiet and signalling NaNs
// with payloads, negative zero, infinities, denormals.
constexpr uint32_t kFloatEdges[] = {0x7FC00000u, 0xFFC00001u, 0x7F800001u, 0xFFBFFFFFu, 0x80000000u,
                                    0x7F800000u, 0xFF800000u, 0x00000001u, 0x807FFFFFu};

// Draws come from the caller's generator, so adding, removing or reordering one changes every
// later case of the same sweep.
CallPlane randomPlane(int64_t rowBytes, int64_t rows, Rng& rng) {
  PlaneShape shape;
  shape.placement = int(rng.below(16));
  // A third of the draws force tightly packed rows; the rest add 0 to 39 bytes, not rounded to the
  // sample size.
  shape.pad = rng.below(3) == 0 ? 0 : int64_t(rng.below(40));  // steps in bytes as they are
  const uint32_t f = rng.below(3);
  shape.flush = f == 0 ? Flush::None : f == 1 ? Flush::Start : Flush::End;
  return CallPlane(rowBytes, rows, shape, rng.below(4) == 0);
}

// A failed ASSERT leaves only this function, so callers must test HasFatalFailure() after each
// call.
void runOne(const ColorExport& e, int32_t w, int32_t h, uint32_t alpha, Rng& rng) {
  CallPlane src = randomPlane(int64_t(w) * e.bytes, h, rng);
  CallPlane dst = randomPlane(int64_t(w) * e.bytes * e.channels, h, rng);
  src.memory().fillRandom(rng.next());
  // Random destination bytes make a sample the export failed to write very likely to differ from
  // the expected one.
  dst.memory().fillRandom(rng.next());
  // About a third of the float samples become edge patterns, stored as integers so that no float
  // operation touches them.
  if (e.bytes == 4)
    for (int64_t r = 0; r < h; ++r)
      for (int32_t x = 0; x < w; ++x)
        if (rng.below(3) == 0) src.set<uint32_t>(r, x, kFloatEdges[rng.below(sizeof kFloatEdges / 4)]);
  SCOPED_TRACE(std::string(e.name) + " " + std::to_string(w) + "x" + std::to_string(h) + " src " + src.describe() +
               " dst " + dst.describe());
  // Taken after the edge patterns are planted and before the call. The loop below reads its
  // expected values from the source, so an export that altered its source has to be caught first.
  const std::vector<uint8_t> before = src.rows();
  ASSERT_EQ(e.call(src.ptr(), src.step(), dst.ptr(), dst.step(), {w, h}, alpha), StatusOk);
  ASSERT_TRUE(src.intact());
  ASSERT_TRUE(dst.intact());
  ASSERT_EQ(src.rows(), before);
  for (int64_t r = 0; r < h; ++r)
    for (int32_t x = 0; x < w; ++x) {
      const uint8_t* g = src.callRow(r) + int64_t(x) * e.bytes;
      // For 16-bit samples with alpha, column 5 reads gray at byte 10 and expects copies at bytes
      // 40, 42 and 44, with alpha at 46. Bytes are compared because NaN never equals itself and -0
      // equals +0.
      const uint8_t* px = dst.callRow(r) + int64_t(x) * e.bytes * e.channels;
      for (int k = 0; k < 3; ++k)
        ASSERT_EQ(std::memcmp(px + k * e.bytes, g, size_t(e.bytes)), 0) << "row " << r << " col " << x << " ch " << k;
      if (e.channels == 4) {
        ASSERT_EQ(std::memcmp(px + 3 * e.bytes, &alpha, size_t(e.bytes)), 0) << r << "," << x;
      }
    }
}

TEST(GrayToRGB, EveryExportCopiesEverySampleBitForBit) {
  for (const ColorExport& e : kExports) {
    // Seeding by name keeps an export's cases independent of its position in the table.
    Rng rng(test::seedOf(e.name));
    for (int32_t w = 1; w <= test::sweepCount(40, 20); ++w)
      for (int32_t h = 1; h <= test::sweepCount(3, 2); ++h) {
        // Float alpha: a signalling NaN with payload, negative zero, or random bits.
        const uint32_t k = rng.below(3);
        // Integer exports always reach the random branch, and only the low bytes of that value
        // count for them.
        const uint32_t alpha = e.bytes == 4 && k == 0   ? 0x7FA00123u
                               : e.bytes == 4 && k == 1 ? 0x80000000u
                                                        : uint32_t(rng.next());
        runOne(e, w, h, alpha, rng);
        if (HasFatalFailure()) return;
      }
    // Sixteen consecutive widths give every remainder modulo 16, and so modulo 2, 4 and 8 too,
    // after at least 64 pixels.
    for (int32_t w = 64; w < 80; ++w) {
      runOne(e, w, 2, uint32_t(rng.next()), rng);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(GrayToRGB, OnePixelAndWidthFive) {
  const float g[5] = {-0.0f, 1.5f, 2.5f, -3.0f, 4.0f};
  float out[20];
  // The one-pixel call may write only 16 bytes, so `out[4]` must still read 0x11111111 afterwards.
  std::memset(out, 0x11, sizeof out);
  const float alpha = 0.25f;
  // Steps are in bytes: five floats make 20, and five pixels of four floats make 80.
  ASSERT_EQ(zoriGrayToRGB_32f_C1C4R(g, 20, out, 80, {1, 1}, alpha), StatusOk);
  const float first[4] = {-0.0f, -0.0f, -0.0f, 0.25f};
  EXPECT_EQ(std::memcmp(out, first, 16), 0);
  uint32_t untouched;
  std::memcpy(&untouched, &out[4], 4);
  EXPECT_EQ(untouched, 0x11111111u);
  ASSERT_EQ(zoriGrayToRGB_32f_C1C4R(g, 20, out, 80, {5, 1}, alpha), StatusOk);
  for (int x = 0; x < 5; ++x) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(std::memcmp(&out[4 * x + k], &g[x], 4), 0) << x;
    EXPECT_EQ(out[4 * x + 3], alpha);
  }
  const uint8_t b[5] = {0, 1, 128, 254, 255};
  uint8_t rgb[15];
  ASSERT_EQ(zoriGrayToRGB_8u_C1C3R(b, 5, rgb, 15, {5, 1}), StatusOk);
  for (int x = 0; x < 5; ++x)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(rgb[3 * x + k], b[x]);
}

TEST(GrayToRGB, CheckOrderNothingWrittenNoAllocation) {
  for (const ColorExport& e : kExports) {
    SCOPED_TRACE(e.name);
    // Both buffers are sized for the widest case, 4-byte samples with four channels: 8 pixels take
    // 32 source bytes and 128 destination bytes per row. Narrower exports use the same steps and
    // fill only part of each row.
    std::vector<uint8_t> src(8 * 4 * 2, 3);
    test::GuardedPlane dst(8 * 4 * 4, 2);
    dst.fill(0x5A);
    struct Args {
      const void* src;
      void* dst;
      RoiSize roi;
    };
    const Args valid{src.data(), dst.data(), {8, 2}};
    auto call = [&](const Args& a) { return e.call(a.src, 32, a.dst, 128, a.roi, 9); };
    // The case with a null source and zero width has two faults at once, so its expected status
    // fixes that pointers are checked before the size.
    test::expectCheckOrder<Args>(
        valid, call,
        {{"pSrc null", [](Args& a) { a.src = nullptr; }, StatusNullPointer},
         {"pDst null", [](Args& a) { a.dst = nullptr; }, StatusNullPointer},
         {"pSrc null and width 0", [](Args& a) { a.src = nullptr, a.roi.width = 0; }, StatusNullPointer},
         {"width 0", [](Args& a) { a.roi.width = 0; }, StatusBadSize},
         {"height 0", [](Args& a) { a.roi.height = 0; }, StatusBadSize},
         {"height -7", [](Args& a) { a.roi.height = -7; }, StatusBadSize}},
        [&] {
          return dst.contents() == std::vector<uint8_t>(128 * 2, 0x5A) ? ::testing::AssertionSuccess()
                                                                       : ::testing::AssertionFailure() << "written";
        });
    // This valid call comes last because it overwrites the 0x5A fill that the preceding check
    // depends on.
    EXPECT_NO_ALLOCATION(EXPECT_EQ(call(valid), StatusOk));
  }
}

}  // namespace
}  // namespace zorcc

// Packed YCbCr 4:2:2 to gray: every pixel's luma byte, the half pair's luma
// for an odd width, and no chroma byte read.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/guarded_plane.h"
#include "zorcc.h"

namespace zorcc {
namespace {

using test::Flush;
using test::GuardedPlane;

// Each case builds a guarded source plane of two bytes per pixel and a guarded gray plane, calls
// the conversion, and expects output pixel x to equal source byte 2 * x of its row. The helper
// here does that for one size, placement and direction, and the first test sweeps it over widths,
// heights and placements. The other tests call the export directly to pin what the sweep can't
// show: where reading stops on an odd width, independence from chroma, the order of argument
// checks, and that a valid call allocates nothing.
void runGray(int32_t w, int32_t h, int placement, int64_t pad, Flush flush, bool flip, uint64_t seed) {
  SCOPED_TRACE("w=" + std::to_string(w) + " h=" + std::to_string(h) + " placement=" + std::to_string(placement) +
               " flush=" + std::to_string(int(flush)) + (flip ? " flipped" : ""));
  GuardedPlane src(2 * int64_t(w), h, pad, placement, flush);
  GuardedPlane dst(w, h, (pad * 3) % 7, (placement * 5) % 16, flush);
  src.fillRandom(seed);
  dst.fillRandom(seed + 1);
  // A flipped call gets the last row and a negative step, so call row y is plane row h - 1 - y;
  // the comparison below uses the same mapping.
  const uint8_t* first = flip ? src.row(h - 1) : src.row(0);
  const int32_t step = flip ? -src.step32() : src.step32();
  ASSERT_EQ(zoriYCbCr422ToGray_8u_C2C1R(first, step, dst.data(), dst.step32(), {w, h}), StatusOk);
  ASSERT_TRUE(src.intact());
  ASSERT_TRUE(dst.intact());
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* s = src.row(flip ? h - 1 - y : y);
    for (int32_t x = 0; x < w; ++x) ASSERT_EQ(dst.row(y)[x], s[2 * x]) << x << "," << y;
  }
}

TEST(YCbCr422ToGray, EveryWidthHeightAndPlacement) {
  for (int32_t w = 1; w <= 67; ++w)
    for (int32_t h = 1; h <= 4; ++h) {
      // Sums of w and h cycle through the three flush kinds: w=1, h=2 gives End, w=1, h=3 gives
      // Start, w=1, h=1 gives None.
      const Flush flush = (w + h) % 3 == 0 ? Flush::End : (w + h) % 3 == 1 ? Flush::Start : Flush::None;
      runGray(w, h, (w * 7 + h) % 16, (w + h) % 5, flush, false, uint64_t(w * 10 + h));
      // A failed ASSERT returns from the helper only, so the sweep has to stop itself here.
      if (HasFatalFailure()) return;
    }
  for (int placement = 0; placement < 16; ++placement) {
    runGray(21 + placement, 3, placement, placement % 4, Flush::None, placement % 2 == 0, uint64_t(placement));
    if (HasFatalFailure()) return;
  }
}

TEST(YCbCr422ToGray, OddWidthNeverReadsTheHalfPairChroma) {
  // Width 5: bytes 0, 2, 4, 6, 8. The row is cut after byte 8 and flush
  // against an inaccessible page, so reading byte 9 would fault.
  GuardedPlane src(9, 1, 0, 0, Flush::End);
  for (int i = 0; i < 9; ++i) src.data()[i] = uint8_t(10 + i);
  GuardedPlane dst(5, 1);
  // The step is the nominal 10 bytes although the plane holds 9; with one row it leads to no
  // second row.
  ASSERT_EQ(zoriYCbCr422ToGray_8u_C2C1R(src.data(), 10, dst.data(), 5, {5, 1}), StatusOk);
  EXPECT_EQ(dst.contents(), (std::vector<uint8_t>{10, 12, 14, 16, 18}));
  // Width 6: four pixels by the kernel, then the pair of bytes 8 to 11.
  GuardedPlane six(12, 1);
  for (int i = 0; i < 12; ++i) six.data()[i] = uint8_t(i);
  GuardedPlane out(6, 1);
  ASSERT_EQ(zoriYCbCr422ToGray_8u_C2C1R(six.data(), 12, out.data(), 6, {6, 1}), StatusOk);
  EXPECT_EQ(out.contents(), (std::vector<uint8_t>{0, 2, 4, 6, 8, 10}));
}

TEST(YCbCr422ToGray, OutputDependsOnLumaAlone) {
  std::vector<uint8_t> a(2 * 37), b(2 * 37), ga(37), gb(37);
  for (size_t i = 0; i < a.size(); ++i) {
    a[i] = uint8_t(i * 13);
    // Luma bytes stay equal and chroma bytes are complemented, so each chroma byte differs: at
    // i=1, 13 becomes 242.
    b[i] = i % 2 == 0 ? a[i] : uint8_t(~a[i]);
  }
  ASSERT_EQ(zoriYCbCr422ToGray_8u_C2C1R(a.data(), 74, ga.data(), 37, {37, 1}), StatusOk);
  ASSERT_EQ(zoriYCbCr422ToGray_8u_C2C1R(b.data(), 74, gb.data(), 37, {37, 1}), StatusOk);
  EXPECT_EQ(ga, gb);
}

TEST(YCbCr422ToGray, CheckOrderAndNoAllocation) {
  std::vector<uint8_t> src(64, 1);
  GuardedPlane dst(8, 2);
  dst.fill(0x77);
  struct Args {
    const uint8_t* src;
    uint8_t* dst;
    RoiSize roi;
  };
  const Args valid{src.data(), dst.data(), {8, 2}};
  auto call = [&](const Args& a) { return zoriYCbCr422ToGray_8u_C2C1R(a.src, 16, a.dst, 8, a.roi); };
  // The case with two faults fixes the order: a null source must be reported even when the width
  // is also 0.
  test::expectCheckOrder<Args>(
      valid, call,
      {{"pSrc null", [](Args& a) { a.src = nullptr; }, StatusNullPointer},
       {"pDst null", [](Args& a) { a.dst = nullptr; }, StatusNullPointer},
       {"pSrc null and width 0", [](Args& a) { a.src = nullptr, a.roi.width = 0; }, StatusNullPointer},
       {"width 0", [](Args& a) { a.roi.width = 0; }, StatusBadSize},
       {"height 0", [](Args& a) { a.roi.height = 0; }, StatusBadSize},
       {"width -5", [](Args& a) { a.roi.width = -5; }, StatusBadSize}},
      [&] {
        // The plane is 8 by 2, hence 16 bytes, which must still hold the fill value after a
        // rejected call.
        return dst.contents() == std::vector<uint8_t>(16, 0x77) ? ::testing::AssertionSuccess()
                                                                : ::testing::AssertionFailure() << "written";
      });
  const uint64_t before = test::allocationCount();
  EXPECT_EQ(call(valid), StatusOk);
  // Without a working counter only the status is checked.
  if (test::allocationCountingAvailable()) {
    EXPECT_EQ(test::allocationCount() - before, 0u);
  }
}

}  // namespace
}  // namespace zorcc

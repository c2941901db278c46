// Two-plane 4:2:0 to packed YCbCr422 with vertical filters, whole frame and
// in bands: every output byte against a model of the row kinds, the rows
// each band writes and reads, and the argument checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/guarded_plane.h"
#include "ycbcr_layout/filtered_frame.h"
#include "zorcc.h"

namespace zorcc::test {
namespace {

using namespace filtered_frame;

// Frame luma rows and frame chroma rows one band reads, inclusive.
struct RowRange {
  int first, last;
  // Both ends belong to the range, hence the + 1: {0, 2} is three rows.
  int count() const { return last - first + 1; }
  bool has(int r) const { return r >= first && r <= last; }
};

// A vertical filter needs one luma row above and one below each row it writes, so this is the
// range of written() widened by one row at each end that is not the frame's edge. A Middle band at
// r0 = 4 with h = 2 writes rows 2..3 and so reads 1..4. A Top band of two rows reaches row 2,
// beyond its own region.
RowRange lumaRead(const BandSpec& b, int frameHeight) {
  switch (b.band) {
    case Top: return b.h == 2 ? RowRange{0, 2} : RowRange{0, b.h - 2};
    case Middle: return {b.r0 - 3, b.r0 + b.h - 2};
    case Bottom: return {b.r0 - 3, b.r0 + b.h - 1};
    default: return {0, frameHeight - 1};
  }
}
// Output rows 2k and 2k + 1 mix chroma rows k and k + 1. A Middle band at r0 = 4 with h = 2 writes
// rows 2..3, which is pair k = 1, and so reads chroma rows 1..2. A Bottom band ends on the frame's
// last chroma row, as its last pair has no further row to mix in.
RowRange chromaRead(const BandSpec& b, int frameHeight) {
  const int k0 = b.r0 / 2;
  switch (b.band) {
    case Top: return b.h == 2 ? RowRange{0, 1} : RowRange{0, b.h / 2 - 1};
    case Middle:
    case Bottom: return {k0 - 1, k0 + b.h / 2 - 1};
    default: return {0, frameHeight / 2 - 1};
  }
}
// A band holds back its last two rows, since their filter needs rows of the next band, and that
// band writes them first. Split {4, 2, 2, 6} therefore writes rows 0..1, 2..3, 4..5 and 6..13,
// with no gap or overlap. Bottom has no successor and runs to its end; a Top band of two rows
// holds nothing back.
RowRange written(const BandSpec& b) {
  switch (b.band) {
    case Top: return b.h == 2 ? RowRange{0, 1} : RowRange{0, b.h - 3};
    case Middle: return {b.r0 - 2, b.r0 + b.h - 3};
    case Bottom: return {b.r0 - 2, b.r0 + b.h - 1};
    // An odd last row is left unwritten: h = 5 gives rows 0..3.
    default: return {0, (b.h & ~1) - 1};
  }
}

// Output row r, byte j (Y at even bytes, Cb and Cr alternating at odd ones),
// as the band computes it. The frame's height decides its first and last
// rows; a whole band covers the frame.
uint8_t expectedByte(const Frame& f, const BandSpec& b, int r, int j) {
  const int w = f.width & ~1;
  const int H = b.band == Whole ? (f.height & ~1) : f.height;
  // One index serves both kinds of byte: pixel x for even j, and byte x of the interleaved chroma
  // row for odd j, so j = 1 and 3 take chroma bytes 0 and 1.
  const int x = j / 2;
  const bool edgeRow = (b.band == Top && r <= 1) || (b.band == Bottom && r >= H - 2);
  const bool wholeEdge = b.band == Whole && (r <= 1 || r >= H - 2);
  // Columns below blockEnd use nested rounded means, the rest a single sum. For w = 46, a band's
  // two rows at the frame's edge switch at column 40 and its other rows at column 32. The first
  // and last two rows of a whole frame have no block columns.
  const int blockEnd = wholeEdge ? 0 : edgeRow ? (w & ~7) : (w & ~31);
  const bool block = x < blockEnd;
  if (j % 2 == 0) {
    const int m = f.Y(r, x);
    if (b.band == Whole) {
      // The missing neighbour at the frame's edge is replaced by the row itself, which gives m the
      // weight 3.
      if (r == 0) return sat((3 * m + f.Y(1, x) + 4) >> 2);
      if (r == H - 1) return sat((3 * m + f.Y(r - 1, x) + 4) >> 2);
      const int u = f.Y(r - 1, x), d = f.Y(r + 1, x);
      return block ? P(u, m, d) : B(u, m, d);
    }
    if (b.band == Top && r == 0) {
      const int d = f.Y(1, x);
      // The two forms round differently: m = 5 and d = 6 give 6 in block columns, but (15 + 6) >>
      // 2 = 5 after them.
      return block ? R(R(d, m), m) : uint8_t((3 * m + d) >> 2);
    }
    if (b.band == Bottom && r == H - 1) {
      const int u = f.Y(r - 1, x);
      return block ? R(R(u, m), m) : uint8_t((3 * m + u) >> 2);
    }
    const int u = f.Y(r - 1, x), d = f.Y(r + 1, x);
    return block ? P(u, m, d) : S(u, m, d);
  }
  // Chroma byte x of the pair's chroma row: the mean of chroma rows k and
  // k + 1; the frame's last pair repeats the one above; a frame of two rows
  // copies its chroma row.
  if (b.band == Whole && H == 2) return uint8_t(f.C(0, x));
  int k = r / 2;
  // With H = 8, rows 6 and 7 start at k = 3 and step back to 2, so they mix chroma rows 2 and 3
  // just as rows 4 and 5 do. This needs at least two chroma rows, which is why the two-row frame
  // returns earlier.
  if (k == H / 2 - 1) --k;
  const int c0 = f.C(k, x), c1 = f.C(k + 1, x);
  // Block columns round halves up and the others truncate: chroma 3 and 4 give 4 or 3.
  return block ? R(c0, c1) : T(c0, c1);
}

StatusCode call(const uint8_t* y, int32_t yStep, const uint8_t* c, int32_t cStep, uint8_t* d,
                int32_t dStep, RoiSize roi, uint32_t position) {
  return zoriYCbCr420ToYCbCr422_Filter_8u_P2C2R(y, yStep, c, cStep, d, dStep, roi, position);
}

// Runs one band with sources that hold exactly the rows it may read, into a
// frame-sized destination, and checks that it wrote exactly its rows.
void expectBand(const Frame& f, const BandSpec& b, GuardedPlane& dst, Flush flush, int pad) {
  SCOPED_TRACE(::testing::Message() << "band " << b.band << " r0 " << b.r0 << " h " << b.h);
  const RowRange ly = lumaRead(b, f.height), lc = chromaRead(b, f.height), out = written(b);
  GuardedPlane y = copyRows(f.y, f.width, ly.first, ly.count(), pad, flush);
  GuardedPlane c = copyRows(f.cbcr, f.cbcrBytes(), lc.first, lc.count(), pad, flush);
  // Taken anew for each band, so rows that earlier bands wrote into the same destination must
  // survive this call as well.
  const std::vector<uint8_t> before = dst.contents();
  // The pointers name the first row of the band's region, not the first row it reads. For a Middle
  // band at r0 = 4 the luma copy starts at frame row 1, so row 3 of the copy is passed, and the
  // call reaches back from there. A failed ASSERT leaves only this function; the caller's loop
  // goes on.
  ASSERT_EQ(call(y.row(b.r0 - ly.first), y.step32(), c.row(b.r0 / 2 - lc.first), c.step32(),
                 dst.row(b.r0), dst.step32(), RoiSize{f.width, b.h}, b.band),
            StatusOk);
  const std::vector<uint8_t> after = dst.contents();
  const int w = f.width & ~1;
  for (int r = 0; r < f.height; ++r) {
    for (int j = 0; j < 2 * f.width; ++j) {
      const size_t at = size_t(r) * size_t(2 * f.width) + size_t(j);
      // Besides the rows outside the band, the last pixel of an odd width must stay as it was: at
      // width 33, bytes 64 and 65 of each row.
      const uint8_t want = out.has(r) && j < 2 * w ? expectedByte(f, b, r, j) : before[at];
      ASSERT_EQ(int(after[at]), int(want)) << "row " << r << " byte " << j;
    }
  }
  EXPECT_TRUE(dst.intact());
}

// The widths cross the 32-column block boundary twice, with every tail length between, and the odd
// heights check that the last row is left alone.
TEST(FilterPacked, WholeFrameMatchesRowKinds) {
  for (int height : {2, 3, 4, 5, 6, 7, 8, 12}) {
    for (int width = 2; width <= 72; ++width) {
      SCOPED_TRACE(::testing::Message() << width << " x " << height);
      const Frame f = Frame::random(width, height, uint64_t(width * 131 + height));
      const Flush flush = (width + height) % 3 == 0 ? Flush::End : (width % 3 == 0 ? Flush::Start : Flush::None);
      const int pad = (width % 4) * 3;
      GuardedPlane dst(2 * width, height, pad, width % 16, flush == Flush::End ? Flush::Start : Flush::End);
      dst.fillRandom(uint64_t(width));
      expectBand(f, BandSpec{Whole, 0, height}, dst, flush, pad);
    }
  }
}

TEST(FilterPacked, BandsWriteAndReadTheirRows) {
  // Each split starts with at least four rows, because the band after Top reads from r0 - 3 and
  // writes from r0 - 2.
  const std::vector<std::vector<int>> splits = {
      {4, 4}, {4, 2, 2, 6}, {6, 8, 10}, {4, 12}, {8, 2}, {10, 4, 4, 4}};
  for (int width : {2, 8, 14, 33, 40, 72, 106}) {
    for (const auto& split : splits) {
      int height = 0;
      for (int h : split) height += h;
      const Frame f = Frame::random(width, height, uint64_t(width * 7 + height));
      GuardedPlane dst(2 * width, height, width % 5, width % 16);
      dst.fillRandom(uint64_t(height));
      int r0 = 0;
      for (size_t i = 0; i < split.size(); ++i) {
        const Band band = i == 0 ? Top : i + 1 == split.size() ? Bottom : Middle;
        const Flush flush = (i + size_t(width)) % 2 ? Flush::Start : Flush::End;
        expectBand(f, BandSpec{band, r0, split[i]}, dst, flush, int(i) * 2);
        r0 += split[i];
      }
    }
  }
}

// At width 6 both rows are computed without block columns, at width 40 entirely with them.
TEST(FilterPacked, TopBandOfTwoRowsWritesBothRows) {
  for (int width : {6, 40}) {
    const Frame f = Frame::random(width, 6, 99);
    GuardedPlane dst(2 * width, 6);
    expectBand(f, BandSpec{Top, 0, 2}, dst, Flush::End, 0);
  }
}

// Worked samples that pin the row kinds independently of the model above.
TEST(FilterPacked, FlatFramesAndWorkedSamples) {
  constexpr int W = 40, H = 8;
  for (uint8_t v : {uint8_t(7), uint8_t(254), uint8_t(255)}) {
    const Frame f = Frame::flat(W, H, v, 77);
    // Pad 0 makes the step equal to the row size, so the literal steps in the calls below hold; 40
    // pixels also have 40 chroma bytes.
    GuardedPlane y = copyRows(f.y, W, 0, H, 0, Flush::None);
    GuardedPlane c = copyRows(f.cbcr, W, 0, H / 2, 0, Flush::None);
    GuardedPlane d(2 * W, H);
    ASSERT_EQ(call(y.data(), W, c.data(), W, d.data(), 2 * W, RoiSize{W, H}, Whole), StatusOk);
    // The offset form lifts a flat value by one: (4 * 7 + 4) >> 2 = 8. For 255 it yields 256,
    // which saturates back to 255.
    const int bumped = v == 255 ? 255 : v + 1;
    for (int r = 0; r < H; ++r)
      for (int x = 0; x < W; ++x) {
        // Only the block columns of the inner rows use nested means, which return equal inputs
        // unchanged.
        const bool keeps = r >= 2 && r <= H - 3 && x < 32;
        EXPECT_EQ(int(d.row(r)[2 * x]), keeps ? v : bumped) << r << "," << x;
        EXPECT_EQ(int(d.row(r)[2 * x + 1]), 77);
      }
    // In bands a flat frame stays flat.
    d.fill(0);
    // Top writes rows 0..1 and Bottom rows 2..7. After the fill with 0, a row that neither wrote
    // would fail the comparison with v.
    ASSERT_EQ(call(y.data(), W, c.data(), W, d.data(), 2 * W, RoiSize{W, 4}, Top), StatusOk);
    ASSERT_EQ(call(y.row(4), W, c.row(2), W, d.row(4), 2 * W, RoiSize{W, 4}, Bottom), StatusOk);
    for (int r = 0; r < H; ++r)
      for (int x = 0; x < W; ++x) EXPECT_EQ(int(d.row(r)[2 * x]), v) << r << "," << x;
  }
  // A frame of two rows: luma rows 10 and 20 give 13 and 18, chroma copied.
  {
    const uint8_t y[2][4] = {{10, 10, 10, 10}, {20, 20, 20, 20}};
    const uint8_t c[4] = {1, 2, 3, 4};
    uint8_t d[2][8] = {};
    ASSERT_EQ(call(y[0], 4, c, 4, d[0], 8, RoiSize{4, 2}, Whole), StatusOk);
    const uint8_t row0[8] = {13, 1, 13, 2, 13, 3, 13, 4}, row1[8] = {18, 1, 18, 2, 18, 3, 18, 4};
    EXPECT_EQ(std::vector<uint8_t>(d[0], d[0] + 8), std::vector<uint8_t>(row0, row0 + 8));
    EXPECT_EQ(std::vector<uint8_t>(d[1], d[1] + 8), std::vector<uint8_t>(row1, row1 + 8));
  }
  // u = 0, m = 5, d = 6: 5 in block columns, 4 truncated, 5 with the offset.
  {
    Frame f = Frame::flat(40, 8, 0, 0);
    for (int x = 0; x < 40; ++x) {
      f.y[size_t(3 * 40 + x)] = 5;
      f.y[size_t(4 * 40 + x)] = 6;
    }
    GuardedPlane y = copyRows(f.y, 40, 0, 8, 0, Flush::None);
    GuardedPlane c = copyRows(f.cbcr, 40, 0, 4, 0, Flush::None);
    GuardedPlane d(80, 8);
    ASSERT_EQ(call(y.data(), 40, c.data(), 40, d.data(), 80, RoiSize{40, 8}, Whole), StatusOk);
    EXPECT_EQ(d.row(3)[0], 5);
    EXPECT_EQ(d.row(3)[2 * 32], 5);
    // This band writes rows 2..5, so row 3 is computed again from the same three luma rows. Column
    // 32 is past the blocks, where a band truncates 16 / 4 to 4 while the whole frame had (16 + 4)
    // >> 2 = 5.
    ASSERT_EQ(call(y.row(4), 40, c.row(2), 40, d.row(4), 80, RoiSize{40, 4}, Middle), StatusOk);
    EXPECT_EQ(d.row(3)[0], 5);
    EXPECT_EQ(d.row(3)[2 * 32], 4);
  }
}

TEST(FilterPacked, EveryValueWithTheThreeBitsIsTheWholeFrame) {
  const Frame f = Frame::random(20, 6, 5);
  GuardedPlane y = copyRows(f.y, 20, 0, 6, 0, Flush::None);
  GuardedPlane c = copyRows(f.cbcr, 20, 0, 3, 0, Flush::None);
  GuardedPlane want(40, 6), got(40, 6);
  ASSERT_EQ(call(y.data(), 20, c.data(), 20, want.data(), 40, RoiSize{20, 6}, 21), StatusOk);
  // All of these contain bits 1, 4 and 16, whatever else is set. Values with only some of the
  // three, such as 5, 17 and 20, are expected to be refused in ChecksInOrder.
  for (uint32_t position : {23u, 31u, 0x15u | 0x100u, 0xFFFFFFFFu}) {
    got.fill(0);
    ASSERT_EQ(call(y.data(), 20, c.data(), 20, got.data(), 40, RoiSize{20, 6}, position), StatusOk);
    EXPECT_EQ(got.contents(), want.contents()) << position;
  }
}

// The steps are not part of the arguments; the call below fixes them at 8, 8 and 16.
struct PackedArgs {
  const uint8_t* y;
  const uint8_t* c;
  uint8_t* d;
  RoiSize roi;
  uint32_t position;
};

TEST(FilterPacked, ChecksInOrder) {
  GuardedPlane y(8, 6), c(8, 3), d(16, 6);
  d.fillRandom(3);
  const std::vector<uint8_t> before = d.contents();
  const PackedArgs valid{y.data(), c.data(), d.data(), RoiSize{8, 6}, 21};
  expectCheckOrder(
      valid,
      [&](const PackedArgs& a) { return call(a.y, 8, a.c, 8, a.d, 16, a.roi, a.position); },
      std::vector<CheckCase<PackedArgs>>{
          {"null luma", [](PackedArgs& a) { a.y = nullptr; }, StatusNullPointer},
          {"null chroma", [](PackedArgs& a) { a.c = nullptr; }, StatusNullPointer},
          {"null destination", [](PackedArgs& a) { a.d = nullptr; }, StatusNullPointer},
          {"null before size",
           [](PackedArgs& a) {
             // Two faults at once: the null pointer must be the one reported.
             a.d = nullptr;
             a.roi = {0, 0};
           },
           StatusNullPointer},
          {"width 1", [](PackedArgs& a) { a.roi.width = 1; }, StatusBadSize},
          {"height 1", [](PackedArgs& a) { a.roi.height = 1; }, StatusBadSize},
          {"negative width", [](PackedArgs& a) { a.roi.width = -4; }, StatusBadSize},
          {"size before band",
           [](PackedArgs& a) {
             // Here the size and the band are both bad, and the size status must win.
             a.roi.height = 0;
             a.position = 0;
           },
           StatusBadSize},
          {"band 0", [](PackedArgs& a) { a.position = 0; }, StatusBadArgument},
          {"band 2", [](PackedArgs& a) { a.position = 2; }, StatusBadArgument},
          {"band 5", [](PackedArgs& a) { a.position = 5; }, StatusBadArgument},
          {"band 17", [](PackedArgs& a) { a.position = 17; }, StatusBadArgument},
          {"band 20", [](PackedArgs& a) { a.position = 20; }, StatusBadArgument},
          {"band 3", [](PackedArgs& a) { a.position = 3; }, StatusBadArgument},
      },
      [&] {
        // A refused call must leave the destination's rows and the bytes around them untouched.
        if (d.contents() != before) return ::testing::AssertionFailure() << "destination written";
        return d.intact();
      });
  // Read just before a valid call, so that the count can show the conversion itself allocates
  // nothing; it is compared only where counting is available.
  const uint64_t allocations = allocationCount();
  EXPECT_EQ(call(y.data(), 8, c.data(), 8, d.data(), 16, RoiSize{8, 6}, 21), StatusOk);
  if (allocationCountingAvailable()) {
    EXPECT_EQ(allocationCount(), allocations);
  }
}

}  // namespace
}  // namespace zorcc::test

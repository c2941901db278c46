// Two-plane 4:2:0 to three filtered planes, whole frame and in bands, with
// both kernel sets: every output sample against a model of the row kinds,
// the choice between the sets, the rows each band writes and reads, and the
// argument checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/guarded_plane.h"
#include "ycbcr_layout/filtered_frame.h"
#include "zorcc.h"

namespace zorcc::test {
namespace {

using namespace filtered_frame;

// Both ends are included, so a range whose last is one below its first is empty: {0, -1} counts 0
// rows and has() is false for every row.
struct RowRange {
  int first, last;
  int count() const { return last - first + 1; }
  bool has(int r) const { return r >= first && r <= last; }
};

const RowRange kNoRows{0, -1};

// Frame rows one band writes and reads, inclusive.
RowRange lumaWritten(const BandSpec& band) {
  // An odd band height loses its last row before the formulas run. A band then lags two luma rows
  // behind its own: a top band of 16 stops at row 13 and the band at r0 16 starts at row 14.
  const BandSpec b{band.band, band.r0, band.h & ~1};
  switch (b.band) {
    // With h 2 the general end h - 3 would be -1, an empty range, yet such a band still writes row
    // 0.
    case Top: return b.h == 2 ? RowRange{0, 0} : RowRange{0, b.h - 3};
    case Middle: return {b.r0 - 2, b.r0 + b.h - 3};
    // No band follows the bottom one, so it also takes its own last two rows: r0 8 and h 6 give
    // rows 6 to 13 of a 14-row frame.
    case Bottom: return {b.r0 - 2, b.r0 + b.h - 1};
    default: return {0, b.h - 1};
  }
}
RowRange chromaWritten(const BandSpec& band) {
  const BandSpec b{band.band, band.r0, band.h & ~1};
  // Chroma lags by one row where luma lags by two. With bands of 16, the top writes chroma rows 0
  // to 6 and the middle band at r0 16 writes 7 to 14, so neighbouring bands meet without a gap or
  // an overlap.
  const int k0 = b.r0 / 2;
  switch (b.band) {
    case Top: return b.h == 2 ? kNoRows : RowRange{0, b.h / 2 - 2};
    case Middle: return {k0 - 1, k0 + b.h / 2 - 2};
    case Bottom: return {k0 - 1, k0 + b.h / 2 - 1};
    default: return {0, b.h / 2 - 1};
  }
}
RowRange lumaRead(const BandSpec& b, int frameHeight) {
  // A luma row is computed from the rows above and below it, so the range grows by one each way
  // and is held inside the frame. A middle band at r0 16 with h 16 writes 14 to 29 and may read 13
  // to 30, which leaves out row 31 of its own.
  const RowRange w = lumaWritten(b);
  return {w.first == 0 ? 0 : w.first - 1, w.last + 1 >= frameHeight ? frameHeight - 1 : w.last + 1};
}
RowRange chromaRead(const BandSpec& b, int frameHeight) {
  const RowRange w = chromaWritten(b);
  // The empty range has to leave here: {0, -1} would otherwise grow to {0, 0} and grant the band a
  // chroma row it must not touch.
  if (w.count() == 0) return kNoRows;
  // Chroma row k comes from source rows k and k + 1, so the range grows downwards only. Writing 7
  // to 14 needs 7 to 15. The last row of the frame pairs with the row above instead, which the
  // range already holds.
  return {w.first, w.last + 1 >= frameHeight / 2 ? frameHeight / 2 - 1 : w.last + 1};
}

// Luma row r, column x, as the band computes it with the aligned or the
// unaligned kernels; the frame's height decides its first and last rows.
uint8_t expectedLuma(const Frame& f, const BandSpec& b, bool aligned, int r, int x) {
  const int w = f.width & ~1;
  // Only a whole frame drops an odd last row here. Bands compare against the frame height as
  // given, so the bottom row test below relies on an even frame height.
  const int H = b.band == Whole ? (f.height & ~1) : f.height;
  // Columns in full groups of 16 can follow another formula than the rest. Width 35 gives w 34, so
  // columns 0 to 31 are block columns and 32 and 33 are the remainder.
  const bool block = x < (w & ~15);
  const int m = f.Y(r, x);
  if (b.band == Whole) {
    // Adding 4 before the shift by 2 raises the result by a full 1: a flat 9 gives 40 >> 2 = 10. A
    // flat 255 gives 1024 >> 2 = 256, which is why this row kind needs the clamp.
    if (H == 2) return sat((3 * m + f.Y(1 - r, x) + 4) >> 2);
    // The edge rows have no rounding term, so they truncate: m 5 with a neighbour of 6 gives 21 >>
    // 2 = 5. The weights add up to 4, so the result stays within a byte and a plain cast is
    // enough.
    if (r == 0) return uint8_t((3 * m + f.Y(1, x)) >> 2);
    if (r == H - 1) return uint8_t((3 * m + f.Y(r - 1, x)) >> 2);
    const int u = f.Y(r - 1, x), d = f.Y(r + 1, x);
    return block ? P(u, m, d) : S(u, m, d);
  }
  if (b.band == Top && r == 0) {
    const int d = f.Y(1, x);
    // The aligned set uses the nested form in every column. The unaligned set uses it in block
    // columns only and falls back to the truncating 3:1 weights after them.
    return aligned || block ? R(R(d, m), m) : uint8_t((3 * m + d) >> 2);
  }
  if (b.band == Bottom && r == H - 1) {
    const int u = f.Y(r - 1, x);
    return aligned ? R(R(u, m), m) : uint8_t((3 * m + u) >> 2);
  }
  const int u = f.Y(r - 1, x), d = f.Y(r + 1, x);
  if (aligned) return P(u, m, d);
  // With the unaligned kernels the formula depends on the band as well as the column: top and
  // middle bands switch at the end of the block columns, each with its own block formula, while a
  // bottom band keeps one formula across the row.
  switch (b.band) {
    case Top: return block ? Q(u, m, d) : S(u, m, d);
    case Middle: return block ? P(u, m, d) : S(u, m, d);
    default: return S(u, m, d);
  }
}

// Chroma row k, sample i of plane `plane` (0: Cb, the even bytes of the
// source pairs; 1: Cr, the odd bytes).
uint8_t expectedChroma(const Frame& f, const BandSpec& b, bool aligned, int k, int i, int plane) {
  const int wc = (f.width & ~1) / 2;
  const int H = b.band == Whole ? (f.height & ~1) : f.height;
  const int Hc = H / 2;
  // Sample 3 of Cb is byte 6 of the interleaved row and sample 3 of Cr is byte 7.
  const int byte = 2 * i + plane;
  // A frame of two luma rows has a single chroma row and nothing to pair it with. It is copied,
  // and this must come before the pairing below, where k - 1 would be -1.
  if (b.band == Whole && H == 2) return uint8_t(f.C(0, byte));
  // The last chroma row has no row below, so its pair moves up by one. With Hc 4, rows 2 and 3 are
  // both computed from source rows 2 and 3.
  const bool last = k == Hc - 1;
  const int c0 = f.C(last ? k - 1 : k, byte), c1 = f.C(last ? k : k + 1, byte);
  const bool block = i < (wc & ~15);
  switch (b.band) {
    case Top:
    case Middle: return aligned || block ? R(c0, c1) : T(c0, c1);
    case Bottom: return aligned ? R(c0, c1) : T(c0, c1);
    // In a whole frame the last chroma row keeps the remainder formula even in block columns. The
    // aligned flag plays no part here, nor in the whole-frame luma branch.
    default: return !last && block ? R(c0, c1) : T(c0, c1);
  }
}

struct Destination {
  GuardedPlane y, cb, cr;
  Destination(int width, int height, int pad, int placement, Flush flush = Flush::None)
      : Destination(width, height, pad, pad, placement, flush) {}
  // Luma and chroma take separate pads because their widths differ: at width 65 luma needs 31 more
  // bytes for a step of 96, while the 32-byte chroma rows already fit.
  Destination(int width, int height, int yPad, int cPad, int placement, Flush flush)
      : y(width, height, yPad, placement, flush),
        cb(width / 2, height / 2, cPad, placement, flush),
        cr(width / 2, height / 2, cPad, placement, flush) {
    // Random contents, seeded differently for each plane, let a sample that must stay untouched be
    // told apart from one that was written.
    y.fillRandom(1);
    cb.fillRandom(2);
    cr.fillRandom(3);
  }
  GuardedPlane& plane(int i) { return i == 0 ? y : i == 1 ? cb : cr; }
};

// How the source planes are laid out around the rows a band reads.
struct SourceShape {
  int yPad = 0, cPad = 0;
  int yPlacement = 0, cPlacement = 0;
  Flush flush = Flush::None;
};

StatusCode callSplit(const uint8_t* y, int32_t yStep, const uint8_t* c, int32_t cStep,
                     uint8_t* const d[3], const int32_t dStep[3], RoiSize roi, uint32_t position) {
  return zoriYCbCr420ToYCrCb420_Filter_8u_P2P3R(y, yStep, c, cStep, d, dStep, roi, position);
}

// Runs one band with sources holding exactly the rows it may read; checks
// every destination plane: its rows as the model says, the rest unchanged.
void expectSplitBand(const Frame& f, const BandSpec& b, Destination& dst, const SourceShape& s,
                     bool aligned, int destRowShift = 0) {
  SCOPED_TRACE(::testing::Message() << "band " << b.band << " r0 " << b.r0 << " h " << b.h
                                    << (aligned ? " aligned" : " unaligned"));
  // The call sees copies of just these rows, whereas the expected values are computed from the
  // full frame f.
  const RowRange ly = lumaRead(b, f.height), lc = chromaRead(b, f.height);
  GuardedPlane y = copyRows(f.y, f.width, ly.first, ly.count(), s.yPad, s.flush, s.yPlacement);
  GuardedPlane c = copyRows(f.cbcr, f.cbcrBytes(), lc.first, lc.count(), s.cPad,
                            lc.count() == 0 ? Flush::End : s.flush, s.cPlacement);
  std::vector<uint8_t> before[3];
  // The snapshot is taken anew for each band, so rows finished by earlier bands count as contents
  // that this band must leave alone.
  for (int p = 0; p < 3; ++p) before[p] = dst.plane(p).contents();
  // The pointers name the band's own first row, although a middle or bottom band also writes two
  // luma rows and one chroma row above it.
  uint8_t* const planes[3] = {dst.y.row(b.r0), dst.cb.row(b.r0 / 2), dst.cr.row(b.r0 / 2)};
  const int32_t steps[3] = {dst.y.step32() + destRowShift, dst.cb.step32(), dst.cr.step32()};
  // Source pointers are shifted by where each copy starts. A middle band at r0 16 has luma copied
  // from row 13 and chroma from row 7, so it gets row 3 of one copy and row 1 of the other.
  ASSERT_EQ(callSplit(y.row(b.r0 - ly.first), y.step32(), c.row(b.r0 / 2 - lc.first), c.step32(),
                      planes, steps, RoiSize{f.width, b.h}, b.band),
            StatusOk);
  const int w = f.width & ~1;
  const RowRange lw = lumaWritten(b), cw = chromaWritten(b);
  for (int p = 0; p < 3; ++p) {
    const std::vector<uint8_t> after = dst.plane(p).contents();
    const int rowBytes = int(dst.plane(p).rowBytes());
    const int rows = int(dst.plane(p).rows());
    for (int r = 0; r < rows; ++r)
      for (int i = 0; i < rowBytes; ++i) {
        const size_t at = size_t(r) * size_t(rowBytes) + size_t(i);
        // The old value is the default expectation. It stands for rows outside the written range
        // and for the last luma column of an odd width.
        uint8_t want = before[p][at];
        if (p == 0 && lw.has(r) && i < w) want = expectedLuma(f, b, aligned, r, i);
        if (p > 0 && cw.has(r) && i < w / 2) want = expectedChroma(f, b, aligned, r, i, p - 1);
        ASSERT_EQ(int(after[at]), int(want)) << "plane " << p << " row " << r << " sample " << i;
      }
    EXPECT_TRUE(dst.plane(p).intact()) << "plane " << p;
  }
}

TEST(FilterSplit, WholeFrameMatchesRowKinds) {
  for (int height : {2, 3, 4, 5, 6, 8, 11, 16}) {
    // These widths cover rows shorter than one block, exact multiples of 16 and every remainder in
    // between, for luma and for the half-width chroma alike.
    for (int width = 2; width <= 70; ++width) {
      SCOPED_TRACE(::testing::Message() << width << " x " << height);
      const Frame f = Frame::random(width, height, uint64_t(width * 17 + height));
      SourceShape s;
      s.yPad = width % 5;
      s.cPad = width % 3;
      s.yPlacement = width % 16;
      s.cPlacement = (width * 7) % 16;
      s.flush = width % 2 ? Flush::End : Flush::Start;
      Destination dst(width, height, (width + 1) % 4, (width * 3) % 16,
                      width % 3 == 0 ? Flush::End : Flush::None);
      expectSplitBand(f, BandSpec{Whole, 0, height}, dst, s, false);
    }
  }
  // Whole frames that the aligned test accepts take the same kernel.
  for (int width : {64, 65, 128}) {
    for (int height : {16, 17, 32}) {
      const Frame f = Frame::random(width, height, uint64_t(width + height));
      // At width 65 the pads make the steps 65 + 31 = 96 here and 65 + 15 = 80 for the source
      // luma, multiples of 32 and 16.
      Destination dst(width, height, width == 65 ? 31 : 0, 0, 0, Flush::None);
      SourceShape s;
      s.yPad = width == 65 ? 15 : 0;
      expectSplitBand(f, BandSpec{Whole, 0, height}, dst, s, true);
    }
  }
}

TEST(FilterSplit, UnalignedBandsWriteAndReadTheirRows) {
  const std::vector<std::vector<int>> splits = {
      {4, 4}, {4, 2, 2, 6}, {6, 8, 10}, {2}, {16, 16, 16}, {8, 2}};
  for (int width : {2, 10, 31, 32, 34, 48, 66, 100}) {
    for (const auto& split : splits) {
      int height = 0;
      for (int h : split) height += h;
      if (split.size() == 1) height += 4;  // a lone top band of a taller frame
      const Frame f = Frame::random(width, height, uint64_t(width * 5 + height));
      Destination dst(width, height, width % 3, width % 16);
      int r0 = 0;
      for (size_t i = 0; i < split.size(); ++i) {
        // The first position is tested before the last, so a split with one entry runs as a top
        // band and not as a bottom one.
        const Band band = i == 0 ? Top : i + 1 == split.size() ? Bottom : Middle;
        SourceShape s;
        s.yPad = int(i);
        s.cPad = 3;
        // The luma placement is at least 1, so even the bands of 16 rows stay with the unaligned
        // kernels that the last argument below expects.
        s.yPlacement = int(i) + 1;
        s.cPlacement = width % 16;
        s.flush = (i + size_t(width)) % 2 ? Flush::Start : Flush::End;
        expectSplitBand(f, BandSpec{band, r0, split[i]}, dst, s, false);
        r0 += split[i];
      }
    }
  }
}

TEST(FilterSplit, AlignedBandsCoverWholeRowsWithBlockForms) {
  for (int width : {64, 65, 128}) {
    for (const std::vector<int>& split : {std::vector<int>{16, 16}, std::vector<int>{16, 32, 16}}) {
      int height = 0;
      for (int h : split) height += h;
      const Frame f = Frame::random(width, height, uint64_t(width * 3 + height));
      // Destination steps: multiples of 32.
      Destination dst(width, height, width == 65 ? 31 : 32, 32, 0, Flush::None);
      int r0 = 0;
      for (size_t i = 0; i < split.size(); ++i) {
        const Band band = i == 0 ? Top : i + 1 == split.size() ? Bottom : Middle;
        SourceShape s;
        // Source luma steps need only be multiples of 16, so 80 and 144 occur here, while the
        // chroma pad moves in steps of 32.
        s.yPad = width == 65 ? 15 : int(i % 2) * 16;
        s.cPad = int(i % 2) * 32;
        s.flush = width == 65 || i % 2 ? Flush::Start : Flush::End;
        expectSplitBand(f, BandSpec{band, r0, split[i]}, dst, s, true);
        r0 += split[i];
      }
    }
  }
}

// One broken condition of the aligned test each: those calls take the
// unaligned kernels, which round differently.
TEST(FilterSplit, AnyUnalignedPieceSelectsTheUnalignedKernels) {
  // The aligned field is the expected choice of kernels, which shows through the rounding of the
  // samples. A row may narrow the bands: a height of 17 would put the next band at an odd r0, so
  // that case runs the top band alone.
  struct Case {
    std::string what;
    int width, bandHeight;
    SourceShape source;
    int destPad, destPlacement, destRowShift;
    bool aligned;
    std::vector<Band> bands = {Top, Middle, Bottom};
  };
  const std::vector<Case> cases = {
      {"all aligned", 64, 16, {}, 0, 0, 0, true},
      {"odd width and height", 65, 17, {15, 0, 0, 0, Flush::None}, 0, 0, 0, true, {Top}},
      {"luma step 72", 64, 16, {8, 0, 0, 0, Flush::None}, 0, 0, 0, false},
      {"chroma step 80", 64, 16, {0, 16, 0, 0, Flush::None}, 0, 0, 0, false},
      {"luma plane off by 1", 64, 16, {0, 0, 1, 0, Flush::None}, 0, 0, 0, false},
      {"chroma plane off by 8", 64, 16, {0, 0, 0, 8, Flush::None}, 0, 0, 0, false},
      {"destination steps 16 past 32", 64, 16, {}, 16, 0, 0, false},
      {"destination luma step 80", 64, 16, {}, 0, 0, 16, false},
      {"destination planes off by 4", 64, 16, {}, 0, 4, 0, false},
      {"width 66", 66, 16, {}, 0, 0, 0, false},
      {"height 18", 64, 18, {}, 0, 0, 0, false},
      {"width 128 height 32", 128, 32, {}, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int height = 3 * c.bandHeight;
    const Frame f = Frame::random(c.width, height, 11);
    // A destination luma step of 80 skips rows: give the plane room.
    const int yPad = c.destPad + (c.width == 65 ? 31 : 0);
    Destination dst(c.width, c.destRowShift ? 2 * height : height, yPad, c.destPad, c.destPlacement,
                    Flush::None);
    if (c.destRowShift) {
      // Only the top band here; rows are checked through the longer step.
      GuardedPlane y = copyRows(f.y, c.width, 0, c.bandHeight, 0, Flush::None);
      GuardedPlane cbcr = copyRows(f.cbcr, f.cbcrBytes(), 0, c.bandHeight / 2, 0, Flush::None);
      uint8_t* const planes[3] = {dst.y.data(), dst.cb.data(), dst.cr.data()};
      const int32_t steps[3] = {dst.y.step32() + 16, dst.cb.step32(), dst.cr.step32()};
      ASSERT_EQ(callSplit(y.data(), y.step32(), cbcr.data(), cbcr.step32(), planes, steps,
                          RoiSize{c.width, c.bandHeight}, Top),
                StatusOk);
      // The call's rows lie 80 bytes apart while the plane's own lie 64 apart, so samples are
      // found through the step passed to the call. Row 13 of a 16-row top band is the last one
      // written.
      for (int r = 0; r <= c.bandHeight - 3; ++r)
        for (int x = 0; x < c.width; ++x)
          ASSERT_EQ(int(planes[0][int64_t(r) * steps[0] + x]),
                    int(expectedLuma(f, BandSpec{Top, 0, c.bandHeight}, false, r, x)))
              << r << "," << x;
      continue;
    }
    int r0 = 0;
    for (Band band : c.bands) {
      expectSplitBand(f, BandSpec{band, r0, c.bandHeight}, dst, c.source, c.aligned);
      r0 += c.bandHeight;
    }
  }
}

TEST(FilterSplit, WorkedSamples) {
  // u = 0, m = 5, d = 6 in a top band's inner rows: 5 aligned (block filter),
  // 4 unaligned (cross filter, and the truncating filter in the rest); in a
  // middle band 5 in block columns on both.
  constexpr int W = 64, H = 32;
  // Row 3 is written by the top band (rows 0 to 13) and row 19 by the middle band (rows 14 to 29),
  // so the same three input values meet both kinds of band.
  Frame f = Frame::flat(W, H, 0, 0);
  for (int x = 0; x < W; ++x) {
    f.y[size_t(3 * W + x)] = 5;
    f.y[size_t(4 * W + x)] = 6;
    f.y[size_t(19 * W + x)] = 5;
    f.y[size_t(20 * W + x)] = 6;
  }
  // Chroma pairs (10, 200) over (20, 100): Cb 15, Cr 150.
  f.cbcr[0] = 10;
  f.cbcr[1] = 200;
  f.cbcr[size_t(f.cbcrBytes())] = 20;
  f.cbcr[size_t(f.cbcrBytes()) + 1] = 100;
  // Moving the luma source by one byte is enough to switch the whole call to the unaligned
  // kernels. The chroma sums 30 and 300 are even, so their halves are the same with either set.
  for (int misalign : {0, 1}) {
    GuardedPlane y = copyRows(f.y, W, 0, H, 0, Flush::None, misalign);
    GuardedPlane c = copyRows(f.cbcr, W, 0, H / 2, 0, Flush::None);
    Destination d(W, H, 0, 0);
    uint8_t* const top[3] = {d.y.data(), d.cb.data(), d.cr.data()};
    uint8_t* const middle[3] = {d.y.row(16), d.cb.row(8), d.cr.row(8)};
    const int32_t steps[3] = {W, W / 2, W / 2};
    ASSERT_EQ(callSplit(y.data(), W, c.data(), W, top, steps, RoiSize{W, 16}, Top), StatusOk);
    ASSERT_EQ(callSplit(y.row(16), W, c.row(8), W, middle, steps, RoiSize{W, 16}, Middle), StatusOk);
    EXPECT_EQ(d.y.row(3)[0], misalign ? 4 : 5);
    EXPECT_EQ(d.y.row(19)[0], 5);
    EXPECT_EQ(d.cb.row(0)[0], 15);
    EXPECT_EQ(d.cr.row(0)[0], 150);
  }
  // Flat frames stay flat in every band and set; a whole frame of two rows
  // gains 1 (255 stays).
  for (uint8_t v : {uint8_t(9), uint8_t(255)}) {
    const Frame flat = Frame::flat(W, H, v, 44);
    for (int misalign : {0, 3}) {
      GuardedPlane y = copyRows(flat.y, W, 0, H, 0, Flush::None, misalign);
      GuardedPlane c = copyRows(flat.cbcr, W, 0, H / 2, 0, Flush::None);
      Destination d(W, H, 0, 0);
      const int32_t steps[3] = {W, W / 2, W / 2};
      for (int r0 : {0, 16}) {
        uint8_t* const planes[3] = {d.y.row(r0), d.cb.row(r0 / 2), d.cr.row(r0 / 2)};
        ASSERT_EQ(callSplit(y.row(r0), W, c.row(r0 / 2), W, planes, steps, RoiSize{W, 16},
                            r0 ? Bottom : Top),
                  StatusOk);
      }
      // The top band writes luma rows 0 to 13 and the bottom band 14 to 31, so together they fill
      // the whole plane before this check.
      for (int r = 0; r < H; ++r)
        for (int x = 0; x < W; ++x) ASSERT_EQ(int(d.y.row(r)[x]), v);
      for (int k = 0; k < H / 2; ++k)
        for (int i = 0; i < W / 2; ++i) ASSERT_EQ(int(d.cb.row(k)[i]) + int(d.cr.row(k)[i]), 88);
      uint8_t* const planes[3] = {d.y.data(), d.cb.data(), d.cr.data()};
      // This call overwrites rows 0 and 1, so it has to follow the flatness checks. Only the
      // two-row whole frame rounds up: (4 * 9 + 4) >> 2 = 10.
      ASSERT_EQ(callSplit(y.data(), W, c.data(), W, planes, steps, RoiSize{W, 2}, Whole), StatusOk);
      EXPECT_EQ(int(d.y.row(0)[0]), v == 255 ? 255 : v + 1);
      EXPECT_EQ(int(d.y.row(1)[W - 1]), v == 255 ? 255 : v + 1);
    }
  }
}

// The arguments of one call, for a case to spoil. The flags stand in for the two arrays, since an
// array member cannot itself be null.
struct SplitArgs {
  const uint8_t* y;
  const uint8_t* c;
  bool nullArray;
  uint8_t* planes[3];
  RoiSize roi;
  uint32_t position;
  bool nullSteps = false;
};

// The cases with two faults fix the order through the status that wins: null sources or plane
// array, then a size of 0, then the step array and plane pointers, then a size of 1, and the band
// last.
TEST(FilterSplit, ChecksInOrder) {
  GuardedPlane y(8, 6), c(8, 3);
  Destination d(8, 6, 0, 0);
  std::vector<uint8_t> before[3];
  for (int p = 0; p < 3; ++p) before[p] = d.plane(p).contents();
  const int32_t steps[3] = {8, 4, 4};
  const SplitArgs valid{y.data(), c.data(), false, {d.y.data(), d.cb.data(), d.cr.data()}, {8, 6}, 4};
  auto run = [&](const SplitArgs& a) {
    return callSplit(a.y, 8, a.c, 8, a.nullArray ? nullptr : a.planes, a.nullSteps ? nullptr : steps, a.roi,
                     a.position);
  };
  expectCheckOrder(
      valid, run,
      std::vector<CheckCase<SplitArgs>>{
          {"null luma", [](SplitArgs& a) { a.y = nullptr; }, StatusNullPointer},
          {"null chroma", [](SplitArgs& a) { a.c = nullptr; }, StatusNullPointer},
          {"null plane array", [](SplitArgs& a) { a.nullArray = true; }, StatusNullPointer},
          {"null array before size",
           [](SplitArgs& a) {
             a.nullArray = true;
             a.roi.width = 0;
           },
           StatusNullPointer},
          {"width 0 before null plane",
           [](SplitArgs& a) {
             a.roi.width = 0;
             a.planes[2] = nullptr;
           },
           StatusBadSize},
          {"height 0 before null plane",
           [](SplitArgs& a) {
             a.roi.height = 0;
             a.planes[0] = nullptr;
           },
           StatusBadSize},
          {"width 0 before null step array",
           [](SplitArgs& a) {
             a.roi.width = 0;
             a.nullSteps = true;
           },
           StatusBadSize},
          {"null step array", [](SplitArgs& a) { a.nullSteps = true; }, StatusNullPointer},
          {"null step array before width 1",
           [](SplitArgs& a) {
             a.nullSteps = true;
             a.roi.width = 1;
           },
           StatusNullPointer},
          {"null plane 0", [](SplitArgs& a) { a.planes[0] = nullptr; }, StatusNullPointer},
          {"null plane 1", [](SplitArgs& a) { a.planes[1] = nullptr; }, StatusNullPointer},
          {"width 1 after null plane",
           [](SplitArgs& a) {
             // Width 1 passes the test for 0 and is refused only after the plane pointers, so the
             // null plane decides the status.
             a.roi.width = 1;
             a.planes[2] = nullptr;
           },
           StatusNullPointer},
          {"width 1", [](SplitArgs& a) { a.roi.width = 1; }, StatusBadSize},
          {"height 1", [](SplitArgs& a) { a.roi.height = 1; }, StatusBadSize},
          {"size before band",
           [](SplitArgs& a) {
             a.roi.height = 1;
             a.position = 0;
           },
           StatusBadSize},
          {"band 0", [](SplitArgs& a) { a.position = 0; }, StatusBadArgument},
          {"band 5", [](SplitArgs& a) { a.position = 5; }, StatusBadArgument},
          {"band 17", [](SplitArgs& a) { a.position = 17; }, StatusBadArgument},
      },
      [&] {
        // A refused call must leave all three destination planes and their surroundings as they
        // were.
        for (int p = 0; p < 3; ++p) {
          if (d.plane(p).contents() != before[p])
            return ::testing::AssertionFailure() << "plane " << p << " written";
          if (!d.plane(p).intact()) return d.plane(p).intact();
        }
        return ::testing::AssertionSuccess();
      });
  uint8_t* const planes[3] = {d.y.data(), d.cb.data(), d.cr.data()};
  // The count is read directly before the call and compared directly after it, so only allocations
  // made during the call can change it.
  const uint64_t allocations = allocationCount();
  EXPECT_EQ(callSplit(y.data(), 8, c.data(), 8, planes, steps, RoiSize{8, 6}, 21), StatusOk);
  if (allocationCountingAvailable()) {
    EXPECT_EQ(allocationCount(), allocations);
  }
}

}  // namespace
}  // namespace zorcc::test

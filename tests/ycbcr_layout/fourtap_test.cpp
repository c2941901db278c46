// Four-tap interpolated 4:2:0 to planar 4:2:2: every destination sample
// against the filter model with clamped row indices, luma copied, the cut
// column and rows untouched, nothing outside the planes touched, checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/guarded_plane.h"
#include "zorcc.h"

namespace zorcc::test {
namespace {

// The chroma layout of the source: one interleaved plane, or two planes with Cb or Cr first. The
// destination order is Cb, then Cr for all three.
enum class Source { TwoPlane, YCbCr, YCrCb };

struct Export {
  const char* name;
  Source source;
};
const Export kExports[] = {{"P2P3R", Source::TwoPlane}, {"YCbCr P3R", Source::YCbCr}, {"YCrCb P3R", Source::YCrCb}};

// The destination chroma column of n source rows c: even rows the source
// rows, odd rows the filter over clamped neighbours.
std::vector<uint8_t> modelColumn(const std::vector<int>& c) {
  const int n = int(c.size());
  // Indices outside the column repeat its end rows: with four rows, at(-1) is row 0 and both at(4)
  // and at(5) are row 3.
  auto at = [&](int m) { return c[size_t(m < 0 ? 0 : m >= n ? n - 1 : m)]; };
  std::vector<uint8_t> d(size_t(2 * n));
  for (int m = 0; m < n; ++m) {
    d[size_t(2 * m)] = uint8_t(c[size_t(m)]);
    // The weights -1, 9, 9, -1 add up to 16, so a flat column is unchanged. The sum can leave the
    // byte range on both sides and is clamped after the shift. At the last row the clamped
    // neighbours reduce it to 17 * c3 - c2 + 8.
    const int v = (9 * (at(m) + at(m + 1)) - (at(m - 1) + at(m + 2)) + 8) >> 4;
    d[size_t(2 * m + 1)] = uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
  }
  return d;
}

// Owns the planes of one image: two for an interleaved source, otherwise three.
struct Planes {
  std::vector<std::unique_ptr<GuardedPlane>> p;
  GuardedPlane& operator[](size_t i) { return *p[i]; }
};

StatusCode callExport(Source s, const uint8_t* const src[3], const int32_t srcStep[3], uint8_t* const dst[3],
                      const int32_t dstStep[3], RoiSize roi) {
  // The two-plane call takes its source pointers and steps one by one. A null src is therefore
  // turned into null pointers, but srcStep is read here and must not be null for that source. The
  // planar calls receive both arrays as they are.
  switch (s) {
    case Source::TwoPlane:
      return zoriYCbCr420ToYCbCr422_Filter_8u_P2P3R(src ? src[0] : nullptr, srcStep[0], src ? src[1] : nullptr,
                                                    srcStep[1], dst, dstStep, roi);
    case Source::YCbCr: return zoriYCbCr420ToYCbCr422_Filter_8u_P3R(src, srcStep, dst, dstStep, roi);
    default: return zoriYCrCb420ToYCbCr422_Filter_8u_P3R(src, srcStep, dst, dstStep, roi);
  }
}

// Source planes of a W x H region: luma, and either one interleaved chroma
// plane or two chroma planes of W/2 x H/2.
Planes makeSource(const Export& e, int W, int H, int pad, int placement, Flush flush, uint64_t seed) {
  // Each plane gets its own pad, placement and seed, so swapped planes or a step taken from the
  // wrong plane show up as wrong samples.
  Planes s;
  s.p.push_back(std::make_unique<GuardedPlane>(W, H, pad, placement, flush));
  if (e.source == Source::TwoPlane) {
    s.p.push_back(std::make_unique<GuardedPlane>(2 * (W / 2), H / 2, pad + 1, (placement + 3) % 16, flush));
  } else {
    for (int i = 1; i < 3; ++i)
      s.p.push_back(std::make_unique<GuardedPlane>(W / 2, H / 2, pad + i, (placement + 5 * i) % 16, flush));
  }
  for (auto& g : s.p) g->fillRandom(seed++);
  return s;
}

// Source chroma sample (row m, column x) of destination plane `plane` (1 Cb, 2 Cr).
int sourceChroma(const Export& e, Planes& s, int plane, int m, int x) {
  switch (e.source) {
    // Cb is byte 2 * x and Cr the byte after it, so plane - 1 picks the one within the pair.
    case Source::TwoPlane: return s[1].row(m)[2 * x + plane - 1];
    case Source::YCbCr: return s[size_t(plane)].row(m)[x];
    // With Cr stored first, 3 - plane swaps the indices: Cb is read from source plane 2 and Cr
    // from plane 1.
    default: return s[size_t(3 - plane)].row(m)[x];
  }
}

void expectFourTap(const Export& e, int W, int H, int pad, int placement, Flush flush, uint64_t seed) {
  SCOPED_TRACE(::testing::Message() << e.name << " " << W << " x " << H << " pad " << pad << " placement "
                                    << placement);
  Planes src = makeSource(e, W, H, pad, placement, flush, seed);
  Planes dst;
  dst.p.push_back(std::make_unique<GuardedPlane>(W, H, pad % 3, (placement * 7) % 16, flush));
  for (int i = 1; i < 3; ++i)
    dst.p.push_back(std::make_unique<GuardedPlane>(W / 2, H, (pad + i) % 4, (placement + i) % 16,
                                                   flush == Flush::End ? Flush::Start : Flush::End));
  for (auto& g : dst.p) g->fillRandom(seed + 50);
  std::vector<std::vector<uint8_t>> before;
  for (auto& g : dst.p) before.push_back(g->contents());
  const uint8_t* const sp[3] = {src[0].data(), src[1].data(), src.p.size() > 2 ? src[2].data() : nullptr};
  const int32_t ss[3] = {src[0].step32(), src[1].step32(), src.p.size() > 2 ? src[2].step32() : 0};
  uint8_t* const dp[3] = {dst[0].data(), dst[1].data(), dst[2].data()};
  const int32_t ds[3] = {dst[0].step32(), dst[1].step32(), dst[2].step32()};
  ASSERT_EQ(callExport(e.source, sp, ss, dp, ds, RoiSize{W, H}), StatusOk);
  // Odd columns are cut and rows are cut to a multiple of 8. H 15 gives h 8 and n 4, so only four
  // of the seven source chroma rows count.
  const int w = W & ~1, h = H & ~7, n = h / 2;
  for (int r = 0; r < H; ++r)
    for (int x = 0; x < W; ++x) {
      // Saved contents are packed without padding, hence the index r * W + x.
      const uint8_t want = r < h && x < w ? src[0].row(r)[x] : before[0][size_t(r * W + x)];
      ASSERT_EQ(dst[0].row(r)[x], want) << "luma " << r << "," << x;
    }
  for (int plane = 1; plane < 3; ++plane)
    for (int x = 0; x < W / 2; ++x) {
      std::vector<int> column;
      // The column ends at row n - 1 even when the source has more rows, so the model repeats that
      // row at the bottom edge and expects no influence from the rows beyond it.
      for (int m = 0; m < n; ++m) column.push_back(sourceChroma(e, src, plane, m, x));
      const std::vector<uint8_t> want = modelColumn(column);
      for (int r = 0; r < H; ++r)
        ASSERT_EQ(dst[size_t(plane)].row(r)[x], r < h ? want[size_t(r)] : before[size_t(plane)][size_t(r * (W / 2) + x)])
            << "plane " << plane << " row " << r << " column " << x;
    }
  for (auto& g : dst.p) EXPECT_TRUE(g->intact());
  for (auto& g : src.p) EXPECT_TRUE(g->intact());
}

TEST(FourTap, EverySizeAgainstTheFilterModel) {
  for (const Export& e : kExports)
    for (int H : {8, 9, 12, 15, 16, 24})
      for (int W = 2; W <= 75; ++W) {
        const Flush flush = (W + H) % 3 == 0 ? Flush::End : (W % 2 ? Flush::Start : Flush::None);
        // H is below 64, so W * 64 + H gives every size its own seed.
        expectFourTap(e, W, H, (W + H) % 4, (W * 5 + H) % 16, flush, uint64_t(W * 64 + H));
      }
}

TEST(FourTap, WorkedSamples) {
  // H = 8 with four chroma rows; the largest and smallest sums clamp.
  auto column = [](std::vector<int> rows) {
    uint8_t y[8][2] = {}, cb[4], cr[4] = {}, dy[8][2], dcb[8], dcr[8];
    for (int m = 0; m < 4; ++m) cb[m] = uint8_t(rows[size_t(m)]);
    const uint8_t* const s[3] = {y[0], cb, cr};
    const int32_t ss[3] = {2, 1, 1};
    uint8_t* const d[3] = {dy[0], dcb, dcr};
    const int32_t ds[3] = {2, 1, 1};
    EXPECT_EQ(zoriYCbCr420ToYCbCr422_Filter_8u_P3R(s, ss, d, ds, RoiSize{2, 8}), StatusOk);
    return std::vector<int>(dcb, dcb + 8);
  };
  const int c0 = 10, c1 = 50, c2 = 200, c3 = 30;
  EXPECT_EQ(column({c0, c1, c2, c3}),
            (std::vector<int>{c0, (9 * (c0 + c1) - (c0 + c2) + 8) >> 4, c1, (9 * (c1 + c2) - (c0 + c3) + 8) >> 4, c2,
                              (9 * (c2 + c3) - (c1 + c3) + 8) >> 4, c3, (17 * c3 - c2 + 8) >> 4}));
  EXPECT_EQ(column({0, 255, 255, 0})[3], 255);  // 4598 >> 4
  EXPECT_EQ(column({255, 0, 0, 255})[3], 0);    // -502 >> 4 = -32
  // Swapping the chroma planes of a YCrCb source gives the YCbCr result.
  uint8_t y[8][4] = {}, p1[4][2], p2[4][2];
  for (int i = 0; i < 8; ++i) {
    p1[i / 2][i % 2] = uint8_t(i * 37);
    p2[i / 2][i % 2] = uint8_t(250 - i * 11);
  }
  uint8_t a[3][8][4] = {}, b[3][8][4] = {};
  const int32_t ss[3] = {4, 2, 2}, ds[3] = {4, 4, 4};
  // Both arrays describe the same picture: p1 is Cb and p2 is Cr, listed in the order each
  // function expects.
  const uint8_t* const cbcr[3] = {y[0], p1[0], p2[0]};
  const uint8_t* const crcb[3] = {y[0], p2[0], p1[0]};
  uint8_t* const da[3] = {a[0][0], a[1][0], a[2][0]};
  uint8_t* const db[3] = {b[0][0], b[1][0], b[2][0]};
  ASSERT_EQ(zoriYCbCr420ToYCbCr422_Filter_8u_P3R(cbcr, ss, da, ds, RoiSize{4, 8}), StatusOk);
  ASSERT_EQ(zoriYCrCb420ToYCbCr422_Filter_8u_P3R(crcb, ss, db, ds, RoiSize{4, 8}), StatusOk);
  for (int p = 0; p < 3; ++p)
    for (int r = 0; r < 8; ++r)
      EXPECT_EQ(std::vector<uint8_t>(a[p][r], a[p][r] + 2), std::vector<uint8_t>(b[p][r], b[p][r] + 2));
}

// The null flags replace a whole array in the call, while a null entry in s or d stands for a
// single missing plane.
struct FourTapArgs {
  const uint8_t* s[3];
  uint8_t* d[3];
  bool nullSrc = false, nullDst = false;
  RoiSize roi;
  bool nullSrcSteps = false, nullDstSteps = false;
};

TEST(FourTap, ChecksInOrder) {
  for (const Export& e : kExports) {
    SCOPED_TRACE(e.name);
    constexpr int W = 8, H = 8;
    Planes src = makeSource(e, W, H, 0, 0, Flush::None, 1);
    Planes dst;
    dst.p.push_back(std::make_unique<GuardedPlane>(W, H));
    for (int i = 1; i < 3; ++i) dst.p.push_back(std::make_unique<GuardedPlane>(W / 2, H));
    for (auto& g : dst.p) g->fillRandom(8);
    std::vector<std::vector<uint8_t>> before;
    for (auto& g : dst.p) before.push_back(g->contents());
    const int32_t ss[3] = {src[0].step32(), src[1].step32(), src[1].step32()};
    const int32_t ds[3] = {dst[0].step32(), dst[1].step32(), dst[2].step32()};
    // The two-plane source has no third plane. Its entry repeats the second one, and callExport
    // does not pass it on.
    FourTapArgs valid{{src[0].data(), src[1].data(), src.p.size() > 2 ? src[2].data() : src[1].data()},
                      {dst[0].data(), dst[1].data(), dst[2].data()},
                      false,
                      false,
                      {W, H}};
    auto call = [&](const FourTapArgs& a) {
      return callExport(e.source, a.nullSrc ? nullptr : a.s, a.nullSrcSteps ? nullptr : ss,
                        a.nullDst ? nullptr : a.d, a.nullDstSteps ? nullptr : ds, a.roi);
    };
    std::vector<CheckCase<FourTapArgs>> cases = {
        {"null destination array", [](FourTapArgs& a) { a.nullDst = true; }, StatusNullPointer},
        {"width 1", [](FourTapArgs& a) { a.roi.width = 1; }, StatusBadSize},
        {"height 7", [](FourTapArgs& a) { a.roi.height = 7; }, StatusBadSize},
        {"negative width", [](FourTapArgs& a) { a.roi.width = -2; }, StatusBadSize},
    };
    const int sourcePlanes = e.source == Source::TwoPlane ? 2 : 3;
    for (int p = 0; p < sourcePlanes; ++p)
      cases.push_back({"null source plane " + std::to_string(p) + " before size",
                       [p](FourTapArgs& a) {
                         a.s[p] = nullptr;
                         a.roi.height = 0;
                       },
                       StatusNullPointer});
    for (int p = 0; p < 3; ++p)
      cases.push_back({"null destination plane " + std::to_string(p) + " before size",
                       [p](FourTapArgs& a) {
                         a.d[p] = nullptr;
                         a.roi.width = 0;
                       },
                       StatusNullPointer});
    // The step array of a planar side is tested with its plane pointers.
    cases.push_back({"null destination step array before size",
                     [](FourTapArgs& a) {
                       a.nullDstSteps = true;
                       a.roi.width = 0;
                     },
                     StatusNullPointer});
    // A null source array or step array can be passed only to the planar functions. The two-plane
    // one takes steps as plain values, and callExport would read through the null pointer.
    if (e.source != Source::TwoPlane) {
      cases.push_back({"null source array", [](FourTapArgs& a) { a.nullSrc = true; }, StatusNullPointer});
      cases.push_back({"null source step array before size",
                       [](FourTapArgs& a) {
                         a.nullSrcSteps = true;
                         a.roi.height = 0;
                       },
                       StatusNullPointer});
    }
    expectCheckOrder(valid, call, cases, [&] {
      for (size_t i = 0; i < 3; ++i)
        if (dst[i].contents() != before[i]) return ::testing::AssertionFailure() << "plane " << i << " written";
      return ::testing::AssertionSuccess();
    });
    const uint64_t allocations = allocationCount();
    // The valid call writes the destination, so it has to come after the cases that compare the
    // planes with their saved contents.
    EXPECT_EQ(call(valid), StatusOk);
    if (allocationCountingAvailable()) {
      EXPECT_EQ(allocationCount(), allocations);
    }
  }
}

}  // namespace
}  // namespace zorcc::test

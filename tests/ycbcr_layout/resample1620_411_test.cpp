// Planar resamplers between 4:2:0, the 1620 layout and 4:1:1: every chroma
// sample against a model of which columns round and which truncate, luma
// copied, nothing outside the planes touched, and the argument checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/guarded_plane.h"
#include "support/random.h"
#include "zorcc.h"

namespace zorcc::test {
namespace {

using Fn = StatusCode (*)(const uint8_t* const[3], const int32_t[3], uint8_t* const[3], const int32_t[3], RoiSize);

// A chroma plane as a model sees it.
struct Chroma {
  int cols = 0, rows = 0;
  std::vector<uint8_t> v;
  Chroma(int c, int r) : cols(c), rows(r), v(size_t(c) * size_t(r)) {}
  int at(int y, int x) const { return v[size_t(y) * size_t(cols) + size_t(x)]; }
  uint8_t& at(int y, int x) { return v[size_t(y) * size_t(cols) + size_t(x)]; }
};

// The two means differ only when the sum is odd: for 1 and 2, R gives 2 and T gives 1, which is
// how a test tells them apart.
int R(int a, int b) { return (a + b + 1) >> 1; }
int T(int a, int b) { return (a + b) >> 1; }

// Each source sample becomes a 2 x 2 block: the sample, its mean with the right neighbour, its
// mean with the one below, and the mean of the two rows' horizontal means. Columns below v round,
// the rest truncate. v counts whole runs of 16 that still have a right neighbour, hence n - 1: 17
// columns give v = 16, but 16 columns give v = 0.
Chroma model1620To420(const Chroma& s) {
  const int n = s.cols, m = s.rows, v = 16 * ((n - 1) / 16);
  Chroma d(2 * n, 2 * m);
  auto A = [&](int x, int a, int b) { return x < v ? R(a, b) : T(a, b); };
  for (int y = 0; y < m; ++y) {
    for (int x = 0; x < n; ++x) {
      const int a = s.at(y, x);
      const bool lastCol = x == n - 1;
      d.at(2 * y, 2 * x) = uint8_t(a);
      d.at(2 * y, 2 * x + 1) = uint8_t(lastCol ? a : A(x, a, s.at(y, x + 1)));
      // The last source row has nothing below it. Its lower output row repeats the sample, without
      // even the horizontal mean that the upper row gets.
      if (y == m - 1) {
        d.at(2 * y + 1, 2 * x) = d.at(2 * y + 1, 2 * x + 1) = uint8_t(a);
      } else if (lastCol) {
        // v is at most n - 1, so the last column is never in the rounded run and its vertical mean
        // truncates.
        d.at(2 * y + 1, 2 * x) = d.at(2 * y + 1, 2 * x + 1) = uint8_t(T(a, s.at(y + 1, x)));
      } else {
        const int b = s.at(y, x + 1), c = s.at(y + 1, x), e = s.at(y + 1, x + 1);
        d.at(2 * y + 1, 2 * x) = uint8_t(A(x, a, c));
        // The mean is taken in two steps, horizontal then vertical, each with its own rounding.
        // For 1, 2 above 1, 1 in a rounded column this gives R(2, 1) = 2, where a single rounded
        // mean of all four would give 1.
        d.at(2 * y + 1, 2 * x + 1) = uint8_t(A(x, A(x, a, b), A(x, c, e)));
      }
    }
  }
  return d;
}

// Halves the rows by using only even source rows, and doubles the columns by inserting means
// between neighbours. Each mean needs a right neighbour, so the rounded run is again counted from
// n - 1.
Chroma model411To420(const Chroma& s) {
  const int n = s.cols, v = 16 * ((n - 1) / 16);
  Chroma d(2 * n, s.rows / 2);
  for (int y = 0; y < d.rows; ++y) {
    for (int x = 0; x < n - 1; ++x) {
      const int a = s.at(2 * y, x), b = s.at(2 * y, x + 1);
      d.at(y, 2 * x) = uint8_t(a);
      d.at(y, 2 * x + 1) = uint8_t(x < v ? R(a, b) : T(a, b));
    }
    // The last source column fills both of its outputs. With n = 1 the loop above does nothing and
    // this line writes the whole row.
    d.at(y, 2 * n - 2) = d.at(y, 2 * n - 1) = uint8_t(s.at(2 * y, n - 1));
  }
  return d;
}

Chroma model420To1620(const Chroma& s) {
  Chroma d(s.cols / 2, s.rows / 2);
  for (int y = 0; y < d.rows; ++y)
    for (int x = 0; x < d.cols; ++x) d.at(y, x) = uint8_t(s.at(2 * y, 2 * x));
  return d;
}

// Keeps the even source columns and follows each source row by its mean with the row below; the
// last row is repeated. These means are vertical and need no right neighbour, so the rounded run
// is whole groups of 32 in n itself: n = 32 gives u = 32, n = 31 gives u = 0.
Chroma model420To411(const Chroma& s) {
  const int n = s.cols / 2, u = 32 * (n / 32);
  Chroma d(n, 2 * s.rows);
  for (int y = 0; y < s.rows; ++y) {
    for (int x = 0; x < n; ++x) {
      const int a = s.at(y, 2 * x);
      d.at(2 * y, x) = uint8_t(a);
      d.at(2 * y + 1, x) = uint8_t(y == s.rows - 1 ? a : x < u ? R(a, s.at(y + 1, 2 * x)) : T(a, s.at(y + 1, 2 * x)));
    }
  }
  return d;
}

// One export with its chroma geometry and model. For 1620To420 a 16 x 8 region has 4 x 2 source
// and 8 x 4 destination chroma, and the model must return that same destination size.
struct Resampler {
  const char* name;
  Fn fn;
  int srcCols, srcRowsDiv, srcRowsMul;  // source chroma: W / srcCols x H * mul / div
  int dstCols, dstRowsDiv, dstRowsMul;
  Chroma (*model)(const Chroma&);
  int minHeight, heightMultiple;
  int srcChromaCols(int W) const { return W / srcCols; }
  int srcChromaRows(int H) const { return H * srcRowsMul / srcRowsDiv; }
  int dstChromaCols(int W) const { return W / dstCols; }
  int dstChromaRows(int H) const { return H * dstRowsMul / dstRowsDiv; }
};

const Resampler kResamplers[] = {
    {"1620To420", zoriYCbCr1620To420_8u_P3R, 4, 4, 1, 2, 2, 1, model1620To420, 4, 4},
    {"411To420", zoriYCbCr411To420_8u_P3R, 4, 1, 1, 2, 2, 1, model411To420, 4, 4},
    {"420To1620", zoriYCbCr420To1620_8u_P3R, 2, 2, 1, 4, 4, 1, model420To1620, 4, 4},
    {"420To411", zoriYCbCr420To411_8u_P3R, 2, 2, 1, 4, 1, 1, model420To411, 2, 2},
};

struct Layout {
  int pad = 0;
  int placement = 0;
  Flush flush = Flush::None;
  bool aligned = false;  // every plane 16-byte aligned with a step a multiple of 16
};

// A plane of the layout: planes other than the first get other pads and
// placements unless the layout is aligned.
GuardedPlane makePlane(int rowBytes, int rows, const Layout& l, int which) {
  // The pad brings the step to the next multiple of 16: a 34-byte row gets 14, for a step of 48.
  // The outer remainder keeps a 32-byte row at pad 0 instead of 16.
  if (l.aligned) return GuardedPlane(rowBytes, rows, (16 - rowBytes % 16) % 16, 0, Flush::None);
  // The terms in which give the two equally sized chroma planes different steps and placements, so
  // using one plane's step for the other shows up.
  return GuardedPlane(rowBytes, rows, l.pad + which, (l.placement + 5 * which) % 16, l.flush);
}

// Runs one export on guarded planes and compares every plane with the model.
void expectResample(const Resampler& r, int W, int H, const Layout& src, const Layout& dst, uint64_t seed) {
  SCOPED_TRACE(::testing::Message() << r.name << " " << W << " x " << H << " pads " << src.pad << "/"
                                    << dst.pad << " placements " << src.placement << "/" << dst.placement);
  const int sc = r.srcChromaCols(W), sr = r.srcChromaRows(H);
  const int dc = r.dstChromaCols(W), dr = r.dstChromaRows(H);
  GuardedPlane sY = makePlane(W, H, src, 0), sCb = makePlane(sc, sr, src, 1), sCr = makePlane(sc, sr, src, 2);
  // The chroma indices are swapped against the source side, so Cb and Cr each have a different
  // index in source and destination.
  GuardedPlane dY = makePlane(W, H, dst, 0), dCb = makePlane(dc, dr, dst, 2), dCr = makePlane(dc, dr, dst, 1);
  sY.fillRandom(seed);
  sCb.fillRandom(seed + 1);
  sCr.fillRandom(seed + 2);
  dY.fillRandom(seed + 3);
  const uint8_t* const s[3] = {sY.data(), sCb.data(), sCr.data()};
  const int32_t ss[3] = {sY.step32(), sCb.step32(), sCr.step32()};
  uint8_t* const d[3] = {dY.data(), dCb.data(), dCr.data()};
  const int32_t ds[3] = {dY.step32(), dCb.step32(), dCr.step32()};
  ASSERT_EQ(r.fn(s, ss, d, ds, RoiSize{W, H}), StatusOk);
  EXPECT_EQ(dY.contents(), sY.contents());
  const GuardedPlane* srcChroma[2] = {&sCb, &sCr};
  const GuardedPlane* dstChroma[2] = {&dCb, &dCr};
  for (int p = 0; p < 2; ++p) {
    Chroma in(sc, sr);
    in.v = srcChroma[p]->contents();
    const Chroma want = r.model(in);
    // The sizes must agree before samples are compared, since got is indexed with dc and want with
    // its own column count.
    ASSERT_EQ(want.cols, dc);
    ASSERT_EQ(want.rows, dr);
    const std::vector<uint8_t> got = dstChroma[p]->contents();
    for (int y = 0; y < dr; ++y)
      for (int x = 0; x < dc; ++x)
        ASSERT_EQ(int(got[size_t(y) * size_t(dc) + size_t(x)]), want.at(y, x))
            << "plane " << p + 1 << " row " << y << " column " << x;
  }
  for (const GuardedPlane* g : {&sY, &sCb, &sCr, &dY, &dCb, &dCr}) EXPECT_TRUE(g->intact());
}

TEST(Resample1620And411, EveryWidthAgainstTheModel) {
  // Widths up to 280 reach rounded runs of 0 to 4 blocks and every rest.
  for (const Resampler& r : kResamplers) {
    for (int W = 4; W <= 280; W += 4) {
      for (int H : {2, 4, 8, 12}) {
        if (H < r.minHeight) continue;
        // W is a multiple of 4, so W % 8 is 0 or 4 and exactly one side uses Flush::End at each
        // width: the source at 0, the destination at 4.
        const Layout src{(W / 4) % 3, W % 16, W % 8 == 0 ? Flush::End : Flush::Start};
        const Layout dst{W % 5, (W * 3) % 16, W % 8 == 4 ? Flush::End : Flush::None};
        expectResample(r, W, H, src, dst, uint64_t(W * 31 + H));
      }
    }
  }
}

TEST(Resample1620And411, AlignedPlanesTakeTheSameValues) {
  // Every plane pointer and step a multiple of 16 runs the aligned loops.
  for (const Resampler& r : kResamplers) {
    // The widths straddle the run boundaries. 64 gives 16 columns and no rounded horizontal mean,
    // 68 gives 17 and one run of 16. For 420To411, 128 is the first listed width whose vertical
    // means round.
    for (int W : {64, 68, 128, 132, 192, 256, 260}) {
      for (int H : {4, 8, 16}) {
        const Layout aligned{0, 0, Flush::None, true};
        expectResample(r, W, H, aligned, aligned, uint64_t(W + H));
      }
    }
  }
}

TEST(Resample1620And411, WorkedSamples) {
  auto run = [](Fn fn, int W, int H, const std::vector<uint8_t>& cb, int cbCols, int dstCols, int dstRows) {
    std::vector<uint8_t> y(size_t(W * H)), dy(size_t(W * H)), cr(cb.size()), dcb(size_t(dstCols * dstRows)),
        dcr(dcb.size());
    const uint8_t* const s[3] = {y.data(), cb.data(), cr.data()};
    const int32_t ss[3] = {W, cbCols, cbCols};
    uint8_t* const d[3] = {dy.data(), dcb.data(), dcr.data()};
    const int32_t ds[3] = {W, dstCols, dstCols};
    EXPECT_EQ(fn(s, ss, d, ds, RoiSize{W, H}), StatusOk);
    return dcb;
  };
  // 4 x 4: the single chroma sample fills the 2 x 2 block.
  EXPECT_EQ(run(zoriYCbCr1620To420_8u_P3R, 4, 4, {77}, 1, 2, 2), (std::vector<uint8_t>{77, 77, 77, 77}));
  // 8 x 8 with chroma rows (a, b), (c, d): truncating means throughout.
  {
    // Two columns give v = 0. The odd sums show the truncation: T(10, 21) is 15, T(40, 3) is 21
    // and their mean is 18, where rounding throughout would give 16, 22 and 19.
    const int a = 10, b = 21, c = 40, d = 3;
    const std::vector<uint8_t> want = {
        uint8_t(a), uint8_t(T(a, b)), uint8_t(b), uint8_t(b),
        uint8_t(T(a, c)), uint8_t(T(T(a, b), T(c, d))), uint8_t(T(b, d)), uint8_t(T(b, d)),
        uint8_t(c), uint8_t(T(c, d)), uint8_t(d), uint8_t(d),
        uint8_t(c), uint8_t(c), uint8_t(d), uint8_t(d)};
    EXPECT_EQ(run(zoriYCbCr1620To420_8u_P3R, 8, 8, {uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d)}, 2, 4, 4), want);
  }
  // Samples 1 and 2 alternating: the rounding mean is 2, the truncating 1.
  // W = 68 rounds every mean starting at columns 0 to 15; W = 64 none.
  for (int W : {64, 68}) {
    const int n = W / 4;
    std::vector<uint8_t> cb(size_t(n * 2));
    // Taking i % n restarts the pattern in the second row. With 17 columns, plain i % 2 would
    // start that row on 2 and the rows would differ.
    for (int i = 0; i < n * 2; ++i) cb[size_t(i)] = uint8_t(1 + (i % n) % 2);
    const std::vector<uint8_t> out = run(zoriYCbCr1620To420_8u_P3R, W, 8, cb, n, 2 * n, 4);
    for (int x = 0; x < n - 1; ++x) {
      EXPECT_EQ(out[size_t(2 * x + 1)], W == 68 ? 2 : 1) << W << " column " << x;
      // Vertical means of equal rows are exact.
      EXPECT_EQ(out[size_t(2 * n + 2 * x)], cb[size_t(x)]);
    }
  }
  // 420To411: W = 128 (32 samples) rounds every vertical mean, W = 124 none.
  for (int W : {124, 128}) {
    const int n = W / 4;
    std::vector<uint8_t> cb(size_t(W / 2 * 2));
    for (int i = 0; i < W / 2; ++i) {
      cb[size_t(i)] = 1;
      cb[size_t(W / 2 + i)] = 2;
    }
    const std::vector<uint8_t> out = run(zoriYCbCr420To411_8u_P3R, W, 4, cb, W / 2, n, 4);
    for (int x = 0; x < n; ++x) {
      // Output row 0 copies source row 0, row 1 is the mean of 1 and 2, row 2 copies source row 1
      // and row 3 repeats it.
      EXPECT_EQ(out[size_t(n + x)], W == 128 ? 2 : 1) << W << " column " << x;
      EXPECT_EQ(out[size_t(2 * n + x)], 2);
      EXPECT_EQ(out[size_t(3 * n + x)], 2);
    }
  }
  // H = 2: two equal rows from the only source row.
  EXPECT_EQ(run(zoriYCbCr420To411_8u_P3R, 4, 2, {5, 6}, 2, 1, 2), (std::vector<uint8_t>{5, 5}));
}

struct PlaneArgs {
  const uint8_t* s[3];
  uint8_t* d[3];
  bool nullSrc = false, nullDst = false;
  RoiSize roi;
  bool nullSrcSteps = false, nullDstSteps = false;
};

TEST(Resample1620And411, ChecksInOrder) {
  for (const Resampler& r : kResamplers) {
    SCOPED_TRACE(r.name);
    constexpr int W = 16, H = 8;
    // Every plane is W x H, which is large enough for the chroma of each export, so one step array
    // serves them all.
    GuardedPlane sY(W, H), sCb(W, H), sCr(W, H), dY(W, H), dCb(W, H), dCr(W, H);
    for (GuardedPlane* g : {&dY, &dCb, &dCr}) g->fillRandom(9);
    const std::vector<uint8_t> before = dCb.contents();
    const int32_t steps[3] = {W, W, W};
    PlaneArgs valid{{sY.data(), sCb.data(), sCr.data()}, {dY.data(), dCb.data(), dCr.data()}, false, false, {W, H}};
    auto call = [&](const PlaneArgs& a) {
      return r.fn(a.nullSrc ? nullptr : a.s, a.nullSrcSteps ? nullptr : steps, a.nullDst ? nullptr : a.d,
                  a.nullDstSteps ? nullptr : steps, a.roi);
    };
    std::vector<CheckCase<PlaneArgs>> cases = {
        {"null source array", [](PlaneArgs& a) { a.nullSrc = true; }, StatusNullPointer},
        {"null destination array", [](PlaneArgs& a) { a.nullDst = true; }, StatusNullPointer},
        {"null source Y", [](PlaneArgs& a) { a.s[0] = nullptr; }, StatusNullPointer},
        {"null source Cb", [](PlaneArgs& a) { a.s[1] = nullptr; }, StatusNullPointer},
        {"null source Cr", [](PlaneArgs& a) { a.s[2] = nullptr; }, StatusNullPointer},
        {"null destination Y", [](PlaneArgs& a) { a.d[0] = nullptr; }, StatusNullPointer},
        {"null destination Cb", [](PlaneArgs& a) { a.d[1] = nullptr; }, StatusNullPointer},
        {"null destination Cr before size",
         [](PlaneArgs& a) {
           // The size is wrong too, so StatusNullPointer shows that the pointer is tested first.
           a.d[2] = nullptr;
           a.roi = {3, 3};
         },
         StatusNullPointer},
        {"null source step array before size",
         [](PlaneArgs& a) {
           a.nullSrcSteps = true;
           a.roi = {3, 3};
         },
         StatusNullPointer},
        {"null destination step array before size",
         [](PlaneArgs& a) {
           a.nullDstSteps = true;
           a.roi = {3, 3};
         },
         StatusNullPointer},
        {"width 0", [](PlaneArgs& a) { a.roi.width = 0; }, StatusBadSize},
        {"width 3", [](PlaneArgs& a) { a.roi.width = 3; }, StatusBadSize},
        {"width 6", [](PlaneArgs& a) { a.roi.width = 6; }, StatusBadSize},
        {"width 10", [](PlaneArgs& a) { a.roi.width = 10; }, StatusBadSize},
        {"height 3", [](PlaneArgs& a) { a.roi.height = 3; }, StatusBadSize},
        {"height 7", [](PlaneArgs& a) { a.roi.height = 7; }, StatusBadSize},
        {"negative height", [](PlaneArgs& a) { a.roi.height = -4; }, StatusBadSize},
    };
    // Heights 2 and 6 are not multiples of 4, and only 420To411 takes them. They go last because a
    // successful call changes the destination, which then no longer matches before.
    const bool to411 = r.minHeight == 2;
    cases.push_back({"height 2", [](PlaneArgs& a) { a.roi.height = 2; }, to411 ? StatusOk : StatusBadSize});
    cases.push_back({"height 6", [](PlaneArgs& a) { a.roi.height = 6; }, to411 ? StatusOk : StatusBadSize});
    expectCheckOrder(valid, call, cases, [&] {
      if (dCb.contents() != before) return ::testing::AssertionFailure() << "destination written";
      return dCb.intact();
    });
    // Read just before the call, so the planes and cases built above do not count; the conversion
    // itself must not allocate.
    const uint64_t allocations = allocationCount();
    EXPECT_EQ(call(valid), StatusOk);
    if (allocationCountingAvailable()) {
      EXPECT_EQ(allocationCount(), allocations);
    }
  }
}

}  // namespace
}  // namespace zorcc::test

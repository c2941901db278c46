// Interlaced 4:2:2 <-> 4:2:0 converters: every destination byte against a
// field-by-field model, the leftover column and rows untouched with the
// warning, nothing outside the planes touched, and the argument checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/call_plane.h"
#include "support/guarded_plane.h"
#include "support/random.h"
#include "zorcc.h"

namespace zorcc::test {
namespace {

// A frame as the model sees it: luma W x H, chroma W/2 wide and `chromaRows`
// high (H for 4:2:2, H/2 for interlaced 4:2:0).
struct Image {
  // cw is w / 2 rounded down, so the last column of an odd width has luma but no chroma sample
  // here.
  int w = 0, h = 0, cw = 0, ch = 0;
  // c[0] is Cb and c[1] is Cr. The sizes are declared ahead of y because members initialise in
  // declaration order and y's length is computed from w and h.
  std::vector<uint8_t> y, c[2];
  Image(int width, int height, int chromaRows)
      : w(width), h(height), cw(width / 2), ch(chromaRows), y(size_t(w) * size_t(h)) {
    for (auto& p : c) p.resize(size_t(cw) * size_t(ch));
  }
  uint8_t& Y(int r, int x) { return y[size_t(r) * size_t(w) + size_t(x)]; }
  uint8_t& C(int p, int r, int x) { return c[p][size_t(r) * size_t(cw) + size_t(x)]; }
};

// The processed region: W' x H'. Outside it the model keeps `prior`.
Image model422To420(Image& s, const Image& prior) {
  // Starting from the destination's earlier bytes makes the leftover column and rows part of the
  // expected result, so a stray write there shows up as a mismatch.
  Image d = prior;
  // Width is cut to a multiple of 2 and height to a multiple of 4, as two fields of two chroma
  // rows each make one group: 7 x 6 becomes 6 x 4.
  const int w = s.w & ~1, h = s.h & ~3;
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < w; ++x) d.Y(r, x) = s.Y(r, x);
  for (int p = 0; p < 2; ++p)
    for (int k = 0; k < h / 4; ++k)
      for (int x = 0; x < w / 2; ++x) {
        // Even rows form one field and odd rows the other, and they are never mixed. This field
        // weights its upper row 3 to 1: 100 and 20 give (300 + 20 + 2) >> 2 = 80.
        d.C(p, 2 * k, x) = uint8_t((3 * s.C(p, 4 * k, x) + s.C(p, 4 * k + 2, x) + 2) >> 2);
        // The other field mirrors the weights and favours its lower row: 0 and 255 give (0 + 765 +
        // 2) >> 2 = 191.
        d.C(p, 2 * k + 1, x) = uint8_t((s.C(p, 4 * k + 1, x) + 3 * s.C(p, 4 * k + 3, x) + 2) >> 2);
      }
  return d;
}

Image model420To422(Image& s, const Image& prior) {
  Image d = prior;
  // The cut height must be at least 4, since the last rows below index h / 2 - 2 and h - 2.
  const int w = s.w & ~1, h = s.h & ~3;
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < w; ++x) d.Y(r, x) = s.Y(r, x);
  for (int p = 0; p < 2; ++p)
    for (int x = 0; x < w / 2; ++x) {
      auto c = [&](int r) { return int(s.C(p, r, x)); };
      // The first row of each field has no earlier neighbour in its field, so it is copied
      // unblended.
      d.C(p, 0, x) = uint8_t(c(0));
      d.C(p, 1, x) = uint8_t(c(1));
      // Each pass fills four rows from two neighbouring samples of each field. At h = 4 the bound
      // is -1 and nothing is blended; at h = 8 one pass fills rows 2 to 5.
      for (int j = 0; j <= h / 4 - 2; ++j) {
        // Weights in these four lines add up to 8, so with 4 added for rounding the shift by 3
        // keeps a result within 0 to 255.
        d.C(p, 4 * j + 2, x) = uint8_t((5 * c(2 * j) + 3 * c(2 * j + 2) + 4) >> 3);
        d.C(p, 4 * j + 3, x) = uint8_t((7 * c(2 * j + 1) + c(2 * j + 3) + 4) >> 3);
        d.C(p, 4 * j + 4, x) = uint8_t((c(2 * j) + 7 * c(2 * j + 2) + 4) >> 3);
        d.C(p, 4 * j + 5, x) = uint8_t((3 * c(2 * j + 1) + 5 * c(2 * j + 3) + 4) >> 3);
      }
      // The last sample of each field is copied too. For h = 4 these are samples 0 and 1 again, so
      // the rows become c0, c1, c0, c1.
      d.C(p, h - 2, x) = uint8_t(c(h / 2 - 2));
      d.C(p, h - 1, x) = uint8_t(c(h / 2 - 1));
    }
  return d;
}

// One side of a call in memory: three planes, or one packed CbYCr422 plane
// of 2W bytes per row (a half pair Cb, Y at the end of odd rows).
struct Side {
  bool packed;
  test::CallSide planes;
  Side(bool isPacked, int w, int h, int chromaRows, int pad, int placement, Flush flush) : packed(isPacked) {
    auto add = [&](int64_t rowBytes, int64_t rows, int64_t rowPad, int at) {
      planes.planes.emplace_back(rowBytes, rows, test::PlaneShape{rowBytes, rows, rowPad, at, flush}, false);
    };
    if (packed) {
      add(2 * w, h, pad, placement);
    } else {
      add(w, h, pad, placement);
      // Chroma planes get their own padding and placement, so a converter that used one plane's
      // step for another would be caught. Placement 3 gives 10 for Cb and 1 for Cr.
      for (int p = 1; p < 3; ++p) add(w / 2, chromaRows, pad + p, (placement + 7 * p) % 16);
    }
  }
  void fillRandom(uint64_t seed) {
    // The seed advances per plane, so swapped planes cannot pass as equal.
    for (size_t i = 0; i < planes.size(); ++i) planes[i].memory().fillRandom(seed++);
  }
  // The frame the memory holds (a packed side's odd last Cb and Y are not
  // part of any pair and are left out).
  Image read(int w, int h, int chromaRows) const {
    Image m(w, h, chromaRows);
    for (int r = 0; r < h; ++r)
      for (int x = 0; x < w; ++x) {
        if (packed) {
          // Luma sits on the odd bytes: x = 3 reads byte 4 + 1 + 2 = 7.
          const uint8_t* row = planes[0].callRow(r);
          // Pairs are Cb Y0 Cr Y1; an odd row's half pair is Cb Y.
          m.Y(r, x) = x < (w & ~1) ? row[4 * (x / 2) + 1 + 2 * (x % 2)] : row[2 * x + 1];
        } else {
          m.Y(r, x) = planes[0].callRow(r)[x];
        }
      }
    // In the packed form Cb is byte 0 and Cr byte 2 of each four-byte pair, hence 4 * x + 2 * p;
    // in the planar form plane 0 is luma, hence p + 1.
    for (int p = 0; p < 2; ++p)
      for (int r = 0; r < chromaRows; ++r)
        for (int x = 0; x < w / 2; ++x)
          m.C(p, r, x) = packed ? planes[0].callRow(r)[4 * x + 2 * p] : planes[size_t(p) + 1].callRow(r)[x];
    return m;
  }
  ::testing::AssertionResult intact() const { return planes.intact(); }
  // Fills the caller's array and returns it, so the call can be written inline. A packed side
  // leaves entries 1 and 2 null. The pointers refer to memory this Side owns.
  const uint8_t* const* ptrs(const uint8_t* (&out)[3]) {
    for (size_t i = 0; i < 3; ++i) out[i] = i < planes.size() ? planes[i].ptr() : nullptr;
    return out;
  }
  void steps(int32_t (&out)[3]) const {
    for (size_t i = 0; i < 3; ++i) out[i] = i < planes.size() ? planes[i].step() : 0;
  }
};

struct Converter {
  const char* name;
  bool srcPacked, dstPacked;
  bool up;  // 4:2:0 to 4:2:2
  // One signature serves planar and packed functions alike; a packed side uses entry 0 only. The
  // lambdas below capture nothing, which lets them convert to this plain pointer.
  StatusCode (*call)(const uint8_t* const s[3], const int32_t ss[3], uint8_t* const d[3], const int32_t ds[3],
                     RoiSize roi);
};

const Converter kConverters[] = {
    {"422To420 planar", false, false, false,
     [](const uint8_t* const s[3], const int32_t ss[3], uint8_t* const d[3], const int32_t ds[3], RoiSize roi) {
       return zoriYCbCr422To420_Interlace_8u_P3R(s, ss, d, ds, roi);
     }},
    {"CbYCr422To420", true, false, false,
     [](const uint8_t* const s[3], const int32_t ss[3], uint8_t* const d[3], const int32_t ds[3], RoiSize roi) {
       // A null array is passed on as a null plane pointer, so the null checks work for packed
       // sides too. The step is read without such a test, so ss must not be null here.
       return zoriCbYCr422ToYCbCr420_Interlace_8u_C2P3R(s ? s[0] : nullptr, ss[0], d, ds, roi);
     }},
    {"420To422 planar", false, false, true,
     [](const uint8_t* const s[3], const int32_t ss[3], uint8_t* const d[3], const int32_t ds[3], RoiSize roi) {
       return zoriYCbCr420To422_Interlace_8u_P3R(s, ss, d, ds, roi);
     }},
    {"420ToCbYCr422", false, true, true,
     [](const uint8_t* const s[3], const int32_t ss[3], uint8_t* const d[3], const int32_t ds[3], RoiSize roi) {
       return zoriYCbCr420ToCbYCr422_Interlace_8u_P3C2R(s, ss, d ? d[0] : nullptr, ds[0], roi);
     }},
};

void expectConversion(const Converter& c, int W, int H, int pad, int placement, Flush flush, uint64_t seed) {
  SCOPED_TRACE(::testing::Message() << c.name << " " << W << " x " << H << " pad " << pad << " placement "
                                    << placement);
  // Chroma height follows the direction: the 4:2:0 side has H / 2 rows and the 4:2:2 side H.
  const int srcRows = c.up ? H / 2 : H, dstRows = c.up ? H : H / 2;
  Side src(c.srcPacked, W, H, srcRows, pad, placement, flush);
  // Padding, placement and flush are derived differently from the source's. For the pads 0 to 4
  // used here the two never agree, for example 4 becomes 0, so mixing up source and destination
  // steps shows.
  Side dst(c.dstPacked, W, H, dstRows, (pad + 3) % 7, (placement * 5 + 1) % 16,
           flush == Flush::End ? Flush::Start : Flush::End);
  src.fillRandom(seed);
  dst.fillRandom(seed + 10);
  Image in = src.read(W, H, srcRows);
  // Both snapshots of the destination must be taken before the call: this one feeds the model, and
  // the raw rows below cover bytes an Image does not hold.
  const Image prior = dst.read(W, H, dstRows);
  std::vector<std::vector<uint8_t>> before;
  for (size_t i = 0; i < dst.planes.size(); ++i) before.push_back(dst.planes[i].rows());
  const uint8_t* s[3];
  uint8_t* d[3];
  for (size_t i = 0; i < 3; ++i) d[i] = i < dst.planes.size() ? dst.planes[i].ptr() : nullptr;
  int32_t ss[3], ds[3];
  src.steps(ss);
  dst.steps(ds);
  // The size warning does not stop the work: 7 x 8 returns it and still converts 6 x 8, so the
  // comparisons below run for either status.
  const StatusCode expected = (W % 2 || H % 4) ? StatusSizeNotMultiple : StatusOk;
  ASSERT_EQ(c.call(src.ptrs(s), ss, d, ds, RoiSize{W, H}), expected);
  const Image want = c.up ? model420To422(in, prior) : model422To420(in, prior);
  const Image got = dst.read(W, H, dstRows);
  // Whole planes are compared, leftovers included, because the model carried the prior bytes over.
  ASSERT_EQ(got.y, want.y);
  ASSERT_EQ(got.c[0], want.c[0]);
  ASSERT_EQ(got.c[1], want.c[1]);
  // A packed destination's odd last pixel (its half pair) stays too.
  if (c.dstPacked && W % 2) {
    for (int r = 0; r < H; ++r)
      for (int i = 2 * W - 2; i < 2 * W; ++i) {
        // The snapshot holds rows without padding, so row r starts at r * 2W. For W = 5 the bytes
        // checked are 8 and 9 of each row.
        ASSERT_EQ(dst.planes[0].callRow(r)[i], before[0][size_t(r) * size_t(2 * W) + size_t(i)]);
      }
  }
  EXPECT_TRUE(dst.intact());
  EXPECT_TRUE(src.intact());
}

TEST(Interlaced, EverySizeAgainstTheFieldModel) {
  for (const Converter& c : kConverters) {
    // Heights 4 to 7 cover each remainder of 4 on the smallest group, with no blending when
    // up-sampling; 8, 12, 16 and 20 add one to four blending passes.
    for (int H : {4, 5, 6, 7, 8, 12, 13, 16, 20}) {
      for (int W = 2; W <= 75; ++W) {
        // The flush mode cycles with the size, so neighbouring widths alternate between both plane
        // ends and the unflushed case.
        const Flush flush = (W + H) % 3 == 0 ? Flush::End : (W + H) % 3 == 1 ? Flush::Start : Flush::None;
        expectConversion(c, W, H, (W * H) % 5, (W + 3 * H) % 16, flush, uint64_t(W * 100 + H));
      }
    }
  }
}

TEST(Interlaced, WideRowsAtEveryDestinationOffset) {
  // Destination rows long enough for the aligned blocks, starting at every
  // offset from a 16-byte boundary.
  for (const Converter& c : kConverters)
    for (int placement = 0; placement < 16; ++placement)
      expectConversion(c, 2 * (80 + placement), 8, placement % 3, placement, Flush::None, uint64_t(placement));
}

TEST(Interlaced, WorkedSamples) {
  // Up-sampling of 8 rows: s0, s1, weighted rows, s2, s3.
  {
    const uint8_t y[8][2] = {};
    // By the weights below the Cb column becomes 10, 200, 19, 176, 30, 79, 33, 7.
    const uint8_t cb[4] = {10, 200, 33, 7};
    // A constant 255 must survive: (8 * 255 + 4) >> 3 is 255, so rounding neither wraps nor
    // darkens it.
    const uint8_t cr[4] = {255, 255, 255, 255};
    uint8_t dy[8][2], dcb[8], dcr[8];
    const uint8_t* const s[3] = {y[0], cb, cr};
    const int32_t ss[3] = {2, 1, 1};
    uint8_t* const d[3] = {dy[0], dcb, dcr};
    const int32_t ds[3] = {2, 1, 1};
    ASSERT_EQ(zoriYCbCr420To422_Interlace_8u_P3R(s, ss, d, ds, RoiSize{2, 8}), StatusOk);
    const int s0 = 10, s1 = 200, s2 = 33, s3 = 7;
    const uint8_t want[8] = {uint8_t(s0),
                             uint8_t(s1),
                             uint8_t((5 * s0 + 3 * s2 + 4) >> 3),
                             uint8_t((7 * s1 + s3 + 4) >> 3),
                             uint8_t((s0 + 7 * s2 + 4) >> 3),
                             uint8_t((3 * s1 + 5 * s3 + 4) >> 3),
                             uint8_t(s2),
                             uint8_t(s3)};
    EXPECT_EQ(std::vector<uint8_t>(dcb, dcb + 8), std::vector<uint8_t>(want, want + 8));
    EXPECT_EQ(std::vector<uint8_t>(dcr, dcr + 8), std::vector<uint8_t>(8, 255));
  }
  // The minimum 2 x 4: one chroma sample per field each way.
  {
    const uint8_t y[4][2] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    const uint8_t cb[4] = {100, 0, 20, 255};
    const uint8_t cr[4] = {0, 0, 0, 0};
    uint8_t dy[4][2], dcb[2], dcr[2];
    const uint8_t* const s[3] = {y[0], cb, cr};
    const int32_t ss[3] = {2, 1, 1};
    uint8_t* const d[3] = {dy[0], dcb, dcr};
    const int32_t ds[3] = {2, 1, 1};
    ASSERT_EQ(zoriYCbCr422To420_Interlace_8u_P3R(s, ss, d, ds, RoiSize{2, 4}), StatusOk);
    EXPECT_EQ(dcb[0], (3 * 100 + 20 + 2) >> 2);
    EXPECT_EQ(dcb[1], (0 + 3 * 255 + 2) >> 2);
    EXPECT_EQ(dy[3][1], 8);
    uint8_t packed[4][4];
    // Reuses the 4:2:2 arrays as a 4:2:0 source, of which a height of 4 reads just the first two
    // chroma rows: Cb 100 and 0, repeated for the second pair of rows.
    ASSERT_EQ(zoriYCbCr420ToCbYCr422_Interlace_8u_P3C2R(s, ss, packed[0], 4, RoiSize{2, 4}), StatusOk);
    const uint8_t rows[4][4] = {{100, 1, 0, 2}, {0, 3, 0, 4}, {100, 5, 0, 6}, {0, 7, 0, 8}};
    for (int r = 0; r < 4; ++r)
      EXPECT_EQ(std::vector<uint8_t>(packed[r], packed[r] + 4), std::vector<uint8_t>(rows[r], rows[r] + 4));
  }
}

// Holds one set of arguments that a case alters. The flags exist because an array member cannot
// itself be null.
struct InterlacedArgs {
  const uint8_t* s[3];
  uint8_t* d[3];
  bool nullSrc = false, nullDst = false;
  bool nullSrcSteps = false, nullDstSteps = false;
  RoiSize roi;
};

TEST(Interlaced, ChecksInOrder) {
  for (const Converter& c : kConverters) {
    SCOPED_TRACE(c.name);
    constexpr int W = 8, H = 8;
    // H chroma rows are enough for either direction, so one setup fits all four converters.
    Side src(c.srcPacked, W, H, H, 0, 0, Flush::None), dst(c.dstPacked, W, H, H, 0, 0, Flush::None);
    // Filled before the snapshot, so a write by a rejected call would stand out.
    dst.fillRandom(4);
    std::vector<std::vector<uint8_t>> before;
    for (size_t i = 0; i < dst.planes.size(); ++i) before.push_back(dst.planes[i].rows());
    int32_t ss[3], ds[3];
    src.steps(ss);
    dst.steps(ds);
    InterlacedArgs valid{};
    src.ptrs(valid.s);
    for (size_t i = 0; i < 3; ++i) valid.d[i] = i < dst.planes.size() ? dst.planes[i].ptr() : nullptr;
    valid.roi = {W, H};
    auto call = [&](const InterlacedArgs& a) {
      return c.call(a.nullSrc ? nullptr : a.s, a.nullSrcSteps ? nullptr : ss, a.nullDst ? nullptr : a.d,
                    a.nullDstSteps ? nullptr : ds, a.roi);
    };
    std::vector<CheckCase<InterlacedArgs>> cases = {
        {"null source", [](InterlacedArgs& a) { a.nullSrc = true; }, StatusNullPointer},
        {"null destination", [](InterlacedArgs& a) { a.nullDst = true; }, StatusNullPointer},
        {"null first plane before size",
         [](InterlacedArgs& a) {
           // Pointers and size are both wrong here; getting the null status shows which check
           // comes first.
           a.s[0] = nullptr;
           a.d[0] = nullptr;
           a.roi = {1, 3};
         },
         StatusNullPointer},
        {"width 1", [](InterlacedArgs& a) { a.roi.width = 1; }, StatusBadSize},
        {"width 0", [](InterlacedArgs& a) { a.roi.width = 0; }, StatusBadSize},
        {"height 3", [](InterlacedArgs& a) { a.roi.height = 3; }, StatusBadSize},
        {"negative height", [](InterlacedArgs& a) { a.roi.height = -8; }, StatusBadSize},
    };
    // Plane entries of planar sides, each alone and ahead of a bad size.
    for (int p = 1; p < 3; ++p) {
      // Only planar sides have these entries. The lambda captures p by value because it runs after
      // the loop has moved on.
      if (!c.srcPacked)
        cases.push_back({"null source plane " + std::to_string(p),
                         [p](InterlacedArgs& a) {
                           a.s[p] = nullptr;
                           a.roi.width = 1;
                         },
                         StatusNullPointer});
      if (!c.dstPacked)
        cases.push_back({"null destination plane " + std::to_string(p),
                         [p](InterlacedArgs& a) {
                           a.d[p] = nullptr;
                           a.roi.height = 2;
                         },
                         StatusNullPointer});
    }
    // The step array of a planar side is tested with its plane pointers.
    if (!c.srcPacked)
      cases.push_back({"null source step array before size",
                       [](InterlacedArgs& a) {
                         a.nullSrcSteps = true;
                         a.roi.width = 1;
                       },
                       StatusNullPointer});
    // Packed sides are left out because their wrapper reads ds[0] itself, before the converter
    // could check anything.
    if (!c.dstPacked)
      cases.push_back({"null destination step array before size",
                       [](InterlacedArgs& a) {
                         a.nullDstSteps = true;
                         a.roi.height = 2;
                       },
                       StatusNullPointer});
    // Must run before the valid call below, which overwrites the destination that this callback
    // compares with the snapshot.
    expectCheckOrder(valid, call, cases, [&] {
      for (size_t i = 0; i < dst.planes.size(); ++i)
        if (dst.planes[i].rows() != before[i]) return ::testing::AssertionFailure() << "plane " << i << " written";
      return dst.intact();
    });
    // Read right before the call, so that building the case table is not counted.
    const uint64_t allocations = allocationCount();
    EXPECT_EQ(call(valid), StatusOk);
    if (allocationCountingAvailable()) {
      EXPECT_EQ(allocationCount(), allocations);
    }
    // The buffers stay 8 x 8 and only the region shrinks: an odd width and a height of 6 each
    // bring the warning on their own.
    InterlacedArgs cut = valid;
    cut.roi = {7, 8};
    EXPECT_EQ(call(cut), StatusSizeNotMultiple);
    cut.roi = {8, 6};
    EXPECT_EQ(call(cut), StatusSizeNotMultiple);
  }
}

}  // namespace
}  // namespace zorcc::test

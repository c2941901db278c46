// RGB and BGR to YCbCr422, YCrCb422 and planar 4:2:2, and BGR to CbYCr422,
// by pair averaging: each export against a per-row model that states which
// pixels the block form and which the exact form covers, plus the worked
// rows that pin those column ranges by their values.
#include <gtest/gtest.h>

#include <vector>

#include "ycc422_harness.h"
#include "zorcc.h"

namespace zorcc::ycc422test {
namespace {

// floor(num / den + 1/2): the rounding of each block product.
constexpr int32_t rnd(int64_t num, int64_t den) { return floorDiv(2 * num + den, 2 * den); }

// ---------------------------------------------------------------------------
// YCbCr and YCrCb 4:2:2
// ---------------------------------------------------------------------------

struct Ycc {
  // The two lumas and the shared chroma of one pixel pair, kept as plain integers. They are
  // narrowed to bytes only when stored, so the forms must already deliver values from 0 to 255.
  int32_t y0, y1, cb, cr;
};

// The 14-bit block form of a pair.
Ycc block422(Px a, Px b) {
  // Each product is rounded to six fractional bits before the sum, and 1056 is 16 * 64 + 32, the
  // luma offset plus a half. Pure green gives 8226 + 1056 = 9282, and 9282 / 64 floors to 145.
  auto y = [](Px p) {
    return floorDiv(rnd(4211 * p.r, 256) + rnd(8258 * p.g, 256) + rnd(1606 * p.b, 256) + 1056, 64);
  };
  // Chroma works on the sums of the two pixels, not on a rounded average. The larger divisor 512
  // in the products takes care of the halving, so no bit is lost beforehand.
  const int32_t sr = a.r + b.r, sg = a.g + b.g, sb = a.b + b.b;
  // 8224 is 128 * 64 + 32. For a pure green pair the sum is 510, its Cb product rounds to 4749,
  // and (8224 - 4749) / 64 floors to 54.
  return {y(a), y(b), floorDiv(rnd(7193 * sb, 512) - rnd(2425 * sr, 512) - rnd(4768 * sg, 512) + 8224, 64),
          floorDiv(rnd(7193 * sr, 512) - rnd(1163 * sb, 512) - rnd(6029 * sg, 512) + 8224, 64)};
}

// 1081344 is 16 * 65536 + 32768, so the exact luma rounds half up. White gives 15436824 / 65536,
// which floors to 235.
int32_t exactY601(Px p) { return floorDiv(16843 * p.r + 33030 * p.g + 6423 * p.b + 1081344, 65536); }

// The 16-bit tail form of a pair with the chroma constant k.
Ycc tail422(Px a, Px b, int32_t k) {
  // The divisor 131072 is twice 65536 because the inputs are pair sums. The coefficients of each
  // chroma row add up to zero, so any gray pair leaves just k, and k / 131072 floors to 128 for
  // both constants used here.
  const int32_t sr = a.r + b.r, sg = a.g + b.g, sb = a.b + b.b;
  return {exactY601(a), exactY601(b), floorDiv(28770 * sb - 9699 * sr - 19071 * sg + k, 131072),
          floorDiv(28770 * sr - 24117 * sg - 4653 * sb + k, 131072)};
}

// Destination of a pair: packed in a byte order, or planes Y, Cb, Cr.
void putPacked(uint8_t* row, PairBytes o, int32_t k, const Ycc& v) {
  // The casts keep the low eight bits without clamping, so a value outside a byte would wrap
  // silently.
  uint8_t* q = row + 4 * int64_t(k);
  q[o.y0] = uint8_t(v.y0), q[o.cb] = uint8_t(v.cb), q[o.y1] = uint8_t(v.y1), q[o.cr] = uint8_t(v.cr);
}

// Pairs 0 .. 8 floor(P / 8) - 1 and, when bit 2 of P is set, four more by
// the block form; the rest by the tail; an odd last pixel untouched.
RowModel model422(PixelAt px, int32_t k, bool planar, PairBytes order) {
  // The closure copies k, planar and order. The order is read only for packed output, which is why
  // the planar entries can pass an empty one.
  return [=](const std::vector<const uint8_t*>& s, const std::vector<uint8_t*>& d, int32_t w, uint8_t) {
    const int32_t pairs = w / 2;
    // Eleven pairs give 8, because bit 2 of 11 is clear, and twelve give 12. Testing the width
    // instead of the pair count would shift this by one bit.
    const int32_t blockPairs = 8 * (pairs / 8) + ((pairs & 4) ? 4 : 0);
    for (int32_t i = 0; i < pairs; ++i) {
      const Px a = px(s, 2 * i), b = px(s, 2 * i + 1);
      // Both luma and chroma of a pair come from the same form, so the boundary never falls
      // between its two pixels.
      const Ycc v = i < blockPairs ? block422(a, b) : tail422(a, b, k);
      if (planar) {
        d[0][2 * i] = uint8_t(v.y0), d[0][2 * i + 1] = uint8_t(v.y1);
        d[1][i] = uint8_t(v.cb), d[2][i] = uint8_t(v.cr);
      } else {
        putPacked(d[0], order, i, v);
      }
    }
  };
}

// Both constants are 128 * 131072 plus a fraction of the divisor: 16384 here and 65536 for kHalfK.
// A pure green pair has the Cb product -9726210, which ends at 53 with this constant and at 54
// with the other.
constexpr int32_t kLowK = 16793600;   // +1/8
constexpr int32_t kHalfK = 16842752;  // +1/2

// A null pointer must be reported even when the width or height is zero. The appended size cases
// depend on the minimum width, which is 2 for some packed exports and 1 for others.
std::vector<test::CheckCase<Args>> packedChecks(int32_t minWidth) {
  std::vector<test::CheckCase<Args>> c{
      check("null pSrc", StatusNullPointer, {srcPlane(0)}),
      check("null pDst", StatusNullPointer, {dstPlane(0)}),
      check("null pSrc and width 0", StatusNullPointer, {srcPlane(0), width(0)}),
      check("null pDst and height 0", StatusNullPointer, {dstPlane(0), height(0)}),
  };
  append(c, sizeChecks(minWidth));
  return c;
}

// All destination entries and the step array are expected to be checked before the size. With a
// null dstStep and a width of 1, below the minimum, the null pointer is still reported.
std::vector<test::CheckCase<Args>> toPlanesChecks() {
  std::vector<test::CheckCase<Args>> c{
      check("null pSrc", StatusNullPointer, {srcPlane(0)}),
      check("null pDst", StatusNullPointer, {dstArray()}),
      check("null pDst[0]", StatusNullPointer, {dstPlane(0)}),
      check("null pDst[1]", StatusNullPointer, {dstPlane(1)}),
      check("null pDst[2]", StatusNullPointer, {dstPlane(2)}),
      check("null dstStep", StatusNullPointer, {dstStepArray()}),
      check("null pDst[2] and width 0", StatusNullPointer, {dstPlane(2), width(0)}),
      check("null dstStep and width 1", StatusNullPointer, {dstStepArray(), width(1)}),
  };
  append(c, sizeChecks(2));
  return c;
}

// The source array is checked before the size and its entries after it, so the last two cases
// expect a size error although an entry is null.
std::vector<test::CheckCase<Args>> fromPlanesChecks() {
  std::vector<test::CheckCase<Args>> c{
      check("null pSrc", StatusNullPointer, {srcArray()}),
      check("null pDst", StatusNullPointer, {dstPlane(0)}),
      check("null pSrc and width 0", StatusNullPointer, {srcArray(), width(0)}),
      check("null pSrc[0]", StatusNullPointer, {srcPlane(0)}),
      check("null pSrc[1]", StatusNullPointer, {srcPlane(1)}),
      check("null pSrc[2]", StatusNullPointer, {srcPlane(2)}),
      check("null pSrc[1] and width 0: the size first", StatusBadSize, {srcPlane(1), width(0)}),
      check("null pSrc[2] and height 0: the size first", StatusBadSize, {srcPlane(2), height(0)}),
  };
  append(c, sizeChecks(1));
  return c;
}

const std::vector<RowBytes> kPlanes422{bytesPerPixel(1), pixelsPer(2), pixelsPer(2)};
const std::vector<RowBytes> kRgbPlanes{bytesPerPixel(1), bytesPerPixel(1), bytesPerPixel(1)};

// The tail constant and the minimum width go together in this table: kLowK entries need at least 2
// pixels, kHalfK entries accept 1. A width of 1 has no whole pair, so the model writes nothing for
// it.
std::vector<Export> encoders422() {
  return {
      {"BGRToYCbCr422_8u_C3C2R", {bytesPerPixel(3)}, {bytesPerPixel(2)}, call(zoriBGRToYCbCr422_8u_C3C2R),
       model422(bgr3At, kLowK, false, kYCbCrBytes), 2, {}, packedChecks(2)},
      {"BGRToYCbCr422_8u_AC4C2R", {bytesPerPixel(4)}, {bytesPerPixel(2)}, call(zoriBGRToYCbCr422_8u_AC4C2R),
       model422(bgr4At, kLowK, false, kYCbCrBytes), 2, {}, packedChecks(2)},
      {"BGRToYCbCr422_8u_C3P3R", {bytesPerPixel(3)}, kPlanes422, call(zoriBGRToYCbCr422_8u_C3P3R),
       model422(bgr3At, kLowK, true, {}), 2, {}, toPlanesChecks()},
      {"BGRToYCbCr422_8u_AC4P3R", {bytesPerPixel(4)}, kPlanes422, call(zoriBGRToYCbCr422_8u_AC4P3R),
       model422(bgr4At, kLowK, true, {}), 2, {}, toPlanesChecks()},
      {"RGBToYCbCr422_8u_C3P3R", {bytesPerPixel(3)}, kPlanes422, call(zoriRGBToYCbCr422_8u_C3P3R),
       model422(rgb3At, kLowK, true, {}), 2, {}, toPlanesChecks()},
      {"RGBToYCbCr422_8u_C3C2R", {bytesPerPixel(3)}, {bytesPerPixel(2)}, call(zoriRGBToYCbCr422_8u_C3C2R),
       model422(rgb3At, kHalfK, false, kYCbCrBytes), 1, {}, packedChecks(1)},
      {"RGBToYCrCb422_8u_C3C2R", {bytesPerPixel(3)}, {bytesPerPixel(2)}, call(zoriRGBToYCrCb422_8u_C3C2R),
       model422(rgb3At, kHalfK, false, kYCrCbBytes), 1, {}, packedChecks(1)},
      {"RGBToYCbCr422_8u_P3C2R", kRgbPlanes, {bytesPerPixel(2)}, call(zoriRGBToYCbCr422_8u_P3C2R),
       model422(rgbPlanesAt, kHalfK, false, kYCbCrBytes), 1, {}, fromPlanesChecks()},
      {"RGBToYCrCb422_8u_P3C2R", kRgbPlanes, {bytesPerPixel(2)}, call(zoriRGBToYCrCb422_8u_P3C2R),
       model422(rgbPlanesAt, kHalfK, false, kYCrCbBytes), 1, {}, fromPlanesChecks()},
  };
}

// The same Ycc422Export suite runs these entries; the Encode422 prefix keeps them apart from the
// CbYCr instantiation below.
INSTANTIATE_TEST_SUITE_P(Encode422, Ycc422Export, ::testing::ValuesIn(encoders422()), exportName);

// ---------------------------------------------------------------------------
// BGR to CbYCr 4:2:2
// ---------------------------------------------------------------------------

enum class CbYCrKernel { Ac4Bt601, Ac4Hdtv, C3Hdtv };

// Pixels covered by the block part of a row.
int32_t cbycrBlockPixels(CbYCrKernel k, int32_t w) {
  // Bit 4 of the width does not count for the three-byte kernel: 16 pixels give 0, 24 give 8, and
  // 56 give 32 + 8 = 40. The four-byte kernels would give 16, 24 and 56, so the expressions are
  // not interchangeable.
  return k == CbYCrKernel::C3Hdtv ? 32 * (w / 32) + ((w & 8) ? 8 : 0) : 8 * (w / 8);
}

Ycc cbycrBlock(CbYCrKernel k, Px a, Px b) {
  const int32_t sr = a.r + b.r, sg = a.g + b.g, sb = a.b + b.b;
  // The products are floored, not rounded as in block422, and keep seven fractional bits. The
  // constants 2112 and 16448 are the offsets 16 and 128 scaled by 128, plus 64 for the half.
  if (k == CbYCrKernel::Ac4Bt601) {
    auto y = [](Px p) {
      return floorDiv(floorDiv(16515 * p.g, 256) + floorDiv(8422 * p.r, 256) + floorDiv(3212 * p.b, 256) + 2112, 128);
    };
    // The minus signs are inside floorDiv, so each negative product is rounded down, away from
    // zero.
    return {y(a), y(b),
            floorDiv(floorDiv(28770 * sb, 1024) + floorDiv(-9699 * sr, 1024) + floorDiv(-19071 * sg, 1024) + 16448, 128),
            floorDiv(floorDiv(28770 * sr, 1024) + floorDiv(-24117 * sg, 1024) + floorDiv(-4653 * sb, 1024) + 16448,
                     128)};
  }
  // Full-range luma has no offset of 16; 64 is just the rounding half. The clamp turns black from
  // 0 into 1 and white into at most 254.
  auto y = [](Px p) {
    return clamp1to254(
        floorDiv(floorDiv(23429 * p.g, 256) + floorDiv(6980 * p.r, 256) + floorDiv(2359 * p.b, 256) + 64, 128));
  };
  // A pure blue pair needs the clamp: 8339 + 8224 = 16563, and 16563 / 64 floors to 258. Without
  // it the byte store would wrap this to 2 instead of giving 254.
  if (k == CbYCrKernel::Ac4Hdtv)
    return {y(a), y(b),
            clamp1to254(floorDiv(
                floorDiv(16744 * sb, 1024) + floorDiv(-3834 * sr, 1024) + floorDiv(-12911 * sg, 1024) + 8224, 64)),
            clamp1to254(floorDiv(
                floorDiv(16744 * sr, 1024) + floorDiv(-15204 * sg, 1024) + floorDiv(-1540 * sb, 1024) + 8224, 64))};
  // The same coefficients as the four-byte kernel, but positive products are floored and then
  // subtracted. A product of 816.2 takes off 816 here and 817 there, so the two returns must stay
  // separate.
  return {y(a), y(b),
          clamp1to254(
              floorDiv(floorDiv(16744 * sb, 1024) - floorDiv(3834 * sr, 1024) - floorDiv(12911 * sg, 1024) + 8224, 64)),
          clamp1to254(floorDiv(
              floorDiv(16744 * sr, 1024) - floorDiv(15204 * sg, 1024) - floorDiv(1540 * sb, 1024) + 8224, 64))};
}

// The coefficients add up to 65536, so white sums to 255.5, floors to 255 and is clamped to 254.
int32_t exactYHdtv(Px p) { return clamp1to254(floorDiv(13959 * p.r + 46858 * p.g + 4719 * p.b + 32768, 65536)); }

// The exact form for pairs past the block part. Unlike the blocks, it has no difference between
// the two HDTV kernels, so both share the second return.
Ycc cbycrPair(CbYCrKernel k, Px a, Px b) {
  const int32_t sr = a.r + b.r, sg = a.g + b.g, sb = a.b + b.b;
  if (k == CbYCrKernel::Ac4Bt601)
    return {exactY601(a), exactY601(b), floorDiv(28770 * sb - 9699 * sr - 19071 * sg + 16842752, 131072),
            floorDiv(28770 * sr - 24117 * sg - 4653 * sb + 16842750, 131072)};
  return {exactYHdtv(a), exactYHdtv(b),
          clamp1to254(floorDiv(33489 * sb - 7668 * sr - 25821 * sg + 16842752, 131072)),
          clamp1to254(floorDiv(33489 * sr - 30409 * sg - 3080 * sb + 16842750, 131072))};
}

RowModel modelCbYCr(CbYCrKernel k, PixelAt px) {
  return [=](const std::vector<const uint8_t*>& s, const std::vector<uint8_t*>& d, int32_t w, uint8_t) {
    // blockEnd counts pixels while i counts pairs, hence the comparison with 2 * i. The block part
    // is a multiple of 8, so it ends on a pair boundary.
    const int32_t blockEnd = cbycrBlockPixels(k, w);
    for (int32_t i = 0; i < w / 2; ++i) {
      const Px a = px(s, 2 * i), b = px(s, 2 * i + 1);
      putPacked(d[0], kCbYCrBytes, i, 2 * i < blockEnd ? cbycrBlock(k, a, b) : cbycrPair(k, a, b));
    }
    // An odd last pixel gets its own Cb and Y, the first two bytes of a CbYCr pair. No Cr is
    // written, as the row has just 2 * w bytes.
    if (w % 2) {
      const Px p = px(s, w - 1);
      const bool hdtv = k != CbYCrKernel::Ac4Bt601;
      // A single pixel replaces the pair sum, so the divisor is 65536, and 8421376 is 128 * 65536
      // + 32768.
      d[0][2 * w - 2] = hdtv ? clamp1to254(floorDiv(33489 * p.b - 7668 * p.r - 25821 * p.g + 8421376, 65536))
                             : uint8_t(floorDiv(28770 * p.b - 9699 * p.r - 19071 * p.g + 8421376, 65536));
      d[0][2 * w - 1] = uint8_t(hdtv ? exactYHdtv(p) : exactY601(p));
    }
  };
}

// These exports accept a single pixel, because the odd-pixel path can encode it without a partner.
// A null source is reported before a zero width.
std::vector<test::CheckCase<Args>> cbycrChecks() {
  std::vector<test::CheckCase<Args>> c{
      check("null pSrc", StatusNullPointer, {srcPlane(0)}),
      check("null pDst", StatusNullPointer, {dstPlane(0)}),
      check("null pSrc and width 0", StatusNullPointer, {srcPlane(0), width(0)}),
  };
  append(c, sizeChecks(1));
  return c;
}

// The kernel selects both the arithmetic and the block extent, while the PixelAt argument selects
// the source layout. The two must agree on the pixel size.
std::vector<Export> encodersCbYCr() {
  return {
      {"BGRToCbYCr422_8u_AC4C2R", {bytesPerPixel(4)}, {bytesPerPixel(2)}, call(zoriBGRToCbYCr422_8u_AC4C2R),
       modelCbYCr(CbYCrKernel::Ac4Bt601, bgr4At), 1, {}, cbycrChecks()},
      {"BGRToCbYCr422_709HDTV_8u_AC4C2R", {bytesPerPixel(4)}, {bytesPerPixel(2)},
       call(zoriBGRToCbYCr422_709HDTV_8u_AC4C2R), modelCbYCr(CbYCrKernel::Ac4Hdtv, bgr4At), 1, {}, cbycrChecks()},
      {"BGRToCbYCr422_709HDTV_8u_C3C2R", {bytesPerPixel(3)}, {bytesPerPixel(2)},
       call(zoriBGRToCbYCr422_709HDTV_8u_C3C2R), modelCbYCr(CbYCrKernel::C3Hdtv, bgr3At), 1, {}, cbycrChecks()},
  };
}

INSTANTIATE_TEST_SUITE_P(EncodeCbYCr422, Ycc422Export, ::testing::ValuesIn(encodersCbYCr()), exportName);

// ---------------------------------------------------------------------------
// Worked rows
// ---------------------------------------------------------------------------

std::vector<uint8_t> repeatPixel(std::vector<uint8_t> px, int32_t n) {
  // The channels are repeated in the order given, so callers supply bytes in the memory order of
  // the export under test.
  std::vector<uint8_t> row;
  for (int32_t i = 0; i < n; ++i) row.insert(row.end(), px.begin(), px.end());
  return row;
}

TEST(Ycc422WorkedRows, PureGreenPairsShowTheBlockAndTailChroma) {
  // 18 pixels: pairs 0 to 7 by the block, pair 8 by the tail.
  const std::vector<uint8_t> green3 = repeatPixel({0, 255, 0}, 18);
  std::vector<uint8_t> out(36, 0);
  ASSERT_EQ(zoriBGRToYCbCr422_8u_C3C2R(green3.data(), 54, out.data(), 36, {18, 1}), StatusOk);
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(out[4 * k], 145);
    // The Cb byte alone exposes the boundary; luma 145 and Cr 34 come out equal in both forms.
    EXPECT_EQ(out[4 * k + 1], k < 8 ? 54 : 53);
    EXPECT_EQ(out[4 * k + 2], 145);
    EXPECT_EQ(out[4 * k + 3], 34);
  }
  // The same row through the export whose tail rounds half up.
  ASSERT_EQ(zoriRGBToYCbCr422_8u_C3C2R(green3.data(), 54, out.data(), 36, {18, 1}), StatusOk);
  // With the half constant the tail Cb sum is 7116542, and divided by 131072 it floors to 54, the
  // same as the block.
  for (int k = 0; k < 9; ++k) EXPECT_EQ(out[4 * k + 1], 54) << k;
}

TEST(Ycc422WorkedRows, HalfBlockOnlyWhenBit3OfTheWidthIsSet) {
  const std::vector<uint8_t> green3 = repeatPixel({0, 255, 0}, 24);
  std::vector<uint8_t> out(48, 0);
  // 24 pixels: a block and a half block, no tail.
  ASSERT_EQ(zoriBGRToYCbCr422_8u_C3C2R(green3.data(), 72, out.data(), 48, {24, 1}), StatusOk);
  // Twelve pairs have bit 2 set, so pairs 8 to 11 still use the block form.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(out[4 * k + 1], 54) << k;
  // 22 pixels: a block, then three tail pairs.
  ASSERT_EQ(zoriBGRToYCbCr422_8u_C3C2R(green3.data(), 72, out.data(), 48, {22, 1}), StatusOk);
  // The source and its step stay those of the wider row; just the width shrinks. The last four
  // output bytes are left over from the first call and are not compared.
  for (int k = 0; k < 11; ++k) EXPECT_EQ(out[4 * k + 1], k < 8 ? 54 : 53) << k;
}

TEST(Ycc422WorkedRows, OddWidthLeavesTheLastPixelAlone) {
  const std::vector<uint8_t> white = repeatPixel({255, 255, 255}, 3);
  // The fill value 0xEE differs from every expected output, so a stray write to the last pixel's
  // bytes would show.
  std::vector<uint8_t> out(6, 0xEE);
  ASSERT_EQ(zoriRGBToYCbCr422_8u_C3C2R(white.data(), 9, out.data(), 6, {3, 1}), StatusOk);
  EXPECT_EQ(out, (std::vector<uint8_t>{235, 128, 235, 128, 0xEE, 0xEE}));
  std::vector<uint8_t> y(3, 0xEE), cb(1, 0xEE), cr(1, 0xEE);
  uint8_t* planes[3] = {y.data(), cb.data(), cr.data()};
  // The chroma planes have one sample for the single whole pair, and the luma plane keeps its
  // third byte untouched.
  const int32_t steps[3] = {3, 1, 1};
  ASSERT_EQ(zoriRGBToYCbCr422_8u_C3P3R(white.data(), 9, planes, steps, {3, 1}), StatusOk);
  EXPECT_EQ(y, (std::vector<uint8_t>{235, 235, 0xEE}));
  EXPECT_EQ(cb[0], 128);
  EXPECT_EQ(cr[0], 128);
}

TEST(CbYCr422WorkedRows, NineBgraPixelsEndInTheLastPixelsCbAndY) {
  // W = 9: pixels 0 to 7 by the block part, pixel 8 alone; B 200, G 10, R 30
  // as the last pixel, its Cb from the 200 in byte 0.
  std::vector<uint8_t> src = repeatPixel({200, 10, 30, 0xAA}, 9);
  std::vector<uint8_t> out(18, 0);
  ASSERT_EQ(zoriBGRToCbYCr422_8u_AC4C2R(src.data(), 36, out.data(), 18, {9, 1}), StatusOk);
  // The Cb sum is 13693696, which floors to 208. The Y below it comes from 3201534 and floors to
  // 48.
  EXPECT_EQ(out[16], floorDiv(28770 * 200 - 9699 * 30 - 19071 * 10 + 8421376, 65536));
  // The Px initialiser is in R, G, B order, the reverse of the source bytes.
  EXPECT_EQ(out[17], exactY601({30, 10, 200}));
}

TEST(CbYCr422WorkedRows, PrimariesBlackAndWhiteAgreeInBlockAndPairParts) {
  struct Case {
    std::vector<uint8_t> bgr;
    uint8_t cb, y, cr;
  };
  // Through the three-byte full-range export.
  const Case cases[] = {{{0, 0, 0}, 128, 1, 128},     {{255, 255, 255}, 128, 254, 128},
                        {{255, 0, 0}, 254, 18, 116},  {{0, 255, 255}, 1, 237, 140}};
  for (const Case& c : cases) {
    // A width of 2 has no block part and 32 consists entirely of it, so equal results for both
    // show that the two forms agree on these colors.
    for (int32_t w : {2, 32}) {
      SCOPED_TRACE(::testing::Message() << int(c.bgr[0]) << "," << int(c.bgr[1]) << "," << int(c.bgr[2]) << " w " << w);
      const std::vector<uint8_t> src = repeatPixel(c.bgr, w);
      std::vector<uint8_t> out(size_t(2 * w), 0);
      ASSERT_EQ(zoriBGRToCbYCr422_709HDTV_8u_C3C2R(src.data(), 3 * w, out.data(), 2 * w, {w, 1}), StatusOk);
      for (int32_t k = 0; k < w / 2; ++k) {
        EXPECT_EQ(out[4 * k], c.cb);
        EXPECT_EQ(out[4 * k + 1], c.y);
        EXPECT_EQ(out[4 * k + 2], c.cr);
        // Both lumas of the pair are compared with the same value, because the row repeats one
        // pixel.
        EXPECT_EQ(out[4 * k + 3], c.y);
      }
    }
  }
  // Pure red through the four-byte full-range export: Cr 254, Y 54.
  for (int32_t w : {2, 32}) {
    const std::vector<uint8_t> src = repeatPixel({0, 0, 255, 0}, w);
    std::vector<uint8_t> out(size_t(2 * w), 0);
    ASSERT_EQ(zoriBGRToCbYCr422_709HDTV_8u_AC4C2R(src.data(), 4 * w, out.data(), 2 * w, {w, 1}), StatusOk);
    // The first pair is enough here, since it lies in the pair part for a width of 2 and in the
    // block part for 32. Red's unclamped Cr is 258 in both.
    EXPECT_EQ(out[1], 54);
    EXPECT_EQ(out[2], 254);
  }
}

TEST(CbYCr422WorkedRows, TheTwoHdtvKernelsRoundNegativeBlockTermsDifferently) {
  // The pair sums SR 218, SG 202, SB 372 (pixels R 109, G 101, B 186):
  // Cb 170 in the four-byte kernel's block part, 171 in the three-byte one.
  std::vector<uint8_t> four = repeatPixel({186, 101, 109, 0}, 32), three = repeatPixel({186, 101, 109}, 32);
  std::vector<uint8_t> out4(64), out3(64);
  ASSERT_EQ(zoriBGRToCbYCr422_709HDTV_8u_AC4C2R(four.data(), 128, out4.data(), 64, {32, 1}), StatusOk);
  ASSERT_EQ(zoriBGRToCbYCr422_709HDTV_8u_C3C2R(three.data(), 96, out3.data(), 64, {32, 1}), StatusOk);
  // The floored products are 6082, -817 and -2547, so the sum with 8224 is 10942, just below 171 *
  // 64.
  EXPECT_EQ(out4[0], 170);
  // Subtracting 816 and 2546 instead gives 10944, which is exactly 171 * 64.
  EXPECT_EQ(out3[0], 171);
}

}  // namespace
}  // namespace zorcc::ycc422test

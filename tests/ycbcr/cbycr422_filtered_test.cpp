// RGB to CbYCr422 with the 1/4, 1/2, 1/4 chroma filter, directly and after
// the BT.709 transfer: each export against a per-row model (block and tail
// forms of the direct export, the carry of the last block term into the
// tail), plus the worked rows.
#include <gtest/gtest.h>

#include <vector>

#include "frame/bt709_gamma_table.h"
#include "ycc422_harness.h"
#include "zorcc.h"

namespace zorcc::ycc422test {
namespace {

// Rounds num / den to the nearest integer with halves going up: rnd(384, 256) is 2 and rnd(-384,
// 256) is -1.
constexpr int32_t rnd(int64_t num, int64_t den) { return floorDiv(2 * num + den, 2 * den); }

// 1081344 is 16.5 * 65536, the offset 16 plus one half for rounding.
int32_t exactY601(Px p) { return floorDiv(16843 * p.r + 33030 * p.g + 6423 * p.b + 1081344, 65536); }
int32_t pixelCb601(Px p) { return floorDiv(28770 * p.b - 19071 * p.g - 9699 * p.r + 8421376, 65536); }

struct Terms {
  int32_t cb, cr;
};

// The block part's chroma terms of pixel i (even and odd weight sets).
Terms blockTerms(Px p, int32_t i) {
  // The odd weights are about half the even ones, which gives the 1/2 and 1/4 of the filter.
  // Products are rounded one by one before they are combined, so merging them into one sum would
  // change the results.
  if (i % 2 == 0)
    return {rnd(7193 * p.b, 256) - (rnd(2425 * p.r, 256) + rnd(4768 * p.g, 256)),
            rnd(7193 * p.r, 256) - (rnd(1163 * p.b, 256) + rnd(6029 * p.g, 256))};
  return {rnd(3596 * p.b, 256) - (rnd(1212 * p.r, 256) + rnd(2384 * p.g, 256)),
          rnd(3596 * p.r, 256) - (rnd(582 * p.b, 256) + rnd(3015 * p.g, 256))};
}
int32_t blockY(Px p) {
  // 1056 is 16.5 * 64: the rounded products are in units of 1/64.
  return floorDiv(rnd(4211 * p.r, 256) + rnd(8258 * p.g, 256) + rnd(1606 * p.b, 256) + 1056, 64);
}
// The tail's exact chroma sums of one pixel.
Terms exactSums(Px p) { return {28770 * p.b - 19071 * p.g - 9699 * p.r, 28770 * p.r - 24117 * p.g - 4653 * p.b}; }

void modelFiltered(const std::vector<const uint8_t*>& s, const std::vector<uint8_t*>& d, int32_t w, uint8_t) {
  uint8_t* out = d[0];
  const int32_t pairs = w / 2;
  // The block part takes 16 pixels at a time and then possibly 8. For w = 31 that is 8 + 4 pairs,
  // leaving three pairs and one single pixel to the tail.
  const int32_t blockPairs = 8 * (pairs / 8) + ((w & 8) ? 4 : 0);
  Terms prevOdd{0, 0};   // block: the term of pixel 2k - 1
  Terms prevQuarter{0, 0};  // tail: o of the pair before
  for (int32_t k = 0; k < pairs; ++k) {
    const Px a = rgb3At(s, 2 * k), b = rgb3At(s, 2 * k + 1);
    int32_t cb, cr;
    if (k < blockPairs) {
      const Terms e = blockTerms(a, 2 * k), o = blockTerms(b, 2 * k + 1);
      // 16448 is 128.5 * 128. The first pair of a row finds prevOdd at zero, so the missing left
      // neighbour counts as neutral.
      cb = floorDiv(prevOdd.cb + e.cb + o.cb + 16448, 128);
      cr = floorDiv(prevOdd.cr + e.cr + o.cr + 16448, 128);
      prevOdd = o;
      out[4 * k + 1] = uint8_t(blockY(a));
      out[4 * k + 3] = uint8_t(blockY(b));
    } else {
      // Block terms are in units of 1/128 and the tail's sums in units of 1/65536, hence the
      // factor 512. Without this carry the first tail pair would lose its left neighbour.
      if (k == blockPairs) prevQuarter = {512 * prevOdd.cb, 512 * prevOdd.cr};  // 0 when the tail starts the row
      const Terms e = exactSums(a), o = exactSums(b);
      // The half and the quarters are floored separately before the sum, and the offset is one
      // less than 128.5 * 65536, so an exact half goes down.
      cb = floorDiv(int64_t(prevQuarter.cb) + floorDiv(e.cb, 2) + floorDiv(o.cb, 4) + 8421375, 65536);
      cr = floorDiv(int64_t(prevQuarter.cr) + floorDiv(e.cr, 2) + floorDiv(o.cr, 4) + 8421375, 65536);
      prevQuarter = {floorDiv(o.cb, 4), floorDiv(o.cr, 4)};
      out[4 * k + 1] = uint8_t(exactY601(a));
      out[4 * k + 3] = uint8_t(exactY601(b));
    }
    out[4 * k] = uint8_t(cb);
    out[4 * k + 2] = uint8_t(cr);
  }
  // The last pixel of an odd row gets Cb and luma but no Cr, and its Cb is taken from its own
  // colour without the filter.
  if (w % 2) {
    const Px p = rgb3At(s, w - 1);
    out[2 * w - 2] = uint8_t(pixelCb601(p));
    out[2 * w - 1] = uint8_t(exactY601(p));
  }
}

Px mapped(Px p) { return {int32_t(Bt709GammaTable[size_t(p.r)]), int32_t(Bt709GammaTable[size_t(p.g)]),
                          int32_t(Bt709GammaTable[size_t(p.b)])}; }

// One form serves the whole row here, with no split into block and tail; the samples go through
// the table before the filter.
void modelGamma(const std::vector<const uint8_t*>& s, const std::vector<uint8_t*>& d, int32_t w, uint8_t) {
  uint8_t* out = d[0];
  auto y = [](Px p) { return floorDiv(8422 * p.r + 16515 * p.g + 3212 * p.b + 540672, 32768); };
  Terms prevOdd{0, 0};
  for (int32_t k = 0; k < w / 2; ++k) {
    const Px a = mapped(rgb3At(s, 2 * k)), b = mapped(rgb3At(s, 2 * k + 1));
    const Terms e{7193 * a.b - 2426 * a.r - 4769 * a.g, 7193 * a.r - 6030 * a.g - 1164 * a.b};
    const Terms o{3596 * b.b - 1213 * b.r - 2385 * b.g, 3596 * b.r - 3015 * b.g - 582 * b.b};
    out[4 * k] = uint8_t(floorDiv(prevOdd.cb + e.cb + o.cb + 4210687, 32768));
    out[4 * k + 1] = uint8_t(y(a));
    out[4 * k + 2] = uint8_t(floorDiv(prevOdd.cr + e.cr + o.cr + 4210687, 32768));
    out[4 * k + 3] = uint8_t(y(b));
    prevOdd = o;
  }
  if (w % 2) {
    // The single last pixel uses the same 65536-scaled formulas as the direct export, on mapped
    // samples.
    const Px p = mapped(rgb3At(s, w - 1));
    out[2 * w - 2] = uint8_t(pixelCb601(p));
    out[2 * w - 1] = uint8_t(exactY601(p));
  }
}

std::vector<test::CheckCase<Args>> filteredChecks() {
  std::vector<test::CheckCase<Args>> c{
      check("null pSrc", StatusNullPointer, {srcPlane(0)}),
      check("null pDst", StatusNullPointer, {dstPlane(0)}),
      check("null pDst and width 0", StatusNullPointer, {dstPlane(0), width(0)}),
  };
  // Adds the shared size checks to the pointer checks.
  append(c, sizeChecks(1));
  return c;
}

std::vector<Export> filteredEncoders() {
  return {
      {"RGBToCbYCr422_8u_C3C2R", {bytesPerPixel(3)}, {bytesPerPixel(2)}, call(zoriRGBToCbYCr422_8u_C3C2R),
       modelFiltered, 1, {}, filteredChecks()},
      {"RGBToCbYCr422Gamma_8u_C3C2R", {bytesPerPixel(3)}, {bytesPerPixel(2)},
       call(zoriRGBToCbYCr422Gamma_8u_C3C2R), modelGamma, 1, {}, filteredChecks()},
  };
}

INSTANTIATE_TEST_SUITE_P(EncodeCbYCr422Filtered, Ycc422Export, ::testing::ValuesIn(filteredEncoders()), exportName);

// ---------------------------------------------------------------------------
// Worked rows
// ---------------------------------------------------------------------------

using Export3 = StatusCode (*)(const uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);

std::vector<uint8_t> convert(Export3 f, const std::vector<uint8_t>& rgb) {
  const int32_t w = int32_t(rgb.size() / 3);
  std::vector<uint8_t> out(size_t(2 * w), 0);
  EXPECT_EQ(f(rgb.data(), 3 * w, out.data(), 2 * w, {w, 1}), StatusOk);
  return out;
}

std::vector<uint8_t> repeated(const std::vector<uint8_t>& px, int32_t n) {
  std::vector<uint8_t> row(px.size() * size_t(n));
  for (size_t i = 0; i < row.size(); ++i) row[i] = px[i % px.size()];
  return row;
}

TEST(CbYCr422FilteredRows, PureBlueCountsTheLeftNeighbourAsNeutral) {
  for (Export3 f : {zoriRGBToCbYCr422_8u_C3C2R, zoriRGBToCbYCr422Gamma_8u_C3C2R}) {
    const std::vector<uint8_t> five = convert(f, repeated({0, 0, 255}, 5));
    // Blue has the exact Cb sum 28770 * 255 = 7336350. Its half and one quarter over the offset
    // give 212 for the first pair; the left neighbour's quarter lifts the second to 240. The fifth
    // pixel reaches 240 unfiltered.
    EXPECT_EQ(five, (std::vector<uint8_t>{212, 41, 114, 41, 240, 41, 110, 41, 240, 41}));
    // 16 pixels wide: the first two pairs the same, from the block part of
    // the direct export.
    const std::vector<uint8_t> sixteen = convert(f, repeated({0, 0, 255}, 16));
    EXPECT_EQ(std::vector<uint8_t>(sixteen.begin(), sixteen.begin() + 8),
              std::vector<uint8_t>(five.begin(), five.begin() + 8));
  }
}

TEST(CbYCr422FilteredRows, AlternatingRedAndBlue) {
  const std::vector<uint8_t> out = convert(zoriRGBToCbYCr422_8u_C3C2R, repeated({255, 0, 0, 0, 0, 255}, 4));
  // Eight pixels go through the block form. For the first Cb, red contributes -2416 and blue 3582,
  // so (16448 + 1166) / 128 gives 137.
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4), (std::vector<uint8_t>{137, 82, 179, 41}));
  // From the second pair on, the blue pixel to the left adds its 3582 again, giving 165, and takes
  // 580 from Cr, which falls from 179 to 175.
  for (int k = 1; k < 4; ++k) {
    EXPECT_EQ(out[4 * k], 165) << k;
    EXPECT_EQ(out[4 * k + 2], 175) << k;
  }
}

TEST(CbYCr422FilteredRows, GrayThroughBothExports) {
  EXPECT_EQ(convert(zoriRGBToCbYCr422_8u_C3C2R, repeated({128, 128, 128}, 2)),
            (std::vector<uint8_t>{128, 126, 128, 126}));
  // Chroma stays neutral for gray, so the luma of 171 instead of 126 is what shows the transfer
  // being applied first.
  EXPECT_EQ(convert(zoriRGBToCbYCr422Gamma_8u_C3C2R, repeated({128, 128, 128}, 2)),
            (std::vector<uint8_t>{128, 171, 128, 171}));
}

}  // namespace
}  // namespace zorcc::ycc422test

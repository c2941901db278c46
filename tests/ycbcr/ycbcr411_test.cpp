// BGR to planar YCbCr 4:1:1 and back: each export against a per-row model
// (block runs of 32 and 16 pixels, exact groups, the leftover pixels of a
// width that is not a multiple of 4), plus the worked rows.
#include <gtest/gtest.h>

#include <vector>

#include "ycc422_harness.h"
#include "zorcc.h"

namespace zorcc::ycc422test {
namespace {

// The constant 1081344 is 16 * 65536 + 32768, the offset 16 plus half a unit for rounding. Pure
// red gives (16843 * 255 + 1081344) / 65536 = 82.03, so 82.
int32_t exactY601(Px p) { return floorDiv(16843 * p.r + 33030 * p.g + 6423 * p.b + 1081344, 65536); }

struct Chroma {
  int32_t cb, cr;
};
// Takes sums over four pixels, not means: the divisor 2^18 is 4 * 65536 and does the averaging.
// The constant 0x2008000 is 128 * 2^18 + 32768, so an eighth of a unit is added, not a half. The
// weights of each line cancel to zero, which keeps results within 16 to 240 and needs no
// saturation.
Chroma exactGroup(int32_t sr, int32_t sg, int32_t sb) {
  return {floorDiv(28770 * sb - 9699 * sr - 19071 * sg + 0x2008000, 1 << 18),
          floorDiv(28770 * sr - 24117 * sg - 4653 * sb + 0x2008000, 1 << 18)};
}

// The three-byte encoder's block form: rounded terms, no offset before the
// shift.
int32_t blockYC3(Px p) { return ((rTerm(p.r, 7, 4211) + rTerm(p.g, 7, 8258) + rTerm(p.b, 7, 1606)) >> 6) + 16; }
// Like exactGroup this takes four-pixel sums, but the 128 is added after the shift. Pure red gives
// Cr 239 instead of the exact 240.
Chroma blockGroupC3(int32_t sr, int32_t sg, int32_t sb) {
  return {sat8(((rTerm(sb, 5, 7193) - rTerm(sr, 5, 2425) - rTerm(sg, 5, 4768)) >> 6) + 128),
          sat8(((rTerm(sr, 5, 7193) - rTerm(sg, 5, 6029) - rTerm(sb, 5, 1163)) >> 6) + 128)};
}
// The four-byte encoder's block form: floor terms of unsigned products.
int32_t blockYAC4(Px p) { return (fTerm(p.r, 8, 8422) + fTerm(p.g, 8, 16515) + fTerm(p.b, 8, 3212) + 2112) >> 7; }
Chroma blockGroupAC4(int32_t sr, int32_t sg, int32_t sb) {
  return {(fTerm(sb, 5, 28770) - fTerm(sr, 5, 9699) - fTerm(sg, 5, 19071) + 16400) >> 7,
          (fTerm(sr, 5, 28770) - fTerm(sg, 5, 24117) - fTerm(sb, 5, 4653) + 16400) >> 7};
}

// Builds the expected output of one row. Pixels are visited in groups of four, each giving four Y
// values and one Cb and Cr pair from the unscaled channel sums; the last parameter goes unused
// because an encoder has no alpha to write.
RowModel modelEncoder(bool fourBytes) {
  return [=](const std::vector<const uint8_t*>& s, const std::vector<uint8_t*>& d, int32_t w, uint8_t) {
    const PixelAt px = fourBytes ? bgr4At : bgr3At;
    // This is w rounded down to a multiple of 16: w = 36 gives 32 and w = 50 gives 48. Being a
    // multiple of 4 as well, it never splits a group between the two forms.
    const int32_t blockEnd = 32 * (w / 32) + ((w & 16) ? 16 : 0);
    for (int32_t k = 0; k < w / 4; ++k) {
      int32_t sr = 0, sg = 0, sb = 0;
      const bool block = 4 * k < blockEnd;
      for (int32_t x = 4 * k; x < 4 * k + 4; ++x) {
        const Px p = px(s, x);
        sr += p.r, sg += p.g, sb += p.b;
        d[0][x] = uint8_t(!block ? exactY601(p) : fourBytes ? blockYAC4(p) : blockYC3(p));
      }
      const Chroma c = !block ? exactGroup(sr, sg, sb) : fourBytes ? blockGroupAC4(sr, sg, sb) : blockGroupC3(sr, sg, sb);
      d[1][k] = uint8_t(c.cb), d[2][k] = uint8_t(c.cr);
    }
    // The last w mod 4 pixels: Y by the exact form from the four-byte
    // encoder, nothing from the three-byte one.
    if (fourBytes)
      for (int32_t x = 4 * (w / 4); x < w; ++x) d[0][x] = uint8_t(exactY601(px(s, x)));
  };
}

Px sat(int32_t r, int32_t g, int32_t b) { return {sat8(r), sat8(g), sat8(b)}; }
// The 8 before the shift by 4 is half a unit. The fTerm products have already dropped their
// fractions, so the result can fall one below roundedHigh: Y 147 with neutral chroma gives 152
// here and 153 there.
Px altRounded(int32_t y, int32_t cb, int32_t cr) {
  const int32_t ty = fTerm(y - 16, 7, 9536);
  return sat((ty + fTerm(cr - 128, 7, 13074) + 8) >> 4,
             (ty + fTerm(cr - 128, 7, -6660) + fTerm(cb - 128, 7, -3203) + 8) >> 4,
             (ty + fTerm(cb - 128, 7, 16523) + 8) >> 4);
}
Px roundedHigh(int32_t y, int32_t cb, int32_t cr) {
  return sat(floorDiv(76294 * (y - 16) + 104595 * (cr - 128) + 32768, 65536),
             floorDiv(76294 * (y - 16) - 53281 * (cr - 128) - 25625 * (cb - 128) + 32768, 65536),
             floorDiv(76294 * (y - 16) + 132186 * (cb - 128) + 32768, 65536));
}

// Expects w to be at least 4, since a narrower row has no whole group and last would be -1.
RowModel modelDecoder(int bpp) {
  return [=](const std::vector<const uint8_t*>& s, const std::vector<uint8_t*>& d, int32_t w, uint8_t alpha) {
    // This equals w rounded down to a multiple of 4. For w = 13 it is 12, last is 2 and leftover
    // is 1, so pixel 12 reuses chroma sample 2.
    const int32_t blockEnd = 8 * (w / 8) + ((w & 4) ? 4 : 0);
    const int32_t last = w / 4 - 1;
    const int32_t leftover = w % 4;
    for (int32_t x = 0; x < w; ++x) {
      const int32_t group = x < blockEnd ? x / 4 : last;
      // The leftover pixels: three by the block form, one or two exactly.
      const bool block = x < blockEnd || leftover == 3;
      const Px v = (block ? altRounded : roundedHigh)(s[0][x], s[1][group], s[2][group]);
      uint8_t* q = d[0] + int64_t(bpp) * x;
      q[0] = uint8_t(v.b), q[1] = uint8_t(v.g), q[2] = uint8_t(v.r);
      if (bpp == 4) q[3] = alpha;
    }
  };
}

// The entries with two faults fix the precedence: a null pointer is reported ahead of a bad size.
// Width 3 is a bad size rather than a warning because it holds no whole group.
std::vector<test::CheckCase<Args>> encoderChecks() {
  std::vector<test::CheckCase<Args>> c{
      check("null pSrc", StatusNullPointer, {srcPlane(0)}),
      check("null pDst", StatusNullPointer, {dstArray()}),
      check("null pDst[0]", StatusNullPointer, {dstPlane(0)}),
      check("null pDst[1]", StatusNullPointer, {dstPlane(1)}),
      check("null pDst[2]", StatusNullPointer, {dstPlane(2)}),
      check("null dstStep", StatusNullPointer, {dstStepArray()}),
      check("null pDst[1] and width 3", StatusNullPointer, {dstPlane(1), width(3)}),
      check("null dstStep and height 0", StatusNullPointer, {dstStepArray(), height(0)}),
      check("width 3", StatusBadSize, {width(3)}),
  };
  append(c, sizeChecks(4));
  return c;
}

std::vector<test::CheckCase<Args>> decoderChecks() {
  std::vector<test::CheckCase<Args>> c{
      check("null pSrc", StatusNullPointer, {srcArray()}),
      check("null pDst", StatusNullPointer, {dstPlane(0)}),
      check("null pSrc[0]", StatusNullPointer, {srcPlane(0)}),
      check("null pSrc[1]", StatusNullPointer, {srcPlane(1)}),
      check("null pSrc[2]", StatusNullPointer, {srcPlane(2)}),
      check("null srcStep", StatusNullPointer, {srcStepArray()}),
      check("null pSrc[2] and width 0", StatusNullPointer, {srcPlane(2), width(0)}),
      check("width 3", StatusBadSize, {width(3)}),
  };
  append(c, sizeChecks(4));
  return c;
}

// Used for the encoders. The decoder entries pass {} in its place, and the worked rows expect
// StatusOk from a decoder at widths 13 and 15.
StatusCode warnUnlessWholeGroups(int32_t w) { return w % 4 ? StatusCode(StatusSizeNotMultiple) : StatusCode(StatusOk); }

// Y takes one byte per pixel, Cb and Cr one byte per four pixels.
const std::vector<RowBytes> kPlanes411{bytesPerPixel(1), pixelsPer(4), pixelsPer(4)};

// The pixel size given to the model must agree with the RowBytes of the packed side, or the model
// would walk the row at the wrong stride.
std::vector<Export> codecs411() {
  return {
      {"BGRToYCbCr411_8u_C3P3R", {bytesPerPixel(3)}, kPlanes411, call(zoriBGRToYCbCr411_8u_C3P3R),
       modelEncoder(false), 4, warnUnlessWholeGroups, encoderChecks()},
      {"BGRToYCbCr411_8u_AC4P3R", {bytesPerPixel(4)}, kPlanes411, call(zoriBGRToYCbCr411_8u_AC4P3R),
       modelEncoder(true), 4, warnUnlessWholeGroups, encoderChecks()},
      {"YCbCr411ToBGR_8u_P3C3R", kPlanes411, {bytesPerPixel(3)}, call(zoriYCbCr411ToBGR_8u_P3C3R), modelDecoder(3), 4,
       {}, decoderChecks()},
      {"YCbCr411ToBGR_8u_P3C4R", kPlanes411, {bytesPerPixel(4)}, call(zoriYCbCr411ToBGR_8u_P3C4R), modelDecoder(4), 4,
       {}, decoderChecks()},
  };
}

INSTANTIATE_TEST_SUITE_P(Ycc411, Ycc422Export, ::testing::ValuesIn(codecs411()), exportName);

// ---------------------------------------------------------------------------
// Worked rows
// ---------------------------------------------------------------------------

struct Planes411 {
  std::vector<uint8_t> y, cb, cr;
  // Chroma gets one sample more than there are whole groups. It keeps the fill value 0xEE unless
  // an encoder writes too far.
  explicit Planes411(int32_t w) : y(size_t(w), 0xEE), cb(size_t(w / 4 + 1), 0xEE), cr(size_t(w / 4 + 1), 0xEE) {}
};

std::vector<uint8_t> repeated(const std::vector<uint8_t>& px, int32_t n) {
  std::vector<uint8_t> row(px.size() * size_t(n));
  for (size_t i = 0; i < row.size(); ++i) row[i] = px[i % px.size()];
  return row;
}

// Runs an encoder on a single row whose width follows from the source length, so src must hold
// whole pixels. The planes come back with 0xEE wherever nothing was written.
template <typename F>
Planes411 encode(F f, const std::vector<uint8_t>& src, int32_t bpp, StatusCode want) {
  const int32_t w = int32_t(src.size()) / bpp;
  Planes411 p(w);
  uint8_t* planes[3] = {p.y.data(), p.cb.data(), p.cr.data()};
  const int32_t steps[3] = {w, w / 4 + 1, w / 4 + 1};
  EXPECT_EQ(f(src.data(), bpp * w, planes, steps, RoiSize{w, 1}), want);
  return p;
}

TEST(Ycc411Rows, PureRedThroughTheThreeByteEncoder) {
  // Width 36 is a block run of 32 pixels plus one exact group, so a single row shows both forms: Y
  // turns from 81 to 82 at column 32 and Cr from 239 to 240 at group 8.
  const Planes411 p = encode(zoriBGRToYCbCr411_8u_C3P3R, repeated({0, 0, 255}, 36), 3, StatusOk);
  for (int x = 0; x < 36; ++x) EXPECT_EQ(p.y[size_t(x)], x < 32 ? 81 : 82) << x;
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(p.cb[size_t(k)], 90) << k;
    EXPECT_EQ(p.cr[size_t(k)], k < 8 ? 239 : 240) << k;
  }
  EXPECT_EQ(p.cb[9], 0xEE);
}

TEST(Ycc411Rows, GrayThroughTheFourByteEncoderIgnoresTheFourthByte) {
  std::vector<uint8_t> src = repeated({117, 117, 117, 0}, 36);
  // The fourth bytes get varying values (39, 91, 143 and so on); any that leaked into a sum would
  // disturb the constant gray result.
  for (size_t i = 3; i < src.size(); i += 4) src[i] = uint8_t(i * 13);
  const Planes411 p = encode(zoriBGRToYCbCr411_8u_AC4P3R, src, 4, StatusOk);
  for (int x = 0; x < 36; ++x) EXPECT_EQ(p.y[size_t(x)], x < 32 ? 116 : 117) << x;
  for (int k = 0; k < 9; ++k) EXPECT_TRUE(p.cb[size_t(k)] == 128 && p.cr[size_t(k)] == 128) << k;
}

TEST(Ycc411Rows, FivePixelsWarnAndWriteOneChromaSample) {
  const Planes411 c3 = encode(zoriBGRToYCbCr411_8u_C3P3R, repeated({10, 20, 30}, 5), 3, StatusSizeNotMultiple);
  EXPECT_EQ(c3.y[4], 0xEE);  // no Y for the leftover pixel either
  EXPECT_EQ(c3.cb[1], 0xEE);
  const Planes411 ac4 = encode(zoriBGRToYCbCr411_8u_AC4P3R, repeated({10, 20, 30, 0}, 5), 4, StatusSizeNotMultiple);
  // Pixel 4 is left over after the one group, yet this encoder still writes its Y. Px lists R, G,
  // B, so the source bytes 10, 20, 30 appear reversed.
  EXPECT_EQ(ac4.y[4], exactY601({30, 20, 10}));
  EXPECT_EQ(ac4.cb[1], 0xEE);
}

TEST(Ycc411Rows, DecoderLeftoverPixelsUseTheLastWholeGroup) {
  for (int32_t w : {13, 15}) {
    // Gray 147 everywhere but in the chroma sample after the last whole
    // group, which must not be read.
    std::vector<uint8_t> y(size_t(w), 147), cb{128, 128, 128, 0}, cr{128, 128, 128, 255}, out(size_t(3 * w));
    const uint8_t* src[3] = {y.data(), cb.data(), cr.data()};
    const int32_t steps[3] = {w, 4, 4};
    ASSERT_EQ(zoriYCbCr411ToBGR_8u_P3C3R(src, steps, out.data(), 3 * w, {w, 1}), StatusOk);
    for (int32_t x = 0; x < w; ++x) {
      // The first 12 pixels use the block form and give 152. At width 15 the three leftover pixels
      // use it too, while at width 13 the single one is computed exactly and gives 153.
      const int want = x < 12 || w == 15 ? 152 : 153;
      EXPECT_TRUE(out[size_t(3 * x)] == want && out[size_t(3 * x + 1)] == want && out[size_t(3 * x + 2)] == want)
          << "width " << w << " pixel " << x;
    }
  }
}

}  // namespace
}  // namespace zorcc::ycc422test

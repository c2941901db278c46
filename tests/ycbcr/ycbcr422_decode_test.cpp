// Packed YCbCr422, YCrCb422, CbYCr422 and planar 4:2:2 to RGB and BGR, and
// packed 4:2:2 to R, G, B planes: each export against a per-row model of
// which pixels its block form and which its tail form covers and where an
// odd last pixel takes its chroma, plus the worked rows.
#include <gtest/gtest.h>

#include <vector>

#include "ycc422_harness.h"
#include "zorcc.h"

namespace zorcc::ycc422test {
namespace {

// ---------------------------------------------------------------------------
// The forms, as the family states them
// ---------------------------------------------------------------------------

using Form = Px (*)(int32_t y, int32_t cb, int32_t cr);

// The forms pass in unlimited sums and leave the range to this step. For Y 60, Cb 40 the exact
// blue sum floors to -126, so a form that skipped sat would hand a negative channel to the sink.
Px sat(int32_t r, int32_t g, int32_t b) { return {sat8(r), sat8(g), sat8(b)}; }

// Block forms (floor terms of samples scaled by 128).
Px inv601Vec12(int32_t y, int32_t cb, int32_t cr) {
  // With a scale of 7 bits a term is floor(v * c / 512), which leaves three fractional bits in the
  // sum. Y 80 gives floor(64 * 4769 / 512) = 596.
  const int32_t ty = fTerm(y - 16, 7, 4769);
  // Each product is floored before the addition, so the result can differ from the exact tail
  // forms by the lost fractions. The + 4 is half of the final divisor 8: 596 + 4 = 600, and 600 >>
  // 3 = 75.
  return sat((ty + fTerm(cr - 128, 7, 6537) + 4) >> 3,
             (ty - fTerm(cb - 128, 7, 1605) - fTerm(cr - 128, 7, 3330) + 4) >> 3,
             (ty + fTerm(cb - 128, 7, 8263) + 4) >> 3);
}
// The samples enter without subtracting 16 or 128; the constants remove those offsets after the
// products are floored. They contain no rounding half. Black checks them: Y 16 gives 149 and Cr
// 128 gives 1634, and 149 + 1634 - 1783 = 0.
Px inv601Vec12Folded(int32_t y, int32_t cb, int32_t cr) {
  // White shows why the channels part here: Y 235 gives 2188, so red is 2188 + 1634 - 1783 = 2039
  // and shifts to 254, while green is 2188 - 401 - 832 + 1085 = 2040 and shifts to 255.
  const int32_t ty = fTerm(y, 7, 4768);
  return sat((ty + fTerm(cr, 7, 6537) - 1783) >> 3, (ty - fTerm(cb, 7, 1606) - fTerm(cr, 7, 3330) + 1085) >> 3,
             (ty + fTerm(cb, 7, 8262) - 2214) >> 3);
}
// There is no + 4 before the shift, so the fraction is dropped. White gives floor(219 * 4767 /
// 512) = 2039, and 2039 >> 3 = 254 in all three channels; adding the half would turn that into
// 255.
Px inv601Vec12TruncatedLow(int32_t y, int32_t cb, int32_t cr) {
  const int32_t ty = fTerm(y - 16, 7, 4767);
  return sat((ty + fTerm(cr - 128, 7, 6537)) >> 3, (ty - fTerm(cb - 128, 7, 1605) - fTerm(cr - 128, 7, 3330)) >> 3,
             (ty + fTerm(cb - 128, 7, 8261)) >> 3);
}
// Luma is full range here: no 16 is subtracted and Y is just scaled by 16 to match four fractional
// bits. The + 8 is half of the final divisor.
Px inv709HdtvVec13(int32_t y, int32_t cb, int32_t cr) {
  // Y 16 with Cr 153 gives 256 + floor(25 * 12616 / 512) + 8 = 256 + 616 + 8 = 880, and 880 >> 4 =
  // 55.
  return sat((16 * y + fTerm(cr - 128, 7, 12616) + 8) >> 4,
             (16 * y + fTerm(cr - 128, 7, -3760) + fTerm(cb - 128, 7, -1499) + 8) >> 4,
             (16 * y + fTerm(cb - 128, 7, 14877) + 8) >> 4);
}
// The green coefficients carry their minus sign into fTerm, so a negative product is floored away
// from zero. For Cr 129 the term is floor(-6660 / 512) = -14, whereas subtracting a floored
// positive term, as inv601Vec12 does, would take off 13. Moving the sign outside would change
// results.
Px inv601Vec13Signed(int32_t y, int32_t cb, int32_t cr) {
  const int32_t ty = fTerm(y - 16, 7, 9535);
  return sat((ty + fTerm(cr - 128, 7, 13074) + 8) >> 4,
             (ty + fTerm(cr - 128, 7, -6660) + fTerm(cb - 128, 7, -3211) + 8) >> 4,
             (ty + fTerm(cb - 128, 7, 16523) + 8) >> 4);
}
// This has the signed terms of the form above but no rounding half and slightly different Y and Cb
// green coefficients. Gray Y 144 gives 128 * 9536 / 512 = 2384, and 2384 >> 4 = 149 exactly.
Px inv601Vec13Truncated(int32_t y, int32_t cb, int32_t cr) {
  const int32_t ty = fTerm(y - 16, 7, 9536);
  return sat((ty + fTerm(cr - 128, 7, 13074)) >> 4, (ty + fTerm(cr - 128, 7, -6660) + fTerm(cb - 128, 7, -3203)) >> 4,
             (ty + fTerm(cb - 128, 7, 16523)) >> 4);
}

// Tail forms (exact).
Px inv601Rounded(int32_t y, int32_t cb, int32_t cr) {
  // The constant folds both offsets and the rounding half into one number: 76284 * 16 + 104595 *
  // 128 - 32768 = 14575936. A changed coefficient therefore needs its constant recomputed too.
  return sat(floorDiv(76284 * y + 104595 * cr - 14575936, 65536),
             floorDiv(76284 * y - 53281 * cr - 25690 * cb + 8920512, 65536),
             floorDiv(76284 * y + 132186 * cb - 18107584, 65536));
}
// The coefficients are two lower than in inv601Rounded, or one lower for the Cb green term, and
// the offsets stay written out. Gray Y 80 gives 76282 * 64 + 32768 = 4914816, which is 384 short
// of 75 * 65536, so the result is 74.
Px inv601RoundedLow(int32_t y, int32_t cb, int32_t cr) {
  return sat(floorDiv(76282 * (y - 16) + 104593 * (cr - 128) + 32768, 65536),
             floorDiv(76282 * (y - 16) - 53279 * (cr - 128) - 25689 * (cb - 128) + 32768, 65536),
             floorDiv(76282 * (y - 16) + 132184 * (cb - 128) + 32768, 65536));
}
// No half is added, and the constants lie slightly beyond the pure offsets: 14608761 is 14608704 +
// 57. Black therefore sums to -57 in red, floors to -1 and depends on the saturation to become 0.
Px inv601TruncatedBiased(int32_t y, int32_t cb, int32_t cr) {
  return sat(floorDiv(76284 * y + 104595 * cr - 14608761, 65536),
             floorDiv(76284 * y - 53281 * cr - 25690 * cb + 8887730, 65536),
             floorDiv(76284 * y + 132186 * cb - 18140365, 65536));
}
// The exact counterpart of the full-range block form. Y 16 with Cr 153 sums to 3604469, eleven
// short of 55 * 65536, so it gives 54 where the block form gives 55.
Px inv709HdtvRounded(int32_t y, int32_t cb, int32_t cr) {
  return sat(floorDiv(65536 * y + 100925 * (cr - 128) + 32768, 65536),
             floorDiv(65536 * y - 30081 * (cr - 128) - 11993 * (cb - 128) + 32768, 65536),
             floorDiv(65536 * y + 119013 * (cb - 128) + 32768, 65536));
}

// ---------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------

// Where decoded pixels go: B, G, R or R, G, B bytes (with alpha after them
// for four bytes a pixel), or R, G, B planes.
struct Sink {
  // The value 0 selects the three-plane path in put, so it must not be used as a stride. The
  // packed and packedAlpha helpers pass bpp on as the destination's bytes per pixel, which is why
  // the plane exports are listed without them.
  int bpp;  // 3, 4, or 0 for planes
  bool bgr;
  void put(const std::vector<uint8_t*>& d, int32_t x, Px v, uint8_t alpha) const {
    // Planes take R, G, B in indices 0, 1, 2 whatever bgr says, and alpha is ignored.
    if (bpp == 0) {
      d[0][x] = uint8_t(v.r), d[1][x] = uint8_t(v.g), d[2][x] = uint8_t(v.b);
      return;
    }
    // The product is formed in 64 bits before it is added to the row pointer.
    uint8_t* q = d[0] + int64_t(bpp) * x;
    q[0] = uint8_t(bgr ? v.b : v.r), q[1] = uint8_t(v.g), q[2] = uint8_t(bgr ? v.r : v.b);
    // A three-byte pixel must stop before this store, or it would overwrite the first byte of the
    // next pixel.
    if (bpp == 4) q[3] = alpha;
  }
};
constexpr Sink kBgr3{3, true}, kRgb3{3, false}, kBgr4{4, true}, kRgb4{4, false}, kPlanes{0, false};

using BlockEnd = int32_t (*)(int32_t w);
// The end of the block columns for a width: 27 gives 16 + 8 = 24, and 13 gives 8. Every BlockEnd
// here returns a multiple of 4, so a chroma pair is never split between the two forms and an odd
// last pixel stays in the tail.
int32_t blocks16Then8(int32_t w) { return 16 * (w / 16) + ((w & 8) ? 8 : 0); }
int32_t blocks8(int32_t w) { return 8 * (w / 8); }
// Widths 12 to 15 give 12 here but 8 with the other two functions, so pixels 8 to 11 move from the
// tail form to the block form.
int32_t blocks8Then4(int32_t w) { return 8 * (w / 8) + ((w & 4) ? 4 : 0); }

// A packed row: pixels before blockEnd(w) by the block form, the rest by the
// tail form; an odd last pixel from its half pair with the other chroma byte
// of the pair before (its own for a width of 1).
RowModel modelPacked(PairBytes o, Sink sink, Form block, Form tail, BlockEnd blockEnd) {
  // Everything is captured by value, because the returned model runs after the arguments of
  // modelPacked are gone.
  return [=](const std::vector<const uint8_t*>& s, const std::vector<uint8_t*>& d, int32_t w, uint8_t alpha) {
    const uint8_t* row = s[0];
    const int32_t end = blockEnd(w);
    // The loop covers whole pairs only. The last pixel of an odd row has just two source bytes,
    // and reading a full pair there would run past the row.
    for (int32_t x = 0; x < w - w % 2; ++x) {
      const uint8_t* pair = row + 4 * int64_t(x / 2);
      // The form is chosen per pixel, while the pair supplies one Cb and one Cr to both of its
      // pixels without interpolation.
      const Form f = x < end ? block : tail;
      sink.put(d, x, f(pair[x % 2 ? o.y1 : o.y0], pair[o.cb], pair[o.cr]), alpha);
    }
    if (w % 2) {
      const int64_t n = 2 * int64_t(w);
      int32_t y, cb, cr;
      // The byte order is recognised by its positions: Y at byte 1 means chroma comes first, and
      // otherwise the place of Cb decides. For a width of 3, n is 6, so Cb is byte 4, Y is byte 5
      // and Cr is byte 2.
      if (o.y0 == 1) {  // CbYCr: Cb, Y; Cr two bytes before
        cb = row[n - 2], y = row[n - 1], cr = w >= 3 ? row[n - 4] : cb;
      } else if (o.cb == 1) {  // YCbCr: Y, Cb; Cr just before
        // For a width of 3, Y and Cb are bytes 4 and 5 and Cr is byte 3, the end of the pair
        // before. A width of 1 has no such pair, so its single chroma byte serves for both.
        y = row[n - 2], cb = row[n - 1], cr = w >= 3 ? row[n - 3] : cb;
      } else {  // YCrCb: Y, Cr; Cb just before
        y = row[n - 2], cr = row[n - 1], cb = w >= 3 ? row[n - 3] : cr;
      }
      sink.put(d, w - 1, tail(y, cb, cr), alpha);
    }
  };
}

// A planar row: whole pairs only, the last pixel of an odd row untouched.
RowModel modelPlanar(Sink sink) {
  // Chroma planes hold one sample per two pixels, so x / 2 indexes both. An odd width has one
  // pixel beyond the loop and the model writes nothing for it.
  return [=](const std::vector<const uint8_t*>& s, const std::vector<uint8_t*>& d, int32_t w, uint8_t alpha) {
    const int32_t end = blocks16Then8(w);
    for (int32_t x = 0; x < w - w % 2; ++x) {
      const Form f = x < end ? inv601Vec12 : inv601TruncatedBiased;
      sink.put(d, x, f(s[0][x], s[1][x / 2], s[2][x / 2]), alpha);
    }
  };
}

// The combined cases fix the order of the checks: a null pointer is reported even when the width
// or height is also bad. The size cases are appended last with the export's own minimum width.
std::vector<test::CheckCase<Args>> packedChecks(int32_t minWidth) {
  std::vector<test::CheckCase<Args>> c{
      check("null pSrc", StatusNullPointer, {srcPlane(0)}),
      check("null pDst", StatusNullPointer, {dstPlane(0)}),
      check("null pSrc and width 0", StatusNullPointer, {srcPlane(0), width(0)}),
      check("null pDst and height -1", StatusNullPointer, {dstPlane(0), height(-1)}),
  };
  append(c, sizeChecks(minWidth));
  return c;
}

// Every pointer, including each plane entry and the step array, is expected to be examined before
// the size, as the last two cases show.
std::vector<test::CheckCase<Args>> fromPlanesChecks() {
  std::vector<test::CheckCase<Args>> c{
      check("null pSrc", StatusNullPointer, {srcArray()}),
      check("null pSrc[0]", StatusNullPointer, {srcPlane(0)}),
      check("null pDst", StatusNullPointer, {dstPlane(0)}),
      check("null pSrc[1]", StatusNullPointer, {srcPlane(1)}),
      check("null pSrc[2]", StatusNullPointer, {srcPlane(2)}),
      check("null srcStep", StatusNullPointer, {srcStepArray()}),
      check("null pSrc[2] and width 0", StatusNullPointer, {srcPlane(2), width(0)}),
      check("null srcStep and height 0", StatusNullPointer, {srcStepArray(), height(0)}),
  };
  append(c, sizeChecks(2));
  return c;
}

// Here the order is split: a null pDst array beats a bad size, but a bad size beats a null entry
// inside that array. Merging this list with fromPlanesChecks would lose that distinction.
std::vector<test::CheckCase<Args>> toPlanesChecks() {
  std::vector<test::CheckCase<Args>> c{
      check("null pSrc", StatusNullPointer, {srcPlane(0)}),
      check("null pDst", StatusNullPointer, {dstArray()}),
      check("null pDst and width 0", StatusNullPointer, {dstArray(), width(0)}),
      check("null pDst[0]", StatusNullPointer, {dstPlane(0)}),
      check("null pDst[1]", StatusNullPointer, {dstPlane(1)}),
      check("null pDst[2]", StatusNullPointer, {dstPlane(2)}),
      check("null pDst[1] and width 0: the size first", StatusBadSize, {dstPlane(1), width(0)}),
      check("null pDst[0] and height 0: the size first", StatusBadSize, {dstPlane(0), height(0)}),
  };
  append(c, sizeChecks(1));
  return c;
}

// minWidth goes both into the entry and into its argument checks, so the two cannot disagree.
Export packed(std::string name, PackedToPacked f, PairBytes o, Sink sink, Form block, Form tail, BlockEnd end,
              int32_t minWidth) {
  return {std::move(name), {bytesPerPixel(2)}, {bytesPerPixel(sink.bpp)}, call(f),
          modelPacked(o, sink, block, tail, end), minWidth, {}, packedChecks(minWidth)};
}
Export packedAlpha(std::string name, PackedToPackedAlpha f, PairBytes o, Sink sink, Form block, Form tail,
                   BlockEnd end, int32_t minWidth) {
  return {std::move(name), {bytesPerPixel(2)}, {bytesPerPixel(sink.bpp)}, call(f),
          modelPacked(o, sink, block, tail, end), minWidth, {}, packedChecks(minWidth)};
}

const std::vector<RowBytes> kRgbPlanes{bytesPerPixel(1), bytesPerPixel(1), bytesPerPixel(1)};
const std::vector<RowBytes> kPlanes422{bytesPerPixel(1), pixelsPer(2), pixelsPer(2)};

// Each entry ties an export to the block form, tail form and block end expected of it. Twins need
// not match: the three-byte YCbCr exports accept different minimum widths, and the four-byte ones
// use different forms for BGR and RGB. Entries cannot be derived from one another by swapping the
// sink.
std::vector<Export> decoders() {
  return {
      // Packed YCbCr422 and YCrCb422 to pixel order.
      packed("YCbCr422ToBGR_8u_C2C3R", zoriYCbCr422ToBGR_8u_C2C3R, kYCbCrBytes, kBgr3, inv601Vec12,
             inv601RoundedLow, blocks16Then8, 2),
      packed("YCbCr422ToRGB_8u_C2C3R", zoriYCbCr422ToRGB_8u_C2C3R, kYCbCrBytes, kRgb3, inv601Vec12,
             inv601RoundedLow, blocks16Then8, 1),
      packedAlpha("YCbCr422ToBGR_8u_C2C4R", zoriYCbCr422ToBGR_8u_C2C4R, kYCbCrBytes, kBgr4, inv601Vec12TruncatedLow,
                  inv601TruncatedBiased, blocks16Then8, 2),
      packedAlpha("YCbCr422ToRGB_8u_C2C4R", zoriYCbCr422ToRGB_8u_C2C4R, kYCbCrBytes, kRgb4, inv601Vec12Folded,
                  inv601Rounded, blocks16Then8, 1),
      packed("YCrCb422ToBGR_8u_C2C3R", zoriYCrCb422ToBGR_8u_C2C3R, kYCrCbBytes, kBgr3, inv601Vec12Folded,
             inv601Rounded, blocks16Then8, 1),
      packedAlpha("YCrCb422ToBGR_8u_C2C4R", zoriYCrCb422ToBGR_8u_C2C4R, kYCrCbBytes, kBgr4, inv601Vec12Folded,
                  inv601Rounded, blocks16Then8, 1),
      packed("YCrCb422ToRGB_8u_C2C3R", zoriYCrCb422ToRGB_8u_C2C3R, kYCrCbBytes, kRgb3, inv601Vec12Folded,
             inv601Rounded, blocks16Then8, 1),
      packedAlpha("YCrCb422ToRGB_8u_C2C4R", zoriYCrCb422ToRGB_8u_C2C4R, kYCrCbBytes, kRgb4, inv601Vec12Folded,
                  inv601Rounded, blocks16Then8, 1),
      // Packed CbYCr422 to pixel order.
      packed("CbYCr422ToBGR_709HDTV_8u_C2C3R", zoriCbYCr422ToBGR_709HDTV_8u_C2C3R, kCbYCrBytes, kBgr3,
             inv709HdtvVec13, inv709HdtvRounded, blocks8, 1),
      packedAlpha("CbYCr422ToBGR_709HDTV_8u_C2C4R", zoriCbYCr422ToBGR_709HDTV_8u_C2C4R, kCbYCrBytes, kBgr4,
                  inv709HdtvVec13, inv709HdtvRounded, blocks8, 1),
      packedAlpha("CbYCr422ToBGR_8u_C2C4R", zoriCbYCr422ToBGR_8u_C2C4R, kCbYCrBytes, kBgr4, inv601Vec13Signed,
                  inv601RoundedLow, blocks8, 1),
      packed("CbYCr422ToRGB_8u_C2C3R", zoriCbYCr422ToRGB_8u_C2C3R, kCbYCrBytes, kRgb3, inv601Vec12,
             inv601RoundedLow, blocks16Then8, 1),
      // Planar 4:2:2 to pixel order.
      {"YCbCr422ToBGR_8u_P3C3R", kPlanes422, {bytesPerPixel(3)}, call(zoriYCbCr422ToBGR_8u_P3C3R),
       modelPlanar(kBgr3), 2, {}, fromPlanesChecks()},
      {"YCbCr422ToRGB_8u_P3C3R", kPlanes422, {bytesPerPixel(3)}, call(zoriYCbCr422ToRGB_8u_P3C3R),
       modelPlanar(kRgb3), 2, {}, fromPlanesChecks()},
      // Packed 4:2:2 to planes.
      {"YCbCr422ToRGB_8u_C2P3R", {bytesPerPixel(2)}, kRgbPlanes, call(zoriYCbCr422ToRGB_8u_C2P3R),
       modelPacked(kYCbCrBytes, kPlanes, inv601Vec13Truncated, inv601TruncatedBiased, blocks8Then4), 1, {},
       toPlanesChecks()},
      {"YCrCb422ToRGB_8u_C2P3R", {bytesPerPixel(2)}, kRgbPlanes, call(zoriYCrCb422ToRGB_8u_C2P3R),
       modelPacked(kYCrCbBytes, kPlanes, inv601Vec13Truncated, inv601TruncatedBiased, blocks8Then4), 1, {},
       toPlanesChecks()},
  };
}

// Each table entry becomes one test parameter. gtest needs the names from exportName to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Decode422, Ycc422Export, ::testing::ValuesIn(decoders()), exportName);

// ---------------------------------------------------------------------------
// Worked rows
// ---------------------------------------------------------------------------

// A packed row of n pixels, every pair Y Y with chroma cb, cr in byte order o.
std::vector<uint8_t> packedRow(PairBytes o, int32_t n, uint8_t y, uint8_t cb, uint8_t cr) {
  // n is expected to be even: the loop fills n / 2 whole pairs, and an odd n would leave the last
  // two bytes zero.
  std::vector<uint8_t> row(size_t(2 * n));
  for (int32_t k = 0; k < n / 2; ++k) {
    uint8_t* q = row.data() + 4 * k;
    q[o.y0] = y, q[o.y1] = y, q[o.cb] = cb, q[o.cr] = cr;
  }
  return row;
}

// Decodes one tightly packed row whose width comes from the source size at two bytes per pixel.
// The optional alpha is passed on only for exports that take it.
template <typename F, typename... Alpha>
std::vector<uint8_t> decode(F f, const std::vector<uint8_t>& src, int32_t bpp, Alpha... alpha) {
  const int32_t w = int32_t(src.size() / 2);
  std::vector<uint8_t> out(size_t(bpp * w), 0);
  // EXPECT is used because gtest's fatal ASSERT macros cannot appear in a function that returns a
  // value.
  EXPECT_EQ(f(src.data(), 2 * w, out.data(), bpp * w, RoiSize{w, 1}, alpha...), StatusOk);
  return out;
}

// The range is half open, from up to but not including to, and px lists the bytes of one pixel in
// memory order.
void expectPixels(const std::vector<uint8_t>& out, int32_t bpp, int32_t from, int32_t to, std::vector<uint8_t> px) {
  for (int32_t x = from; x < to; ++x)
    for (size_t c = 0; c < px.size(); ++c) EXPECT_EQ(out[size_t(bpp * x) + c], px[c]) << "pixel " << x;
}

// Eighteen pixels make one 16-pixel block and one tail pair, so both forms show up in a single
// row.
TEST(Ycc422DecodeRows, GrayEightyShowsTheBlockAndTailForms) {
  const std::vector<uint8_t> gray = packedRow(kYCbCrBytes, 18, 80, 128, 128);
  for (auto f : {zoriYCbCr422ToBGR_8u_C2C3R, zoriYCbCr422ToRGB_8u_C2C3R}) {
    const std::vector<uint8_t> out = decode(f, gray, 3);
    expectPixels(out, 3, 0, 16, {75, 75, 75});
    expectPixels(out, 3, 16, 18, {74, 74, 74});
  }
}

TEST(Ycc422DecodeRows, WhiteThroughTheFoldedAndTruncatingForms) {
  for (PairBytes o : {kYCbCrBytes, kYCrCbBytes}) {
    const std::vector<uint8_t> white = packedRow(o, 18, 235, 128, 128);
    // The alpha argument must be a uint8_t, since the parameter pack forwards its type unchanged.
    const std::vector<uint8_t> out = o.cb == 1 ? decode(zoriYCbCr422ToRGB_8u_C2C4R, white, 4, uint8_t(7))
                                               : decode(zoriYCrCb422ToRGB_8u_C2C4R, white, 4, uint8_t(7));
    expectPixels(out, 4, 0, 16, {254, 255, 254, 7});
    expectPixels(out, 4, 16, 18, {255, 255, 255, 7});
  }
  const std::vector<uint8_t> bgra =
      decode(zoriYCbCr422ToBGR_8u_C2C4R, packedRow(kYCbCrBytes, 18, 235, 128, 128), 4, uint8_t(9));
  // Both forms truncate here, so the boundary at pixel 16 is invisible: the block sum 2039 >> 3
  // and the tail sum 16706139 / 65536 both give 254.
  expectPixels(bgra, 4, 0, 18, {254, 254, 254, 9});
}

TEST(Ycc422DecodeRows, SwappedChromaGivesTheSameImageThroughTheFoldedExports) {
  // Sixty-four bytes are 32 pixels, which the blocks cover completely, so this compares the block
  // forms and not the tails.
  std::vector<uint8_t> ycbcr(64), ycrcb(64);
  for (size_t i = 0; i < ycbcr.size(); ++i) ycbcr[i] = uint8_t(i * 37 + 11);
  // Exchanging bytes 1 and 3 of each pair swaps Cb and Cr while both luma samples stay in place.
  for (size_t i = 0; i < ycbcr.size(); i += 4)
    ycrcb[i] = ycbcr[i], ycrcb[i + 1] = ycbcr[i + 3], ycrcb[i + 2] = ycbcr[i + 2], ycrcb[i + 3] = ycbcr[i + 1];
  EXPECT_EQ(decode(zoriYCbCr422ToRGB_8u_C2C4R, ycbcr, 4, uint8_t(1)),
            decode(zoriYCrCb422ToRGB_8u_C2C4R, ycrcb, 4, uint8_t(1)));
}

TEST(Ycc422DecodeRows, ThreePixelsTakeTheLastChromaFromThePairBefore) {
  // W = 3 through the RGB export: pixel 2 with Y and Cb from bytes 4 and 5,
  // Cr from byte 3; its R lands in byte 6, its B in byte 8.
  const std::vector<uint8_t> src{100, 90, 110, 200, 60, 40};
  const std::vector<uint8_t> out = decode(zoriYCbCr422ToRGB_8u_C2C3R, src, 3);
  // The exact form gives R 166 and G 27, and a negative blue sum that saturates. A wrong Cr source
  // would show in both R and G.
  const Px want = inv601RoundedLow(60, 40, 200);
  EXPECT_EQ(out[6], want.r);
  EXPECT_EQ(out[7], want.g);
  EXPECT_EQ(out[8], want.b);
}

TEST(CbYCr422DecodeRows, BlockAndTailValuesOfTheCbYCrExports) {
  // Y 16, Cb 128, Cr 153 through the full-range export: R 55 in the blocks,
  // 54 in the tail.
  const std::vector<uint8_t> pink = decode(zoriCbYCr422ToBGR_709HDTV_8u_C2C3R, packedRow(kCbYCrBytes, 10, 16, 128, 153), 3);
  // Ten pixels leave a tail of one pair after the single 8-pixel block. Red is byte 2 because the
  // output is BGR.
  for (int x = 0; x < 10; ++x) EXPECT_EQ(pink[size_t(3 * x + 2)], x < 8 ? 55 : 54) << x;
  // Yellow Y 210, Cb 16, Cr 146: R 254 in the blocks, 255 in the tail.
  const std::vector<uint8_t> yellow =
      decode(zoriCbYCr422ToBGR_8u_C2C4R, packedRow(kCbYCrBytes, 10, 210, 16, 146), 4, uint8_t(3));
  // Red sums to 3612 + 459 + 8 = 4079 in the block, one short of 255 * 16. The exact tail sum
  // 16714150 just passes 255 * 65536.
  expectPixels(yellow, 4, 0, 8, {0, 255, 254, 3});
  expectPixels(yellow, 4, 8, 10, {0, 255, 255, 3});
}

TEST(Ycc422DecodeRows, PlanarSourcesAndPlanarDestinations) {
  // 18 white pixels from planes: 255 in the blocks, 254 in the tail.
  std::vector<uint8_t> y(18, 235), cb(9, 128), cr(9, 128), out(54, 0);
  const uint8_t* src[3] = {y.data(), cb.data(), cr.data()};
  const int32_t steps[3] = {18, 9, 9};
  // The tail truncates 254.9 to 254, while the block form rounds its 2039 up to 255.
  ASSERT_EQ(zoriYCbCr422ToRGB_8u_P3C3R(src, steps, out.data(), 54, {18, 1}), StatusOk);
  expectPixels(out, 3, 0, 16, {255, 255, 255});
  expectPixels(out, 3, 16, 18, {254, 254, 254});
  // 10 gray pixels Y 144 to planes: 149 in the block, 148 in the tail.
  const std::vector<uint8_t> gray = packedRow(kYCbCrBytes, 10, 144, 128, 128);
  std::vector<uint8_t> r(10), g(10), b(10);
  uint8_t* planes[3] = {r.data(), g.data(), b.data()};
  ASSERT_EQ(zoriYCbCr422ToRGB_8u_C2P3R(gray.data(), 20, planes, 10, {10, 1}), StatusOk);
  // Neutral chroma makes the three planes equal, so one expected row serves for all. The tail sum
  // 9764295 is just below 149 * 65536.
  for (const std::vector<uint8_t>* p : {&r, &g, &b})
    EXPECT_EQ(*p, (std::vector<uint8_t>{149, 149, 149, 149, 149, 149, 149, 149, 148, 148}));
}

}  // namespace
}  // namespace zorcc::ycc422test

// The forms of the 4:2:2, CbYCr 4:2:2 and 4:1:1 conversions: the worked
// values and the exhaustive relations between each block form and the exact
// form beside it in a row, and the lane code against the scalar forms.
#include <gtest/gtest.h>

#include <tmmintrin.h>

#include <cstdint>
#include <cstdlib>

#include "ycbcr/forms.h"
#include "ycbcr/forms422.h"

namespace zorcc {
namespace {

using InvForm = Rgb8 (*)(int32_t, int32_t, int32_t);

Rgb8 gray(uint8_t v) { return {v, v, v}; }

// Over all 2^24 (Y, Cb, Cr): the largest difference a - b on any channel,
// the smallest, and how many channels differ.
struct Spread {
  // Both bounds start at 0, so lo = 0 means a is nowhere below b and hi = 0 means it is nowhere
  // above.
  int lo = 0, hi = 0;
  int64_t differing = 0;
};
Spread spread(InvForm a, InvForm b, bool studioOnly = false) {
  Spread s;
  for (int y = 0; y < 256; ++y)
    for (int cb = 0; cb < 256; ++cb)
      for (int cr = 0; cr < 256; ++cr) {
        // Keeps luma 16 to 235 and chroma 16 to 240, both ends included.
        if (studioOnly && (y < 16 || y > 235 || cb < 16 || cb > 240 || cr < 16 || cr > 240)) continue;
        const Rgb8 u = a(y, cb, cr), v = b(y, cb, cr);
        // The byte channels are promoted to int before the subtraction, so a negative difference
        // does not wrap.
        for (int d : {u.r - v.r, u.g - v.g, u.b - v.b}) {
          s.lo = std::min(s.lo, d), s.hi = std::max(s.hi, d);
          s.differing += d != 0;
        }
      }
  return s;
}

// ---------------------------------------------------------------------------
// Inverse forms
// ---------------------------------------------------------------------------

TEST(Forms422Inverse, TruncatedLowAgainstTruncatedBiased) {
  EXPECT_EQ(Inv601Vec12TruncatedLow(77, 128, 128), gray(70));
  EXPECT_EQ(Inv601TruncatedBiased(77, 128, 128), gray(71));
  EXPECT_EQ(Inv601Vec12TruncatedLow(235, 128, 128), gray(254));
  EXPECT_EQ(Inv601TruncatedBiased(235, 128, 128), gray(254));
  // The worked values show one direction of the difference; the full sweep shows that both -1 and
  // 1 occur and nothing beyond them.
  const Spread s = spread(Inv601Vec12TruncatedLow, Inv601TruncatedBiased);
  EXPECT_EQ(s.lo, -1);
  EXPECT_EQ(s.hi, 1);
}

TEST(Forms422Inverse, EveryPackedDecoderFormGivesBlackZeroAndY128OneThirty) {
  // These forms may stand beside each other in a row, so black and middle gray have to agree or
  // flat areas would show a seam.
  for (InvForm f : {Inv601Vec12, Inv601Vec12Folded, Inv601Vec12TruncatedLow, Inv601RoundedLow, Inv601Rounded,
                    Inv601TruncatedBiased, Inv601Vec13Truncated, Inv601Vec13Signed}) {
    EXPECT_EQ(f(16, 128, 128), gray(0));
    EXPECT_EQ(f(128, 128, 128), gray(130));
  }
}

TEST(Forms422Inverse, Vec12AgainstRoundedLow) {
  EXPECT_EQ(Inv601Vec12(80, 128, 128), gray(75));
  EXPECT_EQ(Inv601RoundedLow(80, 128, 128), gray(74));
  int r = 0, b = 0;
  // Red is compared over Y and Cr with Cb held at 128, blue over Y and Cb with Cr held there, so
  // each exact count below is out of 65536 inputs.
  for (int y = 0; y < 256; ++y)
    for (int c = 0; c < 256; ++c) {
      r += Inv601Vec12(y, 128, c).r != Inv601RoundedLow(y, 128, c).r;
      b += Inv601Vec12(y, c, 128).b != Inv601RoundedLow(y, c, 128).b;
    }
  EXPECT_EQ(r, 1555);
  EXPECT_EQ(b, 1238);
  const Spread s = spread(Inv601Vec12, Inv601RoundedLow);
  EXPECT_EQ(s.lo, -1);
  EXPECT_EQ(s.hi, 1);
}

TEST(Forms422Inverse, FoldedNeverAboveRounded) {
  // The folded form does not keep this gray neutral: green reaches 255 while red and blue stop at
  // 254.
  EXPECT_EQ(Inv601Vec12Folded(235, 128, 128), (Rgb8{254, 255, 254}));
  EXPECT_EQ(Inv601Rounded(235, 128, 128), gray(255));
  const Spread s = spread(Inv601Vec12Folded, Inv601Rounded);
  EXPECT_EQ(s.lo, -1);
  EXPECT_EQ(s.hi, 0);
}

TEST(Forms422Inverse, SignedNeverAboveRoundedLowInsideTheStudioRanges) {
  EXPECT_EQ(Inv601Vec13Signed(210, 16, 146).r, 254);
  EXPECT_EQ(Inv601RoundedLow(210, 16, 146).r, 255);
  EXPECT_EQ(Inv601Vec13Signed(16, 128, 128), gray(0));
  EXPECT_EQ(Inv601Vec13Signed(235, 128, 128), gray(255));
  // The sweep is limited to the studio ranges, and the bound of at most one below is claimed for
  // those inputs alone.
  const Spread s = spread(Inv601Vec13Signed, Inv601RoundedLow, true);
  EXPECT_EQ(s.lo, -1);
  EXPECT_EQ(s.hi, 0);
  // Adding floors of the negative products, not subtracting floors of the
  // positive ones: the green differs from Inv601Vec13's for some inputs.
  int greens = 0;
  // Y is fixed at 100 because the point is the chroma products. One differing green is enough to
  // show that the two ways of flooring cannot be exchanged.
  for (int cb = 0; cb < 256; ++cb)
    for (int cr = 0; cr < 256; ++cr) greens += Inv601Vec13Signed(100, cb, cr).g != Inv601Vec13(100, cb, cr).g;
  EXPECT_GT(greens, 0);
}

TEST(Forms422Inverse, HdtvBlockAgainstRounded) {
  EXPECT_EQ(Inv709HDTVVec13(16, 128, 153).r, 55);
  EXPECT_EQ(Inv709HDTVRounded(16, 128, 153).r, 54);
  // With neutral chroma both forms return Y itself, without the studio range expansion of the 601
  // forms.
  for (int y = 0; y < 256; ++y) {
    EXPECT_EQ(Inv709HDTVVec13(y, 128, 128), gray(uint8_t(y)));
    EXPECT_EQ(Inv709HDTVRounded(y, 128, 128), gray(uint8_t(y)));
  }
}

TEST(Forms422Inverse, AltRoundedNeverAboveRoundedHighAndAtMostOneBelow) {
  EXPECT_EQ(Inv601Vec13AltRounded(147, 128, 128), gray(152));
  EXPECT_EQ(Inv601RoundedHigh(147, 128, 128), gray(153));
  EXPECT_EQ(Inv601Vec13AltRounded(214, 128, 128), gray(230));
  EXPECT_EQ(Inv601RoundedHigh(214, 128, 128), gray(231));
  // Black and white agree exactly, so the one-step differences lie between the ends.
  for (InvForm f : {Inv601Vec13AltRounded, Inv601RoundedHigh}) {
    EXPECT_EQ(f(16, 128, 128), gray(0));
    EXPECT_EQ(f(235, 128, 128), gray(255));
  }
  const Spread s = spread(Inv601Vec13AltRounded, Inv601RoundedHigh);
  EXPECT_EQ(s.lo, -1);
  EXPECT_EQ(s.hi, 0);
}

TEST(Forms422Inverse, PlanarDecoderBlocksAgainstTruncatedBiased) {
  EXPECT_EQ(Inv601Vec12(20, 128, 128), gray(5));
  EXPECT_EQ(Inv601TruncatedBiased(20, 128, 128), gray(4));
  EXPECT_EQ(Inv601Vec12(235, 128, 128), gray(255));
  EXPECT_EQ(Inv601TruncatedBiased(235, 128, 128), gray(254));
  // A lower bound of 0 makes this block one-sided: it equals the exact form or is one above it.
  const Spread v12 = spread(Inv601Vec12, Inv601TruncatedBiased);
  EXPECT_EQ(v12.lo, 0);
  EXPECT_EQ(v12.hi, 1);
  EXPECT_EQ(Inv601Vec13Truncated(144, 128, 128), gray(149));
  EXPECT_EQ(Inv601TruncatedBiased(144, 128, 128), gray(148));
  // The blue value is one below here while the gray above is one higher, so this form misses on
  // both sides, as the spread confirms.
  EXPECT_EQ(Inv601Vec13Truncated(41, 240, 110).b, 254);
  EXPECT_EQ(Inv601TruncatedBiased(41, 240, 110).b, 255);
  const Spread v13 = spread(Inv601Vec13Truncated, Inv601TruncatedBiased);
  EXPECT_EQ(v13.lo, -1);
  EXPECT_EQ(v13.hi, 1);
}

// The lanes of the local block forms against their scalar forms, for every
// (Y, Cb, Cr).
template <InvVec K>
void expectInverseLanesMatch() {
  // The aligned loads and stores below fault on addresses that are not multiples of 16, so the
  // arrays need alignas.
  alignas(16) int16_t y[8], cb[8], cr[8], r[8], g[8], b[8];
  for (int yy = 0; yy < 256; ++yy)
    for (int u = 0; u < 256; ++u)
      for (int v0 = 0; v0 < 256; v0 += 8) {
        // Eight successive Cr values share one vector while Y and Cb are constant, so 32 vectors
        // cover the Cr range.
        for (int i = 0; i < 8; ++i) y[i] = int16_t(yy), cb[i] = int16_t(u), cr[i] = int16_t(v0 + i);
        const Lanes3 out = invVecLanes<K>(_mm_load_si128(reinterpret_cast<const __m128i*>(y)),
                                          _mm_load_si128(reinterpret_cast<const __m128i*>(cb)),
                                          _mm_load_si128(reinterpret_cast<const __m128i*>(cr)));
        _mm_store_si128(reinterpret_cast<__m128i*>(r), out.a);
        _mm_store_si128(reinterpret_cast<__m128i*>(g), out.b);
        _mm_store_si128(reinterpret_cast<__m128i*>(b), out.c);
        for (int i = 0; i < 8; ++i) {
          const Sums3 want = invVecSums(K, yy, u, v0 + i);
          // An assertion and not an expectation: it stops at the first mismatch and names the
          // input, instead of printing up to 2^24 failures.
          ASSERT_TRUE(r[i] == want.r && g[i] == want.g && b[i] == want.b) << yy << "," << u << "," << v0 + i;
        }
      }
}

TEST(Forms422Inverse, LanesMatchTheScalarForms) {
  expectInverseLanesMatch<kInv601Vec12TruncatedLow>();
  expectInverseLanesMatch<kInv601Vec13Signed>();
  expectInverseLanesMatch<kInv601Vec13AltRounded>();
}

// ---------------------------------------------------------------------------
// Forward forms
// ---------------------------------------------------------------------------

// Over all 2^24 colours: how many luma values differ between a and b, and
// how many of those have a below b.
struct LumaDiff {
  // A differing pair that is not below is above, so below equal to differing proves that a is
  // nowhere above b.
  int64_t differing = 0, below = 0, maxGap = 0;
};
template <typename A, typename B>
LumaDiff lumaDiff(A a, B b) {
  LumaDiff d;
  for (int r = 0; r < 256; ++r)
    for (int g = 0; g < 256; ++g)
      for (int bl = 0; bl < 256; ++bl) {
        const int u = a(r, g, bl), v = b(r, g, bl);
        d.differing += u != v;
        d.below += u < v;
        // The type is given because std::max cannot deduce one from an int64_t and an int.
        d.maxGap = std::max<int64_t>(d.maxGap, std::abs(u - v));
      }
  return d;
}

// Pair sums on a grid that includes both ends of 0..510.
template <typename F>
void forPairSums(F f) {
  // Steps of 3 hit 510 exactly and give 171 values per axis, about five million triples, instead
  // of 511 on each axis.
  for (int sr = 0; sr <= 510; sr += 3)
    for (int sg = 0; sg <= 510; sg += 3)
      for (int sb = 0; sb <= 510; sb += 3) f(sr, sg, sb);
}

TEST(Forms422Forward, Vec14PairBlocksAgainstTheExactTails) {
  const LumaDiff y = lumaDiff([](int r, int g, int b) { return fwdVecY(kFwd601Vec14Luma, r, g, b); }, Fwd601ExactY);
  // Out of 2^24 colours 264371 differ, about 1.6 %, and 264220 of them have the block one above.
  // The exact counts pin the constants: a small change of a weight or of the rounding shows up
  // here.
  EXPECT_EQ(y.differing, 264371);
  EXPECT_EQ(y.below, 151);
  EXPECT_EQ(y.maxGap, 1);
  EXPECT_EQ(fwdVecY(kFwd601Vec14Luma, 0, 1, 153), 32);
  EXPECT_EQ(Fwd601ExactY(0, 1, 153), 31);
  // Pure green and pure magenta pairs, block against the +1/8 tail.
  EXPECT_EQ(fwdVecCbCr(kFwd601Vec14Pair, 0, 510, 0).cb, 54);
  EXPECT_EQ(Fwd601ExactCbCr(0, 510, 0, kExactPairLow).cb, 53);
  EXPECT_EQ(fwdVecCbCr(kFwd601Vec14Pair, 510, 0, 510).cr, 222);
  EXPECT_EQ(Fwd601ExactCbCr(510, 0, 510, kExactPairLow).cr, 221);
  // With +1/8 the block is one above the tail for about 38 % of pair sums.
  int64_t n = 0, above = 0, other = 0;
  forPairSums([&](int sr, int sg, int sb) {
    const int d = fwdVecCbCr(kFwd601Vec14Pair, sr, sg, sb).cb - Fwd601ExactCbCr(sr, sg, sb, kExactPairLow).cb;
    // Whatever is neither 0 nor 1 lands in other, so its zero below proves the one-sided gap and
    // the share counts the rest.
    ++n, above += d == 1, other += d != 0 && d != 1;
  });
  EXPECT_EQ(other, 0);
  EXPECT_NEAR(double(above) / double(n), 0.38, 0.01);
}

TEST(Forms422Forward, CbYCrBt601BlocksAgainstThePairPart) {
  const LumaDiff y = lumaDiff(Fwd601Vec15Y, Fwd601ExactY);
  // Exact like the count for the 14-bit form; the two colours below show the block one under the
  // exact value, even for a gray.
  EXPECT_EQ(y.differing, 72705);
  EXPECT_EQ(Fwd601Vec15Y(0, 1, 51), 21);
  EXPECT_EQ(Fwd601ExactY(0, 1, 51), 22);
  EXPECT_EQ(Fwd601Vec15Y(39, 39, 39), 49);
  EXPECT_EQ(Fwd601ExactY(39, 39, 39), 50);
  EXPECT_EQ(fwdVecCbCr(kFwd601Vec15PairChroma, 238, 231, 260).cr, 128);
  EXPECT_EQ(fwdExactCbCr(Coeffs601, 238, 231, 260, kExactPairCbYCr).cr, 129);
  // The block chroma is never above the pair part's and one below for about
  // 0.8 % of pair sums.
  int64_t n = 0, below[2] = {0, 0}, other = 0;
  forPairSums([&](int sr, int sg, int sb) {
    const CbCr8 blk = fwdVecCbCr(kFwd601Vec15PairChroma, sr, sg, sb);
    const CbCr8 ex = fwdExactCbCr(Coeffs601, sr, sg, sb, kExactPairCbYCr);
    const int d[2] = {blk.cb - ex.cb, blk.cr - ex.cr};
    ++n;
    // Cb and Cr are counted apart but share other, so a difference outside 0 and -1 in either one
    // fails the test.
    for (int i = 0; i < 2; ++i) below[i] += d[i] == -1, other += d[i] != 0 && d[i] != -1;
  });
  EXPECT_EQ(other, 0);
  EXPECT_NEAR(double(below[0]) / double(n), 0.008, 0.002);
  EXPECT_NEAR(double(below[1]) / double(n), 0.008, 0.002);
}

TEST(Forms422Forward, CbYCrHdtvBlocksAgainstThePairPart) {
  const LumaDiff y = lumaDiff(Fwd709HDTVVec15Y, Fwd709HDTVExactY);
  EXPECT_EQ(y.differing, 130111);
  EXPECT_EQ(Fwd709HDTVVec15Y(0, 1, 247), 18);
  EXPECT_EQ(Fwd709HDTVExactY(0, 1, 247), 19);
  int64_t n = 0, cb = 0, cr = 0, kernels[2] = {0, 0};
  // Three results for the same sums: two block forms against the exact pair part, and the block
  // forms against each other.
  forPairSums([&](int sr, int sg, int sb) {
    const CbCr8 blk = fwdVecCbCr(kFwd709HDTVVec15Pair, sr, sg, sb);
    const CbCr8 sub = fwdVecCbCr(kFwd709HDTVVec15PairSub, sr, sg, sb);
    const CbCr8 ex = fwdExactCbCr(Coeffs709HDTV, sr, sg, sb, kExactPairCbYCr);
    ++n, cb += blk.cb != ex.cb, cr += blk.cr != ex.cr;
    kernels[0] += blk.cb != sub.cb, kernels[1] += blk.cr != sub.cr;
  });
  EXPECT_NEAR(double(cb) / double(n), 0.019, 0.002);
  EXPECT_NEAR(double(cr) / double(n), 0.015, 0.002);
  // The two kernels' block chroma: negative terms floored or truncated.
  EXPECT_NEAR(double(kernels[0]) / double(n), 0.03, 0.003);
  EXPECT_NEAR(double(kernels[1]) / double(n), 0.03, 0.003);
  // One pair sum where the two kernels part, so using one constant set in place of the other is
  // noticed.
  EXPECT_EQ(fwdVecCbCr(kFwd709HDTVVec15Pair, 218, 202, 372).cb, 170);
  EXPECT_EQ(fwdVecCbCr(kFwd709HDTVVec15PairSub, 218, 202, 372).cb, 171);
}

TEST(Forms422Forward, HdtvBlockChromaIsClampedFromMinus2To258) {
  // Unclamped, pure blue pairs reach 258 and pure yellow pairs -2.
  VecChroma open = kFwd709HDTVVec15Pair;
  open.lo = -1000, open.hi = 1000;
  auto raw = [&](int sr, int sg, int sb) {
    // Repeats the Cb sum term by term and shifts it without limiting it, so the range before the
    // clamp can be seen.
    const int32_t cb = plusTerm(open.term, sb, open.p, open.cb.b) + minusTerm(open.term, sr, open.p, open.cb.r) +
                       minusTerm(open.term, sg, open.p, open.cb.g) + open.offset;
    return cb >> open.shift;
  };
  EXPECT_EQ(raw(0, 0, 510), 258);
  EXPECT_EQ(raw(510, 510, 0), -2);
  // The clamp is needed because 258 stored in a byte would wrap to 2 and -2 to 254, turning a
  // strong blue or yellow into its opposite.
  EXPECT_EQ(fwdVecCbCr(kFwd709HDTVVec15Pair, 0, 0, 510).cb, 254);
  EXPECT_EQ(fwdVecCbCr(kFwd709HDTVVec15Pair, 510, 510, 0).cb, 1);
  EXPECT_EQ(fwdVecCbCr(kFwd709HDTVVec15PairSub, 0, 0, 510).cb, 254);
  EXPECT_EQ(fwdVecCbCr(kFwd709HDTVVec15PairSub, 510, 510, 0).cb, 1);
}

TEST(Forms422Forward, Blocks411AgainstTheExactTail) {
  // The three-byte encoder's block luma is never above the tail's and one
  // below for about half of all colours.
  const LumaDiff y =
      lumaDiff([](int r, int g, int b) { return fwdVecY(kFwd601Vec14Luma411, r, g, b); }, Fwd601ExactY);
  // Equal counts mean that each difference has the block below the tail.
  EXPECT_EQ(y.below, y.differing);
  EXPECT_EQ(y.maxGap, 1);
  EXPECT_NEAR(double(y.differing) / 16777216.0, 0.5, 0.03);
  EXPECT_EQ(fwdVecY(kFwd601Vec14Luma411, 255, 0, 0), 81);
  EXPECT_EQ(Fwd601ExactY(255, 0, 0), 82);
  EXPECT_EQ(fwdVecY(kFwd601Vec14Luma411, 128, 128, 128), 125);
  EXPECT_EQ(Fwd601ExactY(128, 128, 128), 126);
  // Chroma is taken from the sum of four pixels here, so full red is 4 * 255 = 1020.
  EXPECT_EQ(fwdVecCbCr(kFwd601Vec14Quad411, 1020, 0, 0), (CbCr8{90, 239}));
  EXPECT_EQ(Fwd601ExactCbCr(1020, 0, 0, kExactQuad), (CbCr8{90, 240}));
  EXPECT_EQ(fwdVecCbCr(kFwd601Vec14Quad411, 0, 0, 1020), (CbCr8{239, 109}));
  EXPECT_EQ(Fwd601ExactCbCr(0, 0, 1020, kExactQuad), (CbCr8{240, 110}));
  // Gray groups: the separately rounded products can give 127.
  EXPECT_EQ(fwdVecCbCr(kFwd601Vec14Quad411, 48, 48, 48), (CbCr8{127, 127}));
  EXPECT_EQ(fwdVecCbCr(kFwd601Vec14Quad411, 4, 4, 4), (CbCr8{128, 127}));
  // The four-byte encoder's block form.
  EXPECT_EQ(Fwd601Vec15Y(117, 117, 117), 116);
  EXPECT_EQ(Fwd601ExactY(117, 117, 117), 117);
  EXPECT_EQ(Fwd601Vec15CbCr(0, 0, 120).cr, 126);
  EXPECT_EQ(Fwd601ExactCbCr(0, 0, 120, kExactQuad).cr, 125);
  // Runs over all 256 gray levels as sums of four equal pixels; unlike the three-byte block form,
  // both of these stay neutral.
  for (int v = 0; v < 256; ++v) {
    EXPECT_EQ(Fwd601Vec15CbCr(4 * v, 4 * v, 4 * v), (CbCr8{128, 128})) << v;
    EXPECT_EQ(Fwd601ExactCbCr(4 * v, 4 * v, 4 * v, kExactQuad), (CbCr8{128, 128})) << v;
  }
}

// The lanes of the local pair chroma forms against their scalar forms.
template <VecChroma K>
void expectPairLanesMatch() {
  alignas(16) int16_t r[8], g[8], b[8], cb[8], cr[8];
  for (int sr = 0; sr <= 510; sr += 2)
    for (int sg = 0; sg <= 510; sg += 2)
      for (int sb0 = 0; sb0 <= 510; sb0 += 64) {
        // The lanes step blue by 8, and the offset sr % 8, which is 0, 2, 4 or 6, shifts them so
        // that all even blues appear as red moves on. The last group reaches 448 + 56 + 6 = 510.
        for (int i = 0; i < 8; ++i) r[i] = int16_t(sr), g[i] = int16_t(sg), b[i] = int16_t(std::min(510, sb0 + 8 * i + sr % 8));
        // The second template argument is the largest input, 510 for the sum of two bytes.
        const Lanes3 out = fwdVecCbCrLanes<K, 510>(_mm_load_si128(reinterpret_cast<const __m128i*>(r)),
                                                   _mm_load_si128(reinterpret_cast<const __m128i*>(g)),
                                                   _mm_load_si128(reinterpret_cast<const __m128i*>(b)));
        // The vector is packed with itself, so the low eight bytes hold the eight lanes and are
        // read back through a byte pointer.
        _mm_store_si128(reinterpret_cast<__m128i*>(cb), packClamped<K.lo, K.hi>(out.a, out.a));
        _mm_store_si128(reinterpret_cast<__m128i*>(cr), packClamped<K.lo, K.hi>(out.b, out.b));
        const uint8_t* cb8 = reinterpret_cast<const uint8_t*>(cb);
        const uint8_t* cr8 = reinterpret_cast<const uint8_t*>(cr);
        for (int i = 0; i < 8; ++i) {
          const CbCr8 want = fwdVecCbCr(K, sr, sg, b[i]);
          ASSERT_TRUE(cb8[i] == want.cb && cr8[i] == want.cr) << sr << "," << sg << "," << b[i];
        }
      }
}

TEST(Forms422Forward, PairLanesMatchTheScalarForms) {
  expectPairLanesMatch<kFwd601Vec15PairChroma>();
  expectPairLanesMatch<kFwd709HDTVVec15PairSub>();
}

// ---------------------------------------------------------------------------
// The filtered chroma of the CbYCr encoders
// ---------------------------------------------------------------------------

TEST(Forms422Filtered, TermLanesMatchTheScalarTermsForEveryColour) {
  alignas(16) int16_t r[8], g[8], b[8], cb[8], cr[8];
  for (int rr = 0; rr < 256; ++rr)
    for (int gg = 0; gg < 256; ++gg)
      for (int b0 = 0; b0 < 256; b0 += 4) {
        // Lanes alternate even and odd pixels; each colour goes through both.
        for (int i = 0; i < 8; ++i) r[i] = int16_t(rr), g[i] = int16_t(gg), b[i] = int16_t(b0 + i / 2);
        const FilteredLanes t = filteredTermLanes(_mm_load_si128(reinterpret_cast<const __m128i*>(r)),
                                                  _mm_load_si128(reinterpret_cast<const __m128i*>(g)),
                                                  _mm_load_si128(reinterpret_cast<const __m128i*>(b)));
        _mm_store_si128(reinterpret_cast<__m128i*>(cb), t.cb);
        _mm_store_si128(reinterpret_cast<__m128i*>(cr), t.cr);
        for (int i = 0; i < 8; ++i) {
          // The lane's parity selects the weight set, so the vector must begin at an even pixel.
          const ChromaTerms want = filteredTerms(i % 2 ? kFilteredOdd : kFilteredEven, rr, gg, b[i]);
          ASSERT_TRUE(cb[i] == want.cb && cr[i] == want.cr) << rr << "," << gg << "," << b[i] << " lane " << i;
        }
      }
}

TEST(Forms422Filtered, PureBluePairsInBothForms) {
  // Blue pixels after a neutral left neighbour: 212, then 240 with a blue
  // neighbour, in the block form and in the exact form alike.
  const ChromaTerms e = filteredTerms(kFilteredEven, 0, 0, 255), o = filteredTerms(kFilteredOdd, 0, 0, 255);
  // The first argument is the term of the pixel to the left; 0 stands for a neutral or missing
  // neighbour.
  EXPECT_EQ(filteredChroma(0, e.cb, o.cb), 212);
  EXPECT_EQ(filteredChroma(o.cb, e.cb, o.cb), 240);
  const ChromaTerms x = exactChromaSums(0, 0, 255);
  EXPECT_EQ(exactFilteredChroma(0, x.cb, x.cb), 212);
  // The left neighbour is passed already divided by 4, while the pair's own two sums go in
  // undivided.
  EXPECT_EQ(exactFilteredChroma(x.cb >> 2, x.cb, x.cb), 240);
  // The block term of the pixel before, in the exact form's units.
  EXPECT_EQ(exactFilteredChroma(kBlockTermToExact * o.cb, x.cb, x.cb), 240);
  // The gamma form on mapped samples (blue stays 255).
  const ChromaTerms ge = gammaTerms(kGammaEven, 0, 0, 255), go = gammaTerms(kGammaOdd, 0, 0, 255);
  // The gamma form has its own terms and scale, so its values must not be mixed with those of the
  // block form, though both give 212 and 240.
  EXPECT_EQ(gammaChroma(0, ge.cb, go.cb), 212);
  EXPECT_EQ(gammaChroma(go.cb, ge.cb, go.cb), 240);
  EXPECT_EQ(gammaLuma(0, 0, 255), 41);
}

}  // namespace
}  // namespace zorcc

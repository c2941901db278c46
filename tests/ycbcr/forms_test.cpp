// The arithmetic forms: worked examples, the exhaustive relations between
// the reduced and the exact forms, and every lane version against its scalar
// form.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "support/random.h"
#include "ycbcr/forms.h"

namespace zorcc {
namespace {

// ---------------------------------------------------------------------------
// Worked examples
// ---------------------------------------------------------------------------

TEST(ForwardForms, BlackAndWhite) {
  // The braced list compiles only because the three functions share one signature, so a form with
  // another parameter list needs its own lines.
  for (auto form : {Fwd601Exact, Fwd601Vec14, Fwd601Vec16}) {
    // The parentheses around Ycc8{...} keep the commas inside the braces from splitting the macro
    // argument. The same is done wherever a braced value appears in a check.
    EXPECT_EQ(form(0, 0, 0), (Ycc8{16, 128, 128}));
    EXPECT_EQ(form(255, 255, 255), (Ycc8{235, 128, 128}));
  }
  // This form clamps luma to 1..254, so black and white land one code inside the ends of the byte
  // range.
  EXPECT_EQ(Fwd709HDTVExact(0, 0, 0).y, 1);
  EXPECT_EQ(Fwd709HDTVExact(255, 255, 255).y, 254);
}

// Pins one input where the two forms must differ. The 1 lower fits the exhaustive counts further
// down, where Vec14 chroma is equal to the exact form or 1 below it, never above.
TEST(ForwardForms, PureRedCrDiffersBetweenExactAndVec14) {
  EXPECT_EQ(Fwd601Exact(255, 0, 0).cr, 240);
  EXPECT_EQ(Fwd601Vec14(255, 0, 0).cr, 239);
}

// The offset 0x1010000 is 128.5 x 2^17, the chroma center plus one half for rounding. The shift is
// 17 and not 16 because the sums cover two pixels, so averaging and rounding happen in a single
// step.
TEST(ForwardForms, PairChromaIsOneRoundingOfTheSums) {
  // (255, 0, 0) and (0, 0, 0): sums 255, 0, 0; Cb = (-9699 x 255 + 0x1010000)
  // >> 17 = 109.
  EXPECT_EQ(Fwd601ExactCbCr(255, 0, 0, kExactPair), (CbCr8{109, 184}));
}

// Runs through all 2^24 inputs, since the claim is about the extremes of three channels at once. A
// weight or offset moved enough to leave the studio range shows up here as a failing input.
TEST(ForwardForms, ExactStudioRangeNeedsNoClamp) {
  for (int r = 0; r < 256; ++r)
    for (int g = 0; g < 256; ++g)
      for (int b = 0; b < 256; ++b) {
        for (auto form : {Fwd601Exact, Fwd709CSCExact}) {
          const Ycc8 v = form(r, g, b);
          ASSERT_TRUE(v.y >= 16 && v.y <= 235 && v.cb >= 16 && v.cb <= 240 && v.cr >= 16 && v.cr <= 240)
              << r << "," << g << "," << b;
        }
        // HDTV values are held to 1..254 instead, with the same limits for luma and chroma.
        const Ycc8 h = Fwd709HDTVExact(r, g, b);
        ASSERT_TRUE(h.y >= 1 && h.y <= 254 && h.cb >= 1 && h.cb <= 254 && h.cr >= 1 && h.cr <= 254);
      }
}

TEST(ForwardForms, HdtvLumaClampEdges) {
  // A weighted sum below 32768 gives 1; a result of 255 gives 254.
  EXPECT_EQ(Fwd709HDTVExactY(0, 0, 0), 1);
  // Red's weight is under half of 65536, so one step of red rounds to 0 and only the clamp lifts
  // it to 1. One step of green already rounds to 1 without the clamp.
  EXPECT_EQ(Fwd709HDTVExactY(1, 0, 0), 1);  // 13959 + 32768 >> 16 = 0
  EXPECT_EQ(Fwd709HDTVExactY(0, 1, 0), 1);  // 46858 + 32768 >> 16 = 1
  EXPECT_EQ(Fwd709HDTVExactY(0, 2, 0), 1);  // (93716 + 32768) >> 16 = 1
  EXPECT_EQ(Fwd709HDTVExactY(0, 3, 0), 2);
  // One step of blue below white still rounds up to 255, so the upper clamp acts on more than pure
  // white.
  EXPECT_EQ(Fwd709HDTVExactY(255, 255, 254), 254);
}

TEST(InverseForms, BlackAndWhite) {
  // White reaches 255 only with the rounding half in the offset. For Inv601Rounded, R is (76284 x
  // 235 + 104595 x 128 - 14575936) >> 16 = 16738964 >> 16 = 255.
  for (auto form : {Inv601Rounded, Inv601RoundedLow, Inv601Vec12, Inv601Vec13, Inv709CSCVec13, Inv709CSCRounded}) {
    EXPECT_EQ(form(16, 128, 128), (Rgb8{0, 0, 0}));
    EXPECT_EQ(form(235, 128, 128), (Rgb8{255, 255, 255}));
  }
  // Without the rounding half the same white falls just short. The biased form has 16706139 >> 16
  // = 254 for R, where 255 would need 16711680.
  for (auto form : {Inv601Truncated, Inv601TruncatedBiased, Inv601Vec13Truncated})
    EXPECT_EQ(form(235, 128, 128), (Rgb8{254, 254, 254}));
}

TEST(InverseForms, SaturationOfFarOutSums) {
  EXPECT_EQ(Inv601RoundedLow(16, 255, 0), (Rgb8{0, 54, 255}));
  // In the rounded form these codes give R = -13355392 >> 16 = -204 and B = 16820390 >> 16 = 256,
  // so both must saturate. Green stays in range at 54 and is left out of the comparison.
  for (auto form : {Inv601Vec12, Inv601Vec13, Inv601Vec13Truncated, Inv601Rounded, Inv601Truncated}) {
    const Rgb8 v = form(16, 255, 0);
    EXPECT_EQ(v.r, 0);
    EXPECT_EQ(v.b, 255);
  }
}

// The forms are compared with the same sums written on raw codes, where the subtracted 16 and 128
// are folded into one constant per channel. For R, 76284 x 16 + 104595 x 128 - 32768 = 14575936,
// the 32768 being the rounding half.
TEST(InverseForms, RawCodeWritingsAgree) {
  for (int y = 0; y < 256; ++y)
    for (int cb = 0; cb < 256; ++cb)
      for (int cr = 0; cr < 256; ++cr) {
        const Rgb8 rounded{saturate8((76284 * y + 104595 * cr - 14575936) >> 16),
                           saturate8((76284 * y - 53281 * cr - 25690 * cb + 8920512) >> 16),
                           saturate8((76284 * y + 132186 * cb - 18107584) >> 16)};
        ASSERT_EQ(Inv601Rounded(y, cb, cr), rounded);
        // These constants lack the rounding half and carry a small extra bias. The plain folded
        // offsets would be 14608704, 8887744 and 18140352, so R, G and B sit 57, 14 and 13 lower
        // before the shift.
        const Rgb8 biased{saturate8((76284 * y + 104595 * cr - 14608761) >> 16),
                          saturate8((76284 * y - 53281 * cr - 25690 * cb + 8887730) >> 16),
                          saturate8((76284 * y + 132186 * cb - 18140365) >> 16)};
        ASSERT_EQ(Inv601TruncatedBiased(y, cb, cr), biased);
      }
}

TEST(InverseForms, Vec13Examples) {
  // Written out from the term rule for one input.
  const int y = 100, cb = 30, cr = 220;
  // The factors are y - 16 = 84, cb - 128 = -98 and cr - 128 = 92, each scaled by 2^7 before the
  // high 16 bits of the product are kept. Here tY = 102520320 >> 16 = 1564.
  const int tY = (84 * 128 * 9535) >> 16;
  // Chroma magnitudes are floored first and then subtracted: (1564 + 615 - 1196 + 8) >> 4 = 991 >>
  // 4 = 61. The 8 is half of the final 2^4 divisor, and the shift of a negative product rounds
  // down, so -614.6 becomes -615.
  const int g = (tY - ((-98 * 128 * 3211) >> 16) - ((92 * 128 * 6660) >> 16) + 8) >> 4;
  EXPECT_EQ(Inv601Vec13(y, cb, cr).g, g);
  // The truncated form adds terms with negative weights, has no rounding 8 and uses 3203 in place
  // of 3211: (1564 - 1197 + 613) >> 4 = 980 >> 4 = 61. Flooring after the sign gives -1197 where
  // the other writing subtracts 1196.
  const int gAdd = (tY + ((92 * 128 * -6660) >> 16) + ((-98 * 128 * -3203) >> 16)) >> 4;
  EXPECT_EQ(Inv601Vec13Truncated(y, cb, cr).g, saturate8(gAdd));
  // With neutral chroma the HDTV inverse must return luma unchanged, because this range has no
  // offset of 16 to remove and no stretch to apply.
  EXPECT_EQ(Inv709HDTVVec13(200, 128, 128), (Rgb8{200, 200, 200}));
  EXPECT_EQ(Inv709HDTVRounded(200, 128, 128), (Rgb8{200, 200, 200}));
}

TEST(InverseForms, FoldedFormWorksOnRawCodes) {
  // Black comes out exact; studio white gives R and B one short of 255:
  // tY = floor(235 x 128 x 4768 / 2^16) = 2188, R = (2188 + 1634 - 1783) >> 3.
  EXPECT_EQ(Inv601Vec12Folded(16, 128, 128), (Rgb8{0, 0, 0}));
  EXPECT_EQ(Inv601Vec12Folded(235, 128, 128), (Rgb8{254, 255, 254}));
  // The sum is 2039, one short of the 2040 that 255 x 8 needs, so the shift yields 254.
  EXPECT_EQ(Inv601Vec12Folded(235, 128, 128).r, (2188 + 1634 - 1783) >> 3);
}

// Lanes and scalar code can agree bit for bit only if both floor at the same point. Negating the
// weight before the floor and negating the result after it differ by one for fractional products,
// so a form must fix which of the two it uses.
TEST(TermRules, SignedWeightsVersusSubtractedMagnitudes) {
  // floor(-a) = -floor(a) - 1 when a is not whole.
  EXPECT_EQ(fTerm(-3, 7, 1000), -6);   // floor(-5.859)
  EXPECT_EQ(fTerm(3, 7, -1000), -6);
  EXPECT_EQ(-fTerm(3, 7, 1000), -5);
  // FloorAdd puts the minus sign on the weight before flooring, while FloorSub floors the positive
  // product and then negates it. That is why the same arguments give -6 here and -5 on the next
  // line.
  EXPECT_EQ(minusTerm(Term::FloorAdd, 3, 7, 1000), -6);
  EXPECT_EQ(minusTerm(Term::FloorSub, 3, 7, 1000), -5);
  // r(x, p, w) is x w / 2^(15-p) rounded half up: 1073805 / 256 = 4194.55,
  // 1236750 / 512 = 2415.53, -553861 / 256 = -2163.52.
  EXPECT_EQ(rTerm(255, 7, 4211), 4195);
  // Half up means floor(value + 0.5) for negatives too: -2163.52 goes to -2164, because -2163.02
  // floors to -2164.
  EXPECT_EQ(rTerm(510, 6, 2425), 2416);
  EXPECT_EQ(rTerm(-77, 7, 7193), -2164);
  // The unsigned extreme: 255 x 2^8 x 65535 / 2^16 = 65279.00...
  EXPECT_EQ(fTerm(255, 8, 65535), 65279);
}

// ---------------------------------------------------------------------------
// Exhaustive relations between forms (all 2^24 inputs)
// ---------------------------------------------------------------------------

struct DiffCount {
  // Equal results are not counted, so a form that matches its reference everywhere leaves all
  // three at 0. The field beyond takes differences of 2 or more in either direction.
  int64_t lower = 0, higher = 0, beyond = 0;
  friend bool operator==(const DiffCount&, const DiffCount&) = default;
  // Lets a failed comparison print the three counts, which can then be held against the expected
  // table.
  friend std::ostream& operator<<(std::ostream& o, const DiffCount& d) {
    return o << "lower " << d.lower << " higher " << d.higher << " beyond " << d.beyond;
  }
  // The order of the arguments matters: a is the form under test and ref the reference, so lower
  // means the tested form came out smaller.
  void add(int a, int ref) {
    if (a == ref - 1) ++lower;
    else if (a == ref + 1) ++higher;
    else if (a != ref) ++beyond;
  }
};

TEST(FormRelations, ForwardVec16AndVec14AgainstExact) {
  DiffCount v16[3], v14[3];
  for (int r = 0; r < 256; ++r)
    for (int g = 0; g < 256; ++g)
      for (int b = 0; b < 256; ++b) {
        const Ycc8 e = Fwd601Exact(r, g, b);
        const Ycc8 a = Fwd601Vec16(r, g, b);
        const Ycc8 c = Fwd601Vec14(r, g, b);
        // Index 0 is luma, 1 is Cb and 2 is Cr, matching the order of the expected arrays below.
        v16[0].add(a.y, e.y), v16[1].add(a.cb, e.cb), v16[2].add(a.cr, e.cr);
        v14[0].add(c.y, e.y), v14[1].add(c.cb, e.cb), v14[2].add(c.cr, e.cr);
      }
  // The counts are exact: a moved weight or offset in any of the three forms
  // changes them. Vec16 is equal or 1 lower (under 1 % of inputs); Vec14 luma
  // is within 1 either way, its chroma equal or 1 lower for nearly half.
  const int64_t v16Lower[3] = {65143, 129129, 132295};
  const int64_t v14Lower[3] = {151, 7749743, 7603428};
  // Only Vec14 luma can exceed the exact form, for 264220 of 16777216 inputs, about 1.6 %.
  const int64_t v14Higher[3] = {264220, 0, 0};
  for (int ch = 0; ch < 3; ++ch) {
    SCOPED_TRACE(ch);
    EXPECT_EQ(v16[ch].lower, v16Lower[ch]);
    EXPECT_EQ(v16[ch].higher, 0);
    EXPECT_EQ(v16[ch].beyond, 0);
    EXPECT_EQ(v14[ch].lower, v14Lower[ch]);
    EXPECT_EQ(v14[ch].higher, v14Higher[ch]);
    EXPECT_EQ(v14[ch].beyond, 0);
  }
}

TEST(FormRelations, InverseVecFormsAgainstExact) {
  DiffCount v12[3], v13[3], v13t[3];
  // Starting both at 0 costs nothing, since the bounds checked at the end lie on either side of
  // it.
  int32_t lo = 0, hi = 0;
  // Takes the sums after the shift but before saturation, because clamped bytes would hide how far
  // out they reach.
  auto range = [&](const Sums3& s) {
    for (int32_t v : {s.r, s.g, s.b}) lo = std::min(lo, v), hi = std::max(hi, v);
  };
  const InvExact exact[] = {kInv601Rounded, kInv601RoundedLow, kInv601Truncated, kInv601TruncatedBiased,
                            kInv709CSCRounded, kInv709HDTVRounded};
  const InvVec vec[] = {kInv601Vec12, kInv601Vec12Folded, kInv601Vec13, kInv601Vec13Truncated,
                        kInv709CSCVec13, kInv709CSCVec13Sub, kInv709HDTVVec13, kInv709HDTVVec13Sub};
  for (int y = 0; y < 256; ++y)
    for (int cb = 0; cb < 256; ++cb)
      for (int cr = 0; cr < 256; ++cr) {
        // There are two references: the rounded Vec forms are counted against the low exact form,
        // the truncated Vec form against the plain rounded one.
        const Rgb8 low = Inv601RoundedLow(y, cb, cr);
        const Rgb8 rounded = Inv601Rounded(y, cb, cr);
        const Rgb8 a = Inv601Vec12(y, cb, cr);
        const Rgb8 b = Inv601Vec13(y, cb, cr);
        const Rgb8 c = Inv601Vec13Truncated(y, cb, cr);
        v12[0].add(a.r, low.r), v12[1].add(a.g, low.g), v12[2].add(a.b, low.b);
        v13[0].add(b.r, low.r), v13[1].add(b.g, low.g), v13[2].add(b.b, low.b);
        v13t[0].add(c.r, rounded.r), v13t[1].add(c.g, rounded.g), v13t[2].add(c.b, rounded.b);
        // The range is sampled on part of the chroma plane to save time. The sums are built from
        // terms that rise or fall steadily with each code, so the extremes sit at the ends, and cb
        // and cr of 0 and 255 are all included.
        if ((cb & 15) == 0 || (cr & 15) == 0 || cb == 255 || cr == 255) {
          for (const auto& k : exact) range(invExactSums(k, y, cb, cr));
          for (const auto& k : vec) range(invVecSums(k, y, cb, cr));
        }
      }
  // Exact counts (a moved constant changes them): Vec12 and Vec13 against
  // the low exact form within 1, Vec13Truncated 1 lower than the rounded
  // one for a quarter to two fifths of all inputs.
  const DiffCount want12[3] = {{318464, 79616, 0}, {26, 1985912, 0}, {259328, 57600, 0}};
  // R does not depend on cb, nor B on cr, so their counts are multiples of 256, such as 333312 =
  // 1302 x 256. Green uses all three codes and has no such pattern.
  const DiffCount want13[3] = {{333312, 0, 0}, {28, 723169, 0}, {280832, 0, 0}};
  const DiffCount want13t[3] = {{5077248, 0, 0}, {6778781, 0, 0}, {4291840, 0, 0}};
  for (int ch = 0; ch < 3; ++ch) {
    SCOPED_TRACE(ch);
    EXPECT_EQ(v12[ch], want12[ch]);
    EXPECT_EQ(v13[ch], want13[ch]);
    EXPECT_EQ(v13t[ch], want13t[ch]);
  }
  // Every shifted sum stays inside the saturation table's reach.
  EXPECT_GE(lo, -300);
  // As a measure of the reach, blue in the rounded 601 form runs from -18107584 >> 16 = -277 at y
  // = cb = 0 to 35052266 >> 16 = 534 at y = cb = 255.
  EXPECT_LE(hi, 560);
}

// ---------------------------------------------------------------------------
// Lane versions against the scalar forms
// ---------------------------------------------------------------------------

template <typename F>
void forAllBytes3InLanes(F f) {
  // Eight consecutive b values per call; r and g are the same in every lane.
  const __m128i step = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
  // Makes 256 x 256 x 32 calls that together cover each triple once. The third argument f receives
  // is the value in lane 0, so lane i stands for b + i. The inverse tests reuse the sweep with y,
  // cb and cr in these three places.
  for (int r = 0; r < 256; ++r)
    for (int g = 0; g < 256; ++g)
      for (int b = 0; b < 256; b += 8)
        f(r, g, b, simd::splat16(r), simd::splat16(g), _mm_add_epi16(simd::splat16(b), step));
}

// Byte i of the array is byte i of the vector. After packClamped, the first operand's eight lanes
// are therefore at 0..7 and the second operand's at 8..15.
std::array<uint8_t, 16> bytes(__m128i v) {
  std::array<uint8_t, 16> out;
  simd::store16(out.data(), v);
  return out;
}

TEST(LaneForms, ForwardOnePixelFormsOnAllInputs) {
  // An ASSERT inside the lambda returns from the lambda only, so the sweep goes on to the next
  // eight inputs after a mismatch.
  forAllBytes3InLanes([](int r, int g, int b, __m128i vr, __m128i vg, __m128i vb) {
    const auto y14 = bytes(packClamped<0, 255>(fwdVecYLanes<kFwd601Vec14Luma>(vr, vg, vb), _mm_setzero_si128()));
    const Lanes3 c14 = fwdVecCbCrLanes<kFwd601Vec14Pixel>(vr, vg, vb);
    // One pack holds both chroma channels, Cb in bytes 0..7 and Cr in 8..15, hence the i + 8
    // below.
    const auto cbcr14 = bytes(packClamped<0, 255>(c14.a, c14.b));
    const auto y16 = bytes(packClamped<0, 255>(fwdVecYLanes<kFwd601Vec16Luma>(vr, vg, vb), _mm_setzero_si128()));
    const Lanes3 c16 = fwdVecCbCrLanes<kFwd601Vec16Chroma>(vr, vg, vb);
    const auto cbcr16 = bytes(packClamped<0, 255>(c16.a, c16.b));
    // Two unrelated luma forms share this pack to save work: 709 CSC in the low half, 601 in the
    // high half.
    const auto y15 = bytes(packClamped<0, 255>(fwdVecYLanes<kFwd709CSCVec15Luma>(vr, vg, vb),
                                               fwdVecYLanes<kFwd601Vec15Luma>(vr, vg, vb)));
    // The 1..254 limit is applied by the pack on the lane side, so its template arguments must
    // match the clamp of the scalar HDTV form.
    const auto yHd = bytes(packClamped<1, 254>(fwdVecYLanes<kFwd709HDTVVec15Luma>(vr, vg, vb), _mm_setzero_si128()));
    for (int i = 0; i < 8; ++i) {
      const Ycc8 e14 = Fwd601Vec14(r, g, b + i);
      const Ycc8 e16 = Fwd601Vec16(r, g, b + i);
      ASSERT_EQ((Ycc8{y14[size_t(i)], cbcr14[size_t(i)], cbcr14[size_t(i + 8)]}), e14) << r << " " << g << " " << b + i;
      ASSERT_EQ((Ycc8{y16[size_t(i)], cbcr16[size_t(i)], cbcr16[size_t(i + 8)]}), e16) << r << " " << g << " " << b + i;
      ASSERT_EQ(y15[size_t(i)], Fwd709CSCVec15Y(r, g, b + i));
      ASSERT_EQ(y15[size_t(i + 8)], Fwd601Vec15Y(r, g, b + i));
      ASSERT_EQ(yHd[size_t(i)], Fwd709HDTVVec15Y(r, g, b + i));
    }
  });
}

template <VecChroma K, int32_t SMax>
void expectChromaLanesMatch(uint64_t seed) {
  // Corners of the sum cube, then random sums.
  std::vector<std::array<int32_t, 3>> sums;
  // Five values per channel give 125 triples, including the mixed corners where one sum is at its
  // maximum while the others are 0. Those push the weighted sums to their limits.
  const int32_t edges[] = {0, 1, SMax / 2, SMax - 1, SMax};
  for (int32_t a : edges)
    for (int32_t b : edges)
      for (int32_t c : edges) sums.push_back({a, b, c});
  test::Rng rng(seed);
  // Fills up to 2^18 triples. The size must be a multiple of 8, because the loop below reads eight
  // at a time. Draws inside braces are evaluated left to right, so a seed gives the same triples
  // with any compiler.
  while (sums.size() % 8 != 0 || sums.size() < (1u << 18))
    sums.push_back({int32_t(rng.below(SMax + 1)), int32_t(rng.below(SMax + 1)), int32_t(rng.below(SMax + 1))});
  for (size_t at = 0; at < sums.size(); at += 8) {
    // Turns eight triples into one vector per channel. The alignment is required by
    // _mm_load_si128, and int16_t suffices since the sums go no higher than 1020.
    alignas(16) int16_t lanes[3][8];
    for (int i = 0; i < 8; ++i)
      for (int c = 0; c < 3; ++c) lanes[c][i] = int16_t(sums[at + size_t(i)][size_t(c)]);
    const Lanes3 v = fwdVecCbCrLanes<K, SMax>(_mm_load_si128(reinterpret_cast<const __m128i*>(lanes[0])),
                                              _mm_load_si128(reinterpret_cast<const __m128i*>(lanes[1])),
                                              _mm_load_si128(reinterpret_cast<const __m128i*>(lanes[2])));
    // The clamp limits come from K, so studio and HDTV chroma go through the same check without a
    // separate case.
    const auto out = bytes(packClamped<K.lo, K.hi>(v.a, v.b));
    for (int i = 0; i < 8; ++i) {
      const auto& s = sums[at + size_t(i)];
      const CbCr8 e = fwdVecCbCr(K, s[0], s[1], s[2]);
      ASSERT_EQ((CbCr8{out[size_t(i)], out[size_t(i + 8)]}), e) << s[0] << " " << s[1] << " " << s[2];
    }
  }
}

// The second argument is the largest possible sum: 2 x 255 = 510 for a pair of pixels and 4 x 255
// = 1020 for four. It must match the block size the weights are meant for.
TEST(LaneForms, ForwardBlockChromaOnSums) {
  expectChromaLanesMatch<kFwd601Vec14Pair, 510>(1);
  expectChromaLanesMatch<kFwd601Vec14Quad, 1020>(2);
  expectChromaLanesMatch<kFwd601Vec14Quad411, 1020>(3);
  expectChromaLanesMatch<kFwd709CSCVec15Chroma, 1020>(4);
  expectChromaLanesMatch<kFwd601Vec15Chroma, 1020>(5);
  expectChromaLanesMatch<kFwd709HDTVVec15Quad, 1020>(6);
  expectChromaLanesMatch<kFwd709HDTVVec15Pair, 510>(7);
}

TEST(LaneForms, ForwardLuma420And411Offsets) {
  forAllBytes3InLanes([](int r, int g, int b, __m128i vr, __m128i vg, __m128i vb) {
    // Keeps 52 of the 256 green values, while red and blue are still covered in full.
    if (g % 5 != 0) return;  // a spread of the cube suffices beside the full test above
    const auto v = bytes(packClamped<0, 255>(fwdVecYLanes<kFwd601Vec14LumaQuad>(vr, vg, vb),
                                             fwdVecYLanes<kFwd601Vec14Luma411>(vr, vg, vb)));
    for (int i = 0; i < 8; ++i) {
      ASSERT_EQ(v[size_t(i)], Fwd601Vec14Y(r, g, b + i, kFwd601Vec14LumaQuad));
      ASSERT_EQ(v[size_t(i + 8)], Fwd601Vec14Y(r, g, b + i, kFwd601Vec14Luma411));
    }
  });
}

template <InvVec K>
void expectInverseLanesMatch(int y, int cb, int crBase, __m128i vy, __m128i vcb, __m128i vcr) {
  // The lanes hold unclamped R, G and B in a, b and c, and saturation happens in the packs that
  // follow.
  const Lanes3 v = invVecLanes<K>(vy, vcb, vcr);
  const auto rg = bytes(packClamped<0, 255>(v.a, v.b));
  // Blue has no partner to pack with, so it fills both halves and only bytes 0..7 are read.
  const auto b = bytes(packClamped<0, 255>(v.c, v.c));
  for (int i = 0; i < 8; ++i) {
    const Rgb8 e = invVec(K, y, cb, crBase + i);
    ASSERT_EQ((Rgb8{rg[size_t(i)], rg[size_t(i + 8)], b[size_t(i)]}), e) << y << " " << cb << " " << crBase + i;
  }
}

TEST(LaneForms, InverseFormsOnAllInputs) {
  forAllBytes3InLanes([](int y, int cb, int cr, __m128i vy, __m128i vcb, __m128i vcr) {
    expectInverseLanesMatch<kInv601Vec12>(y, cb, cr, vy, vcb, vcr);
    expectInverseLanesMatch<kInv601Vec12Folded>(y, cb, cr, vy, vcb, vcr);
    expectInverseLanesMatch<kInv601Vec13>(y, cb, cr, vy, vcb, vcr);
    expectInverseLanesMatch<kInv601Vec13Truncated>(y, cb, cr, vy, vcb, vcr);
    expectInverseLanesMatch<kInv709CSCVec13>(y, cb, cr, vy, vcb, vcr);
    expectInverseLanesMatch<kInv709CSCVec13Sub>(y, cb, cr, vy, vcb, vcr);
    expectInverseLanesMatch<kInv709HDTVVec13>(y, cb, cr, vy, vcb, vcr);
    expectInverseLanesMatch<kInv709HDTVVec13Sub>(y, cb, cr, vy, vcb, vcr);
  });
}

// The byte-input lanes (both halves of the byte vectors) against the scalar
// forms, on every input.
template <InvVec K>
void expectInverseBytesLanesMatch(int y, int cb, int crBase, __m128i vy, __m128i vcb, __m128i vcr) {
  // The flag selects which eight of the sixteen input bytes are widened: false the low half, true
  // the high half. Packing the two results back together puts pixel i at byte i.
  const Lanes3 lo = invVecBytesLanes<K, false>(vy, vcb, vcr);
  const Lanes3 hi = invVecBytesLanes<K, true>(vy, vcb, vcr);
  const auto r = bytes(packClamped<0, 255>(lo.a, hi.a));
  const auto g = bytes(packClamped<0, 255>(lo.b, hi.b));
  const auto b = bytes(packClamped<0, 255>(lo.c, hi.c));
  for (size_t i = 0; i < 16; ++i) {
    const Rgb8 e = invVec(K, y, cb, crBase + int(i));
    ASSERT_EQ((Rgb8{r[i], g[i], b[i]}), e) << y << " " << cb << " " << crBase + int(i);
  }
}

TEST(LaneForms, InverseFormsFromBytesOnAllInputs) {
  const __m128i step = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  for (int y = 0; y < 256; ++y)
    for (int cb = 0; cb < 256; ++cb)
      for (int cr = 0; cr < 256; cr += 16) {
        // The byte addition cannot wrap, because cr is at most 240 and the step at most 15.
        const __m128i vy = simd::splat8(y), vcb = simd::splat8(cb), vcr = _mm_add_epi8(simd::splat8(cr), step);
        expectInverseBytesLanesMatch<kInv601Vec12>(y, cb, cr, vy, vcb, vcr);
        expectInverseBytesLanesMatch<kInv601Vec12Folded>(y, cb, cr, vy, vcb, vcr);
        expectInverseBytesLanesMatch<kInv601Vec13>(y, cb, cr, vy, vcb, vcr);
        expectInverseBytesLanesMatch<kInv601Vec13Truncated>(y, cb, cr, vy, vcb, vcr);
        expectInverseBytesLanesMatch<kInv709CSCVec13>(y, cb, cr, vy, vcb, vcr);
        expectInverseBytesLanesMatch<kInv709CSCVec13Sub>(y, cb, cr, vy, vcb, vcr);
        expectInverseBytesLanesMatch<kInv709HDTVVec13>(y, cb, cr, vy, vcb, vcr);
        expectInverseBytesLanesMatch<kInv709HDTVVec13Sub>(y, cb, cr, vy, vcb, vcr);
      }
}

// Every term helper against its scalar rule, over every input that fits the
// lanes and every weight of the tables (and the extremes).
template <int P>
void expectTermsMatch(bool unsignedLanes) {
  // Small weights, powers of two and their neighbors stress the floor and the rounding; the
  // weights of the real tables are added below them.
  std::vector<int32_t> weights = {1, 2, 3, 255, 4096, 16383, 16384, 32767};
  for (const ForwardWeights& f : {kFwd601W16, kFwd601W14, kFwd709CSCW16, kFwd709HDTVW15})
    for (const Weights3& w : {f.y, f.cb, f.cr}) weights.insert(weights.end(), {w.r, w.g, w.b});
  for (const InverseWeights& w : {kInv601W13, kInv601W13Alt, kInv601W12, kInv601W12Alt, kInv601W12Low,
                                  kInv709CSCW13, kInv709HDTVW13})
    weights.insert(weights.end(), {w.luma, w.crToR, w.crToG, w.cbToG, w.cbToB});
  // Weights above 32767 do not fit a signed 16-bit lane, so they belong to the unsigned run.
  if (unsignedLanes) weights.insert(weights.end(), {33030, 46858, 65535});
  // An input is allowed only if x shifted left by P still fits its lane. Signed P = 7 gives
  // -256..255, and unsigned P = 8 gives 0..255.
  const int32_t xMax = unsignedLanes ? 65535 >> P : 32767 >> P;
  const int32_t xMin = unsignedLanes ? 0 : -(32768 >> P);
  for (int32_t w0 : weights) {
    if (!unsignedLanes && w0 > 32767) continue;
    // Signed runs try each weight with both signs, since flooring differs between them. In
    // unsigned runs the second entry just repeats the first.
    for (int32_t w : {w0, unsignedLanes || w0 > 32767 ? w0 : -w0}) {
      for (int32_t x = xMin; x <= xMax; x += 8) {
        alignas(16) int16_t in[8];
        // The cap repeats xMax in the last group instead of stepping past the range that fits.
        for (int i = 0; i < 8; ++i) in[i] = int16_t(std::min(x + i, xMax));
        const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(in));
        alignas(16) int16_t f[8], r[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(f), unsignedLanes ? fTermsU<P>(v, w) : fTerms<P>(v, w));
        _mm_store_si128(reinterpret_cast<__m128i*>(r), rTerms<P>(v, w));
        for (int i = 0; i < 8; ++i) {
          // Lanes come back as int16_t, so unsigned results must be read through uint16_t: 255 x
          // 2^8 x 65535 >> 16 = 65279 would otherwise appear negative.
          const int32_t xi = unsignedLanes ? int32_t(uint16_t(in[i])) : in[i];
          if (unsignedLanes) {
            ASSERT_EQ(int32_t(uint16_t(f[i])), fTerm(xi, P, w)) << xi << " " << w;
          } else {
            ASSERT_EQ(f[i], fTerm(xi, P, w)) << xi << " " << w;
            // The rounded helper is compared for positive signed weights only, so nothing here
            // vouches for it with negative or unsigned ones.
            if (w > 0 && w < 32768) {
              ASSERT_EQ(r[i], rTerm(xi, P, w)) << xi << " " << w;
            }
          }
        }
      }
    }
  }
}

// The exact forms' multiply-add lanes give invExactSums bit for bit, for
// every set of weights and offsets.
template <InvExact K>
void expectExactLanes(const char* name) {
  // The failure message itself shows only the input codes, so the name is needed to tell which set
  // of constants went wrong.
  SCOPED_TRACE(name);
  forAllBytes3InLanes([](int y, int cb, int cr, __m128i vy, __m128i vcb, __m128i vcr) {
    const Lanes3 l = invExactLanes<K>(vy, vcb, vcr);
    // The sums are compared as signed 16-bit values without packing, so a difference that
    // saturation would hide, such as -204 against -205, still fails.
    int16_t r[8], g[8], b[8];
    simd::store16(reinterpret_cast<uint8_t*>(r), l.a);
    simd::store16(reinterpret_cast<uint8_t*>(g), l.b);
    simd::store16(reinterpret_cast<uint8_t*>(b), l.c);
    for (int i = 0; i < 8; ++i) {
      const Sums3 e = invExactSums(K, y, cb, cr + i);
      ASSERT_EQ((std::array<int, 3>{r[i], g[i], b[i]}), (std::array<int, 3>{e.r, e.g, e.b})) << y << " " << cb << " " << cr + i;
    }
  });
}

TEST(LaneForms, ExactInverseFormsOnAllInputs) {
  expectExactLanes<kInv601Truncated>("Inv601Truncated");
  expectExactLanes<kInv601Rounded>("Inv601Rounded");
  expectExactLanes<kInv601RoundedLow>("Inv601RoundedLow");
  expectExactLanes<kInv601TruncatedBiased>("Inv601TruncatedBiased");
  expectExactLanes<kInv709CSCRounded>("Inv709CSCRounded");
  expectExactLanes<kInv709HDTVRounded>("Inv709HDTVRounded");
}

TEST(LaneForms, TermHelpers) {
  // The three signed shifts leave room for inputs up to 1023, 511 and 255, enough for the 1020 of
  // four pixels, the 510 of two and a single byte. P = 8 has room for a whole byte only in
  // unsigned lanes.
  expectTermsMatch<5>(false);
  expectTermsMatch<6>(false);
  expectTermsMatch<7>(false);
  expectTermsMatch<8>(true);
}

}  // namespace
}  // namespace zorcc

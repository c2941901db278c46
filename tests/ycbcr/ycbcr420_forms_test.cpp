// The inverse forms of the 4:2:0 decoders: worked examples, and over all
// 2^24 (Y, Cb, Cr) triples how often the forms that meet in one row (or
// between twin exports) differ, by how much, and the range of the sums the
// scalar tails saturate through the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "frame/saturation_table.h"
#include "ycbcr/forms.h"
#include "ycbcr/forms420.h"

namespace zorcc {
namespace {

TEST(Ycbcr420Forms, WorkedExamples) {
  // Block and tail columns of one row.
  EXPECT_EQ(Inv601Vec12(16, 16, 18).g, 134);
  EXPECT_EQ(Inv601Rounded(16, 16, 18).g, 133);
  EXPECT_EQ(Inv709CSCVec13(16, 16, 20).g, 81);
  EXPECT_EQ(Inv709CSCRounded(16, 16, 20).g, 82);
  EXPECT_EQ(Inv709HDTVVec13Sub(16, 16, 17).g, 88);
  EXPECT_EQ(Inv709HDTVRounded(16, 16, 17).g, 87);
  EXPECT_EQ(Inv601Vec13(16, 16, 24).g, 129);
  EXPECT_EQ(Inv601Rounded(16, 16, 24).g, 128);
  EXPECT_EQ(Inv601Vec12Truncated(16, 16, 16).g, 135);
  EXPECT_EQ(Inv601Exact12Truncated(16, 16, 16).g, 134);
  // Between exports.
  EXPECT_EQ(Inv601Vec12Folded420(128, 128, 128), (Rgb8{130, 131, 130}));
  EXPECT_EQ(Inv601Vec12(128, 128, 128), (Rgb8{130, 130, 130}));
  EXPECT_EQ(Inv601Vec12Folded420CrCb(235, 128, 128), (Rgb8{255, 254, 255}));
  EXPECT_EQ(Inv601Vec12Folded420(235, 128, 128), (Rgb8{255, 255, 255}));
  EXPECT_EQ(Inv601Vec12Folded420CrCb(16, 16, 16).g, 134);
  EXPECT_EQ(Inv601Vec12Folded420(16, 16, 16).g, 135);
  EXPECT_EQ(Inv601Vec12Folded420CrCb(81, 90, 240), (Rgb8{254, 0, 0}));
}

TEST(Ycbcr420Forms, BlackWhiteAndSaturation) {
  for (auto form : {Inv601Vec12, Inv601Rounded, Inv601Vec12Folded420, Inv709CSCVec13, Inv709CSCRounded}) {
    EXPECT_EQ(form(16, 128, 128), (Rgb8{0, 0, 0}));
    EXPECT_EQ(form(235, 128, 128), (Rgb8{255, 255, 255}));
  }
  for (auto form : {Inv709HDTVVec13Sub, Inv709HDTVRounded}) {
    EXPECT_EQ(form(16, 128, 128), (Rgb8{16, 16, 16}));
    EXPECT_EQ(form(235, 128, 128), (Rgb8{235, 235, 235}));
    EXPECT_EQ(form(0, 0, 0), (Rgb8{0, 82, 0}));
  }
  for (auto form : {Inv601Vec12, Inv601Rounded, Inv601Vec12Folded420}) {
    EXPECT_EQ(form(0, 0, 0), (Rgb8{0, 136, 0}));
    EXPECT_EQ(form(255, 255, 255), (Rgb8{255, 125, 255}));
  }
  // The filtered decoder's forms never round.
  for (auto form : {Inv601Vec12Truncated, Inv601Exact12Truncated}) {
    EXPECT_EQ(form(235, 128, 128), (Rgb8{254, 254, 254}));
    EXPECT_EQ(form(16, 128, 128), (Rgb8{0, 0, 0}));
  }
}

struct Difference {
  int64_t triples = 0;  // triples whose results differ in some channel
  int largest = 0;      // the largest difference in one channel
};

// Over all 2^24 triples. R depends on Y and Cr alone and B on Y and Cb
// alone, so those are tabulated once and the walk over every triple forms G
// only.
template <typename A, typename B>
Difference compare(A a, B b) {
  std::vector<uint8_t> rDiff(65536), bDiff(65536);
  Difference d;
  for (int32_t y = 0; y < 256; ++y)
    for (int32_t c = 0; c < 256; ++c) {
      const int r = std::abs(a(y, 128, c).r - b(y, 128, c).r);
      const int bl = std::abs(a(y, c, 128).b - b(y, c, 128).b);
      rDiff[size_t(y * 256 + c)] = uint8_t(r);
      bDiff[size_t(y * 256 + c)] = uint8_t(bl);
      d.largest = std::max({d.largest, r, bl});
    }
  for (int32_t y = 0; y < 256; ++y)
    for (int32_t cb = 0; cb < 256; ++cb)
      for (int32_t cr = 0; cr < 256; ++cr) {
        const int g = std::abs(a(y, cb, cr).g - b(y, cb, cr).g);
        d.largest = std::max(d.largest, g);
        if (g != 0 || rDiff[size_t(y * 256 + cr)] != 0 || bDiff[size_t(y * 256 + cb)] != 0) ++d.triples;
      }
  return d;
}

#define FORM(f) [](int32_t y, int32_t cb, int32_t cr) { return f(y, cb, cr); }

// The forms that meet in one row of an export, and those of twin exports,
// differ by one at most, for exactly this many triples.
TEST(Ycbcr420Forms, ExhaustiveDifferences) {
  struct Case {
    const char* what;
    Difference (*run)();
    int64_t triples;
  };
  const Case cases[] = {
      {"Inv601Vec12 / Inv601Rounded", [] { return compare(FORM(Inv601Vec12), FORM(Inv601Rounded)); }, 2603265},
      {"Inv709CSCVec13 / Inv709CSCRounded", [] { return compare(FORM(Inv709CSCVec13), FORM(Inv709CSCRounded)); },
       1501641},
      {"Inv709HDTVVec13Sub / Inv709HDTVRounded",
       [] { return compare(FORM(Inv709HDTVVec13Sub), FORM(Inv709HDTVRounded)); }, 1590593},
      {"Inv601Vec12Folded420 / Inv601Vec12", [] { return compare(FORM(Inv601Vec12Folded420), FORM(Inv601Vec12)); },
       1385471},
      {"Inv601Vec12Folded420CrCb / Inv601Vec12Folded420",
       [] { return compare(FORM(Inv601Vec12Folded420CrCb), FORM(Inv601Vec12Folded420)); }, 8864233},
      {"Inv601Vec13 / Inv601Rounded", [] { return compare(FORM(Inv601Vec13), FORM(Inv601Rounded)); }, 1331722},
      {"Inv601Vec12Truncated / Inv601Exact12Truncated",
       [] { return compare(FORM(Inv601Vec12Truncated), FORM(Inv601Exact12Truncated)); }, 2545365},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Difference d = c.run();
    EXPECT_EQ(d.triples, c.triples);
    EXPECT_EQ(d.largest, 1);
  }
}

// The sums the scalar tails saturate through the table: the 16-bit forms of
// the Cb, Cr decoders within -290..550, the scalar forms of the Cr, Cb
// decoders within -280..540, the folded forms' scalar tails inside the table.
TEST(Ycbcr420Forms, TailSumsStayInsideTheTable) {
  struct Case {
    const char* what;
    Sums3 (*sums)(int32_t, int32_t, int32_t);
    int32_t lo, hi;
  };
  const Case cases[] = {
      {"Inv601Rounded", [](int32_t y, int32_t cb, int32_t cr) { return invExactSums(kInv601Rounded, y, cb, cr); },
       -280, 540},
      {"Inv709CSCRounded",
       [](int32_t y, int32_t cb, int32_t cr) { return invExactSums(kInv709CSCRounded, y, cb, cr); }, -290, 550},
      {"Inv709HDTVRounded",
       [](int32_t y, int32_t cb, int32_t cr) { return invExactSums(kInv709HDTVRounded, y, cb, cr); }, -290, 550},
      {"Inv601Exact12Truncated", Inv601Exact12TruncatedSums, -280, 540},
      {"Inv601Vec12Folded420",
       [](int32_t y, int32_t cb, int32_t cr) { return invVecSums(kInv601Vec12Folded420, y, cb, cr); },
       kSaturationMinIndex, kSaturationMaxIndex},
      {"Inv601Vec12Folded420CrCb",
       [](int32_t y, int32_t cb, int32_t cr) { return invVecSums(kInv601Vec12Folded420CrCb, y, cb, cr); },
       kSaturationMinIndex, kSaturationMaxIndex},
  };
  // Each sum is monotonic in each of its inputs: its extremes lie at the
  // corners of the input cube.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int32_t y : {0, 255})
      for (int32_t cb : {0, 255})
        for (int32_t cr : {0, 255}) {
          const Sums3 s = c.sums(y, cb, cr);
          for (int32_t v : {s.r, s.g, s.b}) {
            EXPECT_GE(v, c.lo);
            EXPECT_LE(v, c.hi);
          }
        }
  }
}

}  // namespace
}  // namespace zorcc

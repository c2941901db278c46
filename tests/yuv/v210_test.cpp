// The v210 readers against a decoder written here: the words read as one
// stream of 10-bit samples (three a word, low bits first) in the order
// Cb Y Cr Y, so that Y of pixel j is sample 2j + 1 and the Cb and Cr of
// pair k are samples 4k and 4k + 2. The color model redoes the
// single-precision step per pixel. Rows hold exactly the words their
// pixels need, flush against an inaccessible page; element steps with
// pads; the check order; the color forms pinned by worked examples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/guarded_plane.h"
#include "support/random.h"
#include "support/sweep.h"
#include "yuv/v210_forms.h"
#include "zorcc.h"

namespace zorcc {
namespace {

using test::Flush;
using test::GuardedPlane;
using test::Rng;

// ---------------------------------------------------------------------------
// The second decoder and the model
// ---------------------------------------------------------------------------

int32_t sample(const uint32_t* words, int64_t i) { return int32_t(words[i / 3] >> (10 * (i % 3)) & 1023u); }
int32_t lumaOf(const uint32_t* row, int64_t x) { return sample(row, 2 * x + 1); }
int32_t cbOf(const uint32_t* row, int64_t x) { return sample(row, 4 * (x / 2)); }
int32_t crOf(const uint32_t* row, int64_t x) { return sample(row, 4 * (x / 2) + 2); }

struct Rgb {
  int32_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

int32_t halfUp(float v) {
  const float t = std::trunc(v);
  return int32_t(t) + (v - t >= 0.5f ? 1 : 0);
}

// The rounded R, G, B of a pixel; lumaFirst: G summed as (Y + Cb term) +
// Cr term.
Rgb model(int32_t y, int32_t cb, int32_t cr, bool lumaFirst) {
  const float fy = float(y), u = float(cb - 512), v = float(cr - 512);
  const float r = fy + 1.54f * v;
  const float b = fy + 1.816f * u;
  const float cbG = -0.183f * u, crG = -0.459f * v;
  const float g = lumaFirst ? (fy + cbG) + crG : fy + (crG + cbG);
  return {halfUp(r), halfUp(g), halfUp(b)};
}

uint16_t pack(const Rgb& v, bool rHigh) {
  auto top = [](int32_t x, int bits) { return (x < 0 ? 0 : x > 1023 ? 1023 : x) >> (10 - bits); };
  const int32_t hi = top(rHigh ? v.r : v.b, 5), g = top(v.g, 6), lo = top(rHigh ? v.b : v.r, 5);
  return uint16_t(hi << 11 | g << 5 | lo);
}

enum class Reader { Bgr, Rgb, Gray };

uint16_t expected(Reader reader, const uint32_t* row, int64_t x, int64_t w) {
  if (reader == Reader::Gray) return uint16_t(lumaOf(row, x));
  const bool lastOfOdd = w % 2 == 1 && x == w - 1;
  return pack(model(lumaOf(row, x), cbOf(row, x), crOf(row, x), lastOfOdd), reader == Reader::Bgr);
}

// Words a row of w pixels holds: whole groups, then of the last group the
// words its pixels need (the gray reader needs only the luma fields' words).
int64_t wordsOfRow(Reader reader, int64_t w) {
  if (reader == Reader::Gray) {
    const int64_t last = w - 1;
    return 2 * (last / 3) + (last % 3 == 0 ? 1 : 2);
  }
  static constexpr int kPartial[6] = {0, 1, 2, 3, 3, 4};
  return 4 * (w / 6) + kPartial[w % 6];
}

// ---------------------------------------------------------------------------
// The exports
// ---------------------------------------------------------------------------

using Fn = StatusCode (*)(const uint32_t*, int32_t, uint16_t*, int32_t, RoiSize);

struct Export {
  const char* name;
  Reader reader;
  Fn fn;
};

const Export kExports[] = {
    {"zoriYUV422v210ToBGR_709HDTV_32u16u_C3", Reader::Bgr, zoriYUV422v210ToBGR_709HDTV_32u16u_C3},
    {"zoriYUV422v210ToRGB_709HDTV_32u16u_C3", Reader::Rgb, zoriYUV422v210ToRGB_709HDTV_32u16u_C3},
    {"zoriYUV422v210ToGray_709HDTV_32u16u_C3C1", Reader::Gray, zoriYUV422v210ToGray_709HDTV_32u16u_C3C1},
};

// A source of `words` words a row and a destination of w values a row, pads
// in whole elements; the last source row ends at an inaccessible page when
// `flushEnd`.
struct Images {
  GuardedPlane src, dst;
  Images(int64_t words, int64_t w, int64_t h, int64_t srcPadWords, int64_t dstPadValues, bool flushEnd, int placement)
      : src(words * 4, h, srcPadWords * 4, placement * 4 % 16, flushEnd ? Flush::End : Flush::None),
        dst(w * 2, h, dstPadValues * 2, placement * 2 % 16, flushEnd ? Flush::End : Flush::None) {}
  int32_t srcStep() const { return int32_t(src.step() / 4); }
  int32_t dstStep() const { return int32_t(dst.step() / 2); }
  const uint32_t* srcRow(int64_t r) const { return reinterpret_cast<const uint32_t*>(src.row(r)); }
  const uint16_t* dstRow(int64_t r) const { return reinterpret_cast<const uint16_t*>(dst.row(r)); }
};

// Random fields with bits 30-31 set at random, often at the values that
// decide clamping.
void fillWords(GuardedPlane& p, Rng& rng) {
  static constexpr uint32_t kEdges[] = {0, 1, 63, 64, 511, 512, 513, 940, 960, 1023};
  for (int64_t r = 0; r < p.rows(); ++r) {
    auto* row = reinterpret_cast<uint32_t*>(p.row(r));
    for (int64_t i = 0; i < p.rowBytes() / 4; ++i) {
      uint32_t word = uint32_t(rng.below(4)) << 30;
      for (int s = 0; s < 3; ++s) {
        const uint32_t f = rng.below(3) == 0 ? kEdges[rng.below(std::size(kEdges))] : rng.below(1024);
        word |= f << (10 * s);
      }
      row[i] = word;
    }
  }
}

::testing::AssertionResult matches(Reader reader, const Images& im, int64_t w, int64_t h) {
  for (int64_t r = 0; r < h; ++r)
    for (int64_t x = 0; x < w; ++x) {
      const uint16_t want = expected(reader, im.srcRow(r), x, w), got = im.dstRow(r)[x];
      if (got != want)
        return ::testing::AssertionFailure() << "row " << r << " pixel " << x << " of " << w << ": got " << got
                                             << " want " << want;
    }
  return ::testing::AssertionSuccess();
}

std::vector<int32_t> widths() {
  std::vector<int32_t> w;
  const int32_t upTo = test::kFullSweep ? 50 : 26;
  for (int32_t i = 1; i <= upTo; ++i) w.push_back(i);
  for (int32_t i : {61, 66, 133}) w.push_back(i);
  return w;
}

class V210Export : public ::testing::TestWithParam<size_t> {
 protected:
  const Export& e() const { return kExports[GetParam()]; }
};

TEST_P(V210Export, MatchesTheSecondDecoder) {
  Rng rng(test::seedOf(e().name));
  for (int32_t h : {1, 2, 5}) {
    for (int32_t w : widths()) {
      for (int k = 0; k < test::sweepCount(3, 2); ++k) {
        const int64_t words = wordsOfRow(e().reader, w);
        Images im(words, w, h, k == 0 ? 0 : rng.below(9), k == 0 ? 0 : rng.below(9), k != 1, int(rng.below(4)));
        fillWords(im.src, rng);
        im.dst.fillRandom(rng.next());
        ASSERT_EQ(e().fn(reinterpret_cast<const uint32_t*>(im.src.data()), im.srcStep(),
                         reinterpret_cast<uint16_t*>(im.dst.data()), im.dstStep(), RoiSize{w, h}),
                  StatusOk);
        ASSERT_TRUE(matches(e().reader, im, w, h)) << w << "x" << h;
        ASSERT_TRUE(im.dst.intact()) << w << "x" << h;
        ASSERT_TRUE(im.src.intact()) << w << "x" << h;
      }
    }
  }
}

// Steps shorter than a row: rows overlap in the source, which is read the
// same way; destination rows are written in order, each fully.
TEST_P(V210Export, ElementStepsAddressRows) {
  const int32_t w = 14, h = 3, srcStep = 2, dstStep = w + 1;
  Rng rng(test::seedOf(e().name) + 1);
  GuardedPlane src(4 * (wordsOfRow(e().reader, w) + srcStep * (h - 1)), 1, 0, 0, Flush::End);
  GuardedPlane dst(2 * (dstStep * (h - 1) + w), 1, 0, 0, Flush::End);
  fillWords(src, rng);
  dst.fill(0xEE);
  const auto* s = reinterpret_cast<const uint32_t*>(src.data());
  auto* d = reinterpret_cast<uint16_t*>(dst.data());
  ASSERT_EQ(e().fn(s, srcStep, d, dstStep, RoiSize{w, h}), StatusOk);
  for (int64_t r = 0; r < h; ++r) {
    for (int64_t x = 0; x < w; ++x) ASSERT_EQ(d[r * dstStep + x], expected(e().reader, s + srcStep * r, x, w)) << r;
    if (r + 1 < h) {
      EXPECT_EQ(d[r * dstStep + w], 0xEEEE) << "the value between rows";
    }
  }
}

TEST_P(V210Export, ChecksInOrder) {
  Rng rng(test::seedOf(e().name) + 2);
  Images im(wordsOfRow(e().reader, 12), 12, 2, 0, 0, false, 0);
  fillWords(im.src, rng);
  im.dst.fillRandom(7);
  const auto before = im.dst.contents();
  struct Args {
    const uint32_t* src;
    int32_t srcStep;
    uint16_t* dst;
    int32_t dstStep;
    RoiSize roi;
  };
  const Args valid{reinterpret_cast<const uint32_t*>(im.src.data()), im.srcStep(),
                   reinterpret_cast<uint16_t*>(im.dst.data()), im.dstStep(), {12, 2}};
  using Case = test::CheckCase<Args>;
  const std::vector<Case> cases = {
      {"pSrc null", [](Args& a) { a.src = nullptr; }, StatusNullPointer},
      {"pDst null", [](Args& a) { a.dst = nullptr; }, StatusNullPointer},
      {"pSrc null and width 0", [](Args& a) { a.src = nullptr, a.roi.width = 0; }, StatusNullPointer},
      {"pDst null and srcStep 0", [](Args& a) { a.dst = nullptr, a.srcStep = 0; }, StatusNullPointer},
      {"width 0", [](Args& a) { a.roi.width = 0; }, StatusBadSize},
      {"height 0", [](Args& a) { a.roi.height = 0; }, StatusBadSize},
      {"width -6", [](Args& a) { a.roi.width = -6; }, StatusBadSize},
      {"srcStep 0", [](Args& a) { a.srcStep = 0; }, StatusBadSize},
      {"dstStep 0", [](Args& a) { a.dstStep = 0; }, StatusBadSize},
      {"srcStep -8", [](Args& a) { a.srcStep = -8; }, StatusBadSize},
      {"dstStep -12", [](Args& a) { a.dstStep = -12; }, StatusBadSize},
  };
  test::expectCheckOrder(
      valid, [&](const Args& a) { return e().fn(a.src, a.srcStep, a.dst, a.dstStep, a.roi); }, cases,
      [&] {
        if (im.dst.contents() != before) return ::testing::AssertionFailure() << "written";
        return im.dst.intact();
      });
}

TEST_P(V210Export, AllocatesNothing) {
  Images im(wordsOfRow(e().reader, 29), 29, 2, 0, 0, false, 0);
  Rng rng(3);
  fillWords(im.src, rng);
  EXPECT_NO_ALLOCATION(EXPECT_EQ(e().fn(reinterpret_cast<const uint32_t*>(im.src.data()), im.srcStep(),
                                        reinterpret_cast<uint16_t*>(im.dst.data()), im.dstStep(), RoiSize{29, 2}),
                                 StatusOk));
}

INSTANTIATE_TEST_SUITE_P(All, V210Export, ::testing::Range(size_t(0), std::size(kExports)),
                         [](const ::testing::TestParamInfo<size_t>& param) {
                           return std::string(kExports[param.param].name).substr(4);
                         });

// ---------------------------------------------------------------------------
// Worked examples
// ---------------------------------------------------------------------------

// One group's four words with the same Y, Cb and Cr in every field.
std::vector<uint32_t> uniformGroup(uint32_t y, uint32_t cb, uint32_t cr) {
  return {cb | y << 10 | cr << 20, y | cb << 10 | y << 20, cr | y << 10 | cb << 20, y | cr << 10 | y << 20};
}

TEST(V210Forms, WorkedExamples) {
  using namespace v210;
  EXPECT_EQ(V210Color(0, 512, 512, GreenSum::ChromaTermsFirst), (Rgb10{0, 0, 0}));
  EXPECT_EQ(V210Color(20, 512, 512, GreenSum::ChromaTermsFirst), (Rgb10{20, 20, 20}));
  EXPECT_EQ(V210Color(20, 512, 512, GreenSum::LumaFirst), (Rgb10{20, 20, 20}));
  // The two sums of green round apart.
  EXPECT_EQ(V210Color(44, 50, 706, GreenSum::ChromaTermsFirst).g, 40);
  EXPECT_EQ(V210Color(44, 50, 706, GreenSum::LumaFirst).g, 39);
  // The constants, each where its product in single precision lands on a
  // half (1.54 * 25 = 38.5, 0.183 * 500 = 91.5, 0.459 * 500 = 229.5, each
  // a little below in exact arithmetic) or on a whole (1.816 * 500 = 908).
  EXPECT_EQ(V210Color(0, 512, 537, GreenSum::ChromaTermsFirst).r, 39);
  EXPECT_EQ(V210Color(0, 512, 487, GreenSum::ChromaTermsFirst).r, -38);
  EXPECT_EQ(V210Color(0, 1012, 512, GreenSum::ChromaTermsFirst).b, 908);
  EXPECT_EQ(V210Color(100, 12, 512, GreenSum::ChromaTermsFirst).g, 192);
  EXPECT_EQ(V210Color(100, 512, 12, GreenSum::ChromaTermsFirst).g, 330);
  EXPECT_EQ(V210Color(100, 512, 12, GreenSum::LumaFirst).g, 330);
  // Halves round up; negative values keep their truncated value.
  EXPECT_EQ(roundHalfUp(2.5f), 3);
  EXPECT_EQ(roundHalfUp(2.4999998f), 2);
  EXPECT_EQ(roundHalfUp(-0.75f), 0);
  EXPECT_EQ(roundHalfUp(-1.5f), -1);
  // Fields: clamped to 0..1023, then the top bits.
  EXPECT_EQ(Pixel565(Rgb10{1023, 1023, 1023}, Order565::RHigh), 0xFFFF);
  EXPECT_EQ(Pixel565(Rgb10{2000, -5, 31}, Order565::RHigh), 31 << 11);
  EXPECT_EQ(Pixel565(Rgb10{32, 16, 64}, Order565::RHigh), 1 << 11 | 1 << 5 | 2);
  EXPECT_EQ(Pixel565(Rgb10{32, 16, 64}, Order565::BHigh), 2 << 11 | 1 << 5 | 1);
}

TEST(V210, BlackAndGrayGroups) {
  for (const Export& e : kExports) {
    SCOPED_TRACE(e.name);
    for (auto [y, want] : {std::pair{0u, 0}, std::pair{20u, 1 << 5}, std::pair{940u, 29 << 11 | 58 << 5 | 29}}) {
      const auto words = uniformGroup(y, 512, 512);
      uint16_t out[6] = {};
      ASSERT_EQ(e.fn(words.data(), 4, out, 6, RoiSize{6, 1}), StatusOk);
      for (uint16_t v : out) EXPECT_EQ(v, e.reader == Reader::Gray ? int(y) : want) << y;
    }
  }
}

// Bits 30-31 of the words change nothing.
TEST(V210, TopBitsIgnored) {
  Rng rng(11);
  std::vector<uint32_t> words(4 * 5);
  for (auto& w : words) w = uint32_t(rng.next()) & 0x3FFFFFFFu;
  for (const Export& e : kExports) {
    std::vector<uint16_t> clear(29), set(29);
    std::vector<uint32_t> top = words;
    for (auto& w : top) w |= uint32_t(rng.below(3) + 1) << 30;
    ASSERT_EQ(e.fn(words.data(), 20, clear.data(), 29, RoiSize{29, 1}), StatusOk);
    ASSERT_EQ(e.fn(top.data(), 20, set.data(), 29, RoiSize{29, 1}), StatusOk);
    EXPECT_EQ(clear, set) << e.name;
  }
}

// The last pixel of an odd row sums green the other way, which here moves
// it to the next 6-bit field; the pixel before it keeps the first sum.
TEST(V210, LastPixelOfAnOddRowSumsGreenTheOtherWay) {
  // Y 8, Cb 466, Cr 514: green 16 by the first sum, 15 by the second.
  ASSERT_EQ(model(8, 466, 514, false).g, 16);
  ASSERT_EQ(model(8, 466, 514, true).g, 15);
  const auto words = uniformGroup(8, 466, 514);
  for (const Export& e : kExports) {
    if (e.reader == Reader::Gray) continue;
    for (int32_t w : {2, 3, 5, 6}) {
      uint16_t out[6] = {};
      ASSERT_EQ(e.fn(words.data(), 4, out, 6, RoiSize{w, 1}), StatusOk);
      for (int32_t x = 0; x < w; ++x) {
        const int32_t g = out[x] >> 5 & 63;
        EXPECT_EQ(g, w % 2 == 1 && x == w - 1 ? 0 : 1) << e.name << " width " << w << " pixel " << x;
      }
    }
  }
}

}  // namespace
}  // namespace zorcc

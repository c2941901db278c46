// The forward forms of analog YUV 4:2:2 and 4:2:0: the worked values pin
// the tests' plain model and the library's scalar forms; the scalar forms
// agree with the plain model, the lane forms with the scalar forms, on
// random and extreme pairs and blocks; each form stays within 2 codes of the
// published formulas on the pair's or block's mean.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/random.h"
#include "support/sweep.h"
#include "yuv/yuv420_forms.h"
#include "yuv/yuv422_forms.h"
#include "yuv_reference.h"

namespace zorcc::yuv {
namespace {

namespace ref = test::yuvref;
using Px = ref::Px;
using Q = std::array<Px, 4>;

// Narrows to bytes, so each component must already lie in 0..255; a larger value would wrap modulo
// 256 and not clamp.
Rgb8 rgb(const Px& p) { return {uint8_t(p[0]), uint8_t(p[1]), uint8_t(p[2])}; }
// The two `out` overloads widen the library's results into the model's structs, so that one
// defaulted operator== compares either pair of results as plain ints.
ref::PairOut out(const Pair8& p) { return {p.y0, p.y1, p.u, p.v}; }
ref::QuadOut out(const Quad8& q) { return {{q.y[0], q.y[1], q.y[2], q.y[3]}, q.u, q.v}; }

// One form under test, as the plain model and as the library's scalar function. The name is also a
// key: `find`, the expected-value branches below and the lane tables look forms up by this exact
// text.
struct PairCase {
  std::string name;
  std::function<ref::PairOut(const Px&, const Px&)> model, library;
};
// F is a template argument, so the returned function captures nothing and each library form gets
// its own instantiation.
template <auto F>
std::function<ref::PairOut(const Px&, const Px&)> libPair() {
  return [](const Px& a, const Px& b) { return out(F(rgb(a), rgb(b))); };
}
// Built on the first call and kept for the whole run, so the references that `find` returns into
// it stay valid.
const std::vector<PairCase>& pairForms() {
  // The rounding terms given to the model must equal the template arguments of the library form in
  // the same entry. In DifferencePairFloor, 0 floors the luma while 65535 takes the ceiling of the
  // chroma difference, as floor((x + 65535) / 65536) = ceil(x / 65536).
  static const std::vector<PairCase> forms = {
      {"Q15PairR0", [](const Px& a, const Px& b) { return ref::q15Pair(a, b, 0); }, libPair<Yuv422Q15PairForm<0>>()},
      {"Q15PairR1", [](const Px& a, const Px& b) { return ref::q15Pair(a, b, 1); }, libPair<Yuv422Q15PairForm<1>>()},
      {"Q14Pair", ref::q14Pair, libPair<Yuv422Q14PairForm>()},
      {"PlanarQ15Pair", ref::planarQ15Pair, libPair<Yuv422PlanarQ15PairForm>()},
      {"DifferencePairHalf", [](const Px& a, const Px& b) { return ref::differencePair(a, b, 32768, 32768); },
       libPair<yuvDifferencePair<32768, 32768>>()},
      {"DifferencePairFloor", [](const Px& a, const Px& b) { return ref::differencePair(a, b, 0, 65535); },
       libPair<yuvDifferencePair<0, 65535>>()},
  };
  return forms;
}

struct OddCase {
  std::string name;
  std::function<Px(const Px&)> model, library;
};
// Unlike the pair and block adapters this one passes the samples as ints, without going through
// `rgb`.
template <auto F>
std::function<Px(const Px&)> libOdd() {
  return [](const Px& p) {
    const Yuv8 v = F(p[0], p[1], p[2]);
    return Px{v.y, v.u, v.v};
  };
}
const std::vector<OddCase>& oddForms() {
  static const std::vector<OddCase> forms = {
      {"OddRounded", [](const Px& p) { return ref::oddPixel(p, 16383, 32767); }, libOdd<Yuv422Q15OddPixelForm<16383, 32767>>()},
      {"OddFloor", [](const Px& p) { return ref::oddPixel(p, 0, 0); }, libOdd<Yuv422Q15OddPixelForm<0, 0>>()},
  };
  return forms;
}

struct QuadCase {
  std::string name;
  std::function<ref::QuadOut(const Q&)> model, library;
};
template <auto F>
std::function<ref::QuadOut(const Q&)> libQuad() {
  return [](const Q& q) { return out(F(Quad{rgb(q[0]), rgb(q[1]), rgb(q[2]), rgb(q[3])})); };
}
const std::vector<QuadCase>& quadForms() {
  // The 131071 of DifferenceQuad is 2 * 65536 - 1, so the summed chroma difference becomes its
  // ceiling plus one. On gray that is 1, and floor(1 * 32244 / 262144) = 0 still gives chroma 128.
  static const std::vector<QuadCase> forms = {
      {"Q14Block", ref::q14Block, libQuad<Yuv420Q14BlockForm>()},
      {"Q14ScalarR2", [](const Q& q) { return ref::q14Scalar(q, 2); }, libQuad<Yuv420Q14ScalarForm<2>>()},
      {"Q14ScalarR0", [](const Q& q) { return ref::q14Scalar(q, 0); }, libQuad<Yuv420Q14ScalarForm<0>>()},
      {"Q15Block", ref::q15Block, libQuad<Yuv420Q15BlockForm>()},
      {"DifferenceQuad", [](const Q& q) { return ref::differenceQuad(q, 0, 131071); },
       libQuad<yuvDifferenceQuad<0, 131071>>()},
  };
  return forms;
}

// Returns a reference into `forms`, so the vector must outlive the result.
template <typename T>
const T& find(const std::vector<T>& forms, const std::string& name) {
  for (const auto& f : forms)
    if (f.name == name) return f;
  // An unknown name is a mistake in the test itself: it ends the whole test process and doesn't
  // fail a single case.
  std::abort();
}

const Px kBlack{0, 0, 0}, kWhite{255, 255, 255}, kGray{128, 128, 128}, kRed{255, 0, 0}, kBlue{0, 0, 255};

TEST(YuvSubsampledForms, PairWorkedValues) {
  // Runs one form on two equal pixels. The library is compared with the model here and the caller
  // compares the returned model values with constants, so a constant pins both. Equal pixels must
  // also give equal lumas.
  auto uniform = [](const std::string& form, const Px& c) {
    const PairCase& f = find(pairForms(), form);
    const ref::PairOut m = f.model(c, c);
    EXPECT_EQ(f.library(c, c), m) << form;
    EXPECT_EQ(m.y0, m.y1) << form;
    return Px{m.y0, m.u, m.v};
  };
  for (const auto& f : pairForms()) {
    const bool r1 = f.name == "Q15PairR1", r0 = f.name == "Q15PairR0";
    // With r = 1 the luma sum of black is m = floor((0 + 0 + 2) / 2) = 1, and floor(-16121 /
    // 65536) = -1 moves U to 127; V moves likewise. The luma stays floor(1 / 2) = 0.
    EXPECT_EQ(uniform(f.name, kBlack), (r1 ? Px{0, 127, 127} : Px{0, 128, 128})) << f.name;
    // White has a doubled luma of 451 + 58 = 509 after the two floors. Without the rounding term
    // floor(509 / 2) = 254; with r = 1 it is 510 / 2 = 255.
    EXPECT_EQ(uniform(f.name, kWhite), (r0 ? Px{254, 128, 128} : Px{255, 128, 128})) << f.name;
    const bool low = r0 || f.name == "PlanarQ15Pair";
    // Both low forms reach a doubled gray luma of 255, hence 127. In Q14Pair each gray luma is
    // 8193 in 1/64 steps, so the difference is 16384 - 16386 = -2: it scales to 0 for U but to -1
    // for V, and floor(-1 / 64) makes that 127.
    EXPECT_EQ(uniform(f.name, kGray), (Px{low ? 127 : 128, 128, f.name == "Q14Pair" ? 127 : 128})) << f.name;
    EXPECT_EQ(uniform(f.name, kRed), (Px{76, 90, 255})) << f.name;
    // Just U is pinned for blue. With r = 0 the difference is 510 - 58 = 452, which scales to 111
    // and gives 239; with r = 1 it is 451, which scales to 110 and gives 238.
    EXPECT_EQ(uniform(f.name, kBlue)[1], r1 ? 238 : 239) << f.name;
  }
  for (const auto& f : oddForms()) {
    const bool floor = f.name == "OddFloor";
    for (const Px& c : {kBlack, kWhite, kGray, kBlue}) EXPECT_EQ(f.library(c), f.model(c)) << f.name;
    EXPECT_EQ(f.model(kBlack), (Px{0, 128, 128})) << f.name;
    // The luma weights add up to 32769, one above 2^15, so white has a difference of -255. Floored
    // it is -1 and the chroma drops to 127; with 32767 added first it is 0 and the chroma stays
    // 128.
    EXPECT_EQ(f.model(kWhite), (floor ? Px{255, 127, 127} : Px{255, 128, 128})) << f.name;
    EXPECT_EQ(f.model(kGray), (floor ? Px{128, 127, 127} : Px{128, 128, 128})) << f.name;
    // The U difference of blue is 225.93 before rounding: 225 scales to 110 and 226 to 111. For V
    // it is -29.07, so -30 gives 101 and -29 gives 102.
    EXPECT_EQ(f.model(kBlue), (floor ? Px{29, 238, 101} : Px{29, 239, 102})) << f.name;
  }
}

TEST(YuvSubsampledForms, BlockWorkedValues) {
  for (const auto& f : quadForms()) {
    auto uniform = [&](const Px& c) {
      const Q q{c, c, c, c};
      const ref::QuadOut m = f.model(q);
      EXPECT_EQ(f.library(q), m) << f.name;
      return Px{m.y[0], m.u, m.v};
    };
    const bool q15 = f.name == "Q15Block";
    EXPECT_EQ(uniform(kBlack), (Px{0, 128, 128})) << f.name;
    // Q15Block floors each channel's product separately: 152 + 299 + 58 = 509, and half of that
    // floors to 254.
    EXPECT_EQ(uniform(kWhite), (Px{q15 ? 254 : 255, 128, 128})) << f.name;
    EXPECT_EQ(uniform(kGray), (Px{q15 ? 127 : 128, 128, f.name == "Q14Block" ? 127 : 128})) << f.name;
    EXPECT_EQ(uniform(kRed), (Px{76, 90, 255})) << f.name;
    // At 1, 1, 1 the floored products of Q15Block are 0, 1 and 0, and floor(1 / 2) loses the
    // remaining half step.
    EXPECT_EQ(uniform({1, 1, 1})[0], q15 ? 0 : 1) << f.name;
  }
  // The scalar columns' luma rounding term: 69, 0, 12 gives 22 with 2 and
  // 21 without.
  const Q q{Px{69, 0, 12}, Px{69, 0, 12}, Px{69, 0, 12}, Px{69, 0, 12}};
  // The weighted sum is 69 * 4899 + 12 * 1868 = 360447, one short of 22 * 16384 = 360448, so a
  // term of 2 carries it over.
  EXPECT_EQ(find(quadForms(), "Q14ScalarR2").model(q).y[0], 22);
  EXPECT_EQ(find(quadForms(), "Q14ScalarR0").model(q).y[0], 21);
}

// Each rounding term a kernel uses, one lower or one higher, changes the
// model's result on one of the edge inputs; the export tests place them in
// every column, so that a kernel with a neighbouring term fails there.
TEST(YuvSubsampledForms, EdgeInputsAreDecidedByEveryTerm) {
  using Terms = std::array<int64_t, 2>;
  // Moves one term at a time by -1 and +1 and asks for at least one input whose result changes.
  // For example, black decides a luma term of 0: lowered to -1, floor(-1 / 65536) turns the luma
  // from 0 into -1. `count` is how many of the two slots the form reads.
  auto decides = [](const auto& inputs, const auto& form, Terms terms, int count, const char* name) {
    for (int which = 0; which < count; ++which)
      for (int64_t d : {-1, 1}) {
        Terms other = terms;
        other[size_t(which)] += d;
        bool decided = false;
        for (const auto& in : inputs) decided = decided || !(form(in, terms) == form(in, other));
        EXPECT_TRUE(decided) << name << " term " << which << " of " << terms[0] << ", " << terms[1] << " by " << d;
      }
  };
  auto difference = [](const Px& p, Terms t) { return ref::difference1(p, t[0], t[1]); };
  auto oddPixel = [](const Px& p, Terms t) { return ref::oddPixel(p, t[0], t[1]); };
  auto pair = [](const std::array<Px, 2>& p, Terms t) { return ref::differencePair(p[0], p[1], t[0], t[1]); };
  auto quad = [](const Q& q, Terms t) { return ref::differenceQuad(q, t[0], t[1]); };
  auto q14 = [](const Q& q, Terms t) { return ref::q14Scalar(q, t[0]); };
  for (Terms t : {Terms{0, 32767}, Terms{32768, 32768}}) decides(ref::kEdgePixels, difference, t, 2, "difference");
  for (Terms t : {Terms{16383, 32767}, Terms{0, 0}}) decides(ref::kEdgePixels, oddPixel, t, 2, "odd pixel");
  for (Terms t : {Terms{32768, 32768}, Terms{0, 65535}}) decides(ref::kEdgePairs, pair, t, 2, "difference pair");
  decides(ref::kEdgeQuads, quad, Terms{0, 131071}, 2, "difference block");
  // This form has a luma term alone, so the second slot is a filler and count is 1.
  for (Terms t : {Terms{2, 0}, Terms{0, 0}}) decides(ref::kEdgeQuads, q14, t, 1, "2^14 scalar block");
}

// Each sample is drawn independently, about one in four from the extremes. The braced list
// evaluates its calls left to right, so a seed gives the same pixels again.
Px randomPx(test::Rng& rng) {
  auto s = [&] { return int(rng.below(4) == 0 ? rng.extremeByte() : rng.byte()); };
  return {s(), s(), s()};
}

const int kRandomCount = test::sweepCount(400000, 20000);

// The ASSERT leaves the test at the first mismatch. The odd-pixel forms see `a` alone, the pair
// forms `a` and `b`.
TEST(YuvSubsampledForms, ScalarFormsMatchThePlainModel) {
  test::Rng rng(11);
  for (int i = 0; i < kRandomCount; ++i) {
    const Px a = randomPx(rng), b = randomPx(rng), c = randomPx(rng), d = randomPx(rng);
    for (const auto& f : pairForms()) ASSERT_EQ(f.library(a, b), f.model(a, b)) << f.name;
    for (const auto& f : oddForms()) ASSERT_EQ(f.library(a), f.model(a)) << f.name;
    for (const auto& f : quadForms()) ASSERT_EQ(f.library({a, b, c, d}), f.model({a, b, c, d})) << f.name;
  }
}

TEST(YuvSubsampledForms, PublishedFormulasAgreeWithinTwoCodesOnMeans) {
  test::Rng rng(12);
  // The reference clamps to 0..255 as well, so saturated chroma can be compared directly: red has
  // V near 285 in both and ends at 255.
  auto near = [](int got, int want) { return std::abs(got - want) <= 2; };
  for (int i = 0; i < kRandomCount; ++i) {
    const Q q{randomPx(rng), randomPx(rng), randomPx(rng), randomPx(rng)};
    // The mean of the first n pixels stays in double until the formula has been applied; rounding
    // it earlier would use up part of the two-code tolerance.
    auto mean = [&](int n) {
      double s[3] = {0, 0, 0};
      for (int k = 0; k < n; ++k)
        for (int c = 0; c < 3; ++c) s[c] += q[size_t(k)][size_t(c)];
      return ref::analogForward(s[0] / n, s[1] / n, s[2] / n);
    };
    const Px pairMean = mean(2), quadMean = mean(4);
    for (const auto& f : pairForms()) {
      const ref::PairOut o = f.library(q[0], q[1]);
      // Luma isn't subsampled, so it is held against its own pixel and not against the mean.
      ASSERT_TRUE(near(o.y0, ref::analogForward(q[0][0], q[0][1], q[0][2])[0])) << f.name;
      ASSERT_TRUE(near(o.u, pairMean[1]) && near(o.v, pairMean[2])) << f.name;
    }
    for (const auto& f : oddForms()) {
      const Px o = f.library(q[0]), want = ref::analogForward(q[0][0], q[0][1], q[0][2]);
      ASSERT_TRUE(near(o[0], want[0]) && near(o[1], want[1]) && near(o[2], want[2])) << f.name;
    }
    for (const auto& f : quadForms()) {
      const ref::QuadOut o = f.library(q);
      ASSERT_TRUE(near(o.y[3], ref::analogForward(q[3][0], q[3][1], q[3][2])[0])) << f.name;
      ASSERT_TRUE(near(o.u, quadMean[1]) && near(o.v, quadMean[2])) << f.name;
    }
  }
}

// 16 pixels as the lanes the pixel loads give (samples times 2^8).
void toLanes(const Px* p, Lanes3& lo, Lanes3& hi) {
  alignas(16) int16_t c[3][16];
  // Splits the pixels into one array per channel. Samples of 128 and above turn negative as
  // int16_t (255 becomes -256), but the bits stay 0xFF00, which is what the lanes carry.
  for (int i = 0; i < 16; ++i)
    for (int k = 0; k < 3; ++k) c[k][i] = int16_t(p[i][size_t(k)] << 8);
  auto ld = [](const int16_t* q) { return _mm_load_si128(reinterpret_cast<const __m128i*>(q)); };
  lo = {ld(c[0]), ld(c[1]), ld(c[2])};
  // Eight int16_t are 16 bytes, so the second half keeps the alignment that _mm_load_si128
  // requires.
  hi = {ld(c[0] + 8), ld(c[1] + 8), ld(c[2] + 8)};
}
// Packs `lo` into bytes 0..7 and `hi` into 8..15 with unsigned saturation, which clamps lanes as
// clamp255 does: 284 becomes 255 and -3 becomes 0.
std::array<uint8_t, 16> bytes(__m128i lo, __m128i hi) {
  alignas(16) std::array<uint8_t, 16> b;
  _mm_store_si128(reinterpret_cast<__m128i*>(b.data()), _mm_packus_epi16(lo, hi));
  return b;
}

TEST(YuvSubsampledForms, LaneFormsMatchTheScalarForms) {
  using PairLaneFn = PairLanes (*)(const Lanes3&, const Lanes3&);
  // Each name must also exist in `pairForms`, as it selects the scalar form that supplies the
  // expected values.
  const std::vector<std::pair<PairLaneFn, const char*>> pairLanes = {
      {lanes::q15Pair<0>, "Q15PairR0"}, {lanes::q15Pair<1>, "Q15PairR1"}, {lanes::q14Pair, "Q14Pair"},
      {lanes::planarQ15Pair, "PlanarQ15Pair"}};
  using QuadLaneFn = QuadLanes (*)(const Lanes3*, const Lanes3*);
  const std::vector<std::pair<QuadLaneFn, const char*>> quadLanes = {
      {lanes::q14Block, "Q14Block"}, {lanes::q15Block, "Q15Block"},
      {lanes::q16DifferenceQuad<0, 131071>, "DifferenceQuad"}};
  test::Rng rng(13);
  // One run covers 16 columns, hence the count divided by 16.
  for (int i = 0; i < kRandomCount / 16; ++i) {
    Px top[16], bottom[16];
    // Every fourth run one color throughout, so that uniform extremes occur.
    for (int k = 0; k < 16; ++k) top[k] = randomPx(rng), bottom[k] = randomPx(rng);
    if (i % 4 == 0)
      for (int k = 1; k < 16; ++k) top[k] = top[0], bottom[k] = top[0];
    Lanes3 t[2], b[2];
    toLanes(top, t[0], t[1]);
    toLanes(bottom, b[0], b[1]);
    for (const auto& [fn, name] : pairLanes) {
      const PairLanes o = fn(t[0], t[1]);
      const auto y = bytes(o.yLo, o.yHi), uv = bytes(o.u, o.v);
      for (int k = 0; k < 8; ++k) {
        const ref::PairOut want = find(pairForms(), name).library(top[2 * k], top[2 * k + 1]);
        // The lane results are compared with the library's scalar form, which the test above ties
        // to the plain model. U and V were packed together, so pair k has U in byte k and V in
        // byte k + 8.
        ASSERT_EQ((ref::PairOut{y[size_t(2 * k)], y[size_t(2 * k + 1)], uv[size_t(k)], uv[size_t(k + 8)]}), want)
            << name << " pair " << k;
      }
    }
    for (const auto& [fn, name] : quadLanes) {
      const QuadLanes o = fn(t, b);
      const auto y0 = bytes(o.yTop[0], o.yTop[1]), y1 = bytes(o.yBottom[0], o.yBottom[1]), uv = bytes(o.u, o.v);
      for (int k = 0; k < 8; ++k) {
        // Block k takes columns 2k and 2k + 1 of both rows, in the order top left, top right,
        // bottom left, bottom right. For k = 3 these are columns 6 and 7, with U in byte 3 and V
        // in byte 11.
        const size_t l = size_t(2 * k), r = l + 1;
        const ref::QuadOut want = find(quadForms(), name).library({top[l], top[r], bottom[l], bottom[r]});
        ASSERT_EQ((ref::QuadOut{{y0[l], y0[r], y1[l], y1[r]}, uv[size_t(k)], uv[size_t(k + 8)]}), want)
            << name << " block " << k;
      }
    }
  }
}

}  // namespace
}  // namespace zorcc::yuv

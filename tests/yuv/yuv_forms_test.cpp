// The analog YUV forms: the worked values pin the tests' plain model and the
// library's scalar forms alike; the scalar forms then agree with the plain
// model over a dense spread of inputs, the lane forms with the scalar forms,
// and every form stays within 2 codes of the published formulas in double
// precision.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/sweep.h"
#include "yuv/yuv_forms.h"
#include "yuv_reference.h"

namespace zorcc::yuv {
namespace {

namespace ref = test::yuvref;
using Px = ref::Px;

// Brings both result types of the library forms, y/u/v and r/g/b, to the plain triple of the
// model, so that one comparison serves both directions.
template <typename T>
Px px(const T& v) {
  // The choice is made at compile time because the branch not taken names members the type doesn't
  // have.
  if constexpr (requires { v.y; }) return {v.y, v.u, v.v};
  else return {v.r, v.g, v.b};
}

// Pairs two implementations of the same arithmetic. The rounding terms and weights are spelled out
// once on each side and have to be changed together.
struct Form {
  // The key by which find() and the worked examples pick a form.
  std::string name;
  std::function<Px(const Px&)> model;    // the tests' plain model
  std::function<Px(const Px&)> library;  // the library's scalar form
};

// The form is a template argument, so the wrapper captures nothing, and forms of different types
// all become the same function type.
template <auto F>
std::function<Px(const Px&)> lib() {
  return [](const Px& p) { return px(F(p[0], p[1], p[2])); };
}

// Returns the same object on each call. PublishedFormulasAgreeWithinTwoCodes relies on that for
// the inverse list, and the references given out by find() rely on it too.
const std::vector<Form>& forwardForms() {
  static const std::vector<Form> forms = {
      {"DifferenceFloor", [](const Px& p) { return ref::difference1(p, 0, 32767); },
       lib<YuvQ16DifferenceForm<DifferenceParams{1, 0, 32767}>>()},
      {"DifferenceHalf", [](const Px& p) { return ref::difference1(p, 32768, 32768); },
       lib<YuvQ16DifferenceForm<DifferenceParams{1, 32768, 32768}>>()},
      {"Direct", ref::direct, lib<YuvQ15DirectForm>()},
      {"ExactDirect", ref::exactDirect, lib<YuvExactDirectForm>()},
      {"HalfStep", ref::halfStep, lib<YuvQ15HalfStepForm>()},
  };
  return forms;
}

// The three booleans on the model side stand for R, G and B and must agree with the rounding
// constant on the library side: true, false, true goes with kRoundRB.
const std::vector<Form>& inverseForms() {
  static const std::vector<Form> forms = {
      {"Q16RoundRB", [](const Px& p) { return ref::invQ16(p, ref::kQ16, true, false, true); },
       lib<YuvInvQ16Form<YuvInvQ16Weights, kRoundRB>>()},
      {"Q16RoundAll", [](const Px& p) { return ref::invQ16(p, ref::kQ16, true, true, true); },
       lib<YuvInvQ16Form<YuvInvQ16Weights, kRoundAll>>()},
      {"Q16None", [](const Px& p) { return ref::invQ16(p, ref::kQ16, false, false, false); },
       lib<YuvInvQ16Form<YuvInvQ16Weights, kRoundNone>>()},
      {"Q16LowNone", [](const Px& p) { return ref::invQ16(p, ref::kQ16Low, false, false, false); },
       lib<YuvInvQ16Form<YuvInvQ16LowWeights, kRoundNone>>()},
      {"Q13", ref::invQ13, lib<YuvInvQ13Form>()},
      {"UnitStep", ref::invUnitStep, lib<YuvInvUnitStepForm>()},
      {"HalfStepQ13", [](const Px& p) { return ref::invHalfStep(p, ref::kQ13); },
       lib<YuvInvHalfStepForm<YuvInvQ13Weights>>()},
      {"HalfStepQ13High", [](const Px& p) { return ref::invHalfStep(p, ref::kQ13High); },
       lib<YuvInvHalfStepForm<YuvInvQ13HighWeights>>()},
      {"SixteenthStep", ref::invSixteenthStep, lib<YuvInvSixteenthStepForm>()},
      {"EighthStep", ref::invEighthStep, lib<YuvInvEighthStepForm>()},
  };
  return forms;
}

const Form& find(const std::vector<Form>& forms, const std::string& name) {
  for (const auto& f : forms)
    if (f.name == name) return f;
  // An unknown name is a mistake in the test itself, so the run stops here instead of leaving an
  // example unchecked.
  std::abort();
}

// One worked value: the form's name as listed in the table, the input samples and the exact
// expected output.
struct Example {
  const char* form;
  Px in, out;
};

// Compares model and library each with the literal, not with one another, so an error shared by
// both can't pass. EXPECT lets the remaining examples run after a failure.
void expectExamples(const std::vector<Form>& forms, const std::vector<Example>& examples) {
  for (const auto& e : examples) {
    const Form& f = find(forms, e.form);
    SCOPED_TRACE(std::string(e.form) + " of " + std::to_string(e.in[0]) + "," + std::to_string(e.in[1]) + "," +
                 std::to_string(e.in[2]));
    EXPECT_EQ(f.model(e.in), e.out);
    EXPECT_EQ(f.library(e.in), e.out);
  }
}

TEST(YuvForms, ForwardWorkedValues) {
  const Px black{0, 0, 0}, white{255, 255, 255}, gray{128, 128, 128};
  const Px red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
  // Green shows why the forms need separate rows: 0.587 * 255 is 149.685, so Y is 149 where the
  // fraction is dropped and 150 where it is rounded. White and gray separate the forms further,
  // with Y one code low in the two direct forms.
  expectExamples(forwardForms(), {
                                     {"DifferenceFloor", black, {0, 128, 128}},
                                     {"DifferenceHalf", black, {0, 128, 128}},
                                     {"Direct", black, {0, 128, 128}},
                                     {"ExactDirect", black, {0, 128, 128}},
                                     {"HalfStep", black, {0, 127, 127}},
                                     {"DifferenceFloor", white, {255, 128, 128}},
                                     {"DifferenceHalf", white, {255, 128, 128}},
                                     {"HalfStep", white, {255, 128, 128}},
                                     {"ExactDirect", white, {254, 128, 128}},
                                     {"Direct", white, {254, 127, 127}},
                                     {"DifferenceFloor", gray, {128, 128, 128}},
                                     {"DifferenceHalf", gray, {128, 128, 128}},
                                     {"HalfStep", gray, {128, 128, 128}},
                                     {"ExactDirect", gray, {127, 128, 128}},
                                     {"Direct", gray, {127, 127, 128}},
                                     {"DifferenceFloor", red, {76, 90, 255}},
                                     {"DifferenceHalf", red, {76, 90, 255}},
                                     {"Direct", red, {76, 90, 255}},
                                     {"ExactDirect", red, {76, 90, 255}},
                                     {"HalfStep", red, {76, 90, 255}},
                                     {"DifferenceFloor", green, {149, 54, 0}},
                                     {"Direct", green, {149, 54, 0}},
                                     {"ExactDirect", green, {149, 54, 0}},
                                     {"DifferenceHalf", green, {150, 54, 0}},
                                     {"HalfStep", green, {150, 54, 0}},
                                     {"DifferenceFloor", blue, {29, 239, 102}},
                                     {"DifferenceHalf", blue, {29, 239, 102}},
                                     {"Direct", blue, {29, 239, 102}},
                                     {"ExactDirect", blue, {29, 239, 102}},
                                     {"HalfStep", blue, {29, 238, 102}},
                                 });
  // Cyan saturates V to 0 in every form.
  for (const auto& f : forwardForms()) EXPECT_EQ(f.library({0, 255, 255})[2], 0) << f.name;
}

TEST(YuvForms, InverseWorkedValues) {
  const Px a{60, 28, 228}, b{20, 6, 135}, c{35, 175, 147}, blue{29, 239, 102}, top{255, 255, 255};
  // The inputs are chosen so that forms with nearly equal weights part. For 60,28,228 the rounded
  // Q16 forms give R 174 and the unrounded ones 173, while G ranges from 40 to 42 with the step of
  // the form.
  expectExamples(inverseForms(), {
                                     {"Q16RoundRB", a, {174, 41, 0}},
                                     {"Q16RoundAll", a, {174, 41, 0}},
                                     {"Q16None", a, {173, 41, 0}},
                                     {"Q16LowNone", a, {173, 41, 0}},
                                     {"UnitStep", a, {174, 40, 0}},
                                     {"HalfStepQ13", a, {173, 40, 0}},
                                     {"HalfStepQ13High", a, {174, 40, 0}},
                                     {"SixteenthStep", a, {174, 41, 0}},
                                     {"EighthStep", a, {174, 42, 0}},
                                     {"Q16None", b, {27, 64, 0}},
                                     {"Q16RoundAll", b, {28, 64, 0}},
                                     {"Q13", b, {27, 63, 0}},
                                     {"HalfStepQ13", b, {27, 63, 0}},
                                     {"SixteenthStep", b, {28, 64, 0}},
                                     {"Q16None", c, {56, 5, 130}},
                                     {"HalfStepQ13", c, {56, 4, 130}},
                                     {"HalfStepQ13High", c, {56, 4, 130}},
                                     {"SixteenthStep", c, {57, 6, 131}},
                                     {"Q16RoundAll", c, {57, 5, 131}},
                                     {"Q16RoundRB", {0, 0, 0}, {0, 124, 0}},
                                     {"Q16RoundAll", {0, 0, 0}, {0, 125, 0}},
                                     {"EighthStep", blue, {0, 1, 255}},
                                     // V taken equal to U, unrounded (one-pixel packed rows).
                                     {"Q16None", {60, 28, 28}, {0, 157, 0}},
                                 });
  // Looks at the library form alone and returns just B.
  auto bOf = [](const char* name, const Px& p) { return find(inverseForms(), name).library(p)[2]; };
  // The exact B for this input is about 29 + 2.032 * 111 = 254.55. Forms that round it reach 255,
  // and the forms of the next loop drop the fraction and stay at 254.
  for (const char* f : {"Q16RoundRB", "Q16RoundAll", "EighthStep"}) EXPECT_EQ(bOf(f, blue), 255) << f;
  for (const char* f : {"Q16LowNone", "HalfStepQ13", "UnitStep"}) EXPECT_EQ(bOf(f, blue), 254) << f;
  for (const auto& f : inverseForms()) {
    // rfind with position 0 is a prefix test, so it catches both HalfStepQ13 and HalfStepQ13High.
    // These and UnitStep give G 130 for the all-255 input, the other inverse forms 131.
    const bool low = f.name == "UnitStep" || f.name.rfind("HalfStep", 0) == 0;
    EXPECT_EQ(f.model(top), (Px{255, low ? 130 : 131, 255})) << f.name;
    // With U and V at 128 the color part is zero, so R, G and B must equal Y exactly, whatever the
    // weights or rounding.
    for (int y : {16, 235}) EXPECT_EQ(f.library({y, 128, 128}), (Px{y, y, y})) << f.name;
  }
}

// An even spread of the 2^24 (first, second, third) sample triples: every
// 13th (one in 4099 in the reduced sweeps), which reaches every value of
// each sample many times over.
template <typename Fn>
void forEachInput(Fn fn) {
  // Both strides are odd, so the low byte of the counter, which is the third sample, runs through
  // all 256 values before it repeats. The reduced sweep makes about 4,100 calls per form.
  const uint32_t stride = test::kFullSweep ? 13 : 4099;
  // Splits the counter into its three bytes, first sample highest: i = 4099 is 0x1003 and gives 0,
  // 16, 3.
  for (uint32_t i = 0; i < (1u << 24); i += stride) fn(Px{int(i >> 16), int((i >> 8) & 255), int(i & 255)});
}

TEST(YuvForms, ScalarFormsMatchThePlainModel) {
  for (const auto* forms : {&forwardForms(), &inverseForms()}) {
    for (const auto& f : *forms) {
      SCOPED_TRACE(f.name);
      int bad = 0;
      forEachInput([&](const Px& p) {
        // The count is tested first, so after three reports the rest of the inputs skip both
        // conversions and a broken form doesn't flood the log.
        if (bad < 3 && f.library(p) != f.model(p)) {
          ++bad;
          ADD_FAILURE() << p[0] << "," << p[1] << "," << p[2];
        }
      });
    }
  }
}

TEST(YuvForms, PublishedFormulasAgreeWithinTwoCodes) {
  for (const auto* forms : {&forwardForms(), &inverseForms()}) {
    // Direction is told by the address of the list, which works because inverseForms() returns its
    // one static table.
    const bool inverse = forms == &inverseForms();
    for (const auto& f : *forms) {
      SCOPED_TRACE(f.name);
      int worst = 0;
      forEachInput([&](const Px& p) {
        const Px want = inverse ? ref::analogInverse(p) : ref::analogForward(p[0], p[1], p[2]);
        const Px got = f.library(p);
        // Keeps the largest error over all samples and inputs, so each form makes a single check
        // and a failure prints how far off it was.
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(got[size_t(c)] - want[size_t(c)]));
      });
      EXPECT_LE(worst, 2);
    }
  }
}

// Lane forms on eight pixels at a time against the scalar forms.
using LaneFn = Lanes3 (*)(__m128i, __m128i, __m128i);
struct LaneCase {
  const char* name;
  LaneFn lanes;
  // The library's scalar form, not the plain model. Lane forms are thus tied to the model only
  // together with ScalarFormsMatchThePlainModel, and a wrong scalar form can make correct lanes
  // fail here.
  std::function<Px(const Px&)> scalar;
};

TEST(YuvForms, LaneFormsMatchTheScalarForms) {
  // Each entry must name the same parameters on both sides, since the lane and scalar templates
  // are instantiated separately. ExactDirect, Q13 and Q16None are covered by the scalar tests
  // only.
  const std::vector<LaneCase> cases = {
      {"Direct", lanes::q15Direct, lib<YuvQ15DirectForm>()},
      {"DifferenceHalf", lanes::q16Difference<DifferenceParams{1, 32768, 32768}>,
       lib<YuvQ16DifferenceForm<DifferenceParams{1, 32768, 32768}>>()},
      {"DifferenceFloor", lanes::q16Difference<DifferenceParams{1, 0, 32767}>,
       lib<YuvQ16DifferenceForm<DifferenceParams{1, 0, 32767}>>()},
      {"HalfStep", lanes::q15HalfStep, lib<YuvQ15HalfStepForm>()},
      {"UnitStep", lanes::invUnitStep, lib<YuvInvUnitStepForm>()},
      {"HalfStepQ13", lanes::invHalfStep<YuvInvQ13Weights>, lib<YuvInvHalfStepForm<YuvInvQ13Weights>>()},
      {"HalfStepQ13High", lanes::invHalfStep<YuvInvQ13HighWeights>,
       lib<YuvInvHalfStepForm<YuvInvQ13HighWeights>>()},
      {"SixteenthStep", lanes::invSixteenthStep, lib<YuvInvSixteenthStepForm>()},
      {"EighthStep", lanes::invEighthStep, lib<YuvInvEighthStepForm>()},
      {"Q16RoundRB", lanes::invQ16<YuvInvQ16Weights, kRoundRB>,
       lib<YuvInvQ16Form<YuvInvQ16Weights, kRoundRB>>()},
      {"Q16RoundAll", lanes::invQ16<YuvInvQ16Weights, kRoundAll>,
       lib<YuvInvQ16Form<YuvInvQ16Weights, kRoundAll>>()},
      {"Q16LowNone", lanes::invQ16<YuvInvQ16LowWeights, kRoundNone>,
       lib<YuvInvQ16Form<YuvInvQ16LowWeights, kRoundNone>>()},
  };
  // Steps through the 65536 pairs of first and second sample. The reduced sweep visits 1075 of
  // them, each with all 256 third samples.
  const uint32_t stride = test::kFullSweep ? 5 : 61;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int bad = 0;
    // Lane k takes the third sample 8 j + k: every third sample with every
    // 5th (first, second) pair.
    for (uint32_t ab = 0; ab < 65536 && bad < 3; ab += stride) {
      // 32 groups of 8 lanes cover the third samples 0 to 255 once: group 31 holds 248 to 255.
      for (int j = 0; j < 32; ++j) {
        // The 16-byte alignment is required by _mm_load_si128 below.
        alignas(16) int16_t s0[8], s1[8], s2[8], out[3][8];
        // Samples from 128 up turn negative in int16_t: 255 becomes 65280, stored as -256 with the
        // same bits 0xFF00. The lane forms have to treat these inputs as unsigned.
        for (int k = 0; k < 8; ++k) {
          // The samples times 2^8, as the pixel loads give them.
          s0[k] = int16_t((ab >> 8) << 8), s1[k] = int16_t((ab & 255) << 8), s2[k] = int16_t((8 * j + k) << 8);
        }
        auto ld = [](const int16_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); };
        // The lanes come back as signed 16-bit values that may lie outside 0 to 255. The pack
        // below clamps them, so -3 becomes 0 and 300 becomes 255, and only then can they be
        // compared with the scalar results.
        const Lanes3 r = c.lanes(ld(s0), ld(s1), ld(s2));
        // The kernels pack with unsigned saturation.
        const __m128i packed[3] = {_mm_packus_epi16(r.a, r.a), _mm_packus_epi16(r.b, r.b), _mm_packus_epi16(r.c, r.c)};
        for (int ch = 0; ch < 3; ++ch) {
          alignas(16) uint8_t bytes[16];
          _mm_store_si128(reinterpret_cast<__m128i*>(bytes), packed[ch]);
          // Each register was packed with itself, so bytes 8 to 15 repeat bytes 0 to 7 and only
          // the first eight are read.
          for (int k = 0; k < 8; ++k) out[ch][k] = bytes[k];
        }
        for (int k = 0; k < 8; ++k) {
          // Rebuilds the unscaled samples of lane k for the scalar form; this must follow the same
          // formula as the fill above.
          const Px in{int(ab >> 8), int(ab & 255), 8 * j + k};
          const Px want = c.scalar(in);
          const Px got{out[0][k], out[1][k], out[2][k]};
          // The counter goes up only on a mismatch, because && skips the second operand otherwise.
          // Three mismatches are reported, and the outer loop ends once the current pair is
          // through.
          if (got != want && bad++ < 3) ADD_FAILURE() << in[0] << "," << in[1] << "," << in[2];
        }
      }
    }
  }
}

}  // namespace
}  // namespace zorcc::yuv

// The float gamma exports: every export against a per-sample model in its
// precision and order (samples on both sides of each branch switch, outside
// the range, NaN and infinities), over widths that reach every block of 128
// pixels and its remainder, in guarded planes; the worked examples; a
// sanity check against the double-precision transfer; the check order; the
// floating-point environment; no allocation. Also the row helpers.
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/guarded_plane.h"
#include "support/random.h"
#include "support/sweep.h"
#include "tone/gamma_float_rows.h"
#include "tone/pow_float.h"
#include "tone/pow_vector.h"
#include "zorcc.h"

namespace zorcc {
namespace {

using test::GuardedPlane;
using test::Rng;

// Runs each float gamma export over random and hand-picked samples and compares the results with
// values computed here in plain scalar code. exports() is the hub: it binds each function to a
// layout and a Rule, and wraps its signature in a call that takes one Args, so the tests can loop
// over them. Data goes from drawSample through makeSide into guarded planes, argsFor turns the
// planes into Args, and model() predicts each sample from the Rule. The prediction must be made
// before the call, because in-place layouts overwrite their own source. through() takes a single
// sample.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

uint32_t bitsOf(float v) {
  uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}
// Two NaNs match whatever their payload; otherwise the bits must agree, so 0.0 and -0.0 count as
// different although == calls them equal.
bool sameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || bitsOf(a) == bitsOf(b); }

enum class Form { C3R, C3IR, AC4R, AC4IR, P3R, IP3R };
bool inPlace(Form f) { return f == Form::C3IR || f == Form::AC4IR || f == Form::IP3R; }
bool planar(Form f) { return f == Form::P3R || f == Form::IP3R; }
bool fourChannel(Form f) { return f == Form::AC4R || f == Form::AC4IR; }
int samplesPerPixel(Form f) { return planar(f) ? 1 : fourChannel(f) ? 4 : 3; }

// How an export forms its results: the precision of the normalisation, the
// power function, and whether the inverse works in three passes.
struct Rule {
  bool forward;
  bool doubleNorm;
  bool vectorPower;
  bool threePass;
};

// The power of one sample as the export obtains it.
float power(const Rule& rule, float base, float exponent) {
  // The vector function runs in place on a row of one, so the model fits wide rows only if a
  // value's power depends neither on its place nor on the row length.
  if (!rule.vectorPower) return PowFloat(base, exponent);
  float v = base;
  PowVector32f(&v, exponent, &v, 1);
  return v;
}

// One sample, written from the transfer's definition in the export's
// precision and order.
float model(const Rule& rule, float x, float vMin, float vMax) {
  // Each step rounds where the export rounds; regrouping the arithmetic would change last bits and
  // fail the exact comparison. Forward, x = 3 in 2..4: range 2, d 1, xn 0.5, power 0.7320, times
  // 1.099 less 0.099 is 0.7055, times 2 plus 2 is 3.41103.
  const float range = vMax - vMin;
  if (rule.forward) {
    const float d = x - vMin;
    float xn;
    bool powerBranch;
    if (rule.doubleNorm) {
      const double t = double(d) * (1.0 / double(range));
      xn = float(t);
      // The switch is tested on the double t before it is rounded to float; the constant is the
      // float nearest 0.018 written out as a double. A t just below it can round up to an xn equal
      // to the threshold and still belong to the linear branch.
      powerBranch = t >= 0.017999999225139618;
    } else {
      xn = d * (1.0f / range);
      powerBranch = xn >= 0.0179999992f;
    }
    // The linear part scales d directly, since 4.5 * (d / range) * range is 4.5 * d. NaN fails the
    // comparison above and comes here, where the arithmetic keeps it NaN; samples below vMin go on
    // along the same line without clamping.
    if (!powerBranch) return d * 4.5f + vMin;
    float y = power(rule, xn, 0.449999988f) * 1.09899998f;
    y = y + -0.0989999995f;
    y = y * range;
    return y + vMin;
  }
  // The test also holds for a vMin of -0. Copying matters for a sample of -0: scaling leaves it
  // -0, but adding 0 at the end would turn it into +0.
  const bool copies = rule.threePass && vMin == 0.0f;  // the offset passes copy
  const float d = copies ? x : x - vMin;
  float u;
  bool powerBranch;
  if (rule.doubleNorm) {
    const double k = 1.0 / double(range);
    // Offset and scale are folded into one multiply and one add: (t + 0.099) / 1.099 = t *
    // 0.909918 + 0.0900819, with t = d / range. For x = 3 in 2..4, d = 1 and k = 0.5 give u =
    // 0.545041, whose power 1/0.45 is 0.259589; times 2 plus 2 is 2.519179.
    u = float(double(d) * (0.9099181294441223 * k) + 0.09008189432684999);
    // The switch is tested on the scaled sample by a product of its own, not on u, so the rounding
    // of u to float has no say in the branch.
    powerBranch = double(d) * k >= 0.0812000036239624;
  } else {
    const float k = 1.0f / range;
    u = d * (0.909918129f * k) + 0.0900818929f;
    powerBranch = d * k >= 0.0812000036f;
  }
  const float r = powerBranch ? power(rule, u, 2.22222233f) * range : d * 0.222222224f;
  return copies ? r : r + vMin;
}

// One argument set for all four signatures. In-place calls ignore the source fields and
// pixel-order calls ignore the plane arrays. The two flags pass null for an array itself, a
// different error from an array that holds a null plane.
struct Args {
  const float* src = nullptr;
  int32_t srcStep = 0;
  float* dst = nullptr;
  int32_t dstStep = 0;
  const float* srcPlanes[3] = {};
  float* dstPlanes[3] = {};
  bool srcArrayNull = false, dstArrayNull = false;
  RoiSize roi{};
  float vMin = 0.0f, vMax = 1.0f;
};

struct Export {
  std::string name;
  Form form;
  Rule rule;
  std::function<StatusCode(const Args&)> call;
};

using OutFn = StatusCode (*)(const float*, int32_t, float*, int32_t, RoiSize, float, float);
using InFn = StatusCode (*)(float*, int32_t, RoiSize, float, float);
using P3Fn = StatusCode (*)(const float* const[3], int32_t, float* const[3], int32_t, RoiSize, float, float);
using IP3Fn = StatusCode (*)(float* const[3], int32_t, RoiSize, float, float);

// The overload is picked by the type of fn, so a function with none of the four signatures does
// not compile. The form is passed separately and has to agree with fn by hand, since it decides
// how planes are built and read.
Export make(const char* name, Form form, Rule rule, OutFn fn) {
  return {name, form, rule,
          [fn](const Args& a) { return fn(a.src, a.srcStep, a.dst, a.dstStep, a.roi, a.vMin, a.vMax); }};
}
Export make(const char* name, Form form, Rule rule, InFn fn) {
  return {name, form, rule, [fn](const Args& a) { return fn(a.dst, a.dstStep, a.roi, a.vMin, a.vMax); }};
}
Export make(const char* name, Form form, Rule rule, P3Fn fn) {
  return {name, form, rule, [fn](const Args& a) {
            return fn(a.srcArrayNull ? nullptr : a.srcPlanes, a.srcStep, a.dstArrayNull ? nullptr : a.dstPlanes,
                      a.dstStep, a.roi, a.vMin, a.vMax);
          }};
}
Export make(const char* name, Form form, Rule rule, IP3Fn fn) {
  return {name, form, rule,
          [fn](const Args& a) { return fn(a.dstArrayNull ? nullptr : a.dstPlanes, a.dstStep, a.roi, a.vMin, a.vMax); }};
}

// The rule has to follow each export's own arithmetic to the last bit. The forward four-channel
// pair shows why: AC4R normalises in single precision and AC4IR in double, so one sample may come
// out of the two with different last bits.
const std::vector<Export>& exports() {
  // forward, double normalisation, vector power, three passes
  constexpr Rule kFwdScalar{true, false, false, false}, kFwdVector{true, false, true, false},
      kFwdVectorDouble{true, true, true, false}, kInvSingle{false, false, true, true},
      kInvDouble{false, true, true, true}, kInvOnePass{false, true, true, false};
  static const std::vector<Export> all = {
      make("GammaFwd_32f_C3R", Form::C3R, kFwdScalar, zoriGammaFwd_32f_C3R),
      make("GammaFwd_32f_C3IR", Form::C3IR, kFwdScalar, zoriGammaFwd_32f_C3IR),
      make("GammaFwd_32f_P3R", Form::P3R, kFwdScalar, zoriGammaFwd_32f_P3R),
      make("GammaFwd_32f_IP3R", Form::IP3R, kFwdScalar, zoriGammaFwd_32f_IP3R),
      make("GammaFwd_32f_AC4R", Form::AC4R, kFwdVector, zoriGammaFwd_32f_AC4R),
      make("GammaFwd_32f_AC4IR", Form::AC4IR, kFwdVectorDouble, zoriGammaFwd_32f_AC4IR),
      make("GammaInv_32f_C3R", Form::C3R, kInvSingle, zoriGammaInv_32f_C3R),
      make("GammaInv_32f_C3IR", Form::C3IR, kInvSingle, zoriGammaInv_32f_C3IR),
      make("GammaInv_32f_P3R", Form::P3R, kInvDouble, zoriGammaInv_32f_P3R),
      make("GammaInv_32f_IP3R", Form::IP3R, kInvDouble, zoriGammaInv_32f_IP3R),
      make("GammaInv_32f_AC4R", Form::AC4R, kInvOnePass, zoriGammaInv_32f_AC4R),
      make("GammaInv_32f_AC4IR", Form::AC4IR, kInvOnePass, zoriGammaInv_32f_AC4IR),
  };
  return all;
}

float getSample(const GuardedPlane& p, int64_t r, int64_t i) {
  // A plane may start at any of 16 byte offsets and its step may not be a multiple of 4, so
  // samples move by memcpy, not through a float pointer that could be misaligned.
  float v;
  std::memcpy(&v, p.row(r) + 4 * i, 4);
  return v;
}
void setSample(GuardedPlane& p, int64_t r, int64_t i, float v) { std::memcpy(p.row(r) + 4 * i, &v, 4); }

// A sample drawn to hit what matters: both sides of each branch switch
// (one or two units of xn away), the ends of the range, outside it, the
// special values, and the rest of the range.
float drawSample(Rng& rng, float vMin, float vMax) {
  const float range = vMax - vMin;
  switch (rng.below(8)) {
    case 0: {
      const float thr = rng.below(2) ? 0.018f : 0.0812f;
      // The factor is off 1 by -4 to 4 steps of 2^-23, so for the range 0..1 draws land below, on
      // and above the threshold. For 1000..1000.5 floats are 2^-14 apart and the rounding of the
      // sum swallows the step.
      const float xn = thr * (1.0f + float(int(rng.below(9)) - 4) * 0x1p-23f);
      return vMin + xn * range;
    }
    case 1: {
      static const float kSpecial[] = {kNan, kInf, -kInf, -0.0f, 0.0f};
      return rng.below(2) ? kSpecial[rng.below(5)] : (rng.below(2) ? vMin : vMax);
    }
    case 2:
      // The 24 bits kept fit a float exactly and scale to [0, 1); 3u - 1 then spreads the samples
      // from one range below vMin to one range above vMax.
      return vMin + range * (float(rng.next() >> 40) * 0x1p-24f * 3.0f - 1.0f);  // around the range
    default:
      return vMin + range * float(rng.next() >> 40) * 0x1p-24f;
  }
}

struct Side {
  std::vector<std::unique_ptr<GuardedPlane>> planes;
  int32_t step() const { return planes[0]->step32(); }
};

Side makeSide(const Export& e, int32_t w, int32_t h, Rng& rng, float vMin, float vMax) {
  Side side;
  const int64_t n = int64_t(w) * samplesPerPixel(e.form);
  // Drawn once per side, so that the planes of a planar call share one step, while each plane gets
  // its own start offset below. The odd byte, added a quarter of the time, gives later rows
  // another alignment than the first.
  const int64_t pad = 4 * int64_t(rng.below(5)) + (rng.below(4) == 0 ? 1 : 0);  // sometimes off the float grid
  for (int k = 0; k < (planar(e.form) ? 3 : 1); ++k) {
    side.planes.push_back(std::make_unique<GuardedPlane>(4 * n, h, pad, int(rng.below(16))));
    for (int64_t r = 0; r < h; ++r)
      for (int64_t i = 0; i < n; ++i) setSample(*side.planes.back(), r, i, drawSample(rng, vMin, vMax));
  }
  return side;
}

// Fills the pixel-order and the planar fields alike; the wrapper reads those its signature needs.
// An in-place form gets the same Side twice. src must have at least as many planes as dst.
Args argsFor(const Export&, Side& src, Side& dst, RoiSize roi, float vMin, float vMax) {
  Args a;
  a.roi = roi;
  a.vMin = vMin;
  a.vMax = vMax;
  a.dst = dst.planes[0]->as<float>();
  a.dstStep = dst.step();
  a.src = src.planes[0]->as<float>();
  a.srcStep = src.step();
  for (size_t k = 0; k < dst.planes.size(); ++k) {
    a.dstPlanes[k] = dst.planes[k]->as<float>();
    a.srcPlanes[k] = src.planes[k]->as<float>();
  }
  return a;
}

TEST(GammaFloat, EveryExportMatchesItsModel) {
  std::vector<int32_t> widths = {1, 2, 3, 4, 5, 7, 128, 129};
  if (test::kFullSweep) widths.insert(widths.end(), {6, 8, 9, 13, 127, 130, 255, 256, 300});
  // A vMin of 0 or -0 takes the copying offset passes, the next two ranges really subtract and
  // add, and 1000..1000.5 makes the rounding of the offset large against the range.
  const float ranges[][2] = {{0.0f, 1.0f}, {2.0f, 4.0f}, {-3.5f, 10.0f}, {1000.0f, 1000.5f}, {-0.0f, 255.0f}};
  for (const Export& e : exports()) {
    SCOPED_TRACE(e.name);
    Rng rng(test::seedOf(e.name.c_str()));
    for (const auto& [vMin, vMax] : ranges) {
      for (int32_t w : widths) {
        for (int32_t h : {1, 2}) {
          SCOPED_TRACE(::testing::Message() << w << "x" << h << " range " << vMin << ".." << vMax);
          Side src = makeSide(e, w, h, rng, vMin, vMax);
          Side own;
          // A separate destination starts with random samples too, so the fourth samples have
          // values to keep, and its own padding draw lets its step differ from the source's.
          if (!inPlace(e.form)) own = makeSide(e, w, h, rng, vMin, vMax);
          Side& dst = inPlace(e.form) ? src : own;
          // The expected planes: every converted sample by the model.
          std::vector<std::vector<float>> want;
          const int64_t n = int64_t(w) * samplesPerPixel(e.form);
          for (size_t k = 0; k < dst.planes.size(); ++k) {
            std::vector<float> plane;
            for (int64_t r = 0; r < h; ++r) {
              for (int64_t i = 0; i < n; ++i) {
                const bool kept = fourChannel(e.form) && i % 4 == 3;
                plane.push_back(kept ? getSample(*dst.planes[k], r, i)
                                     : model(e.rule, getSample(*src.planes[k], r, i), vMin, vMax));
              }
            }
            want.push_back(plane);
          }
          ASSERT_EQ(e.call(argsFor(e, src, dst, {w, h}, vMin, vMax)), StatusOk);
          for (size_t k = 0; k < dst.planes.size(); ++k) {
            ASSERT_TRUE(dst.planes[k]->intact());
            ASSERT_TRUE(src.planes[k]->intact());
            for (int64_t r = 0; r < h; ++r) {
              for (int64_t i = 0; i < n; ++i) {
                const float got = getSample(*dst.planes[k], r, i), exp = want[k][size_t(r * n + i)];
                ASSERT_TRUE(sameFloat(got, exp)) << std::hexfloat << "plane " << k << " row " << r << " sample " << i
                                                 << ": " << got << ", model " << exp;
              }
            }
          }
        }
      }
    }
  }
}

// One sample through an export (pixel order: in channel 0 of one pixel;
// planar: in plane 0, the others holding vMin).
float through(const Export& e, float x, float vMin, float vMax) {
  float pixel[4] = {x, vMin, vMin, vMin};
  float p1 = vMin, p2 = vMin;
  float out[4] = {};
  float q1 = 0, q2 = 0;
  Args a;
  a.roi = {1, 1};
  a.vMin = vMin;
  a.vMax = vMax;
  a.srcStep = a.dstStep = 16;
  a.src = pixel;
  a.dst = inPlace(e.form) ? pixel : out;
  a.srcPlanes[0] = pixel, a.srcPlanes[1] = &p1, a.srcPlanes[2] = &p2;
  if (inPlace(e.form)) {
    a.dstPlanes[0] = pixel, a.dstPlanes[1] = &p1, a.dstPlanes[2] = &p2;
  } else {
    a.dstPlanes[0] = out, a.dstPlanes[1] = &q1, a.dstPlanes[2] = &q2;
  }
  EXPECT_EQ(e.call(a), StatusOk);
  return inPlace(e.form) ? pixel[0] : out[0];
}

TEST(GammaFloat, WorkedExamples) {
  for (const Export& e : exports()) {
    SCOPED_TRACE(e.name);
    if (e.rule.forward) {
      EXPECT_EQ(through(e, 0.01f, 0.0f, 1.0f), 0.01f * 4.5f);  // 0.045 to single precision
      EXPECT_NEAR(through(e, 0.01f, 0.0f, 1.0f), 0.045f, 1e-8f);
      EXPECT_EQ(through(e, 1.0f, 0.0f, 1.0f), 1.0f);
      EXPECT_EQ(through(e, -1.0f, 0.0f, 1.0f), -4.5f);
      EXPECT_EQ(through(e, 2.0f, 2.0f, 4.0f), 2.0f);
      EXPECT_NEAR(through(e, 4.0f, 2.0f, 4.0f), 4.0f, 2e-6f);
      EXPECT_NEAR(through(e, 3.0f, 2.0f, 4.0f), (1.099 * std::pow(0.5, 0.45) - 0.099) * 2 + 2, 2e-6);  // 3.41103
      // 0.018 itself takes the power branch: 1.099 0.018^0.45 - 0.099, not 0.081.
      EXPECT_NEAR(through(e, 0.018f, 0.0f, 1.0f), 0.081248, 1e-6);
      // The neighbouring float below is still linear; with the check above, this pins the switch
      // to one float, which itself belongs to the power side.
      EXPECT_EQ(through(e, std::nextafter(0.018f, 0.0f), 0.0f, 1.0f), std::nextafter(0.018f, 0.0f) * 4.5f);
    } else {
      EXPECT_EQ(through(e, 0.045f, 0.0f, 1.0f), 0.045f * 0.222222224f);  // 0.01
      EXPECT_NEAR(through(e, 0.045f, 0.0f, 1.0f), 0.01f, 1e-9f);
      EXPECT_NEAR(through(e, 0.081f, 0.0f, 1.0f), 0.018f, 1e-8f);
      const float atSwitch = through(e, 0.0812f, 0.0f, 1.0f);
      EXPECT_NEAR(atSwitch, 0.0179894f, 1e-7f);
      // The inverse steps down at its switch: 0.081 is linear and gives 0.018, while 0.0812 goes
      // by the power and gives 0.0179894, less than the 0.0180444 of the linear rule.
      EXPECT_LT(atSwitch, through(e, 0.081f, 0.0f, 1.0f));
      EXPECT_NEAR(through(e, 0.5f, 0.0f, 1.0f), 0.259589f, 1e-6f);
      EXPECT_EQ(through(e, 1.0f, 0.0f, 1.0f), 1.0f);
      EXPECT_EQ(through(e, 2.0f, 2.0f, 4.0f), 2.0f);
      EXPECT_EQ(through(e, 4.0f, 2.0f, 4.0f), 4.0f);
      EXPECT_NEAR(through(e, 3.0f, 2.0f, 4.0f), 2.519179f, 2e-6f);
      // -0 with vMin 0: the three-pass forms copy the offsets.
      EXPECT_EQ(bitsOf(through(e, -0.0f, 0.0f, 1.0f)), bitsOf(fourChannel(e.form) ? 0.0f : -0.0f));
    }
    EXPECT_TRUE(std::isnan(through(e, kNan, 0.0f, 1.0f)));
    // Infinity passes the switch and goes through the power, minus infinity stays linear; neither
    // is clamped to the range.
    EXPECT_EQ(through(e, kInf, 0.0f, 1.0f), kInf);
    EXPECT_EQ(through(e, -kInf, 0.0f, 1.0f), -kInf);
  }
}

// Every export within a few units of the double-precision transfer over
// the range, as a check of the forms as a whole.
TEST(GammaFloat, CloseToTheDoubleTransfer) {
  for (const Export& e : exports()) {
    SCOPED_TRACE(e.name);
    for (const auto& [vMin, vMax] : {std::pair{0.0f, 1.0f}, std::pair{-2.0f, 6.0f}}) {
      const double range = double(vMax) - double(vMin);
      for (int i = 0; i <= 200; ++i) {
        const float x = float(vMin + range * i / 200.0);
        // Taken back from the rounded float x, so the error of representing the sample is not
        // charged to the export.
        const double xn = (double(x) - vMin) / range;
        const double h = e.rule.forward ? (xn < 0.018 ? 4.5 * xn : 1.099 * std::pow(xn, 0.45) - 0.099)
                                        : (xn < 0.0812 ? xn / 4.5 : std::pow((xn + 0.099) / 1.099, 1 / 0.45));
        // Samples within a rounding of a switch may take the other branch.
        if (std::abs(xn - 0.018) < 1e-6 || std::abs(xn - 0.0812) < 1e-6) continue;
        EXPECT_NEAR(through(e, x, vMin, vMax), h * range + vMin, 4e-7 * range) << "x " << x;
      }
    }
  }
}

// The cases with two faults or more fix the order range, pointers, size, steps: each expects the
// status of the earlier check. A rejected call must also leave the destination as it was, which
// untouched compares with a copy.
TEST(GammaFloat, CheckOrder) {
  for (const Export& e : exports()) {
    SCOPED_TRACE(e.name);
    Rng rng(test::seedOf(e.name.c_str()));
    Side src = makeSide(e, 3, 2, rng, 0.0f, 1.0f), dst = makeSide(e, 3, 2, rng, 0.0f, 1.0f);
    Side& target = inPlace(e.form) ? src : dst;
    const Args valid = argsFor(e, src, target, {3, 2}, 0.0f, 1.0f);
    std::vector<std::vector<uint8_t>> before;
    for (const auto& p : target.planes) before.push_back(p->contents());
    const auto untouched = [&]() -> ::testing::AssertionResult {
      for (size_t k = 0; k < target.planes.size(); ++k)
        if (target.planes[k]->contents() != before[k]) return ::testing::AssertionFailure() << "plane " << k;
      return ::testing::AssertionSuccess();
    };
    const auto allNull = [](Args& a) {
      a.src = nullptr, a.dst = nullptr, a.srcArrayNull = a.dstArrayNull = true, a.roi = {0, 0}, a.dstStep = 0;
    };
    using Case = test::CheckCase<Args>;
    std::vector<Case> cases = {
        {"vMax equal to vMin, all else broken", [&](Args& a) { allNull(a), a.vMax = a.vMin; }, StatusBadRange},
        {"vMax below vMin", [](Args& a) { a.vMin = 2.0f, a.vMax = 1.0f; }, StatusBadRange},
        {"NaN vMin, all else broken", [&](Args& a) { allNull(a), a.vMin = kNan; }, StatusBadRange},
        {"NaN vMax", [](Args& a) { a.vMax = kNan; }, StatusBadRange},
        {"width 0", [](Args& a) { a.roi.width = 0; }, StatusBadSize},
        {"height -1", [](Args& a) { a.roi.height = -1; }, StatusBadSize},
        {"step 0", [](Args& a) { a.dstStep = 0; }, StatusBadStep},
        {"step 0 and width 0", [](Args& a) { a.dstStep = 0, a.roi.width = 0; }, StatusBadSize},
    };
    if (planar(e.form)) {
      cases.push_back(
          {"null array and width 0", [](Args& a) { a.dstArrayNull = true, a.roi.width = 0; }, StatusNullPointer});
      for (int k = 0; k < 3; ++k)
        cases.push_back(
            {"null plane " + std::to_string(k), [k](Args& a) { a.dstPlanes[k] = nullptr; }, StatusNullPointer});
      if (!inPlace(e.form)) {
        cases.push_back({"null source array", [](Args& a) { a.srcArrayNull = true; }, StatusNullPointer});
        cases.push_back({"null source plane 2 and width 0", [](Args& a) { a.srcPlanes[2] = nullptr, a.roi.width = 0; },
                         StatusNullPointer});
      }
    } else {
      cases.push_back(
          {"null destination and width 0", [](Args& a) { a.dst = nullptr, a.roi.width = 0; }, StatusNullPointer});
      if (!inPlace(e.form)) cases.push_back({"null source", [](Args& a) { a.src = nullptr; }, StatusNullPointer});
    }
    if (!inPlace(e.form)) cases.push_back({"source step -4", [](Args& a) { a.srcStep = -4; }, StatusBadStep});
    test::expectCheckOrder(valid, e.call, cases, untouched);
  }
}

// The control register is as the caller left it, with a non-default
// rounding mode too.
TEST(GammaFloat, ControlBitsUnchanged) {
  const uint32_t saved = _mm_getcsr();
  for (const Export& e : exports()) {
    SCOPED_TRACE(e.name);
    Rng rng(1);
    Side src = makeSide(e, 130, 2, rng, 0.0f, 1.0f), dst = makeSide(e, 130, 2, rng, 0.0f, 1.0f);
    const Args a = argsFor(e, src, inPlace(e.form) ? src : dst, {130, 2}, 0.0f, 1.0f);
    // 0x1F80 is the default control word, with exceptions masked and rounding to nearest; 0x7F80
    // rounds toward zero instead.
    for (uint32_t control : {0x1F80u, 0x7F80u}) {
      _mm_setcsr(control);
      e.call(a);
      const uint32_t after = _mm_getcsr();
      // Restored before the check, so that the test framework does not run under the altered
      // rounding mode.
      _mm_setcsr(saved);
      // The low six bits are sticky exception flags, which ordinary arithmetic may set, so they
      // are left out of the comparison.
      EXPECT_EQ(after & ~0x3Fu, control);
    }
  }
}

TEST(GammaFloat, NoAllocation) {
  for (const Export& e : exports()) {
    SCOPED_TRACE(e.name);
    Rng rng(2);
    Side src = makeSide(e, 200, 2, rng, 0.0f, 1.0f), dst = makeSide(e, 200, 2, rng, 0.0f, 1.0f);
    const Args a = argsFor(e, src, inPlace(e.form) ? src : dst, {200, 2}, 0.0f, 1.0f);
    // Starts as a failure value, so StatusOk afterwards shows that the call inside the macro ran.
    StatusCode status = StatusBadArgument;
    EXPECT_NO_ALLOCATION(status = e.call(a));
    EXPECT_EQ(status, StatusOk);
  }
}

// ---------------------------------------------------------------------------
// Row helpers

TEST(GammaFloatRows, ChecksAndResults) {
  float a[4] = {1, 2, 3, 4};
  for (auto fn : {SubConstRow32f, AddConstRow32f}) {
    EXPECT_EQ(fn(nullptr, 1.0f, a, 4), StatusNullPointer);
    // A null pointer with count 0 gives the pointer status, so pointers are checked before the
    // size.
    EXPECT_EQ(fn(a, 1.0f, nullptr, 0), StatusNullPointer);
    EXPECT_EQ(fn(a, 1.0f, a, 0), StatusBadSize);
  }
  EXPECT_EQ(CopyRow32f(nullptr, a, 1), StatusNullPointer);
  EXPECT_EQ(CopyRow32f(a, a, -1), StatusBadSize);
  EXPECT_EQ(a[0], 1.0f);

  // Every count to 80 (below 11, heads of 0 to 3, blocks of 32 and 8, tails
  // to 7), any placement, in place and not, a constant or a signed zero.
  Rng rng(test::seedOf("GammaFloatRows"));
  for (int n = 1; n <= 80; ++n) {
    for (float c : {1.5f, -0.0f, 0.0f, -1e-3f}) {
      for (bool sub : {true, false}) {
        for (bool same : {false, true}) {
          SCOPED_TRACE(::testing::Message()
                       << "n " << n << " c " << c << (sub ? " sub" : " add") << (same ? " in place" : ""));
          GuardedPlane s(4 * n, 1, 0, int(rng.below(16))), d(4 * n, 1, 0, int(rng.below(16)));
          std::vector<float> x(static_cast<size_t>(n));
          for (float& v : x) v = rng.below(8) == 0 ? -0.0f : float(int(rng.below(2000)) - 1000) * 0.37f;
          std::memcpy(s.data(), x.data(), 4 * x.size());
          float* out = same ? s.as<float>() : d.as<float>();
          ASSERT_EQ((sub ? SubConstRow32f : AddConstRow32f)(s.as<float>(), c, out, n), StatusOk);
          for (int i = 0; i < n; ++i) {
            float got;
            std::memcpy(&got, out + i, 4);
            // A zero constant of either sign is expected to copy the bits. A plain -0 + 0 would
            // give +0 and fail here.
            const float want = c == 0.0f ? x[size_t(i)] : sub ? x[size_t(i)] - c : x[size_t(i)] + c;
            ASSERT_EQ(bitsOf(got), bitsOf(want)) << i;
          }
          ASSERT_TRUE(s.intact());
          ASSERT_TRUE(d.intact());
        }
      }
    }
  }
}

// A row of 2^29 + 7 elements copies whole through pieces below 2^31 bytes.
TEST(HugeGammaFloatRows, CopyOfTwoToTheTwentyNineElements) {
  // 4 * n is 2^31 + 28 bytes, more than a signed 32-bit byte count can hold.
  const int64_t n = (int64_t(1) << 29) + 7;
  std::vector<float> src(static_cast<size_t>(n)), dst(static_cast<size_t>(n), -1.0f);
  // The source is zero between the marks and the destination starts at -1, so an element left
  // uncopied shows anywhere; the marks show one copied from the wrong place.
  for (int64_t i = 0; i < n; i += 4093) src[size_t(i)] = float(i % 1000);
  src[size_t(n - 1)] = 77.0f;
  // 536870904 elements are 2^31 - 32 bytes, so these two marks stand on either side of that
  // offset, where a lost or shifted element would show.
  src[536870903] = 5.0f, src[536870904] = 6.0f;
  ASSERT_EQ(CopyRow32f(src.data(), dst.data(), n), StatusOk);
  EXPECT_TRUE(src == dst);
}

}  // namespace
}  // namespace zorcc

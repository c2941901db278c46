// CIE Lab both ways: the worked values, every export against the per-pixel
// model over widths, heights, placements, padded and bottom-up steps (one
// per plane for the planar forms) with guarded planes; exhaustive 8-bit
// sweeps; a textbook CIE conversion in double precision as a sanity check;
// round trips; the planar forms' overlap rule, in-place use and steps whose
// row offsets pass 2^31 and 2^32; check orders; no allocation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include "hue_cie/color_harness.h"
#include "hue_cie/lab_model.h"
#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc::test {
namespace {

using color::Shape;
using color::Side;
using lab::Tri;

template <typename S, typename D>
using Fn = StatusCode (*)(const S*, int32_t, D*, int32_t, RoiSize);
template <typename T>
using PlanarFn = StatusCode (*)(const T* const*, const int32_t*, T* const*, const int32_t*, RoiSize);
template <typename T>
using PlanarFnL = StatusCode (*)(const T* const*, const int64_t*, T* const*, const int64_t*, RoiSizeL);

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// ---------------------------------------------------------------------------
// One-row calls
// ---------------------------------------------------------------------------

template <typename S, typename D>
std::vector<Tri<D>> convertRow(Fn<S, D> fn, const std::vector<Tri<S>>& px) {
  std::vector<S> src(3 * px.size());
  std::vector<D> dst(3 * px.size());
  for (size_t i = 0; i < px.size(); ++i)
    for (size_t c = 0; c < 3; ++c) src[3 * i + c] = px[i][c];
  EXPECT_EQ(fn(src.data(), int32_t(src.size() * sizeof(S)), dst.data(), int32_t(dst.size() * sizeof(D)),
               RoiSize{int32_t(px.size()), 1}),
            StatusOk);
  std::vector<Tri<D>> out(px.size());
  for (size_t i = 0; i < px.size(); ++i)
    for (size_t c = 0; c < 3; ++c) out[i][c] = dst[3 * i + c];
  return out;
}
template <typename S, typename D>
Tri<D> one(Fn<S, D> fn, const Tri<S>& px, int copies = 1) {
  return convertRow(fn, std::vector<Tri<S>>(size_t(copies), px)).back();
}

Tri<uint16_t> bgrTo16u(const Tri<uint8_t>& px) { return one<uint8_t, uint16_t>(zoriBGRToLab_8u16u_C3R, px); }
Tri<uint8_t> codes16uToBgr(const Tri<uint16_t>& px) { return one<uint16_t, uint8_t>(zoriLabToBGR_16u8u_C3R, px); }

template <typename T>
std::vector<Tri<T>> convertPlanes(PlanarFn<T> fn, const std::vector<Tri<T>>& px) {
  std::vector<T> src[3], dst[3];
  for (int k = 0; k < 3; ++k) {
    src[k].resize(px.size());
    dst[k].resize(px.size());
    for (size_t i = 0; i < px.size(); ++i) src[k][i] = px[i][size_t(k)];
  }
  const T* s[3] = {src[0].data(), src[1].data(), src[2].data()};
  T* d[3] = {dst[0].data(), dst[1].data(), dst[2].data()};
  const int32_t step = int32_t(px.size() * sizeof(T)), steps[3] = {step, step, step};
  EXPECT_EQ(fn(s, steps, d, steps, RoiSize{int32_t(px.size()), 1}), StatusOk);
  std::vector<Tri<T>> out(px.size());
  for (size_t i = 0; i < px.size(); ++i)
    for (int k = 0; k < 3; ++k) out[i][size_t(k)] = dst[k][i];
  return out;
}

template <typename T>
void expectNear(const Tri<T>& got, const Tri<T>& want, double tol) {
  for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], tol) << "channel " << c;
}

// ---------------------------------------------------------------------------
// Worked values
// ---------------------------------------------------------------------------

TEST(LabWorkedValues, Forward) {
  using T8 = Tri<uint8_t>;
  using T16 = Tri<uint16_t>;
  // Black in every form.
  EXPECT_EQ(one<uint8_t>(zoriRGBToLab_8u_C3R, {0, 0, 0}), (T8{0, 128, 128}));
  EXPECT_EQ(one<uint8_t>(zoriBGRToLab_8u_C3R, {0, 0, 0}), (T8{0, 128, 128}));
  EXPECT_EQ(bgrTo16u({0, 0, 0}), (T16{0, 32640, 32640}));
  EXPECT_EQ(one<float>(zoriRGBToLab_32f_C3R, {0, 0, 0}), (Tri<float>{0, 0, 0}));
  EXPECT_EQ(convertPlanes<double>(zoriRGBToLab_64f_P3R, {{0, 0, 0}})[0], (Tri<double>{0, 0, 0}));
  // White: 8u (255, 128, 128); 16u L codes stop at 65534 (L 100 times
  // 655.35 in single precision lies just below 65535).
  EXPECT_EQ(one<uint8_t>(zoriRGBToLab_8u_C3R, {255, 255, 255}), (T8{255, 128, 128}));
  EXPECT_EQ(one<uint8_t>(zoriBGRToLab_8u_C3R, {255, 255, 255}), (T8{255, 128, 128}));
  EXPECT_EQ(bgrTo16u({255, 255, 255})[0], 65534);
  EXPECT_EQ(uint16_t(lab::trunc32(100.0f * 655.35f)), 65534);
  // 32f above 1 saturates at x = Y = z = 1: (2, 2, 2) as (1, 1, 1), L 100.
  const Tri<float> white = one<float>(zoriRGBToLab_32f_C3R, {1, 1, 1});
  EXPECT_EQ(one<float>(zoriRGBToLab_32f_C3R, {2, 2, 2}), white);
  EXPECT_EQ(white, (Tri<float>{100, 0, 0}));
  EXPECT_EQ(convertPlanes<float>(zoriRGBToLab_32f_P3R, {{2, 2, 2}})[0], white);
  EXPECT_EQ(convertPlanes<double>(zoriRGBToLab_64f_P3R, {{2, 2, 2}})[0], (Tri<double>{100, 0, 0}));
  // Negative components take the linear branch: L = 903.3 Y.
  const Tri<float> dark = one<float>(zoriRGBToLab_32f_C3R, {-0.1f, -0.1f, -0.1f});
  EXPECT_NEAR(dark[0], -90.33, 1e-3);
  EXPECT_NEAR(dark[1], 0, 1e-3);
  EXPECT_NEAR(dark[2], 0, 1e-3);
  // NaN takes the linear branch and flows through.
  const Tri<float> nan = one<float>(zoriRGBToLab_32f_C3R, {kNaN, 0.5f, 0.5f});
  EXPECT_TRUE(std::isnan(nan[0]) && std::isnan(nan[1]) && std::isnan(nan[2]));
  // Channel orders: BGR reads B first; the Lab channels never move.
  EXPECT_EQ(one<uint8_t>(zoriBGRToLab_8u_C3R, {0, 0, 255}), one<uint8_t>(zoriRGBToLab_8u_C3R, {255, 0, 0}));
  EXPECT_EQ(one<float>(zoriBGRToLab_32f_C3R, {0.25f, 0.5f, 1.0f}), one<float>(zoriRGBToLab_32f_C3R, {1.0f, 0.5f, 0.25f}));
}

// Pure primaries pin the matrix, the white, the factors and the codes:
// values from the textbook formulas in double precision (with the white's
// reciprocals as the forward forms hold them), the codes as encoded.
TEST(LabWorkedValues, Primaries) {
  const Tri<float> red = one<float>(zoriRGBToLab_32f_C3R, {1, 0, 0});
  expectNear(red, {53.240588f, 80.094164f, 67.201536f}, 1e-4);
  const Tri<float> green = one<float>(zoriRGBToLab_32f_C3R, {0, 1, 0});
  expectNear(green, {87.735099f, -86.181260f, 83.177475f}, 1e-4);
  const Tri<float> blue = one<float>(zoriRGBToLab_32f_C3R, {0, 0, 1});
  expectNear(blue, {32.295673f, 79.186999f, -107.861751f}, 1e-4);
  const Tri<double> red64 = convertPlanes<double>(zoriRGBToLab_64f_P3R, {{1, 0, 0}})[0];
  expectNear(red64, {53.240588, 80.094164, 67.201536}, 1e-6);
  const Tri<double> blue64 = convertPlanes<double>(zoriRGBToLab_64f_P3R, {{0, 0, 1}})[0];
  expectNear(blue64, {32.295673, 79.186999, -107.861751}, 1e-6);
  EXPECT_EQ(one<uint8_t>(zoriRGBToLab_8u_C3R, {255, 0, 0}), (Tri<uint8_t>{136, 208, 195}));
  EXPECT_EQ(one<uint8_t>(zoriRGBToLab_8u_C3R, {0, 255, 0}), (Tri<uint8_t>{224, 42, 211}));
  EXPECT_EQ(one<uint8_t>(zoriRGBToLab_8u_C3R, {0, 0, 255}), (Tri<uint8_t>{82, 207, 20}));
  EXPECT_EQ(bgrTo16u({0, 0, 255}), (Tri<uint16_t>{34891, 53064, 49776}));
  // Below the threshold: gray 2 of 255 (Y 0.00784) is linear, L = 903.3 Y.
  EXPECT_EQ(one<uint8_t>(zoriRGBToLab_8u_C3R, {2, 2, 2}), (Tri<uint8_t>{18, 128, 128}));
  EXPECT_EQ(bgrTo16u({2, 2, 2})[0], 4642);
}

TEST(LabWorkedValues, Inverse) {
  using T8 = Tri<uint8_t>;
  // No linear segment: Lab black is a dark gray (0.67 of 255 plus the
  // rounding term in 8u; truncated to 0 from 16u codes).
  const Tri<float> black = one<float>(zoriLabToRGB_32f_C3R, {0, 0, 0});
  expectNear(black, {0.0026241f, 0.0026241f, 0.0026241f}, 1e-6);
  EXPECT_EQ(one<uint8_t>(zoriLabToRGB_8u_C3R, {0, 128, 128}), (T8{1, 1, 1}));
  EXPECT_EQ(codes16uToBgr({0, 32640, 32640}), (T8{0, 0, 0}));
  // White: 8u codes give 255; 16u codes give R and B just below 255,
  // truncated.
  EXPECT_EQ(one<uint8_t>(zoriLabToRGB_8u_C3R, {255, 128, 128}), (T8{255, 255, 255}));
  EXPECT_EQ(codes16uToBgr({65535, 32640, 32640}), (T8{254, 255, 254}));
  const Tri<float> white = one<float>(zoriLabToRGB_32f_C3R, {100, 0, 0});
  expectNear(white, {1.0000007f, 1.0f, 0.9999995f}, 3e-7);
  // Out of gamut: stored as computed in float, saturated in 8u.
  const Tri<float> out = one<float>(zoriLabToRGB_32f_C3R, {50, 200, 0}, 4);
  expectNear(out, {2.4189f, -0.4842f, 0.2226f}, 2e-4);
  EXPECT_EQ(one<uint8_t>(zoriLabToRGB_8u_C3R, {128, 255, 128}, 4)[1], 0);
  EXPECT_EQ(one<uint8_t>(zoriLabToRGB_8u_C3R, {128, 255, 128}, 4)[0], 255);
  // A saturated primary decodes back to itself: 8u red and blue codes.
  EXPECT_EQ(one<uint8_t>(zoriLabToRGB_8u_C3R, {136, 208, 195}), (T8{255, 0, 0}));
  EXPECT_EQ(one<uint8_t>(zoriLabToBGR_8u_C3R, {82, 207, 20}), (T8{255, 0, 0}));
  const Tri<double> white64 = convertPlanes<double>(zoriLabToRGB_64f_P3R, {{100, 0, 0}})[0];
  expectNear(white64, {1.0000007, 1.0, 0.9999995}, 3e-7);
  // NaN flows through.
  const Tri<float> nan = convertPlanes<float>(zoriLabToRGB_32f_P3R, {{kNaN, 0, 0}})[0];
  EXPECT_TRUE(std::isnan(nan[0]) && std::isnan(nan[1]) && std::isnan(nan[2]));
}

// The interleaved 32f inverse sums the rows in another order in its tail;
// both orders are visible on a pixel where they differ.
TEST(LabWorkedValues, InverseGroupsAndTailSumDifferently) {
  Rng rng(seedOf("lab tail order"));
  int differing = 0;
  for (int i = 0; i < 2000 && differing == 0; ++i) {
    const Tri<float> px{float(rng.below(10000)) / 100, float(int(rng.below(30000)) - 15000) / 100,
                        float(int(rng.below(30000)) - 15000) / 100};
    if (lab::inverse32f(px, false) == lab::inverse32f(px, true)) continue;
    ++differing;
    EXPECT_EQ(one<float>(zoriLabToRGB_32f_C3R, px, 4), lab::inverse32f(px, false));
    EXPECT_EQ(one<float>(zoriLabToRGB_32f_C3R, px, 3), lab::inverse32f(px, true));
    EXPECT_EQ(convertPlanes<float>(zoriLabToRGB_32f_P3R, {px})[0], lab::inverse32f(px, false));
  }
  EXPECT_EQ(differing, 1);
}

// ---------------------------------------------------------------------------
// Every export against the model
// ---------------------------------------------------------------------------

template <typename S, typename D>
struct Call {
  const S* src = nullptr;
  std::array<const S*, 3> srcPlanes{};
  std::array<int32_t, 3> srcSteps{};
  D* dst = nullptr;
  std::array<D*, 3> dstPlanes{};
  std::array<int32_t, 3> dstSteps{};
  RoiSize roi{};
};

template <typename S, typename D>
struct Case {
  std::string name;
  bool planar = false, srcReversed = false, dstReversed = false;
  std::function<StatusCode(const Call<S, D>&)> call;
  std::function<Tri<D>(const Tri<S>&, int32_t x, int32_t width)> model;
};

template <typename S, typename D, typename M>
Case<S, D> interleaved(const char* name, Fn<S, D> fn, bool srcReversed, bool dstReversed, M model) {
  return {name, false, srcReversed, dstReversed,
          [fn](const Call<S, D>& c) { return fn(c.src, c.srcSteps[0], c.dst, c.dstSteps[0], c.roi); }, model};
}
template <typename T, typename M>
Case<T, T> planar(const char* name, PlanarFn<T> fn, M model) {
  return {name, true, false, false,
          [fn](const Call<T, T>& c) {
            return fn(c.srcPlanes.data(), c.srcSteps.data(), c.dstPlanes.data(), c.dstSteps.data(), c.roi);
          },
          model};
}
template <typename T, typename M>
Case<T, T> planarL(const char* name, PlanarFnL<T> fn, M model) {
  return {name, true, false, false,
          [fn](const Call<T, T>& c) {
            const int64_t ss[3] = {c.srcSteps[0], c.srcSteps[1], c.srcSteps[2]};
            const int64_t ds[3] = {c.dstSteps[0], c.dstSteps[1], c.dstSteps[2]};
            return fn(c.srcPlanes.data(), ss, c.dstPlanes.data(), ds, RoiSizeL{c.roi.width, c.roi.height});
          },
          model};
}

// Samples of every kind of a type: floats around 0..1 with the edges and
// specials (forward sources), or spread over the Lab ranges (inverse).
template <typename T>
T drawRgb(Rng& rng) {
  static const double kSpecial[] = {0.0, -0.0, 1.0, 2.0, -0.1, 0.008856, 0.0088, 0.0089, 1.0000001, 0.5};
  const uint32_t k = rng.below(24);
  if (k == 0) return T(std::numeric_limits<float>::quiet_NaN());
  if (k == 1) return rng.below(2) ? T(kInf) : T(-kInf);
  if (k < 5) return T(kSpecial[rng.below(10)]);
  return T(double(rng.next() >> 11) * 0x1p-53);
}
template <typename T>
T drawLab(Rng& rng) {
  const uint32_t k = rng.below(24);
  if (k == 0) return T(std::numeric_limits<float>::quiet_NaN());
  if (k == 1) return T(0);
  const double u = double(rng.next() >> 11) * 0x1p-53;
  return T(k < 12 ? u * 120 - 10 : u * 400 - 200);
}
template <typename T>
T drawAny(Rng& rng) {
  if constexpr (std::is_floating_point_v<T>) return drawLab<T>(rng);
  else return color::drawSample<T>(rng);
}

template <typename S, typename D>
bool runOne(const Case<S, D>& e, int32_t width, int32_t height, Rng& rng, const color::Draw<S>& draw) {
  const Shape shape = e.planar ? Shape::P3 : Shape::C3;
  Side<S> src(shape, e.srcReversed, width, height, rng, true, -1, e.planar);
  Side<D> dst(shape, e.dstReversed, width, height, rng, true, -1, e.planar);
  src.fill(rng, draw, 0);
  dst.fill(rng, drawAny<D>, 0);
  SCOPED_TRACE(e.name + " " + std::to_string(width) + "x" + std::to_string(height) + " src " + src.describe() +
               " dst " + dst.describe());
  Call<S, D> c;
  c.src = src.ptr();
  c.dst = dst.mutPtr();
  const auto sp = src.planePtrs();
  const auto dp = dst.planePtrs();
  for (int k = 0; k < 3; ++k) {
    c.srcPlanes[size_t(k)] = sp[size_t(k)];
    c.dstPlanes[size_t(k)] = dp[size_t(k)];
    c.srcSteps[size_t(k)] = src.step(e.planar ? k : 0);
    c.dstSteps[size_t(k)] = dst.step(e.planar ? k : 0);
  }
  c.roi = {width, height};
  const StatusCode status = e.call(c);
  EXPECT_EQ(status, StatusOk);
  if (status != StatusOk) return false;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const Tri<S> in = src.pixel(x, y);
      const Tri<D> want = e.model(in, x, width), got = dst.pixel(x, y);
      for (size_t k = 0; k < 3; ++k)
        if (!color::sameSample(got[k], want[k])) {
          ADD_FAILURE() << "pixel " << x << "," << y << " of " << color::show(in) << ": got " << color::show(got)
                        << ", want " << color::show(want);
          return false;
        }
    }
  EXPECT_TRUE(src.intact());
  EXPECT_TRUE(dst.intact());
  return !::testing::Test::HasFailure();
}

template <typename S, typename D>
void runCases(const std::vector<Case<S, D>>& cases, const color::Draw<S>& draw) {
  for (const auto& e : cases) {
    Rng rng(seedOf(e.name.c_str()));
    bool ok = true;
    for (int32_t h : color::tableHeights())
      for (int32_t w : color::tableWidths())
        if (ok) ok = runOne(e, w, h, rng, draw);
  }
}

using lab::Sum;

template <typename T>
auto forwardModel() {
  return [](const Tri<T>& in, int32_t, int32_t) {
    if constexpr (std::is_same_v<T, float>) return lab::forward32f(in);
    else return lab::forward64f(in);
  };
}
template <typename T>
auto inverseModel(bool interleavedTail) {
  return [interleavedTail](const Tri<T>& in, int32_t x, int32_t w) {
    if constexpr (std::is_same_v<T, float>) return lab::inverse32f(in, interleavedTail && !color::inGroups(x, w, 4));
    else return lab::inverse64f(in);
  };
}
template <bool Wide>
auto forward8uModel(Sum o) {
  return [o](const Tri<uint8_t>& in, int32_t, int32_t) { return lab::forward8u<Wide>(o, in); };
}

TEST(LabExports, ForwardMatchModel) {
  runCases<float, float>({interleaved<float, float>("zoriRGBToLab_32f_C3R", zoriRGBToLab_32f_C3R, false, false,
                                                    forwardModel<float>()),
                          interleaved<float, float>("zoriBGRToLab_32f_C3R", zoriBGRToLab_32f_C3R, true, false,
                                                    forwardModel<float>()),
                          planar<float>("zoriRGBToLab_32f_P3R", zoriRGBToLab_32f_P3R, forwardModel<float>()),
                          planarL<float>("zoriRGBToLab_32f_P3R_L", zoriRGBToLab_32f_P3R_L, forwardModel<float>())},
                         drawRgb<float>);
  runCases<double, double>(
      {planar<double>("zoriRGBToLab_64f_P3R", zoriRGBToLab_64f_P3R, forwardModel<double>()),
       planarL<double>("zoriRGBToLab_64f_P3R_L", zoriRGBToLab_64f_P3R_L, forwardModel<double>())},
      drawRgb<double>);
  runCases<uint8_t, uint8_t>(
      {interleaved<uint8_t, uint8_t>("zoriRGBToLab_8u_C3R", zoriRGBToLab_8u_C3R, false, false,
                                     forward8uModel<false>(Sum::BThenRG)),
       interleaved<uint8_t, uint8_t>("zoriBGRToLab_8u_C3R", zoriBGRToLab_8u_C3R, true, false,
                                     forward8uModel<false>(Sum::BRThenG))},
      color::drawSample<uint8_t>);
  runCases<uint8_t, uint16_t>({interleaved<uint8_t, uint16_t>("zoriBGRToLab_8u16u_C3R", zoriBGRToLab_8u16u_C3R, true,
                                                              false, forward8uModel<true>(Sum::BGThenR))},
                              color::drawSample<uint8_t>);
}

TEST(LabExports, InverseMatchModel) {
  runCases<float, float>(
      {interleaved<float, float>("zoriLabToRGB_32f_C3R", zoriLabToRGB_32f_C3R, false, false, inverseModel<float>(true)),
       interleaved<float, float>("zoriLabToBGR_32f_C3R", zoriLabToBGR_32f_C3R, false, true, inverseModel<float>(true)),
       planar<float>("zoriLabToRGB_32f_P3R", zoriLabToRGB_32f_P3R, inverseModel<float>(false)),
       planarL<float>("zoriLabToRGB_32f_P3R_L", zoriLabToRGB_32f_P3R_L, inverseModel<float>(false))},
      drawLab<float>);
  runCases<double, double>(
      {planar<double>("zoriLabToRGB_64f_P3R", zoriLabToRGB_64f_P3R, inverseModel<double>(false)),
       planarL<double>("zoriLabToRGB_64f_P3R_L", zoriLabToRGB_64f_P3R_L, inverseModel<double>(false))},
      drawLab<double>);
  const auto model8u = [](const Tri<uint8_t>& in, int32_t, int32_t) { return lab::inverse8u(in); };
  runCases<uint8_t, uint8_t>(
      {interleaved<uint8_t, uint8_t>("zoriLabToRGB_8u_C3R", zoriLabToRGB_8u_C3R, false, false, model8u),
       interleaved<uint8_t, uint8_t>("zoriLabToBGR_8u_C3R", zoriLabToBGR_8u_C3R, false, true, model8u)},
      color::drawSample<uint8_t>);
  runCases<uint16_t, uint8_t>(
      {interleaved<uint16_t, uint8_t>("zoriLabToBGR_16u8u_C3R", zoriLabToBGR_16u8u_C3R, false, true,
                                      [](const Tri<uint16_t>& in, int32_t, int32_t) { return lab::inverse16u8u(in); })},
      color::drawSample<uint16_t>);
}

// ---------------------------------------------------------------------------
// Exhaustive 8-bit sweeps
// ---------------------------------------------------------------------------

// Every 8-bit triple as one image of `width` columns.
std::vector<uint8_t> everyTriple(int32_t width, int32_t& height) {
  height = int32_t(((1 << 24) + width - 1) / width);
  std::vector<uint8_t> v(size_t(width) * size_t(height) * 3, 0);
  for (uint32_t i = 0; i < (1u << 24); ++i) {
    v[3 * size_t(i)] = uint8_t(i >> 16);
    v[3 * size_t(i) + 1] = uint8_t(i >> 8);
    v[3 * size_t(i) + 2] = uint8_t(i);
  }
  return v;
}

// Every 8-bit triple through RGB to Lab 8u; the other two 8-bit forms (four
// power calls a pixel make the whole cube slow) through every sixteenth
// triple, each low nibble of blue in turn.
TEST(LabExhaustive, ForwardEveryTriple) {
  if (!kFullSweep) GTEST_SKIP() << "exhaustive sweeps run in the native release build";
  const int32_t width = 4096;
  int32_t height = 0;
  const std::vector<uint8_t> src = everyTriple(width, height);
  std::vector<uint8_t> rgb(src.size());
  ASSERT_EQ(zoriRGBToLab_8u_C3R(src.data(), 3 * width, rgb.data(), 3 * width, RoiSize{width, height}), StatusOk);
  for (uint32_t v = 0; v < (1u << 24); ++v) {
    const size_t o = 3 * size_t(v);
    const Tri<uint8_t> in{src[o], src[o + 1], src[o + 2]};
    ASSERT_EQ((Tri<uint8_t>{rgb[o], rgb[o + 1], rgb[o + 2]}), lab::forward8u<false>(Sum::BThenRG, in))
        << color::show(in);
  }
  std::vector<uint8_t> some(src.size() / 16);
  for (size_t i = 0; i < some.size() / 3; ++i) {
    const size_t o = 3 * (16 * i + ((7 * i) & 15));
    std::memcpy(&some[3 * i], &src[o], 3);
  }
  const int32_t rows = int32_t(some.size() / 3 / size_t(width));
  std::vector<uint8_t> bgr(some.size());
  std::vector<uint16_t> wide(some.size());
  ASSERT_EQ(zoriBGRToLab_8u_C3R(some.data(), 3 * width, bgr.data(), 3 * width, RoiSize{width, rows}), StatusOk);
  ASSERT_EQ(zoriBGRToLab_8u16u_C3R(some.data(), 3 * width, wide.data(), 6 * width, RoiSize{width, rows}), StatusOk);
  for (size_t o = 0; o < some.size(); o += 3) {
    const Tri<uint8_t> in{some[o + 2], some[o + 1], some[o]};
    ASSERT_EQ((Tri<uint8_t>{bgr[o], bgr[o + 1], bgr[o + 2]}), lab::forward8u<false>(Sum::BRThenG, in))
        << color::show(in);
    ASSERT_EQ((Tri<uint16_t>{wide[o], wide[o + 1], wide[o + 2]}), lab::forward8u<true>(Sum::BGThenR, in))
        << color::show(in);
  }
}

// Every 8u Lab code through the groups (width 4096) and, for a second
// image of width 7, three pixels of every row through the tail.
TEST(LabExhaustive, InverseEveryCode) {
  if (!kFullSweep) GTEST_SKIP() << "exhaustive sweeps run in the native release build";
  for (const int32_t width : {4096, 7}) {
    int32_t height = 0;
    const std::vector<uint8_t> src = everyTriple(width, height);
    std::vector<uint8_t> rgb(src.size()), bgr(src.size());
    ASSERT_EQ(zoriLabToRGB_8u_C3R(src.data(), 3 * width, rgb.data(), 3 * width, RoiSize{width, height}), StatusOk);
    ASSERT_EQ(zoriLabToBGR_8u_C3R(src.data(), 3 * width, bgr.data(), 3 * width, RoiSize{width, height}), StatusOk);
    for (uint32_t v = 0; v < (1u << 24); ++v) {
      const size_t o = 3 * size_t(v);
      const Tri<uint8_t> want = lab::inverse8u({src[o], src[o + 1], src[o + 2]});
      ASSERT_EQ((Tri<uint8_t>{rgb[o], rgb[o + 1], rgb[o + 2]}), want) << v;
      ASSERT_EQ((Tri<uint8_t>{bgr[o + 2], bgr[o + 1], bgr[o]}), want) << v;
    }
  }
}

// 16u Lab codes: every a code in each of 64 rows of random L and b codes
// (the a term is rounded through double, which moves a code only at
// truncation boundaries), through the groups of rows of 65538 and again as
// rows of 3 (the tail alone).
TEST(LabExhaustive, InverseEveryWideACode) {
  if (!kFullSweep) GTEST_SKIP() << "exhaustive sweeps run in the native release build";
  const int32_t width = 65538, height = 64;
  Rng rng(seedOf("lab wide a"));
  std::vector<uint16_t> src(size_t(width) * height * 3);
  for (int32_t y = 0; y < height; ++y) {
    const uint16_t l = uint16_t(rng.next() >> 48), b = uint16_t(rng.next() >> 48);
    for (int32_t x = 0; x < width; ++x) {
      const size_t o = 3 * (size_t(y) * size_t(width) + size_t(x));
      src[o] = l;
      src[o + 1] = uint16_t(x);
      src[o + 2] = b;
    }
  }
  for (const RoiSize roi : {RoiSize{width, height}, RoiSize{3, width * height / 3}}) {
    std::vector<uint8_t> dst(src.size());
    ASSERT_EQ(zoriLabToBGR_16u8u_C3R(src.data(), 6 * roi.width, dst.data(), 3 * roi.width, roi), StatusOk);
    for (size_t o = 0; o < src.size(); o += 3) {
      const Tri<uint8_t> want = lab::inverse16u8u({src[o], src[o + 1], src[o + 2]});
      ASSERT_EQ((Tri<uint8_t>{dst[o + 2], dst[o + 1], dst[o]}), want)
          << roi.width << ": " << src[o] << " " << src[o + 1] << " " << src[o + 2];
    }
  }
}

// ---------------------------------------------------------------------------
// Against the textbook CIE conversion in double precision
// ---------------------------------------------------------------------------

// Linear RGB (0..1) to Lab with true cube roots. The white is the matrix
// row sums, 0.950456 and 1.088754, as the forward forms hold it: their 1/Xn
// and 1/Zn are the reciprocals of 0.950456023 and 1.08875394 (2.4e-8 and
// 4.7e-8 off, which moves a and b by up to 4e-6).
Tri<double> cieLab(double r, double g, double b) {
  const double X = 0.412453 * r + 0.357580 * g + 0.180423 * b;
  const double Y = 0.212671 * r + 0.715160 * g + 0.072169 * b;
  const double Z = 0.019334 * r + 0.119193 * g + 0.950227 * b;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  const double fx = f(std::min(X / 0.950456023, 1.0)), fy = f(std::min(Y, 1.0));
  const double fz = f(std::min(Z / 1.08875394, 1.0));
  return {Y > 0.008856 ? 116 * fy - 16 : 903.3 * Y, 500 * (fx - fy), 200 * (fy - fz)};
}
// Whether every one of x, Y, z lies above the threshold (the only colors
// the inverse, which always cubes, brings back).
bool aboveThreshold(double r, double g, double b) {
  const double X = 0.412453 * r + 0.357580 * g + 0.180423 * b;
  const double Y = 0.212671 * r + 0.715160 * g + 0.072169 * b;
  const double Z = 0.019334 * r + 0.119193 * g + 0.950227 * b;
  return std::min({X / 0.950456, Y, Z / 1.088754}) > 0.0089;
}

TEST(LabReference, ForwardNearTextbook) {
  Rng rng(seedOf("lab reference"));
  const int n = sweepCount(200000, 20000);
  for (int i = 0; i < n; ++i) {
    const Tri<uint8_t> px{rng.byte(), rng.byte(), rng.byte()};
    const Tri<double> ref = cieLab(px[0] / 255.0, px[1] / 255.0, px[2] / 255.0);
    // 8u within one code of the rounded reference; 8u16u of the truncated.
    const Tri<uint8_t> c8 = one<uint8_t>(zoriRGBToLab_8u_C3R, px);
    EXPECT_LE(std::abs(c8[0] - std::floor(ref[0] * 2.55 + 0.5)), 1) << color::show(px);
    EXPECT_LE(std::abs(c8[1] - std::floor(ref[1] + 128.5)), 1) << color::show(px);
    EXPECT_LE(std::abs(c8[2] - std::floor(ref[2] + 128.5)), 1) << color::show(px);
    const Tri<uint16_t> c16 = bgrTo16u({px[2], px[1], px[0]});
    EXPECT_LE(std::abs(c16[0] - std::floor(ref[0] * 655.35)), 1) << color::show(px);
    EXPECT_LE(std::abs(c16[1] - std::floor((ref[1] + 128) * 255)), 1) << color::show(px);
    EXPECT_LE(std::abs(c16[2] - std::floor((ref[2] + 128) * 255)), 1) << color::show(px);
    // 32f: L within 1e-4, a and b within 1e-3; 64f within about 1e-12 of
    // the channel's scale.
    const Tri<float> f{float(rng.next() >> 40) * 0x1p-24f, float(rng.next() >> 40) * 0x1p-24f,
                       float(rng.next() >> 40) * 0x1p-24f};
    const Tri<double> rf = cieLab(f[0], f[1], f[2]);
    const Tri<float> l32 = one<float>(zoriRGBToLab_32f_C3R, f);
    ASSERT_NEAR(l32[0], rf[0], 1e-4) << color::show(f);
    ASSERT_NEAR(l32[1], rf[1], 1e-3) << color::show(f);
    ASSERT_NEAR(l32[2], rf[2], 1e-3) << color::show(f);
    const Tri<double> l64 = convertPlanes<double>(zoriRGBToLab_64f_P3R, {{f[0], f[1], f[2]}})[0];
    for (size_t c = 0; c < 3; ++c) ASSERT_NEAR(l64[c], rf[c], 1e-12 * std::max(1.0, std::abs(rf[c]))) << c;
  }
}

// Round trips: the inverse has no linear segment, so only colors whose x,
// Y and z all lie above the threshold (L of at least 8 and more) come back.
TEST(LabReference, RoundTrips) {
  Rng rng(seedOf("lab round trip"));
  const int n = sweepCount(100000, 10000);
  double worst32 = 0, worst64 = 0;
  int worst8 = 0;
  for (int i = 0; i < n; ++i) {
    const Tri<float> f{float(rng.next() >> 40) * 0x1p-24f, float(rng.next() >> 40) * 0x1p-24f,
                       float(rng.next() >> 40) * 0x1p-24f};
    if (!aboveThreshold(f[0], f[1], f[2])) continue;
    const Tri<float> lab32 = one<float>(zoriRGBToLab_32f_C3R, f);
    ASSERT_GE(lab32[0], 8);
    const Tri<float> back = one<float>(zoriLabToRGB_32f_C3R, lab32);
    const std::vector<Tri<double>> lab64 = convertPlanes<double>(zoriRGBToLab_64f_P3R, {{f[0], f[1], f[2]}});
    const Tri<double> back64 = convertPlanes<double>(zoriLabToRGB_64f_P3R, lab64)[0];
    for (size_t c = 0; c < 3; ++c) {
      worst32 = std::max(worst32, double(std::abs(back[c] - f[c])));
      worst64 = std::max(worst64, std::abs(back64[c] - f[c]));
    }
    const Tri<uint8_t> px{rng.byte(), rng.byte(), rng.byte()};
    if (!aboveThreshold(px[0] / 255.0, px[1] / 255.0, px[2] / 255.0)) continue;
    const Tri<uint8_t> lab8 = one<uint8_t>(zoriRGBToLab_8u_C3R, px);
    const Tri<uint8_t> back8 = one<uint8_t>(zoriLabToRGB_8u_C3R, lab8);
    for (size_t c = 0; c < 3; ++c) worst8 = std::max(worst8, std::abs(int(back8[c]) - int(px[c])));
  }
  // The single-precision inverse matrix holds six or seven digits, so the
  // two matrices are inverses within about 1e-6; 8u codes step L by 0.39
  // and a and b by 1.
  EXPECT_LT(worst32, 4e-6);
  EXPECT_LT(worst64, 2e-6);
  EXPECT_LE(worst8, 6);
}

// ---------------------------------------------------------------------------
// Planar forms: overlap, in place, 64-bit row offsets
// ---------------------------------------------------------------------------

// The planar inverse applied pixel by pixel to one memory block in which the
// planes may overlap: read the pixel's three samples, then write R, G, B.
template <typename T>
void sequentialInverse(std::vector<T>& mem, const std::array<size_t, 3>& src, const std::array<size_t, 3>& dst,
                       size_t width) {
  for (size_t x = 0; x < width; ++x) {
    Tri<T> in{mem[src[0] + x], mem[src[1] + x], mem[src[2] + x]};
    Tri<T> out;
    if constexpr (std::is_same_v<T, float>) out = lab::inverse32f(in, false);
    else out = lab::inverse64f(in);
    for (size_t k = 0; k < 3; ++k) mem[dst[k] + x] = out[k];
  }
}

// Destination rows overlapping source rows or one another take the pixel
// order: a destination one sample after its source reads what the pixel
// before wrote; destination planes one sample apart overwrite one another
// pixel by pixel.
template <typename T>
void expectOverlapOrder(PlanarFn<T> fn) {
  constexpr size_t w = 21, gap = 40;
  Rng rng(seedOf("lab overlap"));
  const std::array<std::array<size_t, 3>, 2> src{{{0, gap, 2 * gap}, {0, gap, 2 * gap}}};
  const std::array<std::array<size_t, 3>, 2> dst{{{1, gap + 1, 2 * gap + 1}, {3 * gap, 3 * gap + 1, 3 * gap + 2}}};
  for (size_t c = 0; c < 2; ++c) {
    std::vector<T> mem(5 * gap);
    for (auto& v : mem) v = T(double(rng.below(20000)) / 200 - 20);
    std::vector<T> want = mem;
    sequentialInverse(want, src[c], dst[c], w);
    const T* s[3] = {&mem[src[c][0]], &mem[src[c][1]], &mem[src[c][2]]};
    T* d[3] = {&mem[dst[c][0]], &mem[dst[c][1]], &mem[dst[c][2]]};
    const int32_t steps[3] = {0, 0, 0};
    ASSERT_EQ(fn(s, steps, d, steps, RoiSize{int32_t(w), 1}), StatusOk);
    for (size_t i = 0; i < mem.size(); ++i) ASSERT_TRUE(color::sameSample(mem[i], want[i])) << c << " at " << i;
  }
}

TEST(LabPlanar, OverlappingRowsTakeThePixelOrder) {
  expectOverlapOrder<float>(zoriLabToRGB_32f_P3R);
  expectOverlapOrder<double>(zoriLabToRGB_64f_P3R);
}

// In place (each destination plane its source plane): the values of the
// out-of-place call, forward and inverse, packed rows and padded.
template <typename T>
void expectInPlace(PlanarFn<T> fn, bool inverse) {
  constexpr int32_t w = 19, h = 5;
  for (const int32_t pad : {0, 3}) {
    const int32_t step = int32_t((w + pad) * sizeof(T));
    Rng rng(seedOf("lab in place"));
    std::vector<T> planes[3], out[3];
    for (int k = 0; k < 3; ++k) {
      planes[k].resize(size_t((w + pad) * h));
      for (auto& v : planes[k]) v = inverse ? drawLab<T>(rng) : drawRgb<T>(rng);
      out[k].assign(planes[k].size(), T(0));
    }
    const T* s[3] = {planes[0].data(), planes[1].data(), planes[2].data()};
    T* d[3] = {out[0].data(), out[1].data(), out[2].data()};
    const int32_t steps[3] = {step, step, step};
    ASSERT_EQ(fn(s, steps, d, steps, RoiSize{w, h}), StatusOk);
    T* same[3] = {planes[0].data(), planes[1].data(), planes[2].data()};
    ASSERT_EQ(fn(s, steps, same, steps, RoiSize{w, h}), StatusOk);
    for (int k = 0; k < 3; ++k)
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
          const size_t i = size_t(y * (w + pad) + x);
          ASSERT_TRUE(color::sameSample(planes[k][i], out[k][i])) << k << " " << x << "," << y;
        }
  }
}

TEST(LabPlanar, InPlaceGivesTheOutOfPlaceValues) {
  expectInPlace<float>(zoriLabToRGB_32f_P3R, true);
  expectInPlace<double>(zoriLabToRGB_64f_P3R, true);
  expectInPlace<float>(zoriRGBToLab_32f_P3R, false);
  expectInPlace<double>(zoriRGBToLab_64f_P3R, false);
}

// Address space reserved inaccessible, with pages opened where the rows
// lie: steps of gigabytes cost a few pages, and any access outside the rows
// faults.
class SparseArena {
 public:
  explicit SparseArena(uint64_t bytes) : bytes_(bytes) {
#if defined(_WIN32)
    base_ = static_cast<uint8_t*>(VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS));
#else
    void* p = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    base_ = p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
#endif
  }
  ~SparseArena() {
    if (!base_) return;
#if defined(_WIN32)
    VirtualFree(base_, 0, MEM_RELEASE);
#else
    munmap(base_, bytes_);
#endif
  }
  SparseArena(const SparseArena&) = delete;
  SparseArena& operator=(const SparseArena&) = delete;

  uint8_t* base() const { return base_; }
  // Makes the pages holding [offset, offset + n) readable and writable.
  bool open(uint64_t offset, uint64_t n) {
    constexpr uint64_t page = 65536;
    const uint64_t first = offset / page * page, end = (offset + n + page - 1) / page * page;
#if defined(_WIN32)
    return VirtualAlloc(base_ + first, end - first, MEM_COMMIT, PAGE_READWRITE) != nullptr;
#else
    return mprotect(base_ + first, end - first, PROT_READ | PROT_WRITE) == 0;
#endif
  }

 private:
  uint64_t bytes_;
  uint8_t* base_ = nullptr;
};

// Planes rows apart by `steps[k]` bytes (some negative), each plane's rows
// at their own offset in one arena; every row converted as the model says.
template <typename T, typename Call, typename Model>
void expectFarRows(const std::array<int64_t, 6>& steps, int32_t width, int32_t height, Call call, Model model,
                   bool inverse) {
  int64_t span = 0;
  for (const int64_t s : steps) span = std::max(span, std::abs(s) * (height - 1));
  const uint64_t rowBytes = uint64_t(width) * sizeof(T);
  SparseArena arena(uint64_t(span) + 6 * 65536 + 65536);
  ASSERT_NE(arena.base(), nullptr);
  // Plane k: first row at 1024 k bytes (plus the span for upward steps).
  std::array<uint64_t, 6> first{};
  for (size_t k = 0; k < 6; ++k) {
    first[k] = 1024 * k + (steps[k] < 0 ? uint64_t(span) : 0);
    for (int32_t r = 0; r < height; ++r) ASSERT_TRUE(arena.open(uint64_t(int64_t(first[k]) + r * steps[k]), rowBytes));
  }
  auto at = [&](size_t k, int32_t r, int32_t x) {
    return reinterpret_cast<T*>(arena.base() + int64_t(first[k]) + r * steps[k]) + x;
  };
  Rng rng(seedOf("lab far rows"));
  for (int32_t r = 0; r < height; ++r)
    for (int32_t x = 0; x < width; ++x)
      for (size_t k = 0; k < 6; ++k) *at(k, r, x) = inverse ? drawLab<T>(rng) : drawRgb<T>(rng);
  const T* s[3] = {at(0, 0, 0), at(1, 0, 0), at(2, 0, 0)};
  T* d[3] = {at(3, 0, 0), at(4, 0, 0), at(5, 0, 0)};
  ASSERT_EQ(call(s, d), StatusOk);
  for (int32_t r = 0; r < height; ++r)
    for (int32_t x = 0; x < width; ++x) {
      const Tri<T> want = model(Tri<T>{*at(0, r, x), *at(1, r, x), *at(2, r, x)});
      for (size_t k = 0; k < 3; ++k) ASSERT_TRUE(color::sameSample(*at(3 + k, r, x), want[k])) << r << "," << x;
    }
}

template <typename T>
void expectFarRowsOf(PlanarFn<T> fn, PlanarFnL<T> fnL, bool inverse) {
  const auto model = [inverse](const Tri<T>& in) {
    if constexpr (std::is_same_v<T, float>) return inverse ? lab::inverse32f(in, false) : lab::forward32f(in);
    else return inverse ? lab::inverse64f(in) : lab::forward64f(in);
  };
  // 32-bit steps whose third and fourth rows lie beyond 2^31 bytes.
  const std::array<int32_t, 6> s32{(1 << 30) + 4096, -((1 << 30) + 8192), (1 << 30) + 12288,
                                   (1 << 30) + 16384, -((1 << 30) + 20480), (1 << 30) + 24576};
  expectFarRows<T>({s32[0], s32[1], s32[2], s32[3], s32[4], s32[5]}, 37, 4,
                   [&](const T* const* s, T* const* d) {
                     const int32_t ss[3] = {s32[0], s32[1], s32[2]}, ds[3] = {s32[3], s32[4], s32[5]};
                     return fn(s, ss, d, ds, RoiSize{37, 4});
                   },
                   model, inverse);
  // 64-bit steps beyond 2^32 (their low 32 bits small).
  const int64_t g = int64_t(1) << 32;
  const std::array<int64_t, 6> s64{g + 65536, -(g + 2 * 65536), g + 3 * 65536, -(g + 4 * 65536), g + 5 * 65536,
                                   g + 6 * 65536};
  expectFarRows<T>(s64, 37, 3,
                   [&](const T* const* s, T* const* d) {
                     const int64_t ss[3] = {s64[0], s64[1], s64[2]}, ds[3] = {s64[3], s64[4], s64[5]};
                     return fnL(s, ss, d, ds, RoiSizeL{37, 3});
                   },
                   model, inverse);
}

TEST(LabPlanar, RowOffsetsBeyond32Bits) {
  expectFarRowsOf<float>(zoriRGBToLab_32f_P3R, zoriRGBToLab_32f_P3R_L, false);
  expectFarRowsOf<double>(zoriRGBToLab_64f_P3R, zoriRGBToLab_64f_P3R_L, false);
  expectFarRowsOf<float>(zoriLabToRGB_32f_P3R, zoriLabToRGB_32f_P3R_L, true);
  expectFarRowsOf<double>(zoriLabToRGB_64f_P3R, zoriLabToRGB_64f_P3R_L, true);
}

// ---------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------

template <typename S, typename D>
void expectInterleavedChecks(Fn<S, D> fn) {
  std::vector<S> src(64, S(3));
  std::vector<D> dst(64, D(1));
  const std::vector<D> dst0 = dst;
  Call<S, D> valid;
  valid.src = src.data();
  valid.dst = dst.data();
  valid.srcSteps[0] = valid.dstSteps[0] = 48;
  valid.roi = {2, 2};
  using C = CheckCase<Call<S, D>>;
  expectCheckOrder<Call<S, D>>(
      valid, [fn](const Call<S, D>& a) { return fn(a.src, a.srcSteps[0], a.dst, a.dstSteps[0], a.roi); },
      {
          C{"null source, zero size", [](auto& a) { a.src = nullptr; a.roi = {0, 0}; }, StatusNullPointer},
          C{"null destination", [](auto& a) { a.dst = nullptr; }, StatusNullPointer},
          C{"negative width", [](auto& a) { a.roi.width = -3; }, StatusBadSize},
          C{"zero height", [](auto& a) { a.roi.height = 0; }, StatusBadSize},
          C{"zero and odd steps", [](auto& a) { a.srcSteps[0] = 0; a.dstSteps[0] = 7; }, StatusOk},
      },
      [&] { return dst == dst0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "written"; });
}

TEST(LabChecks, Interleaved) {
  expectInterleavedChecks<float, float>(zoriRGBToLab_32f_C3R);
  expectInterleavedChecks<float, float>(zoriBGRToLab_32f_C3R);
  expectInterleavedChecks<uint8_t, uint8_t>(zoriRGBToLab_8u_C3R);
  expectInterleavedChecks<uint8_t, uint8_t>(zoriBGRToLab_8u_C3R);
  expectInterleavedChecks<uint8_t, uint16_t>(zoriBGRToLab_8u16u_C3R);
  expectInterleavedChecks<float, float>(zoriLabToRGB_32f_C3R);
  expectInterleavedChecks<float, float>(zoriLabToBGR_32f_C3R);
  expectInterleavedChecks<uint8_t, uint8_t>(zoriLabToRGB_8u_C3R);
  expectInterleavedChecks<uint8_t, uint8_t>(zoriLabToBGR_8u_C3R);
  expectInterleavedChecks<uint16_t, uint8_t>(zoriLabToBGR_16u8u_C3R);
}

// The planar arguments of one call, in a form both entry widths take.
template <typename T>
struct PlanarArgs {
  std::array<const T*, 3> src{};
  std::array<T*, 3> dst{};
  bool srcArray = true, dstArray = true, srcSteps = true, dstSteps = true;
  std::array<int64_t, 3> ss{}, ds{};
  int64_t width = 0, height = 0;
};

template <typename T>
std::vector<CheckCase<PlanarArgs<T>>> planarCases(bool wide) {
  using C = CheckCase<PlanarArgs<T>>;
  std::vector<C> cases = {
      C{"null source steps, null source array", [](auto& a) { a.srcSteps = false; a.srcArray = false; },
        StatusNullPointer},
      C{"null destination steps, zero size", [](auto& a) { a.dstSteps = false; a.width = 0; }, StatusNullPointer},
      C{"null source array, zero size", [](auto& a) { a.srcArray = false; a.width = a.height = 0; },
        StatusNullPointer},
      C{"null destination array", [](auto& a) { a.dstArray = false; }, StatusNullPointer},
      C{"null source plane 1, zero size", [](auto& a) { a.src[1] = nullptr; a.height = 0; }, StatusNullPointer},
      C{"null source plane 2", [](auto& a) { a.src[2] = nullptr; }, StatusNullPointer},
      C{"null destination plane 0, negative width", [](auto& a) { a.dst[0] = nullptr; a.width = -1; },
        StatusNullPointer},
      C{"null destination plane 2", [](auto& a) { a.dst[2] = nullptr; }, StatusNullPointer},
      C{"zero width", [](auto& a) { a.width = 0; }, StatusBadSize},
      C{"negative height", [](auto& a) { a.height = -2; }, StatusBadSize},
  };
  if (wide) {
    // 64-bit sizes: a negative size whose low 32 bits are positive, and a
    // huge one (no upper limit: only a null plane stops it here).
    cases.push_back(C{"width -2^32 + 2", [](auto& a) { a.width = -(int64_t(1) << 32) + 2; }, StatusBadSize});
    cases.push_back(C{"height -2^32 + 1", [](auto& a) { a.height = -(int64_t(1) << 32) + 1; }, StatusBadSize});
    cases.push_back(C{"width 2^40, null destination plane 1",
                      [](auto& a) { a.width = int64_t(1) << 40; a.dst[1] = nullptr; }, StatusNullPointer});
  }
  return cases;
}

template <typename T>
void expectPlanarChecks(PlanarFn<T> fn, PlanarFnL<T> fnL) {
  std::vector<T> planes[6];
  for (auto& p : planes) p.assign(16, T(0.5));
  PlanarArgs<T> valid;
  for (size_t k = 0; k < 3; ++k) {
    valid.src[k] = planes[k].data();
    valid.dst[k] = planes[3 + k].data();
    valid.ss[k] = valid.ds[k] = int64_t(4 * sizeof(T));
  }
  valid.width = valid.height = 2;
  std::vector<T> before[3] = {planes[3], planes[4], planes[5]};
  auto untouched = [&] {
    for (size_t k = 0; k < 3; ++k)
      if (std::memcmp(planes[3 + k].data(), before[k].data(), 16 * sizeof(T)) != 0)
        return ::testing::AssertionFailure() << "plane " << k << " written";
    return ::testing::AssertionSuccess();
  };
  expectCheckOrder<PlanarArgs<T>>(
      valid,
      [fn](const PlanarArgs<T>& a) {
        const int32_t ss[3] = {int32_t(a.ss[0]), int32_t(a.ss[1]), int32_t(a.ss[2])};
        const int32_t ds[3] = {int32_t(a.ds[0]), int32_t(a.ds[1]), int32_t(a.ds[2])};
        return fn(a.srcArray ? a.src.data() : nullptr, a.srcSteps ? ss : nullptr, a.dstArray ? a.dst.data() : nullptr,
                  a.dstSteps ? ds : nullptr, RoiSize{int32_t(a.width), int32_t(a.height)});
      },
      planarCases<T>(false), untouched);
  expectCheckOrder<PlanarArgs<T>>(
      valid,
      [fnL](const PlanarArgs<T>& a) {
        return fnL(a.srcArray ? a.src.data() : nullptr, a.srcSteps ? a.ss.data() : nullptr,
                   a.dstArray ? a.dst.data() : nullptr, a.dstSteps ? a.ds.data() : nullptr,
                   RoiSizeL{a.width, a.height});
      },
      planarCases<T>(true), untouched);
  // Steps are not checked: zero and negative ones are taken as they are.
  const int32_t ss[3] = {0, -int32_t(sizeof(T)), 0}, ds[3] = {0, 0, 0};
  const T* s[3] = {valid.src[0] + 4, valid.src[1] + 4, valid.src[2] + 4};
  EXPECT_EQ(fn(s, ss, valid.dst.data(), ds, RoiSize{2, 2}), StatusOk);
}

TEST(LabChecks, Planar) {
  expectPlanarChecks<float>(zoriRGBToLab_32f_P3R, zoriRGBToLab_32f_P3R_L);
  expectPlanarChecks<double>(zoriRGBToLab_64f_P3R, zoriRGBToLab_64f_P3R_L);
  expectPlanarChecks<float>(zoriLabToRGB_32f_P3R, zoriLabToRGB_32f_P3R_L);
  expectPlanarChecks<double>(zoriLabToRGB_64f_P3R, zoriLabToRGB_64f_P3R_L);
}

TEST(LabChecks, NoAllocation) {
  std::vector<float> a(3 * 40 * 2, 0.5f), b(a.size());
  EXPECT_NO_ALLOCATION(zoriRGBToLab_32f_C3R(a.data(), 480, b.data(), 480, RoiSize{40, 2}));
  EXPECT_NO_ALLOCATION(zoriLabToRGB_32f_C3R(a.data(), 480, b.data(), 480, RoiSize{40, 2}));
  const float* s[3] = {a.data(), a.data() + 80, a.data() + 160};
  float* d[3] = {b.data(), b.data() + 80, b.data() + 160};
  const int64_t steps[3] = {160, 160, 160};
  EXPECT_NO_ALLOCATION(zoriLabToRGB_32f_P3R_L(s, steps, d, steps, RoiSizeL{40, 2}));
  EXPECT_NO_ALLOCATION(zoriRGBToLab_32f_P3R_L(s, steps, d, steps, RoiSizeL{40, 2}));
}

}  // namespace
}  // namespace zorcc::test

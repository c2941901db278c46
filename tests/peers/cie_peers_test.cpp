// CIE Lab (and LUV) against OpenCV's cvtColor with the linear-RGB codes
// (COLOR_LRGB2Lab and the like: our conversions remove no gamma, OpenCV's
// COLOR_RGB2Lab does): each case states the largest difference measured over
// its input and why the two differ at all, and a planted fault (R and B
// exchanged) must push the difference past it.
#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "support/random.h"
#include "zorcc.h"

namespace zorcc::peers {
namespace {

constexpr int kW = 256, kH = 64;

using Diff = std::array<double, 3>;

// Largest difference per channel, optionally only where `mask` is set.
Diff maxDiff(const cv::Mat& a, const cv::Mat& b, const cv::Mat& mask = cv::Mat()) {
  Diff d{0, 0, 0};
  cv::Mat fa, fb;
  a.convertTo(fa, CV_64FC3);
  b.convertTo(fb, CV_64FC3);
  for (int y = 0; y < a.rows; ++y)
    for (int x = 0; x < a.cols; ++x) {
      if (!mask.empty() && !mask.at<uint8_t>(y, x)) continue;
      const auto pa = fa.at<cv::Vec3d>(y, x), pb = fb.at<cv::Vec3d>(y, x);
      for (int c = 0; c < 3; ++c) d[size_t(c)] = std::max(d[size_t(c)], std::abs(pa[c] - pb[c]));
    }
  return d;
}
bool within(const Diff& d, const Diff& tol) { return d[0] <= tol[0] && d[1] <= tol[1] && d[2] <= tol[2]; }
std::string show(const Diff& d) {
  return std::to_string(d[0]) + ", " + std::to_string(d[1]) + ", " + std::to_string(d[2]);
}

// Random RGB with every channel in [lo, 255] (8u) or [lo/255, 1] (32f).
cv::Mat randomRgb(int type, uint64_t seed, int lo = 0) {
  cv::Mat bytes(kH, kW, CV_8UC3);
  zorcc::test::fillRandom(bytes.data, bytes.total() * bytes.elemSize(), seed);
  for (size_t i = 0; i < bytes.total() * 3; ++i) bytes.data[i] = uint8_t(lo + bytes.data[i] * (255 - lo) / 255);
  if (type == CV_8UC3) return bytes;
  cv::Mat f;
  bytes.convertTo(f, type, 1.0 / 255);
  return f;
}

cv::Mat swapRedBlue(const cv::Mat& m) {
  cv::Mat out;
  cv::cvtColor(m, out, cv::COLOR_RGB2BGR);
  return out;
}

template <typename T>
cv::Mat ours(StatusCode (*fn)(const T*, int32_t, T*, int32_t, RoiSize), const cv::Mat& src) {
  cv::Mat dst(src.rows, src.cols, src.type());
  EXPECT_EQ(fn(src.ptr<T>(), int32_t(src.step), dst.ptr<T>(), int32_t(dst.step), RoiSize{src.cols, src.rows}),
            StatusOk);
  return dst;
}

// RGB to Lab, 8u. Measured 1, 1, 1: OpenCV interpolates its cube root in a
// fixed-point table and rounds; the codes agree within one.
TEST(LabPeers, RgbToLab8u) {
  const Diff tol{1, 1, 1};
  const cv::Mat src = randomRgb(CV_8UC3, 11);
  cv::Mat ref;
  cv::cvtColor(src, ref, cv::COLOR_LRGB2Lab);
  const Diff d = maxDiff(ours<uint8_t>(zoriRGBToLab_8u_C3R, src), ref);
  EXPECT_TRUE(within(d, tol)) << show(d);
  const Diff planted = maxDiff(ours<uint8_t>(zoriRGBToLab_8u_C3R, swapRedBlue(src)), ref);
  EXPECT_FALSE(within(planted, tol)) << show(planted);
}

// RGB to Lab, 32f. Measured 1.5e-5, 3.7e-4, 7.0e-3: OpenCV takes its cube
// root from a spline table (off by a few 1e-5 in f, which b scales by 200),
// ours from the power function.
TEST(LabPeers, RgbToLab32f) {
  const Diff tol{3e-5, 1e-3, 1e-2};
  const cv::Mat src = randomRgb(CV_32FC3, 12);
  cv::Mat ref;
  cv::cvtColor(src, ref, cv::COLOR_LRGB2Lab);
  const Diff d = maxDiff(ours<float>(zoriRGBToLab_32f_C3R, src), ref);
  EXPECT_TRUE(within(d, tol)) << show(d);
  const Diff planted = maxDiff(ours<float>(zoriRGBToLab_32f_C3R, swapRedBlue(src)), ref);
  EXPECT_FALSE(within(planted, tol)) << show(planted);
}

// Lab to RGB from OpenCV's Lab of colors whose X/Xn, Y and Z/Zn all lie above
// the threshold (every channel at least 40 of 255): OpenCV's inverse takes
// the linear segment below it, ours always cubes. 8u measured 1, 1, 1:
// rounding of the decoded values; 32f measured 1e-6: single-precision
// rounding.
TEST(LabPeers, LabToRgb8u) {
  const Diff tol{1, 1, 1};
  cv::Mat lab, ref;
  cv::cvtColor(randomRgb(CV_8UC3, 13, 40), lab, cv::COLOR_LRGB2Lab);
  cv::cvtColor(lab, ref, cv::COLOR_Lab2LRGB);
  const Diff d = maxDiff(ours<uint8_t>(zoriLabToRGB_8u_C3R, lab), ref);
  EXPECT_TRUE(within(d, tol)) << show(d);
  const Diff planted = maxDiff(swapRedBlue(ours<uint8_t>(zoriLabToRGB_8u_C3R, lab)), ref);
  EXPECT_FALSE(within(planted, tol)) << show(planted);
}

TEST(LabPeers, LabToRgb32f) {
  const Diff tol{3e-6, 3e-6, 3e-6};
  cv::Mat lab, ref;
  cv::cvtColor(randomRgb(CV_32FC3, 14, 40), lab, cv::COLOR_LRGB2Lab);
  cv::cvtColor(lab, ref, cv::COLOR_Lab2LRGB);
  const Diff d = maxDiff(ours<float>(zoriLabToRGB_32f_C3R, lab), ref);
  EXPECT_TRUE(within(d, tol)) << show(d);
  const Diff planted = maxDiff(swapRedBlue(ours<float>(zoriLabToRGB_32f_C3R, lab)), ref);
  EXPECT_FALSE(within(planted, tol)) << show(planted);
}

// LUV: both code 8u LUV the same way (L 255/100, u (u + 134) 255/354,
// v (v + 140) 255/262).

// RGB to LUV, 8u. Measured 1, 1, 1: OpenCV interpolates its cube root in a
// table and rounds its codes, we truncate them.
TEST(LuvPeers, RgbToLuv8u) {
  const Diff tol{1, 1, 1};
  const cv::Mat src = randomRgb(CV_8UC3, 21);
  cv::Mat ref;
  cv::cvtColor(src, ref, cv::COLOR_LRGB2Luv);
  const Diff d = maxDiff(ours<uint8_t>(zoriRGBToLUV_8u_C3R, src), ref);
  EXPECT_TRUE(within(d, tol)) << show(d);
  const Diff planted = maxDiff(ours<uint8_t>(zoriRGBToLUV_8u_C3R, swapRedBlue(src)), ref);
  EXPECT_FALSE(within(planted, tol)) << show(planted);
  // Our BGR form on OpenCV's BGR order gives the same codes.
  EXPECT_TRUE(within(maxDiff(ours<uint8_t>(zoriBGRToLUV_8u_C3R, swapRedBlue(src)), ref), tol));
}

// RGB to LUV, 32f. Measured 8.0e-4, 1.2e-3, 1.3e-3: the cube root from a
// table and a series here (within 4e-4 of the true L), from a spline in
// OpenCV, and OpenCV's u'n, v'n derived from its white rather than the
// constants 0.197839, 0.468342, a difference 13 L scales up.
TEST(LuvPeers, RgbToLuv32f) {
  const Diff tol{1.2e-3, 2e-3, 2e-3};
  const cv::Mat src = randomRgb(CV_32FC3, 22);
  cv::Mat ref;
  cv::cvtColor(src, ref, cv::COLOR_LRGB2Luv);
  const Diff d = maxDiff(ours<float>(zoriRGBToLUV_32f_C3R, src), ref);
  EXPECT_TRUE(within(d, tol)) << show(d);
  const Diff planted = maxDiff(ours<float>(zoriRGBToLUV_32f_C3R, swapRedBlue(src)), ref);
  EXPECT_FALSE(within(planted, tol)) << show(planted);
}

// LUV to RGB from OpenCV's LUV of colors with every channel at least 8 of
// 255 (inside the gamut, away from black). 8u measured 1, 1, 1: our groups
// truncate after an unrefined reciprocal, OpenCV rounds. 32f measured
// 7e-6, 2e-6, 4e-6: single-precision rounding and the two u'n, v'n.
TEST(LuvPeers, LuvToRgb8u) {
  const Diff tol{1, 1, 1};
  cv::Mat luv, ref;
  cv::cvtColor(randomRgb(CV_8UC3, 23, 8), luv, cv::COLOR_LRGB2Luv);
  cv::cvtColor(luv, ref, cv::COLOR_Luv2LRGB);
  const Diff d = maxDiff(ours<uint8_t>(zoriLUVToRGB_8u_C3R, luv), ref);
  EXPECT_TRUE(within(d, tol)) << show(d);
  const Diff planted = maxDiff(swapRedBlue(ours<uint8_t>(zoriLUVToRGB_8u_C3R, luv)), ref);
  EXPECT_FALSE(within(planted, tol)) << show(planted);
  EXPECT_TRUE(within(maxDiff(swapRedBlue(ours<uint8_t>(zoriLUVToBGR_8u_C3R, luv)), ref), tol));
}

TEST(LuvPeers, LuvToRgb32f) {
  const Diff tol{1.5e-5, 5e-6, 1e-5};
  cv::Mat luv, ref;
  cv::cvtColor(randomRgb(CV_32FC3, 24, 8), luv, cv::COLOR_LRGB2Luv);
  cv::cvtColor(luv, ref, cv::COLOR_Luv2LRGB);
  const Diff d = maxDiff(ours<float>(zoriLUVToRGB_32f_C3R, luv), ref);
  EXPECT_TRUE(within(d, tol)) << show(d);
  const Diff planted = maxDiff(swapRedBlue(ours<float>(zoriLUVToRGB_32f_C3R, luv)), ref);
  EXPECT_FALSE(within(planted, tol)) << show(planted);
}

}  // namespace
}  // namespace zorcc::peers

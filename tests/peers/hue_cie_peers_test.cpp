// HLS against OpenCV's cvtColor: each case states the largest difference
// measured over its input and why the two differ at all, and a planted fault
// (R and B exchanged in our input) must push the difference past it.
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

// Largest difference per channel; `wrap` > 0 makes channel 0 circular.
using Diff = std::array<double, 3>;

Diff maxDiff(const cv::Mat& a, const cv::Mat& b, double scaleA, double scaleB, double wrap = 0) {
  Diff d{0, 0, 0};
  cv::Mat fa, fb;
  a.convertTo(fa, CV_64FC3);
  b.convertTo(fb, CV_64FC3);
  for (int y = 0; y < a.rows; ++y)
    for (int x = 0; x < a.cols; ++x) {
      const auto pa = fa.at<cv::Vec3d>(y, x), pb = fb.at<cv::Vec3d>(y, x);
      for (int c = 0; c < 3; ++c) {
        const double sa = c == 0 ? scaleA : 1, sb = c == 0 ? scaleB : 1;
        double v = std::abs(pa[c] * sa - pb[c] * sb);
        if (c == 0 && wrap > 0) v = std::min(v, wrap - v);
        d[size_t(c)] = std::max(d[size_t(c)], v);
      }
    }
  return d;
}

bool within(const Diff& d, const Diff& tol) { return d[0] <= tol[0] && d[1] <= tol[1] && d[2] <= tol[2]; }

std::string show(const Diff& d) {
  return std::to_string(d[0]) + ", " + std::to_string(d[1]) + ", " + std::to_string(d[2]);
}

cv::Mat randomImage(int type, uint64_t seed) {
  cv::Mat m(kH, kW, type);
  zorcc::test::fillRandom(m.data, m.total() * m.elemSize(), seed);
  if (m.depth() == CV_32F) {
    cv::Mat bytes(kH, kW, CV_8UC3);
    zorcc::test::fillRandom(bytes.data, bytes.total() * bytes.elemSize(), seed + 1);
    bytes.convertTo(m, type, 1.0 / 255);
  }
  return m;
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

// 8u RGB to HLS against COLOR_RGB2HLS_FULL, hue compared in degrees.
// Measured 2.12 degrees, 1, 1: OpenCV scales the hue by 256/360 and rounds
// all three codes; we scale by 255/360 and truncate (the groups with the
// reciprocal estimate). Allowed: two hue codes of either scale (2.9
// degrees), L one code, S two (the estimate's bits differ between
// processors).
TEST(HlsPeers, RgbToHls8u) {
  const Diff tol{2.9, 1, 2};
  const cv::Mat src = randomImage(CV_8UC3, 1);
  cv::Mat ref;
  cv::cvtColor(src, ref, cv::COLOR_RGB2HLS_FULL);
  const Diff d = maxDiff(ours<uint8_t>(zoriRGBToHLS_8u_C3R, src), ref, 360.0 / 255, 360.0 / 256, 360);
  EXPECT_TRUE(within(d, tol)) << show(d);
  const Diff planted = maxDiff(ours<uint8_t>(zoriRGBToHLS_8u_C3R, swapRedBlue(src)), ref, 360.0 / 255, 360.0 / 256, 360);
  EXPECT_FALSE(within(planted, tol)) << show(planted);
}

// 8u HLS to RGB against OpenCV's float COLOR_HLS2RGB fed the same codes
// (hue code * 360/255 degrees, L and S codes / 255), times 255: the 8-bit
// OpenCV form reads hue codes on a 256 scale and cannot take ours.
// Measured 1, 1, 1 (plus float rounding): we truncate.
TEST(HlsPeers, HlsToRgb8u) {
  const Diff tol{1.0001, 1.0001, 1.0001};
  const cv::Mat src = randomImage(CV_8UC3, 2);
  cv::Mat f;
  src.convertTo(f, CV_32FC3, 1.0 / 255);
  f = f.mul(cv::Scalar(360, 1, 1));
  cv::Mat ref;
  cv::cvtColor(f, ref, cv::COLOR_HLS2RGB);
  ref *= 255;
  const Diff d = maxDiff(ours<uint8_t>(zoriHLSToRGB_8u_C3R, src), ref, 1, 1);
  EXPECT_TRUE(within(d, tol)) << show(d);
  const Diff planted = maxDiff(swapRedBlue(ours<uint8_t>(zoriHLSToRGB_8u_C3R, src)), ref, 1, 1);
  EXPECT_FALSE(within(planted, tol)) << show(planted);
}

// 32f RGB to HLS against COLOR_RGB2HLS (hue in degrees there, a fraction of
// a turn here). Measured 4.9e-5 degrees, 0, 0: single-precision rounding
// of a different operation order in the hue.
TEST(HlsPeers, RgbToHls32f) {
  const Diff tol{1e-4, 1e-6, 1e-6};
  const cv::Mat src = randomImage(CV_32FC3, 3);
  cv::Mat ref;
  cv::cvtColor(src, ref, cv::COLOR_RGB2HLS);
  const Diff d = maxDiff(ours<float>(zoriRGBToHLS_32f_C3R, src), ref, 360, 1, 360);
  EXPECT_TRUE(within(d, tol)) << show(d);
  const Diff planted = maxDiff(ours<float>(zoriRGBToHLS_32f_C3R, swapRedBlue(src)), ref, 360, 1, 360);
  EXPECT_FALSE(within(planted, tol)) << show(planted);
}

// 32f HLS to RGB against COLOR_HLS2RGB. Measured 4.2e-7, 4.7e-7, 5.0e-7:
// rounding of a different operation order.
TEST(HlsPeers, HlsToRgb32f) {
  const Diff tol{2e-6, 2e-6, 2e-6};
  const cv::Mat src = randomImage(CV_32FC3, 4);
  cv::Mat deg = src.mul(cv::Scalar(360, 1, 1)), ref;
  cv::cvtColor(deg, ref, cv::COLOR_HLS2RGB);
  const Diff d = maxDiff(ours<float>(zoriHLSToRGB_32f_C3R, src), ref, 1, 1);
  EXPECT_TRUE(within(d, tol)) << show(d);
  const Diff planted = maxDiff(swapRedBlue(ours<float>(zoriHLSToRGB_32f_C3R, src)), ref, 1, 1);
  EXPECT_FALSE(within(planted, tol)) << show(planted);
}

}  // namespace
}  // namespace zorcc::peers

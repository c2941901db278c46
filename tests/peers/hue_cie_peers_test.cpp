// HLS, HSV and CIE XYZ against OpenCV's cvtColor: each case states the largest difference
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
#include <type_traits>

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
  if (m.depth() == CV_16U) {
    // Some pixels with equal channels and extremes among the random ones.
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; x += 7) m.at<cv::Vec3w>(y, x) = cv::Vec3w(65535, uint16_t(x * 97), 0);
  }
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


// 8u RGB to HSV against COLOR_RGB2HSV_FULL, hue compared in degrees.
// Measured 1.4 degrees, 1, 0: OpenCV scales the hue by 256/360 and rounds
// with its own integer reciprocals; ours scales by 255/360 with the
// reciprocal estimate. Allowed: two hue codes of either scale (2.9
// degrees), S two (the estimate's bits differ between processors), V
// exact.
TEST(HsvPeers, RgbToHsv8u) {
  const Diff tol{2.9, 2, 0};
  const cv::Mat src = randomImage(CV_8UC3, 5);
  cv::Mat ref;
  cv::cvtColor(src, ref, cv::COLOR_RGB2HSV_FULL);
  const Diff d = maxDiff(ours<uint8_t>(zoriRGBToHSV_8u_C3R, src), ref, 360.0 / 255, 360.0 / 256, 360);
  EXPECT_TRUE(within(d, tol)) << show(d);
  const Diff planted = maxDiff(ours<uint8_t>(zoriRGBToHSV_8u_C3R, swapRedBlue(src)), ref, 360.0 / 255, 360.0 / 256, 360);
  EXPECT_FALSE(within(planted, tol)) << show(planted);
}

// 8u HSV to RGB against OpenCV's float COLOR_HSV2RGB fed the same codes
// (hue code * 360/255 degrees, S and V codes / 255), times 255.
// Measured 0.5, 0.5, 0.5: we round p, q and t to nearest.
TEST(HsvPeers, HsvToRgb8u) {
  const Diff tol{0.5001, 0.5001, 0.5001};
  const cv::Mat src = randomImage(CV_8UC3, 6);
  cv::Mat f;
  src.convertTo(f, CV_32FC3, 1.0 / 255);
  f = f.mul(cv::Scalar(360, 1, 1));
  cv::Mat ref;
  cv::cvtColor(f, ref, cv::COLOR_HSV2RGB);
  ref *= 255;
  const Diff d = maxDiff(ours<uint8_t>(zoriHSVToRGB_8u_C3R, src), ref, 1, 1);
  EXPECT_TRUE(within(d, tol)) << show(d);
  const Diff planted = maxDiff(swapRedBlue(ours<uint8_t>(zoriHSVToRGB_8u_C3R, src)), ref, 1, 1);
  EXPECT_FALSE(within(planted, tol)) << show(planted);
}

// XYZ against COLOR_RGB2XYZ and COLOR_XYZ2RGB, the same matrices (the
// inverse fed OpenCV's forward result). 8u: measured 1, 1, 1 both ways:
// OpenCV rounds with its fixed-point weights, ours truncates with 15- and
// 16-bit (forward) or 13- and 16-bit (inverse) weights. 16u: measured
// 7, 7, 8 forward and 4, 3, 5 inverse: OpenCV's 16-bit path uses fixed-point
// weights (about 2^-13 relative), ours the float matrix, truncated. 32f:
// measured 6e-8, 1.2e-7, 6e-8 and 1.2e-7, 2.4e-7, 5.9e-7, rounding only;
// OpenCV does not clamp, so the inputs stay in 0..0.9 where our clamps
// (forward Z, every inverse channel) do not act.
template <typename T>
using Fn = StatusCode (*)(const T*, int32_t, T*, int32_t, RoiSize);
template <typename T>
struct XyzFns;
template <>
struct XyzFns<uint8_t> {
  static constexpr Fn<uint8_t> forward = zoriRGBToXYZ_8u_C3R, inverse = zoriXYZToRGB_8u_C3R;
};
template <>
struct XyzFns<uint16_t> {
  static constexpr Fn<uint16_t> forward = zoriRGBToXYZ_16u_C3R, inverse = zoriXYZToRGB_16u_C3R;
};
template <>
struct XyzFns<float> {
  static constexpr Fn<float> forward = zoriRGBToXYZ_32f_C3R, inverse = zoriXYZToRGB_32f_C3R;
};

template <typename T>
void expectXyzAgrees(int type, const Diff& fwdTol, const Diff& invTol) {
  cv::Mat src = randomImage(type, 7);
  if (src.depth() == CV_32F) src *= 0.9;
  cv::Mat ref, back;
  cv::cvtColor(src, ref, cv::COLOR_RGB2XYZ);
  const Diff d = maxDiff(ours<T>(XyzFns<T>::forward, src), ref, 1, 1);
  EXPECT_TRUE(within(d, fwdTol)) << "forward " << show(d);
  EXPECT_FALSE(within(maxDiff(ours<T>(XyzFns<T>::forward, swapRedBlue(src)), ref, 1, 1), fwdTol));
  // The inverse from OpenCV's XYZ of the same image.
  cv::cvtColor(ref, back, cv::COLOR_XYZ2RGB);
  const Diff e = maxDiff(ours<T>(XyzFns<T>::inverse, ref), back, 1, 1);
  EXPECT_TRUE(within(e, invTol)) << "inverse " << show(e);
  EXPECT_FALSE(within(maxDiff(swapRedBlue(ours<T>(XyzFns<T>::inverse, ref)), back, 1, 1), invTol));
}

TEST(XyzPeers, EightBit) { expectXyzAgrees<uint8_t>(CV_8UC3, {1, 1, 1}, {1, 1, 1}); }
TEST(XyzPeers, SixteenBit) { expectXyzAgrees<uint16_t>(CV_16UC3, {8, 8, 8}, {5, 5, 5}); }
TEST(XyzPeers, Float) { expectXyzAgrees<float>(CV_32FC3, {2e-7, 2e-7, 2e-7}, {1e-6, 1e-6, 1e-6}); }
}  // namespace
}  // namespace zorcc::peers

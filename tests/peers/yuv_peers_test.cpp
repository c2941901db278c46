// RGB to and from analog YUV against OpenCV's COLOR_RGB2YUV and
// COLOR_YUV2RGB, which implement the same model on pixel-order images
// (fixed point with 14-bit weights on its side). Every 4:4:4 export's output
// is brought to pixel order and compared with OpenCV's within a measured
// tolerance; with two channels of ours exchanged the comparison must fail.
#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/random.h"
#include "zorcc.h"

namespace {

constexpr int kW = 254, kH = 48;

// Random pixels, with rows of saturated and gray colors mixed in.
cv::Mat inputImage(uint64_t seed) {
  cv::Mat m(kH, kW, CV_8UC3);
  zorcc::test::Rng rng(seed);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      for (int c = 0; c < 3; ++c) {
        uint8_t v = rng.byte();
        if (y % 4 == 1) v = (rng.below(2) ? 255 : 0);
        if (y % 4 == 3) v = uint8_t(x);
        m.at<cv::Vec3b>(y, x)[c] = v;
      }
  return m;
}

// An export run on a pixel-order three-channel image, its result brought to
// pixel-order three channels.
using Run = std::function<cv::Mat(const cv::Mat& in)>;

// Interleaved image of ch channels (the fourth byte `fourth`) and back.
cv::Mat widen(const cv::Mat& m, int ch, uint8_t fourth) {
  cv::Mat out(m.rows, m.cols, CV_8UC(ch), cv::Scalar::all(fourth));
  for (int y = 0; y < m.rows; ++y)
    for (int x = 0; x < m.cols; ++x)
      for (int c = 0; c < 3; ++c) out.ptr<uint8_t>(y)[x * ch + c] = m.at<cv::Vec3b>(y, x)[c];
  return out;
}
cv::Mat narrow(const cv::Mat& m) {
  cv::Mat out(m.rows, m.cols, CV_8UC3);
  const int ch = m.channels();
  for (int y = 0; y < m.rows; ++y)
    for (int x = 0; x < m.cols; ++x)
      for (int c = 0; c < 3; ++c) out.at<cv::Vec3b>(y, x)[c] = m.ptr<uint8_t>(y)[x * ch + c];
  return out;
}
// Three (or four) planes sharing one step, and back.
struct PlaneImage {
  std::vector<cv::Mat> planes;
  uint8_t* ptr[4] = {};
  const uint8_t* cptr[4] = {};
  int32_t step = 0;
  explicit PlaneImage(const cv::Mat& m, int count = 3) {
    cv::split(m, planes);
    while (int(planes.size()) < count) planes.push_back(cv::Mat(m.rows, m.cols, CV_8UC1, cv::Scalar(0)));
    for (int i = 0; i < count; ++i) ptr[i] = planes[size_t(i)].data, cptr[i] = ptr[i];
    step = int32_t(planes[0].step);
  }
  cv::Mat merged() const {
    cv::Mat out;
    cv::merge(std::vector<cv::Mat>(planes.begin(), planes.begin() + 3), out);
    return out;
  }
};

struct Case {
  const char* name;
  bool inverse;
  std::array<int, 3> tolerance;  // largest difference measured, per channel
  Run run;
};

int32_t stepOf(const cv::Mat& m) { return int32_t(m.step); }

// Tolerances as measured. Forward: 1 code (our block forms floor each
// product, OpenCV rounds its 14-bit sums once), V 2 codes in the pixel-order
// AC4 export (its V rounds the difference and then floors the scaled one).
// Inverse: 1 code, G 2 codes where our block forms floor both G terms apart
// (the unit- and half-step forms) and OpenCV rounds once with 0.395 for
// the U weight of G where ours is 0.394.
const Case kCases[] = {
    {"zoriRGBToYUV_8u_C3R", false, {1, 1, 1},
     [](const cv::Mat& in) {
       cv::Mat out(in.size(), CV_8UC3);
       EXPECT_EQ(zoriRGBToYUV_8u_C3R(in.data, stepOf(in), out.data, stepOf(out), {kW, kH}), StatusOk);
       return out;
     }},
    {"zoriRGBToYUV_8u_AC4R", false, {1, 1, 2},
     [](const cv::Mat& in) {
       const cv::Mat src = widen(in, 4, 77);
       cv::Mat out(in.size(), CV_8UC4, cv::Scalar::all(0));
       EXPECT_EQ(zoriRGBToYUV_8u_AC4R(src.data, stepOf(src), out.data, stepOf(out), {kW, kH}), StatusOk);
       return narrow(out);
     }},
    {"zoriRGBToYUV_8u_C3P3R", false, {1, 1, 1},
     [](const cv::Mat& in) {
       PlaneImage out(in);
       EXPECT_EQ(zoriRGBToYUV_8u_C3P3R(in.data, stepOf(in), out.ptr, out.step, {kW, kH}), StatusOk);
       return out.merged();
     }},
    {"zoriRGBToYUV_8u_P3R", false, {1, 1, 1},
     [](const cv::Mat& in) {
       const PlaneImage src(in);
       PlaneImage out(in);
       EXPECT_EQ(zoriRGBToYUV_8u_P3R(src.cptr, src.step, out.ptr, out.step, {kW, kH}), StatusOk);
       return out.merged();
     }},
    {"zoriRGBToYUV_8u_AC4P4R", false, {1, 1, 1},
     [](const cv::Mat& in) {
       const cv::Mat src = widen(in, 4, 77);
       PlaneImage out(in, 4);
       EXPECT_EQ(zoriRGBToYUV_8u_AC4P4R(src.data, stepOf(src), out.ptr, out.step, {kW, kH}), StatusOk);
       return out.merged();
     }},
    {"zoriYUVToRGB_8u_C3R", true, {1, 2, 1},
     [](const cv::Mat& in) {
       cv::Mat out(in.size(), CV_8UC3);
       EXPECT_EQ(zoriYUVToRGB_8u_C3R(in.data, stepOf(in), out.data, stepOf(out), {kW, kH}), StatusOk);
       return out;
     }},
    {"zoriYUVToRGB_8u_AC4R", true, {1, 1, 1},
     [](const cv::Mat& in) {
       const cv::Mat src = widen(in, 4, 77);
       cv::Mat out(in.size(), CV_8UC4, cv::Scalar::all(0));
       EXPECT_EQ(zoriYUVToRGB_8u_AC4R(src.data, stepOf(src), out.data, stepOf(out), {kW, kH}), StatusOk);
       return narrow(out);
     }},
    {"zoriYUVToRGB_8u_C3C4R", true, {1, 1, 1},
     [](const cv::Mat& in) {
       cv::Mat out(in.size(), CV_8UC4);
       EXPECT_EQ(zoriYUVToRGB_8u_C3C4R(in.data, stepOf(in), out.data, stepOf(out), {kW, kH}, 9), StatusOk);
       return narrow(out);
     }},
    {"zoriYUVToRGB_8u_P3C3R", true, {1, 2, 1},
     [](const cv::Mat& in) {
       const PlaneImage src(in);
       cv::Mat out(in.size(), CV_8UC3);
       EXPECT_EQ(zoriYUVToRGB_8u_P3C3R(src.cptr, src.step, out.data, stepOf(out), {kW, kH}), StatusOk);
       return out;
     }},
    {"zoriYUVToRGB_8u_P3R", true, {1, 1, 1},
     [](const cv::Mat& in) {
       const PlaneImage src(in);
       PlaneImage out(in);
       EXPECT_EQ(zoriYUVToRGB_8u_P3R(src.cptr, src.step, out.ptr, out.step, {kW, kH}), StatusOk);
       return out.merged();
     }},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The largest difference per channel.
std::array<int, 3> maxDiff(const cv::Mat& a, const cv::Mat& b) {
  std::array<int, 3> d{};
  for (int y = 0; y < a.rows; ++y)
    for (int x = 0; x < a.cols; ++x)
      for (int c = 0; c < 3; ++c)
        d[size_t(c)] = std::max(d[size_t(c)], std::abs(int(a.at<cv::Vec3b>(y, x)[c]) - int(b.at<cv::Vec3b>(y, x)[c])));
  return d;
}

bool within(const std::array<int, 3>& d, const std::array<int, 3>& tol) {
  return d[0] <= tol[0] && d[1] <= tol[1] && d[2] <= tol[2];
}

class YuvPeers : public ::testing::TestWithParam<Case> {};

TEST_P(YuvPeers, AgreesWithOpenCvAndAPlantedFaultDoesNot) {
  const Case& c = GetParam();
  const cv::Mat in = inputImage(zorcc::test::seedOf(c.name));
  cv::Mat peer;
  cv::cvtColor(in, peer, c.inverse ? cv::COLOR_YUV2RGB : cv::COLOR_RGB2YUV);
  const cv::Mat ours = c.run(in);
  const auto d = maxDiff(ours, peer);
  EXPECT_TRUE(within(d, c.tolerance)) << "measured " << d[0] << ", " << d[1] << ", " << d[2];
  // The fault: channels 1 and 2 (U and V) of a YUV result, 0 and 2 (R and
  // B) of an RGB result, exchanged.
  cv::Mat faulty = ours.clone();
  const int a = c.inverse ? 0 : 1;
  for (int y = 0; y < faulty.rows; ++y)
    for (int x = 0; x < faulty.cols; ++x) std::swap(faulty.at<cv::Vec3b>(y, x)[a], faulty.at<cv::Vec3b>(y, x)[2]);
  EXPECT_FALSE(within(maxDiff(faulty, peer), c.tolerance));
}

INSTANTIATE_TEST_SUITE_P(Analog444, YuvPeers, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name).substr(4); });

}  // namespace

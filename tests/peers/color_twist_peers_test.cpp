// Color twist against OpenCV's cv::transform with the same matrix: 8u, 16u
// and 32f, three channels (3x4 matrix with constant terms), four channels
// with alpha passed through (OpenCV: a 4x5 matrix whose fourth row keeps
// channel 3) and the 4x4 float form. Each case states the largest difference
// measured and why the two sides differ; R and B exchanged in our input must
// break the agreement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <opencv2/core.hpp>
#include <string>

#include "support/random.h"
#include "zorcc.h"

namespace zorcc {
namespace {

constexpr int kW = 333, kH = 29;

cv::Mat randomImage(int type, uint64_t seed) {
  cv::Mat m(kH, kW, type);
  test::Rng rng(seed);
  const int n = kW * m.channels();
  for (int y = 0; y < kH; ++y)
    for (int i = 0; i < n; ++i) {
      switch (m.depth()) {
        case CV_8U:
          m.ptr<uint8_t>(y)[i] = rng.byte();
          break;
        case CV_16U:
          m.ptr<uint16_t>(y)[i] = uint16_t(rng.next() >> 48);
          break;
        default:
          m.ptr<float>(y)[i] = float(rng.next() >> 40) / float(1 << 24);
          break;
      }
    }
  return m;
}

// A BT.601-like RGB to YCbCr matrix with its offsets scaled to the type.
void ycbcrMatrix(float scale, float t[3][4]) {
  const float m[3][4] = {
      {0.299f, 0.587f, 0.114f, 0.0f}, {-0.168736f, -0.331264f, 0.5f, 0.5f}, {0.5f, -0.418688f, -0.081312f, 0.5f}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) t[i][j] = j == 3 ? m[i][j] * scale : m[i][j];
}

// The largest difference over the first `channels` channels: codes for the
// integer types, units of 2^-24 for floats (samples in 0..1).
double maxDifference(const cv::Mat& a, const cv::Mat& b, int channels) {
  double worst = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      for (int k = 0; k < channels; ++k) {
        double va = 0, vb = 0;
        const int i = x * a.channels() + k;
        switch (a.depth()) {
          case CV_8U:
            va = a.ptr<uint8_t>(y)[i], vb = b.ptr<uint8_t>(y)[i];
            break;
          case CV_16U:
            va = a.ptr<uint16_t>(y)[i], vb = b.ptr<uint16_t>(y)[i];
            break;
          default:
            va = a.ptr<float>(y)[i] * double(1 << 24), vb = b.ptr<float>(y)[i] * double(1 << 24);
            break;
        }
        worst = std::fmax(worst, std::fabs(va - vb));
      }
  return worst;
}

cv::Mat swapRB(const cv::Mat& m) {
  std::vector<cv::Mat> planes;
  cv::split(m, planes);
  std::swap(planes[0], planes[2]);
  cv::Mat out;
  cv::merge(planes, out);
  return out;
}

struct TwistCase {
  const char* ours;
  int type;
  float scale;       // of the constant terms
  double tolerance;  // measured largest difference
  const char* why;
  bool fourByFour;  // the 4x4 form (no constant terms)
  std::function<StatusCode(const cv::Mat& in, cv::Mat& out, const float (*t)[4])> run;
};

template <typename T>
T* ptr(cv::Mat& m) {
  return reinterpret_cast<T*>(m.data);
}
template <typename T>
const T* cptr(const cv::Mat& m) {
  return reinterpret_cast<const T*>(m.data);
}
int step(const cv::Mat& m) { return int(m.step[0]); }

// In-place exports run on a copy of the input.
template <typename T, StatusCode (*F)(T*, int32_t, RoiSize, const float (*)[4])>
StatusCode inPlace(const cv::Mat& in, cv::Mat& out, const float (*t)[4]) {
  in.copyTo(out);
  return F(ptr<T>(out), step(out), {kW, kH}, t);
}
template <typename T, StatusCode (*F)(const T*, int32_t, T*, int32_t, RoiSize, const float (*)[4])>
StatusCode separate(const cv::Mat& in, cv::Mat& out, const float (*t)[4]) {
  out.create(in.size(), in.type());
  return F(cptr<T>(in), step(in), ptr<T>(out), step(out), {kW, kH}, t);
}

// 8u C3: measured 1. OpenCV's three-channel 8-bit transform works in fixed
// point; ours rounds the single-precision sum (within 0.5 of the exact sum).
constexpr char kFixed[] = "OpenCV: fixed-point 8-bit transform; ours: rounded float sum";
// 8u AC4: measured 0. OpenCV's four-channel 8-bit transform sums in single
// precision and rounds to nearest, as ours does, and no sum of this input
// lies close enough to a half for the association order to matter.
constexpr char kFloat8[] = "both round a single-precision sum";
// 16u: measured 1. Both sum in single precision and round; the sums are
// associated differently, which moves results that lie near a half.
constexpr char kOrder16[] = "another association order of the float sum, then rounding";
// 32f: measured 2 units of 2^-24 (samples in 0..1, constants 0.5).
constexpr char kOrder32[] = "another association order of the float sum";

const TwistCase kCases[] = {
    {"zoriColorTwist32f_8u_C3R", CV_8UC3, 255, 1, kFixed, false, separate<uint8_t, zoriColorTwist32f_8u_C3R>},
    {"zoriColorTwist32f_8u_AC4IR", CV_8UC4, 255, 0, kFloat8, false, inPlace<uint8_t, zoriColorTwist32f_8u_AC4IR>},
    {"zoriColorTwist32f_16u_C3R", CV_16UC3, 65535, 1, kOrder16, false, separate<uint16_t, zoriColorTwist32f_16u_C3R>},
    {"zoriColorTwist32f_16u_AC4IR", CV_16UC4, 65535, 1, kOrder16, false,
     inPlace<uint16_t, zoriColorTwist32f_16u_AC4IR>},
    {"zoriColorTwist_32f_C3R", CV_32FC3, 1, 2, kOrder32, false, separate<float, zoriColorTwist_32f_C3R>},
    {"zoriColorTwist_32f_AC4IR", CV_32FC4, 1, 2, kOrder32, false, inPlace<float, zoriColorTwist_32f_AC4IR>},
    {"zoriColorTwist_32f_C4R", CV_32FC4, 1, 2, kOrder32, true, separate<float, zoriColorTwist_32f_C4R>},
};

struct Outputs {
  cv::Mat input, ours, peer;
  float t[4][4] = {};
};

// OpenCV's matrix: 3x4, 4x5 with the fourth row keeping channel 3, or 4x4.
cv::Mat peerMatrix(const TwistCase& c, const float t[4][4]) {
  const int cn = CV_MAT_CN(c.type);
  if (c.fourByFour) return cv::Mat(4, 4, CV_32F, const_cast<float*>(&t[0][0])).clone();
  cv::Mat m = cv::Mat::zeros(cn, cn + 1, CV_32F);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m.at<float>(i, j) = t[i][j];
    m.at<float>(i, cn) = t[i][3];
  }
  if (cn == 4) m.at<float>(3, 3) = 1.0f;
  return m;
}

Outputs runBoth(const TwistCase& c) {
  Outputs o;
  o.input = randomImage(c.type, test::seedOf(c.ours));
  float t3[3][4];
  ycbcrMatrix(c.scale, t3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) o.t[i][j] = t3[i][j];
  if (c.fourByFour) {
    o.t[0][3] = 0.25f, o.t[1][3] = -0.5f, o.t[2][3] = 0.125f;
    o.t[3][0] = 0.1f, o.t[3][1] = 0.2f, o.t[3][2] = 0.3f, o.t[3][3] = 0.4f;
  }
  EXPECT_EQ(c.run(o.input, o.ours, o.t), StatusOk);
  cv::transform(o.input, o.peer, peerMatrix(c, o.t));
  return o;
}

TEST(ColorTwistPeers, AgreesWithOpenCVTransform) {
  for (const TwistCase& c : kCases) {
    SCOPED_TRACE(std::string(c.ours) + ": " + c.why);
    const Outputs o = runBoth(c);
    EXPECT_LE(maxDifference(o.ours, o.peer, CV_MAT_CN(c.type)), c.tolerance);
  }
}

TEST(ColorTwistPeers, CatchesExchangedChannels) {
  for (const TwistCase& c : kCases) {
    SCOPED_TRACE(c.ours);
    Outputs o = runBoth(c);
    cv::Mat swapped;
    ASSERT_EQ(c.run(swapRB(o.input), swapped, o.t), StatusOk);
    EXPECT_GT(maxDifference(swapped, o.peer, 3), c.tolerance);
  }
}

}  // namespace
}  // namespace zorcc

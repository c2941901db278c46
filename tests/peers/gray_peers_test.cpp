// Color to gray and gray to color against OpenCV's cvtColor (RGB2GRAY,
// RGBA2GRAY, GRAY2RGB, GRAY2RGBA) in 8u, 16u and 32f. Each case states the
// largest difference measured and why the two sides differ at all; a planted
// fault (R and B exchanged in our input, or another alpha) must break the
// agreement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "support/random.h"
#include "zorcc.h"

namespace zorcc {
namespace {

// Odd width (every block and tail), several rows, rows padded.
constexpr int kW = 333, kH = 37;

cv::Mat randomImage(int type, uint64_t seed) {
  cv::Mat m(kH, kW, type);
  test::Rng rng(seed);
  const int n = kW * m.channels();
  for (int y = 0; y < kH; ++y) {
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
          break;  // 0..1
      }
    }
  }
  return m;
}

// The largest difference between two matrices of one type, in codes (8u,
// 16u) or in units of 2^-24 (32f samples in 0..1: about one ulp of 1.0 / 2).
double maxDifference(const cv::Mat& a, const cv::Mat& b) {
  cv::Mat da, db;
  a.convertTo(da, CV_64F);
  b.convertTo(db, CV_64F);
  double diff = cv::norm(da, db, cv::NORM_INF);
  if (a.depth() == CV_32F) diff *= double(1 << 24);
  return diff;
}

// R and B exchanged.
cv::Mat swapRB(const cv::Mat& m) {
  cv::Mat out;
  cv::cvtColor(m, out, m.channels() == 3 ? cv::COLOR_RGB2BGR : cv::COLOR_RGBA2BGRA);
  return out;
}

using Ours = std::function<StatusCode(const cv::Mat& src, cv::Mat& dst)>;

struct GrayCase {
  const char* ours;
  int srcType, dstType;
  int code;
  double tolerance;  // measured largest difference
  const char* why;
  Ours run;
};

template <typename T>
const T* cptr(const cv::Mat& m) {
  return reinterpret_cast<const T*>(m.data);
}
template <typename T>
T* ptr(cv::Mat& m) {
  return reinterpret_cast<T*>(m.data);
}

template <typename T, StatusCode (*F)(const T*, int32_t, T*, int32_t, RoiSize)>
StatusCode call(const cv::Mat& s, cv::Mat& d) {
  return F(cptr<T>(s), int32_t(s.step[0]), ptr<T>(d), int32_t(d.step[0]), {kW, kH});
}
template <typename T, StatusCode (*F)(const T*, int32_t, T*, int32_t, RoiSize, T), T Alpha>
StatusCode callAlpha(const cv::Mat& s, cv::Mat& d) {
  return F(cptr<T>(s), int32_t(s.step[0]), ptr<T>(d), int32_t(d.step[0]), {kW, kH}, Alpha);
}

// Measured 1 in every 8-bit case: OpenCV rounds one 14-bit fixed-point sum
// (4899, 9617, 1868), our block columns floor each Q15 term and can come out
// one below the exact sum.
constexpr char kFixed8[] = "OpenCV: one rounding of a 14-bit sum; ours: Q15 terms floored in blocks";
// Measured 1 (C3) and 2 (AC4): OpenCV's 16-bit fixed-point sum lies up to
// 1.5 codes from the exact weighted sum, our rounded float sum within 0.5.
constexpr char kFixed16[] = "OpenCV: fixed-point sum within 1.5 codes; ours: rounded float sum within 0.5";
// Measured up to 2 units of 2^-24 (samples in 0..1): the same weights,
// summed in another order (and with fused multiply-adds where OpenCV's
// dispatch has them).
constexpr char kFloat[] = "the same float weights, another order of the sum";

const GrayCase kGray[] = {
    {"zoriRGBToGray_8u_C3C1R", CV_8UC3, CV_8UC1, cv::COLOR_RGB2GRAY, 1, kFixed8, call<uint8_t, zoriRGBToGray_8u_C3C1R>},
    {"zoriRGBToGray_8u_AC4C1R", CV_8UC4, CV_8UC1, cv::COLOR_RGBA2GRAY, 1, kFixed8,
     call<uint8_t, zoriRGBToGray_8u_AC4C1R>},
    {"zoriRGBToGray_16u_C3C1R", CV_16UC3, CV_16UC1, cv::COLOR_RGB2GRAY, 2, kFixed16,
     call<uint16_t, zoriRGBToGray_16u_C3C1R>},
    {"zoriRGBToGray_16u_AC4C1R", CV_16UC4, CV_16UC1, cv::COLOR_RGBA2GRAY, 2, kFixed16,
     call<uint16_t, zoriRGBToGray_16u_AC4C1R>},
    {"zoriRGBToGray_32f_C3C1R", CV_32FC3, CV_32FC1, cv::COLOR_RGB2GRAY, 2, kFloat,
     call<float, zoriRGBToGray_32f_C3C1R>},
    {"zoriRGBToGray_32f_AC4C1R", CV_32FC4, CV_32FC1, cv::COLOR_RGBA2GRAY, 2, kFloat,
     call<float, zoriRGBToGray_32f_AC4C1R>},
};

// Gray to color copies: no difference, OpenCV's alpha being the type's
// maximum (255, 65535, 1.0).
const GrayCase kColor[] = {
    {"zoriGrayToRGB_8u_C1C3R", CV_8UC1, CV_8UC3, cv::COLOR_GRAY2RGB, 0, "copies",
     call<uint8_t, zoriGrayToRGB_8u_C1C3R>},
    {"zoriGrayToRGB_8u_C1C4R", CV_8UC1, CV_8UC4, cv::COLOR_GRAY2RGBA, 0, "copies",
     callAlpha<uint8_t, zoriGrayToRGB_8u_C1C4R, 255>},
    {"zoriGrayToRGB_16u_C1C3R", CV_16UC1, CV_16UC3, cv::COLOR_GRAY2RGB, 0, "copies",
     call<uint16_t, zoriGrayToRGB_16u_C1C3R>},
    {"zoriGrayToRGB_16u_C1C4R", CV_16UC1, CV_16UC4, cv::COLOR_GRAY2RGBA, 0, "copies",
     callAlpha<uint16_t, zoriGrayToRGB_16u_C1C4R, 65535>},
    {"zoriGrayToRGB_32f_C1C3R", CV_32FC1, CV_32FC3, cv::COLOR_GRAY2RGB, 0, "copies",
     call<float, zoriGrayToRGB_32f_C1C3R>},
    {"zoriGrayToRGB_32f_C1C4R", CV_32FC1, CV_32FC4, cv::COLOR_GRAY2RGBA, 0, "copies",
     callAlpha<float, zoriGrayToRGB_32f_C1C4R, 1.0f>},
};

struct Outputs {
  cv::Mat input, ours, peer;
};

Outputs runBoth(const GrayCase& c) {
  Outputs o;
  o.input = randomImage(c.srcType, test::seedOf(c.ours));
  o.ours = cv::Mat(kH, kW, c.dstType, cv::Scalar::all(0));
  EXPECT_EQ(c.run(o.input, o.ours), StatusOk);
  cv::cvtColor(o.input, o.peer, c.code);
  return o;
}

TEST(GrayPeers, ColorToGrayAgreesWithOpenCV) {
  for (const GrayCase& c : kGray) {
    SCOPED_TRACE(std::string(c.ours) + ": " + c.why);
    const Outputs o = runBoth(c);
    EXPECT_LE(maxDifference(o.ours, o.peer), c.tolerance);
  }
}

TEST(GrayPeers, ColorToGrayCatchesExchangedChannels) {
  for (const GrayCase& c : kGray) {
    SCOPED_TRACE(c.ours);
    const Outputs o = runBoth(c);
    cv::Mat swapped(kH, kW, c.dstType);
    ASSERT_EQ(c.run(swapRB(o.input), swapped), StatusOk);
    EXPECT_GT(maxDifference(swapped, o.peer), c.tolerance);
  }
}

TEST(GrayPeers, GrayToColorAgreesWithOpenCV) {
  for (const GrayCase& c : kColor) {
    SCOPED_TRACE(c.ours);
    const Outputs o = runBoth(c);
    EXPECT_EQ(maxDifference(o.ours, o.peer), 0.0);
    // Planted faults: another alpha; the source shifted by one pixel.
    if (CV_MAT_CN(c.dstType) == 4) {
      cv::Mat other, planes[4];
      cv::split(o.ours, planes);
      planes[3].setTo(cv::Scalar(0));
      cv::merge(planes, 4, other);
      EXPECT_GT(maxDifference(other, o.peer), c.tolerance);
    }
    const cv::Mat shifted = o.input(cv::Rect(1, 0, kW - 1, kH)).clone();
    cv::Mat fromShifted;
    cv::cvtColor(shifted, fromShifted, c.code);
    EXPECT_GT(maxDifference(o.ours(cv::Rect(0, 0, kW - 1, kH)), fromShifted), c.tolerance);
  }
}

}  // namespace
}  // namespace zorcc

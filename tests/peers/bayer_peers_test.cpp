// Demosaicing against the peers. CFAToRGB against OpenCV's bilinear Bayer
// conversion (COLOR_Bayer??2RGB) in 8u and 16u: OpenCV names its patterns
// otherwise, so a probe finds its code for each of our grids first; then,
// away from the borders, every sample that does not depend on the edge
// direction (green pixels, the own and diagonal colours of red and blue
// pixels, and green where the vertical and horizontal gradients tie) agrees.
// A planted fault (red and blue exchanged) must break the agreement.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "support/random.h"
#include "zorcc.h"

namespace zorcc {
namespace {

constexpr const char* kGridNames[4] = {"BGGR", "RGGB", "GBRG", "GRBG"};
char colourAt(int grid, int c, int r) { return kGridNames[grid][(c & 1) + 2 * (r & 1)]; }
int channelOf(char colour) { return colour == 'R' ? 0 : colour == 'G' ? 1 : 2; }

constexpr int kOpenCvBilinear[4] = {cv::COLOR_BayerBG2RGB, cv::COLOR_BayerGB2RGB, cv::COLOR_BayerRG2RGB,
                                    cv::COLOR_BayerGR2RGB};
constexpr const char* kOpenCvNames[4] = {"BayerBG", "BayerGB", "BayerRG", "BayerGR"};

template <typename T>
StatusCode ours(const cv::Mat& src, cv::Mat& dst, int grid) {
  const RoiRect roi{0, 0, src.cols, src.rows};
  const RoiSize size{src.cols, src.rows};
  if constexpr (sizeof(T) == 1)
    return zoriCFAToRGB_8u_C1C3R(src.ptr<uint8_t>(), roi, size, int32_t(src.step[0]), dst.ptr<uint8_t>(),
                                 int32_t(dst.step[0]), grid, 0);
  else
    return zoriCFAToRGB_16u_C1C3R(src.ptr<uint16_t>(), roi, size, int32_t(src.step[0]), dst.ptr<uint16_t>(),
                                  int32_t(dst.step[0]), grid, 0);
}

// The OpenCV code that turns a mosaic laid out in our `grid` back into its
// colours: a flat picture of three distinct colours, mosaicked, must come
// back in the middle.
int probeOpenCvCode(int grid) {
  const uint8_t colours[3] = {200, 100, 30};
  cv::Mat m(8, 8, CV_8UC1);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) m.at<uint8_t>(r, c) = colours[channelOf(colourAt(grid, c, r))];
  int found = -1;
  for (int k = 0; k < 4; ++k) {
    cv::Mat out;
    cv::cvtColor(m, out, kOpenCvBilinear[k]);
    const cv::Vec3b px = out.at<cv::Vec3b>(4, 4);
    if (px[0] == colours[0] && px[1] == colours[1] && px[2] == colours[2]) {
      EXPECT_EQ(found, -1) << "two OpenCV codes fit " << kGridNames[grid];
      found = k;
    }
  }
  EXPECT_NE(found, -1) << "no OpenCV code fits " << kGridNames[grid];
  return found;
}

TEST(BayerPeers, OpenCvPatternNames) {
  // Our grids name the cell at the origin; OpenCV's codes name the second
  // and third pixels of the second row. Printed for the record.
  for (int grid = 0; grid < 4; ++grid) {
    const int k = probeOpenCvCode(grid);
    if (k >= 0) std::printf("grid %s is OpenCV's %s\n", kGridNames[grid], kOpenCvNames[k]);
  }
}

// Mosaic samples: uniform, or from a few values so that gradients tie often.
template <typename T>
cv::Mat randomMosaic(int w, int h, bool fewValues, uint64_t seed) {
  cv::Mat m(h, w, sizeof(T) == 1 ? CV_8UC1 : CV_16UC1);
  test::Rng rng(seed);
  const uint32_t top = sizeof(T) == 1 ? 255 : 65535;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      m.at<T>(r, c) = T(fewValues ? (rng.below(3) == 0 ? top : rng.below(3) * (top / 7)) : rng.next() % (top + 1));
  return m;
}

struct Comparison {
  int64_t compared = 0;
  int64_t ties = 0;  // green at red or blue pixels compared
  int64_t largest = 0;
};

// Our output against OpenCV's over columns and rows 2 .. n - 3, on the
// samples that do not depend on the edge direction.
template <typename T>
Comparison compare(const cv::Mat& mosaic, const cv::Mat& oursOut, const cv::Mat& peer, int grid) {
  Comparison c;
  auto v = [&](int x, int y) { return int64_t(mosaic.at<T>(y, x)); };
  for (int y = 2; y < mosaic.rows - 2; ++y)
    for (int x = 2; x < mosaic.cols - 2; ++x) {
      const bool green = colourAt(grid, x, y) == 'G';
      const bool tie = !green && std::llabs(v(x, y - 2) - v(x, y + 2)) == std::llabs(v(x - 2, y) - v(x + 2, y));
      for (int ch = 0; ch < 3; ++ch) {
        if (!green && ch == 1 && !tie) continue;
        const int64_t a = oursOut.ptr<T>(y)[3 * x + ch], b = peer.ptr<T>(y)[3 * x + ch];
        c.largest = std::max(c.largest, int64_t(std::llabs(a - b)));
        ++c.compared;
        c.ties += !green && ch == 1;
      }
    }
  return c;
}

template <typename T>
void crossCheck(int tolerance) {
  const int W = 331, H = 41;
  for (int grid = 0; grid < 4; ++grid) {
    const int k = probeOpenCvCode(grid);
    ASSERT_GE(k, 0);
    for (bool fewValues : {false, true}) {
      SCOPED_TRACE(std::string(kGridNames[grid]) + (fewValues ? " few values" : " uniform"));
      const cv::Mat mosaic = randomMosaic<T>(W, H, fewValues, uint64_t(grid * 2 + fewValues + 1));
      cv::Mat mine(H, W, sizeof(T) == 1 ? CV_8UC3 : CV_16UC3), peer;
      ASSERT_EQ(ours<T>(mosaic, mine, grid), StatusOk);
      cv::cvtColor(mosaic, peer, kOpenCvBilinear[k]);
      const Comparison c = compare<T>(mosaic, mine, peer, grid);
      EXPECT_LE(c.largest, tolerance);
      if (fewValues) {
        EXPECT_GT(c.ties, 1000);
      }
      // Planted fault: red and blue exchanged in our output.
      cv::Mat swapped;
      cv::cvtColor(mine, swapped, cv::COLOR_RGB2BGR);
      EXPECT_GT(compare<T>(mosaic, swapped, peer, grid).largest, tolerance * 4 + 4);
    }
  }
}

// Measured: equal in every compared sample at both depths (the pair, four-
// and diagonal means round alike).
TEST(BayerPeers, CFAToRGB8uAgreesWithOpenCvBilinear) { crossCheck<uint8_t>(0); }
TEST(BayerPeers, CFAToRGB16uAgreesWithOpenCvBilinear) { crossCheck<uint16_t>(0); }

}  // namespace
}  // namespace zorcc

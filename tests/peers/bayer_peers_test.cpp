// Demosaicing against the peers. CFAToRGB against OpenCV's bilinear Bayer
// conversion (COLOR_Bayer??2RGB) in 8u and 16u: OpenCV names its patterns
// otherwise, so a probe finds its code for each of our grids first; then,
// away from the borders, every sample that does not depend on the edge
// direction (green pixels, the own and diagonal colours of red and blue
// pixels, and green where the vertical and horizontal gradients tie) agrees.
// A planted fault (red and blue exchanged) must break the agreement.
//
// CFAToBGRA_VNG against LibRaw's VNG (open_bayer on the mosaic, raw colour,
// unit gamma, no scaling, user_qual 1) on a mosaicked photo-like picture:
// the two VNG variants weigh their gradients differently, so they agree
// statistically away from the borders, not bit for bit.
#include <gtest/gtest.h>
#include <libraw/libraw.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <memory>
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

// ---------------------------------------------------------------------------
// VNG against LibRaw
// ---------------------------------------------------------------------------

// A photo-like RGB picture of 16-bit samples: smooth shading, discs and bars
// with sharp edges in other colours, fine texture and a little noise.
struct Picture16 {
  int W, H;
  std::vector<std::array<uint16_t, 3>> rgb;
  const std::array<uint16_t, 3>& at(int c, int r) const { return rgb[size_t(r) * size_t(W) + size_t(c)]; }
};

Picture16 photoLike(int W, int H) {
  Picture16 p{W, H, std::vector<std::array<uint16_t, 3>>(size_t(W) * size_t(H))};
  test::Rng rng(11);
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W; ++c) {
      double v[3] = {0.35 + 0.3 * c / W, 0.45 + 0.2 * std::sin(r * 0.05), 0.3 + 0.25 * r / H};
      const double dx = c - W * 0.3, dy = r - H * 0.4, dx2 = c - W * 0.7, dy2 = r - H * 0.6;
      if (dx * dx + dy * dy < 0.05 * W * W) v[0] = 0.85, v[1] = 0.3, v[2] = 0.2;          // a red disc
      if (dx2 * dx2 + dy2 * dy2 < 0.02 * W * W) v[0] = 0.15, v[1] = 0.6, v[2] = 0.8;       // a blue disc
      if ((c / 24) % 5 == 2 && r > H / 8 && r < H / 3) v[0] = v[1] = v[2] = 0.9;          // white bars
      const double texture = 0.04 * std::sin(c * 0.9) * std::sin(r * 1.1);
      for (int k = 0; k < 3; ++k) {
        const double noisy = v[k] + texture + (double(rng.below(2001)) - 1000.0) * 0.000005;
        p.rgb[size_t(r) * size_t(W) + size_t(c)][size_t(k)] = uint16_t(std::lround(std::clamp(noisy, 0.0, 1.0) * 65535));
      }
    }
  return p;
}

struct Agreement {
  int64_t samples = 0;
  int64_t within[4] = {};  // within 1, 4, 16 and 64 codes (at 8 bits; 16-bit differences are scaled to 8 bits)
  double meanAbs = 0;
};

// Our BGRA against LibRaw's RGB, away from the borders.
Agreement agreement(const std::vector<uint16_t>& oursBgra, const ushort (*theirs)[4], int W, int H, double toEight,
                    bool swapOurs) {
  Agreement a;
  double sum = 0;
  const int margin = 8;
  for (int r = margin; r < H - margin; ++r)
    for (int c = margin; c < W - margin; ++c)
      for (int k = 0; k < 3; ++k) {
        const int mine = oursBgra[(size_t(r) * size_t(W) + size_t(c)) * 4 + size_t(swapOurs ? k : 2 - k)];
        const double d = std::fabs(double(mine) - double(theirs[size_t(r) * size_t(W) + size_t(c)][k])) * toEight;
        ++a.samples;
        sum += d;
        const double limits[4] = {1, 4, 16, 64};
        for (int i = 0; i < 4; ++i) a.within[i] += d <= limits[i];
      }
  a.meanAbs = sum / double(a.samples);
  return a;
}

// LibRaw's VNG of an RGGB mosaic of 16-bit samples: raw colour, unit gamma,
// no white balance, no brightening, black 0, saturation 65535.
std::unique_ptr<LibRaw> libRawVng(std::vector<uint16_t>& mosaic, int W, int H) {
  auto raw = std::make_unique<LibRaw>();
  libraw_output_params_t& p = raw->imgdata.params;
  p.user_qual = 1;
  p.output_color = 0;
  p.gamm[0] = p.gamm[1] = 1.0;
  p.no_auto_bright = 1;
  p.use_camera_wb = p.use_auto_wb = 0;
  for (float& m : p.user_mul) m = 1.0f;
  p.user_black = 0;
  p.user_sat = 65535;
  p.output_bps = 16;
  EXPECT_EQ(raw->open_bayer(reinterpret_cast<unsigned char*>(mosaic.data()), unsigned(mosaic.size() * 2),
                            ushort(W), ushort(H), 0, 0, 0, 0, 0, LIBRAW_OPENBAYER_RGGB, 0, 0, 0),
            LIBRAW_SUCCESS);
  EXPECT_EQ(raw->unpack(), LIBRAW_SUCCESS);
  EXPECT_EQ(raw->dcraw_process(), LIBRAW_SUCCESS);
  EXPECT_EQ(int(raw->imgdata.sizes.iwidth), W);
  EXPECT_EQ(int(raw->imgdata.sizes.iheight), H);
  return raw;
}

void vngCrossCheck(bool eightBit) {
  const int W = 320, H = 240;
  const Picture16 pic = photoLike(W, H);
  // The mosaic in RGGB; 8-bit samples are the top byte, handed to LibRaw as
  // 16-bit values 0..255.
  std::vector<uint16_t> mosaic(size_t(W) * size_t(H));
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W; ++c) {
      const uint16_t v = pic.at(c, r)[size_t(channelOf(colourAt(BayerRGGB, c, r)))];
      mosaic[size_t(r) * size_t(W) + size_t(c)] = eightBit ? uint16_t(v >> 8) : v;
    }
  std::vector<uint16_t> ours(size_t(W) * size_t(H) * 4);
  if (eightBit) {
    std::vector<uint8_t> m8(mosaic.begin(), mosaic.end()), o8(ours.size());
    ASSERT_EQ(zoriCFAToBGRA_VNG_8u_C1C4R(m8.data(), {0, 0, W, H}, {W, H}, W, nullptr, o8.data(), 4 * W, BayerRGGB),
              StatusOk);
    std::copy(o8.begin(), o8.end(), ours.begin());
  } else {
    ASSERT_EQ(zoriCFAToBGRA_VNG_16u_C1C4R(mosaic.data(), {0, 0, W, H}, {W, H}, 2 * W, nullptr, ours.data(), 8 * W,
                                         BayerRGGB),
              StatusOk);
  }
  std::vector<uint16_t> forLibRaw = mosaic;
  const auto raw = libRawVng(forLibRaw, W, H);
  ASSERT_FALSE(::testing::Test::HasFailure());
  const double toEight = eightBit ? 1.0 : 1.0 / 257.0;
  const Agreement a = agreement(ours, raw->imgdata.image, W, H, toEight, false);
  std::printf("%s vs LibRaw VNG: %lld samples, within 1: %.2f%%, 4: %.2f%%, 16: %.2f%%, 64: %.2f%% (8-bit codes), mean %.3f\n",
              eightBit ? "8u" : "16u", (long long)a.samples, 100.0 * double(a.within[0]) / double(a.samples),
              100.0 * double(a.within[1]) / double(a.samples), 100.0 * double(a.within[2]) / double(a.samples),
              100.0 * double(a.within[3]) / double(a.samples), a.meanAbs);
  // Measured: 16u 97.6% of the samples within 1 code (at 8 bits), 99.7%
  // within 4, all within 16, mean 0.14; 8u 98.8%, 99.8%, all, mean 0.20. The
  // rest lie on the sharp edges, where the two variants' gradients select
  // other directions.
  EXPECT_GT(double(a.within[0]), 0.95 * double(a.samples));
  EXPECT_GT(double(a.within[1]), 0.99 * double(a.samples));
  EXPECT_GT(double(a.within[2]), 0.999 * double(a.samples));
  EXPECT_LT(a.meanAbs, 0.4);
  // Planted fault: red and blue exchanged in our output.
  const Agreement swapped = agreement(ours, raw->imgdata.image, W, H, toEight, true);
  EXPECT_LT(double(swapped.within[1]), 0.5 * double(swapped.samples));
}

TEST(BayerPeers, VNG16uAgreesWithLibRaw) { vngCrossCheck(false); }
TEST(BayerPeers, VNG8uAgreesWithLibRaw) { vngCrossCheck(true); }

}  // namespace
}  // namespace zorcc

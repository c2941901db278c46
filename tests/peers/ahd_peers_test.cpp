// DemosaicAHD against LibRaw's AHD (user_qual 3; open_bayer on the mosaic,
// raw colour, unit gamma, no white balance, no brightening, black 0,
// saturation 65535): a photo-like RGB picture is mosaicked in RGGB, both
// demosaic it, and each result's PSNR against the picture is measured away
// from the borders. The two AHD variants differ in their homogeneity space
// (LibRaw measures in CIELab, we in an integer YCbCr) and in details of the
// interpolation, so the check is on quality, not on bytes.
#include <gtest/gtest.h>
#include <libraw/libraw.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "support/random.h"
#include "zorcc.h"

namespace zorcc::peers {
namespace {

constexpr int kW = 320, kH = 240;

// Smooth shading, discs and bars with sharp edges in other colours, fine
// oriented texture and a little noise, 16-bit samples.
std::vector<std::array<uint16_t, 3>> photoLike() {
  std::vector<std::array<uint16_t, 3>> rgb(size_t(kW) * kH);
  test::Rng rng(29);
  for (int r = 0; r < kH; ++r)
    for (int c = 0; c < kW; ++c) {
      double v[3] = {0.3 + 0.35 * c / kW, 0.4 + 0.25 * std::sin(r * 0.04), 0.25 + 0.3 * r / kH};
      const double dx = c - kW * 0.32, dy = r - kH * 0.45, dx2 = c - kW * 0.72, dy2 = r - kH * 0.58;
      if (dx * dx + dy * dy < 0.04 * kW * kW) v[0] = 0.8, v[1] = 0.35, v[2] = 0.15;    // an orange disc
      if (dx2 * dx2 + dy2 * dy2 < 0.018 * kW * kW) v[0] = 0.1, v[1] = 0.55, v[2] = 0.85;  // a blue disc
      if ((c / 20) % 4 == 1 && r > kH / 10 && r < kH / 3) v[0] = v[1] = v[2] = 0.92;    // white bars
      if (r > kH * 3 / 4 && (r / 6) % 2 == 0) v[1] *= 0.6;                              // horizontal stripes
      const double texture = 0.05 * std::sin(c * 0.7 + r * 0.3) * std::sin(r * 0.9);
      for (int k = 0; k < 3; ++k) {
        const double noisy = v[k] + texture + (double(rng.below(2001)) - 1000.0) * 0.000004;
        rgb[size_t(r) * kW + size_t(c)][size_t(k)] = uint16_t(std::lround(std::clamp(noisy, 0.0, 1.0) * 65535));
      }
    }
  return rgb;
}

// RGGB: red at even columns of even rows, blue at odd columns of odd rows.
int channelAt(int c, int r) { return (c & 1) == (r & 1) ? ((c & 1) ? 2 : 0) : 1; }

double psnr(const std::vector<std::array<uint16_t, 3>>& truth, const std::vector<uint16_t>& rgb, double peak,
            int shift, bool swapRedBlue) {
  const int margin = 8;
  double sum = 0;
  int64_t n = 0;
  for (int r = margin; r < kH - margin; ++r)
    for (int c = margin; c < kW - margin; ++c)
      for (int k = 0; k < 3; ++k) {
        const int from = swapRedBlue ? 2 - k : k;
        const double d = double(rgb[(size_t(r) * kW + size_t(c)) * 3 + size_t(from)]) -
                         double(truth[size_t(r) * kW + size_t(c)][size_t(k)] >> shift);
        sum += d * d;
        ++n;
      }
  return 10.0 * std::log10(peak * peak / (sum / double(n)));
}

std::vector<uint16_t> libRawAhd(std::vector<uint16_t> mosaic) {
  auto raw = std::make_unique<LibRaw>();
  libraw_output_params_t& p = raw->imgdata.params;
  p.user_qual = 3;
  p.output_color = 0;
  p.gamm[0] = p.gamm[1] = 1.0;
  p.no_auto_bright = 1;
  p.use_camera_wb = p.use_auto_wb = 0;
  for (float& m : p.user_mul) m = 1.0f;
  p.user_black = 0;
  p.user_sat = 65535;
  p.output_bps = 16;
  EXPECT_EQ(raw->open_bayer(reinterpret_cast<unsigned char*>(mosaic.data()), unsigned(mosaic.size() * 2),
                            ushort(kW), ushort(kH), 0, 0, 0, 0, 0, LIBRAW_OPENBAYER_RGGB, 0, 0, 0),
            LIBRAW_SUCCESS);
  EXPECT_EQ(raw->unpack(), LIBRAW_SUCCESS);
  EXPECT_EQ(raw->dcraw_process(), LIBRAW_SUCCESS);
  EXPECT_EQ(int(raw->imgdata.sizes.iwidth), kW);
  EXPECT_EQ(int(raw->imgdata.sizes.iheight), kH);
  std::vector<uint16_t> out(size_t(kW) * kH * 3);
  for (size_t i = 0; i < size_t(kW) * kH; ++i)
    for (size_t k = 0; k < 3; ++k) out[i * 3 + k] = raw->imgdata.image[i][k];
  return out;
}

void crossCheck(bool eightBit) {
  const auto truth = photoLike();
  const int shift = eightBit ? 8 : 0;
  const double peak = eightBit ? 255.0 : 65535.0;
  std::vector<uint16_t> mosaic(size_t(kW) * kH);
  for (int r = 0; r < kH; ++r)
    for (int c = 0; c < kW; ++c)
      mosaic[size_t(r) * kW + size_t(c)] = uint16_t(truth[size_t(r) * kW + size_t(c)][size_t(channelAt(c, r))] >> shift);
  std::vector<uint16_t> ours(size_t(kW) * kH * 3);
  if (eightBit) {
    std::vector<uint8_t> m8(mosaic.begin(), mosaic.end()), o8(ours.size()), tmp(size_t(30) * (kW + 6));
    ASSERT_EQ(zoriDemosaicAHD_8u_C1C3R(m8.data(), {0, 0, kW, kH}, {kW, kH}, kW, o8.data(), 3 * kW, BayerRGGB,
                                       tmp.data(), kW + 6),
              StatusOk);
    std::copy(o8.begin(), o8.end(), ours.begin());
  } else {
    std::vector<uint16_t> tmp(size_t(30) * (kW + 6));
    ASSERT_EQ(zoriDemosaicAHD_16u_C1C3R(mosaic.data(), {0, 0, kW, kH}, {kW, kH}, 2 * kW, ours.data(), 6 * kW,
                                        BayerRGGB, tmp.data(), 2 * (kW + 6)),
              StatusOk);
  }
  const std::vector<uint16_t> theirs = libRawAhd(mosaic);
  ASSERT_FALSE(::testing::Test::HasFailure());
  const double mine = psnr(truth, ours, peak, shift, false);
  const double peer = psnr(truth, theirs, peak, shift, false);
  const double swapped = psnr(truth, ours, peak, shift, true);
  std::printf("%s AHD PSNR against the picture: zorcc %.2f dB, LibRaw %.2f dB (zorcc with red and blue exchanged "
              "%.2f dB)\n",
              eightBit ? "8u" : "16u", mine, peer, swapped);
  // Measured: 16u zorcc 30.97 dB, LibRaw 31.51 dB; 8u 30.91 dB and 31.41 dB.
  // Most of the error of both lies on the fine diagonal texture, which
  // neither direction interpolates well.
  EXPECT_GT(mine, peer - 1.0);
  // Planted fault: red and blue exchanged in our output.
  EXPECT_LT(swapped, peer - 5.0);
}

TEST(AhdPeers, AHD16uAsGoodAsLibRaw) { crossCheck(false); }
TEST(AhdPeers, AHD8uAsGoodAsLibRaw) { crossCheck(true); }

}  // namespace
}  // namespace zorcc::peers

// Gray, gray to color and the color twist.
#include <cmath>
#include <cstring>

#include "families.h"

namespace demo {

namespace {

// The weighted sum of each pixel's three samples, rounded, in double.
Image weighted(const Image& rgb, double w0, double w1, double w2) {
  // The source must have exactly three channels, because the loop steps through its samples by
  // threes whatever rgb.channels says.
  Image out(rgb.width, rgb.height, 1);
  for (int64_t i = 0; i < rgb.pixels(); ++i) {
    const uint8_t* p = &rgb.samples[size_t(i) * 3];
    // The weights must not be negative or add up to more than 1, or the cast to 8 bits would wrap.
    // Both sets used in this file add up to 1, so white stays 255; pure red under BT.601 gives
    // 76.245, stored as 76.
    out.samples[size_t(i)] = uint8_t(std::lround(w0 * p[0] + w1 * p[1] + w2 * p[2]));
  }
  return out;
}

// Writes into the caller's buffer and returns it, so the text lasts only until the next call with
// the same buffer.
char* fmt(char* buf, size_t n, const char* format, double v) {
  std::snprintf(buf, n, format, v);
  return buf;
}

// The rotation by `degrees` about the gray axis R = G = B, as a twist
// without offsets: the hue turns, gray stays gray.
void hueRotation(double degrees, float twist[3][4]) {
  const double a = degrees * 3.14159265358979323846 / 180.0;
  // Rodrigues' rotation formula for the axis (1, 1, 1); the division by the square root of 3
  // brings that axis to unit length.
  const double c = std::cos(a), s = std::sin(a) / std::sqrt(3.0);
  // The cross-product matrix of (1, 1, 1). Its rows add up to 0, so each row of the finished twist
  // adds up to c + (1 - c) = 1, and that is what keeps gray unchanged.
  static const int kCross[3][3] = {{0, -1, 1}, {1, 0, -1}, {-1, 1, 0}};
  for (int i = 0; i < 3; ++i) {
    // For 60 degrees c and s are both 0.5: the diagonal is 0.5 + 0.1667 = 0.6667 and the other
    // entries are 0.6667 or -0.3333. For 120 degrees c is -0.5, and the entries come to 0 or 1, a
    // plain exchange of channels.
    for (int j = 0; j < 3; ++j) twist[i][j] = float((i == j ? c : 0.0) + (1.0 - c) / 3.0 + s * kCross[i][j]);
    twist[i][3] = 0.0f;
  }
}

}  // namespace

// More than a yardstick for showGray: showBitonal, showPack12 and showToneMapping build their
// input from it, so other weights would change their pictures and figures too.
Image referenceLuma(const Image& rgb) { return weighted(rgb, 0.299, 0.587, 0.114); }

// The first block fills gray, which the last block turns back into color, so their order has to
// stay. The two blocks between them use pictures of their own.
void showGray(Context& ctx) {
  const Image& picture = ctx.picture;
  const RoiSize roi{picture.width, picture.height};
  const int64_t n = picture.pixels();
  char buf[64];
  Image gray(picture.width, picture.height, 1);
  {
    Exhibit e("RGB to gray (BT.601 luma weights)", "zoriRGBToGray_8u_C3C1R");
    if (ctx.ok(e, "zoriRGBToGray_8u_C3C1R",
               zoriRGBToGray_8u_C3C1R(picture.data(), picture.step(), gray.data(), gray.step(), roi))) {
      e.shots.push_back(ctx.report.picture("gray-601", gray, "gray"));
      const double worst = largestDifference(gray, referenceLuma(picture));
      e.figure("largest difference from 0.299 R + 0.587 G + 0.114 B", fmt(buf, sizeof buf, "%.0f", worst));
      e.check(worst <= 1, "the gray differs from the rounded luma by more than 1");
      ctx.time(e, "speed",
               [&] { zoriRGBToGray_8u_C3C1R(picture.data(), picture.step(), gray.data(), gray.step(), roi); }, n);
    }
    ctx.report.add(std::move(e));
  }
  {
    Exhibit e("color to gray by weights of your own (BT.709 luma)", "zoriColorToGray_8u_C3C1R");
    // The same three weights are written again in double for the reference below; the two sets
    // have to be changed together.
    static const float kWeights[3] = {0.2126f, 0.7152f, 0.0722f};
    Image g709(picture.width, picture.height, 1);
    if (ctx.ok(e, "zoriColorToGray_8u_C3C1R",
               zoriColorToGray_8u_C3C1R(picture.data(), picture.step(), g709.data(), g709.step(), roi, kWeights))) {
      e.shots.push_back(ctx.report.picture("gray-709", g709, "gray, BT.709 weights"));
      const double worst = largestDifference(g709, weighted(picture, 0.2126, 0.7152, 0.0722));
      e.figure("largest difference from 0.2126 R + 0.7152 G + 0.0722 B", fmt(buf, sizeof buf, "%.0f", worst));
      e.check(worst <= 1, "the gray differs from the rounded weighted sum by more than 1");
      e.note = "Green weighs more and red less than in BT.601: the red bar comes out darker, the green one lighter.";
    }
    ctx.report.add(std::move(e));
  }
  {
    Exhibit e("RGB to gray, float samples", "zoriRGBToGray_32f_C3C1R");
    const Raster<float> rgb = widen<float>(picture);
    Raster<float> g(picture.width, picture.height, 1);
    if (ctx.ok(e, "zoriRGBToGray_32f_C3C1R", zoriRGBToGray_32f_C3C1R(rgb.data(), rgb.step(), g.data(), g.step(), roi))) {
      Raster<float> reference(picture.width, picture.height, 1);
      for (int64_t i = 0; i < n; ++i) {
        const float* p = &rgb.samples[size_t(i) * 3];
        // Summed in double and rounded to float once, at the end, so the reference carries less
        // rounding error than a sum done in float.
        reference.samples[size_t(i)] = float(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
      }
      const double worst = largestDifference(g, reference);
      e.figure("largest difference from the double-precision sum", fmt(buf, sizeof buf, "%.2g", worst));
      // The samples span 0..1, so 1e-5 is about 0.0026 of an 8-bit code. The check applies to any
      // picture.
      e.check(worst < 1e-5, "the float gray is off the weighted sum");
      ctx.time(e, "speed", [&] { zoriRGBToGray_32f_C3C1R(rgb.data(), rgb.step(), g.data(), g.step(), roi); }, n);
    }
    ctx.report.add(std::move(e));
  }
  {
    Exhibit e("gray to RGB and to RGB with alpha", "zoriGrayToRGB_8u_C1C3R, zoriGrayToRGB_8u_C1C4R");
    Image rgb(picture.width, picture.height, 3), rgba(picture.width, picture.height, 4);
    // The source is the gray picture made by the first block. The 200 in the second call is the
    // alpha for every pixel, and the count below expects that same number.
    if (ctx.ok(e, "zoriGrayToRGB_8u_C1C3R",
               zoriGrayToRGB_8u_C1C3R(gray.data(), gray.step(), rgb.data(), rgb.step(), roi)) &&
        ctx.ok(e, "zoriGrayToRGB_8u_C1C4R",
               zoriGrayToRGB_8u_C1C4R(gray.data(), gray.step(), rgba.data(), rgba.step(), roi, 200))) {
      e.shots.push_back(ctx.report.picture("gray-to-rgb", rgb, "gray as RGB"));
      int64_t wrong = 0;
      for (int64_t i = 0; i < n; ++i) {
        const uint8_t g = gray.samples[size_t(i)];
        const uint8_t* p = &rgb.samples[size_t(i) * 3];
        const uint8_t* q = &rgba.samples[size_t(i) * 4];
        // Counts a pixel once however many of its seven samples are wrong, so the figure is in
        // pixels, not samples.
        wrong += !(p[0] == g && p[1] == g && p[2] == g && q[0] == g && q[1] == g && q[2] == g && q[3] == 200);
      }
      e.figure("pixels other than (g, g, g) and (g, g, g, alpha)", std::to_string(wrong));
      e.check(wrong == 0, "a pixel is not its gray sample three times (and alpha)");
      ctx.time(e, "speed C3", [&] { zoriGrayToRGB_8u_C1C3R(gray.data(), gray.step(), rgb.data(), rgb.step(), roi); },
               n);
    }
    ctx.report.add(std::move(e));
  }
}

// The result of the first block, turned, is the reference of the second, so the in-place and
// planar check has to run before the 120-degree and sepia blocks write over it.
void showColorTwist(Context& ctx) {
  const Image& picture = ctx.picture;
  const RoiSize roi{picture.width, picture.height};
  const int64_t n = picture.pixels();
  float turn60[3][4], back60[3][4], turn120[3][4];
  hueRotation(60, turn60);
  // The opposite angle changes only the sign of the sine term. That gives the transpose, which for
  // a rotation is the inverse, so the matrices themselves undo each other up to float rounding.
  hueRotation(-60, back60);
  hueRotation(120, turn120);
  Image turned(picture.width, picture.height, 3), back = turned;
  {
    Exhibit e("hue turned by 60 degrees and back, 8-bit samples", "zoriColorTwist32f_8u_C3R");
    if (ctx.ok(e, "zoriColorTwist32f_8u_C3R",
               zoriColorTwist32f_8u_C3R(picture.data(), picture.step(), turned.data(), turned.step(), roi, turn60)) &&
        ctx.ok(e, "zoriColorTwist32f_8u_C3R",
               zoriColorTwist32f_8u_C3R(turned.data(), turned.step(), back.data(), back.step(), roi, back60))) {
      e.shots.push_back(ctx.report.picture("twist-60", turned, "hue + 60 degrees"));
      e.shots.push_back(ctx.report.picture("twist-60-back", back, "then - 60 degrees"));
      const double all = psnr(picture, back);
      e.db("PSNR back", all);
      // The floor is low because of clipping. Pure red turns into about (170, 170, -85); blue is
      // clipped to 0, and the way back then gives red about 227 instead of 255.
      ctx.floor(e, "PSNR back", all, 22.5);
      ctx.time(e, "speed", [&] {
        zoriColorTwist32f_8u_C3R(picture.data(), picture.step(), turned.data(), turned.step(), roi, turn60);
      }, n);
      e.note = "Gray stays gray; saturated colors leave the 0..255 cube on the way and are clipped, which is what "
               "keeps the way back from being exact.";
    }
    ctx.report.add(std::move(e));
  }
  {
    Exhibit e("in place and in planes: the same bytes", "zoriColorTwist32f_8u_C3IR, zoriColorTwist32f_8u_P3R");
    // A copy, because the in-place call overwrites its input while ctx.picture is shared by every
    // family.
    Image inPlace = picture;
    std::vector<uint8_t> plane[3], outPlane[3];
    const uint8_t* src[3];
    uint8_t* dst[3];
    for (int c = 0; c < 3; ++c) {
      plane[c] = channel(picture, c).samples;
      // Sized before its address is taken on the lines below: resizing a vector afterwards could
      // move its storage and leave dst pointing at the old place.
      outPlane[c].assign(size_t(n), 0);
      src[c] = plane[c].data();
      dst[c] = outPlane[c].data();
    }
    if (ctx.ok(e, "zoriColorTwist32f_8u_C3IR",
               zoriColorTwist32f_8u_C3IR(inPlace.data(), inPlace.step(), roi, turn60)) &&
        ctx.ok(e, "zoriColorTwist32f_8u_P3R",
               zoriColorTwist32f_8u_P3R(src, picture.width, dst, picture.width, roi, turn60))) {
      int64_t differ = 0;
      // Walks the samples in pixel order and finds each one in the planes by i % 3 for the channel
      // and i / 3 for the pixel: sample 7 is channel 1 of pixel 2. A sample wrong in both layouts
      // counts once.
      for (int64_t i = 0; i < n * 3; ++i)
        differ += inPlace.samples[size_t(i)] != turned.samples[size_t(i)] ||
                  outPlane[i % 3][size_t(i / 3)] != turned.samples[size_t(i)];
      e.figure("samples unlike the pixel-order result", std::to_string(differ));
      e.check(differ == 0, "the in-place or planar twist differs from the pixel-order one");
    }
    ctx.report.add(std::move(e));
  }
  {
    Exhibit e("hue turned by 120 degrees: red becomes green, green blue, blue red", "zoriColorTwist32f_8u_C3R");
    Image cycled(picture.width, picture.height, 3);
    // Builds the expected picture without any matrix: channel c moves to (c + 1) % 3, so red goes
    // to green, green to blue, and blue wraps round to red.
    for (int64_t i = 0; i < n; ++i)
      for (int c = 0; c < 3; ++c) cycled.samples[size_t(i) * 3 + size_t((c + 1) % 3)] = picture.samples[size_t(i) * 3 + size_t(c)];
    if (ctx.ok(e, "zoriColorTwist32f_8u_C3R",
               zoriColorTwist32f_8u_C3R(picture.data(), picture.step(), turned.data(), turned.step(), roi, turn120))) {
      e.shots.push_back(ctx.report.picture("twist-120", turned, "hue + 120 degrees"));
      const double p = psnr(cycled, turned);
      e.db("PSNR against the channels moved round", p);
      // The matrix comes from a computed sine and cosine, so its entries may miss 0 and 1 by a
      // rounding error; a difference of one code is therefore let through.
      e.check(largestDifference(cycled, turned) <= 1, "the 120-degree turn is not the channel cycle");
    }
    ctx.report.add(std::move(e));
  }
  {
    Exhibit e("sepia, a matrix of weights", "zoriColorTwist32f_8u_C3R");
    // The rows for red and green add up to 1.351 and 1.203, so bright pixels run past full scale:
    // white asks for a red of about 344. The blue row adds up to 0.937, which leaves white with a
    // warm tint.
    static const float kSepia[3][4] = {
        {0.393f, 0.769f, 0.189f, 0.0f}, {0.349f, 0.686f, 0.168f, 0.0f}, {0.272f, 0.534f, 0.131f, 0.0f}};
    if (ctx.ok(e, "zoriColorTwist32f_8u_C3R",
               zoriColorTwist32f_8u_C3R(picture.data(), picture.step(), turned.data(), turned.step(), roi, kSepia)))
      e.shots.push_back(ctx.report.picture("twist-sepia", turned, "sepia"));
    ctx.report.add(std::move(e));
  }
  {
    Exhibit e("hue turned by 60 degrees and back, float samples", "zoriColorTwist_32f_C3R");
    const Raster<float> src = widen<float>(picture);
    Raster<float> mid(picture.width, picture.height, 3), out = mid;
    if (ctx.ok(e, "zoriColorTwist_32f_C3R",
               zoriColorTwist_32f_C3R(src.data(), src.step(), mid.data(), mid.step(), roi, turn60)) &&
        ctx.ok(e, "zoriColorTwist_32f_C3R",
               zoriColorTwist_32f_C3R(mid.data(), mid.step(), out.data(), out.step(), roi, back60))) {
      // narrow clamps to 0..255 for the shot only. The PSNR below is taken from the float samples
      // themselves.
      e.shots.push_back(ctx.report.picture("twist-32f-back", narrow(out), "then - 60 degrees"));
      const double all = psnr(src, out, 1.0);
      e.db("PSNR back", all);
      // Far above the 22.5 dB of the 8-bit round trip: with nothing clipped or rounded to whole
      // codes, only float rounding is left, about 1e-7 at 140 dB.
      ctx.floor(e, "PSNR back", all, 140.0);
      ctx.time(e, "speed", [&] {
        zoriColorTwist_32f_C3R(src.data(), src.step(), mid.data(), mid.step(), roi, turn60);
      }, n);
      e.note = "Float samples are not clipped: the colors that left the cube come back.";
    }
    ctx.report.add(std::move(e));
  }
}

}  // namespace demo

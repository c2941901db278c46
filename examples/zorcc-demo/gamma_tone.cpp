// BT.709 gamma on 8-bit, 16-bit and float samples, and tone mapping of a
// float picture with a wide range.
#include <algorithm>
#include <cmath>

#include "families.h"

namespace demo {

namespace {

// The format must hold exactly one conversion for a double, such as "%.0f codes"; a literal
// percent sign is written %%. Text beyond 47 characters is cut off.
std::string number(const char* format, double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

}  // namespace

// Runs the curve forward and back on three sample types. The 8-bit block has to come first: its
// forward result, encoded, is what the 16-bit and float curves are compared with.
void showGamma(Context& ctx) {
  const Image& picture = ctx.picture;
  const RoiSize roi{picture.width, picture.height};
  const int64_t n = picture.pixels();
  Image encoded(picture.width, picture.height, 3), back = encoded;
  {
    Exhibit e("8-bit samples: forward and back", "zoriGammaFwd_8u_C3R; zoriGammaInv_8u_C3R");
    // The && keeps the inverse from running on a picture the forward call did not fill; the same
    // pattern guards the other two blocks.
    if (ctx.ok(e, "zoriGammaFwd_8u_C3R",
               zoriGammaFwd_8u_C3R(picture.data(), picture.step(), encoded.data(), encoded.step(), roi)) &&
        ctx.ok(e, "zoriGammaInv_8u_C3R",
               zoriGammaInv_8u_C3R(encoded.data(), encoded.step(), back.data(), back.step(), roi))) {
      e.shots.push_back(ctx.report.picture("gamma-8u-forward", encoded, "forward: the picture taken as linear light"));
      e.shots.push_back(ctx.report.picture("gamma-8u-back", back, "and back"));
      const double all = psnr(picture, back);
      e.db("PSNR back", all);
      // 57.5 dB on a scale of 255 is a root mean square error of about 0.34 codes. Like the other
      // floors here it is checked for the built-in picture only.
      ctx.floor(e, "PSNR back", all, 57.5);
      ctx.time(e, "forward", [&] {
        zoriGammaFwd_8u_C3R(picture.data(), picture.step(), encoded.data(), encoded.step(), roi);
      }, n);
      ctx.time(e, "inverse", [&] {
        zoriGammaInv_8u_C3R(encoded.data(), encoded.step(), back.data(), back.step(), roi);
      }, n);
      e.note = "The forward curve spends many codes on the darks: distinct dark inputs stay distinct, while neighbouring "
               "bright inputs share a code, and those are what the way back cannot tell apart.";
    }
    ctx.report.add(std::move(e));
  }
  {
    Exhibit e("16-bit samples: forward and back", "zoriGammaFwd_16u_C3R; zoriGammaInv_16u_C3R");
    // Each sample is multiplied by 257, so 0 stays 0 and 255 becomes exactly 65535: full scale
    // maps to full scale.
    const Raster<uint16_t> src = widen<uint16_t>(picture);
    Raster<uint16_t> mid(picture.width, picture.height, 3), out = mid;
    if (ctx.ok(e, "zoriGammaFwd_16u_C3R", zoriGammaFwd_16u_C3R(src.data(), src.step(), mid.data(), mid.step(), roi)) &&
        ctx.ok(e, "zoriGammaInv_16u_C3R", zoriGammaInv_16u_C3R(mid.data(), mid.step(), out.data(), out.step(), roi))) {
      // The peak has to match the sample type. With 255 in place of 65535 the figure would come
      // out about 48 dB too low.
      const double all = psnr(src, out, 65535.0);
      e.db("PSNR back", all);
      ctx.floor(e, "PSNR back", all, 105.5);
      // Brings the 16-bit result back to 8 bits by (v + 128) / 257, which rounds to the nearest
      // code. Both sides are rounded separately, so a difference of one code is accepted.
      const double apart = largestDifference(narrow(mid), encoded);
      e.figure("forward, largest difference from the 8-bit result", number("%.0f codes", apart));
      e.check(apart <= 1, "the 16-bit forward curve is not the 8-bit one");
      ctx.time(e, "forward", [&] { zoriGammaFwd_16u_C3R(src.data(), src.step(), mid.data(), mid.step(), roi); }, n);
      ctx.time(e, "inverse", [&] { zoriGammaInv_16u_C3R(mid.data(), mid.step(), out.data(), out.step(), roi); }, n);
    }
    ctx.report.add(std::move(e));
  }
  {
    Exhibit e("float samples, nominal range 0..1: forward and back", "zoriGammaFwd_32f_C3R; zoriGammaInv_32f_C3R");
    const Raster<float> src = widen<float>(picture);
    Raster<float> mid(picture.width, picture.height, 3), out = mid;
    // The last two arguments are the nominal range. They must agree with the 0..1 that widen
    // produces and be the same in both directions, or the way back would undo a different curve.
    if (ctx.ok(e, "zoriGammaFwd_32f_C3R",
               zoriGammaFwd_32f_C3R(src.data(), src.step(), mid.data(), mid.step(), roi, 0.0f, 1.0f)) &&
        ctx.ok(e, "zoriGammaInv_32f_C3R",
               zoriGammaInv_32f_C3R(mid.data(), mid.step(), out.data(), out.step(), roi, 0.0f, 1.0f))) {
      const double all = psnr(src, out, 1.0);
      e.db("PSNR back", all);
      // With a peak of 1.0, 140 dB is a root mean square error of 1e-7, about the precision of a
      // float near 1.
      ctx.floor(e, "PSNR back", all, 140.0);
      const double apart = largestDifference(narrow(mid), encoded);
      e.figure("forward, largest difference from the 8-bit result", number("%.0f codes", apart));
      e.check(apart <= 1, "the float forward curve is not the 8-bit one");
      ctx.time(e, "forward", [&] {
        zoriGammaFwd_32f_C3R(src.data(), src.step(), mid.data(), mid.step(), roi, 0.0f, 1.0f);
      }, n);
      ctx.time(e, "inverse", [&] {
        zoriGammaInv_32f_C3R(mid.data(), mid.step(), out.data(), out.step(), roi, 0.0f, 1.0f);
      }, n);
    }
    ctx.report.add(std::move(e));
  }
}

// Builds the scene and gathers its smallest, largest and mean values in one pass, since both the
// log view and the expected results of the mappings are worked out from them.
void showToneMapping(Context& ctx) {
  const Image& picture = ctx.picture;
  const int w = picture.width, h = picture.height;
  const RoiSize roi{w, h};
  // A scene of five decades: the picture's luma lit from 0.1 at the left to
  // 1000 at the right, a little ambient light everywhere.
  const Image luma = referenceLuma(picture);
  Raster<float> scene(w, h, 1);
  // Infinity as the start lets the first sample replace it; 0 does for the peak because every
  // sample is positive.
  double peak = 0, least = HUGE_VAL, sum = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The exponent runs from -1 to 3, so the light is 0.1 in the first column and 1000 in the
      // last. A picture one pixel wide gets 0.1.
      const double light = std::pow(10.0, -1.0 + 4.0 * x / std::max(1, w - 1));
      // The 0.02 keeps black pixels above zero, as the log view needs. Samples lie between 0.02 x
      // 0.1 = 0.002 and 1.02 x 1000 = 1020.
      const float v = float((0.02 + luma.pixel(x, y)[0] / 255.0) * light);
      scene.pixel(x, y)[0] = v;
      // The statistics use the value already rounded to float, so they describe exactly what the
      // mappings are given.
      peak = std::max(peak, double(v));
      least = std::min(least, double(v));
      sum += v;
    }
  const double mean = sum / double(scene.pixels());
  {
    Exhibit e("the float picture");
    // Shown by the example program itself, on a log scale from the smallest
    // value to the largest.
    Image view(w, h, 1);
    // The view spreads log10 of the samples evenly over the codes: the smallest value becomes 0
    // and the largest 255.
    const double lo = std::log10(least), hi = std::log10(peak);
    for (size_t i = 0; i < view.samples.size(); ++i)
      view.samples[i] = uint8_t(std::clamp(std::lround((std::log10(scene.samples[i]) - lo) / (hi - lo) * 255.0), 0L, 255L));
    e.shots.push_back(ctx.report.picture("tone-scene-log", view, "on a log scale (drawn by the example program)"));
    e.figure("smallest", number("%.4g", least));
    e.figure("largest", number("%.4g", peak));
    e.figure("mean", number("%.4g", mean));
    ctx.report.add(std::move(e));
  }
  // Lets one loop run both mappings, which is possible because the two exports share a signature.
  struct Mapping {
    const char* title;
    const char* name;
    StatusCode (*fn)(const float*, int32_t, uint8_t*, int32_t, RoiSize);
    // Not passed to the function: it only serves to work out the expected result.
    double factor;  // what each sample is multiplied by
    const char* note;
  };
  // With a peak of 1020 the linear factor is 0.25, so a sample of 100 becomes 25. With a mean of
  // 100 the other factor is 1.275, so 200, twice the mean, just reaches 255.
  const Mapping mappings[] = {
      {"linear: the largest value becomes 255", "zoriToneMapLinear_32f8u_C1R", zoriToneMapLinear_32f8u_C1R,
       255.0 / peak, "Every value keeps its share of the largest one: the dark part of the scene falls below one code."},
      {"mean: the mean becomes 127.5", "zoriToneMapMean_32f8u_C1R", zoriToneMapMean_32f8u_C1R, 127.5 / mean,
       "The mean sits in the middle: more of the scene is visible, and everything above twice the mean is white."},
  };
  for (const Mapping& m : mappings) {
    Exhibit e(m.title, m.name);
    Image out(w, h, 1);
    if (!ctx.ok(e, m.name, m.fn(scene.data(), scene.step(), out.data(), out.step(), roi))) {
      ctx.report.add(std::move(e));
      continue;
    }
    e.shots.push_back(ctx.report.picture(std::string("tone-") + m.name, out, m.title));
    int64_t black = 0, white = 0, off = 0;
    for (size_t i = 0; i < out.samples.size(); ++i) {
      black += out.samples[i] == 0;
      white += out.samples[i] == 255;
      // The scaled value is cut down to a whole code and capped at white. A scaled 25.9 expects
      // 25, and 24 to 26 pass: the slack of one allows for float arithmetic and for another way of
      // rounding.
      const double expected = std::min(255.0, std::floor(double(scene.samples[i]) * m.factor));
      off += std::fabs(out.samples[i] - expected) > 1;
    }
    e.figure("black", number("%.1f %%", 100.0 * double(black) / double(out.samples.size())));
    e.figure("white", number("%.1f %%", 100.0 * double(white) / double(out.samples.size())));
    e.figure("more than 1 off the scaled value", std::to_string(off));
    e.check(off == 0, "samples differ from the scaled value by more than 1");
    ctx.time(e, "speed", [&] { m.fn(scene.data(), scene.step(), out.data(), out.step(), roi); }, scene.pixels());
    e.note = m.note;
    ctx.report.add(std::move(e));
  }
}

}  // namespace demo

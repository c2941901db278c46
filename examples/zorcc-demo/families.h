// The families of conversions the example program shows: each one function
// that runs its exports on the picture and adds its section to the report.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "image.h"
#include "report.h"
#include "zorcc.h"

namespace demo {

struct Context {
  Report& report;
  const Image& picture;  // the RGB picture every family starts from
  bool builtIn;          // the built-in test picture: the PSNR floors apply

  // "<n> Mpixel/s" of `fn` (run repeatedly for at least a tenth of a
  // second), or "" when the report does not measure throughput.
  template <typename Fn>
  std::string rate(Fn fn, int64_t pixels) const {
    if (!report.timing()) return "";
    using Clock = std::chrono::steady_clock;
    int64_t runs = 0;
    const auto start = Clock::now();
    double seconds = 0;
    do {
      fn();
      ++runs;
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
    } while (seconds < 0.1 || runs < 3);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f Mpixel/s", double(runs) * double(pixels) / seconds / 1e6);
    return buf;
  }
  // Adds the rate of `fn` to the exhibit as the figure `name`.
  template <typename Fn>
  void time(Exhibit& e, const std::string& name, Fn fn, int64_t pixels) const {
    const std::string r = rate(fn, pixels);
    if (!r.empty()) e.figure(name, r);
  }
  // A PSNR floor of the built-in picture.
  void floor(Exhibit& e, const std::string& what, double value, double floorDb) const {
    if (builtIn) e.atLeast(what, value, floorDb);
  }
  // A call that must succeed.
  bool ok(Exhibit& e, const char* name, StatusCode s) const {
    e.check(s == StatusOk, std::string(name) + " returned " + std::to_string(s));
    return s == StatusOk;
  }
};

struct Family {
  const char* title;
  const char* intro;  // a few sentences at the top of its section
  void (*show)(Context&);
};

// Every family, in the order of the page.
const std::vector<Family>& families();

// The families' functions.
void showYCbCr(Context& ctx);
void showYuv(Context& ctx);
void showModel(Context& ctx, const char* model);  // the pixel-order rows of one color model
void showHlsPlanar(Context& ctx);
void showLabPlanar(Context& ctx);
void showYCoCg(Context& ctx);
void showV210(Context& ctx);
void showDemosaic(Context& ctx);
void showGray(Context& ctx);
void showColorTwist(Context& ctx);
void showGamma(Context& ctx);
void showToneMapping(Context& ctx);
void showReduceBits(Context& ctx);
void showBitonal(Context& ctx);
void showPack12(Context& ctx);

// Sample conversions between the 8-bit picture and the wider types: 16u
// spans 0..65535 (v 257), 16s -32768..32767 (v 257 - 32768), 32f 0..1
// (v / 255); back to 8 bits rounded and clamped.
template <typename T>
struct Scale;
template <>
struct Scale<uint8_t> {
  static constexpr double kPeak = 255.0;
  static uint8_t from8(uint8_t v) { return v; }
  static uint8_t to8(uint8_t v) { return v; }
};
template <>
struct Scale<uint16_t> {
  static constexpr double kPeak = 65535.0;
  static uint16_t from8(uint8_t v) { return uint16_t(v * 257); }
  static uint8_t to8(uint16_t v) { return uint8_t((v + 128) / 257); }
};
template <>
struct Scale<int16_t> {
  static constexpr double kPeak = 65535.0;
  static int16_t from8(uint8_t v) { return int16_t(v * 257 - 32768); }
  static uint8_t to8(int16_t v) { return uint8_t((v + 32768 + 128) / 257); }
};
template <>
struct Scale<float> {
  static constexpr double kPeak = 1.0;
  static float from8(uint8_t v) { return float(v) / 255.0f; }
  static uint8_t to8(float v) {
    const double s = double(v) * 255.0;
    return uint8_t(s >= 255 ? 255 : s > 0 ? std::lround(s) : 0);  // NaN gives 0
  }
};
template <typename T>
Raster<T> widen(const Image& image) {
  Raster<T> out(image.width, image.height, image.channels);
  for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = Scale<T>::from8(image.samples[i]);
  return out;
}
template <typename T>
Image narrow(const Raster<T>& raster) {
  Image out(raster.width, raster.height, raster.channels);
  for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = Scale<T>::to8(raster.samples[i]);
  return out;
}
// The first three channels of each pixel.
template <typename T>
Raster<T> firstThree(const Raster<T>& raster) {
  Raster<T> out(raster.width, raster.height, 3);
  for (int64_t i = 0; i < raster.pixels(); ++i)
    for (int c = 0; c < 3; ++c) out.samples[size_t(i) * 3 + size_t(c)] = raster.samples[size_t(i) * size_t(raster.channels) + size_t(c)];
  return out;
}
// A picture with its first and third channel exchanged (RGB <-> BGR).
inline Image swapRB(const Image& image) {
  Image out = image;
  for (int64_t i = 0; i < image.pixels(); ++i) std::swap(out.samples[size_t(i) * 3], out.samples[size_t(i) * 3 + 2]);
  return out;
}

// The luma of the picture, by the double-precision BT.601 weights.
Image referenceLuma(const Image& rgb);

}  // namespace demo

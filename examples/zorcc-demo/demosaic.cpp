// Bayer demosaicing: the picture mosaicked in an RGGB grid by the example
// program, demosaicked by every method, whole and by a region.
#include <algorithm>
#include <cstdlib>

#include "families.h"

namespace demo {

namespace {

constexpr BayerGrid kGrid = BayerRGGB;

// The channel (0 R, 1 G, 2 B) of pixel (x, y) in an RGGB grid.
int colorAt(int x, int y) { return (y & 1) == 0 ? ((x & 1) == 0 ? 0 : 1) : ((x & 1) == 0 ? 1 : 2); }

template <typename T>
Raster<T> mosaic(const Raster<T>& rgb) {
  Raster<T> out(rgb.width, rgb.height, 1);
  for (int y = 0; y < rgb.height; ++y)
    for (int x = 0; x < rgb.width; ++x) out.pixel(x, y)[0] = rgb.pixel(x, y)[colorAt(x, y)];
  return out;
}

// A demosaicing method: the region `roi` of the mosaic (of the image's
// size) into `out` (3 or 4 channels, as the method writes them), the
// region's top-left pixel at out's origin.
template <typename T>
using Run = StatusCode (*)(const Raster<T>& mosaic, RoiRect roi, Raster<T>& out);

struct Method {
  const char* title;
  int channels;  // 3: R, G, B; 4: B, G, R and a fourth sample left alone
  const char* exports8;
  Run<uint8_t> run8;
  const char* exports16;  // null when the method has no 16-bit form
  Run<uint16_t> run16;
  const char* exports8L;  // a 64-bit form of the 8-bit export (null: none)
  Run<uint8_t> run8L;
  double floorDb;      // PSNR all of the 8-bit result on the built-in picture
  double floorBarsDb;  // of its bars and ramps
  double floorDb16;    // PSNR all of the 16-bit result
  // A region gives the pixels the whole image gives there on any picture
  // (AHD: on the built-in one; elsewhere a tie at the first column of a
  // piece of the region can choose otherwise than the whole image did).
  bool regionExact = true;
};

// AHD's scratch: 30 rows of the region's width and 8 samples more.
template <typename T>
struct AhdScratch {
  explicit AhdScratch(int width)
      : step(int32_t((size_t(width) + 8) * sizeof(T))), rows(size_t(30) * (size_t(width) + 8)) {}
  int32_t step;
  std::vector<T> rows;
};

RoiRectL wide(RoiRect r) { return {r.x, r.y, r.width, r.height}; }
RoiSizeL wideSize(int w, int h) { return {w, h}; }

const Method kMethods[] = {
    {"bilinear, edge-directed green", 3, "zoriCFAToRGB_8u_C1C3R",
     [](const Raster<uint8_t>& m, RoiRect roi, Raster<uint8_t>& out) {
       return zoriCFAToRGB_8u_C1C3R(m.data(), roi, RoiSize{m.width, m.height}, m.step(), out.data(), out.step(), kGrid,
                                    0);
     },
     "zoriCFAToRGB_16u_C1C3R",
     [](const Raster<uint16_t>& m, RoiRect roi, Raster<uint16_t>& out) {
       return zoriCFAToRGB_16u_C1C3R(m.data(), roi, RoiSize{m.width, m.height}, m.step(), out.data(), out.step(),
                                     kGrid, 0);
     },
     nullptr, nullptr, 16.9, 31.7, 16.9},
    {"VNG (a variable number of gradients), to BGRA", 4, "zoriCFAToBGRA_VNG_8u_C1C4R",
     [](const Raster<uint8_t>& m, RoiRect roi, Raster<uint8_t>& out) {
       return zoriCFAToBGRA_VNG_8u_C1C4R(m.data(), roi, RoiSize{m.width, m.height}, m.step(), nullptr, out.data(),
                                         out.step(), kGrid);
     },
     "zoriCFAToBGRA_VNG_16u_C1C4R",
     [](const Raster<uint16_t>& m, RoiRect roi, Raster<uint16_t>& out) {
       return zoriCFAToBGRA_VNG_16u_C1C4R(m.data(), roi, RoiSize{m.width, m.height}, m.step(), nullptr, out.data(),
                                          out.step(), kGrid);
     },
     "zoriCFAToBGRA_VNG_8u_C1C4R_L",
     [](const Raster<uint8_t>& m, RoiRect roi, Raster<uint8_t>& out) {
       return zoriCFAToBGRA_VNG_8u_C1C4R_L(m.data(), wide(roi), wideSize(m.width, m.height), m.step(), nullptr,
                                           out.data(), out.step(), kGrid);
     },
     18.2, 33.2, 18.2},
    {"AHD (adaptive homogeneity-directed)", 3, "zoriDemosaicAHD_8u_C1C3R",
     [](const Raster<uint8_t>& m, RoiRect roi, Raster<uint8_t>& out) {
       AhdScratch<uint8_t> tmp(roi.width);
       return zoriDemosaicAHD_8u_C1C3R(m.data(), roi, RoiSize{m.width, m.height}, m.step(), out.data(), out.step(),
                                       kGrid, tmp.rows.data(), tmp.step);
     },
     "zoriDemosaicAHD_16u_C1C3R",
     [](const Raster<uint16_t>& m, RoiRect roi, Raster<uint16_t>& out) {
       AhdScratch<uint16_t> tmp(roi.width);
       return zoriDemosaicAHD_16u_C1C3R(m.data(), roi, RoiSize{m.width, m.height}, m.step(), out.data(), out.step(),
                                        kGrid, tmp.rows.data(), tmp.step);
     },
     nullptr, nullptr, 21.1, 29.4, 21.1, false},
};

// R, G, B of a method's result.
template <typename T>
Raster<T> rgbOf(const Raster<T>& out) {
  if (out.channels == 3) return out;
  Raster<T> rgb(out.width, out.height, 3);
  for (int64_t i = 0; i < out.pixels(); ++i)
    for (int c = 0; c < 3; ++c) rgb.samples[size_t(i) * 3 + size_t(c)] = out.samples[size_t(i) * 4 + size_t(2 - c)];
  return rgb;
}

// The 64 x 40 window (on a grid of 8 pixels) with the most change from
// pixel to pixel: where demosaicing shows its faults.
RoiRect busiestWindow(const Image& rgb) {
  const int w = std::min(64, rgb.width), h = std::min(40, rgb.height);
  RoiRect best{0, 0, w, h};
  int64_t bestScore = -1;
  for (int y0 = 0; y0 + h <= rgb.height; y0 += 8)
    for (int x0 = 0; x0 + w <= rgb.width; x0 += 8) {
      int64_t score = 0;
      for (int y = y0; y < y0 + h; ++y)
        for (int x = x0 + 1; x < x0 + w; ++x)
          for (int c = 0; c < 3; ++c) score += std::abs(rgb.pixel(x, y)[c] - rgb.pixel(x - 1, y)[c]);
      if (score > bestScore) {
        bestScore = score;
        best = {x0, y0, w, h};
      }
    }
  return best;
}

Image zoomed(const Image& img, RoiRect r) { return closeUp(img, r.x, r.y, r.width, r.height, 4); }

}  // namespace

void showDemosaic(Context& ctx) {
  const Image& picture = ctx.picture;
  const int w = picture.width, h = picture.height;
  const Image cfa = mosaic(picture);
  const Raster<uint16_t> cfa16 = mosaic(widen<uint16_t>(picture));
  const RoiRect whole{0, 0, w, h};
  // The built-in picture's close-up: where the magenta and red bars meet
  // the ramps below them.
  const RoiRect crop = ctx.builtIn ? RoiRect{w * 5 / 8 - 32, h * 3 / 8 - 20, 64, 40} : busiestWindow(picture);
  {
    Exhibit e("the mosaic");
    Image colored(w, h, 3, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) colored.pixel(x, y)[colorAt(x, y)] = cfa.pixel(x, y)[0];
    e.shots.push_back(ctx.report.picture("bayer-mosaic", cfa, "one sample a pixel"));
    e.shots.push_back(ctx.report.picture("bayer-mosaic-color", colored, "each sample in its color"));
    e.shots.push_back(ctx.report.picture("bayer-original-close-up", zoomed(picture, crop), "the picture, close up"));
    e.shots.push_back(ctx.report.picture("bayer-mosaic-close-up", zoomed(colored, crop), "the mosaic, close up"));
    e.figure("close-up", std::to_string(crop.width) + " x " + std::to_string(crop.height) + " at (" +
                             std::to_string(crop.x) + ", " + std::to_string(crop.y) + ")");
    ctx.report.add(std::move(e));
  }
  for (const Method& m : kMethods) {
    Exhibit e(m.title, std::string(m.exports8) + (m.exports16 ? std::string(", ") + m.exports16 : "") +
                           (m.exports8L ? std::string(", ") + m.exports8L : ""));
    Image out(w, h, m.channels);
    if (!ctx.ok(e, m.exports8, m.run8(cfa, whole, out))) {
      ctx.report.add(std::move(e));
      continue;
    }
    const Image rgb = rgbOf(out);
    e.shots.push_back(ctx.report.picture(std::string("bayer-") + m.exports8, rgb, "demosaicked"));
    e.shots.push_back(ctx.report.picture(std::string("bayer-") + m.exports8 + "-close-up", zoomed(rgb, crop),
                                         "close-up"));
    for (int c = 0; c < 3; ++c) e.db(std::string("PSNR ") + "RGB"[c], psnr(picture, rgb, c));
    const double all = psnr(picture, rgb);
    e.db("PSNR all", all);
    ctx.floor(e, "PSNR all", all, m.floorDb);
    if (ctx.builtIn) {
      // The zone plates reach the finest detail the grid holds, where every
      // method aliases; the bars and ramps above them show the rest.
      const int rows = h * 5 / 8;
      Image top(w, rows, 3), topBack(w, rows, 3);
      std::copy_n(picture.samples.begin(), top.samples.size(), top.samples.begin());
      std::copy_n(rgb.samples.begin(), top.samples.size(), topBack.samples.begin());
      const double bars = psnr(top, topBack);
      e.db("PSNR of the bars and ramps", bars);
      ctx.floor(e, "PSNR of the bars and ramps", bars, m.floorBarsDb);
    }
    // A region at an odd origin takes its neighbours from the image around
    // it: the same pixels as the whole image gives there.
    const RoiRect region{w / 4 + 1, h / 4 + 1, w / 2, h / 2};
    Image part(region.width, region.height, m.channels);
    if (ctx.ok(e, m.exports8, m.run8(cfa, region, part))) {
      const Image partRgb = rgbOf(part);
      int64_t differ = 0;
      for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x)
          for (int c = 0; c < 3; ++c) differ += partRgb.pixel(x, y)[c] != rgb.pixel(region.x + x, region.y + y)[c];
      e.figure("region at an odd origin, samples unlike the whole image", std::to_string(differ));
      if (m.regionExact || ctx.builtIn) e.check(differ == 0, "a region gives other pixels than the whole image");
    }
    if (m.run8L) {
      Image outL(w, h, m.channels);
      if (ctx.ok(e, m.exports8L, m.run8L(cfa, whole, outL))) {
        const bool same = outL.samples == out.samples;
        e.figure("64-bit form", same ? "the same bytes" : "other bytes");
        e.check(same, "the 64-bit form gives other bytes");
      }
    }
    ctx.time(e, "speed", [&] { m.run8(cfa, whole, out); }, picture.pixels());
    if (m.run16) {
      Raster<uint16_t> out16(w, h, m.channels);
      if (ctx.ok(e, m.exports16, m.run16(cfa16, whole, out16))) {
        const double all16 = psnr(widen<uint16_t>(picture), rgbOf(out16), 65535.0);
        e.db("16-bit PSNR all", all16);
        ctx.floor(e, "16-bit PSNR all", all16, m.floorDb16);
        ctx.time(e, "16-bit speed", [&] { m.run16(cfa16, whole, out16); }, picture.pixels());
      }
    }
    ctx.report.add(std::move(e));
  }
}

}  // namespace demo

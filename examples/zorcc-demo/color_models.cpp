// Color models in pixel order: RGB to the model and back, at every sample
// type, one table row each. The 8-bit rows also show the model's channels
// as gray pictures.
#include <type_traits>
#include <variant>

#include "families.h"

namespace demo {

namespace {

template <typename From, typename To>
using PixelFn = StatusCode (*)(const From*, int32_t, To*, int32_t, RoiSize);

// Samples of type T to the model's samples of type M and back.
template <typename T, typename M = T>
struct Pair {
  PixelFn<T, M> forward;
  PixelFn<M, T> inverse;
};
using Fns = std::variant<Pair<uint8_t>, Pair<uint16_t>, Pair<int16_t>, Pair<float>, Pair<uint8_t, uint16_t>>;
template <typename T, typename M>
Fns pairOf(PixelFn<T, M> forward, PixelFn<M, T> inverse) {
  return Pair<T, M>{forward, inverse};
}
// The two exports by name and as functions.
#define ZORCC_PAIR(forward, inverse) #forward, #inverse, pairOf(forward, inverse)

struct ModelTrip {
  const char* model;  // the section it belongs to
  const char* title;
  const char* channels[3];
  int samplesPerPixel;  // 3 (C3) or 4 (AC4: alpha 255, the destination's fourth sample kept)
  bool bgr;             // the exports take B, G, R in that order
  const char* forward;
  const char* inverse;
  Fns fns;
  // The lowest PSNR over all channels (dB, on the type's own scale) on the
  // built-in picture: 0.3 dB under the measured value, more where the
  // processor's reciprocal estimate enters (its bits differ between makers).
  double floorDb;
  // A model whose way back is not meant to give the picture back: the round
  // trip its formulas give on samples scaled to 0..1, and the lowest PSNR of
  // the result against it on the built-in picture.
  void (*formulas)(const double rgb[3], double back[3]) = nullptr;
  double floorFormulasDb = 0;
};

double clampUnit(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// PhotoYCC there and back in real numbers (the codes' offsets 156 / 255 and
// 137 / 255 of full scale).
void photoYccFormulas(const double rgb[3], double back[3]) {
  const double r = rgb[0], g = rgb[1], b = rgb[2];
  const double l = 0.299 * r + 0.587 * g + 0.114 * b;
  const double y = 0.7132668 * l, c1 = 0.4368627 * (b - l) + 156.0 / 255, c2 = 0.5319216 * (r - l) + 137.0 / 255;
  const double l2 = 1.3584 * y, d1 = 2.2179 * (c1 - 156.0 / 255), d2 = 1.8215 * (c2 - 137.0 / 255);
  back[0] = clampUnit(l2 + d2);
  back[1] = clampUnit(l2 - 0.194 * d1 - 0.509 * d2);
  back[2] = clampUnit(l2 + d1);
}

// A sample on the scale 0..1 (16s: -32768..32767).
template <typename T>
double unit(T v) {
  if constexpr (std::is_same_v<T, int16_t>) return (double(v) + 32768.0) / Scale<T>::kPeak;
  return double(v) / Scale<T>::kPeak;
}

// PSNR (dB) of the first three samples of each pixel of `back` against the
// formulas' round trip of `src`.
template <typename T>
double psnrAgainst(void (*formulas)(const double*, double*), const Raster<T>& src, const Raster<T>& back) {
  double sum = 0;
  for (int64_t i = 0; i < src.pixels(); ++i) {
    const T* s = src.samples.data() + size_t(i) * size_t(src.channels);
    const T* b = back.samples.data() + size_t(i) * size_t(back.channels);
    const double in[3] = {unit(s[0]), unit(s[1]), unit(s[2])};
    double want[3];
    formulas(in, want);
    for (int c = 0; c < 3; ++c) sum += (unit(b[c]) - want[c]) * (unit(b[c]) - want[c]);
  }
  const double mse = sum / (3.0 * double(src.pixels()));
  return mse == 0 ? INFINITY : 10.0 * std::log10(1.0 / mse);
}

const std::vector<ModelTrip> kTrips = {
    {"PhotoYCC", "PhotoYCC 8u", {"Y", "C1", "C2"}, 3, false,
     ZORCC_PAIR(zoriRGBToYCC_8u_C3R, zoriYCCToRGB_8u_C3R), 33.0, photoYccFormulas, 44.1},
    {"PhotoYCC", "PhotoYCC 8u with alpha (AC4)", {"Y", "C1", "C2"}, 4, false,
     ZORCC_PAIR(zoriRGBToYCC_8u_AC4R, zoriYCCToRGB_8u_AC4R), 33.0, photoYccFormulas, 44.1},
    {"PhotoYCC", "PhotoYCC 16u", {"Y", "C1", "C2"}, 3, false,
     ZORCC_PAIR(zoriRGBToYCC_16u_C3R, zoriYCCToRGB_16u_C3R), 35.4, photoYccFormulas, 100.5},
    {"PhotoYCC", "PhotoYCC 16s", {"Y", "C1", "C2"}, 3, false,
     ZORCC_PAIR(zoriRGBToYCC_16s_C3R, zoriYCCToRGB_16s_C3R), 35.4, photoYccFormulas, 100.0},
    {"PhotoYCC", "PhotoYCC 32f", {"Y", "C1", "C2"}, 3, false,
     ZORCC_PAIR(zoriRGBToYCC_32f_C3R, zoriYCCToRGB_32f_C3R), 35.4, photoYccFormulas, 125.5},
    {"Lab", "Lab 8u", {"L", "a", "b"}, 3, false,
     ZORCC_PAIR(zoriRGBToLab_8u_C3R, zoriLabToRGB_8u_C3R), 50.7},
    {"Lab", "Lab 8u of BGR", {"L", "a", "b"}, 3, true,
     ZORCC_PAIR(zoriBGRToLab_8u_C3R, zoriLabToBGR_8u_C3R), 50.7},
    {"Lab", "Lab 16-bit codes of 8-bit BGR", {"L", "a", "b"}, 3, true,
     ZORCC_PAIR(zoriBGRToLab_8u16u_C3R, zoriLabToBGR_16u8u_C3R), 51.3},
    {"Lab", "Lab 32f", {"L", "a", "b"}, 3, false,
     ZORCC_PAIR(zoriRGBToLab_32f_C3R, zoriLabToRGB_32f_C3R), 63.5},
    {"Lab", "Lab 32f of BGR", {"L", "a", "b"}, 3, true,
     ZORCC_PAIR(zoriBGRToLab_32f_C3R, zoriLabToBGR_32f_C3R), 63.5},
    {"LUV", "LUV 8u", {"L", "u", "v"}, 3, false,
     ZORCC_PAIR(zoriRGBToLUV_8u_C3R, zoriLUVToRGB_8u_C3R), 45.0},
    {"LUV", "LUV 8u of BGR", {"L", "u", "v"}, 3, true,
     ZORCC_PAIR(zoriBGRToLUV_8u_C3R, zoriLUVToBGR_8u_C3R), 47.7},
    {"LUV", "LUV 8u with alpha (AC4)", {"L", "u", "v"}, 4, false,
     ZORCC_PAIR(zoriRGBToLUV_8u_AC4R, zoriLUVToRGB_8u_AC4R), 45.0},
    {"LUV", "LUV 16u", {"L", "u", "v"}, 3, false,
     ZORCC_PAIR(zoriRGBToLUV_16u_C3R, zoriLUVToRGB_16u_C3R), 92.3},
    {"LUV", "LUV 16s", {"L", "u", "v"}, 3, false,
     ZORCC_PAIR(zoriRGBToLUV_16s_C3R, zoriLUVToRGB_16s_C3R), 92.3},
    {"LUV", "LUV 32f", {"L", "u", "v"}, 3, false,
     ZORCC_PAIR(zoriRGBToLUV_32f_C3R, zoriLUVToRGB_32f_C3R), 120.0},
    {"LUV", "LUV 32f of BGR", {"L", "u", "v"}, 3, true,
     ZORCC_PAIR(zoriBGRToLUV_32f_C3R, zoriLUVToBGR_32f_C3R), 120.0},
    {"HLS", "HLS 8u", {"H", "L", "S"}, 3, false, ZORCC_PAIR(zoriRGBToHLS_8u_C3R, zoriHLSToRGB_8u_C3R), 46.0},
    {"HLS", "HLS 8u with alpha (AC4)", {"H", "L", "S"}, 4, false,
     ZORCC_PAIR(zoriRGBToHLS_8u_AC4R, zoriHLSToRGB_8u_AC4R), 46.0},
    {"HLS", "HLS 16u", {"H", "L", "S"}, 3, false, ZORCC_PAIR(zoriRGBToHLS_16u_C3R, zoriHLSToRGB_16u_C3R), 91.0},
    {"HLS", "HLS 16s", {"H", "L", "S"}, 3, false, ZORCC_PAIR(zoriRGBToHLS_16s_C3R, zoriHLSToRGB_16s_C3R), 95.0},
    {"HLS", "HLS 32f", {"H", "L", "S"}, 3, false, ZORCC_PAIR(zoriRGBToHLS_32f_C3R, zoriHLSToRGB_32f_C3R), 150.0},
    {"HSV", "HSV 8u", {"H", "S", "V"}, 3, false, ZORCC_PAIR(zoriRGBToHSV_8u_C3R, zoriHSVToRGB_8u_C3R), 53.0},
    {"HSV", "HSV 8u with alpha (AC4)", {"H", "S", "V"}, 4, false,
     ZORCC_PAIR(zoriRGBToHSV_8u_AC4R, zoriHSVToRGB_8u_AC4R), 53.0},
    {"HSV", "HSV 16u", {"H", "S", "V"}, 3, false, ZORCC_PAIR(zoriRGBToHSV_16u_C3R, zoriHSVToRGB_16u_C3R), 101.5},
    {"XYZ", "XYZ 8u", {"X", "Y", "Z"}, 3, false, ZORCC_PAIR(zoriRGBToXYZ_8u_C3R, zoriXYZToRGB_8u_C3R), 40.7},
    {"XYZ", "XYZ 8u with alpha (AC4)", {"X", "Y", "Z"}, 4, false,
     ZORCC_PAIR(zoriRGBToXYZ_8u_AC4R, zoriXYZToRGB_8u_AC4R), 40.7},
    {"XYZ", "XYZ 16u", {"X", "Y", "Z"}, 3, false, ZORCC_PAIR(zoriRGBToXYZ_16u_C3R, zoriXYZToRGB_16u_C3R), 41.8},
    {"XYZ", "XYZ 16s", {"X", "Y", "Z"}, 3, false, ZORCC_PAIR(zoriRGBToXYZ_16s_C3R, zoriXYZToRGB_16s_C3R), 41.8},
    {"XYZ", "XYZ 32f", {"X", "Y", "Z"}, 3, false, ZORCC_PAIR(zoriRGBToXYZ_32f_C3R, zoriXYZToRGB_32f_C3R), 41.8},
};

// The picture in the trip's channel order and sample count.
Image source(const Image& rgb, const ModelTrip& t) {
  const Image ordered = t.bgr ? swapRB(rgb) : rgb;
  if (t.samplesPerPixel == 3) return ordered;
  Image four(rgb.width, rgb.height, 4, 255);
  for (int64_t i = 0; i < rgb.pixels(); ++i)
    for (int c = 0; c < 3; ++c) four.samples[size_t(i) * 4 + size_t(c)] = ordered.samples[size_t(i) * 3 + size_t(c)];
  return four;
}

template <typename T, typename M>
void run(Context& ctx, const ModelTrip& t, Pair<T, M> fns) {
  const Image& picture = ctx.picture;
  const RoiSize roi{picture.width, picture.height};
  const Raster<T> src = widen<T>(source(picture, t));
  Raster<M> mid(picture.width, picture.height, t.samplesPerPixel);
  Raster<T> back(picture.width, picture.height, t.samplesPerPixel);
  Exhibit e(t.title, std::string(t.forward) + "; " + t.inverse);
  if (!ctx.ok(e, t.forward, fns.forward(src.data(), src.step(), mid.data(), mid.step(), roi)) ||
      !ctx.ok(e, t.inverse, fns.inverse(mid.data(), mid.step(), back.data(), back.step(), roi))) {
    ctx.report.add(std::move(e));
    return;
  }
  const Raster<T> src3 = firstThree(src), back3 = firstThree(back);
  if (std::is_same_v<T, uint8_t> && t.samplesPerPixel == 3) {
    const Image shown = narrow(back3);
    e.shots.push_back(ctx.report.picture(std::string(t.title) + "-trip", t.bgr ? swapRB(shown) : shown, "round trip"));
    const Image model = narrow(mid);
    for (int c = 0; c < 3; ++c)
      e.shots.push_back(ctx.report.picture(std::string(t.title) + "-" + t.channels[c], channel(model, c),
                                           std::string(t.channels[c]) + " channel"));
  }
  const char* const order = t.bgr ? "BGR" : "RGB";
  for (int c = 0; c < 3; ++c)
    e.db(std::string("PSNR ") + order[c], psnr(src3, back3, Scale<T>::kPeak, c));
  const double all = psnr(src3, back3, Scale<T>::kPeak);
  e.db("PSNR all", all);
  if (t.formulas) {
    const double formulas = psnrAgainst(t.formulas, src, back);
    e.db("PSNR against the formulas' round trip", formulas);
    ctx.floor(e, "PSNR against the formulas' round trip", formulas, t.floorFormulasDb);
  }
  ctx.time(e, "forward", [&] { fns.forward(src.data(), src.step(), mid.data(), mid.step(), roi); }, picture.pixels());
  ctx.time(e, "inverse", [&] { fns.inverse(mid.data(), mid.step(), back.data(), back.step(), roi); },
           picture.pixels());
  ctx.floor(e, "PSNR all", all, t.floorDb);
  ctx.report.add(std::move(e));
}

}  // namespace

void showModel(Context& ctx, const char* model) {
  for (const ModelTrip& t : kTrips)
    if (std::string(t.model) == model) std::visit([&](auto fns) { run(ctx, t, fns); }, t.fns);
}

}  // namespace demo

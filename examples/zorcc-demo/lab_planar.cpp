// CIE Lab in planes of float and double samples: there and back, the
// 64-bit forms beside the plain ones, and the planes against the pixel-order
// form.
#include <cmath>
#include <cstring>

#include "families.h"

namespace demo {

namespace {

// The four entry points of one sample type, filled by position in showLabPlanar, so the member
// order matters. The L forms differ in taking 64-bit steps and a RoiSizeL.
template <typename T>
struct PlanarFns {
  StatusCode (*forward)(const T* const[3], const int32_t[3], T* const[3], const int32_t[3], RoiSize);
  StatusCode (*inverse)(const T* const[3], const int32_t[3], T* const[3], const int32_t[3], RoiSize);
  StatusCode (*forwardL)(const T* const[3], const int64_t[3], T* const[3], const int64_t[3], RoiSizeL);
  StatusCode (*inverseL)(const T* const[3], const int64_t[3], T* const[3], const int64_t[3], RoiSizeL);
};

// Three planes of one size, rows packed.
template <typename T>
struct Planes {
  Planes(int w, int h) : width(w), height(h) {
    for (auto& p : planes) p.assign(size_t(w) * size_t(h), T(0));
  }
  int width, height;
  std::vector<T> planes[3];
  // The pointers are fetched again on each call, so they stay right after a Planes is copied. The
  // returned array belongs to this object and must not outlive it.
  T* const* data() {
    for (int c = 0; c < 3; ++c) ptr[c] = planes[c].data();
    return ptr;
  }
  const T* const* cdata() const {
    for (int c = 0; c < 3; ++c) cptr[c] = planes[c].data();
    return cptr;
  }
  // Steps are in bytes, not samples: 1920 floats make 7680. All three planes get the same value.
  const int32_t* steps() const {
    for (auto& s : step) s = int32_t(size_t(width) * sizeof(T));
    return step;
  }
  const int64_t* stepsL() const {
    for (auto& s : stepL) s = int64_t(size_t(width) * sizeof(T));
    return stepL;
  }
  // Stricter than ==, since 0.0 and -0.0 differ in their bytes. Both sets must have the same size,
  // as only this one's is used.
  bool sameBytes(const Planes& o) const {
    for (int c = 0; c < 3; ++c)
      if (std::memcmp(planes[c].data(), o.planes[c].data(), planes[c].size() * sizeof(T)) != 0) return false;
    return true;
  }

 private:
  // Scratch arrays for the calls above, mutable so that the const accessors can fill them. The
  // const and non-const pointers are kept apart because one array cannot serve both parameter
  // types.
  mutable T* ptr[3];
  mutable const T* cptr[3];
  mutable int32_t step[3];
  mutable int64_t stepL[3];
};

// PSNR (dB) of plane set `b` against `a`, samples on the scale 0..1.
template <typename T>
double psnrUnit(const Planes<T>& a, const Planes<T>& b, int plane = -1) {
  double sum = 0;
  size_t n = 0;
  for (int c = 0; c < 3; ++c) {
    // A plane of -1 takes all three planes into one mean.
    if (plane >= 0 && c != plane) continue;
    for (size_t i = 0; i < a.planes[c].size(); ++i) {
      const double d = double(a.planes[c][i]) - double(b.planes[c][i]);
      sum += d * d;
      ++n;
    }
  }
  // The peak is 1, so its square drops out of the formula: a mean squared error of 0.000001 gives
  // 60 dB. Equal planes would divide by zero and give infinity instead.
  return sum == 0 ? INFINITY : 10.0 * std::log10(double(n) / sum);
}

// Converts the picture to Lab and back with the plain forms, then checks the 64-bit forms and,
// when interleavedLab is given, the pixel-order Lab against those results. Only a failure of the
// plain forms ends the trip early, because everything after builds on lab and back.
template <typename T>
void trip(Context& ctx, const char* title, const char* names, const PlanarFns<T>& f, double floorDb,
          const std::vector<T>* interleavedLab) {
  const Image& picture = ctx.picture;
  const int w = picture.width, h = picture.height;
  const RoiSize roi{w, h};
  const RoiSizeL roiL{w, h};
  Planes<T> rgb(w, h), lab(w, h), back(w, h), labL(w, h), backL(w, h);
  // Takes the interleaved bytes apart into planes on the scale 0..1, which psnrUnit assumes. The
  // division is done in T, so double planes keep double precision.
  for (int64_t p = 0; p < picture.pixels(); ++p)
    for (int c = 0; c < 3; ++c) rgb.planes[c][size_t(p)] = T(picture.samples[size_t(p) * 3 + size_t(c)]) / T(255);
  Exhibit e(title, names);
  if (!ctx.ok(e, "forward", f.forward(rgb.cdata(), rgb.steps(), lab.data(), lab.steps(), roi)) ||
      !ctx.ok(e, "inverse", f.inverse(lab.cdata(), lab.steps(), back.data(), back.steps(), roi))) {
    ctx.report.add(std::move(e));
    return;
  }
  for (int c = 0; c < 3; ++c) e.db(std::string("PSNR ") + "RGB"[c], psnrUnit(rgb, back, c));
  const double all = psnrUnit(rgb, back);
  e.db("PSNR all", all);
  ctx.floor(e, "PSNR all", all, floorDb);
  // The 64-bit inverse starts from lab, not labL, so both inverses get the same input and a
  // difference in backL comes from the inverse alone.
  if (ctx.ok(e, "forward, 64-bit", f.forwardL(rgb.cdata(), rgb.stepsL(), labL.data(), labL.stepsL(), roiL)) &&
      ctx.ok(e, "inverse, 64-bit", f.inverseL(lab.cdata(), lab.stepsL(), backL.data(), backL.stepsL(), roiL))) {
    const bool same = labL.sameBytes(lab) && backL.sameBytes(back);
    e.figure("64-bit forms", same ? "the same bytes" : "other bytes");
    e.check(same, "the 64-bit forms give other bytes");
  }
  // Null when there is nothing to compare with: for double samples, or when the pixel-order call
  // failed.
  if (interleavedLab) {
    // The pixel-order form computes each pixel the same way.
    bool same = true;
    for (size_t p = 0; p < size_t(picture.pixels()); ++p)
      for (size_t c = 0; c < 3; ++c)
        same = same && std::memcmp(&lab.planes[c][p], &(*interleavedLab)[p * 3 + c], sizeof(T)) == 0;
    e.figure("Lab against zoriRGBToLab_32f_C3R", same ? "the same bytes" : "other bytes");
    e.check(same, "the planes give other Lab than the pixels");
  }
  // These runs write lab and back again, so they come after all the comparisons.
  ctx.time(e, "forward", [&] { f.forward(rgb.cdata(), rgb.steps(), lab.data(), lab.steps(), roi); },
           picture.pixels());
  ctx.time(e, "inverse", [&] { f.inverse(lab.cdata(), lab.steps(), back.data(), back.steps(), roi); },
           picture.pixels());
  ctx.report.add(std::move(e));
}

}  // namespace

// Computes the pixel-order Lab once, then runs the same trip for float and for double planes.
void showLabPlanar(Context& ctx) {
  const Image& picture = ctx.picture;
  // The pixel-order 32f Lab of the picture, for the comparison.
  const Raster<float> rgb = widen<float>(picture);
  Raster<float> lab(picture.width, picture.height, 3);
  // A failure here is not reported as an exhibit. It only turns the comparison off, and the planar
  // trip still runs.
  const bool haveLab = zoriRGBToLab_32f_C3R(rgb.data(), rgb.step(), lab.data(), lab.step(),
                                            RoiSize{picture.width, picture.height}) == StatusOk;
  trip<float>(ctx, "Lab 32f planes", "zoriRGBToLab_32f_P3R, _P3R_L; zoriLabToRGB_32f_P3R, _P3R_L",
              {zoriRGBToLab_32f_P3R, zoriLabToRGB_32f_P3R, zoriRGBToLab_32f_P3R_L, zoriLabToRGB_32f_P3R_L}, 63.5,
              haveLab ? &lab.samples : nullptr);
  // The sample type is spelled out because neither the braced list nor nullptr lets the compiler
  // deduce it.
  trip<double>(ctx, "Lab 64f planes", "zoriRGBToLab_64f_P3R, _P3R_L; zoriLabToRGB_64f_P3R, _P3R_L",
               {zoriRGBToLab_64f_P3R, zoriLabToRGB_64f_P3R, zoriRGBToLab_64f_P3R_L, zoriLabToRGB_64f_P3R_L}, 63.5,
               nullptr);
}

}  // namespace demo

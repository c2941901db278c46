// YCoCg: 8-bit offset planes, signed 16-bit planes from 8-bit BGR (plain
// and reversible), and signed 16-bit BGR to 16- and 32-bit planes.
#include <cmath>
#include <type_traits>

#include "families.h"

namespace demo {

namespace {

// Three planes of one sample type sharing the step width * sizeof(T).
template <typename T>
struct Planes {
  // p and cp point into the vectors allocated here. They stay valid only while the vectors keep
  // their storage, so don't resize a plane, and don't copy a Planes: the copy's pointers would
  // still address the first object's samples.
  Planes(int w, int h) : width(w), height(h) {
    for (int i = 0; i < 3; ++i) {
      plane[i].assign(size_t(w) * size_t(h), T());
      p[i] = plane[i].data();
      cp[i] = plane[i].data();
    }
  }
  // In bytes, as the library wants it: a width of 100 gives 100 for uint8_t, 200 for int16_t and
  // 400 for int32_t planes.
  int32_t step() const { return int32_t(size_t(width) * sizeof(T)); }
  // Plane i as a gray picture: 8-bit samples as they are, signed ones
  // around mid gray (`scale` units a code).
  Image picture(int i, double scale = 1.0) const {
    Image img(width, height, 1);
    for (size_t k = 0; k < plane[i].size(); ++k) {
      // Zero lands on 128 for signed samples. With scale 2 the range -255..255 maps to 0.5..255.5,
      // which the next line limits and rounds to 1..255. Unsigned samples ignore scale.
      const double v = std::is_signed_v<T> ? 128.0 + double(plane[i][k]) / scale : double(plane[i][k]);
      img.samples[k] = uint8_t(v < 0 ? 0 : v > 255 ? 255 : std::lround(v));
    }
    return img;
  }
  int width, height;
  std::vector<T> plane[3];
  T* p[3];
  // The same addresses as p, typed as read-only planes for the inverse functions.
  const T* cp[3];
};

// The picture as B, G, R (and a fourth byte of 255 with four channels).
Image bgrOf(const Image& rgb, int channels) {
  // The fill of 255 is what remains in the fourth byte, since the loop below writes three channels
  // only.
  Image out(rgb.width, rgb.height, channels, 255);
  for (int64_t i = 0; i < rgb.pixels(); ++i)
    for (int c = 0; c < 3; ++c) out.samples[size_t(i) * size_t(channels) + size_t(c)] = rgb.samples[size_t(i) * 3 + size_t(2 - c)];
  return out;
}
// B, G, R(, A) back to an RGB picture.
Image rgbOf(const Image& bgr) {
  // The loop steps through the source by its own channel count, so one function serves both
  // layouts and a fourth byte is dropped.
  Image out(bgr.width, bgr.height, 3);
  for (int64_t i = 0; i < bgr.pixels(); ++i)
    for (int c = 0; c < 3; ++c) out.samples[size_t(i) * 3 + size_t(c)] = bgr.samples[size_t(i) * size_t(bgr.channels) + size_t(2 - c)];
  return out;
}

}  // namespace

void showYCoCg(Context& ctx) {
  const Image& picture = ctx.picture;
  const int w = picture.width, h = picture.height;
  const RoiSize roi{w, h};
  const int64_t n = picture.pixels();
  {
    Exhibit e("8-bit offset planes", "zoriRGBToYCoCg_8u_C3P3R; zoriYCoCgToRGB_8u_P3C3R");
    Planes<uint8_t> planes(w, h);
    Image back(w, h, 3);
    // The order matters: the inverse reads the planes that the forward call has just filled, and
    // && skips it when the forward call fails.
    if (ctx.ok(e, "zoriRGBToYCoCg_8u_C3P3R",
               zoriRGBToYCoCg_8u_C3P3R(picture.data(), picture.step(), planes.p, planes.step(), roi)) &&
        ctx.ok(e, "zoriYCoCgToRGB_8u_P3C3R",
               zoriYCoCgToRGB_8u_P3C3R(planes.cp, planes.step(), back.data(), back.step(), roi))) {
      e.shots.push_back(ctx.report.picture("ycocg-8u", back, "round trip"));
      static const char* const kPlane[3] = {"Y", "Co", "Cg"};
      for (int i = 0; i < 3; ++i)
        e.shots.push_back(ctx.report.picture(std::string("ycocg-8u-") + kPlane[i], planes.picture(i),
                                             std::string(kPlane[i]) + " plane"));
      for (int c = 0; c < 3; ++c) e.db(std::string("PSNR ") + "RGB"[c], psnr(picture, back, c));
      const double all = psnr(picture, back);
      e.db("PSNR all", all);
      // The 8-bit form can't be exact. Pure red (255, 0, 0) has Y 64, Co 128 and Cg -64; Co + 128
      // = 256 is stored as 255, and the inverse then gives B = 64 - 255 - 64 + 256 = 1 instead of
      // 0.
      ctx.floor(e, "PSNR all", all, 55.3);
      ctx.time(e, "forward", [&] { zoriRGBToYCoCg_8u_C3P3R(picture.data(), picture.step(), planes.p, planes.step(), roi); },
               n);
      ctx.time(e, "inverse", [&] { zoriYCoCgToRGB_8u_P3C3R(planes.cp, planes.step(), back.data(), back.step(), roi); },
               n);
    }
    ctx.report.add(std::move(e));
  }
  // 8-bit BGR to signed planes and back: the plain transform rounds, the
  // reversible one gives every byte back.
  struct Bgr16 {
    const char* title;
    const char* forward;
    const char* inverse;
    int channels;  // 3, or 4 with alpha
    StatusCode (*encode)(const uint8_t*, int32_t, int16_t* const[3], int32_t, RoiSize);
    // Each table row sets exactly one of decode3 and decode4, matching its channels; the other is
    // null. The two differ by the alpha argument.
    StatusCode (*decode3)(const int16_t* const[3], int32_t, uint8_t*, int32_t, RoiSize);
    StatusCode (*decode4)(const int16_t* const[3], int32_t, uint8_t*, int32_t, RoiSize, uint8_t);
    // Selects the test: true demands an identical picture and leaves floorDb unused, false
    // compares the PSNR with floorDb.
    bool exact;
    double floorDb;
  };
  const Bgr16 kBgr16[] = {
      {"BGR to signed planes, plain", "zoriBGRToYCoCg_8u16s_C3P3R", "zoriYCoCgToBGR_16s8u_P3C3R", 3,
       zoriBGRToYCoCg_8u16s_C3P3R, zoriYCoCgToBGR_16s8u_P3C3R, nullptr, false, 55.3},
      {"BGRA to signed planes, plain", "zoriBGRToYCoCg_8u16s_C4P3R", "zoriYCoCgToBGR_16s8u_P3C4R", 4,
       zoriBGRToYCoCg_8u16s_C4P3R, nullptr, zoriYCoCgToBGR_16s8u_P3C4R, false, 55.3},
      {"BGR to signed planes, reversible", "zoriBGRToYCoCg_Rev_8u16s_C3P3R", "zoriYCoCgToBGR_Rev_16s8u_P3C3R", 3,
       zoriBGRToYCoCg_Rev_8u16s_C3P3R, zoriYCoCgToBGR_Rev_16s8u_P3C3R, nullptr, true, 0},
      {"BGRA to signed planes, reversible", "zoriBGRToYCoCg_Rev_8u16s_C4P3R", "zoriYCoCgToBGR_Rev_16s8u_P3C4R", 4,
       zoriBGRToYCoCg_Rev_8u16s_C4P3R, nullptr, zoriYCoCgToBGR_Rev_16s8u_P3C4R, true, 0},
  };
  for (const Bgr16& t : kBgr16) {
    Exhibit e(t.title, std::string(t.forward) + "; " + t.inverse);
    const Image src = bgrOf(picture, t.channels);
    // Cleared to 0, while the source's fourth byte is 255, so a 77 found there later can only have
    // come from the alpha argument.
    Image out(w, h, t.channels, 0);
    Planes<int16_t> planes(w, h);
    // Holds its variables by reference and reads planes when called, so it must run after encode.
    // The same lambda serves the check and the timing.
    auto decode = [&] {
      return t.decode3 ? t.decode3(planes.cp, planes.step(), out.data(), out.step(), roi)
                       : t.decode4(planes.cp, planes.step(), out.data(), out.step(), roi, 77);
    };
    if (ctx.ok(e, t.forward, t.encode(src.data(), src.step(), planes.p, planes.step(), roi)) &&
        ctx.ok(e, t.inverse, decode())) {
      const Image back = rgbOf(out);
      if (t.channels == 3) {
        e.shots.push_back(ctx.report.picture(std::string("ycocg-") + t.forward, back, "round trip"));
        // Scale 2 because the reversible Co and Cg reach -255..255, twice what fits around mid
        // gray. The plain planes use the same scale and so show half the contrast they could.
        e.shots.push_back(ctx.report.picture(std::string("ycocg-") + t.forward + "-co", planes.picture(1, 2.0),
                                             "Co plane (mid gray 0)"));
        e.shots.push_back(ctx.report.picture(std::string("ycocg-") + t.forward + "-cg", planes.picture(2, 2.0),
                                             "Cg plane (mid gray 0)"));
      }
      const double all = psnr(picture, back);
      e.db("PSNR all", all);
      if (t.exact) {
        // Relies on psnr returning HUGE_VAL, an infinite ratio, when no sample differs; one wrong
        // byte makes it finite.
        e.check(all == HUGE_VAL, "the reversible round trip changed the picture");
      } else {
        ctx.floor(e, "PSNR all", all, t.floorDb);
      }
      if (t.channels == 4) {
        bool alpha = true;
        for (int64_t i = 0; i < n; ++i) alpha = alpha && out.samples[size_t(i) * 4 + 3] == 77;
        e.figure("alpha", alpha ? "77 in every pixel" : "wrong");
        e.check(alpha, "the alpha argument did not reach every pixel");
      }
      ctx.time(e, "forward", [&] { t.encode(src.data(), src.step(), planes.p, planes.step(), roi); }, n);
      ctx.time(e, "inverse", decode, n);
    }
    ctx.report.add(std::move(e));
  }
  // Signed 16-bit BGR: the picture on the full -32768..32767 range.
  Raster<int16_t> sbgr(w, h, 3);
  {
    const Image bgr = bgrOf(picture, 3);
    for (size_t i = 0; i < sbgr.samples.size(); ++i) sbgr.samples[i] = Scale<int16_t>::from8(bgr.samples[i]);
  }
  // For display only. The exact checks below compare the 16-bit samples themselves, because a
  // small error could vanish in the reduction to 8 bits.
  const auto sbgrBack = [&](const Raster<int16_t>& out) {
    Image bgr(w, h, 3);
    for (size_t i = 0; i < bgr.samples.size(); ++i) bgr.samples[i] = Scale<int16_t>::to8(out.samples[i]);
    return rgbOf(bgr);
  };
  {
    Exhibit e("signed 16-bit BGR, reversible, 32-bit planes",
              "zoriSBGRToYCoCg_Rev_16s32s_C3P3R; zoriYCoCgToSBGR_Rev_32s16s_P3C3R");
    // 32-bit planes hold the full Co and Cg range of -65535..65535, so nothing wraps on the way
    // and the round trip must match sample for sample.
    Planes<int32_t> planes(w, h);
    Raster<int16_t> out(w, h, 3);
    if (ctx.ok(e, "zoriSBGRToYCoCg_Rev_16s32s_C3P3R",
               zoriSBGRToYCoCg_Rev_16s32s_C3P3R(sbgr.data(), sbgr.step(), planes.p, planes.step(), roi)) &&
        ctx.ok(e, "zoriYCoCgToSBGR_Rev_32s16s_P3C3R",
               zoriYCoCgToSBGR_Rev_32s16s_P3C3R(planes.cp, planes.step(), out.data(), out.step(), roi))) {
      e.shots.push_back(ctx.report.picture("ycocg-sbgr-rev32", sbgrBack(out), "round trip"));
      const double differ = largestDifference(sbgr, out);
      e.figure("largest difference", std::to_string(int(differ)));
      e.check(differ == 0, "the reversible round trip changed the samples");
    }
    ctx.report.add(std::move(e));
  }
  {
    Exhibit e("signed 16-bit BGR, reversible modulo 2^16, 16-bit planes",
              "zoriSBGRToYCoCg_Rev_16s_C3P3R; zoriYCoCgToSBGR_Rev_16s_P3C3R");
    // Wrapping cancels out. For R = 32767, G = B = -32768, Co = 65535 is stored as -1, t wraps to
    // 32767, Cg to 1, and Y is 32767. Back: t = 32767, G = 1 + t wraps to -32768, B = t + 1 wraps
    // to -32768, and R = B - 1 wraps to 32767.
    Planes<int16_t> planes(w, h);
    Raster<int16_t> out(w, h, 3);
    if (ctx.ok(e, "zoriSBGRToYCoCg_Rev_16s_C3P3R",
               zoriSBGRToYCoCg_Rev_16s_C3P3R(sbgr.data(), sbgr.step(), planes.p, planes.step(), roi)) &&
        ctx.ok(e, "zoriYCoCgToSBGR_Rev_16s_P3C3R",
               zoriYCoCgToSBGR_Rev_16s_P3C3R(planes.cp, planes.step(), out.data(), out.step(), roi))) {
      const double differ = largestDifference(sbgr, out);
      e.figure("largest difference", std::to_string(int(differ)));
      e.check(differ == 0, "the reversible round trip modulo 2^16 changed the samples");
      e.note = "Co and Cg need 17 bits on this range; taken modulo 2^16 they still come back exactly.";
    }
    ctx.report.add(std::move(e));
  }
  {
    Exhibit e("signed 16-bit BGR, plain, 16-bit planes", "zoriSBGRToYCoCg_16s_C3P3R; zoriYCoCgToSBGR_16s_P3C3R");
    Planes<int16_t> planes(w, h);
    Raster<int16_t> out(w, h, 3);
    if (ctx.ok(e, "zoriSBGRToYCoCg_16s_C3P3R",
               zoriSBGRToYCoCg_16s_C3P3R(sbgr.data(), sbgr.step(), planes.p, planes.step(), roi)) &&
        ctx.ok(e, "zoriYCoCgToSBGR_16s_P3C3R",
               zoriYCoCgToSBGR_16s_P3C3R(planes.cp, planes.step(), out.data(), out.step(), roi))) {
      e.shots.push_back(ctx.report.picture("ycocg-sbgr-plain16", sbgrBack(out), "round trip"));
      int64_t wrapped = 0;
      // Subtracting as int keeps a difference of 65535 intact. An error of 1 is ordinary rounding;
      // more means a wrap. R = G = 32767, B = 32766 gives Y 32767, Co 1, Cg 0, so R returns as
      // 32768, stored as -32768, and is counted.
      for (size_t i = 0; i < out.samples.size(); ++i) wrapped += std::abs(int(out.samples[i]) - sbgr.samples[i]) > 1;
      e.figure("samples wrapped round", std::to_string(wrapped));
      // The peak is the width of the signed 16-bit range, 32767 + 32768. A wrapped sample is wrong
      // by that whole peak, so by the usual PSNR formula about 2 such samples in 100 already bring
      // the figure near 16.5.
      const double all = psnr(sbgr, out, 65535.0);
      e.db("PSNR all", all);
      ctx.floor(e, "PSNR all", all, 16.5);
      e.note = "The plain inverse is not saturated: a sample whose rounding carries it one past 32767 wraps to "
               "-32768, white turning black (the specks in the bright bars). The reversible form does not round.";
    }
    ctx.report.add(std::move(e));
  }
}

}  // namespace demo

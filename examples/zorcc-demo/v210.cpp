// The v210 readers: the picture written as v210 (10-bit 4:2:2) by the
// example program, read back as 5-6-5 color and as gray.
#include <algorithm>
#include <cmath>

#include "families.h"

namespace demo {

namespace {

// 10-bit Y, Cb, Cr of an RGB pixel by the readers' own color equations
// turned around (R = Y + 1.54 Cr', B = Y + 1.816 Cb', Cb' = Cb - 512,
// Cr' = Cr - 512), with Y the BT.709 luma on 0..1023.
struct Ycc10 {
  // Unrounded and not limited to 0..1023: pure blue gives a cb of about 1034.6, so the limiting is
  // left to field().
  double y, cb, cr;
};
Ycc10 ycc10(const uint8_t* rgb) {
  const double r = rgb[0] * 1023.0 / 255.0, g = rgb[1] * 1023.0 / 255.0, b = rgb[2] * 1023.0 / 255.0;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  // A gray pixel has r = g = b = y, so both chroma values come out at 512, apart from
  // floating-point rounding.
  return {y, 512.0 + (b - y) / 1.816, 512.0 + (r - y) / 1.54};
}
// The packing relies on this limit: a value above 1023 would spill into the next 10-bit field of
// its word. The 1034.6 of pure blue becomes 1023.
uint32_t field(double v) { return uint32_t(std::clamp(std::lround(v), 0L, 1023L)); }

// A 5-6-5 pixel (`redHigh`: R in bits 11-15, else B there) as 8-bit RGB.
void from565(uint16_t v, bool redHigh, uint8_t* rgb) {
  const uint32_t hi = v >> 11, g = (v >> 5) & 63, lo = v & 31;
  const uint32_t r = redHigh ? hi : lo, b = redHigh ? lo : hi;
  // The top bits are repeated below the value so that the ends map to 0 and 255: 31 gives 248 | 7
  // = 255, and 16 gives 128 | 4 = 132.
  rgb[0] = uint8_t((r << 3) | (r >> 2));
  rgb[1] = uint8_t((g << 2) | (g >> 4));
  rgb[2] = uint8_t((b << 3) | (b >> 2));
}

}  // namespace

void showV210(Context& ctx) {
  const Image& picture = ctx.picture;
  const int w = picture.width, h = picture.height;
  const RoiSize roi{w, h};
  // Rows of ceil(w / 6) groups of four words; each pair of pixels shares
  // the mean of its two Cb and Cr.
  const int32_t rowWords = int32_t((w + 5) / 6 * 4);
  std::vector<uint32_t> v210(size_t(rowWords) * size_t(h), 0);
  Raster<uint16_t> luma(w, h, 1);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = &v210[size_t(y) * size_t(rowWords)];
    // The spare entries let the last group read six Y and three chroma pairs when w is no multiple
    // of 6: with w = 7 the second group reads up to ys[11] of 13 entries. Chroma that no pixel
    // sets stays neutral at 512.
    std::vector<uint32_t> ys(size_t(w + 6), 0), cbs(size_t(w / 2 + 3), 512), crs(size_t(w / 2 + 3), 512);
    for (int x = 0; x < w; ++x) {
      const Ycc10 c = ycc10(picture.pixel(x, y));
      ys[size_t(x)] = field(c.y);
      luma.pixel(x, y)[0] = uint16_t(ys[size_t(x)]);
      if (x % 2 == 0) {
        // With an odd width the last pixel has no partner and is averaged with itself, so it keeps
        // its own chroma.
        const Ycc10 d = x + 1 < w ? ycc10(picture.pixel(x + 1, y)) : c;
        cbs[size_t(x / 2)] = field((c.cb + d.cb) / 2);
        crs[size_t(x / 2)] = field((c.cr + d.cr) / 2);
      }
    }
    // A partial group is written in full: w = 7 runs g = 0 and g = 1 and fills all eight words of
    // the row.
    for (int g = 0; 6 * g < w; ++g) {
      const uint32_t* Y = &ys[size_t(6 * g)];
      const uint32_t* Cb = &cbs[size_t(3 * g)];
      const uint32_t* Cr = &crs[size_t(3 * g)];
      uint32_t* word = row + 4 * g;
      word[0] = Cb[0] | Y[0] << 10 | Cr[0] << 20;
      word[1] = Y[1] | Cb[1] << 10 | Y[2] << 20;
      word[2] = Cr[1] | Y[3] << 10 | Cb[2] << 20;
      word[3] = Y[4] | Cr[2] << 10 | Y[5] << 20;
    }
  }
  Raster<uint16_t> bgr565(w, h, 1), rgb565(w, h, 1), gray(w, h, 1);
  {
    Exhibit e("v210 to 5-6-5 color", "zoriYUV422v210ToBGR_709HDTV_32u16u_C3, zoriYUV422v210ToRGB_709HDTV_32u16u_C3");
    // The steps count elements, rowWords 32-bit words and w 16-bit pixels, not bytes. The second
    // reader runs only if the first one passed.
    if (ctx.ok(e, "zoriYUV422v210ToBGR_709HDTV_32u16u_C3",
               zoriYUV422v210ToBGR_709HDTV_32u16u_C3(v210.data(), rowWords, bgr565.data(), w, roi)) &&
        ctx.ok(e, "zoriYUV422v210ToRGB_709HDTV_32u16u_C3",
               zoriYUV422v210ToRGB_709HDTV_32u16u_C3(v210.data(), rowWords, rgb565.data(), w, roi))) {
      Image shown(w, h, 3), other(w, h, 3);
      for (int64_t i = 0; i < shown.pixels(); ++i) {
        // The BGR reader is the one that puts red in the high bits, hence true here and false for
        // the RGB reader.
        from565(bgr565.samples[size_t(i)], true, &shown.samples[size_t(i) * 3]);
        from565(rgb565.samples[size_t(i)], false, &other.samples[size_t(i) * 3]);
      }
      e.shots.push_back(ctx.report.picture("v210-565", shown, "5-6-5 color, widened to 8 bits"));
      for (int c = 0; c < 3; ++c) e.db(std::string("PSNR ") + "RGB"[c], psnr(picture, shown, c));
      const double all = psnr(picture, shown);
      e.db("PSNR all", all);
      ctx.floor(e, "PSNR all", all, 23.0);
      const bool same = shown.samples == other.samples;
      e.figure("the two orders", same ? "the same colors" : "differ");
      e.check(same, "the RGB and BGR readers give different colors");
      ctx.time(e, "speed", [&] {
        zoriYUV422v210ToBGR_709HDTV_32u16u_C3(v210.data(), rowWords, bgr565.data(), w, roi);
      }, picture.pixels());
      e.note = "Five bits of red and blue and six of green: the ramps show 32 and 64 steps.";
    }
    ctx.report.add(std::move(e));
  }
  {
    Exhibit e("v210 to gray (the 10-bit Y field)", "zoriYUV422v210ToGray_709HDTV_32u16u_C3C1");
    if (ctx.ok(e, "zoriYUV422v210ToGray_709HDTV_32u16u_C3C1",
               zoriYUV422v210ToGray_709HDTV_32u16u_C3C1(v210.data(), rowWords, gray.data(), w, roi))) {
      Image shown(w, h, 1);
      for (size_t i = 0; i < shown.samples.size(); ++i) shown.samples[i] = uint8_t(gray.samples[i] >> 2);
      e.shots.push_back(ctx.report.picture("v210-gray", shown, "Y, its high 8 bits"));
      // Compared at the full 10 bits with the fields saved during packing, so the shift by 2 made
      // for the picture cannot hide a difference.
      const double differ = largestDifference(gray, luma);
      e.figure("largest difference from the Y written", std::to_string(int(differ)));
      e.check(differ == 0, "the gray reader does not give the Y fields");
      ctx.time(e, "speed", [&] {
        zoriYUV422v210ToGray_709HDTV_32u16u_C3C1(v210.data(), rowWords, gray.data(), w, roi);
      }, picture.pixels());
    }
    ctx.report.add(std::move(e));
  }
}

}  // namespace demo

// Bit-depth reduction with every dither type, the bitonal reduction and
// 12-bit packing.
#include <algorithm>
#include <cmath>

#include "families.h"

namespace demo {

namespace {

// Both sides of a "from afar" comparison are blurred with this one radius, 3 + 1 + 3 = 7 pixels
// across. The 7 x 7 in the note of showReduceBits is plain text and has to follow a change here.
constexpr int kBlurRadius = 3;  // "seen from a distance": the mean of 7 x 7 pixels

// The name does double duty: it labels rows and captions, and it goes into the picture stems, so
// two entries need different names to keep their stems apart.
struct Dither {
  DitherType type;
  const char* name;
};
// The order matters. DitherNone comes first because the other types are measured against its
// result, and showBitonal picks its two types by index, 0 and 3.
const Dither kDithers[] = {{DitherNone, "none"},
                           {DitherFloydSteinberg, "Floyd-Steinberg"},
                           {DitherJJN, "Jarvis-Judice-Ninke"},
                           {DitherStucki, "Stucki"},
                           {DitherBayer, "Bayer 4x4"}};

std::string dB(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f dB", v);
  return buf;
}

// Takes a share on the scale 0..1, not a percentage: 0.756 gives "75.6 %".
std::string percent(double share) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f %%", 100.0 * share);
  return buf;
}

// A region of the picture with detail in it, for the close-ups: 64 x 40
// pixels around the centre of its lower left quarter (the luma zone plate
// of the built-in picture).
struct Crop {
  int x, y, w, h;
};
// Takes the size down to that of a small picture first, so the upper limits width - w and height -
// h are never negative and std::clamp gets a valid range. At 640 x 480 the corner is x = 160 - 32
// = 128, y = 390 - 20 = 370; at 40 x 30 the crop is the whole picture from (0, 0).
Crop cropOf(int width, int height) {
  const int w = std::min(64, width), h = std::min(40, height);
  return {std::clamp(width / 4 - w / 2, 0, width - w), std::clamp(height * 13 / 16 - h / 2, 0, height - h), w, h};
}

}  // namespace

void showReduceBits(Context& ctx) {
  // A smooth gradient of 16-bit samples: red rises to the right, green
  // downwards, blue falls along the diagonal.
  const int w = ctx.picture.width, h = ctx.picture.height;
  const RoiSize roi{w, h};
  Raster<uint16_t> gradient(w, h, 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The max keeps a picture one pixel wide or high from dividing by zero; its coordinate is
      // then 0 throughout.
      const double u = double(x) / std::max(1, w - 1), v = double(y) / std::max(1, h - 1);
      uint16_t* p = gradient.pixel(x, y);
      p[0] = uint16_t(std::lround(65535.0 * u));
      p[1] = uint16_t(std::lround(65535.0 * v));
      // Since u and v each stay within 0..1, so does their mean: blue is 65535 in the top left
      // corner and 0 in the bottom right one, and the cast cannot wrap.
      p[2] = uint16_t(std::lround(65535.0 * (1.0 - (u + v) / 2)));
    }
  // The reduced pictures have 8-bit samples, so the gradient is brought to 8 bits too before any
  // PSNR is taken against it.
  const Image reference = narrow(gradient);
  const Image referenceFar = blur(reference, kBlurRadius);
  constexpr int kLevels = 4;
  const Crop crop = cropOf(w, h);
  {
    Exhibit e("the 16-bit gradient");
    e.shots.push_back(ctx.report.picture("reduce-gradient", reference, "the gradient (shown in 8 bits)"));
    ctx.report.add(std::move(e));
  }
  // Declared outside the noise loop on purpose: the pass with noise skips DitherNone and measures
  // against the value left by the pass without noise, which therefore has to run first.
  double farNone = 0;
  for (const uint32_t noise : {0u, 30u}) {
    Exhibit e(noise ? "with noise 30: the threshold moved by up to 30 % of a step"
                    : "four levels a channel (64 colors), every dither type",
              "zoriReduceBits_16u8u_C3R, zoriReduceBitsGetBufferSize");
    Exhibit closeUps(std::string("close-ups, ") + (noise ? "with noise 30" : "without noise"));
    e.rows.push_back({"dither", "PSNR", "from afar"});
    // The speed cell is added under the same timing() test as in the rows below, so the header and
    // the rows keep the same number of cells.
    if (ctx.report.timing()) e.rows[0].push_back("speed");
    for (const Dither& d : kDithers) {
      if (noise && d.type == DitherNone) continue;  // DitherNone takes no noise
      int32_t size = 0;
      // A failed call leaves out this dither's row only. ctx.ok has already noted the failure in
      // the exhibit, which is still added after the loop.
      if (!ctx.ok(e, "zoriReduceBitsGetBufferSize",
                  zoriReduceBitsGetBufferSize(ReduceBitsChannelC3, w, noise, d.type, &size)))
        continue;
      // At least one byte, so that data() points at real storage; a negative size would otherwise
      // turn into a huge size_t.
      std::vector<uint8_t> buffer(size_t(std::max(size, 1)));
      Image out(w, h, 3);
      // One lambda serves the checked call and the timing, so both run with the same arguments.
      // The timing runs write to out again, which is why they come after the shots and the PSNR.
      auto call = [&] {
        return zoriReduceBits_16u8u_C3R(gradient.data(), gradient.step(), out.data(), out.step(), roi, noise, d.type,
                                        kLevels, buffer.data());
      };
      if (!ctx.ok(e, "zoriReduceBits_16u8u_C3R", call())) continue;
      // The suffix keeps the two passes apart: "reduce-Stucki" without noise,
      // "reduce-Stucki-noise" with it.
      const std::string stem = std::string("reduce-") + d.name + (noise ? "-noise" : "");
      e.shots.push_back(ctx.report.picture(stem, out, d.name));
      closeUps.shots.push_back(
          ctx.report.picture(stem + "-close-up", closeUp(out, crop.x, crop.y, crop.w, crop.h, 4), d.name));
      const double far = psnr(referenceFar, blur(out, kBlurRadius));
      e.rows.push_back({d.name, dB(psnr(reference, out)), dB(far)});
      if (ctx.report.timing()) e.rows.back().push_back(ctx.rate(call, gradient.pixels()));
      // Set before any dithered type is judged, as DitherNone leads kDithers. The margin of 6 dB
      // asked of the others holds for every picture and not just the built-in one, because the
      // gradient depends on the picture's size alone.
      if (d.type == DitherNone) farNone = far;
      // Spreading the error keeps the local mean: seen from a distance, every
      // dithered picture is closer to the gradient than plain requantising.
      if (d.type != DitherNone) e.atLeast(std::string("from afar, ") + d.name, far, farNone + 6.0);
    }
    e.note = "PSNR compares pixel by pixel; \"from afar\" compares the means of 7 x 7 pixels, roughly what an eye "
             "sees from a distance. Plain requantisation gives bands; the dithers trade them for fine patterns.";
    ctx.report.add(std::move(e));
    ctx.report.add(std::move(closeUps));
  }
}

void showBitonal(Context& ctx) {
  const Image& picture = ctx.picture;
  const int w = picture.width, h = picture.height;
  const RoiSize roi{w, h};
  const Image gray = referenceLuma(picture);
  const Image grayFar = blur(gray, kBlurRadius);
  // Rounded up to whole bytes: 13 pixels take (13 + 7) / 8 = 2 bytes a row.
  const int32_t rowBytes = (w + 7) / 8;
  const Crop crop = cropOf(w, h);
  double mean = 0;
  // Scaled to 0..1 so that the mean can be compared directly with the share of white pixels
  // further down.
  for (uint8_t v : gray.samples) mean += v / 255.0;
  mean /= double(gray.samples.size());
  double farNone = 0;
  // The threshold has to come first, since its PSNR is the base the error diffusion is measured
  // against.
  for (const Dither& d : {kDithers[0], kDithers[3]}) {
    Exhibit e(std::string("one bit a pixel, ") + (d.type == DitherNone ? "threshold 127" : "Stucki error diffusion"),
              "zoriReduceBits_8u1u_C1R");
    int32_t size = 0;
    // The threshold needs no work buffer: the && skips the size query, size stays 0 and the call
    // below gets a null pointer.
    if (d.type != DitherNone &&
        !ctx.ok(e, "zoriReduceBitsGetBufferSize", zoriReduceBitsGetBufferSize(ReduceBitsChannelC1, w, 0, d.type, &size))) {
      // Each dither has its own exhibit here, so it must be added before moving on, or the failure
      // would not reach the report.
      ctx.report.add(std::move(e));
      continue;
    }
    std::vector<uint8_t> buffer(size_t(std::max(size, 1))), bits(size_t(rowBytes) * size_t(h));
    auto call = [&] {
      return zoriReduceBits_8u1u_C1R(gray.data(), gray.step(), bits.data(), rowBytes, 0, roi, 0, 0, d.type, 127,
                                     d.type == DitherNone ? nullptr : buffer.data());
    };
    if (!ctx.ok(e, "zoriReduceBits_8u1u_C1R", call())) {
      ctx.report.add(std::move(e));
      continue;
    }
    const Image shown = bitsToGray(bits, rowBytes, w, h);
    e.shots.push_back(ctx.report.picture(std::string("bitonal-") + d.name, shown, "one bit a pixel"));
    e.shots.push_back(ctx.report.picture(std::string("bitonal-") + d.name + "-close-up",
                                         closeUp(shown, crop.x, crop.y, crop.w, crop.h, 4), "close-up"));
    double ones = 0;
    for (uint8_t v : shown.samples) ones += v ? 1 : 0;
    e.figure("white pixels", percent(ones / double(shown.samples.size())));
    e.figure("mean gray", percent(mean));
    const double far = psnr(grayFar, blur(shown, kBlurRadius));
    e.db("from afar", far);
    if (d.type == DitherNone) {
      farNone = far;
    } else {
      // Error diffusion keeps the mean gray: as many white pixels as the
      // picture's mean brightness asks for, and a closer look from afar.
      if (ctx.builtIn)
        e.check(std::fabs(ones / double(shown.samples.size()) - mean) < 0.01,
                "the share of white pixels is not the mean gray");
      // Unlike the margin in showReduceBits this one depends on what the picture shows, so it goes
      // through ctx.floor, which checks it for the built-in picture only.
      ctx.floor(e, "from afar", far, farNone + 3.0);
    }
    ctx.time(e, "speed", call, gray.pixels());
    ctx.report.add(std::move(e));
  }
}

void showPack12(Context& ctx) {
  const Image& picture = ctx.picture;
  const int w = picture.width, h = picture.height;
  const RoiSize roi{w, h};
  // 12-bit samples from the luma, and four bits of noise above them in every
  // third sample: packing keeps bits 0-11 only.
  const Image luma = referenceLuma(picture);
  Raster<uint16_t> samples(w, h, 1), expected(w, h, 1), back(w, h, 1);
  for (size_t i = 0; i < samples.samples.size(); ++i) {
    // Stretches 0..255 to 0..4095, rounding down: 255 gives 4095 and 128 gives 2055.
    expected.samples[i] = uint16_t(luma.samples[i] * 4095 / 255);
    // 0xA000 sets bits 13 and 15, clear of the 12 that are kept: 0x0FFF becomes 0xAFFF and has to
    // come back as 0x0FFF.
    samples.samples[i] = uint16_t(expected.samples[i] | (i % 3 == 0 ? 0xA000 : 0));
  }
  // One and a half bytes a sample, rounded up for an odd width: 4 samples take 6 bytes, 5 take 8.
  // The product is formed in 64 bits so that it cannot overflow before the division.
  const int32_t packedStep = int32_t((3 * int64_t(w) + 1) / 2);
  std::vector<uint8_t> packed(size_t(packedStep) * size_t(h));
  Exhibit e("16-bit samples packed two into three bytes, and unpacked",
            "zoriPack_16u12u_C1R; zoriUnpack_12u16u_C1R");
  if (ctx.ok(e, "zoriPack_16u12u_C1R",
             zoriPack_16u12u_C1R(samples.data(), samples.step(), packed.data(), packedStep, roi)) &&
      ctx.ok(e, "zoriUnpack_12u16u_C1R",
             zoriUnpack_12u16u_C1R(packed.data(), packedStep, back.data(), back.step(), roi))) {
    // One gray pixel for each packed byte. The width is the packed row length, so the buffer fits
    // the image sample for sample and can be assigned whole.
    Image bytes(packedStep, h, 1);
    bytes.samples = packed;
    e.shots.push_back(ctx.report.picture("pack12-bytes", bytes, "the packed bytes"));
    Image unpacked(w, h, 1);
    for (size_t i = 0; i < unpacked.samples.size(); ++i) unpacked.samples[i] = uint8_t(back.samples[i] >> 4);
    e.shots.push_back(ctx.report.picture("pack12-unpacked", unpacked, "unpacked (the high 8 of 12 bits)"));
    int64_t differ = 0;
    for (size_t i = 0; i < back.samples.size(); ++i) differ += back.samples[i] != expected.samples[i];
    // Two bytes a sample in the unpacked form: an even width gives 75.0 %, a width of 5 gives 8 of
    // 10 bytes, 80.0 %.
    e.figure("packed size", percent(double(packed.size()) / double(samples.samples.size() * 2)) + " of 16-bit");
    e.figure("samples unlike their low 12 bits", std::to_string(differ));
    e.check(differ == 0, "unpacking does not give back the low 12 bits of every sample");
    ctx.time(e, "pack", [&] { zoriPack_16u12u_C1R(samples.data(), samples.step(), packed.data(), packedStep, roi); },
             samples.pixels());
    ctx.time(e, "unpack", [&] { zoriUnpack_12u16u_C1R(packed.data(), packedStep, back.data(), back.step(), roi); },
             samples.pixels());
    e.note = "Each pair of samples a, b becomes three bytes: the high eight bits of a, the low four bits of a with "
             "the high four of b, the low eight bits of b. Every third byte column so shows the picture; the other two "
             "are the fine stripes.";
  }
  ctx.report.add(std::move(e));
}

}  // namespace demo

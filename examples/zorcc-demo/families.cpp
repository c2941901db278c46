/*
 * Holds the table that drives the page: each entry pairs a title and an introduction with the
 * function that runs that family's conversions and reports on them. Callers get the table through
 * families() and call each entry's show with the shared Context, through which the functions reach
 * the picture and the report. Entries whose work is the generic showModel, or takes two calls,
 * wrap it in a small lambda. The two functions for YCbCr and analog YUV differ only in the round
 * trips and plane names they hand to showRoundTrips.
 */
#include "families.h"

#include "round_trips.h"

namespace demo {

// The plane names have to stand in the order of the planes, luma first. They are static, so the
// pointers stay valid after the call.
void showYCbCr(Context& ctx) {
  static const char* const kPlanes[3] = {"Y", "Cb", "Cr"};
  showRoundTrips(ctx, ycbcrRoundTrips(), kPlanes);
}

void showYuv(Context& ctx) {
  static const char* const kPlanes[3] = {"Y", "U", "V"};
  showRoundTrips(ctx, yuvRoundTrips(), kPlanes);
}

namespace {

// The order here is the order of the page. The fields are filled by position: title, introduction,
// function. Adjacent string literals are joined with nothing between them, so each piece of an
// introduction has to end in its own space. The last field is a plain function pointer, so a
// lambda used here must not capture anything; the model name is therefore written inside its body.
const std::vector<Family> kFamilies = {
    {"YCbCr", "RGB to YCbCr (BT.601 and BT.709) in 4:4:4, 4:2:2, 4:2:0 and 4:1:1 sampling and back. The chroma zone "
              "plate (bottom right) carries color detail up to the finest the pixel grid holds: 4:2:2 keeps half of "
              "it across, 4:1:1 a quarter, 4:2:0 half across and half down, which is what brings their PSNR down on "
              "the built-in picture.",
     showYCbCr},
    {"Analog YUV", "RGB to analog YUV (U and V the scaled blue and red differences) and back, in 4:4:4, 4:2:2 and "
                   "4:2:0, in pixel order and in planes.",
     showYuv},
    {"PhotoYCC", "Luma and two color differences scaled into the codes of a photo CD: Y takes white to 0.713 of "
                 "full scale, so light and color beyond white fit. The way back is not the exact inverse: white "
                 "comes back a little gray (8-bit 245), which is what holds the PSNR of every sample type down.",
     [](Context& ctx) { showModel(ctx, "PhotoYCC"); }},
    {"YCoCg", "Luma and the orange and green chroma differences by shifts and adds: an 8-bit offset form, signed "
              "16-bit planes of 8-bit BGR (plain, and a reversible form that gives every byte back), and signed "
              "16-bit BGR to 16- and 32-bit planes.",
     showYCoCg},
    {"v210 readers", "v210 is 10-bit 4:2:2 YCbCr, six pixels in four 32-bit words. The example program writes the "
                     "picture as v210 (BT.709 luma, each pixel pair sharing its chroma); the readers turn it into "
                     "5-6-5 color and into gray.",
     showV210},
    {"HLS", "Hue, lightness and saturation. The H channel is the hue angle as a gray level (red at 0, a full turn at "
            "the top); gray pixels have no hue and get 0. The planar and alpha layouts take BGR.",
     [](Context& ctx) {
       // An entry holds a single function, so the pixel-order rows and the planar ones are chained
       // here; they reach the report in this order.
       showModel(ctx, "HLS");
       showHlsPlanar(ctx);
     }},
    {"HSV", "Hue, saturation and value (the largest of R, G, B).", [](Context& ctx) { showModel(ctx, "HSV"); }},
    {"CIE XYZ", "CIE XYZ of the samples as they are (no gamma), by the BT.709-primaries D65 matrix. Y is the "
                "luminance; X and Z of saturated colors leave the 8-bit range and are clipped.",
     [](Context& ctx) { showModel(ctx, "XYZ"); }},
    {"CIE Lab", "CIE L*a*b* of the samples as they are (no gamma), D65 white: L the lightness, a from green to "
                "red, b from blue to yellow (the 8-bit codes put neutral a and b at 128). The way back takes cubes "
                "only, so the darkest colors come back a little lighter.",
     [](Context& ctx) {
       // Chained as for HLS: pixel order first, then planes.
       showModel(ctx, "Lab");
       showLabPlanar(ctx);
     }},
    {"CIE LUV", "CIE L*u*v* of the samples as they are (no gamma), D65 white: L the lightness, u and v the "
                "chromaticity's distance from white's, scaled by L. The 8-bit codes put white's u and v at 97 and "
                "136.",
     [](Context& ctx) { showModel(ctx, "LUV"); }},
    {"Gray and gray to color", "Color to gray by the BT.601 luma weights or weights of your own, and gray back to "
                               "three or four channels.",
     showGray},
    {"Color twist", "A 3 x 4 matrix applied to every pixel: here rotations of the hue about the gray axis and a sepia "
                    "tone.",
     showColorTwist},
    {"BT.709 gamma", "The BT.709 transfer curve from linear light to the video signal and back, on 8-bit, 16-bit and "
                     "float samples.",
     showGamma},
    {"Tone mapping", "A float picture whose values span five decades, mapped to 8 bits by its maximum and by its "
                     "mean.",
     showToneMapping},
    {"Bit-depth reduction", "A smooth 16-bit gradient reduced to four levels a channel by every dither type, without "
                            "and with noise.",
     showReduceBits},
    {"Bitonal reduction", "The picture's luma reduced to one bit a pixel, by a threshold and by error diffusion.",
     showBitonal},
    {"12-bit packing", "12-bit samples in 16-bit words packed to one and a half bytes a sample, and unpacked.",
     showPack12},
    {"Bayer demosaicing", "The picture sampled in a Bayer grid (one of red, green or blue a pixel, RGGB), then "
                          "demosaicked back to full color, each method with its PSNR against the picture and a "
                          "close-up of an edge region (of your own picture: its busiest region).",
     showDemosaic},
};

}  // namespace

// Hands out the table itself, not a copy. It is filled during static initialisation, so it should
// not be read from the initialiser of a global in another source file, which might run earlier.
const std::vector<Family>& families() { return kFamilies; }

}  // namespace demo

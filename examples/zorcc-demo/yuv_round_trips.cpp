// Analog YUV round trips: 4:4:4 in pixel order and planes, 4:2:2 packed
// and planar, 4:2:0 planar, with and without steps.
#include "round_trips.h"

namespace demo {

namespace {

using O = Workspace::Order;
using S = Sampling;

// In each row the first lambda converts the Workspace's source into its intermediate buffers and
// the second decodes those same buffers, so they must run in that order on one Workspace. Both
// return the library's status unchanged, warnings included. The function names are also given as
// strings; change them together with the calls.
const std::vector<RoundTrip> kYuv = {
    {"4:4:4 pixel order (C3)", "yuv444-pixel", "zoriRGBToYUV_8u_C3R", "zoriYUVToRGB_8u_C3R", S::S444, false, O::RGB,
     [](Workspace& ws) {
       // Three bytes a pixel in the packed buffer. The inverse has to pass the same packedStep(3),
       // or its rows would start in the wrong place.
       return zoriRGBToYUV_8u_C3R(ws.rgb().data(), ws.rgb().step(), ws.packed(), ws.packedStep(3), ws.roi());
     },
     [](Workspace& ws) {
       // The order given to out and outStep must agree with the one in the row's header, here
       // O::RGB, since it fixes the bytes per pixel and the channel order.
       return zoriYUVToRGB_8u_C3R(ws.packed(), ws.packedStep(3), ws.out(O::RGB), ws.outStep(O::RGB), ws.roi());
     }, 40.4},
    {"4:4:4 pixel order with alpha (AC4)", "yuv444-ac4", "zoriRGBToYUV_8u_AC4R", "zoriYUVToRGB_8u_AC4R", S::S444,
     false, O::RGBA,
     [](Workspace& ws) {
       // The source's fourth byte is not read and the packed buffer's fourth bytes are not
       // written.
       return zoriRGBToYUV_8u_AC4R(ws.rgba().data(), ws.rgba().step(), ws.packed(), ws.packedStep(4), ws.roi());
     },
     [](Workspace& ws) {
       // This inverse leaves the fourth byte of each output pixel as it was, so it carries no
       // alpha from the source.
       return zoriYUVToRGB_8u_AC4R(ws.packed(), ws.packedStep(4), ws.out(O::RGBA), ws.outStep(O::RGBA), ws.roi());
     }, 44.6},
    {"4:4:4 pixel order to RGB with alpha (C3C4)", "yuv444-c3c4", "zoriRGBToYUV_8u_C3R", "zoriYUVToRGB_8u_C3C4R",
     S::S444, false, O::RGBA,
     [](Workspace& ws) {
       // The same forward call as in the first row; only the inverse differs.
       return zoriRGBToYUV_8u_C3R(ws.rgb().data(), ws.rgb().step(), ws.packed(), ws.packedStep(3), ws.roi());
     },
     [](Workspace& ws) {
       // The C3C4 inverse takes alpha as an argument and stores 255 in every fourth byte, where
       // the AC4 form keeps the old contents.
       return zoriYUVToRGB_8u_C3C4R(ws.packed(), ws.packedStep(3), ws.out(O::RGBA), ws.outStep(O::RGBA), ws.roi(),
                                    255);
     }, 42.2},
    {"4:4:4 planar", "yuv444-planar", "zoriRGBToYUV_8u_C3P3R", "zoriYUVToRGB_8u_P3C3R", S::S444, true, O::RGB,
     [](Workspace& ws) {
       // Without subsampling all three planes are as wide as the picture, so one step of width
       // bytes serves them all.
       return zoriRGBToYUV_8u_C3P3R(ws.rgb().data(), ws.rgb().step(), ws.planes(S::S444), ws.width(), ws.roi());
     },
     [](Workspace& ws) {
       return zoriYUVToRGB_8u_P3C3R(ws.cplanes(S::S444), ws.width(), ws.out(O::RGB), ws.outStep(O::RGB), ws.roi());
     }, 40.5},
    {"4:4:4 planar RGB to planar and back", "yuv444-p3", "zoriRGBToYUV_8u_P3R", "zoriYUVToRGB_8u_P3R", S::S444,
     true, O::PlanarRGB,
     [](Workspace& ws) {
       // Source and destination are both planar, each side with its own single step of width
       // bytes.
       return zoriRGBToYUV_8u_P3R(ws.rgbPlanes(), ws.width(), ws.planes(S::S444), ws.width(), ws.roi());
     },
     [](Workspace& ws) {
       return zoriYUVToRGB_8u_P3R(ws.cplanes(S::S444), ws.width(), ws.outPlanes(), ws.width(), ws.roi());
     }, 40.5},
    {"4:4:4 RGB with alpha to four planes", "yuv444-ac4p4", "zoriRGBToYUV_8u_AC4P4R", "zoriYUVToRGB_8u_P3C3R",
     S::S444, true, O::RGB,
     [](Workspace& ws) {
       uint8_t* const* p = ws.planes(S::S444);
       // planes() supplies Y, U and V; alpha needs a fourth full-size plane, borrowed from the
       // second set. The array may be local because the library keeps no pointer after the call.
       uint8_t* const four[4] = {p[0], p[1], p[2], ws.planes2(S::S444)[0]};
       return zoriRGBToYUV_8u_AC4P4R(ws.rgba().data(), ws.rgba().step(), four, ws.width(), ws.roi());
     },
     [](Workspace& ws) {
       // Only Y, U and V are decoded. The alpha plane is not read back, so an error in it would
       // not show in this output.
       return zoriYUVToRGB_8u_P3C3R(ws.cplanes(S::S444), ws.width(), ws.out(O::RGB), ws.outStep(O::RGB), ws.roi());
     }, 43.4},
    // 4:2:2: one U, V pair per horizontal pair of pixels.
    {"4:2:2 packed (Y0 U Y1 V)", "yuv422-packed", "zoriRGBToYUV422_8u_C3C2R", "zoriYUV422ToRGB_8u_C2C3R", S::S422,
     false, O::RGB,
     [](Workspace& ws) {
       // Two bytes a pixel: each pair shares one U and one V. With an odd width the last pixel
       // stores its Y and U only.
       return zoriRGBToYUV422_8u_C3C2R(ws.rgb().data(), ws.rgb().step(), ws.packed(), ws.packedStep(2), ws.roi());
     },
     [](Workspace& ws) {
       // An odd last pixel has no V of its own and takes that of the pair before it.
       return zoriYUV422ToRGB_8u_C2C3R(ws.packed(), ws.packedStep(2), ws.out(O::RGB), ws.outStep(O::RGB), ws.roi());
     }, 23.0},
    {"4:2:2 planar", "yuv422-planar", "zoriRGBToYUV422_8u_C3P3R", "zoriYUV422ToRGB_8u_P3C3R", S::S422, true, O::RGB,
     [](Workspace& ws) {
       // Chroma rows are ceil(width / 2) samples, 4 for a width of 7, so the planes no longer
       // share a step and an array with one step per plane is passed.
       return zoriRGBToYUV422_8u_C3P3R(ws.rgb().data(), ws.rgb().step(), ws.planes(S::S422), ws.planeSteps(S::S422),
                                       ws.roi());
     },
     [](Workspace& ws) {
       return zoriYUV422ToRGB_8u_P3C3R(ws.cplanes(S::S422), ws.planeSteps(S::S422), ws.out(O::RGB),
                                       ws.outStep(O::RGB), ws.roi());
     }, 23.0},
    {"4:2:2 planar RGB to planar and back", "yuv422-p3", "zoriRGBToYUV422_8u_P3R", "zoriYUV422ToRGB_8u_P3R",
     S::S422, true, O::PlanarRGB,
     [](Workspace& ws) {
       // The R, G, B side still shares one step; only the subsampled side needs the array.
       return zoriRGBToYUV422_8u_P3R(ws.rgbPlanes(), ws.width(), ws.planes(S::S422), ws.planeSteps(S::S422),
                                     ws.roi());
     },
     [](Workspace& ws) {
       return zoriYUV422ToRGB_8u_P3R(ws.cplanes(S::S422), ws.planeSteps(S::S422), ws.outPlanes(), ws.width(),
                                     ws.roi());
     }, 23.0},
    {"4:2:2 planar, contiguous images", "yuv422-contiguous", "zoriRGBToYUV422_8u_C3P3", "zoriYUV422ToRGB_8u_P3C3",
     S::S422, true, O::RGB,
     [](Workspace& ws) { return zoriRGBToYUV422_8u_C3P3(ws.rgb().data(), ws.planes(S::S422), ws.roi()); },
     [](Workspace& ws) { return zoriYUV422ToRGB_8u_P3C3(ws.cplanes(S::S422), ws.out(O::RGB), ws.roi()); }, 23.0},
    {"4:2:2 planar RGB, contiguous images", "yuv422-p3-contiguous", "zoriRGBToYUV422_8u_P3", "zoriYUV422ToRGB_8u_P3",
     S::S422, false, O::PlanarRGB,
     [](Workspace& ws) { return zoriRGBToYUV422_8u_P3(ws.rgbPlanes(), ws.planes(S::S422), ws.roi()); },
     [](Workspace& ws) { return zoriYUV422ToRGB_8u_P3(ws.cplanes(S::S422), ws.outPlanes(), ws.roi()); }, 23.0},
    {"4:2:2 planar to RGB with a fourth byte (AC4)", "yuv422-p3ac4", "zoriRGBToYUV422_8u_C3P3R",
     "zoriYUV422ToRGB_8u_P3AC4R", S::S422, false, O::RGBA,
     [](Workspace& ws) {
       return zoriRGBToYUV422_8u_C3P3R(ws.rgb().data(), ws.rgb().step(), ws.planes(S::S422), ws.planeSteps(S::S422),
                                       ws.roi());
     },
     [](Workspace& ws) {
       // This AC4 form writes 0 in the fourth byte, unlike the 4:4:4 AC4 inverse, which leaves
       // that byte alone.
       return zoriYUV422ToRGB_8u_P3AC4R(ws.cplanes(S::S422), ws.planeSteps(S::S422), ws.out(O::RGBA),
                                        ws.outStep(O::RGBA), ws.roi());
     }, 23.0},
    // 4:2:0: one U, V pair per 2 x 2 block.
    {"4:2:0 planar", "yuv420-planar", "zoriRGBToYUV420_8u_C3P3R", "zoriYUV420ToRGB_8u_P3C3R", S::S420, true, O::RGB,
     [](Workspace& ws) {
       // Only whole 2 x 2 blocks are converted. For an odd width or height the last column or row
       // stays unwritten and the lambda returns StatusSizeNotMultiple, a positive warning rather
       // than an error.
       return zoriRGBToYUV420_8u_C3P3R(ws.rgb().data(), ws.rgb().step(), ws.planes(S::S420), ws.planeSteps(S::S420),
                                       ws.roi());
     },
     [](Workspace& ws) {
       // Must use the same sampling for planes and steps as the forward call: with S422 the chroma
       // would be read by another layout than it was written in.
       return zoriYUV420ToRGB_8u_P3C3R(ws.cplanes(S::S420), ws.planeSteps(S::S420), ws.out(O::RGB),
                                       ws.outStep(O::RGB), ws.roi());
     }, 22.3},
    {"4:2:0 planar RGB to planar and back", "yuv420-p3", "zoriRGBToYUV420_8u_P3R", "zoriYUV420ToRGB_8u_P3R",
     S::S420, true, O::PlanarRGB,
     [](Workspace& ws) {
       return zoriRGBToYUV420_8u_P3R(ws.rgbPlanes(), ws.width(), ws.planes(S::S420), ws.planeSteps(S::S420),
                                     ws.roi());
     },
     [](Workspace& ws) {
       // Every pixel takes the same unrounded arithmetic here, while the C3 inverse above uses
       // another form, so the two can differ slightly.
       return zoriYUV420ToRGB_8u_P3R(ws.cplanes(S::S420), ws.planeSteps(S::S420), ws.outPlanes(), ws.width(),
                                     ws.roi());
     }, 22.3},
    {"4:2:0 planar, contiguous images", "yuv420-contiguous", "zoriRGBToYUV420_8u_C3P3",
     "zoriYUV420ToRGB_8u_P3C3", S::S420, true, O::RGB,
     [](Workspace& ws) { return zoriRGBToYUV420_8u_C3P3(ws.rgb().data(), ws.planes(S::S420), ws.roi()); },
     [](Workspace& ws) { return zoriYUV420ToRGB_8u_P3C3(ws.cplanes(S::S420), ws.out(O::RGB), ws.roi()); }, 22.3},
    {"4:2:0 planar RGB, contiguous images", "yuv420-p3-contiguous", "zoriRGBToYUV420_8u_P3", "zoriYUV420ToRGB_8u_P3",
     S::S420, false, O::PlanarRGB,
     [](Workspace& ws) { return zoriRGBToYUV420_8u_P3(ws.rgbPlanes(), ws.planes(S::S420), ws.roi()); },
     [](Workspace& ws) { return zoriYUV420ToRGB_8u_P3(ws.cplanes(S::S420), ws.outPlanes(), ws.roi()); }, 22.3},
    {"4:2:0 planar from BGR with alpha, back to BGR", "yuv420-bgr", "zoriBGRToYUV420_8u_AC4P3R",
     "zoriYUV420ToBGR_8u_P3C3R", S::S420, true, O::BGR,
     [](Workspace& ws) {
       // Reads B, G, R and skips the fourth byte. Source and output are both in BGR order; mixing
       // in an RGB buffer would swap red and blue.
       return zoriBGRToYUV420_8u_AC4P3R(ws.bgra().data(), ws.bgra().step(), ws.planes(S::S420),
                                        ws.planeSteps(S::S420), ws.roi());
     },
     [](Workspace& ws) {
       // Stricter than the other 4:2:0 inverses here: a width or height of 1 is refused with
       // StatusBadSize instead of giving the warning.
       return zoriYUV420ToBGR_8u_P3C3R(ws.cplanes(S::S420), ws.planeSteps(S::S420), ws.out(O::BGR),
                                       ws.outStep(O::BGR), ws.roi());
     }, 22.3},
    {"4:2:0 planar to RGB with a fourth byte (AC4)", "yuv420-p3ac4", "zoriRGBToYUV420_8u_C3P3R",
     "zoriYUV420ToRGB_8u_P3AC4R", S::S420, false, O::RGBA,
     [](Workspace& ws) {
       return zoriRGBToYUV420_8u_C3P3R(ws.rgb().data(), ws.rgb().step(), ws.planes(S::S420), ws.planeSteps(S::S420),
                                       ws.roi());
     },
     [](Workspace& ws) {
       // As in the 4:2:2 case, the fourth byte comes out as 0 and there is no alpha argument.
       return zoriYUV420ToRGB_8u_P3AC4R(ws.cplanes(S::S420), ws.planeSteps(S::S420), ws.out(O::RGBA),
                                        ws.outStep(O::RGBA), ws.roi());
     }, 22.3},
};

}  // namespace

// Returns a reference to the table, which lives until the program ends. It is built during static
// initialization, so don't call this from another file's static initializer, where the table may
// still be empty.
const std::vector<RoundTrip>& yuvRoundTrips() { return kYuv; }

}  // namespace demo

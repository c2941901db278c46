/*
 * Runs each entry of a table of color conversions forward and back and measures how much of the
 * picture survives. One Workspace owns the source in several pixel orders, the intermediate
 * buffers and the decoded output, and each entry brings an encode and a decode function that meet
 * only in those buffers. showRoundTrips() encodes, decodes, reads the output back as RGB, compares
 * it with the source and then times both directions. The next entry overwrites the same buffers,
 * so whatever is to be shown must be copied out before it runs.
 */
#include "round_trips.h"

#include <cstring>

namespace demo {

namespace {

// Copies the picture into another pixel order. With bgr set, bytes 0 and 2 trade places, so a
// pixel 10, 20, 30 becomes 30, 20, 10; a fourth channel is filled with 255. The source must have
// at least three channels.
Image reorder(const Image& rgb, bool bgr, int channels) {
  Image out(rgb.width, rgb.height, channels);
  for (int y = 0; y < rgb.height; ++y) {
    for (int x = 0; x < rgb.width; ++x) {
      const uint8_t* s = rgb.pixel(x, y);
      uint8_t* d = out.pixel(x, y);
      d[0] = s[bgr ? 2 : 0];
      d[1] = s[1];
      d[2] = s[bgr ? 0 : 2];
      if (channels == 4) d[3] = 255;
    }
  }
  return out;
}

}  // namespace

// Allocates everything once. The size members are declared before the buffers in the class, and
// members are initialized in that order, so w_ and h_ are ready when the sizes are computed. The
// packed buffer takes 4 bytes a pixel, enough for the 2, 3 and 4 byte layouts used below.
Workspace::Workspace(const Image& rgb)
    : w_(rgb.width),
      h_(rgb.height),
      rgb_(rgb),
      bgr_(reorder(rgb, true, 3)),
      rgba_(reorder(rgb, false, 4)),
      bgra_(reorder(rgb, true, 4)),
      packed_(size_t(w_) * size_t(h_) * 4),
      out3_(w_, h_, 3),
      out4_(w_, h_, 4) {
  // Each plane gets the full picture size, which 4:4:4 needs; subsampled chroma fills only the
  // front part. The vectors are not resized after this loop, so the stored pointers stay valid.
  for (int i = 0; i < 3; ++i) {
    plane_[i].resize(size_t(w_) * size_t(h_));
    plane2_[i].resize(size_t(w_) * size_t(h_));
    outPlane_[i].resize(size_t(w_) * size_t(h_));
    op_[i] = outPlane_[i].data();
    rgbPlaneBytes_[i].resize(size_t(w_) * size_t(h_));
    // Splits interleaved RGB into planes, treating the samples as one run without row padding. For
    // k = 5 and i = 2 it reads sample 17, the blue of the sixth pixel.
    for (size_t k = 0; k < rgbPlaneBytes_[i].size(); ++k) rgbPlaneBytes_[i][k] = rgb.samples[3 * k + size_t(i)];
    rgbPlane_[i] = rgbPlaneBytes_[i].data();
  }
}

// Points the planar views at the shared buffers and sets the steps for one sampling. The pointers
// come out the same for every sampling; only the chroma steps change. A width of 1280 gives steps
// 1280, 640, 640 for 4:2:0 and 4:2:2, and 1280, 320, 320 for 4:1:1.
void Workspace::layout(Sampling s) {
  for (int i = 0; i < 3; ++i) {
    p_[i] = plane_[i].data();
    cp_[i] = plane_[i].data();
    p2_[i] = plane2_[i].data();
    cp2_[i] = plane2_[i].data();
    step_[i] = int32_t(i == 0 ? w_ : chromaW(s));
  }
}

uint8_t* const* Workspace::planes(Sampling s) {
  layout(s);
  return p_;
}
const uint8_t* const* Workspace::cplanes(Sampling s) {
  layout(s);
  return cp_;
}
// The returned array is a member that the next layout() call rewrites. Calls within one conversion
// must therefore name the same sampling, and then the order in which the arguments are evaluated
// does not matter.
const int32_t* Workspace::planeSteps(Sampling s) {
  layout(s);
  return step_;
}
// The second set has its own buffers but shares step_ with the first, so this call also changes
// what planeSteps() returned earlier.
uint8_t* const* Workspace::planes2(Sampling s) {
  layout(s);
  return p2_;
}
const uint8_t* const* Workspace::cplanes2(Sampling s) {
  layout(s);
  return cp2_;
}

// Serves the four interleaved orders, with one buffer for three channels and one for four. Planar
// output goes through outPlanes() instead.
uint8_t* Workspace::out(Order o) { return o == Order::RGB || o == Order::BGR ? out3_.data() : out4_.data(); }
int32_t Workspace::outStep(Order o) const {
  return o == Order::RGB || o == Order::BGR ? out3_.step() : o == Order::PlanarRGB ? int32_t(w_) : out4_.step();
}
uint8_t* const* Workspace::outPlanes() { return op_; }

// Brings the decoded output back to RGB so that it can be compared with the source. The order must
// be the one the decoder wrote, as it selects both the buffer and the swap of bytes 0 and 2. A
// fourth channel is dropped and has no effect on the PSNR.
Image Workspace::result(Order o) const {
  Image rgb(w_, h_, 3);
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      uint8_t* d = rgb.pixel(x, y);
      if (o == Order::PlanarRGB) {
        for (int c = 0; c < 3; ++c) d[c] = outPlane_[c][size_t(y) * size_t(w_) + size_t(x)];
        continue;
      }
      const uint8_t* s = o == Order::RGB || o == Order::BGR ? out3_.pixel(x, y) : out4_.pixel(x, y);
      const bool bgr = o == Order::BGR || o == Order::BGRA;
      d[0] = s[bgr ? 2 : 0];
      d[1] = s[1];
      d[2] = s[bgr ? 0 : 2];
    }
  }
  return rgb;
}

// Copies a plane of the first set. The sampling must match the last conversion, as it gives the
// size: for 1280 x 720 at 4:2:0, plane 1 is 640 x 360.
Image Workspace::planeImage(Sampling s, int plane) const {
  const int w = plane == 0 ? w_ : chromaW(s), h = plane == 0 ? h_ : chromaH(s);
  Image img(w, h, 1);
  // One copy is enough because layout() sets each step equal to the plane's width, which leaves no
  // gaps between rows.
  std::memcpy(img.data(), plane_[plane].data(), size_t(w) * size_t(h));
  return img;
}

// ---------------------------------------------------------------------------
// The round trips, one per layout the families offer
// ---------------------------------------------------------------------------

namespace {

using O = Workspace::Order;

// Each entry names its exports, sampling and output order beside the two calls, and these must
// agree: showRoundTrips() uses the sampling to read the planes and the order to read the result.
// The lambdas capture nothing, which lets them convert to the plain function pointers in
// RoundTrip.
const std::vector<RoundTrip> kRoundTrips = {
    {"4:4:4 pixel order (C3)", "444-pixel", "zoriRGBToYCbCr_8u_C3R", "zoriYCbCrToRGB_8u_C3R", Sampling::S444, false,
     O::RGB,
     [](Workspace& ws) {
       // The step given here must be repeated by the decoder, since both sides address the same
       // packed buffer: 3 bytes a pixel make 3840 for a width of 1280.
       return zoriRGBToYCbCr_8u_C3R(ws.rgb().data(), ws.rgb().step(), ws.packed(), ws.packedStep(3), ws.roi());
     },
     [](Workspace& ws) {
       return zoriYCbCrToRGB_8u_C3R(ws.packed(), ws.packedStep(3), ws.out(O::RGB), ws.outStep(O::RGB), ws.roi());
     }, 50.0},
    {"4:4:4 pixel order with alpha (AC4)", "444-pixel-ac4", "zoriRGBToYCbCr_8u_AC4R", "zoriYCbCrToRGB_8u_AC4R",
     Sampling::S444, false, O::RGBA,
     [](Workspace& ws) {
       return zoriRGBToYCbCr_8u_AC4R(ws.rgba().data(), ws.rgba().step(), ws.packed(), ws.packedStep(4), ws.roi());
     },
     [](Workspace& ws) {
       return zoriYCbCrToRGB_8u_AC4R(ws.packed(), ws.packedStep(4), ws.out(O::RGBA), ws.outStep(O::RGBA), ws.roi());
     }, 48.8},
    {"4:4:4 planar", "444-planar", "zoriRGBToYCbCr_8u_C3P3R", "zoriYCbCrToRGB_8u_P3C3R", Sampling::S444, true, O::RGB,
     [](Workspace& ws) {
       // At 4:4:4 the three planes are equally wide, so a single step stands for all of them.
       return zoriRGBToYCbCr_8u_C3P3R(ws.rgb().data(), ws.rgb().step(), ws.planes(Sampling::S444), ws.width(),
                                      ws.roi());
     },
     [](Workspace& ws) {
       return zoriYCbCrToRGB_8u_P3C3R(ws.cplanes(Sampling::S444), ws.width(), ws.out(O::RGB), ws.outStep(O::RGB),
                                      ws.roi());
     }, 54.0},
    {"4:4:4 planar to planar RGB", "444-planar-rgb", "zoriRGBToYCbCr_8u_C3P3R", "zoriYCbCrToRGB_8u_P3R",
     Sampling::S444, false, O::PlanarRGB,
     [](Workspace& ws) {
       return zoriRGBToYCbCr_8u_C3P3R(ws.rgb().data(), ws.rgb().step(), ws.planes(Sampling::S444), ws.width(),
                                      ws.roi());
     },
     [](Workspace& ws) {
       // The output also consists of planes here, each with the picture's width as its step.
       return zoriYCbCrToRGB_8u_P3R(ws.cplanes(Sampling::S444), ws.width(), ws.outPlanes(), ws.width(), ws.roi());
     }, 51.5},
    // 4:2:0: one chroma sample per 2 x 2 block.
    {"4:2:0 planar", "420-planar", "zoriRGBToYCbCr420_8u_C3P3R", "zoriYCbCr420ToRGB_8u_P3C3R", Sampling::S420, true,
     O::RGB,
     [](Workspace& ws) {
       return zoriRGBToYCbCr420_8u_C3P3R(ws.rgb().data(), ws.rgb().step(), ws.planes(Sampling::S420),
                                         ws.planeSteps(Sampling::S420), ws.roi());
     },
     [](Workspace& ws) {
       return zoriYCbCr420ToRGB_8u_P3C3R(ws.cplanes(Sampling::S420), ws.planeSteps(Sampling::S420), ws.out(O::RGB),
                                         ws.outStep(O::RGB), ws.roi());
     }, 22.3},
    {"4:2:0 two-plane (luma, CbCr pairs)", "420-two-plane", "zoriRGBToYCbCr420_8u_C3P2R",
     "zoriYCbCr420ToRGB_8u_P2C3R", Sampling::S420, false, O::RGB,
     [](Workspace& ws) {
       // Only two planes are used. The second holds both chroma samples of each block side by
       // side, so it needs chromaStep420() rather than the halved step from planeSteps(): 1280
       // instead of 640 for a width of 1280. Its h/2 rows fit easily in the full-size buffer.
       uint8_t* const* p = ws.planes(Sampling::S420);
       return zoriRGBToYCbCr420_8u_C3P2R(ws.rgb().data(), ws.rgb().step(), p[0], ws.width(), p[1],
                                         ws.chromaStep420(), ws.roi());
     },
     [](Workspace& ws) {
       const uint8_t* const* p = ws.cplanes(Sampling::S420);
       return zoriYCbCr420ToRGB_8u_P2C3R(p[0], ws.width(), p[1], ws.chromaStep420(), ws.out(O::RGB),
                                         ws.outStep(O::RGB), ws.roi());
     }, 22.3},
    {"4:2:0 planar YCrCb, from BGR", "420-planar-ycrcb", "zoriBGRToYCrCb420_8u_C3P3R", "zoriYCrCb420ToRGB_8u_P3C4R",
     Sampling::S420, false, O::RGBA,
     [](Workspace& ws) {
       // Source and result differ in order here: the encoder reads BGR and the decoder writes
       // RGBA. result() evens this out before the comparison.
       return zoriBGRToYCrCb420_8u_C3P3R(ws.bgr().data(), ws.bgr().step(), ws.planes(Sampling::S420),
                                         ws.planeSteps(Sampling::S420), ws.roi());
     },
     [](Workspace& ws) {
       return zoriYCrCb420ToRGB_8u_P3C4R(ws.cplanes(Sampling::S420), ws.planeSteps(Sampling::S420),
                                         ws.out(O::RGBA), ws.outStep(O::RGBA), ws.roi(), 255);
     }, 22.3},
    {"4:2:0 planar YCrCb, filtered chroma", "420-ycrcb-filter", "zoriBGRToYCrCb420_8u_C3P3R",
     "zoriYCrCb420ToBGR_Filter_8u_P3C4R", Sampling::S420, false, O::BGRA,
     [](Workspace& ws) {
       return zoriBGRToYCrCb420_8u_C3P3R(ws.bgr().data(), ws.bgr().step(), ws.planes(Sampling::S420),
                                         ws.planeSteps(Sampling::S420), ws.roi());
     },
     [](Workspace& ws) {
       // Shares its encoder with the entry above, so a difference between the two results comes
       // from the decoder alone.
       return zoriYCrCb420ToBGR_Filter_8u_P3C4R(ws.cplanes(Sampling::S420), ws.planeSteps(Sampling::S420),
                                                ws.out(O::BGRA), ws.outStep(O::BGRA), ws.roi(), 255);
     }, 21.3},
    {"4:2:0 planar, BT.709", "420-planar-709", "zoriBGRToYCbCr420_709CSC_8u_C3P3R",
     "zoriYCbCr420ToBGR_709CSC_8u_P3C3R", Sampling::S420, true, O::BGR,
     [](Workspace& ws) {
       return zoriBGRToYCbCr420_709CSC_8u_C3P3R(ws.bgr().data(), ws.bgr().step(), ws.planes(Sampling::S420),
                                                ws.planeSteps(Sampling::S420), ws.roi());
     },
     [](Workspace& ws) {
       return zoriYCbCr420ToBGR_709CSC_8u_P3C3R(ws.cplanes(Sampling::S420), ws.planeSteps(Sampling::S420),
                                                ws.out(O::BGR), ws.outStep(O::BGR), ws.roi());
     }, 22.3},
    {"4:2:0 planar, BT.709 full-range luma", "420-planar-709-full", "zoriBGRToYCbCr420_709HDTV_8u_AC4P3R",
     "zoriYCbCr420ToBGR_709HDTV_8u_P3C4R", Sampling::S420, true, O::BGRA,
     [](Workspace& ws) {
       // Reads the four-channel source, so both the pointer and the step must come from bgra().
       return zoriBGRToYCbCr420_709HDTV_8u_AC4P3R(ws.bgra().data(), ws.bgra().step(), ws.planes(Sampling::S420),
                                                  ws.planeSteps(Sampling::S420), ws.roi());
     },
     [](Workspace& ws) {
       return zoriYCbCr420ToBGR_709HDTV_8u_P3C4R(ws.cplanes(Sampling::S420), ws.planeSteps(Sampling::S420),
                                                 ws.out(O::BGRA), ws.outStep(O::BGRA), ws.roi(), 255);
     }, 22.3},
    // 4:2:2: one chroma sample per horizontal pair.
    {"4:2:2 packed YCbCr422", "422-packed", "zoriRGBToYCbCr422_8u_C3C2R", "zoriYCbCr422ToRGB_8u_C2C3R",
     Sampling::S422, false, O::RGB,
     [](Workspace& ws) {
       // Packed 4:2:2 takes 2 bytes a pixel on average, as two pixels share one pair of chroma
       // samples: 2 + 2 bytes for two pixels, or a step of 2560 for a width of 1280.
       return zoriRGBToYCbCr422_8u_C3C2R(ws.rgb().data(), ws.rgb().step(), ws.packed(), ws.packedStep(2), ws.roi());
     },
     [](Workspace& ws) {
       return zoriYCbCr422ToRGB_8u_C2C3R(ws.packed(), ws.packedStep(2), ws.out(O::RGB), ws.outStep(O::RGB),
                                         ws.roi());
     }, 23.0},
    {"4:2:2 packed YCrCb422", "422-packed-ycrcb", "zoriRGBToYCrCb422_8u_C3C2R", "zoriYCrCb422ToRGB_8u_C2C3R",
     Sampling::S422, false, O::RGB,
     [](Workspace& ws) {
       return zoriRGBToYCrCb422_8u_C3C2R(ws.rgb().data(), ws.rgb().step(), ws.packed(), ws.packedStep(2), ws.roi());
     },
     [](Workspace& ws) {
       return zoriYCrCb422ToRGB_8u_C2C3R(ws.packed(), ws.packedStep(2), ws.out(O::RGB), ws.outStep(O::RGB),
                                         ws.roi());
     }, 23.0},
    {"4:2:2 packed CbYCr422, filtered chroma", "422-cbycr-filter", "zoriRGBToCbYCr422_8u_C3C2R",
     "zoriCbYCr422ToRGB_8u_C2C3R", Sampling::S422, false, O::RGB,
     [](Workspace& ws) {
       return zoriRGBToCbYCr422_8u_C3C2R(ws.rgb().data(), ws.rgb().step(), ws.packed(), ws.packedStep(2), ws.roi());
     },
     [](Workspace& ws) {
       return zoriCbYCr422ToRGB_8u_C2C3R(ws.packed(), ws.packedStep(2), ws.out(O::RGB), ws.outStep(O::RGB),
                                         ws.roi());
     }, 21.9},
    {"4:2:2 packed CbYCr422, BT.709 full range", "422-cbycr-709-full", "zoriBGRToCbYCr422_709HDTV_8u_C3C2R",
     "zoriCbYCr422ToBGR_709HDTV_8u_C2C3R", Sampling::S422, false, O::BGR,
     [](Workspace& ws) {
       return zoriBGRToCbYCr422_709HDTV_8u_C3C2R(ws.bgr().data(), ws.bgr().step(), ws.packed(), ws.packedStep(2),
                                                 ws.roi());
     },
     [](Workspace& ws) {
       return zoriCbYCr422ToBGR_709HDTV_8u_C2C3R(ws.packed(), ws.packedStep(2), ws.out(O::BGR), ws.outStep(O::BGR),
                                                 ws.roi());
     }, 23.1},
    {"4:2:2 planar", "422-planar", "zoriRGBToYCbCr422_8u_C3P3R", "zoriYCbCr422ToRGB_8u_P3C3R", Sampling::S422, true,
     O::RGB,
     [](Workspace& ws) {
       return zoriRGBToYCbCr422_8u_C3P3R(ws.rgb().data(), ws.rgb().step(), ws.planes(Sampling::S422),
                                         ws.planeSteps(Sampling::S422), ws.roi());
     },
     [](Workspace& ws) {
       return zoriYCbCr422ToRGB_8u_P3C3R(ws.cplanes(Sampling::S422), ws.planeSteps(Sampling::S422), ws.out(O::RGB),
                                         ws.outStep(O::RGB), ws.roi());
     }, 23.0},
    {"4:2:2 planar RGB to packed and back", "422-packed-planar-rgb", "zoriRGBToYCbCr422_8u_P3C2R",
     "zoriYCbCr422ToRGB_8u_C2P3R", Sampling::S422, false, O::PlanarRGB,
     [](Workspace& ws) {
       // Starts from the separate R, G, B planes made in the constructor, which share the step
       // width().
       return zoriRGBToYCbCr422_8u_P3C2R(ws.rgbPlanes(), ws.width(), ws.packed(), ws.packedStep(2), ws.roi());
     },
     [](Workspace& ws) {
       return zoriYCbCr422ToRGB_8u_C2P3R(ws.packed(), ws.packedStep(2), ws.outPlanes(), ws.width(), ws.roi());
     }, 23.0},
    // 4:1:1: one chroma sample per four horizontal neighbours.
    {"4:1:1 planar, from BGR", "411-planar", "zoriBGRToYCbCr411_8u_C3P3R", "zoriYCbCr411ToBGR_8u_P3C3R",
     Sampling::S411, true, O::BGR,
     [](Workspace& ws) {
       // Chroma is a quarter as wide but keeps the full height, so a width divisible by 4 leaves
       // no columns over.
       return zoriBGRToYCbCr411_8u_C3P3R(ws.bgr().data(), ws.bgr().step(), ws.planes(Sampling::S411),
                                         ws.planeSteps(Sampling::S411), ws.roi());
     },
     [](Workspace& ws) {
       return zoriYCbCr411ToBGR_8u_P3C3R(ws.cplanes(Sampling::S411), ws.planeSteps(Sampling::S411), ws.out(O::BGR),
                                         ws.outStep(O::BGR), ws.roi());
     }, 21.0},
    // Through a layout conversion: encode, change the sampling structure
    // or layout without arithmetic, decode from the new layout.
    {"4:2:2 packed -> 4:2:0 planar (layout)", "422-to-420", "zoriRGBToYCbCr422_8u_C3C2R + zoriYCbCr422ToYCbCr420_8u_C2P3R",
     "zoriYCbCr420ToRGB_8u_P3C3R", Sampling::S420, true, O::RGB,
     [](Workspace& ws) {
       // The first stage writes the packed buffer and the second reads it and writes the planes,
       // so source and target never overlap. The forward time covers both stages.
       const StatusCode s =
           zoriRGBToYCbCr422_8u_C3C2R(ws.rgb().data(), ws.rgb().step(), ws.packed(), ws.packedStep(2), ws.roi());
       // Stops at the first error, so the second stage does not convert stale data left by an
       // earlier entry.
       if (s != StatusOk) return s;
       return zoriYCbCr422ToYCbCr420_8u_C2P3R(ws.packed(), ws.packedStep(2), ws.planes(Sampling::S420),
                                              ws.planeSteps(Sampling::S420), ws.roi());
     },
     [](Workspace& ws) {
       return zoriYCbCr420ToRGB_8u_P3C3R(ws.cplanes(Sampling::S420), ws.planeSteps(Sampling::S420), ws.out(O::RGB),
                                         ws.outStep(O::RGB), ws.roi());
     }, 21.8},
    {"4:2:0 two-plane -> 4:2:2 planar (layout)", "420-to-422", "zoriRGBToYCbCr420_8u_C3P2R + zoriYCbCr420ToYCbCr422_8u_P2P3R",
     "zoriYCbCr422ToRGB_8u_P3C3R", Sampling::S422, true, O::RGB,
     [](Workspace& ws) {
       // The first stage goes into the second planar set because the layout change below writes
       // the first one. With planes() in both places it would read and write the same memory.
       uint8_t* const* p = ws.planes2(Sampling::S420);
       const StatusCode s = zoriRGBToYCbCr420_8u_C3P2R(ws.rgb().data(), ws.rgb().step(), p[0], ws.width(), p[1],
                                                       ws.chromaStep420(), ws.roi());
       if (s != StatusOk) return s;
       const uint8_t* const* c = ws.cplanes2(Sampling::S420);
       // Asking for the 4:2:2 planes resets the shared steps, which does no harm to the source:
       // its steps are passed as plain numbers and its pointers do not depend on the sampling.
       return zoriYCbCr420ToYCbCr422_8u_P2P3R(c[0], ws.width(), c[1], ws.chromaStep420(), ws.planes(Sampling::S422),
                                              ws.planeSteps(Sampling::S422), ws.roi());
     },
     [](Workspace& ws) {
       return zoriYCbCr422ToRGB_8u_P3C3R(ws.cplanes(Sampling::S422), ws.planeSteps(Sampling::S422), ws.out(O::RGB),
                                         ws.outStep(O::RGB), ws.roi());
     }, 22.3},
};

}  // namespace

// The table is filled during static initialization, so call this from main() onwards and not from
// the initializer of another file's global.
const std::vector<RoundTrip>& ycbcrRoundTrips() { return kRoundTrips; }

// A single workspace serves the whole list, so the trips must run one after another. A trip that
// fails still gets its exhibit, and the loop goes on with the next.
void showRoundTrips(Context& ctx, const std::vector<RoundTrip>& trips, const char* const planeNames[3]) {
  Workspace ws(ctx.picture);
  const Image& picture = ctx.picture;
  for (const RoundTrip& t : trips) {
    Exhibit e(t.name, std::string(t.forward) + "; " + t.inverse);
    // The decoder runs only if the encoder's status was accepted; otherwise it would read what an
    // earlier trip left in the buffers.
    if (!ctx.ok(e, t.forward, t.encode(ws)) || !ctx.ok(e, t.inverse, t.decode(ws))) {
      ctx.report.add(std::move(e));
      continue;
    }
    // A copy of its own, so the repeated runs for the timing below cannot change the picture being
    // measured.
    const Image back = ws.result(t.order);
    e.shots.push_back(ctx.report.picture(t.file, back, "round trip"));
    // The planes are copied out while this trip's data is still in the workspace. Packed and
    // two-plane layouts leave planar false, as planeImage() expects one component per plane.
    if (t.planar)
      for (int p = 0; p < 3; ++p)
        e.shots.push_back(ctx.report.picture(std::string(t.file) + "-" + planeNames[p], ws.planeImage(t.sampling, p),
                                             std::string(planeNames[p]) + " plane"));
    static const char* const kChannel[3] = {"PSNR R", "PSNR G", "PSNR B"};
    for (int c = 0; c < 3; ++c) e.db(kChannel[c], psnr(picture, back, c));
    // Without a channel argument the figure covers the whole picture; this is the value held
    // against the floor.
    const double all = psnr(picture, back);
    e.db("PSNR all", all);
    // Both lambdas ignore the status, as the same calls have already been checked above on the
    // same data. The pixel count is that of the full picture, whatever the sampling.
    ctx.time(e, "forward", [&] { t.encode(ws); }, picture.pixels());
    ctx.time(e, "inverse", [&] { t.decode(ws); }, picture.pixels());
    ctx.floor(e, "PSNR all", all, t.floorDb);
    ctx.report.add(std::move(e));
  }
}

}  // namespace demo

// HLS of 8-bit BGR in the planar and alpha layouts: pixels to planes,
// planes to pixels and planes to planes, the alpha channel carried along.
#include <algorithm>

#include "families.h"

namespace demo {

namespace {

// BGR and BGRA pixels and planes of the picture, planes of HLS (and alpha),
// HLS pixels, and the decoded result in pixels and planes.
struct HlsWork {
  // Builds every input once, so that all trips share it. The pointer arrays below point into this
  // object's own vectors, so a copied HlsWork would still point at the source's planes, and the
  // vectors must keep their size.
  explicit HlsWork(const Image& rgb)
      : w(rgb.width), h(rgb.height), bgr(swapRB(rgb)), bgra(w, h, 4, 255), hls(w, h, 4), out(w, h, 4) {
    // Source planes start at 255 and working planes at 0. The fourth plane of each set is for
    // alpha.
    for (int i = 0; i < 4; ++i) {
      srcPlane[i].assign(size_t(w) * size_t(h), 255);
      midPlane[i].assign(size_t(w) * size_t(h), 0);
      outPlane[i].assign(size_t(w) * size_t(h), 0);
      src[i] = srcPlane[i].data();
      mid[i] = midPlane[i].data();
      cmid[i] = midPlane[i].data();
      dst[i] = outPlane[i].data();
    }
    // p / w is the row, so alpha falls from 255 in the top row to 0 in the bottom one: with h = 5,
    // row 2 gives 255 - 510 / 4 = 128. A picture of one row keeps 255 throughout.
    for (int64_t p = 0; p < rgb.pixels(); ++p) {
      for (int c = 0; c < 3; ++c) {
        bgra.samples[size_t(p) * 4 + size_t(c)] = bgr.samples[size_t(p) * 3 + size_t(c)];
        srcPlane[c][size_t(p)] = bgr.samples[size_t(p) * 3 + size_t(c)];
      }
      // An alpha ramp down the picture, to see it arrive.
      const uint8_t a = uint8_t(255 - (p / w) * 255 / (h > 1 ? h - 1 : 1));
      bgra.samples[size_t(p) * 4 + 3] = a;
      srcPlane[3][size_t(p)] = a;
    }
  }
  RoiSize roi() const { return {w, h}; }
  // Every intermediate and result zero, so what arrives is this trip's.
  void clear() {
    // Filling in place keeps the storage, so the pointers in mid, cmid and dst stay valid.
    for (int i = 0; i < 4; ++i) {
      std::fill(midPlane[i].begin(), midPlane[i].end(), uint8_t(0));
      std::fill(outPlane[i].begin(), outPlane[i].end(), uint8_t(0));
    }
    std::fill(hls.samples.begin(), hls.samples.end(), uint8_t(0));
    std::fill(out.samples.begin(), out.samples.end(), uint8_t(0));
  }
  // The decoded B, G, R of the pixels (channels 3 or 4) or of the planes.
  Image resultPixels(int channels, bool rgbOrder) const {
    // out is allocated for four channels, but a three-channel trip packs its rows at w * 3 bytes.
    // The stride here must therefore be the trip's channel count: pixel 2 starts at byte 6 with 3
    // channels and at byte 8 with 4.
    Image three(w, h, 3);
    for (int64_t p = 0; p < int64_t(w) * h; ++p)
      for (int c = 0; c < 3; ++c)
        three.samples[size_t(p) * 3 + size_t(c)] = out.samples[size_t(p) * size_t(channels) + size_t(c)];
    // The samples were copied in the order decoded, so only a B, G, R result needs the swap to
    // match ctx.picture.
    return rgbOrder ? three : swapRB(three);
  }
  Image resultPlanes() const {
    Image rgbOut(w, h, 3);
    // Plane 0 is B and goes to sample 2, plane 2 is R and goes to sample 0, so the result is in R,
    // G, B order.
    for (int64_t p = 0; p < int64_t(w) * h; ++p)
      for (int c = 0; c < 3; ++c) rgbOut.samples[size_t(p) * 3 + size_t(2 - c)] = outPlane[c][size_t(p)];
    return rgbOut;
  }
  Image midImage(int plane) const {
    Image img(w, h, 1);
    // The assignment copies the plane, so the picture outlives the next clear().
    img.samples = midPlane[plane];
    return img;
  }
  // Alpha of the result equals alpha of the source.
  bool alphaArrived(bool planes) const {
    // Both source layouts got the same ramp, so srcPlane[3] is the reference for pixel sources
    // too. The pixel branch steps by four samples and fits only trips with a four-channel result.
    for (int64_t p = 0; p < int64_t(w) * h; ++p)
      if ((planes ? outPlane[3][size_t(p)] : out.samples[size_t(p) * 4 + 3]) != srcPlane[3][size_t(p)]) return false;
    return true;
  }

  // w and h must stay declared before the images: members are initialized in declaration order,
  // and bgra, hls and out are sized from them.
  int w, h;
  Image bgr, bgra, hls, out;
  std::vector<uint8_t> srcPlane[4], midPlane[4], outPlane[4];
  const uint8_t* src[4];
  uint8_t* mid[4];
  // The same planes as mid, as pointers to const: T** does not convert to const T** in C++, so the
  // decoders need an array of their own.
  const uint8_t* cmid[4];
  uint8_t* dst[4];
};

struct PlanarTrip {
  const char* title;
  const char* forward;
  const char* inverse;
  // False in the last row although its pixels have four channels, so alpha is not compared there.
  bool alpha;        // the alpha channel is carried: checked
  bool planarOut;    // the result is in planes
  // 0 where planarOut is set, since resultPlanes() is used then and this is not read.
  int pixelChannels; // channels of a pixel-order result
  bool rgbResult;    // a pixel-order result in R, G, B order
  // Plain function pointers, which the table's lambdas convert to because they capture nothing.
  // All state comes in through HlsWork, so a call can be repeated for timing.
  StatusCode (*encode)(HlsWork&);
  StatusCode (*decode)(HlsWork&);
  double floorDb;
};

// Within a row, encode and decode must agree on the intermediate: the same buffer (mid or hls) and
// the same step. Three-channel pixels use w * 3 bytes per row in the four-channel buffers,
// four-channel ones use step(), which is w * 4.
const PlanarTrip kTrips[] = {
    {"BGR pixels to HLS planes and back", "zoriBGRToHLS_8u_C3P3R", "zoriHLSToBGR_8u_P3C3R", false, false, 3, false,
     [](HlsWork& k) { return zoriBGRToHLS_8u_C3P3R(k.bgr.data(), k.bgr.step(), k.mid, k.w, k.roi()); },
     [](HlsWork& k) { return zoriHLSToBGR_8u_P3C3R(k.cmid, k.w, k.out.data(), k.w * 3, k.roi()); }, 46.0},
    {"BGR planes to HLS planes and back", "zoriBGRToHLS_8u_P3R", "zoriHLSToBGR_8u_P3R", false, true, 0, false,
     [](HlsWork& k) { return zoriBGRToHLS_8u_P3R(k.src, k.w, k.mid, k.w, k.roi()); },
     [](HlsWork& k) { return zoriHLSToBGR_8u_P3R(k.cmid, k.w, k.dst, k.w, k.roi()); }, 46.0},
    {"BGR planes to HLS pixels and back", "zoriBGRToHLS_8u_P3C3R", "zoriHLSToBGR_8u_C3P3R", false, true, 0, false,
     [](HlsWork& k) { return zoriBGRToHLS_8u_P3C3R(k.src, k.w, k.hls.data(), k.w * 3, k.roi()); },
     [](HlsWork& k) { return zoriHLSToBGR_8u_C3P3R(k.hls.data(), k.w * 3, k.dst, k.w, k.roi()); }, 46.2},
    {"BGRA pixels to HLS and alpha planes and back", "zoriBGRToHLS_8u_AC4P4R", "zoriHLSToBGR_8u_AP4C4R", true, false,
     4, false, [](HlsWork& k) { return zoriBGRToHLS_8u_AC4P4R(k.bgra.data(), k.bgra.step(), k.mid, k.w, k.roi()); },
     [](HlsWork& k) { return zoriHLSToBGR_8u_AP4C4R(k.cmid, k.w, k.out.data(), k.out.step(), k.roi()); }, 46.0},
    {"BGRA planes to HLS and alpha planes and back", "zoriBGRToHLS_8u_AP4R", "zoriHLSToBGR_8u_AP4R", true, true, 0, false,
     [](HlsWork& k) { return zoriBGRToHLS_8u_AP4R(k.src, k.w, k.mid, k.w, k.roi()); },
     [](HlsWork& k) { return zoriHLSToBGR_8u_AP4R(k.cmid, k.w, k.dst, k.w, k.roi()); }, 46.0},
    {"BGRA planes to HLS pixels with alpha and back", "zoriBGRToHLS_8u_AP4C4R", "zoriHLSToBGR_8u_AC4P4R", true, true,
     0, false, [](HlsWork& k) { return zoriBGRToHLS_8u_AP4C4R(k.src, k.w, k.hls.data(), k.hls.step(), k.roi()); },
     [](HlsWork& k) { return zoriHLSToBGR_8u_AC4P4R(k.hls.data(), k.hls.step(), k.dst, k.w, k.roi()); }, 46.0},
    {"BGRA pixels to HLS pixels, back to RGBA pixels", "zoriBGRToHLS_8u_AC4R", "zoriHLSToRGB_8u_AC4R", false, false, 4, true,
     [](HlsWork& k) { return zoriBGRToHLS_8u_AC4R(k.bgra.data(), k.bgra.step(), k.hls.data(), k.hls.step(), k.roi()); },
     [](HlsWork& k) { return zoriHLSToRGB_8u_AC4R(k.hls.data(), k.hls.step(), k.out.data(), k.out.step(), k.roi()); },
     46.0},
};

}  // namespace

// Runs each table row through encode, decode, comparison with the picture and timing, all on one
// HlsWork. A trip whose call fails is still reported, and the loop goes on with the next.
void showHlsPlanar(Context& ctx) {
  HlsWork k(ctx.picture);
  bool planesShown = false;
  for (const PlanarTrip& t : kTrips) {
    Exhibit e(t.title, std::string(t.forward) + "; " + t.inverse);
    k.clear();
    // The || stops at the first failure, so decode never runs on an intermediate that encode
    // failed to fill.
    if (!ctx.ok(e, t.forward, t.encode(k)) || !ctx.ok(e, t.inverse, t.decode(k))) {
      ctx.report.add(std::move(e));
      continue;
    }
    const Image back = t.planarOut ? k.resultPlanes() : k.resultPixels(t.pixelChannels, t.rgbResult);
    e.shots.push_back(ctx.report.picture(std::string("hls-") + t.forward, back, "round trip"));
    // The H, L and S planes are shown for one trip only. The first table row qualifies, and it
    // encodes into mid, which is what midImage reads.
    if (!planesShown && !t.planarOut) {
      static const char* const kPlane[3] = {"H", "L", "S"};
      for (int p = 0; p < 3; ++p)
        e.shots.push_back(ctx.report.picture(std::string("hls-plane-") + kPlane[p], k.midImage(p),
                                             std::string(kPlane[p]) + " plane"));
      planesShown = true;
    }
    for (int c = 0; c < 3; ++c) e.db(std::string("PSNR ") + "RGB"[c], psnr(ctx.picture, back, c));
    const double all = psnr(ctx.picture, back);
    e.db("PSNR all", all);
    if (t.alpha) {
      const bool same = k.alphaArrived(t.planarOut);
      e.figure("alpha", same ? "carried unchanged" : "changed");
      e.check(same, "the alpha channel changed on the way");
    }
    // Timing runs the calls again over the same buffers, so it comes after the result was copied
    // to back and alpha was compared.
    ctx.time(e, "forward", [&] { t.encode(k); }, ctx.picture.pixels());
    ctx.time(e, "inverse", [&] { t.decode(k); }, ctx.picture.pixels());
    ctx.floor(e, "PSNR all", all, t.floorDb);
    ctx.report.add(std::move(e));
  }
}

}  // namespace demo

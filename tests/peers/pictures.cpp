/*
 * Generates random RGB and YCbCr test pictures, moves them between a canonical three-plane form
 * and the byte layouts that conversions take, and measures how far two canonical pictures lie
 * apart. A picture is packed with interleave() or packYcc(), converted into a blank buffer,
 * unpacked again and handed with its counterpart to agrees(). Each packer and its unpacker use the
 * same offsets, so they undo one another, except that a fourth byte is discarded. Buffers carry
 * raw pointers into their own planes, which must be taken again whenever a plane is replaced.
 */
#include "peers/pictures.h"

#include <cstdlib>
#include <sstream>
#include <utility>

#include "support/random.h"

namespace zorcc::peers {

Image::Image(int w, int h, int ch, uint8_t fill) : width(w), height(h), channels(ch) {
  // Round the row up to 16 bytes and add 16 more, so that no step equals
  // the row length.
  step = int32_t((int64_t(w) * ch + 15) / 16 * 16 + 16);
  // A width of 5 with 3 channels gives 15 bytes, rounded up to 16, and a step of 32; a row of
  // exactly 16 bytes also gets 32. A negative height allocates nothing, where a direct cast to
  // size_t would ask for a huge block.
  bytes.assign(size_t(step) * size_t(h > 0 ? h : 0), fill);
}

// Halving rounds down, so a width of 5 leaves 2 chroma columns and the last luma column has no
// chroma sample of its own.
int chromaWidth(int w, Sampling s) { return s == Sampling::S444 ? w : w / 2; }
int chromaHeight(int h, Sampling s) { return s == Sampling::S420 ? h / 2 : h; }

Picture blankPicture(int w, int h, Sampling s) {
  Picture p;
  p.sampling = s;
  p.planes[0] = Image(w, h);
  p.planes[1] = Image(chromaWidth(w, s), chromaHeight(h, s));
  p.planes[2] = Image(chromaWidth(w, s), chromaHeight(h, s));
  return p;
}

Picture swapChroma(Picture p) {
  std::swap(p.planes[1], p.planes[2]);
  return p;
}

// --- Test inputs ------------------------------------------------------------

Picture randomRgb(int w, int h, uint64_t seed, int blockW, int blockH) {
  test::Rng rng(seed);
  Picture p = blankPicture(w, h, Sampling::S444);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Corner of the block that holds this pixel: with 2 x 2 blocks, (5, 3) maps to (4, 2). The
      // row-by-row scan fills that corner before any other pixel of the block copies it. Both
      // block sizes must be at least 1, as they are divisors.
      const int x0 = x / blockW * blockW, y0 = y / blockH * blockH;
      for (int c = 0; c < 3; ++c) {
        // A quarter of the samples at the codes where rounding and
        // saturation decide, the rest uniform.
        const uint8_t v = rng.below(4) == 0 ? rng.extremeByte() : rng.byte();
        // v is drawn for every sample, used or not, so for a given seed and picture size a block's
        // corner gets the same color whatever the block size is.
        p.planes[size_t(c)].at(x, y) = (x == x0 && y == y0) ? v : p.planes[size_t(c)].at(x0, y0);
      }
    }
  }
  return p;
}

Picture randomYcc(int w, int h, Sampling s, uint64_t seed, Range range, int chromaRunY, int chromaRunX) {
  test::Rng rng(seed);
  Picture p = blankPicture(w, h, s);
  auto draw = [&](bool luma) -> uint8_t {
    if (range == Range::Full) return rng.below(4) == 0 ? rng.extremeByte() : rng.byte();
    // below() receives the number of codes, 235 - 16 + 1 = 220 for luma and 225 for chroma, so
    // that both end codes can occur.
    const int lo = 16, hi = luma ? 235 : 240;
    return uint8_t(lo + rng.below(uint32_t(hi - lo + 1)));
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.planes[0].at(x, y) = draw(true);
  for (size_t c = 1; c < 3; ++c) {
    Image& plane = p.planes[c];
    for (int y = 0; y < plane.height; ++y) {
      for (int x = 0; x < plane.width; ++x) {
        const int x0 = x / chromaRunX * chromaRunX;
        // Rows inside a run copy the row above and draw nothing. Row 0 is always drawn, since 0 %
        // chromaRunY is 0, so the copy never reaches above the plane. A run of 2 makes rows 0 and
        // 1 equal, then 2 and 3.
        if (y % chromaRunY != 0)
          plane.at(x, y) = plane.at(x, y - 1);
        else
          plane.at(x, y) = x == x0 ? draw(false) : plane.at(x0, y);
      }
    }
  }
  return p;
}

// --- Pixel-order RGB --------------------------------------------------------

namespace {

struct OrderMap {
  int channels;
  int r, g, b;
};

OrderMap orderMap(Order o) {
  switch (o) {
    case Order::RGB: return {3, 0, 1, 2};
    case Order::BGR: return {3, 2, 1, 0};
    case Order::RGBA: return {4, 0, 1, 2};
    case Order::BGRA: return {4, 2, 1, 0};
  }
  // Reached only by a value outside the enumerators, which is then treated as RGB.
  return {3, 0, 1, 2};
}

}  // namespace

Image interleave(const Picture& rgb, Order order) {
  const OrderMap m = orderMap(order);
  Image px(rgb.width(), rgb.height(), m.channels);
  // The constant seed repeats the same fourth bytes on each call of a given size, so a result that
  // depends on them can be reproduced.
  test::Rng noise(0xA1FA);
  for (int y = 0; y < px.height; ++y) {
    for (int x = 0; x < px.width; ++x) {
      px.at(x, y, m.r) = rgb.planes[0].at(x, y);
      px.at(x, y, m.g) = rgb.planes[1].at(x, y);
      px.at(x, y, m.b) = rgb.planes[2].at(x, y);
      if (m.channels == 4) px.at(x, y, 3) = noise.byte();
    }
  }
  return px;
}

// Drops a fourth byte, so whatever alpha a decoder wrote has no part in comparing the returned
// picture.
Picture deinterleave(const Image& px, Order order) {
  const OrderMap m = orderMap(order);
  Picture rgb = blankPicture(px.width, px.height, Sampling::S444);
  for (int y = 0; y < px.height; ++y) {
    for (int x = 0; x < px.width; ++x) {
      rgb.planes[0].at(x, y) = px.at(x, y, m.r);
      rgb.planes[1].at(x, y) = px.at(x, y, m.g);
      rgb.planes[2].at(x, y) = px.at(x, y, m.b);
    }
  }
  return rgb;
}

// --- YCbCr layouts ----------------------------------------------------------

namespace {

// Byte positions of Y0, Cb, Y1, Cr in a packed 4:2:2 group.
struct PackedOrder {
  int y0, cb, y1, cr;
};

// The indices follow the struct's order, not memory order: Y0 Cr Y1 Cb becomes {0, 3, 2, 1},
// because Cb is the last byte and Cr the second. The default also catches layouts that are not
// packed, so callers check isPacked422() first.
PackedOrder packedOrder(Layout l) {
  switch (l) {
    case Layout::YCbCr422: return {0, 1, 2, 3};
    case Layout::YCrCb422: return {0, 3, 2, 1};
    default: return {1, 0, 3, 2};  // CbYCr422
  }
}

bool isPacked422(Layout l) { return l == Layout::YCbCr422 || l == Layout::YCrCb422 || l == Layout::CbYCr422; }

// Plane index of Cb and Cr in a planar or two-plane layout's chroma.
bool crFirst(Layout l) { return l == Layout::PlanarCrCb || l == Layout::TwoPlaneCrCb; }

}  // namespace

// Must run after planes are filled or replaced, as assigning an Image can change its storage.
// Planes a layout leaves unused get a null pointer and step 0. A copied YccBuffer keeps pointing
// into the source's planes until this is called on the copy.
void YccBuffer::refresh() {
  for (size_t i = 0; i < 3; ++i) {
    ptr[i] = planes[i].bytes.empty() ? nullptr : planes[i].data();
    step[i] = planes[i].step;
  }
}

YccBuffer blankYcc(int w, int h, Sampling s, Layout layout) {
  YccBuffer b;
  b.layout = layout;
  b.sampling = s;
  b.width = w;
  b.height = h;
  const int cw = chromaWidth(w, s), ch = chromaHeight(h, s);
  switch (layout) {
    case Layout::Planar:
    case Layout::PlanarCrCb:
      b.planes[0] = Image(w, h);
      b.planes[1] = Image(cw, ch);
      b.planes[2] = Image(cw, ch);
      break;
    case Layout::TwoPlane:
    case Layout::TwoPlaneCrCb:
      b.planes[0] = Image(w, h);
      b.planes[1] = Image(cw, ch, 2);
      break;
    case Layout::YCbCr422:
    case Layout::YCrCb422:
    case Layout::CbYCr422:
      // One group holds two pixels in four bytes: a width of 6 gives 3 groups, 12 bytes a row.
      b.planes[0] = Image(w / 2, h, 4);
      break;
    case Layout::Pixel444:
      b.planes[0] = Image(w, h, 3);
      break;
    case Layout::Pixel444AC4:
      b.planes[0] = Image(w, h, 4);
      break;
  }
  b.refresh();
  return b;
}

// The layout has to suit the sampling: the packed branch reads one chroma sample per pixel pair on
// every row (S422), and the pixel-order branch reads one per pixel (S444). The other branches take
// the chroma size from the picture.
YccBuffer packYcc(const Picture& p, Layout layout) {
  const int w = p.width(), h = p.height();
  YccBuffer b = blankYcc(w, h, p.sampling, layout);
  const Image &Y = p.planes[0], &Cb = p.planes[1], &Cr = p.planes[2];
  if (layout == Layout::Planar || layout == Layout::PlanarCrCb) {
    b.planes[0] = Y;
    b.planes[1] = crFirst(layout) ? Cr : Cb;
    b.planes[2] = crFirst(layout) ? Cb : Cr;
  } else if (layout == Layout::TwoPlane || layout == Layout::TwoPlaneCrCb) {
    b.planes[0] = Y;
    for (int y = 0; y < Cb.height; ++y) {
      for (int x = 0; x < Cb.width; ++x) {
        b.planes[1].at(x, y, crFirst(layout) ? 1 : 0) = Cb.at(x, y);
        b.planes[1].at(x, y, crFirst(layout) ? 0 : 1) = Cr.at(x, y);
      }
    }
  } else if (isPacked422(layout)) {
    const PackedOrder o = packedOrder(layout);
    for (int y = 0; y < h; ++y) {
      for (int k = 0; k < w / 2; ++k) {
        b.planes[0].at(k, y, o.y0) = Y.at(2 * k, y);
        b.planes[0].at(k, y, o.y1) = Y.at(2 * k + 1, y);
        b.planes[0].at(k, y, o.cb) = Cb.at(k, y);
        b.planes[0].at(k, y, o.cr) = Cr.at(k, y);
      }
    }
  } else {  // pixel order 4:4:4
    test::Rng noise(0xAC4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        b.planes[0].at(x, y, 0) = Y.at(x, y);
        b.planes[0].at(x, y, 1) = Cb.at(x, y);
        b.planes[0].at(x, y, 2) = Cr.at(x, y);
        if (layout == Layout::Pixel444AC4) b.planes[0].at(x, y, 3) = noise.byte();
      }
    }
  }
  // The whole-plane copies above may have replaced the storage that blankYcc() took its pointers
  // from.
  b.refresh();
  return b;
}

// Reads the planes themselves, not ptr, so it sees a conversion's output only while the pointers
// that were handed out still refer to this buffer's planes.
Picture unpackYcc(const YccBuffer& b) {
  const int w = b.width, h = b.height;
  Picture p = blankPicture(w, h, b.sampling);
  Image &Y = p.planes[0], &Cb = p.planes[1], &Cr = p.planes[2];
  const Layout layout = b.layout;
  if (layout == Layout::Planar || layout == Layout::PlanarCrCb) {
    Y = b.planes[0];
    Cb = crFirst(layout) ? b.planes[2] : b.planes[1];
    Cr = crFirst(layout) ? b.planes[1] : b.planes[2];
  } else if (layout == Layout::TwoPlane || layout == Layout::TwoPlaneCrCb) {
    Y = b.planes[0];
    for (int y = 0; y < Cb.height; ++y) {
      for (int x = 0; x < Cb.width; ++x) {
        Cb.at(x, y) = b.planes[1].at(x, y, crFirst(layout) ? 1 : 0);
        Cr.at(x, y) = b.planes[1].at(x, y, crFirst(layout) ? 0 : 1);
      }
    }
  } else if (isPacked422(layout)) {
    const PackedOrder o = packedOrder(layout);
    for (int y = 0; y < h; ++y) {
      for (int k = 0; k < w / 2; ++k) {
        Y.at(2 * k, y) = b.planes[0].at(k, y, o.y0);
        Y.at(2 * k + 1, y) = b.planes[0].at(k, y, o.y1);
        Cb.at(k, y) = b.planes[0].at(k, y, o.cb);
        Cr.at(k, y) = b.planes[0].at(k, y, o.cr);
      }
    }
  } else {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        Y.at(x, y) = b.planes[0].at(x, y, 0);
        Cb.at(x, y) = b.planes[0].at(x, y, 1);
        Cr.at(x, y) = b.planes[0].at(x, y, 2);
      }
    }
  }
  return p;
}

PlaneSet planeSet(const Picture& p) {
  PlaneSet s;
  s.planes = p.planes;
  // The pointers come from the copy in s, so writes through them leave the source picture
  // unchanged.
  for (size_t i = 0; i < 3; ++i) s.ptr[i] = s.planes[i].data();
  return s;
}

PlaneSet blankPlaneSet(int w, int h) { return planeSet(blankPicture(w, h, Sampling::S444)); }

Picture fromPlaneSet(const PlaneSet& s) {
  Picture p;
  p.sampling = Sampling::S444;
  p.planes = s.planes;
  return p;
}

// --- Comparison -------------------------------------------------------------

std::array<PlaneDiff, 3> diffPictures(const Picture& ours, const Picture& peer) {
  std::array<PlaneDiff, 3> d{};
  for (size_t c = 0; c < 3; ++c) {
    const Image &a = ours.planes[c], &b = peer.planes[c];
    if (a.width != b.width || a.height != b.height) {
      d[c].maxAbs = 256;  // shapes differ: never within a tolerance
      continue;
    }
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        const int delta = std::abs(int(a.at(x, y)) - int(b.at(x, y)));
        if (delta == 0) continue;
        ++d[c].differing;
        // The count is raised beforehand because this assignment rebuilds the whole record and has
        // to carry it over. The strict comparison keeps the earliest position: differences of 2, 3
        // and 3 report the place of the first 3 and a count of 3.
        if (delta > d[c].maxAbs) d[c] = {delta, d[c].differing, x, y, a.at(x, y), b.at(x, y)};
      }
    }
  }
  return d;
}

::testing::AssertionResult agrees(const Picture& ours, const Picture& peer, const Tolerance& tol,
                                  const PlaneNames& names) {
  const std::array<PlaneDiff, 3> d = diffPictures(ours, peer);
  bool ok = true;
  std::ostringstream msg;
  for (size_t c = 0; c < 3; ++c) {
    const int64_t samples = int64_t(ours.planes[c].width) * ours.planes[c].height;
    msg << "\n  " << names[c] << ": max |ours - peer| " << d[c].maxAbs << " (allowed " << tol.maxAbs[c]
        << "), " << d[c].differing << " of " << samples << " samples differ";
    if (d[c].maxAbs > 0)
      msg << "; largest first at (" << d[c].x << ", " << d[c].y << "): ours " << d[c].ours << ", peer " << d[c].peer;
    // A shape mismatch arrives here as 256, above any real difference of two bytes, so it fails
    // for every tolerance up to 255.
    if (d[c].maxAbs > tol.maxAbs[c]) ok = false;
  }
  return (ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure()) << msg.str();
}

}  // namespace zorcc::peers

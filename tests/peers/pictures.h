// Pictures for the cross-checks against the peer libraries: every image is
// held in one canonical form (three planes: R, G, B, or Y, Cb, Cr at their
// sampling), and small packers move it into and out of the memory layout
// that a conversion takes. The packers only move bytes; every comparison is
// made on canonical pictures, so one comparison serves every layout.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "zorcc.h"

namespace zorcc::peers {

// One plane (or interleaved image) of 8-bit samples. Rows are padded so
// that a step is never the bare row length.
struct Image {
  Image() = default;
  Image(int w, int h, int channels = 1, uint8_t fill = 0);

  int width = 0;
  int height = 0;
  int channels = 1;
  int32_t step = 0;
  std::vector<uint8_t> bytes;

  uint8_t* data() { return bytes.data(); }
  const uint8_t* data() const { return bytes.data(); }
  uint8_t* row(int y) { return bytes.data() + ptrdiff_t(y) * step; }
  const uint8_t* row(int y) const { return bytes.data() + ptrdiff_t(y) * step; }
  uint8_t& at(int x, int y, int c = 0) { return row(y)[ptrdiff_t(x) * channels + c]; }
  uint8_t at(int x, int y, int c = 0) const { return row(y)[ptrdiff_t(x) * channels + c]; }
};

enum class Sampling { S444, S422, S420 };

int chromaWidth(int w, Sampling s);
int chromaHeight(int h, Sampling s);

// Three planes at full or chroma resolution: R, G, B (all full size) or
// Y, Cb, Cr (chroma at `sampling`).
struct Picture {
  Sampling sampling = Sampling::S444;
  std::array<Image, 3> planes;
  int width() const { return planes[0].width; }
  int height() const { return planes[0].height; }
  RoiSize roi() const { return {width(), height()}; }
};

Picture blankPicture(int w, int h, Sampling s);
Picture swapChroma(Picture p);  // planes 1 and 2 exchanged

// --- Test inputs ------------------------------------------------------------

enum class Range {
  Full,    // every code 0..255
  Studio,  // Y 16..235, Cb and Cr 16..240
};

// RGB pictures. `blockW` x `blockH` > 1 x 1 makes every block of that size
// one uniform color: a peer that derives a block's chroma from fewer pixels,
// or averages in another order, then has nothing to differ on.
Picture randomRgb(int w, int h, uint64_t seed, int blockW = 1, int blockH = 1);

// YCbCr pictures. With `chromaRunY` > 1 the chroma rows come in runs of
// that many equal rows (2: for peers that average a row pair where a
// converter keeps one row; a run longer than the picture: for peers that
// interpolate between rows), and with `chromaRunX` > 1 the samples of a
// chroma row come in runs of equal samples (for decoders that interpolate
// between horizontal neighbours).
Picture randomYcc(int w, int h, Sampling s, uint64_t seed, Range range, int chromaRunY = 1, int chromaRunX = 1);

// --- Pixel-order RGB --------------------------------------------------------

enum class Order { RGB, BGR, RGBA, BGRA };

// The picture as interleaved pixels; the fourth byte of four-channel orders
// is filled with noise, which no conversion may read.
Image interleave(const Picture& rgb, Order order);
Picture deinterleave(const Image& pixels, Order order);

// --- YCbCr layouts ----------------------------------------------------------

enum class Layout {
  Planar,        // Y, Cb, Cr planes
  PlanarCrCb,    // Y, Cr, Cb planes
  TwoPlane,      // Y plane, interleaved Cb, Cr plane
  TwoPlaneCrCb,  // Y plane, interleaved Cr, Cb plane
  YCbCr422,      // packed Y0 Cb Y1 Cr
  YCrCb422,      // packed Y0 Cr Y1 Cb
  CbYCr422,      // packed Cb Y0 Cr Y1
  Pixel444,      // Y, Cb, Cr interleaved, three bytes a pixel
  Pixel444AC4,   // Y, Cb, Cr and a fourth byte
};

// A YCbCr picture in memory. Planar layouts fill planes 0..2, two-plane
// layouts planes 0 and 1, packed and pixel-order layouts plane 0.
struct YccBuffer {
  Layout layout = Layout::Planar;
  Sampling sampling = Sampling::S444;
  int width = 0;
  int height = 0;
  std::array<Image, 3> planes;
  std::array<uint8_t*, 3> ptr{};
  std::array<int32_t, 3> step{};

  uint8_t* const* ptrs() { return ptr.data(); }
  const uint8_t* const* cptrs() const { return const_cast<const uint8_t* const*>(ptr.data()); }
  const int32_t* steps() const { return step.data(); }
  RoiSize roi() const { return {width, height}; }
  void refresh();  // pointers and steps from the planes
};

YccBuffer blankYcc(int w, int h, Sampling s, Layout layout);
YccBuffer packYcc(const Picture& ycc, Layout layout);
Picture unpackYcc(const YccBuffer& buffer);

// A planar RGB picture (three planes sharing one step) as a plane set.
struct PlaneSet {
  std::array<Image, 3> planes;
  std::array<uint8_t*, 3> ptr{};
  uint8_t* const* ptrs() { return ptr.data(); }
  const uint8_t* const* cptrs() const { return const_cast<const uint8_t* const*>(ptr.data()); }
  int32_t step() const { return planes[0].step; }
};
PlaneSet planeSet(const Picture& p);
PlaneSet blankPlaneSet(int w, int h);
Picture fromPlaneSet(const PlaneSet& s);

// --- Comparison -------------------------------------------------------------

struct PlaneDiff {
  int maxAbs = 0;
  int64_t differing = 0;
  int x = -1, y = -1;  // where maxAbs was first seen
  int ours = 0, peer = 0;
};

// How far apart two pictures lie, plane by plane.
std::array<PlaneDiff, 3> diffPictures(const Picture& ours, const Picture& peer);

// The largest difference allowed on each plane, and why the two sides may
// differ at all.
struct Tolerance {
  std::array<int, 3> maxAbs;
  const char* why;
};
inline constexpr Tolerance kExact{{0, 0, 0}, "both sides copy the same samples"};

// Whether `ours` agrees with `peer` within `tol`, with the measured
// differences in the message either way.
using PlaneNames = std::array<const char*, 3>;
inline constexpr PlaneNames kYccPlanes{"Y", "Cb", "Cr"};
inline constexpr PlaneNames kRgbPlanes{"R", "G", "B"};
::testing::AssertionResult agrees(const Picture& ours, const Picture& peer, const Tolerance& tol,
                                  const PlaneNames& names);

}  // namespace zorcc::peers

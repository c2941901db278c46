// The argument shapes the families share: image sides by layout, sample type
// and subsampling, and the common parameters. A family's table entry names
// its items from here, in argument order, for example
//   ZORCC_EXPORT(zoriRGBToYCbCr420_8u_C3P3R, src(c3), dst(p3_420), roi)
// Sides are 8-bit unless re-typed: c3.as(Sample::U16), p3.as(Sample::F32).
#pragma once

#include "identity/table.h"

namespace zorcc::identity {

// `samples` interleaved samples per pixel (C1, C3, C4 and AC4; 2 for packed
// 4:2:2, whose rows hold two bytes a pixel).
constexpr Side pixels(int samples, Sample s = Sample::U8) {
  Side r;
  r.form = Form::Pixels;
  r.sample = s;
  r.planes = 1;
  r.steps = Steps::Shared;
  r.cols[0] = Axis{samples, 1, false};
  r.rows[0] = Axis{1, 1, false};
  return r;
}

// `n` planes: plane 0 covers the region, the others `cols` x `rows` of it
// (the chroma planes of subsampled layouts), with one step or a step array.
constexpr Side planes(int n, Steps steps, Axis cols = {}, Axis rows = {}, Sample s = Sample::U8) {
  Side r;
  r.form = Form::Planes;
  r.sample = s;
  r.planes = int8_t(n);
  r.steps = steps;
  for (int p = 0; p < n; ++p) {
    r.cols[p] = p == 0 ? Axis{} : cols;
    r.rows[p] = p == 0 ? Axis{} : rows;
  }
  return r;
}

// A luma plane covering the region, then one plane of interleaved chroma
// pairs of `cols` x `rows` samples.
constexpr Side twoPlane(Axis cols, Axis rows, Sample s = Sample::U8) {
  Side r;
  r.form = Form::TwoPlane;
  r.sample = s;
  r.planes = 2;
  r.steps = Steps::PerPlane;
  r.cols[0] = Axis{};
  r.rows[0] = Axis{};
  r.cols[1] = cols;
  r.rows[1] = rows;
  return r;
}

// Pixel order.
inline constexpr Side c1 = pixels(1);
inline constexpr Side c2 = pixels(2);  // packed 4:2:2 (YCbCr422, YCrCb422, CbYCr422)
inline constexpr Side c3 = pixels(3);
inline constexpr Side c4 = pixels(4);  // C4 and AC4

// Planar, every plane the region's size.
inline constexpr Side p3 = planes(3, Steps::Shared);   // one step for the three planes
inline constexpr Side p4 = planes(4, Steps::Shared);
inline constexpr Side p3s = planes(3, Steps::PerPlane);  // a step per plane

// Planar YCbCr with subsampled chroma, a step per plane: half width (4:2:2),
// half width and height (4:2:0), quarter width (4:1:1), quarter width and
// height (the 1620 layout). Chroma of a region that is not whole sampling
// blocks covers the whole blocks.
inline constexpr Axis kHalf{1, 2, false};
inline constexpr Axis kQuarter{1, 4, false};
inline constexpr Axis kWhole{1, 1, false};
inline constexpr Side p3_422 = planes(3, Steps::PerPlane, kHalf, kWhole);
inline constexpr Side p3_420 = planes(3, Steps::PerPlane, kHalf, kHalf);
inline constexpr Side p3_411 = planes(3, Steps::PerPlane, kQuarter, kWhole);
inline constexpr Side p3_1620 = planes(3, Steps::PerPlane, kQuarter, kQuarter);

// Two-plane YCbCr: a chroma pair per 2 x 2 block (4:2:0) or per 4 x 1 (4:1:1).
inline constexpr Side p2_420 = twoPlane(Axis{2, 2, false}, kHalf);
inline constexpr Side p2_411 = twoPlane(Axis{2, 4, false}, kWhole);

// Parameters.
inline constexpr Param alpha8{Sample::U8, 4, {255, 0, 128, 61}};
inline constexpr Param alpha16{Sample::U16, 4, {65535, 0, 32768, 4097}};
inline constexpr Param alpha32f{Sample::F32, 4, {1.0, 0.0, 0.5, -2.0}};

}  // namespace zorcc::identity

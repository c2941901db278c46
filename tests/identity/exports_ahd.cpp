// DemosaicAHD. The arguments (the whole image's origin, a region rectangle
// inside it, the image size, the step, then the caller's scratch rows) are
// beyond the item descriptions, so each export is a custom entry: a fixed
// set of calls over image sizes (with and without an interior block),
// regions (inside, touching every edge, partly outside, with a negative
// origin, empty), grids, placements (dense, unaligned with row pads,
// bottom-up) and scratch steps (the rule, longer, one sample short),
// hashing the status and every destination byte, margins included; and a
// fuzz decoder whose buffers hold exactly what the arguments describe.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "identity/table.h"
#include "support/random.h"

namespace zorcc::identity {
namespace {

uint64_t mix(uint64_t h, const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;
  return h;
}
uint64_t mixStatus(uint64_t h, StatusCode s) {
  const uint32_t v = uint32_t(s);
  const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  return mix(h, b, 4);
}

// One plane with `lead` bytes before the first row and `pad` bytes after
// each row, top-down or bottom-up, filled from a seed.
struct Plane {
  std::vector<uint8_t> mem;
  int64_t step = 0;
  uint8_t* origin = nullptr;
  Plane(int64_t rowBytes, int64_t rows, int64_t lead, int64_t pad, bool bottomUp, uint64_t seed) {
    step = rowBytes + pad;
    const int64_t n = rows > 0 ? rows : 0;
    mem.assign(size_t(lead + step * n + 64), 0);
    test::Rng rng(seed);
    for (auto& b : mem) b = rng.byte();
    origin = mem.data() + lead + (bottomUp && n > 0 ? (n - 1) * step : 0);
    if (bottomUp) step = -step;
  }
};

using Caller = StatusCode (*)(const void* src, RoiRect roi, RoiSize size, int32_t srcStep, void* dst,
                              int32_t dstStep, int32_t grid, void* tmp, int32_t tmpStep);

struct Demosaic {
  int bytes;  // sample size
  Caller call;
};

template <typename T, StatusCode (*F)(const T*, RoiRect, RoiSize, int32_t, T*, int32_t, BayerGrid, T*, int32_t)>
StatusCode ahd(const void* s, RoiRect roi, RoiSize size, int32_t ss, void* d, int32_t ds, int32_t grid, void* t,
               int32_t ts) {
  return F(static_cast<const T*>(s), roi, size, ss, static_cast<T*>(d), ds, grid, static_cast<T*>(t), ts);
}

struct Shape {
  int32_t W, H;
  RoiRect roi;
};

constexpr Shape kShapes[] = {
    {5, 5, {0, 0, 5, 5}},        {5, 5, {1, 2, 3, 2}},       {9, 7, {-3, -2, 10, 12}},  {12, 12, {0, 0, 12, 12}},
    {14, 13, {6, 6, 3, 3}},      {20, 18, {0, 0, 20, 18}},   {20, 18, {10, 8, 20, 20}}, {20, 18, {5, 5, 2, 2}},
    {20, 18, {25, 0, 5, 5}},     {20, 18, {3, 3, 0, 4}},     {37, 23, {1, 2, 33, 19}},  {64, 20, {0, 0, 64, 20}},
    {71, 16, {-5, 1, 80, 14}},   {130, 12, {3, 0, 120, 12}}, {4, 9, {0, 0, 4, 9}},      {9, 4, {0, 0, 9, 4}},
};

// Scratch row samples by the caller rule for the clipped width.
int32_t ruleSamples(const Shape& s) {
  const int32_t x = s.roi.x > 0 ? s.roi.x : 0;
  int32_t w = s.roi.width < s.W - x ? s.roi.width : s.W - x;
  if (w < 1) w = 1;
  return w + (w % 2 ? 8 : 6);
}

uint64_t runAll(const Demosaic& d, uint64_t seed) {
  uint64_t h = 0xcbf29ce484222325ull;
  int k = 0;
  for (const Shape& s : kShapes)
    for (int grid = 0; grid < 4; ++grid)
      for (int p = 0; p < 3; ++p) {
        if ((k++ % 3) != p && grid != 0) continue;  // every placement with grid 0, one per other grid
        const bool bottomUp = p == 2;
        const int64_t lead = p == 1 ? 64 + d.bytes * 3 - (d.bytes == 1 ? 2 : 0) : 64;
        const int64_t pad = p == 1 ? 6 * d.bytes : 0;
        Plane src(int64_t(s.W) * d.bytes, s.H, lead, pad, bottomUp, seed + uint64_t(k));
        const int64_t w = s.roi.width > 0 ? s.roi.width : 0;
        Plane dst(w * 3 * d.bytes, s.roi.height, lead, pad, bottomUp, seed + 1000 + uint64_t(k));
        // The rule, four samples more, or one sample short.
        const int32_t samples = ruleSamples(s) + (p == 1 ? 4 : 0) - (k % 7 == 0 ? 1 : 0);
        std::vector<uint8_t> tmp(size_t(30) * size_t(samples) * size_t(d.bytes));
        const StatusCode status = d.call(src.origin, s.roi, RoiSize{s.W, s.H}, int32_t(src.step), dst.origin,
                                         int32_t(dst.step), grid, tmp.data(), samples * d.bytes);
        h = mixStatus(h, status);
        h = mix(h, dst.mem.data(), dst.mem.size());
      }
  return h;
}

// The fuzz input: image size, region, grid, placement and scratch step from
// the first bytes; the buffers hold exactly the image, the region's
// destination and 30 scratch rows of the step.
void fuzzOne(const Demosaic& d, const uint8_t* data, size_t size) {
  if (size < 11) return;
  const int32_t W = 1 + data[0] % 40, H = 1 + data[1] % 40;
  const RoiRect roi{int32_t(int8_t(data[2])) % 48, int32_t(int8_t(data[3])) % 48, data[4] % 48 - 2,
                    data[5] % 48 - 2};
  const int32_t grid = int32_t(data[6] % 6) - 1;
  const bool bottomUp = data[7] & 1;
  const int64_t pad = (data[7] >> 1) % 4 * d.bytes;
  const int32_t tmpStep = int32_t(data[9] % 64) - 4;
  std::vector<uint8_t> src(size_t((int64_t(W) * d.bytes + pad) * H));
  for (size_t i = 0; i < src.size(); ++i) src[i] = data[(11 + i) % size];
  const int64_t w = roi.width > 0 ? roi.width : 0, h = roi.height > 0 ? roi.height : 0;
  const int64_t dstRow = w * 3 * d.bytes + pad;
  std::vector<uint8_t> dst(size_t(dstRow * h + 1), data[8]);
  std::vector<uint8_t> tmp(size_t(30 * (tmpStep > 0 ? tmpStep : 0) + 1), data[10]);
  const int64_t srcStep = int64_t(W) * d.bytes + pad;
  const uint8_t* s = src.data() + (bottomUp ? (H - 1) * srcStep : 0);
  uint8_t* o = dst.data() + (bottomUp && h > 0 ? (h - 1) * dstRow : 0);
  const StatusCode status = d.call(s, roi, RoiSize{W, H}, int32_t(bottomUp ? -srcStep : srcStep), o,
                                   int32_t(bottomUp ? -dstRow : dstRow), grid, tmp.data(), tmpStep);
  if (status > 0) std::abort();
}

constexpr Demosaic kAhd8{1, ahd<uint8_t, zoriDemosaicAHD_8u_C1C3R>};
constexpr Demosaic kAhd16{2, ahd<uint16_t, zoriDemosaicAHD_16u_C1C3R>};

const Family family("ahd",
                    {
                        describeCustom("zoriDemosaicAHD_8u_C1C3R",
                                       Custom{[] { return runAll(kAhd8, 83); },
                                              [](const uint8_t* p, size_t n) { fuzzOne(kAhd8, p, n); }}),
                        describeCustom("zoriDemosaicAHD_16u_C1C3R",
                                       Custom{[] { return runAll(kAhd16, 163); },
                                              [](const uint8_t* p, size_t n) { fuzzOne(kAhd16, p, n); }}),
                    });

}  // namespace
}  // namespace zorcc::identity

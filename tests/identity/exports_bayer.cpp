// Bayer demosaicing (CFAToRGB and CFAToBGRA_VNG). The arguments (the whole image's origin, a region
// rectangle inside it, the image size, then the step) are beyond the item
// descriptions, so each export is a custom entry: a fixed set of calls over
// image sizes, regions (inside, touching every edge, partly outside, with a
// negative origin, empty), grids and placements (dense, unaligned with row
// pads, bottom-up), hashing the status and every destination byte, margins
// included; and a fuzz decoder that calls with buffers of exactly the sizes
// the arguments describe.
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
template <typename T>
uint64_t mixValue(uint64_t h, T v) {
  uint8_t b[sizeof(T)];
  for (size_t i = 0; i < sizeof(T); ++i) b[i] = uint8_t(uint64_t(v) >> (8 * i));
  return mix(h, b, sizeof b);
}

// One call: the source and destination planes with `lead` bytes before the
// first row and `pad` bytes after each row, top-down or bottom-up.
struct Plane {
  std::vector<uint8_t> mem;
  int64_t step = 0;
  uint8_t* origin = nullptr;  // the row the call receives first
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

enum class Placement : uint8_t { Dense, Unaligned, BottomUp };

// The samples of a destination pixel, and the call.
using Caller = StatusCode (*)(const void* src, RoiRect roi, RoiSize size, int64_t srcStep, const float* scale,
                              void* dst, int64_t dstStep, int32_t grid);

struct Demosaic {
  int bytes;      // sample size
  int channels;   // destination samples per pixel
  Caller call;
};

struct Shape {
  int32_t W, H;
  RoiRect roi;
};

// Sizes from the smallest accepted to every block tail, regions of every
// kind; the refused sizes too.
constexpr Shape kShapes[] = {
    {2, 2, {0, 0, 2, 2}},       {3, 5, {0, 0, 3, 5}},       {5, 5, {0, 0, 5, 5}},       {5, 5, {1, 1, 3, 3}},
    {9, 7, {0, 0, 9, 7}},       {9, 7, {-3, -2, 10, 12}},   {9, 7, {2, 2, 5, 3}},       {9, 7, {7, 5, 4, 4}},
    {9, 7, {9, 0, 3, 3}},       {9, 7, {3, 3, 0, 2}},       {9, 7, {3, 3, -1, -1}},     {17, 6, {0, 0, 17, 6}},
    {24, 9, {1, 0, 22, 9}},     {37, 11, {0, 0, 37, 11}},   {37, 11, {5, 3, 30, 20}},   {64, 16, {0, 0, 64, 16}},
    {71, 8, {-5, 1, 80, 6}},    {130, 6, {0, 0, 130, 6}},   {4, 4, {0, 0, 4, 4}},       {1, 8, {0, 0, 1, 8}},
    {8, 1, {0, 0, 8, 1}},
};

uint64_t runAll(const Demosaic& d, uint64_t seed) {
  uint64_t h = 0xcbf29ce484222325ull;
  int k = 0;
  for (const Shape& s : kShapes)
    for (int grid = 0; grid < 4; ++grid)
      for (Placement p : {Placement::Dense, Placement::Unaligned, Placement::BottomUp}) {
        if ((k++ % 3) != int(p) && grid != 0) continue;  // every placement with grid 0, one per other grid
        const bool bottomUp = p == Placement::BottomUp;
        const int64_t lead = p == Placement::Unaligned ? 64 + d.bytes * 3 - (d.bytes == 1 ? 2 : 0) : 64;
        const int64_t pad = p == Placement::Unaligned ? 6 * d.bytes : 0;
        Plane src(int64_t(s.W) * d.bytes, s.H, lead, pad, bottomUp, seed + uint64_t(k));
        const int64_t w = s.roi.width > 0 ? s.roi.width : 0;
        Plane dst(w * d.channels * d.bytes, s.roi.height, lead, pad, bottomUp, seed + 1000 + uint64_t(k));
        // Factors (read by VNG only): none, or three that scale and round.
        static const float kFactors[3] = {0.5f, 1.25f, 3.0f};
        const float* scale = (k & 1) ? kFactors : nullptr;
        const StatusCode status =
            d.call(src.origin, s.roi, RoiSize{s.W, s.H}, src.step, scale, dst.origin, dst.step, grid);
        h = mixValue(h, int32_t(status));
        h = mix(h, dst.mem.data(), dst.mem.size());
      }
  return h;
}

// The fuzz input: image size, region, grid and placement from the first
// bytes; the buffers hold exactly the image and the region's destination.
void fuzzOne(const Demosaic& d, const uint8_t* data, size_t size) {
  if (size < 10) return;
  const int32_t W = 1 + data[0] % 40, H = 1 + data[1] % 40;
  const RoiRect roi{int32_t(int8_t(data[2])) % 48, int32_t(int8_t(data[3])) % 48, data[4] % 48 - 2,
                    data[5] % 48 - 2};
  const int32_t grid = int32_t(data[6] % 6) - 1;
  const bool bottomUp = data[7] & 1;
  const int64_t pad = (data[7] >> 1) % 4 * d.bytes;
  std::vector<uint8_t> src(size_t((int64_t(W) * d.bytes + pad) * H));
  for (size_t i = 0; i < src.size(); ++i) src[i] = data[(10 + i) % size];
  const int64_t w = roi.width > 0 ? roi.width : 0, h = roi.height > 0 ? roi.height : 0;
  const int64_t dstRow = w * d.channels * d.bytes + pad;
  std::vector<uint8_t> dst(size_t(dstRow * h + 1), data[8]);
  const int64_t srcStep = int64_t(W) * d.bytes + pad;
  const uint8_t* s = src.data() + (bottomUp ? (H - 1) * srcStep : 0);
  uint8_t* o = dst.data() + (bottomUp && h > 0 ? (h - 1) * dstRow : 0);
  float factors[3];
  for (int k = 0; k < 3; ++k) factors[k] = float(data[9] >> (2 * k) & 3) * 0.75f;
  const StatusCode status = d.call(s, roi, RoiSize{W, H}, bottomUp ? -srcStep : srcStep,
                                   (data[9] & 0x80) ? factors : nullptr, o, bottomUp ? -dstRow : dstRow, grid);
  if (status > 0) std::abort();
}

// CFAToRGB.
template <typename T, StatusCode (*F)(const T*, RoiRect, RoiSize, int32_t, T*, int32_t, BayerGrid, int32_t)>
StatusCode cfaToRgb(const void* s, RoiRect roi, RoiSize size, int64_t ss, const float*, void* d, int64_t ds,
                    int32_t grid) {
  return F(static_cast<const T*>(s), roi, size, int32_t(ss), static_cast<T*>(d), int32_t(ds), grid, 12345);
}

// CFAToBGRA_VNG, plain and 64-bit.
template <typename T, StatusCode (*F)(const T*, RoiRect, RoiSize, int32_t, const float*, T*, int32_t, BayerGrid)>
StatusCode vng(const void* s, RoiRect roi, RoiSize size, int64_t ss, const float* scale, void* d, int64_t ds,
               int32_t grid) {
  return F(static_cast<const T*>(s), roi, size, int32_t(ss), scale, static_cast<T*>(d), int32_t(ds), grid);
}
template <typename T, StatusCode (*F)(const T*, RoiRectL, RoiSizeL, int64_t, const float*, T*, int64_t, BayerGrid)>
StatusCode vngL(const void* s, RoiRect roi, RoiSize size, int64_t ss, const float* scale, void* d, int64_t ds,
                int32_t grid) {
  return F(static_cast<const T*>(s), RoiRectL{roi.x, roi.y, roi.width, roi.height}, RoiSizeL{size.width, size.height},
           ss, scale, static_cast<T*>(d), ds, grid);
}

constexpr Demosaic kCfa8{1, 3, cfaToRgb<uint8_t, zoriCFAToRGB_8u_C1C3R>};
constexpr Demosaic kCfa16{2, 3, cfaToRgb<uint16_t, zoriCFAToRGB_16u_C1C3R>};
constexpr Demosaic kVng8{1, 4, vng<uint8_t, zoriCFAToBGRA_VNG_8u_C1C4R>};
constexpr Demosaic kVng16{2, 4, vng<uint16_t, zoriCFAToBGRA_VNG_16u_C1C4R>};
constexpr Demosaic kVng8L{1, 4, vngL<uint8_t, zoriCFAToBGRA_VNG_8u_C1C4R_L>};
constexpr Demosaic kVng16L{2, 4, vngL<uint16_t, zoriCFAToBGRA_VNG_16u_C1C4R_L>};

const Family family("bayer",
                    {
                        describeCustom("zoriCFAToRGB_8u_C1C3R",
                                       Custom{[] { return runAll(kCfa8, 81); },
                                              [](const uint8_t* p, size_t n) { fuzzOne(kCfa8, p, n); }}),
                        describeCustom("zoriCFAToRGB_16u_C1C3R",
                                       Custom{[] { return runAll(kCfa16, 161); },
                                              [](const uint8_t* p, size_t n) { fuzzOne(kCfa16, p, n); }}),
                        describeCustom("zoriCFAToBGRA_VNG_8u_C1C4R",
                                       Custom{[] { return runAll(kVng8, 84); },
                                              [](const uint8_t* p, size_t n) { fuzzOne(kVng8, p, n); }}),
                        describeCustom("zoriCFAToBGRA_VNG_16u_C1C4R",
                                       Custom{[] { return runAll(kVng16, 164); },
                                              [](const uint8_t* p, size_t n) { fuzzOne(kVng16, p, n); }}),
                        describeCustom("zoriCFAToBGRA_VNG_8u_C1C4R_L",
                                       Custom{[] { return runAll(kVng8L, 85); },
                                              [](const uint8_t* p, size_t n) { fuzzOne(kVng8L, p, n); }}),
                        describeCustom("zoriCFAToBGRA_VNG_16u_C1C4R_L",
                                       Custom{[] { return runAll(kVng16L, 165); },
                                              [](const uint8_t* p, size_t n) { fuzzOne(kVng16L, p, n); }}),
                    });

}  // namespace
}  // namespace zorcc::identity

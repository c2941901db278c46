// RGB and BGR to and from YCbCr 4:4:4 and packed 4:2:2 to gray, at 1920x1080
// and 64x64, in pixels per second. Planes are 64-byte aligned with steps
// that are multiples of 64, so the planar exports take their aligned paths.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "aligned_planes.h"
#include "zorcc.h"

namespace {

// Three planes of `rowBytes` per row (step rounded up to 64) of random data.
struct Planes : zorcc::bench::AlignedPlanes {
  // Both kinds of side get three planes of the same row size, so one step serves all three when
  // the whole pointer array is passed. A packed side uses plane 0 alone.
  Planes(int64_t rowBytes, int32_t rows) : AlignedPlanes({{rowBytes, rows}, {rowBytes, rows}, {rowBytes, rows}}, 1) {}
};

// Bytes per pixel of each side: 1 = planar (three planes), 3, 4 or 2.
using Call = std::function<StatusCode(Planes& src, Planes& dst, RoiSize roi)>;

struct Case {
  const char* name;
  // These must agree with the form that call passes, since run sizes the buffers from them alone.
  // At width 1920 a value of 3 gives rows of 5760 bytes, and a smaller value than the export needs
  // would let it run past the row.
  int srcBytes, dstBytes;
  Call call;
};

// Must stay above kRegistered: the std::function members are built at start-up, in order of
// definition within this file.
const Case kCases[] = {
    {"RGBToYCbCr_8u_C3R", 3, 3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYCbCr_8u_C3R(s.cptr[0], s.step, d.ptr[0], d.step, r); }},
    {"RGBToYCbCr_8u_AC4R", 4, 4,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYCbCr_8u_AC4R(s.cptr[0], s.step, d.ptr[0], d.step, r); }},
    {"RGBToYCbCr_8u_C3P3R", 3, 1,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYCbCr_8u_C3P3R(s.cptr[0], s.step, d.ptr, d.step, r); }},
    {"RGBToYCbCr_8u_AC4P3R", 4, 1,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYCbCr_8u_AC4P3R(s.cptr[0], s.step, d.ptr, d.step, r); }},
    {"RGBToYCbCr_8u_P3R", 1, 1,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYCbCr_8u_P3R(s.cptr, s.step, d.ptr, d.step, r); }},
    {"YCbCrToBGR_709CSC_8u_P3C3R", 1, 3,
     [](Planes& s, Planes& d, RoiSize r) {
       return zoriYCbCrToBGR_709CSC_8u_P3C3R(s.cptr, s.step, d.ptr[0], d.step, r);
     }},
    {"YCbCrToBGR_709CSC_8u_P3C4R", 1, 4,
     [](Planes& s, Planes& d, RoiSize r) {
       return zoriYCbCrToBGR_709CSC_8u_P3C4R(s.cptr, s.step, d.ptr[0], d.step, r, 255);
     }},
    {"YCbCrToBGR_8u_P3C3R", 1, 3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYCbCrToBGR_8u_P3C3R(s.cptr, s.step, d.ptr[0], d.step, r); }},
    {"YCbCrToBGR_8u_P3C4R", 1, 4,
     [](Planes& s, Planes& d, RoiSize r) {
       return zoriYCbCrToBGR_8u_P3C4R(s.cptr, s.step, d.ptr[0], d.step, r, 255);
     }},
    {"YCbCrToRGB_8u_AC4R", 4, 4,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYCbCrToRGB_8u_AC4R(s.cptr[0], s.step, d.ptr[0], d.step, r); }},
    {"YCbCrToRGB_8u_C3R", 3, 3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYCbCrToRGB_8u_C3R(s.cptr[0], s.step, d.ptr[0], d.step, r); }},
    {"YCbCrToRGB_8u_P3C3R", 1, 3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYCbCrToRGB_8u_P3C3R(s.cptr, s.step, d.ptr[0], d.step, r); }},
    {"YCbCrToRGB_8u_P3C4R", 1, 4,
     [](Planes& s, Planes& d, RoiSize r) {
       return zoriYCbCrToRGB_8u_P3C4R(s.cptr, s.step, d.ptr[0], d.step, r, 255);
     }},
    {"YCbCrToRGB_8u_P3R", 1, 1,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYCbCrToRGB_8u_P3R(s.cptr, s.step, d.ptr, d.step, r); }},
    {"YCbCr422ToGray_8u_C2C1R", 2, 1,
     [](Planes& s, Planes& d, RoiSize r) {
       // Here a dstBytes of 1 stands for a single gray plane: only d.ptr[0] is passed, and the
       // other two planes are left alone.
       return zoriYCbCr422ToGray_8u_C2C1R(s.cptr[0], s.step, d.ptr[0], d.step, r);
     }},
};

void run(benchmark::State& state, const Case& c, int32_t w, int32_t h) {
  // Both sides are allocated before the timed loop, so neither allocation nor filling counts
  // towards the rate.
  Planes src(int64_t(w) * c.srcBytes, h);
  Planes dst(int64_t(w) * c.dstBytes, h);
  const RoiSize roi{w, h};
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.call(src, dst, roi));
    benchmark::ClobberMemory();
  }
  // The library multiplies this value by the iteration count and divides by the time: 2073600
  // pixels a call at 1920x1080, 4096 at 64x64.
  state.counters["px/s"] = benchmark::Counter(double(w) * h, benchmark::Counter::kIsIterationInvariantRate);
}

const bool kRegistered = [] {
  for (const Case& c : kCases) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{64, 64}}) {
      const std::string name = std::string(c.name) + "/" + std::to_string(w) + "x" + std::to_string(h);
      // The lambda runs long after this loop ends. The reference to c stays valid because kCases
      // has static storage, while w and h are copied through init-captures, as C++17 does not let
      // a lambda capture structured bindings by name.
      benchmark::RegisterBenchmark(name.c_str(), [&c, w = w, h = h](benchmark::State& s) { run(s, c, w, h); });
    }
  }
  return true;
}();

}  // namespace

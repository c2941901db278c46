// Demosaicing: every export at 1920x1080 over the whole image, in pixels per
// second (items). Planes are 64-byte aligned with steps that are multiples
// of 64; the mosaic is random.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "aligned_planes.h"
#include "zorcc.h"

namespace {

// One plane of `rowBytes` per row (step rounded up to 64) of random data.
struct Plane : zorcc::bench::AlignedPlanes {
  // The row size doubles as the seed, so source and destination differ in content while each run
  // repeats the same bytes. At 1920 pixels every row size is already a multiple of 64 (1920, 5760
  // and so on), so the rounding adds no padding.
  Plane(int64_t rowBytes, int32_t rows) : AlignedPlanes({{rowBytes, rows}}, uint64_t(rowBytes)) {}
  template <typename T>
  T* as() {
    // The base keeps its default offset of 0, so the pointer lies on a 64-byte boundary and suits
    // any sample type used here. The step stays in bytes whatever T is.
    return reinterpret_cast<T*>(ptr[0]);
  }
};

using Call = StatusCode (*)(Plane& src, Plane& dst, RoiSize image);

// The lambdas in the table capture nothing, which is what lets them convert to the plain function
// pointer `call`.
struct Case {
  const char* name;
  // These size the planes in run(), so they must match the export: a 16-bit mosaic to four
  // channels needs 2 and 8. Too small a value would let the call run past its plane.
  int srcBytes, dstBytes;  // per pixel
  Call call;
};

constexpr RoiRect whole(RoiSize s) { return RoiRect{0, 0, s.width, s.height}; }
constexpr RoiRectL wholeL(RoiSize s) { return RoiRectL{0, 0, s.width, s.height}; }
// One factor below 1, one equal to 1 and one above it, handed only to the cases named `/scaled`.
// The other VNG cases pass nullptr.
constexpr float kFactors[3] = {0.9f, 1.0f, 1.2f};

const Case kCases[] = {
    {"CFAToRGB_8u_C1C3R", 1, 3,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriCFAToRGB_8u_C1C3R(s.as<uint8_t>(), whole(r), r, s.step, d.as<uint8_t>(), d.step, BayerRGGB, 0);
     }},
    {"CFAToRGB_16u_C1C3R", 2, 6,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriCFAToRGB_16u_C1C3R(s.as<uint16_t>(), whole(r), r, s.step, d.as<uint16_t>(), d.step, BayerRGGB, 0);
     }},
    // VNG without factors (the path that only clamps) and with factors.
    {"CFAToBGRA_VNG_8u_C1C4R", 1, 4,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriCFAToBGRA_VNG_8u_C1C4R(s.as<uint8_t>(), whole(r), r, s.step, nullptr, d.as<uint8_t>(), d.step,
                                         BayerRGGB);
     }},
    {"CFAToBGRA_VNG_8u_C1C4R/scaled", 1, 4,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriCFAToBGRA_VNG_8u_C1C4R(s.as<uint8_t>(), whole(r), r, s.step, kFactors, d.as<uint8_t>(), d.step,
                                         BayerRGGB);
     }},
    {"CFAToBGRA_VNG_16u_C1C4R", 2, 8,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriCFAToBGRA_VNG_16u_C1C4R(s.as<uint16_t>(), whole(r), r, s.step, nullptr, d.as<uint16_t>(), d.step,
                                          BayerRGGB);
     }},
    {"CFAToBGRA_VNG_16u_C1C4R/scaled", 2, 8,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriCFAToBGRA_VNG_16u_C1C4R(s.as<uint16_t>(), whole(r), r, s.step, kFactors, d.as<uint16_t>(), d.step,
                                          BayerRGGB);
     }},
    {"CFAToBGRA_VNG_8u_C1C4R_L", 1, 4,
     [](Plane& s, Plane& d, RoiSize r) {
       // The same image as the 32-bit form, with the rectangle and size rebuilt in the `L` types,
       // so that the two rows can be compared directly.
       return zoriCFAToBGRA_VNG_8u_C1C4R_L(s.as<uint8_t>(), wholeL(r), RoiSizeL{r.width, r.height}, s.step, nullptr,
                                           d.as<uint8_t>(), d.step, BayerRGGB);
     }},
    {"CFAToBGRA_VNG_16u_C1C4R_L", 2, 8,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriCFAToBGRA_VNG_16u_C1C4R_L(s.as<uint16_t>(), wholeL(r), RoiSizeL{r.width, r.height}, s.step,
                                            nullptr, d.as<uint16_t>(), d.step, BayerRGGB);
     }},
};

void run(benchmark::State& state, const Case& c, int32_t w, int32_t h) {
  // The planes are built once per run, before timing starts. The width is widened first so that
  // the row size is computed in 64 bits.
  Plane src(int64_t(w) * c.srcBytes, h);
  Plane dst(int64_t(w) * c.dstBytes, h);
  const RoiSize image{w, h};
  for (auto _ : state) {
    // The status is consumed here so that the call cannot be dropped as having an unused result.
    benchmark::DoNotOptimize(c.call(src, dst, image));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}

// The variable exists only for its initialiser, which registers the cases during static
// initialisation, before main runs the benchmarks. It must stay below kCases, which it walks.
const bool kRegistered = [] {
  for (const Case& c : kCases) {
    const std::string name = std::string(c.name) + "/1920x1080";
    // The benchmark runs long after this loop has ended. Capturing by reference works because `c`
    // refers to an element of the static array, not to a local copy.
    benchmark::RegisterBenchmark(name.c_str(), [&c](benchmark::State& s) {
      run(s, c, 1920, 1080);
    })->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace

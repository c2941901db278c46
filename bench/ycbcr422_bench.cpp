// RGB and BGR to and from YCbCr 4:2:2, CbYCr 4:2:2 and 4:1:1 at 1920x1080,
// in pixels per second. Every plane is 64-byte aligned with a step of 4
// bytes per pixel (a multiple of 64), so the four-channel CbYCr exports take
// their aligned kernels; their ".../unaligned" runs shift both images by one
// byte.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>

#include "aligned_planes.h"
#include "zorcc.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;

// Three planes of random bytes, each row 4 bytes a pixel (enough for every
// layout here), starting `offset` bytes after a 64-byte boundary.
struct Planes : zorcc::bench::AlignedPlanes {
  explicit Planes(int offset)
      : AlignedPlanes({{4 * kWidth, kHeight}, {4 * kWidth, kHeight}, {4 * kWidth, kHeight}}, 7, offset, 4 * kWidth) {}
};

using Call = std::function<StatusCode(Planes& s, Planes& d, RoiSize r)>;

struct Case {
  const char* name;
  Call call;
  bool twinned = false;  // has an aligned twin: also run unaligned
};

// Shorthands for the argument forms.
#define PACKED(f) [](Planes& s, Planes& d, RoiSize r) { return f(s.cptr[0], s.step, d.ptr[0], d.step, r); }
#define PACKED_ALPHA(f) [](Planes& s, Planes& d, RoiSize r) { return f(s.cptr[0], s.step, d.ptr[0], d.step, r, 255); }
#define TO_PLANES(f) [](Planes& s, Planes& d, RoiSize r) { return f(s.cptr[0], s.step, d.ptr, d.steps, r); }
#define TO_SHARED_PLANES(f) [](Planes& s, Planes& d, RoiSize r) { return f(s.cptr[0], s.step, d.ptr, d.step, r); }
#define FROM_SHARED_PLANES(f) [](Planes& s, Planes& d, RoiSize r) { return f(s.cptr, s.step, d.ptr[0], d.step, r); }
#define FROM_PLANES(f) [](Planes& s, Planes& d, RoiSize r) { return f(s.cptr, s.steps, d.ptr[0], d.step, r); }
#define FROM_PLANES_ALPHA(f) \
  [](Planes& s, Planes& d, RoiSize r) { return f(s.cptr, s.steps, d.ptr[0], d.step, r, 255); }

const Case kCases[] = {
    // RGB and BGR to YCbCr and YCrCb 4:2:2.
    {"BGRToYCbCr422_8u_C3C2R", PACKED(zoriBGRToYCbCr422_8u_C3C2R)},
    {"BGRToYCbCr422_8u_AC4C2R", PACKED(zoriBGRToYCbCr422_8u_AC4C2R)},
    {"BGRToYCbCr422_8u_C3P3R", TO_PLANES(zoriBGRToYCbCr422_8u_C3P3R)},
    {"BGRToYCbCr422_8u_AC4P3R", TO_PLANES(zoriBGRToYCbCr422_8u_AC4P3R)},
    {"RGBToYCbCr422_8u_C3P3R", TO_PLANES(zoriRGBToYCbCr422_8u_C3P3R)},
    {"RGBToYCbCr422_8u_C3C2R", PACKED(zoriRGBToYCbCr422_8u_C3C2R)},
    {"RGBToYCrCb422_8u_C3C2R", PACKED(zoriRGBToYCrCb422_8u_C3C2R)},
    {"RGBToYCbCr422_8u_P3C2R", FROM_SHARED_PLANES(zoriRGBToYCbCr422_8u_P3C2R)},
    {"RGBToYCrCb422_8u_P3C2R", FROM_SHARED_PLANES(zoriRGBToYCrCb422_8u_P3C2R)},
    // BGR to CbYCr 4:2:2.
    {"BGRToCbYCr422_8u_AC4C2R", PACKED(zoriBGRToCbYCr422_8u_AC4C2R), true},
    {"BGRToCbYCr422_709HDTV_8u_AC4C2R", PACKED(zoriBGRToCbYCr422_709HDTV_8u_AC4C2R), true},
    {"BGRToCbYCr422_709HDTV_8u_C3C2R", PACKED(zoriBGRToCbYCr422_709HDTV_8u_C3C2R)},
    // RGB to CbYCr 4:2:2 with filtered chroma.
    {"RGBToCbYCr422_8u_C3C2R", PACKED(zoriRGBToCbYCr422_8u_C3C2R)},
    {"RGBToCbYCr422Gamma_8u_C3C2R", PACKED(zoriRGBToCbYCr422Gamma_8u_C3C2R)},
    // YCbCr and YCrCb 4:2:2 to RGB and BGR.
    {"YCbCr422ToBGR_8u_C2C3R", PACKED(zoriYCbCr422ToBGR_8u_C2C3R)},
    {"YCbCr422ToRGB_8u_C2C3R", PACKED(zoriYCbCr422ToRGB_8u_C2C3R)},
    {"YCbCr422ToBGR_8u_C2C4R", PACKED_ALPHA(zoriYCbCr422ToBGR_8u_C2C4R)},
    {"YCbCr422ToRGB_8u_C2C4R", PACKED_ALPHA(zoriYCbCr422ToRGB_8u_C2C4R)},
    {"YCrCb422ToBGR_8u_C2C3R", PACKED(zoriYCrCb422ToBGR_8u_C2C3R)},
    {"YCrCb422ToBGR_8u_C2C4R", PACKED_ALPHA(zoriYCrCb422ToBGR_8u_C2C4R)},
    {"YCrCb422ToRGB_8u_C2C3R", PACKED(zoriYCrCb422ToRGB_8u_C2C3R)},
    {"YCrCb422ToRGB_8u_C2C4R", PACKED_ALPHA(zoriYCrCb422ToRGB_8u_C2C4R)},
    // CbYCr 4:2:2 to RGB and BGR.
    {"CbYCr422ToBGR_709HDTV_8u_C2C3R", PACKED(zoriCbYCr422ToBGR_709HDTV_8u_C2C3R)},
    {"CbYCr422ToBGR_709HDTV_8u_C2C4R", PACKED_ALPHA(zoriCbYCr422ToBGR_709HDTV_8u_C2C4R), true},
    {"CbYCr422ToBGR_8u_C2C4R", PACKED_ALPHA(zoriCbYCr422ToBGR_8u_C2C4R), true},
    {"CbYCr422ToRGB_8u_C2C3R", PACKED(zoriCbYCr422ToRGB_8u_C2C3R)},
    // Planar 4:2:2 to RGB and BGR; packed 4:2:2 to planes.
    {"YCbCr422ToBGR_8u_P3C3R", FROM_PLANES(zoriYCbCr422ToBGR_8u_P3C3R)},
    {"YCbCr422ToRGB_8u_P3C3R", FROM_PLANES(zoriYCbCr422ToRGB_8u_P3C3R)},
    {"YCbCr422ToRGB_8u_C2P3R", TO_SHARED_PLANES(zoriYCbCr422ToRGB_8u_C2P3R)},
    {"YCrCb422ToRGB_8u_C2P3R", TO_SHARED_PLANES(zoriYCrCb422ToRGB_8u_C2P3R)},
    // 4:1:1.
    {"BGRToYCbCr411_8u_C3P3R", TO_PLANES(zoriBGRToYCbCr411_8u_C3P3R)},
    {"BGRToYCbCr411_8u_AC4P3R", TO_PLANES(zoriBGRToYCbCr411_8u_AC4P3R)},
    {"YCbCr411ToBGR_8u_P3C3R", FROM_PLANES(zoriYCbCr411ToBGR_8u_P3C3R)},
    {"YCbCr411ToBGR_8u_P3C4R", FROM_PLANES_ALPHA(zoriYCbCr411ToBGR_8u_P3C4R)},
};

void run(benchmark::State& state, const Case& c, int offset) {
  Planes src(offset), dst(offset);
  const RoiSize roi{kWidth, kHeight};
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.call(src, dst, roi));
    benchmark::ClobberMemory();
  }
  state.counters["px/s"] =
      benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
}

const bool kRegistered = [] {
  for (const Case& c : kCases) {
    const std::string name = std::string(c.name) + "/1920x1080";
    benchmark::RegisterBenchmark(name.c_str(), [&c](benchmark::State& s) { run(s, c, 0); });
    if (c.twinned)
      benchmark::RegisterBenchmark((name + "/unaligned").c_str(), [&c](benchmark::State& s) { run(s, c, 1); });
  }
  return true;
}();

}  // namespace

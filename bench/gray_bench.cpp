// Color to gray and gray to color: every export at 1920x1080, in pixels per
// second (items). Planes are 64-byte aligned with steps that are multiples
// of 64.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "aligned_planes.h"
#include "zorcc.h"

namespace {

// One plane of `rowBytes` per row, the step rounded up to 64, filled with
// random bytes (small floats for the float types, so that no sum is NaN).
struct Plane : zorcc::bench::AlignedPlanes {
  Plane(int64_t rowBytes, int32_t rows, bool floats) : AlignedPlanes({{rowBytes, rows}}, uint64_t(rowBytes)) {
    const size_t bytes = size_t(step) * size_t(rows);
    // On a little-endian machine byte 3 is a float's top byte. 0x3F there clears the sign and
    // leaves an exponent of 126 or 127, so values fall in [0.5, 2). A double has its top byte set
    // by every second write; the random bits below it give positive values from 2^-15 up to 2. No
    // NaN or infinity can arise either way.
    if (floats)
      for (size_t i = 0; i + 4 <= bytes; i += 4) ptr[0][i + 3] = 0x3F;  // exponents near 1.0
  }
  // The caller picks the type; it must match the sample type for which the case sized the plane.
  template <typename T>
  T* as() {
    return reinterpret_cast<T*>(ptr[0]);
  }
};

using Call = StatusCode (*)(Plane& src, Plane& dst, RoiSize roi);

struct Case {
  const char* name;
  // These two sizes set the plane widths, so they must agree with the pointer types used in call:
  // 16u gray to four channels is 2 and 8. Too small a value would let the export run past the
  // plane.
  int srcBytes, dstBytes;  // per pixel
  // Applies to both planes, as source and destination share a sample type in each case.
  bool floats;
  Call call;
};

// The weights sum to 1, so a weighted gray value stays within the range of its inputs.
const float kWeights[3] = {0.2126f, 0.7152f, 0.0722f};
// The 64f exports take their weights as double, hence a second array.
const double kWeights64[3] = {0.2126, 0.7152, 0.0722};

// Each lambda adapts one export to the common signature by casting the planes and passing the
// steps in bytes. The table has static storage, which the registered benchmarks rely on when they
// refer to its entries.
const Case kCases[] = {
    {"ColorToGray_8u_C3C1R", 3, 1, false,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriColorToGray_8u_C3C1R(s.as<uint8_t>(), s.step, d.as<uint8_t>(), d.step, r, kWeights);
     }},
    {"ColorToGray_8u_AC4C1R", 4, 1, false,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriColorToGray_8u_AC4C1R(s.as<uint8_t>(), s.step, d.as<uint8_t>(), d.step, r, kWeights);
     }},
    {"ColorToGray_16u_C3C1R", 6, 2, false,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriColorToGray_16u_C3C1R(s.as<uint16_t>(), s.step, d.as<uint16_t>(), d.step, r, kWeights);
     }},
    {"ColorToGray_16u_AC4C1R", 8, 2, false,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriColorToGray_16u_AC4C1R(s.as<uint16_t>(), s.step, d.as<uint16_t>(), d.step, r, kWeights);
     }},
    {"ColorToGray_16s_C3C1R", 6, 2, false,
     [](Plane& s, Plane& d, RoiSize r) {
       // Random bytes read as int16_t cover negative samples as well as positive ones.
       return zoriColorToGray_16s_C3C1R(s.as<int16_t>(), s.step, d.as<int16_t>(), d.step, r, kWeights);
     }},
    {"ColorToGray_16s_AC4C1R", 8, 2, false,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriColorToGray_16s_AC4C1R(s.as<int16_t>(), s.step, d.as<int16_t>(), d.step, r, kWeights);
     }},
    {"ColorToGray_32f_C3C1R", 12, 4, true,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriColorToGray_32f_C3C1R(s.as<float>(), s.step, d.as<float>(), d.step, r, kWeights);
     }},
    {"ColorToGray_32f_AC4C1R", 16, 4, true,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriColorToGray_32f_AC4C1R(s.as<float>(), s.step, d.as<float>(), d.step, r, kWeights);
     }},
    {"ColorToGray_64f_C3C1R", 24, 8, true,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriColorToGray_64f_C3C1R(s.as<double>(), s.step, d.as<double>(), d.step, r, kWeights64);
     }},
    {"ColorToGray_64f_AC4C1R", 32, 8, true,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriColorToGray_64f_AC4C1R(s.as<double>(), s.step, d.as<double>(), d.step, r, kWeights64);
     }},
    {"RGBToGray_8u_C3C1R", 3, 1, false,
     [](Plane& s, Plane& d, RoiSize r) {
       // The RGBToGray exports take no weights, so the remaining arguments are the same as above
       // without the last.
       return zoriRGBToGray_8u_C3C1R(s.as<uint8_t>(), s.step, d.as<uint8_t>(), d.step, r);
     }},
    {"RGBToGray_8u_AC4C1R", 4, 1, false,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriRGBToGray_8u_AC4C1R(s.as<uint8_t>(), s.step, d.as<uint8_t>(), d.step, r);
     }},
    {"RGBToGray_16u_C3C1R", 6, 2, false,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriRGBToGray_16u_C3C1R(s.as<uint16_t>(), s.step, d.as<uint16_t>(), d.step, r);
     }},
    {"RGBToGray_16u_AC4C1R", 8, 2, false,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriRGBToGray_16u_AC4C1R(s.as<uint16_t>(), s.step, d.as<uint16_t>(), d.step, r);
     }},
    {"RGBToGray_16s_C3C1R", 6, 2, false,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriRGBToGray_16s_C3C1R(s.as<int16_t>(), s.step, d.as<int16_t>(), d.step, r);
     }},
    {"RGBToGray_16s_AC4C1R", 8, 2, false,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriRGBToGray_16s_AC4C1R(s.as<int16_t>(), s.step, d.as<int16_t>(), d.step, r);
     }},
    {"RGBToGray_32f_C3C1R", 12, 4, true,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriRGBToGray_32f_C3C1R(s.as<float>(), s.step, d.as<float>(), d.step, r);
     }},
    {"RGBToGray_32f_AC4C1R", 16, 4, true,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriRGBToGray_32f_AC4C1R(s.as<float>(), s.step, d.as<float>(), d.step, r);
     }},
    {"GrayToRGB_8u_C1C3R", 1, 3, false,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriGrayToRGB_8u_C1C3R(s.as<uint8_t>(), s.step, d.as<uint8_t>(), d.step, r);
     }},
    {"GrayToRGB_8u_C1C4R", 1, 4, false,
     [](Plane& s, Plane& d, RoiSize r) {
       // The C1C4 forms take one more value, given here as the largest of the sample type: 255 for
       // 8u and 65535 for 16u. The float form gets 1.0f.
       return zoriGrayToRGB_8u_C1C4R(s.as<uint8_t>(), s.step, d.as<uint8_t>(), d.step, r, 255);
     }},
    {"GrayToRGB_16u_C1C3R", 2, 6, false,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriGrayToRGB_16u_C1C3R(s.as<uint16_t>(), s.step, d.as<uint16_t>(), d.step, r);
     }},
    {"GrayToRGB_16u_C1C4R", 2, 8, false,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriGrayToRGB_16u_C1C4R(s.as<uint16_t>(), s.step, d.as<uint16_t>(), d.step, r, 65535);
     }},
    {"GrayToRGB_32f_C1C3R", 4, 12, true,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriGrayToRGB_32f_C1C3R(s.as<float>(), s.step, d.as<float>(), d.step, r);
     }},
    {"GrayToRGB_32f_C1C4R", 4, 16, true,
     [](Plane& s, Plane& d, RoiSize r) {
       return zoriGrayToRGB_32f_C1C4R(s.as<float>(), s.step, d.as<float>(), d.step, r, 1.0f);
     }},
};

// Allocates and fills both planes before the loop, so only the export is timed. Widening w first
// keeps the row size in 64 bits.
void run(benchmark::State& state, const Case& c, int32_t w, int32_t h) {
  Plane src(int64_t(w) * c.srcBytes, h, c.floats);
  Plane dst(int64_t(w) * c.dstBytes, h, c.floats);
  const RoiSize roi{w, h};
  for (auto _ : state) {
    // Consuming the status keeps the call from being optimized away, and the clobber after it
    // makes the compiler treat the written pixels as observed.
    benchmark::DoNotOptimize(c.call(src, dst, roi));
    benchmark::ClobberMemory();
  }
  // One item is one pixel whatever the channel count, so the three- and four-channel forms can be
  // compared directly: 2,073,600 items an iteration.
  state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}

// Initializing this constant registers the benchmarks before main starts. It must stay below
// kCases, which it walks.
const bool kRegistered = [] {
  for (const Case& c : kCases) {
    const std::string name = std::string(c.name) + "/1920x1080";
    // Capturing c by reference is fine after the loop ends, since it names an element of kCases
    // and not a loop-local copy. The name string is local, but the library keeps its own copy.
    benchmark::RegisterBenchmark(name.c_str(), [&c](benchmark::State& s) {
      run(s, c, 1920, 1080);
    })->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace

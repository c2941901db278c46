// The CIE LUV family at 1920x1080, in pixels per second. Images are 64-byte
// aligned with steps that are multiples of 64. Float sources hold RGB values
// in 0..1 or LUV values in their ranges (L 0..100, u -134..220,
// v -140..122); integer images random samples.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "aligned_planes.h"
#include "support/random.h"
#include "zorcc.h"

namespace {

using zorcc::bench::AlignedPlanes;

// Says what a source must hold: Samples keeps the contents AlignedPlanes provides, while Rgb and
// Luv make fillValues write floats in the range the export expects.
enum class Values { Samples, Rgb, Luv };

// Does nothing for integer sample types, where the whole body is compiled out.
template <typename T>
void fillValues(AlignedPlanes& p, int channels, int32_t w, int32_t h, Values v) {
  if constexpr (std::is_floating_point_v<T>) {
    if (v == Values::Samples) return;
    // The seed depends only on the channel count and the kind of values, so each run of a case
    // sees the same image.
    zorcc::test::Rng rng(uint64_t(channels) * 131 + uint64_t(v));
    for (int32_t r = 0; r < h; ++r) {
      // The step counts bytes, so the row offset is added before the cast. Padding after the row
      // is left alone.
      T* row = reinterpret_cast<T*>(p.ptr[0] + int64_t(r) * p.step);
      for (int64_t i = 0; i < int64_t(w) * channels; ++i) {
        // Keeps at most 53 bits, the precision of a double, and scales them by 2^-53 to get a
        // value from 0 to just below 1.
        const double u = double(rng.next() >> 11) * 0x1p-53;
        const int64_t c = i % channels;
        // With u = 0.5 an LUV pixel gets L = 50, u = 43 and v = -9. In four-channel images the
        // last channel also falls into the v range.
        row[i] = T(v == Values::Rgb ? u : c == 0 ? 100 * u : c == 1 ? 354 * u - 134 : 262 * u - 140);
      }
    }
  }
}

struct Case {
  std::string name;
  // Receives the width and height at run time and allocates its own images.
  std::function<void(benchmark::State&, int32_t, int32_t)> run;
};

// T has to be named by the caller, and channels must agree with the export, because it sets the
// row size.
template <typename T>
Case pixels(const char* name, StatusCode (*fn)(const T*, int32_t, T*, int32_t, RoiSize), int channels, Values v) {
  return {name, [=](benchmark::State& state, int32_t w, int32_t h) {
            // Bytes in one row without padding: 1920 pixels of 32f C3 take 1920 * 3 * 4 = 23040.
            const int64_t rb = int64_t(w) * channels * int64_t(sizeof(T));
            AlignedPlanes src({{rb, h}}, 1), dst({{rb, h}}, 2);
            // Only the source gets prepared values. This happens before the timed loop, so
            // generating them costs the result nothing.
            fillValues<T>(src, channels, w, h, v);
            for (auto _ : state) {
              benchmark::DoNotOptimize(fn(reinterpret_cast<const T*>(src.cptr[0]), src.step,
                                          reinterpret_cast<T*>(dst.ptr[0]), dst.step, RoiSize{w, h}));
              benchmark::ClobberMemory();
            }
            state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
          }};
}

// The list is built on the first call and then lives until the program ends, so pointers to its
// elements stay valid.
const std::vector<Case>& cases() {
  static const std::vector<Case> list = {
      pixels<float>("BGRToLUV_32f_C3R", zoriBGRToLUV_32f_C3R, 3, Values::Rgb),
      pixels<float>("RGBToLUV_32f_C3R", zoriRGBToLUV_32f_C3R, 3, Values::Rgb),
      pixels<float>("RGBToLUV_32f_AC4R", zoriRGBToLUV_32f_AC4R, 4, Values::Rgb),
      pixels<uint8_t>("BGRToLUV_8u_C3R", zoriBGRToLUV_8u_C3R, 3, Values::Samples),
      pixels<uint8_t>("RGBToLUV_8u_C3R", zoriRGBToLUV_8u_C3R, 3, Values::Samples),
      pixels<uint8_t>("RGBToLUV_8u_AC4R", zoriRGBToLUV_8u_AC4R, 4, Values::Samples),
      pixels<uint16_t>("RGBToLUV_16u_C3R", zoriRGBToLUV_16u_C3R, 3, Values::Samples),
      pixels<uint16_t>("RGBToLUV_16u_AC4R", zoriRGBToLUV_16u_AC4R, 4, Values::Samples),
      pixels<int16_t>("RGBToLUV_16s_C3R", zoriRGBToLUV_16s_C3R, 3, Values::Samples),
      pixels<int16_t>("RGBToLUV_16s_AC4R", zoriRGBToLUV_16s_AC4R, 4, Values::Samples),
      pixels<float>("LUVToBGR_32f_C3R", zoriLUVToBGR_32f_C3R, 3, Values::Luv),
      pixels<float>("LUVToRGB_32f_C3R", zoriLUVToRGB_32f_C3R, 3, Values::Luv),
      pixels<float>("LUVToRGB_32f_AC4R", zoriLUVToRGB_32f_AC4R, 4, Values::Luv),
      pixels<uint8_t>("LUVToBGR_8u_C3R", zoriLUVToBGR_8u_C3R, 3, Values::Samples),
      pixels<uint8_t>("LUVToRGB_8u_C3R", zoriLUVToRGB_8u_C3R, 3, Values::Samples),
      pixels<uint8_t>("LUVToRGB_8u_AC4R", zoriLUVToRGB_8u_AC4R, 4, Values::Samples),
      pixels<uint16_t>("LUVToRGB_16u_C3R", zoriLUVToRGB_16u_C3R, 3, Values::Samples),
      pixels<uint16_t>("LUVToRGB_16u_AC4R", zoriLUVToRGB_16u_AC4R, 4, Values::Samples),
      pixels<int16_t>("LUVToRGB_16s_C3R", zoriLUVToRGB_16s_C3R, 3, Values::Samples),
      pixels<int16_t>("LUVToRGB_16s_AC4R", zoriLUVToRGB_16s_AC4R, 4, Values::Samples),
  };
  return list;
}

// Registration happens before main. Each lambda holds a pointer into the static list, which is
// still there when the benchmark finally runs.
const bool kRegistered = [] {
  for (const Case& c : cases()) {
    const Case* p = &c;
    benchmark::RegisterBenchmark((c.name + "/1920x1080").c_str(),
                                 [p](benchmark::State& s) { p->run(s, 1920, 1080); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

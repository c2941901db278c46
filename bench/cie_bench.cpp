// The CIE Lab and LUV families at 1920x1080, in pixels per second. Planes
// are 64-byte aligned with steps that are multiples of 64. Float sources
// hold RGB values in 0..1 or Lab values in their ranges (L 0..100, a and b
// -100..100); integer images random samples.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "aligned_planes.h"
#include "support/random.h"
#include "zorcc.h"

namespace {

using zorcc::bench::AlignedPlanes;

// What a float source should hold. Integer sources use Samples, and the value also enters the seed
// in fillValues.
enum class Values { Samples, Rgb, Lab };

// Rewrites the bytes of `planes` planes as samples of T holding `v`.
template <typename T>
void fillValues(AlignedPlanes& p, int planes, int64_t rowBytes, int32_t rows, Values v) {
  // The planes arrive full of random bytes. For integers any bit pattern is a valid sample, so
  // nothing is done; as floats the same bytes could be NaN, infinite or huge.
  if constexpr (std::is_floating_point_v<T>) {
    if (v == Values::Samples) return;
    zorcc::test::Rng rng(uint64_t(planes) * 977 + uint64_t(v));
    for (int k = 0; k < planes; ++k)
      for (int32_t r = 0; r < rows; ++r) {
        // Steps are in bytes, so the row offset is added to the byte pointer before the cast, in
        // 64 bits.
        T* row = reinterpret_cast<T*>(p.ptr[k] + int64_t(r) * p.steps[k]);
        // The bound is the row's own bytes, not its step, so any padding keeps its random content.
        for (int64_t i = 0; i < rowBytes / int64_t(sizeof(T)); ++i) {
          // Dropping 11 bits of a 64-bit draw leaves 53, as many as a double holds exactly, so `u`
          // is evenly spread over 0 up to but not including 1. Narrowing to float may still round
          // the largest values up to 1.
          const double u = double(rng.next() >> 11) * 0x1p-53;
          // In planar images the plane is the channel. In pixel order the channel cycles with the
          // sample index, which assumes three channels per pixel.
          const int channel = planes == 3 ? k : int(i % 3);
          // Rgb uses `u` for every channel. For Lab, u = 0.25 gives 25 in channel 0 and -50 in the
          // other two.
          row[i] = T(v == Values::Rgb ? u : channel == 0 ? 100 * u : 200 * u - 100);
        }
      }
  }
}

struct Case {
  std::string name;
  // A std::function, because each case carries its own export, channel counts and value kind,
  // which a plain pointer could not hold.
  std::function<void(benchmark::State&, int32_t, int32_t)> run;
};

// The callable is a template parameter, so the timed loop adds no std::function call of its own.
// Callers prepare all images first.
template <typename Call>
void loop(benchmark::State& state, int32_t w, int32_t h, Call call) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(call());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}

// A pixel-order export from S to D with `sc` and `dc` channels.
template <typename S, typename D>
Case interleaved(const char* name, StatusCode (*fn)(const S*, int32_t, D*, int32_t, RoiSize), int sc, int dc,
                 Values v) {
  // Captured by value: the closure is stored in the case list and runs after these parameters are
  // gone.
  return {name, [=](benchmark::State& state, int32_t w, int32_t h) {
            // Source and destination sizes are separate because the sample types may differ:
            // BGRToLab_8u16u has 5760 bytes per source row and 11520 per destination row.
            const int64_t sb = int64_t(w) * sc * int64_t(sizeof(S)), db = int64_t(w) * dc * int64_t(sizeof(D));
            AlignedPlanes src({{sb, h}}, 1), dst({{db, h}}, 2);
            fillValues<S>(src, 1, sb, h, v);
            loop(state, w, h, [&] {
              return fn(reinterpret_cast<const S*>(src.cptr[0]), src.step, reinterpret_cast<D*>(dst.ptr[0]),
                        dst.step, RoiSize{w, h});
            });
          }};
}

// A planar export with a step per plane, 32-bit or 64-bit.
template <typename T, typename Step, typename Size>
Case planar(const char* name, StatusCode (*fn)(const T* const*, const Step*, T* const*, const Step*, Size),
            Values v) {
  return {name, [=](benchmark::State& state, int32_t w, int32_t h) {
            const int64_t rb = int64_t(w) * int64_t(sizeof(T));
            // Plane i is seeded with seed + i, so the source uses seeds 1 to 3 and the destination
            // starts at 4, leaving no two planes alike.
            AlignedPlanes src({{rb, h}, {rb, h}, {rb, h}}, 1), dst({{rb, h}, {rb, h}, {rb, h}}, 4);
            fillValues<T>(src, 3, rb, h, v);
            const T* s[3];
            T* d[3];
            // Step is deduced from the export's signature, and so is Size. The int32_t steps of
            // the planes are converted to it one by one below, which lets a single template serve
            // both the plain and the `_L` forms.
            Step ss[3], ds[3];
            for (int k = 0; k < 3; ++k) {
              s[k] = reinterpret_cast<const T*>(src.cptr[k]);
              d[k] = reinterpret_cast<T*>(dst.ptr[k]);
              ss[k] = src.steps[k];
              ds[k] = dst.steps[k];
            }
            loop(state, w, h, [&] { return fn(s, ss, d, ds, Size{w, h}); });
          }};
}

// The list is built on the first call and never changed afterwards, so its elements keep their
// addresses for the whole run. The registration below depends on that.
const std::vector<Case>& cases() {
  static const std::vector<Case> list = {
      interleaved<float, float>("BGRToLab_32f_C3R", zoriBGRToLab_32f_C3R, 3, 3, Values::Rgb),
      interleaved<float, float>("RGBToLab_32f_C3R", zoriRGBToLab_32f_C3R, 3, 3, Values::Rgb),
      interleaved<uint8_t, uint8_t>("BGRToLab_8u_C3R", zoriBGRToLab_8u_C3R, 3, 3, Values::Samples),
      interleaved<uint8_t, uint8_t>("RGBToLab_8u_C3R", zoriRGBToLab_8u_C3R, 3, 3, Values::Samples),
      interleaved<uint8_t, uint16_t>("BGRToLab_8u16u_C3R", zoriBGRToLab_8u16u_C3R, 3, 3, Values::Samples),
      planar<float>("RGBToLab_32f_P3R", zoriRGBToLab_32f_P3R, Values::Rgb),
      planar<float>("RGBToLab_32f_P3R_L", zoriRGBToLab_32f_P3R_L, Values::Rgb),
      planar<double>("RGBToLab_64f_P3R", zoriRGBToLab_64f_P3R, Values::Rgb),
      planar<double>("RGBToLab_64f_P3R_L", zoriRGBToLab_64f_P3R_L, Values::Rgb),
      interleaved<float, float>("LabToBGR_32f_C3R", zoriLabToBGR_32f_C3R, 3, 3, Values::Lab),
      interleaved<float, float>("LabToRGB_32f_C3R", zoriLabToRGB_32f_C3R, 3, 3, Values::Lab),
      interleaved<uint8_t, uint8_t>("LabToBGR_8u_C3R", zoriLabToBGR_8u_C3R, 3, 3, Values::Samples),
      interleaved<uint8_t, uint8_t>("LabToRGB_8u_C3R", zoriLabToRGB_8u_C3R, 3, 3, Values::Samples),
      interleaved<uint16_t, uint8_t>("LabToBGR_16u8u_C3R", zoriLabToBGR_16u8u_C3R, 3, 3, Values::Samples),
      planar<float>("LabToRGB_32f_P3R", zoriLabToRGB_32f_P3R, Values::Lab),
      planar<float>("LabToRGB_32f_P3R_L", zoriLabToRGB_32f_P3R_L, Values::Lab),
      planar<double>("LabToRGB_64f_P3R", zoriLabToRGB_64f_P3R, Values::Lab),
      planar<double>("LabToRGB_64f_P3R_L", zoriLabToRGB_64f_P3R_L, Values::Lab),
  };
  return list;
}

const bool kRegistered = [] {
  for (const Case& c : cases()) {
    // The pointer is copied into the closure and refers to the static list, so it stays valid when
    // the benchmark runs later.
    const Case* p = &c;
    benchmark::RegisterBenchmark((c.name + "/1920x1080").c_str(),
                                 [p](benchmark::State& s) { p->run(s, 1920, 1080); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

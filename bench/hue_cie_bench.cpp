// The hue and CIE families at 1920x1080 and 64x64, in pixels per second.
// Planes are 64-byte aligned with steps that are multiples of 64. Float
// images hold values in 0..1; integer images random samples.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "aligned_planes.h"
#include "zorcc.h"

namespace {

// Bytes leaves the planes as AlignedPlanes made them; Floats rewrites them as float samples in
// 0..1.
enum class Fill { Bytes, Floats };

// Four planes of `rowBytes` per row (pixel-order images use the first).
struct Planes : zorcc::bench::AlignedPlanes {
  // Allocates four planes of equal size whatever the case needs, so one shared step serves them
  // all and planar exports can take the pointer array directly.
  Planes(int64_t rowBytes, int32_t rows, Fill fill) : AlignedPlanes(std::vector<Dims>(4, Dims{rowBytes, rows}), 1) {
    if (fill == Fill::Floats) {
      // Counts whole steps, so the padding after each row is converted along with the pixels.
      const size_t bytes = size_t(step) * size_t(rows);
      for (int i = 0; i < 4; ++i) {
        float* f = reinterpret_cast<float*>(ptr[i]);
        // Works in place: sample k takes its value from byte 4*k, which is read before the store
        // covers it. Byte 255 becomes 1.0 and byte 51 becomes 0.2, so no sample is NaN or out of
        // range.
        for (size_t k = 0; k < bytes / 4; ++k) f[k] = float(ptr[i][4 * k]) / 255.0f;
      }
    }
  }
  // Gives plane i as samples of T without any check; T has to agree with the Fill the planes were
  // built with.
  template <typename T>
  T* as(int i = 0) {
    return reinterpret_cast<T*>(ptr[i]);
  }
};

using Call = std::function<StatusCode(Planes& src, Planes& dst, RoiSize roi)>;

struct Case {
  std::string name;
  // For a pixel-order image this covers all channels, for a planar one a single channel: 16u C3
  // has 6, 32f AC4 has 16, and an 8u P3 side has 1. Too small a value here would make the export
  // run past the end of a row.
  int srcBytes, dstBytes;  // bytes per pixel in the first plane
  // Applies to source and destination alike.
  Fill fill;
  // Adapts the export's own argument list to one common signature, so that run can time every case
  // the same way.
  Call call;
};

// A color-model export of sample type T and `channels` channels.
template <typename T, typename Fn>
Case thin(const char* name, int channels, Fn fn) {
  // Source and destination share this size, so the helper fits only exports with the same sample
  // type and channel count on both sides.
  const int bytes = channels * int(sizeof(T));
  // The fill follows from T: float cases need real 0..1 values, since random bytes read as floats
  // could be NaN or denormal. The lambda copies fn, a plain function pointer, so nothing dangles
  // once thin returns.
  return {name, bytes, bytes, std::is_same_v<T, float> ? Fill::Floats : Fill::Bytes,
          [fn](Planes& s, Planes& d, RoiSize r) {
            return fn(reinterpret_cast<const T*>(s.cptr[0]), s.step, d.as<T>(), d.step, r);
          }};
}

// Exports from one pixel-order image to another of the same shape go through thin. The BGR and HLS
// layout variants are spelled out because each side may be a single pointer (cptr[0], ptr[0]) or
// the whole pointer array (cptr, ptr). The byte counts must match that choice: AC4P4 reads 4 bytes
// per pixel from one plane and writes 1 to each of several.
const Case kCases[] = {
    thin<uint8_t>("RGBToHLS_8u_C3R", 3, zoriRGBToHLS_8u_C3R),
    thin<uint8_t>("RGBToHLS_8u_AC4R", 4, zoriRGBToHLS_8u_AC4R),
    thin<uint16_t>("RGBToHLS_16u_C3R", 3, zoriRGBToHLS_16u_C3R),
    thin<uint16_t>("RGBToHLS_16u_AC4R", 4, zoriRGBToHLS_16u_AC4R),
    thin<int16_t>("RGBToHLS_16s_C3R", 3, zoriRGBToHLS_16s_C3R),
    thin<int16_t>("RGBToHLS_16s_AC4R", 4, zoriRGBToHLS_16s_AC4R),
    thin<float>("RGBToHLS_32f_C3R", 3, zoriRGBToHLS_32f_C3R),
    thin<float>("RGBToHLS_32f_AC4R", 4, zoriRGBToHLS_32f_AC4R),
    thin<uint8_t>("HLSToRGB_8u_C3R", 3, zoriHLSToRGB_8u_C3R),
    thin<uint8_t>("HLSToRGB_8u_AC4R", 4, zoriHLSToRGB_8u_AC4R),
    thin<uint16_t>("HLSToRGB_16u_C3R", 3, zoriHLSToRGB_16u_C3R),
    thin<uint16_t>("HLSToRGB_16u_AC4R", 4, zoriHLSToRGB_16u_AC4R),
    thin<int16_t>("HLSToRGB_16s_C3R", 3, zoriHLSToRGB_16s_C3R),
    thin<int16_t>("HLSToRGB_16s_AC4R", 4, zoriHLSToRGB_16s_AC4R),
    thin<float>("HLSToRGB_32f_C3R", 3, zoriHLSToRGB_32f_C3R),
    thin<float>("HLSToRGB_32f_AC4R", 4, zoriHLSToRGB_32f_AC4R),
    thin<uint8_t>("RGBToHSV_8u_C3R", 3, zoriRGBToHSV_8u_C3R),
    thin<uint8_t>("RGBToHSV_8u_AC4R", 4, zoriRGBToHSV_8u_AC4R),
    thin<uint16_t>("RGBToHSV_16u_C3R", 3, zoriRGBToHSV_16u_C3R),
    thin<uint16_t>("RGBToHSV_16u_AC4R", 4, zoriRGBToHSV_16u_AC4R),
    thin<uint8_t>("HSVToRGB_8u_C3R", 3, zoriHSVToRGB_8u_C3R),
    thin<uint8_t>("HSVToRGB_8u_AC4R", 4, zoriHSVToRGB_8u_AC4R),
    thin<uint16_t>("HSVToRGB_16u_C3R", 3, zoriHSVToRGB_16u_C3R),
    thin<uint16_t>("HSVToRGB_16u_AC4R", 4, zoriHSVToRGB_16u_AC4R),
    thin<uint8_t>("RGBToXYZ_8u_C3R", 3, zoriRGBToXYZ_8u_C3R),
    thin<uint8_t>("RGBToXYZ_8u_AC4R", 4, zoriRGBToXYZ_8u_AC4R),
    thin<uint16_t>("RGBToXYZ_16u_C3R", 3, zoriRGBToXYZ_16u_C3R),
    thin<uint16_t>("RGBToXYZ_16u_AC4R", 4, zoriRGBToXYZ_16u_AC4R),
    thin<int16_t>("RGBToXYZ_16s_C3R", 3, zoriRGBToXYZ_16s_C3R),
    thin<int16_t>("RGBToXYZ_16s_AC4R", 4, zoriRGBToXYZ_16s_AC4R),
    thin<float>("RGBToXYZ_32f_C3R", 3, zoriRGBToXYZ_32f_C3R),
    thin<float>("RGBToXYZ_32f_AC4R", 4, zoriRGBToXYZ_32f_AC4R),
    thin<uint8_t>("XYZToRGB_8u_C3R", 3, zoriXYZToRGB_8u_C3R),
    thin<uint8_t>("XYZToRGB_8u_AC4R", 4, zoriXYZToRGB_8u_AC4R),
    thin<uint16_t>("XYZToRGB_16u_C3R", 3, zoriXYZToRGB_16u_C3R),
    thin<uint16_t>("XYZToRGB_16u_AC4R", 4, zoriXYZToRGB_16u_AC4R),
    thin<int16_t>("XYZToRGB_16s_C3R", 3, zoriXYZToRGB_16s_C3R),
    thin<int16_t>("XYZToRGB_16s_AC4R", 4, zoriXYZToRGB_16s_AC4R),
    thin<float>("XYZToRGB_32f_C3R", 3, zoriXYZToRGB_32f_C3R),
    thin<float>("XYZToRGB_32f_AC4R", 4, zoriXYZToRGB_32f_AC4R),
    {"BGRToHLS_8u_AC4P4R", 4, 1, Fill::Bytes,
     [](Planes& s, Planes& d, RoiSize r) { return zoriBGRToHLS_8u_AC4P4R(s.cptr[0], s.step, d.ptr, d.step, r); }},
    {"BGRToHLS_8u_AC4R", 4, 4, Fill::Bytes,
     [](Planes& s, Planes& d, RoiSize r) { return zoriBGRToHLS_8u_AC4R(s.cptr[0], s.step, d.ptr[0], d.step, r); }},
    {"BGRToHLS_8u_AP4C4R", 1, 4, Fill::Bytes,
     [](Planes& s, Planes& d, RoiSize r) { return zoriBGRToHLS_8u_AP4C4R(s.cptr, s.step, d.ptr[0], d.step, r); }},
    {"BGRToHLS_8u_AP4R", 1, 1, Fill::Bytes,
     [](Planes& s, Planes& d, RoiSize r) { return zoriBGRToHLS_8u_AP4R(s.cptr, s.step, d.ptr, d.step, r); }},
    {"BGRToHLS_8u_C3P3R", 3, 1, Fill::Bytes,
     [](Planes& s, Planes& d, RoiSize r) { return zoriBGRToHLS_8u_C3P3R(s.cptr[0], s.step, d.ptr, d.step, r); }},
    {"BGRToHLS_8u_P3C3R", 1, 3, Fill::Bytes,
     [](Planes& s, Planes& d, RoiSize r) { return zoriBGRToHLS_8u_P3C3R(s.cptr, s.step, d.ptr[0], d.step, r); }},
    {"BGRToHLS_8u_P3R", 1, 1, Fill::Bytes,
     [](Planes& s, Planes& d, RoiSize r) { return zoriBGRToHLS_8u_P3R(s.cptr, s.step, d.ptr, d.step, r); }},
    {"HLSToBGR_8u_AC4P4R", 4, 1, Fill::Bytes,
     [](Planes& s, Planes& d, RoiSize r) { return zoriHLSToBGR_8u_AC4P4R(s.cptr[0], s.step, d.ptr, d.step, r); }},
    {"HLSToBGR_8u_AP4C4R", 1, 4, Fill::Bytes,
     [](Planes& s, Planes& d, RoiSize r) { return zoriHLSToBGR_8u_AP4C4R(s.cptr, s.step, d.ptr[0], d.step, r); }},
    {"HLSToBGR_8u_AP4R", 1, 1, Fill::Bytes,
     [](Planes& s, Planes& d, RoiSize r) { return zoriHLSToBGR_8u_AP4R(s.cptr, s.step, d.ptr, d.step, r); }},
    {"HLSToBGR_8u_C3P3R", 3, 1, Fill::Bytes,
     [](Planes& s, Planes& d, RoiSize r) { return zoriHLSToBGR_8u_C3P3R(s.cptr[0], s.step, d.ptr, d.step, r); }},
    {"HLSToBGR_8u_P3C3R", 1, 3, Fill::Bytes,
     [](Planes& s, Planes& d, RoiSize r) { return zoriHLSToBGR_8u_P3C3R(s.cptr, s.step, d.ptr[0], d.step, r); }},
    {"HLSToBGR_8u_P3R", 1, 1, Fill::Bytes,
     [](Planes& s, Planes& d, RoiSize r) { return zoriHLSToBGR_8u_P3R(s.cptr, s.step, d.ptr, d.step, r); }},
};

// Builds both images before the loop, so only the conversion is timed. The width is widened to 64
// bits before it is multiplied.
void run(benchmark::State& state, const Case& c, int32_t w, int32_t h) {
  Planes src(int64_t(w) * c.srcBytes, h, c.fill);
  Planes dst(int64_t(w) * c.dstBytes, h, c.fill);
  const RoiSize roi{w, h};
  for (auto _ : state) {
    // Consuming the returned status keeps the compiler from dropping the call, and the clobber
    // after it makes the written pixels count as observed.
    benchmark::DoNotOptimize(c.call(src, dst, roi));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}

// Runs before main. It must stay below kCases, which is initialized at run time and has to be
// complete before this loop reads it.
const bool kRegistered = [] {
  for (const Case& c : kCases) {
    // The large size is dominated by memory traffic and per-pixel work; at 64x64 the fixed cost of
    // a call weighs more.
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{64, 64}}) {
      const std::string name = c.name + "/" + std::to_string(w) + "x" + std::to_string(h);
      // The lambda keeps a reference into the static table but copies the sizes, because w and h
      // end with each pass. The init-captures are there because structured bindings could not be
      // captured directly before C++20.
      benchmark::RegisterBenchmark(name.c_str(), [&c, w = w, h = h](benchmark::State& s) { run(s, c, w, h); });
    }
  }
  return true;
}();

}  // namespace

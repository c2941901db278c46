// PhotoYCC both ways, every export at 1920x1080, items per second = pixels;
// beside them the analog YUV 4:4:4 pixel-order export the 8u forms are
// measured against. Images are 64-byte aligned with steps that are
// multiples of 64; float images hold values in 0..1, integer images random
// samples.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "aligned_planes.h"
#include "zorcc.h"

namespace {

using namespace zorcc;

// A pixel-order image of `rowBytes` per row; float images hold the bytes
// over 255.
bench::AlignedPlanes image(int64_t rowBytes, int32_t rows, bool floats, uint64_t seed) {
  bench::AlignedPlanes p({{rowBytes, rows}}, seed);
  if (floats) {
    float* f = reinterpret_cast<float*>(p.ptr[0]);
    const size_t n = size_t(p.step) * size_t(rows) / 4;
    for (size_t k = 0; k < n; ++k) f[k] = float(p.ptr[0][4 * k]) / 255.0f;
  }
  return p;
}

template <typename T>
using Fn = StatusCode (*)(const T*, int32_t, T*, int32_t, RoiSize);

template <typename T>
void run(benchmark::State& state, Fn<T> fn, int channels) {
  constexpr int32_t w = 1920, h = 1080;
  const int64_t rowBytes = int64_t(w) * channels * int64_t(sizeof(T));
  constexpr bool floats = std::is_same_v<T, float>;
  bench::AlignedPlanes src = image(rowBytes, h, floats, 1), dst = image(rowBytes, h, floats, 2);
  const T* s = reinterpret_cast<const T*>(src.cptr[0]);
  T* d = reinterpret_cast<T*>(dst.ptr[0]);
  for (auto _ : state) {
    benchmark::DoNotOptimize(fn(s, src.step, d, dst.step, RoiSize{w, h}));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}

template <typename T>
void add(const char* name, Fn<T> fn, int channels) {
  benchmark::RegisterBenchmark((std::string(name) + "/1920x1080").c_str(),
                               [fn, channels](benchmark::State& s) { run<T>(s, fn, channels); });
}

const bool kRegistered = [] {
  add<uint8_t>("RGBToYCC_8u_C3R", zoriRGBToYCC_8u_C3R, 3);
  add<uint8_t>("RGBToYCC_8u_AC4R", zoriRGBToYCC_8u_AC4R, 4);
  add<uint16_t>("RGBToYCC_16u_C3R", zoriRGBToYCC_16u_C3R, 3);
  add<uint16_t>("RGBToYCC_16u_AC4R", zoriRGBToYCC_16u_AC4R, 4);
  add<int16_t>("RGBToYCC_16s_C3R", zoriRGBToYCC_16s_C3R, 3);
  add<int16_t>("RGBToYCC_16s_AC4R", zoriRGBToYCC_16s_AC4R, 4);
  add<float>("RGBToYCC_32f_C3R", zoriRGBToYCC_32f_C3R, 3);
  add<float>("RGBToYCC_32f_AC4R", zoriRGBToYCC_32f_AC4R, 4);
  add<uint8_t>("YCCToRGB_8u_C3R", zoriYCCToRGB_8u_C3R, 3);
  add<uint8_t>("YCCToRGB_8u_AC4R", zoriYCCToRGB_8u_AC4R, 4);
  add<uint16_t>("YCCToRGB_16u_C3R", zoriYCCToRGB_16u_C3R, 3);
  add<uint16_t>("YCCToRGB_16u_AC4R", zoriYCCToRGB_16u_AC4R, 4);
  add<int16_t>("YCCToRGB_16s_C3R", zoriYCCToRGB_16s_C3R, 3);
  add<int16_t>("YCCToRGB_16s_AC4R", zoriYCCToRGB_16s_AC4R, 4);
  add<float>("YCCToRGB_32f_C3R", zoriYCCToRGB_32f_C3R, 3);
  add<float>("YCCToRGB_32f_AC4R", zoriYCCToRGB_32f_AC4R, 4);
  // The yardstick of the 8u forms.
  add<uint8_t>("PhotoYccYardstick/RGBToYUV_8u_C3R", zoriRGBToYUV_8u_C3R, 3);
  return true;
}();

}  // namespace

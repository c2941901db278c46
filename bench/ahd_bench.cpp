// AHD demosaicing at 1920x1080: the region kernels over the whole image
// (every neighbour through the mirror), beside a memcpy of (source +
// destination bytes) / 2 as the floor. Items per second are pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bayer/ahd/region.h"
#include "support/random.h"

namespace {

constexpr int32_t kW = 1920, kH = 1080;

// A mosaic with smooth areas, edges and noise.
template <typename T>
std::vector<T> mosaic() {
  zorcc::test::Rng rng(5);
  std::vector<T> s(size_t(kW) * kH);
  const int shift = sizeof(T) == 2 ? 8 : 0;
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x) {
      const int v = ((x / 7 + y / 5) % 3) * 60 + (x * 100) / kW + int(rng.below(16));
      s[size_t(y) * kW + size_t(x)] = T((v << shift) | int(rng.below(1u << shift)));
    }
  return s;
}

template <typename T>
void regionWhole(benchmark::State& state) {
  const std::vector<T> src = mosaic<T>();
  std::vector<T> dst(size_t(kW) * kH * 3);
  const int32_t tmpStep = int32_t((kW + 8) * sizeof(T));
  std::vector<T> tmp(size_t(30) * (kW + 8));
  const RoiRect r{0, 0, kW, kH};
  for (auto _ : state) {
    if constexpr (sizeof(T) == 2) {
      zorcc::AHDRegionDispatch_16u(src.data(), kW * 2, &r, dst.data(), kW * 6, tmp.data(), tmpStep, 0, kW - 1, kH - 1);
    } else {
      zorcc::AHDRegionDispatch_8u(src.data(), kW, &r, dst.data(), kW * 3, tmp.data(), tmpStep, 0, kW - 1, kH - 1);
    }
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

template <typename T>
void floorCopy(benchmark::State& state) {
  const size_t bytes = size_t(kW) * kH * sizeof(T) * 4 / 2;
  std::vector<uint8_t> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

BENCHMARK(regionWhole<uint8_t>)->Name("AHDRegion_8u/1920x1080")->Unit(benchmark::kMillisecond);
BENCHMARK(regionWhole<uint16_t>)->Name("AHDRegion_16u/1920x1080")->Unit(benchmark::kMillisecond);
BENCHMARK(floorCopy<uint8_t>)->Name("AHD_memcpy_8u/1920x1080")->Unit(benchmark::kMillisecond);
BENCHMARK(floorCopy<uint16_t>)->Name("AHD_memcpy_16u/1920x1080")->Unit(benchmark::kMillisecond);

}  // namespace

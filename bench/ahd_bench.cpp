// AHD demosaicing at 1920x1080: both exports over the whole image (the
// interior block through the block pass, the edge strips through the region
// kernels), the region kernels alone over the whole image (every neighbour
// through the mirror), and a memcpy of (source + destination bytes) / 2 as
// the floor. Items per second are pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bayer/ahd/region.h"
#include "support/random.h"
#include "zorcc.h"

namespace {

// Both sizes are even, so the 2x2 RGGB pattern ends on a whole cell at the right and bottom edges.
constexpr int32_t kW = 1920, kH = 1080;

// A mosaic with flat areas, edges and noise.
template <typename T>
std::vector<T> mosaic() {
  // The seed is fixed, so demosaicWhole and regionWhole read the same mosaic for a given T and
  // their times can be compared.
  zorcc::test::Rng rng(5);
  std::vector<T> s(size_t(kW) * kH);
  // 16-bit samples carry the pattern in the top byte and noise in the low byte. With 8-bit samples
  // the shift is 0 and the pattern fills the whole sample.
  const int shift = sizeof(T) == 2 ? 8 : 0;
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x) {
      // Blocks 7 wide and 5 high take the levels 0, 60 and 120, over a ramp of 0..99 and noise of
      // 0..15. The largest sum is 120 + 99 + 15 = 234, so it fits a byte and nothing has to be
      // clamped before the shift.
      const int v = ((x / 7 + y / 5) % 3) * 60 + (x * 100) / kW + int(rng.below(16));
      s[size_t(y) * kW + size_t(x)] = T((v << shift) | int(rng.below(1u << shift)));
    }
  return s;
}

template <typename T>
struct Buffers {
  // The member initialisers fill and allocate everything when the object is built, which the
  // benchmarks do before their timed loop.
  std::vector<T> src = mosaic<T>();
  std::vector<T> dst = std::vector<T>(size_t(kW) * kH * 3);
  // Scratch for 30 rows of kW + 6 samples, 57780 in all. The scratch step passed with it must be
  // the same (kW + 6) samples, given in bytes.
  std::vector<T> tmp = std::vector<T>(size_t(30) * (kW + 6));
  static constexpr int32_t kSize = int32_t(sizeof(T));
};

template <typename T>
void demosaicWhole(benchmark::State& state) {
  Buffers<T> b;
  for (auto _ : state) {
    StatusCode st;
    if constexpr (sizeof(T) == 2) {
      // Every step is in bytes: for 16-bit samples a source row is 1920 * 2 = 3840 and a
      // three-channel destination row is 1920 * 6 = 11520. The `if constexpr` is needed because
      // the two exports take different pointer types, so only the matching call may be compiled
      // for T.
      st = zoriDemosaicAHD_16u_C1C3R(b.src.data(), {0, 0, kW, kH}, {kW, kH}, kW * 2, b.dst.data(), kW * 6, BayerRGGB,
                                     b.tmp.data(), (kW + 6) * 2);
    } else {
      st = zoriDemosaicAHD_8u_C1C3R(b.src.data(), {0, 0, kW, kH}, {kW, kH}, kW, b.dst.data(), kW * 3, BayerRGGB,
                                    b.tmp.data(), kW + 6);
    }
    if (st != StatusOk) state.SkipWithError("call failed");
    // Letting the pointer escape and then clobbering memory makes the compiler treat the written
    // pixels as read, so the work stays in the loop.
    benchmark::DoNotOptimize(b.dst.data());
    benchmark::ClobberMemory();
  }
  // The product is taken in 64 bits: at 2073600 pixels a pass, 1036 iterations already exceed the
  // int32_t range.
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

template <typename T>
void regionWhole(benchmark::State& state) {
  Buffers<T> b;
  const RoiRect r{0, 0, kW, kH};
  for (auto _ : state) {
    if constexpr (sizeof(T) == 2) {
      // The kernel is called directly, with the rectangle by pointer and the last column and row
      // as inclusive indices, 1919 and 1079. It uses the same buffers and steps as the export.
      zorcc::AHDRegionDispatch_16u(b.src.data(), kW * 2, &r, b.dst.data(), kW * 6, b.tmp.data(), (kW + 6) * 2, 0,
                                   kW - 1, kH - 1);
    } else {
      zorcc::AHDRegionDispatch_8u(b.src.data(), kW, &r, b.dst.data(), kW * 3, b.tmp.data(), kW + 6, 0, kW - 1,
                                  kH - 1);
    }
    benchmark::DoNotOptimize(b.dst.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

template <typename T>
void floorCopy(benchmark::State& state) {
  // One source and three destination samples make 4 per pixel. The sum is halved because a copy of
  // n bytes reads n and writes n. For 8-bit samples this gives 4147200 bytes.
  const size_t bytes = size_t(kW) * kH * sizeof(T) * 4 / 2;
  // Both vectors are written here, so the first touch of their memory falls outside the timed
  // loop.
  std::vector<uint8_t> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

BENCHMARK(demosaicWhole<uint8_t>)->Name("DemosaicAHD_8u_C1C3R/1920x1080")->Unit(benchmark::kMillisecond);
BENCHMARK(demosaicWhole<uint16_t>)->Name("DemosaicAHD_16u_C1C3R/1920x1080")->Unit(benchmark::kMillisecond);
BENCHMARK(regionWhole<uint8_t>)->Name("DemosaicAHD_8u_C1C3R/region_kernel/1920x1080")->Unit(benchmark::kMillisecond);
BENCHMARK(regionWhole<uint16_t>)->Name("DemosaicAHD_16u_C1C3R/region_kernel/1920x1080")->Unit(benchmark::kMillisecond);
BENCHMARK(floorCopy<uint8_t>)->Name("DemosaicAHD_8u_C1C3R/memcpy/1920x1080")->Unit(benchmark::kMillisecond);
BENCHMARK(floorCopy<uint16_t>)->Name("DemosaicAHD_16u_C1C3R/memcpy/1920x1080")->Unit(benchmark::kMillisecond);

}  // namespace

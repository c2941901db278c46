// Tone mapping at 1920x1080 in pixels per second, beside a memcpy of (source
// + destination) / 2 bytes; and the zero fill of a frame with and without
// streaming stores.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "support/random.h"
#include "tone/tone_map_fill.h"
#include "zorcc.h"

namespace {

// Registers tone-mapping, memcpy and fill benchmarks before main runs, through the initializer of
// a namespace-scope constant. Each runner allocates its buffers outside the timed loop, repeats
// one call over them and reports through setPixels, so the rates share one pixel count. The two
// fill entries differ only in the cache-size query handed to FillImage8u.
constexpr int32_t kWidth = 1920, kHeight = 1080;

void setPixels(benchmark::State& state) {
  state.counters["px/s"] = benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
}

void runExport(benchmark::State& state, StatusCode (*fn)(const float*, int32_t, uint8_t*, int32_t, RoiSize)) {
  std::vector<float> src(size_t(kWidth) * kHeight);
  zorcc::test::Rng rng(3);
  // Shifting a 64-bit draw by 40 leaves 24 bits, which a float holds exactly; scaling by 2^-20
  // spreads them from 0 to just under 16.
  for (float& v : src) v = float(rng.next() >> 40) * 0x1p-20f;
  std::vector<uint8_t> dst(size_t(kWidth) * kHeight);
  for (auto _ : state) {
    benchmark::DoNotOptimize(fn(src.data(), kWidth * 4, dst.data(), kWidth, {kWidth, kHeight}));
    benchmark::ClobberMemory();
  }
  setPixels(state);
}

void runFloor(benchmark::State& state) {
  // Four source bytes plus one destination byte, halved, make 5,184,000 bytes.
  const size_t bytes = size_t(kWidth) * kHeight * 5 / 2;
  std::vector<uint8_t> a(bytes, 1), b(bytes, 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::ClobberMemory();
  }
  setPixels(state);
}

// Reports success with a one-byte cache, whereas noCache returns nonzero and leaves the size
// unwritten.
int32_t cacheOf(int32_t* size) {
  *size = 1;
  return 0;
}
int32_t noCache(int32_t*) { return 1; }

void runFill(benchmark::State& state, zorcc::CoreCacheSizeQuery query) {
  std::vector<uint8_t> dst(size_t(kWidth) * kHeight);
  for (auto _ : state) {
    // The region is 1919 wide on a 1920-byte step, so each row ends with a byte outside it.
    benchmark::DoNotOptimize(zorcc::FillImage8u(0, dst.data(), kWidth + 0, {kWidth - 1, kHeight}, query));
    benchmark::ClobberMemory();
  }
  setPixels(state);
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("ToneMapLinear_32f8u_C1R/1920x1080",
                               [](benchmark::State& s) { runExport(s, zoriToneMapLinear_32f8u_C1R); });
  benchmark::RegisterBenchmark("ToneMapMean_32f8u_C1R/1920x1080",
                               [](benchmark::State& s) { runExport(s, zoriToneMapMean_32f8u_C1R); });
  benchmark::RegisterBenchmark("ToneMapFloor/1920x1080/memcpy", runFloor);
  benchmark::RegisterBenchmark("FillImage8u/1920x1080/streaming", [](benchmark::State& s) { runFill(s, cacheOf); });
  benchmark::RegisterBenchmark("FillImage8u/1920x1080/cached", [](benchmark::State& s) { runFill(s, noCache); });
  return true;
}();

}  // namespace

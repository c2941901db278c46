// Side by side with LibRaw: DemosaicAHD 8u and 16u against LibRaw's AHD
// (user_qual 3) at 1920x1080, one thread, with the memcpy floor ((source +
// destination) / 2 bytes per pixel). LibRaw works on 16-bit samples only;
// its time is that of the interpolation alone (between its pre- and
// post-interpolation callbacks, measured by hand), not of opening,
// unpacking, scaling or colour conversion. Items are pixels; the table at
// the end of the run picks the benchmarks up by name.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <libraw/libraw.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/random.h"
#include "zorcc.h"

namespace {

constexpr int32_t kW = 1920, kH = 1080;

// A mosaic with flat areas, edges and noise, in 16-bit samples (8-bit ones
// are the top byte).
std::vector<uint16_t> mosaic16() {
  zorcc::test::Rng rng(5);
  std::vector<uint16_t> s(size_t(kW) * kH);
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x) {
      const int v = ((x / 7 + y / 5) % 3) * 60 + (x * 100) / kW + int(rng.below(16));
      s[size_t(y) * kW + size_t(x)] = uint16_t((v << 8) | int(rng.below(256)));
    }
  return s;
}

// LibRaw with the interpolation timed by its own step callbacks.
class TimedLibRaw : public LibRaw {
 public:
  TimedLibRaw() {
    callbacks.pre_interpolate_cb = [](void* self) {
      static_cast<TimedLibRaw*>(self)->start_ = std::chrono::steady_clock::now();
    };
    callbacks.post_interpolate_cb = [](void* self) {
      auto* me = static_cast<TimedLibRaw*>(self);
      me->seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - me->start_).count();
    };
  }
  double interpolationSeconds() const { return seconds_; }

 private:
  std::chrono::steady_clock::time_point start_;
  double seconds_ = 0;
};

void libRawAhd(benchmark::State& state) {
  // LibRaw may be built with OpenMP: one thread, as every other contender.
  if (auto threads = reinterpret_cast<void (*)(int)>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) threads(1);
  std::vector<uint16_t> m = mosaic16();
  for (auto _ : state) {
    auto raw = std::make_unique<TimedLibRaw>();
    libraw_output_params_t& p = raw->imgdata.params;
    p.user_qual = 3;
    p.output_color = 0;
    p.gamm[0] = p.gamm[1] = 1.0;
    p.no_auto_bright = 1;
    p.use_camera_wb = p.use_auto_wb = 0;
    for (float& mul : p.user_mul) mul = 1.0f;
    p.user_black = 0;
    p.user_sat = 65535;
    p.output_bps = 16;
    if (raw->open_bayer(reinterpret_cast<unsigned char*>(m.data()), unsigned(m.size() * 2), kW, kH, 0, 0, 0, 0, 0,
                        LIBRAW_OPENBAYER_RGGB, 0, 0, 0) != LIBRAW_SUCCESS ||
        raw->unpack() != LIBRAW_SUCCESS || raw->dcraw_process() != LIBRAW_SUCCESS) {
      state.SkipWithError("LibRaw failed");
      break;
    }
    state.SetIterationTime(raw->interpolationSeconds());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

template <typename T>
void zorccAhd(benchmark::State& state) {
  const std::vector<uint16_t> m16 = mosaic16();
  std::vector<T> src(m16.size());
  for (size_t i = 0; i < m16.size(); ++i) src[i] = T(sizeof(T) == 2 ? m16[i] : m16[i] >> 8);
  std::vector<T> dst(size_t(kW) * kH * 3), tmp(size_t(30) * (kW + 6));
  constexpr int32_t s = int32_t(sizeof(T));
  for (auto _ : state) {
    StatusCode st;
    if constexpr (sizeof(T) == 2) {
      st = zoriDemosaicAHD_16u_C1C3R(src.data(), {0, 0, kW, kH}, {kW, kH}, kW * s, dst.data(), 3 * kW * s, BayerRGGB,
                                     tmp.data(), (kW + 6) * s);
    } else {
      st = zoriDemosaicAHD_8u_C1C3R(src.data(), {0, 0, kW, kH}, {kW, kH}, kW * s, dst.data(), 3 * kW * s, BayerRGGB,
                                    tmp.data(), (kW + 6) * s);
    }
    if (st != StatusOk) state.SkipWithError("call failed");
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

void floorCopy(benchmark::State& state, size_t sampleBytes) {
  const size_t bytes = sampleBytes * 4 * size_t(kW) * kH / 2;
  std::vector<uint8_t> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

const bool kRegistered = [] {
  for (const size_t bytes : {size_t(1), size_t(2)}) {
    const auto name = [&](const char* contender) {
      char text[96];
      std::snprintf(text, sizeof text, "Side/DemosaicAHD_%s_C1C3R/%dx%d/%s", bytes == 1 ? "8u" : "16u", kW, kH,
                    contender);
      return std::string(text);
    };
    benchmark::RegisterBenchmark(name("zorcc").c_str(), bytes == 1 ? zorccAhd<uint8_t> : zorccAhd<uint16_t>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(name("libraw").c_str(), libRawAhd)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(name("memcpy").c_str(), [bytes](benchmark::State& s) { floorCopy(s, bytes); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

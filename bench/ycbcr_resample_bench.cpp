// The 1620 and 4:1:1 resamplers, the interlaced converters, the filtered
// two-plane converters (whole frame and band by band) and the four-tap
// interpolation, on 1920 x 1080 frames.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "zorcc.h"

namespace {

constexpr int32_t kW = 1920, kH = 1080;

// A plane of rows bytes wide, filled with a pattern; vector storage of this
// size starts 16-byte aligned, and 1920-byte rows keep every row aligned.
struct Plane {
  int32_t step;
  std::vector<uint8_t> bytes;
  Plane(int32_t rowBytes, int32_t rows) : step(rowBytes), bytes(size_t(rowBytes) * size_t(rows)) {
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + (i >> 11));
  }
  uint8_t* data() { return bytes.data(); }
};

// Three planes with chroma of cw x ch.
struct Planar {
  Plane y, cb, cr;
  const uint8_t* src[3];
  uint8_t* dst[3];
  int32_t step[3];
  Planar(int32_t w, int32_t h, int32_t cw, int32_t ch) : y(w, h), cb(cw, ch), cr(cw, ch) {
    Plane* p[3] = {&y, &cb, &cr};
    for (int i = 0; i < 3; ++i) {
      src[i] = p[i]->data();
      dst[i] = p[i]->data();
      step[i] = p[i]->step;
    }
  }
};

void report(benchmark::State& state, int64_t pixels) {
  state.counters["px/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsIterationInvariantRate);
}

using PlanarFn = StatusCode (*)(const uint8_t* const[3], const int32_t[3], uint8_t* const[3], const int32_t[3],
                                RoiSize);

// Planar to planar: source chroma scw x sch, destination chroma dcw x dch.
void planarToPlanar(benchmark::State& state, PlanarFn fn, int32_t scw, int32_t sch, int32_t dcw, int32_t dch) {
  Planar s(kW, kH, scw, sch), d(kW, kH, dcw, dch);
  for (auto _ : state) {
    benchmark::DoNotOptimize(fn(s.src, s.step, d.dst, d.step, RoiSize{kW, kH}));
    benchmark::ClobberMemory();
  }
  report(state, int64_t(kW) * kH);
}

void BM_YCbCr1620To420(benchmark::State& state) {
  planarToPlanar(state, zoriYCbCr1620To420_8u_P3R, kW / 4, kH / 4, kW / 2, kH / 2);
}
void BM_YCbCr411To420(benchmark::State& state) {
  planarToPlanar(state, zoriYCbCr411To420_8u_P3R, kW / 4, kH, kW / 2, kH / 2);
}
void BM_YCbCr420To1620(benchmark::State& state) {
  planarToPlanar(state, zoriYCbCr420To1620_8u_P3R, kW / 2, kH / 2, kW / 4, kH / 4);
}
void BM_YCbCr420To411(benchmark::State& state) {
  planarToPlanar(state, zoriYCbCr420To411_8u_P3R, kW / 2, kH / 2, kW / 4, kH);
}
void BM_YCbCr422To420_Interlace(benchmark::State& state) {
  planarToPlanar(state, zoriYCbCr422To420_Interlace_8u_P3R, kW / 2, kH, kW / 2, kH / 2);
}
void BM_YCbCr420To422_Interlace(benchmark::State& state) {
  planarToPlanar(state, zoriYCbCr420To422_Interlace_8u_P3R, kW / 2, kH / 2, kW / 2, kH);
}
void BM_YCbCr420ToYCbCr422_Filter_P3R(benchmark::State& state) {
  planarToPlanar(state, zoriYCbCr420ToYCbCr422_Filter_8u_P3R, kW / 2, kH / 2, kW / 2, kH);
}
void BM_YCrCb420ToYCbCr422_Filter_P3R(benchmark::State& state) {
  planarToPlanar(state, zoriYCrCb420ToYCbCr422_Filter_8u_P3R, kW / 2, kH / 2, kW / 2, kH);
}

void BM_CbYCr422ToYCbCr420_Interlace(benchmark::State& state) {
  Plane packed(2 * kW, kH);
  Planar d(kW, kH, kW / 2, kH / 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        zoriCbYCr422ToYCbCr420_Interlace_8u_C2P3R(packed.data(), packed.step, d.dst, d.step, RoiSize{kW, kH}));
    benchmark::ClobberMemory();
  }
  report(state, int64_t(kW) * kH);
}

void BM_YCbCr420ToCbYCr422_Interlace(benchmark::State& state) {
  Planar s(kW, kH, kW / 2, kH / 2);
  Plane packed(2 * kW, kH);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        zoriYCbCr420ToCbYCr422_Interlace_8u_P3C2R(s.src, s.step, packed.data(), packed.step, RoiSize{kW, kH}));
    benchmark::ClobberMemory();
  }
  report(state, int64_t(kW) * kH);
}

void BM_YCbCr420ToYCbCr422_Filter_P2P3R(benchmark::State& state) {
  Plane y(kW, kH), cbcr(kW, kH / 2);
  Planar d(kW, kH, kW / 2, kH);
  for (auto _ : state) {
    benchmark::DoNotOptimize(zoriYCbCr420ToYCbCr422_Filter_8u_P2P3R(y.data(), y.step, cbcr.data(), cbcr.step, d.dst,
                                                                    d.step, RoiSize{kW, kH}));
    benchmark::ClobberMemory();
  }
  report(state, int64_t(kW) * kH);
}

// Band heights for the filtered converters: 0 converts the whole frame in
// one call, otherwise the frame goes top band, middle bands, bottom band.
template <typename Call>
void inBands(int32_t height, int32_t band, Call call) {
  if (band == 0) {
    call(0, height, 21u);
    return;
  }
  for (int32_t r0 = 0; r0 < height; r0 += band) {
    const uint32_t position = r0 == 0 ? 1u : r0 + band >= height ? 16u : 4u;
    call(r0, band, position);
  }
}

// Filtered two-plane 4:2:0 to packed YCbCr422; range(0) is the band height.
void BM_YCbCr420ToYCbCr422_Filter_P2C2R(benchmark::State& state) {
  const int32_t band = int32_t(state.range(0));
  Plane y(kW, kH), cbcr(kW, kH / 2), packed(2 * kW, kH);
  for (auto _ : state) {
    inBands(kH, band, [&](int32_t r0, int32_t h, uint32_t position) {
      benchmark::DoNotOptimize(zoriYCbCr420ToYCbCr422_Filter_8u_P2C2R(
          y.data() + int64_t(r0) * y.step, y.step, cbcr.data() + int64_t(r0 / 2) * cbcr.step, cbcr.step,
          packed.data() + int64_t(r0) * packed.step, packed.step, RoiSize{kW, h}, position));
    });
    benchmark::ClobberMemory();
  }
  report(state, int64_t(kW) * kH);
}

// Filtered split into three planes; range(0) is the band height, range(1)
// the frame height: 1088 rows in bands of 64 take the aligned kernels, 1080
// rows in bands of 120 the unaligned ones.
void BM_YCbCr420ToYCrCb420_Filter_P2P3R(benchmark::State& state) {
  const int32_t band = int32_t(state.range(0)), height = int32_t(state.range(1));
  Plane y(kW, height), cbcr(kW, height / 2);
  Planar d(kW, height, kW / 2, height / 2);
  for (auto _ : state) {
    inBands(height, band, [&](int32_t r0, int32_t h, uint32_t position) {
      uint8_t* const planes[3] = {d.dst[0] + int64_t(r0) * d.step[0], d.dst[1] + int64_t(r0 / 2) * d.step[1],
                                  d.dst[2] + int64_t(r0 / 2) * d.step[2]};
      benchmark::DoNotOptimize(zoriYCbCr420ToYCrCb420_Filter_8u_P2P3R(
          y.data() + int64_t(r0) * y.step, y.step, cbcr.data() + int64_t(r0 / 2) * cbcr.step, cbcr.step, planes,
          d.step, RoiSize{kW, h}, position));
    });
    benchmark::ClobberMemory();
  }
  report(state, int64_t(kW) * height);
}

BENCHMARK(BM_YCbCr1620To420);
BENCHMARK(BM_YCbCr411To420);
BENCHMARK(BM_YCbCr420To1620);
BENCHMARK(BM_YCbCr420To411);
BENCHMARK(BM_YCbCr422To420_Interlace);
BENCHMARK(BM_CbYCr422ToYCbCr420_Interlace);
BENCHMARK(BM_YCbCr420To422_Interlace);
BENCHMARK(BM_YCbCr420ToCbYCr422_Interlace);
BENCHMARK(BM_YCbCr420ToYCbCr422_Filter_P2C2R)->Arg(0)->Arg(120);
BENCHMARK(BM_YCbCr420ToYCrCb420_Filter_P2P3R)->Args({0, kH})->Args({120, kH})->Args({64, 1088});
BENCHMARK(BM_YCbCr420ToYCbCr422_Filter_P2P3R);
BENCHMARK(BM_YCbCr420ToYCbCr422_Filter_P3R);
BENCHMARK(BM_YCrCb420ToYCbCr422_Filter_P3R);

}  // namespace

// The 4:2:0 encoders and decoders on a 1920 x 1080 frame, in pixels per
// second. Rows are packed (steps equal to the row bytes), so the exports
// with aligned paths take them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/random.h"
#include "zorcc.h"

namespace {

// Each benchmark builds one Frame, binds its buffers to an export in a small wrapper, and lets run
// time the repeated call. The wrappers exist because the exports differ in signature: chroma as
// one interleaved plane or as two planes, pixels as source or destination, and with or without a
// trailing byte argument. The macros at the end pair an export with its wrapper and register it
// under its own name. Allocation and random filling happen before the timed loop.
constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;

// Owns the buffers of one frame for either direction; the wrapper decides which side is read and
// which is written. Chroma is halved both ways, to 960 x 540 samples: with pairs, c1 holds
// 1,036,800 interleaved bytes on a 1920-byte step and c2 is empty; otherwise c1 and c2 hold
// 518,400 bytes each on a 960-byte step.
struct Frame {
  std::vector<uint8_t> pixels, y, c1, c2;
  int32_t pixelStep, yStep, c1Step, c2Step;

  // `pixelBytes` a pixel of the pixel-order image; chroma pairs when
  // `pairs`, else two chroma planes.
  Frame(int pixelBytes, bool pairs)
      : pixels(size_t(kWidth) * kHeight * size_t(pixelBytes)),
        y(size_t(kWidth) * kHeight),
        c1(size_t(kWidth / 2) * (kHeight / 2) * (pairs ? 2 : 1)),
        c2(pairs ? 0 : size_t(kWidth / 2) * (kHeight / 2)),
        pixelStep(kWidth * pixelBytes),
        yStep(kWidth),
        c1Step(pairs ? kWidth : kWidth / 2),
        c2Step(kWidth / 2) {
    // The buffer's size doubles as its seed, so the two equally large chroma planes are given the
    // same one.
    for (auto* v : {&pixels, &y, &c1, &c2}) zorcc::test::fillRandom(v->data(), v->size(), v->size());
  }
};

// Calls through std::function once per frame, so the indirection is spread over about two million
// pixels. Keeping the returned status and clobbering memory stop the compiler from discarding the
// conversion's work.
void run(benchmark::State& state, const std::function<StatusCode()>& call) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(call());
    benchmark::ClobberMemory();
  }
  state.counters["px/s"] =
      benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
}

using EncodeP2 = StatusCode (*)(const uint8_t*, int32_t, uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);
using EncodeP3 = StatusCode (*)(const uint8_t*, int32_t, uint8_t* const*, const int32_t*, RoiSize);
using DecodeP3 = StatusCode (*)(const uint8_t* const*, const int32_t*, uint8_t*, int32_t, RoiSize);
using DecodeP3A = StatusCode (*)(const uint8_t* const*, const int32_t*, uint8_t*, int32_t, RoiSize, uint8_t);
using DecodeP2 = StatusCode (*)(const uint8_t*, int32_t, const uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);
using DecodeP2A = StatusCode (*)(const uint8_t*, int32_t, const uint8_t*, int32_t, uint8_t*, int32_t, RoiSize,
                                 uint8_t);

constexpr RoiSize kRoi{kWidth, kHeight};

// The lambda captures the frame by reference, which holds because run finishes before f leaves
// scope.
void encodeP2(benchmark::State& state, EncodeP2 fn, int pixelBytes) {
  Frame f(pixelBytes, true);
  run(state, [&] { return fn(f.pixels.data(), f.pixelStep, f.y.data(), f.yStep, f.c1.data(), f.c1Step, kRoi); });
}

// Planes and steps share one order, so steps[i] must describe planes[i]; both arrays have to
// outlive the run call.
void encodeP3(benchmark::State& state, EncodeP3 fn, int pixelBytes) {
  Frame f(pixelBytes, false);
  uint8_t* planes[3] = {f.y.data(), f.c1.data(), f.c2.data()};
  const int32_t steps[3] = {f.yStep, f.c1Step, f.c2Step};
  run(state, [&] { return fn(f.pixels.data(), f.pixelStep, planes, steps, kRoi); });
}

void decodeP3(benchmark::State& state, DecodeP3 fn, int pixelBytes) {
  Frame f(pixelBytes, false);
  const uint8_t* planes[3] = {f.y.data(), f.c1.data(), f.c2.data()};
  const int32_t steps[3] = {f.yStep, f.c1Step, f.c2Step};
  run(state, [&] { return fn(planes, steps, f.pixels.data(), f.pixelStep, kRoi); });
}

// The pixel size is fixed at four bytes, and 0xFF goes in as the extra last argument that DecodeP3
// lacks.
void decodeP3A(benchmark::State& state, DecodeP3A fn) {
  Frame f(4, false);
  const uint8_t* planes[3] = {f.y.data(), f.c1.data(), f.c2.data()};
  const int32_t steps[3] = {f.yStep, f.c1Step, f.c2Step};
  run(state, [&] { return fn(planes, steps, f.pixels.data(), f.pixelStep, kRoi, 0xFF); });
}

void decodeP2(benchmark::State& state, DecodeP2 fn, int pixelBytes) {
  Frame f(pixelBytes, true);
  run(state, [&] { return fn(f.y.data(), f.yStep, f.c1.data(), f.c1Step, f.pixels.data(), f.pixelStep, kRoi); });
}

void decodeP2A(benchmark::State& state, DecodeP2A fn) {
  Frame f(4, true);
  run(state,
      [&] { return fn(f.y.data(), f.yStep, f.c1.data(), f.c1Step, f.pixels.data(), f.pixelStep, kRoi, 0xFF); });
}

// The export's name is stringized into the benchmark name, and the arguments after the wrapper are
// forwarded to it behind the state. The wrapper's function pointer type rejects an export of
// another signature at compile time, but a wrong byte count still compiles: 3 for a four-byte
// format would give 5760-byte rows where 7680 are needed.
#define ENCODE_P2(fn, bytes) benchmark::RegisterBenchmark(#fn, encodeP2, fn, bytes)
#define ENCODE_P3(fn, bytes) benchmark::RegisterBenchmark(#fn, encodeP3, fn, bytes)
#define DECODE_P3(fn, bytes) benchmark::RegisterBenchmark(#fn, decodeP3, fn, bytes)
#define DECODE_P3A(fn) benchmark::RegisterBenchmark(#fn, decodeP3A, fn)
#define DECODE_P2(fn, bytes) benchmark::RegisterBenchmark(#fn, decodeP2, fn, bytes)
#define DECODE_P2A(fn) benchmark::RegisterBenchmark(#fn, decodeP2A, fn)

const bool kRegistered = [] {
  ENCODE_P2(zoriBGRToYCbCr420_709CSC_8u_AC4P2R, 4);
  ENCODE_P3(zoriBGRToYCbCr420_709CSC_8u_AC4P3R, 4);
  ENCODE_P2(zoriBGRToYCbCr420_709CSC_8u_C3P2R, 3);
  ENCODE_P3(zoriBGRToYCbCr420_709CSC_8u_C3P3R, 3);
  ENCODE_P3(zoriBGRToYCbCr420_709HDTV_8u_AC4P3R, 4);
  ENCODE_P2(zoriBGRToYCbCr420_8u_AC4P2R, 4);
  ENCODE_P3(zoriBGRToYCbCr420_8u_AC4P3R, 4);
  ENCODE_P2(zoriBGRToYCbCr420_8u_C3P2R, 3);
  ENCODE_P3(zoriBGRToYCbCr420_8u_C3P3R, 3);
  ENCODE_P3(zoriBGRToYCrCb420_709CSC_8u_AC4P3R, 4);
  ENCODE_P3(zoriBGRToYCrCb420_709CSC_8u_C3P3R, 3);
  ENCODE_P3(zoriBGRToYCrCb420_8u_AC4P3R, 4);
  ENCODE_P3(zoriBGRToYCrCb420_8u_C3P3R, 3);
  ENCODE_P2(zoriRGBToYCbCr420_8u_C3P2R, 3);
  ENCODE_P3(zoriRGBToYCbCr420_8u_C3P3R, 3);
  ENCODE_P2(zoriRGBToYCbCr420_8u_C4P2R, 4);
  ENCODE_P3(zoriRGBToYCrCb420_8u_AC4P3R, 4);

  DECODE_P3(zoriYCbCr420ToBGR_8u_P3C3R, 3);
  DECODE_P3(zoriYCbCr420ToRGB_8u_P3C3R, 3);
  DECODE_P3A(zoriYCbCr420ToBGR_8u_P3C4R);
  DECODE_P2(zoriYCbCr420ToBGR_8u_P2C3R, 3);
  DECODE_P2A(zoriYCbCr420ToBGR_8u_P2C4R);
  DECODE_P2(zoriYCbCr420ToRGB_8u_P2C3R, 3);
  DECODE_P2A(zoriYCbCr420ToRGB_8u_P2C4R);
  DECODE_P3(zoriYCbCr420ToBGR_709CSC_8u_P3C3R, 3);
  DECODE_P3A(zoriYCbCr420ToBGR_709HDTV_8u_P3C4R);
  DECODE_P2(zoriYCrCb420ToBGR_8u_P2C3R, 3);
  DECODE_P2(zoriYCrCb420ToRGB_8u_P2C3R, 3);
  DECODE_P2A(zoriYCrCb420ToBGR_8u_P2C4R);
  DECODE_P2A(zoriYCrCb420ToRGB_8u_P2C4R);
  DECODE_P3A(zoriYCrCb420ToRGB_8u_P3C4R);
  DECODE_P3A(zoriYCrCb420ToBGR_Filter_8u_P3C4R);
  return true;
}();

}  // namespace

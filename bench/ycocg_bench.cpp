// YCoCg both ways and the v210 readers at 1920x1080, in pixels per second,
// each beside a memcpy of (source + destination bytes) / 2, the floor for a
// conversion that reads and writes that much. Planes are 64-byte aligned
// with steps that are multiples of 64, so the kernels take their aligned
// (and, for the 32-bit planes, streaming) paths.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "aligned_planes.h"
#include "zorcc.h"

namespace {

// Three planes of `rowBytes` a row, steps multiples of 64.
struct Planes : zorcc::bench::AlignedPlanes {
  // A packed side uses plane 0 only. The row sizes are equal, so a single step describes all three
  // planes.
  Planes(int64_t rowBytes, int32_t rows) : AlignedPlanes({{rowBytes, rows}, {rowBytes, rows}, {rowBytes, rows}}, 1) {}
  // The plane array of a call, alive for the call.
  template <typename T>
  struct Array {
    // Wrapped in a struct because a function cannot return a bare array. The temporary lives to
    // the end of the full expression that makes it, so as<T>().p is good as a call argument but
    // must not be stored.
    T* p[3];
  };
  // T may be const-qualified, which the inverse macros rely on.
  template <typename T>
  Array<T> as() {
    return {{reinterpret_cast<T*>(ptr[0]), reinterpret_cast<T*>(ptr[1]), reinterpret_cast<T*>(ptr[2])}};
  }
  template <typename T>
  T* at(int i) {
    return reinterpret_cast<T*>(ptr[i]);
  }
};

// Bytes a pixel of each side and the number of planes (1 or 3).
struct Side {
  // Bytes per pixel within one plane, so the total for a side is bytes * planes: {2, 3} is 6 bytes
  // a pixel, the same as the packed {6, 1}.
  int bytes;
  int planes;
};
using Call = std::function<StatusCode(Planes& src, Planes& dst, RoiSize roi)>;

struct Case {
  const char* name;
  Side src, dst;
  Call call;
};

// Only sizes matter here, not channel order, which is why the RGB cases use kBgr3 too.
constexpr Side kBgr3{3, 1}, kBgr4{4, 1}, kSbgr3{6, 1}, kSbgr4{8, 1}, kP8{1, 3}, kP16{2, 3}, kP32{4, 3};

// From one packed plane to three. The steps are passed on in bytes whatever the element type,
// unlike the v210 calls, which need them in elements.
#define FWD(fn, In, Out)                                                                          \
  [](Planes& s, Planes& d, RoiSize r) { return fn(s.at<In>(0), s.step, d.as<Out>().p, d.step, r); }
// From three planes to one packed plane. The const is part of the element type because a T** does
// not convert to a const T**, whereas the single T* in FWD converts to const T* by itself.
#define INV(fn, In, Out)                                                                          \
  [](Planes& s, Planes& d, RoiSize r) { return fn(s.as<const In>().p, s.step, d.at<Out>(0), d.step, r); }
// As INV, with one more trailing argument, 0, for the four-channel exports.
#define INV_ALPHA(fn, In, Out)                                                                        \
  [](Planes& s, Planes& d, RoiSize r) { return fn(s.as<const In>().p, s.step, d.at<Out>(0), d.step, r, 0); }

// The sides size the buffers and the macro types set the pointers, so the two must agree: kP16
// goes with int16_t and kP32 with int32_t.
const Case kCases[] = {
    {"BGRToYCoCg_8u16s_C3P3R", kBgr3, kP16, FWD(zoriBGRToYCoCg_8u16s_C3P3R, uint8_t, int16_t)},
    {"BGRToYCoCg_8u16s_C4P3R", kBgr4, kP16, FWD(zoriBGRToYCoCg_8u16s_C4P3R, uint8_t, int16_t)},
    {"BGRToYCoCg_Rev_8u16s_C3P3R", kBgr3, kP16, FWD(zoriBGRToYCoCg_Rev_8u16s_C3P3R, uint8_t, int16_t)},
    {"BGRToYCoCg_Rev_8u16s_C4P3R", kBgr4, kP16, FWD(zoriBGRToYCoCg_Rev_8u16s_C4P3R, uint8_t, int16_t)},
    {"RGBToYCoCg_8u_C3P3R", kBgr3, kP8, FWD(zoriRGBToYCoCg_8u_C3P3R, uint8_t, uint8_t)},
    {"SBGRToYCoCg_16s32s_C3P3R", kSbgr3, kP32, FWD(zoriSBGRToYCoCg_16s32s_C3P3R, int16_t, int32_t)},
    {"SBGRToYCoCg_16s32s_C4P3R", kSbgr4, kP32, FWD(zoriSBGRToYCoCg_16s32s_C4P3R, int16_t, int32_t)},
    {"SBGRToYCoCg_16s_C3P3R", kSbgr3, kP16, FWD(zoriSBGRToYCoCg_16s_C3P3R, int16_t, int16_t)},
    {"SBGRToYCoCg_16s_C4P3R", kSbgr4, kP16, FWD(zoriSBGRToYCoCg_16s_C4P3R, int16_t, int16_t)},
    {"SBGRToYCoCg_Rev_16s32s_C3P3R", kSbgr3, kP32, FWD(zoriSBGRToYCoCg_Rev_16s32s_C3P3R, int16_t, int32_t)},
    {"SBGRToYCoCg_Rev_16s32s_C4P3R", kSbgr4, kP32, FWD(zoriSBGRToYCoCg_Rev_16s32s_C4P3R, int16_t, int32_t)},
    {"SBGRToYCoCg_Rev_16s_C3P3R", kSbgr3, kP16, FWD(zoriSBGRToYCoCg_Rev_16s_C3P3R, int16_t, int16_t)},
    {"SBGRToYCoCg_Rev_16s_C4P3R", kSbgr4, kP16, FWD(zoriSBGRToYCoCg_Rev_16s_C4P3R, int16_t, int16_t)},
    {"YCoCgToBGR_16s8u_P3C3R", kP16, kBgr3, INV(zoriYCoCgToBGR_16s8u_P3C3R, int16_t, uint8_t)},
    {"YCoCgToBGR_16s8u_P3C4R", kP16, kBgr4, INV_ALPHA(zoriYCoCgToBGR_16s8u_P3C4R, int16_t, uint8_t)},
    {"YCoCgToBGR_Rev_16s8u_P3C3R", kP16, kBgr3, INV(zoriYCoCgToBGR_Rev_16s8u_P3C3R, int16_t, uint8_t)},
    {"YCoCgToBGR_Rev_16s8u_P3C4R", kP16, kBgr4, INV_ALPHA(zoriYCoCgToBGR_Rev_16s8u_P3C4R, int16_t, uint8_t)},
    {"YCoCgToRGB_8u_P3C3R", kP8, kBgr3, INV(zoriYCoCgToRGB_8u_P3C3R, uint8_t, uint8_t)},
    {"YCoCgToSBGR_16s_P3C3R", kP16, kSbgr3, INV(zoriYCoCgToSBGR_16s_P3C3R, int16_t, int16_t)},
    {"YCoCgToSBGR_16s_P3C4R", kP16, kSbgr4, INV_ALPHA(zoriYCoCgToSBGR_16s_P3C4R, int16_t, int16_t)},
    {"YCoCgToSBGR_32s16s_P3C3R", kP32, kSbgr3, INV(zoriYCoCgToSBGR_32s16s_P3C3R, int32_t, int16_t)},
    {"YCoCgToSBGR_32s16s_P3C4R", kP32, kSbgr4, INV_ALPHA(zoriYCoCgToSBGR_32s16s_P3C4R, int32_t, int16_t)},
    {"YCoCgToSBGR_Rev_16s_P3C3R", kP16, kSbgr3, INV(zoriYCoCgToSBGR_Rev_16s_P3C3R, int16_t, int16_t)},
    {"YCoCgToSBGR_Rev_16s_P3C4R", kP16, kSbgr4, INV_ALPHA(zoriYCoCgToSBGR_Rev_16s_P3C4R, int16_t, int16_t)},
    {"YCoCgToSBGR_Rev_32s16s_P3C3R", kP32, kSbgr3, INV(zoriYCoCgToSBGR_Rev_32s16s_P3C3R, int32_t, int16_t)},
    {"YCoCgToSBGR_Rev_32s16s_P3C4R", kP32, kSbgr4, INV_ALPHA(zoriYCoCgToSBGR_Rev_32s16s_P3C4R, int32_t, int16_t)},
};

// v210: a source row of W pixels is 4 ceil(W/6) words; steps in elements.
using V210Fn = StatusCode (*)(const uint32_t*, int32_t, uint16_t*, int32_t, RoiSize);
// A plain function pointer is enough, since the three readers share one signature and runV210
// supplies the steps.
struct V210Case {
  const char* name;
  V210Fn fn;
};
const V210Case kV210Cases[] = {
    {"YUV422v210ToBGR_709HDTV_32u16u_C3", zoriYUV422v210ToBGR_709HDTV_32u16u_C3},
    {"YUV422v210ToRGB_709HDTV_32u16u_C3", zoriYUV422v210ToRGB_709HDTV_32u16u_C3},
    {"YUV422v210ToGray_709HDTV_32u16u_C3C1", zoriYUV422v210ToGray_709HDTV_32u16u_C3C1},
};

void countPixels(benchmark::State& state, int32_t w, int32_t h) {
  state.counters["px/s"] = benchmark::Counter(double(w) * h, benchmark::Counter::kIsIterationInvariantRate);
}

// The floor: memcpy of `bytes` between two buffers.
void runMemcpy(benchmark::State& state, size_t bytes, int32_t w, int32_t h) {
  // Each buffer is a single row of the full length, so the copy is one run with no step between
  // rows.
  zorcc::bench::AlignedPlanes m({{int64_t(bytes), 1}, {int64_t(bytes), 1}}, 9);
  for (auto _ : state) {
    std::memcpy(m.ptr[1], m.cptr[0], bytes);
    benchmark::ClobberMemory();
  }
  // Reports the pixels of the matching conversion, not bytes, so the two rates can be read side by
  // side.
  countPixels(state, w, h);
}

void run(benchmark::State& state, const Case& c, int32_t w, int32_t h) {
  // Sized by the bytes of one plane; planes does not enter, as Planes makes three in either case.
  Planes src(int64_t(w) * c.src.bytes, h);
  Planes dst(int64_t(w) * c.dst.bytes, h);
  const RoiSize roi{w, h};
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.call(src, dst, roi));
    benchmark::ClobberMemory();
  }
  countPixels(state, w, h);
}

void runV210(benchmark::State& state, V210Fn fn, int32_t w, int32_t h) {
  // Adding 5 before dividing rounds up to whole groups of six pixels, four words each: 1920 pixels
  // give 320 groups, or 1280 words, and the extra 12 make the source row 1292 words.
  const int32_t srcStep = (w + 5) / 6 * 4 + 12, dstStep = (w + 31) / 32 * 32;
  Planes src(int64_t(srcStep) * 4, h);
  Planes dst(int64_t(dstStep) * 2, h);
  for (auto _ : state) {
    // The planes keep their steps in bytes. Dividing by the element size is exact because the
    // steps are multiples of 64: 1292 words are 5168 bytes, rounded up to 5184, which is passed as
    // 1296 words.
    benchmark::DoNotOptimize(fn(src.at<const uint32_t>(0), src.step / 4, dst.at<uint16_t>(0), dst.step / 2, {w, h}));
    benchmark::ClobberMemory();
  }
  countPixels(state, w, h);
}

const bool kRegistered = [] {
  constexpr int32_t w = 1920, h = 1080;
  const std::string size = "/1920x1080";
  for (const Case& c : kCases) {
    const std::string name = std::string(c.name) + size;
    // w and h need no capture, being constexpr and used only by value.
    benchmark::RegisterBenchmark(name.c_str(), [&c](benchmark::State& s) { run(s, c, w, h); });
    // Halved because a memcpy of n bytes reads n and writes n. For BGRToYCoCg_8u16s_C3P3R that is
    // 3 + 2 * 3 = 9 bytes a pixel, so 9331200 bytes are copied. The division comes last, since 9 /
    // 2 on its own would drop the half byte.
    const size_t bytes = size_t(w) * h * size_t(c.src.bytes * c.src.planes + c.dst.bytes * c.dst.planes) / 2;
    // bytes is captured by value because it is local to this pass of the loop, and the benchmark
    // runs later.
    benchmark::RegisterBenchmark((name + "/memcpy").c_str(),
                                 [bytes](benchmark::State& s) { runMemcpy(s, bytes, w, h); });
  }
  for (const V210Case& c : kV210Cases) {
    const std::string name = std::string(c.name) + size;
    benchmark::RegisterBenchmark(name.c_str(), [&c](benchmark::State& s) { runV210(s, c.fn, w, h); });
    // 16/6 bytes a pixel in, 2 out.
    const size_t bytes = (size_t(w) * h * 16 / 6 + size_t(w) * h * 2) / 2;
    benchmark::RegisterBenchmark((name + "/memcpy").c_str(),
                                 [bytes](benchmark::State& s) { runMemcpy(s, bytes, w, h); });
  }
  return true;
}();

}  // namespace

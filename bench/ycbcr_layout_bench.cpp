// The 4:2:2 repacking and the 4:2:0 / 4:2:2 / 4:1:1 structure changes, and
// the plane copy beside them, at 1920x1080 in pixels per second. Every plane
// is 64-byte aligned with a step rounded up to a multiple of 64, so the
// aligned twins and, where an export's estimate reaches its threshold, the
// streaming stores are taken.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>

#include "aligned_planes.h"
#include "ycbcr_layout/plane_copy.h"
#include "zorcc.h"

namespace {

// Each value fixes the number of planes and their sizes through Side::dims. The order of Cb and Cr
// is not part of it, since it does not change a size.
enum class Layout { Packed422, TwoPlane420, TwoPlane411, Planar422, Planar420, Planar411 };

// The planes of one side: luma, then one chroma plane (two-plane) or two.
struct Side : zorcc::bench::AlignedPlanes {
  // dims is static because it runs to build the argument of the base constructor, before there is
  // an object to call it on.
  Side(Layout layout, int32_t w, int32_t h) : AlignedPlanes(dims(layout, w, h), 7) {}
  // Gives {bytes per row, rows} for each plane, luma first. The divisions round down, so the sizes
  // are exact only when the width and height divide evenly, as 1920 and 1080 do here.
  static std::vector<Dims> dims(Layout layout, int32_t w, int32_t h) {
    switch (layout) {
      case Layout::Packed422: return {{2 * int64_t(w), h}};
      // One chroma row holds a two-byte pair for every two pixels and serves two luma rows: 1920
      // bytes by 540 rows for a 1920x1080 frame.
      case Layout::TwoPlane420: return {{w, h}, {w / 2 * 2, h / 2}};
      // One two-byte pair for every four pixels, at full height: 1920 / 4 * 2 = 960 bytes by 1080
      // rows.
      case Layout::TwoPlane411: return {{w, h}, {w / 4 * 2, h}};
      case Layout::Planar422: return {{w, h}, {w / 2, h}, {w / 2, h}};
      case Layout::Planar420: return {{w, h}, {w / 2, h / 2}, {w / 2, h / 2}};
      // Each chroma plane is 480 bytes wide at 1920. That is not a multiple of 64, so its step is
      // rounded up to 512, while the luma step stays 1920. This is why the wrappers below pass a
      // step for each plane.
      case Layout::Planar411: return {{w, h}, {w / 4, h}, {w / 4, h}};
    }
    // Reached only by a value outside the enumerators; it gives the function a return on that path
    // too.
    return {};
  }
};

using Call = std::function<StatusCode(Side& s, Side& d, RoiSize roi)>;

// Calls for each argument form (source form, destination form).
using C2C2 = StatusCode (*)(const uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);
using C2P3 = StatusCode (*)(const uint8_t*, int32_t, uint8_t* const*, const int32_t*, RoiSize);
using C2P2 = StatusCode (*)(const uint8_t*, int32_t, uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);
using P3C2 = StatusCode (*)(const uint8_t* const*, const int32_t*, uint8_t*, int32_t, RoiSize);
using P3P3 = StatusCode (*)(const uint8_t* const*, const int32_t*, uint8_t* const*, const int32_t*, RoiSize);
using P3P2 = StatusCode (*)(const uint8_t* const*, const int32_t*, uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);
using P2C2 = StatusCode (*)(const uint8_t*, int32_t, const uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);
using P2P3 = StatusCode (*)(const uint8_t*, int32_t, const uint8_t*, int32_t, uint8_t* const*, const int32_t*, RoiSize);

// The overloads of call turn an export into a Call, and the type of the function pointer alone
// picks the wrapper. An export whose signature matches none of the eight forms does not compile.
// Each lambda copies f, because the parameter is gone once call returns.
Call call(C2C2 f) {
  return [f](Side& s, Side& d, RoiSize r) { return f(s.cptr[0], s.steps[0], d.ptr[0], d.steps[0], r); };
}
Call call(C2P3 f) { return [f](Side& s, Side& d, RoiSize r) { return f(s.cptr[0], s.steps[0], d.ptr, d.steps, r); }; }
// Differs from the P2C2 form only in the const of the third argument, which is enough to keep the
// overloads apart. Luma and chroma go as separate pointer and step pairs, so d needs a two-plane
// layout.
Call call(C2P2 f) {
  return [f](Side& s, Side& d, RoiSize r) {
    return f(s.cptr[0], s.steps[0], d.ptr[0], d.steps[0], d.ptr[1], d.steps[1], r);
  };
}
// Hands over the whole pointer and step arrays, so s needs a layout with three planes.
Call call(P3C2 f) { return [f](Side& s, Side& d, RoiSize r) { return f(s.cptr, s.steps, d.ptr[0], d.steps[0], r); }; }
Call call(P3P3 f) { return [f](Side& s, Side& d, RoiSize r) { return f(s.cptr, s.steps, d.ptr, d.steps, r); }; }
Call call(P3P2 f) {
  return [f](Side& s, Side& d, RoiSize r) { return f(s.cptr, s.steps, d.ptr[0], d.steps[0], d.ptr[1], d.steps[1], r); };
}
Call call(P2C2 f) {
  return [f](Side& s, Side& d, RoiSize r) {
    return f(s.cptr[0], s.steps[0], s.cptr[1], s.steps[1], d.ptr[0], d.steps[0], r);
  };
}
Call call(P2P3 f) {
  return [f](Side& s, Side& d, RoiSize r) { return f(s.cptr[0], s.steps[0], s.cptr[1], s.steps[1], d.ptr, d.steps, r); };
}

struct Case {
  const char* name;
  // Written by hand for each case. The overload settles how many planes are passed, but nothing
  // compares these layouts with what the export reads and writes, so a wrong entry would still
  // compile.
  Layout src, dst;
  Call run;
};

// The name is the export's own with its first four characters skipped: zoriYCbCr422_8u_C2P3R
// becomes YCbCr422_8u_C2P3R. It points into a string literal, so it lasts as long as the program.
// The layouts are given without their Layout:: prefix, which the macro adds.
#define LAYOUT_CASE(f, src, dst) \
  { #f + 4, Layout::src, Layout::dst, call(f) }

const Case kCases[] = {
    // 4:2:2 repacking
    LAYOUT_CASE(zoriCbYCr422ToYCbCr422_8u_C2P3R, Packed422, Planar422),
    LAYOUT_CASE(zoriCbYCr422ToYCbCr422_8u_C2R, Packed422, Packed422),
    LAYOUT_CASE(zoriYCbCr422ToCbYCr422_8u_C2R, Packed422, Packed422),
    LAYOUT_CASE(zoriYCbCr422ToCbYCr422_8u_P3C2R, Planar422, Packed422),
    LAYOUT_CASE(zoriYCbCr422ToYCrCb422_8u_C2R, Packed422, Packed422),
    LAYOUT_CASE(zoriYCbCr422ToYCrCb422_8u_P3C2R, Planar422, Packed422),
    LAYOUT_CASE(zoriYCbCr422_8u_C2P3R, Packed422, Planar422),
    LAYOUT_CASE(zoriYCbCr422_8u_P3C2R, Planar422, Packed422),
    LAYOUT_CASE(zoriYCrCb422ToYCbCr422_8u_C2P3R, Packed422, Planar422),
    // 4:2:2 to 4:2:0 and 4:1:1
    LAYOUT_CASE(zoriCbYCr422ToYCbCr411_8u_C2P3R, Packed422, Planar411),
    LAYOUT_CASE(zoriCbYCr422ToYCbCr420_8u_C2P2R, Packed422, TwoPlane420),
    LAYOUT_CASE(zoriCbYCr422ToYCbCr420_8u_C2P3R, Packed422, Planar420),
    LAYOUT_CASE(zoriCbYCr422ToYCrCb420_8u_C2P3R, Packed422, Planar420),
    LAYOUT_CASE(zoriYCbCr422ToYCbCr411_8u_C2P2R, Packed422, TwoPlane411),
    LAYOUT_CASE(zoriYCbCr422ToYCbCr411_8u_C2P3R, Packed422, Planar411),
    LAYOUT_CASE(zoriYCbCr422ToYCbCr411_8u_P3P2R, Planar422, TwoPlane411),
    LAYOUT_CASE(zoriYCbCr422ToYCbCr411_8u_P3R, Planar422, Planar411),
    LAYOUT_CASE(zoriYCbCr422ToYCbCr420_8u_C2P2R, Packed422, TwoPlane420),
    LAYOUT_CASE(zoriYCbCr422ToYCbCr420_8u_C2P3R, Packed422, Planar420),
    LAYOUT_CASE(zoriYCbCr422ToYCbCr420_8u_P3P2R, Planar422, TwoPlane420),
    LAYOUT_CASE(zoriYCbCr422ToYCbCr420_8u_P3R, Planar422, Planar420),
    LAYOUT_CASE(zoriYCbCr422ToYCrCb420_8u_C2P2R, Packed422, TwoPlane420),
    LAYOUT_CASE(zoriYCbCr422ToYCrCb420_8u_C2P3R, Packed422, Planar420),
    LAYOUT_CASE(zoriYCrCb422ToYCbCr411_8u_C2P3R, Packed422, Planar411),
    LAYOUT_CASE(zoriYCrCb422ToYCbCr420_8u_C2P3R, Packed422, Planar420),
    // 4:2:0 to 4:2:2, 4:1:1 and 4:2:0
    LAYOUT_CASE(zoriYCbCr420ToCbYCr422_8u_P2C2R, TwoPlane420, Packed422),
    LAYOUT_CASE(zoriYCbCr420ToYCbCr411_8u_P2P3R, TwoPlane420, Planar411),
    LAYOUT_CASE(zoriYCbCr420ToYCbCr411_8u_P3P2R, Planar420, TwoPlane411),
    LAYOUT_CASE(zoriYCbCr420ToYCbCr422_8u_P2C2R, TwoPlane420, Packed422),
    LAYOUT_CASE(zoriYCbCr420ToYCbCr422_8u_P2P3R, TwoPlane420, Planar422),
    LAYOUT_CASE(zoriYCbCr420ToYCbCr422_8u_P3R, Planar420, Planar422),
    LAYOUT_CASE(zoriYCbCr420ToYCrCb420_8u_P2P3R, TwoPlane420, Planar420),
    LAYOUT_CASE(zoriYCbCr420_8u_P2P3R, TwoPlane420, Planar420),
    LAYOUT_CASE(zoriYCbCr420_8u_P3P2R, Planar420, TwoPlane420),
    LAYOUT_CASE(zoriYCrCb420ToCbYCr422_8u_P3C2R, Planar420, Packed422),
    LAYOUT_CASE(zoriYCrCb420ToYCbCr411_8u_P3P2R, Planar420, TwoPlane411),
    LAYOUT_CASE(zoriYCrCb420ToYCbCr420_8u_P3P2R, Planar420, TwoPlane420),
    LAYOUT_CASE(zoriYCrCb420ToYCbCr422_8u_P3C2R, Planar420, Packed422),
    LAYOUT_CASE(zoriYCrCb420ToYCbCr422_8u_P3R, Planar420, Planar422),
    // 4:1:1 to 4:2:0, 4:2:2 and 4:1:1
    LAYOUT_CASE(zoriYCbCr411ToYCbCr420_8u_P2P3R, TwoPlane411, Planar420),
    LAYOUT_CASE(zoriYCbCr411ToYCrCb420_8u_P2P3R, TwoPlane411, Planar420),
    LAYOUT_CASE(zoriYCbCr411ToYCbCr420_8u_P3P2R, Planar411, TwoPlane420),
    LAYOUT_CASE(zoriYCbCr411ToYCbCr420_8u_P3R, Planar411, Planar420),
    LAYOUT_CASE(zoriYCbCr411ToYCbCr422_8u_P2C2R, TwoPlane411, Packed422),
    LAYOUT_CASE(zoriYCbCr411ToYCbCr422_8u_P2P3R, TwoPlane411, Planar422),
    LAYOUT_CASE(zoriYCbCr411ToYCbCr422_8u_P3C2R, Planar411, Packed422),
    LAYOUT_CASE(zoriYCbCr411ToYCrCb422_8u_P3C2R, Planar411, Packed422),
    LAYOUT_CASE(zoriYCbCr411ToYCbCr422_8u_P3R, Planar411, Planar422),
    LAYOUT_CASE(zoriYCbCr411ToYCrCb422_8u_P3R, Planar411, Planar422),
    LAYOUT_CASE(zoriYCbCr411_8u_P2P3R, TwoPlane411, Planar411),
    LAYOUT_CASE(zoriYCbCr411_8u_P3P2R, Planar411, TwoPlane411),
};

// The width is a multiple of 4 and the height is even, so none of the chroma sizes in Side::dims
// loses a remainder.
constexpr int32_t kWidth = 1920, kHeight = 1080;

void run(benchmark::State& state, const Case& c) {
  // Allocated once outside the loop, so the calls of one run work on the same buffers and the
  // set-up is not timed.
  Side src(c.src, kWidth, kHeight), dst(c.dst, kWidth, kHeight);
  const RoiSize roi{kWidth, kHeight};
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.run(src, dst, roi));
    benchmark::ClobberMemory();
  }
  // Counts luma positions, not bytes, so the rates of different layouts compare directly even
  // though they move different amounts of data.
  state.counters["px/s"] =
      benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
}

// The luma plane of a 1920x1080 image through the plane copy.
void BM_CopyPlane8u(benchmark::State& state) {
  // The chroma planes are allocated as well but stay unused; only plane 0 of each side is copied.
  Side src(Layout::Planar420, kWidth, kHeight), dst(Layout::Planar420, kWidth, kHeight);
  for (auto _ : state) {
    benchmark::DoNotOptimize(zorcc::CopyPlane8u(src.cptr[0], src.steps[0], dst.ptr[0], dst.steps[0], {kWidth, kHeight}));
    benchmark::ClobberMemory();
  }
  state.counters["px/s"] =
      benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CopyPlane8u);

// Runs during static initialisation and must follow kCases, whose std::function members are also
// built then. The registered lambdas keep a reference into kCases, which outlives them all being
// run from main.
const bool kRegistered = [] {
  for (const Case& c : kCases) {
    const std::string name = std::string(c.name) + "/1920x1080";
    benchmark::RegisterBenchmark(name.c_str(), [&c](benchmark::State& s) { run(s, c); });
  }
  return true;
}();

}  // namespace

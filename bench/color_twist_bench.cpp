// Color twist: every export at 1920x1080, in pixels per second (items).
// Planes are 64-byte aligned with steps that are multiples of 64 (so the
// three-channel float twist goes row by row unless its rows are contiguous,
// and it streams its stores at this size).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "aligned_planes.h"
#include "zorcc.h"

namespace {

constexpr int32_t kW = 1920, kH = 1080;

// Three planes of `rowBytes` per row (the pixel-order forms use plane 0);
// float planes hold samples in 0..1.
struct Planes : zorcc::bench::AlignedPlanes {
  // All three planes have the same row size, so the base's single `step` holds for each of them.
  // That matters because the planar exports take one step for all planes.
  Planes(int64_t rowBytes, bool floats) : AlignedPlanes(std::vector<Dims>(3, Dims{rowBytes, kH}), 1) {
    // Whole steps are covered, padding included. Steps are multiples of 64, so the byte count
    // divides evenly into floats.
    const size_t bytes = size_t(step) * kH;
    for (int i = 0; floats && i < 3; ++i) {
      float* f = reinterpret_cast<float*>(ptr[i]);
      // Each float is made from the first of its own four bytes, which is read before being
      // overwritten. The low 7 bits over 128 give 0 to 127/128: a byte of 200 becomes 72 / 128 =
      // 0.5625.
      for (size_t k = 0; k < bytes / 4; ++k) f[k] = float(ptr[i][k * 4] & 127) / 128.0f;
    }
  }
  template <typename T>
  T* as(int i = 0) {
    return reinterpret_cast<T*>(ptr[i]);
  }
  template <typename T>
  void planes(T* out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = as<T>(i);
  }
};

// Each row holds three weights and a constant. The weights of the first row sum to 1 and those of
// the others to 0, so an 8-bit grey of (100, 100, 100) maps to about (100, 128, 128).
const float kTwist[3][4] = {
    {0.299f, 0.587f, 0.114f, 0.0f}, {-0.168736f, -0.331264f, 0.5f, 128.0f}, {0.5f, -0.418688f, -0.081312f, 128.0f}};
// The four-channel export reads a fourth row, which kTwist does not have, so it needs a matrix of
// its own.
const float kTwist4[4][4] = {{0.299f, 0.587f, 0.114f, 0.0f},
                             {-0.168736f, -0.331264f, 0.5f, 0.25f},
                             {0.5f, -0.418688f, -0.081312f, 0.25f},
                             {0.0f, 0.0f, 0.0f, 1.0f}};

using Call = StatusCode (*)(Planes& src, Planes& dst, RoiSize roi);

struct Case {
  const char* name;
  // Pixel-order cases count all channels (12 for three floats), planar ones a single sample (4).
  // Planes are sized from this, so it must match the export.
  int bytesPerPixel;  // of each plane
  bool floats;
  Call call;
};

// The export is a template argument, so each instantiation is an ordinary function with the Call
// signature and can sit in the table without a capture.
template <typename T, StatusCode (*F)(const T*, int32_t, T*, int32_t, RoiSize, const float (*)[4])>
StatusCode separate(Planes& s, Planes& d, RoiSize r) {
  return F(s.as<T>(), s.step, d.as<T>(), d.step, r, kTwist);
}
// Only the destination is used, as both input and output. Nothing restores it between iterations,
// so each call twists the result of the one before.
template <typename T, StatusCode (*F)(T*, int32_t, RoiSize, const float (*)[4])>
StatusCode inPlace(Planes&, Planes& d, RoiSize r) {
  return F(d.as<T>(), d.step, r, kTwist);
}
template <typename T, StatusCode (*F)(const T* const*, int32_t, T* const*, int32_t, RoiSize, const float (*)[4])>
StatusCode planar(Planes& s, Planes& d, RoiSize r) {
  const T* sp[3] = {s.as<T>(0), s.as<T>(1), s.as<T>(2)};
  T* dp[3];
  d.planes(dp);
  return F(sp, s.step, dp, d.step, r, kTwist);
}
// In place like inPlace, but the pointers to all three planes are gathered first, on every call.
// The cost is three address copies against a whole image.
template <typename T, StatusCode (*F)(T* const*, int32_t, RoiSize, const float (*)[4])>
StatusCode planarInPlace(Planes&, Planes& d, RoiSize r) {
  T* dp[3];
  d.planes(dp);
  return F(dp, d.step, r, kTwist);
}
StatusCode fourByFour(Planes& s, Planes& d, RoiSize r) {
  return zoriColorTwist_32f_C4R(s.as<float>(), s.step, d.as<float>(), d.step, r, kTwist4);
}

// Expands to six cases for one integer type. Code is both pasted into the export's name and turned
// into text; Size is the bytes per sample. With (uint16_t, 16u, 2) the first entry is
// ColorTwist32f_16u_C3R at 6 bytes per pixel. `floats` is false, so the planes keep their random
// bytes.
#define ZORCC_TWIST_CASES(T, Code, Size)                                                                \
  {"ColorTwist32f_" #Code "_C3R", 3 * Size, false, separate<T, zoriColorTwist32f_##Code##_C3R>},        \
      {"ColorTwist32f_" #Code "_C3IR", 3 * Size, false, inPlace<T, zoriColorTwist32f_##Code##_C3IR>},   \
      {"ColorTwist32f_" #Code "_AC4R", 4 * Size, false, separate<T, zoriColorTwist32f_##Code##_AC4R>},  \
      {"ColorTwist32f_" #Code "_AC4IR", 4 * Size, false, inPlace<T, zoriColorTwist32f_##Code##_AC4IR>}, \
      {"ColorTwist32f_" #Code "_P3R", Size, false, planar<T, zoriColorTwist32f_##Code##_P3R>}, {        \
    "ColorTwist32f_" #Code "_IP3R", Size, false, planarInPlace<T, zoriColorTwist32f_##Code##_IP3R>      \
  }

const Case kCases[] = {
    ZORCC_TWIST_CASES(uint8_t, 8u, 1),
    ZORCC_TWIST_CASES(uint16_t, 16u, 2),
    ZORCC_TWIST_CASES(int16_t, 16s, 2),
    {"ColorTwist_32f_C3R", 12, true, separate<float, zoriColorTwist_32f_C3R>},
    {"ColorTwist_32f_C3IR", 12, true, inPlace<float, zoriColorTwist_32f_C3IR>},
    {"ColorTwist_32f_AC4R", 16, true, separate<float, zoriColorTwist_32f_AC4R>},
    {"ColorTwist_32f_AC4IR", 16, true, inPlace<float, zoriColorTwist_32f_AC4IR>},
    {"ColorTwist_32f_P3R", 4, true, planar<float, zoriColorTwist_32f_P3R>},
    {"ColorTwist_32f_IP3R", 4, true, planarInPlace<float, zoriColorTwist_32f_IP3R>},
    {"ColorTwist_32f_C4R", 16, true, fourByFour},
};

#undef ZORCC_TWIST_CASES

void run(benchmark::State& state, const Case& c) {
  // The destination gets the same float treatment as the source because the in-place cases read it
  // as input. At 1920 pixels each row size is already a multiple of 64 (12 bytes per pixel give
  // 23040), so the step equals the row size and the rows are contiguous.
  Planes src(int64_t(kW) * c.bytesPerPixel, c.floats), dst(int64_t(kW) * c.bytesPerPixel, c.floats);
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.call(src, dst, {kW, kH}));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

const bool kRegistered = [] {
  for (const Case& c : kCases)
    benchmark::RegisterBenchmark((std::string(c.name) + "/1920x1080").c_str(), [&c](benchmark::State& s) {
      // `c` refers to an entry of the static table, so the reference is still good when the
      // benchmark runs after registration.
      run(s, c);
    })->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace

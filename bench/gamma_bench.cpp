// The gamma exports at 1920x1080 in pixels per second (float samples over
// the range 0..1),
// beside a memcpy of the bytes one call reads and writes ((source +
// destination) / 2, the floor), and three ways of looking 8-bit samples up
// in a 256-entry table: one lookup a sample, one lookup of the pair table a
// pair of samples (the library's unrolled rows), and sixteen byte shuffles
// of 16-entry pieces a 16-byte block.
#include <benchmark/benchmark.h>
#include <tmmintrin.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "aligned_planes.h"
#include "support/random.h"
#include "tone/gamma_kernels.h"
#include "zorcc.h"

namespace {

// Times the forward and inverse gamma exports for 8-bit, 16-bit and float images, then compares
// three ways of doing the 8-bit table lookup. Exports with different signatures are wrapped in
// closures of one shape, collected in lists that are built once and live to the end of the
// program. Static registration walks those lists and keeps references to their entries. Integer
// and float cases have separate runners, because the float one restores its destination before
// each call. The lookup runs also compare their output with a plain table lookup.
constexpr int32_t kWidth = 1920, kHeight = 1080;

// Three planes of `rowBytes` per row (step rounded up to 64) of random data.
struct Planes : zorcc::bench::AlignedPlanes {
  // Three equal planes are allocated for each form; the interleaved forms use plane 0 only.
  Planes(int64_t rowBytes, int32_t rows) : AlignedPlanes(std::vector<Dims>(3, Dims{rowBytes, rows}), 1) {}
  template <typename T>
  T* as(int i) {
    return reinterpret_cast<T*>(ptr[i]);
  }
  // Taking a reference to an array of exactly three pointers lets the compiler reject one of
  // another length.
  template <typename T>
  void planes(T* (&out)[3]) {
    for (int i = 0; i < 3; ++i) out[i] = as<T>(i);
  }
};

// C3 and AC4 interleave three or four samples per pixel in one plane; P3 holds one sample per
// pixel in each of three planes.
enum class Form { C3, AC4, P3 };

struct Case {
  std::string name;
  int sampleBytes;
  Form form;
  bool inPlace;
  // In-place exports share this signature too: they ignore src and work on dst.
  std::function<StatusCode(Planes& src, Planes& dst, RoiSize roi)> call;
};

// Bytes in one row of one plane. For 16u AC4 that is 1920 * 2 * 4 = 15360; a P3 plane counts one
// sample per pixel, so 16u gives 3840.
int64_t rowBytes(const Case& c) {
  return int64_t(kWidth) * c.sampleBytes * (c.form == Form::C3 ? 3 : c.form == Form::AC4 ? 4 : 1);
}

// Adds the six forms of one direction and depth. T fixes both the pointer types and the sample
// size, and the closures copy the function pointers because they outlive this call.
template <typename T>
void addCases(std::vector<Case>& out, const char* dir, const char* depth,
              StatusCode (*c3)(const T*, int32_t, T*, int32_t, RoiSize), StatusCode (*c3i)(T*, int32_t, RoiSize),
              StatusCode (*ac4)(const T*, int32_t, T*, int32_t, RoiSize), StatusCode (*ac4i)(T*, int32_t, RoiSize),
              StatusCode (*p3)(const T* const[3], int32_t, T* const[3], int32_t, RoiSize),
              StatusCode (*ip3)(T* const[3], int32_t, RoiSize)) {
  const std::string base = std::string(dir) + "_" + depth + "_";
  const int b = int(sizeof(T));
  // C3R and AC4R have the same function type, as do C3IR and AC4IR, so the compiler can't catch a
  // swapped pair of arguments; the order must follow the parameter list.
  out.push_back({base + "C3R", b, Form::C3, false,
                 [c3](Planes& s, Planes& d, RoiSize r) { return c3(s.as<T>(0), s.step, d.as<T>(0), d.step, r); }});
  out.push_back(
      {base + "C3IR", b, Form::C3, true, [c3i](Planes&, Planes& d, RoiSize r) { return c3i(d.as<T>(0), d.step, r); }});
  out.push_back({base + "AC4R", b, Form::AC4, false,
                 [ac4](Planes& s, Planes& d, RoiSize r) { return ac4(s.as<T>(0), s.step, d.as<T>(0), d.step, r); }});
  out.push_back({base + "AC4IR", b, Form::AC4, true,
                 [ac4i](Planes&, Planes& d, RoiSize r) { return ac4i(d.as<T>(0), d.step, r); }});
  out.push_back({base + "P3R", b, Form::P3, false, [p3](Planes& s, Planes& d, RoiSize r) {
                   T* sp[3];
                   T* dp[3];
                   s.planes(sp);
                   d.planes(dp);
                   return p3(sp, s.step, dp, d.step, r);
                 }});
  out.push_back({base + "IP3R", b, Form::P3, true, [ip3](Planes&, Planes& d, RoiSize r) {
                   T* dp[3];
                   d.planes(dp);
                   return ip3(dp, d.step, r);
                 }});
}

// Built on first use and not changed afterwards. Registered benchmarks hold references to the
// elements, so adding to the vector later could leave them dangling.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    addCases<uint8_t>(v, "GammaFwd", "8u", zoriGammaFwd_8u_C3R, zoriGammaFwd_8u_C3IR, zoriGammaFwd_8u_AC4R,
                      zoriGammaFwd_8u_AC4IR, zoriGammaFwd_8u_P3R, zoriGammaFwd_8u_IP3R);
    addCases<uint16_t>(v, "GammaFwd", "16u", zoriGammaFwd_16u_C3R, zoriGammaFwd_16u_C3IR, zoriGammaFwd_16u_AC4R,
                       zoriGammaFwd_16u_AC4IR, zoriGammaFwd_16u_P3R, zoriGammaFwd_16u_IP3R);
    addCases<uint8_t>(v, "GammaInv", "8u", zoriGammaInv_8u_C3R, zoriGammaInv_8u_C3IR, zoriGammaInv_8u_AC4R,
                      zoriGammaInv_8u_AC4IR, zoriGammaInv_8u_P3R, zoriGammaInv_8u_IP3R);
    addCases<uint16_t>(v, "GammaInv", "16u", zoriGammaInv_16u_C3R, zoriGammaInv_16u_C3IR, zoriGammaInv_16u_AC4R,
                       zoriGammaInv_16u_AC4IR, zoriGammaInv_16u_P3R, zoriGammaInv_16u_IP3R);
    return v;
  }();
  return all;
}

void setPixels(benchmark::State& state) {
  // The counter is given the pixels of one iteration; this flag makes the library multiply by the
  // iteration count and divide by the elapsed time.
  state.counters["px/s"] = benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
}

// Buffers are set up once, outside the timing. In-place forms get dst back as the previous
// iteration left it, so from the second iteration on they map their own output.
void runExport(benchmark::State& state, const Case& c) {
  Planes src(rowBytes(c), kHeight), dst(rowBytes(c), kHeight);
  const RoiSize roi{kWidth, kHeight};
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.call(src, dst, roi));
    benchmark::ClobberMemory();
  }
  setPixels(state);
}

// The floor of an export: (source + destination bytes) / 2 copied, which is
// the whole region for every form (in place reads and writes it once).
void runFloor(benchmark::State& state, int64_t bytes) {
  // Filling both buffers touches their pages before the loop, so page faults stay out of the
  // timing.
  std::vector<uint8_t> a(size_t(bytes), 1), b(size_t(bytes), 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::ClobberMemory();
  }
  setPixels(state);
}

// ---------------------------------------------------------------------------
// Float samples over the range 0..1.

struct FloatCase {
  std::string name;
  Form form;
  std::function<StatusCode(Planes& src, Planes& dst, RoiSize roi)> call;
};

using FloatOut = StatusCode (*)(const float*, int32_t, float*, int32_t, RoiSize, float, float);
using FloatIn = StatusCode (*)(float*, int32_t, RoiSize, float, float);
using FloatP3 = StatusCode (*)(const float* const[3], int32_t, float* const[3], int32_t, RoiSize, float, float);
using FloatIP3 = StatusCode (*)(float* const[3], int32_t, RoiSize, float, float);

// The planar pointers come before the AC4 ones here, unlike in addCases. C3R and AC4R share the
// type FloatOut, and the in-place pair FloatIn, so swapping them would compile and put results
// under the wrong name.
void addFloatCases(std::vector<FloatCase>& out, const char* dir, FloatOut c3, FloatIn c3i, FloatP3 p3, FloatIP3 ip3,
                   FloatOut ac4, FloatIn ac4i) {
  const std::string base = std::string(dir) + "_32f_";
  out.push_back({base + "C3R", Form::C3, [c3](Planes& s, Planes& d, RoiSize r) {
                   // The last two arguments give the sample range 0..1, which matches what
                   // fillUnit produces.
                   return c3(s.as<float>(0), s.step, d.as<float>(0), d.step, r, 0.0f, 1.0f);
                 }});
  out.push_back({base + "C3IR", Form::C3,
                 [c3i](Planes&, Planes& d, RoiSize r) { return c3i(d.as<float>(0), d.step, r, 0.0f, 1.0f); }});
  out.push_back({base + "P3R", Form::P3, [p3](Planes& s, Planes& d, RoiSize r) {
                   float* sp[3];
                   float* dp[3];
                   s.planes(sp);
                   d.planes(dp);
                   return p3(sp, s.step, dp, d.step, r, 0.0f, 1.0f);
                 }});
  out.push_back({base + "IP3R", Form::P3, [ip3](Planes&, Planes& d, RoiSize r) {
                   float* dp[3];
                   d.planes(dp);
                   return ip3(dp, d.step, r, 0.0f, 1.0f);
                 }});
  out.push_back({base + "AC4R", Form::AC4, [ac4](Planes& s, Planes& d, RoiSize r) {
                   return ac4(s.as<float>(0), s.step, d.as<float>(0), d.step, r, 0.0f, 1.0f);
                 }});
  out.push_back({base + "AC4IR", Form::AC4,
                 [ac4i](Planes&, Planes& d, RoiSize r) { return ac4i(d.as<float>(0), d.step, r, 0.0f, 1.0f); }});
}

// Same lifetime rule as cases(): the registered lambdas refer to these elements.
const std::vector<FloatCase>& floatCases() {
  static const std::vector<FloatCase> all = [] {
    std::vector<FloatCase> v;
    addFloatCases(v, "GammaFwd", zoriGammaFwd_32f_C3R, zoriGammaFwd_32f_C3IR, zoriGammaFwd_32f_P3R,
                  zoriGammaFwd_32f_IP3R, zoriGammaFwd_32f_AC4R, zoriGammaFwd_32f_AC4IR);
    addFloatCases(v, "GammaInv", zoriGammaInv_32f_C3R, zoriGammaInv_32f_C3IR, zoriGammaInv_32f_P3R,
                  zoriGammaInv_32f_IP3R, zoriGammaInv_32f_AC4R, zoriGammaInv_32f_AC4IR);
    return v;
  }();
  return all;
}

// Uniform samples in [0, 1) in every plane.
void fillUnit(Planes& p, int32_t rows) {
  zorcc::test::Rng rng(9);
  for (int i = 0; i < 3; ++i) {
    float* f = p.as<float>(i);
    // Covers the row padding as well, since step / 4 counts the floats of a full step. Scaling a
    // 24-bit integer by 2^-24 is exact, so 3 * 2^22 gives 0.75 and 1 is never reached.
    for (size_t k = 0; k < size_t(p.step) / 4 * size_t(rows); ++k) f[k] = float(rng.next() >> 40) * 0x1p-24f;
  }
}

void runFloatExport(benchmark::State& state, const FloatCase& c) {
  const int64_t bytes = int64_t(kWidth) * 4 * (c.form == Form::C3 ? 3 : c.form == Form::AC4 ? 4 : 1);
  // fresh is the untouched copy from which dst is restored; src serves the out-of-place forms.
  Planes src(bytes, kHeight), dst(bytes, kHeight), fresh(bytes, kHeight);
  fillUnit(src, kHeight);
  fillUnit(fresh, kHeight);
  const RoiSize roi{kWidth, kHeight};
  for (auto _ : state) {
    // In-place forms would otherwise work on their own results.
    state.PauseTiming();
    // Copies whole planes, padding included, for each form, so out-of-place calls also start with
    // a dst that has just been written.
    for (int i = 0; i < 3; ++i) std::memcpy(dst.ptr[i], fresh.ptr[i], size_t(dst.step) * kHeight);
    state.ResumeTiming();
    benchmark::DoNotOptimize(c.call(src, dst, roi));
    benchmark::ClobberMemory();
  }
  setPixels(state);
}

// ---------------------------------------------------------------------------
// Ways of looking 8-bit samples up, over the bytes of one 8-bit C3 frame.

constexpr size_t kLookupBytes = size_t(kWidth) * kHeight * 3;

// Handles eight samples per outer step with no tail loop, so n must be a multiple of 8. A frame's
// 6,220,800 bytes are.
void lookupBySample(const uint8_t* s, uint8_t* d, size_t n, const uint8_t* table) {
  for (size_t i = 0; i < n; i += 8)
    for (size_t k = 0; k < 8; ++k) d[i + k] = table[s[i + k]];
}

// Takes no table argument: the forward lookup comes from the library's own kernel header, and the
// row function is the one named there.
void lookupByPair(const uint8_t* s, uint8_t* d, size_t n) {
  const zorcc::gamma::Lookup<uint8_t> lookup = zorcc::gamma::lookupOf<uint8_t, zorcc::gamma::Direction::Fwd>();
  zorcc::gamma::rowUnrolled(s, d, int64_t(n), lookup);
}

// Sixteen 16-entry pieces: the lanes whose high nibble is k take piece k
// (x ^ 16k is below 16 there; adding 0x70 with saturation sets bit 7, which
// zeroes a shuffle lane, everywhere else).
void lookupByShuffle(const uint8_t* s, uint8_t* d, size_t n, const uint8_t* table) {
  __m128i piece[16];
  // Reads 256 bytes in all; piece k holds the entries for samples 16k to 16k + 15.
  for (int k = 0; k < 16; ++k) piece[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table + 16 * k));
  const __m128i bias = _mm_set1_epi8(0x70), sixteen = _mm_set1_epi8(16);
  // No tail here either: n must be a multiple of 16, or the last load and store run past the
  // buffers.
  for (size_t i = 0; i < n; i += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i r = _mm_shuffle_epi8(piece[0], _mm_adds_epu8(x, bias));
    for (int k = 1; k < 16; ++k) {
      // After k steps x is the sample minus 16k, modulo 256. Sample 0x23 gives 0x93 and 0x83 after
      // the bias for pieces 0 and 1, both zeroed; for piece 2 it gives 0x73, whose low nibble
      // picks entry 3, table[0x23]. For piece 3 it wraps to 0xF3, saturates to 0xFF and is zeroed
      // again.
      x = _mm_sub_epi8(x, sixteen);
      // OR is enough to merge, since each lane is nonzero for at most one piece.
      r = _mm_or_si128(r, _mm_shuffle_epi8(piece[k], _mm_adds_epu8(x, bias)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), r);
  }
}

// Runs any callable taking source, destination and length. The expected bytes come from the
// forward 8-bit table, so a lookup for another table would be reported as an error.
template <typename Lookup>
void runLookup(benchmark::State& state, Lookup lookup) {
  std::vector<uint8_t> src(kLookupBytes), dst(kLookupBytes), want(kLookupBytes);
  zorcc::test::fillRandom(src.data(), src.size(), 7);
  lookupBySample(src.data(), want.data(), src.size(), zorcc::GammaFwdTable8u.data());
  for (auto _ : state) {
    lookup(src.data(), dst.data(), src.size());
    benchmark::ClobberMemory();
  }
  // Compared once after the loop, so the check costs no measured time.
  if (dst != want) state.SkipWithError("the lookup gives other bytes");
  setPixels(state);
}

const bool kRegistered = [] {
  const std::string size = "/1920x1080";
  for (const Case& c : cases())
    benchmark::RegisterBenchmark((c.name + size).c_str(), [&c](benchmark::State& s) { runExport(s, c); });
  for (const FloatCase& c : floatCases())
    benchmark::RegisterBenchmark((c.name + size).c_str(), [&c](benchmark::State& s) { runFloatExport(s, c); });
  // Bytes per pixel, used as the copy size since source and destination have the same format. P3
  // forms move as many bytes as C3, so they have no floor of their own.
  for (const auto& [name, bytes] : {std::pair{"8u_C3", 3}, std::pair{"8u_AC4", 4}, std::pair{"16u_C3", 6},
                                    std::pair{"16u_AC4", 8}, std::pair{"32f_C3", 12}, std::pair{"32f_AC4", 16}}) {
    // A plain variable, because lambdas can't capture structured bindings before C++20.
    const int64_t total = int64_t(kWidth) * kHeight * bytes;
    std::string floorName = "GammaFloor_";
    floorName += name;
    floorName += size;
    floorName += "/memcpy";
    benchmark::RegisterBenchmark(floorName.c_str(), [total](benchmark::State& s) { runFloor(s, total); });
  }
  const uint8_t* table = zorcc::GammaFwdTable8u.data();
  benchmark::RegisterBenchmark(("GammaLookup8u" + size + "/by_sample").c_str(), [table](benchmark::State& s) {
    // The inner lambda binds the table, giving the three-argument shape runLookup calls;
    // lookupByPair already has that shape and is passed directly.
    runLookup(s, [table](const uint8_t* a, uint8_t* b, size_t n) { lookupBySample(a, b, n, table); });
  });
  benchmark::RegisterBenchmark(("GammaLookup8u" + size + "/by_pair").c_str(),
                               [](benchmark::State& s) { runLookup(s, lookupByPair); });
  benchmark::RegisterBenchmark(("GammaLookup8u" + size + "/by_shuffle").c_str(), [table](benchmark::State& s) {
    runLookup(s, [table](const uint8_t* a, uint8_t* b, size_t n) { lookupByShuffle(a, b, n, table); });
  });
  return true;
}();

}  // namespace

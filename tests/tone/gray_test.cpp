// Color to gray: every export against a per-pixel model written from the
// definitions (which form covers which columns for 8u), over widths that
// reach every block and tail, guarded planes top-down and bottom-up; the
// 8-bit forms exhaustively in block and tail positions; the rounding of the
// 16-bit forms in the caller's rounding mode; the check order.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/fp_control.h"
#include "support/alloc_counter.h"
#include "support/call_plane.h"
#include "support/check_order.h"
#include "support/random.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc {
namespace {

using test::CallPlane;
using test::Flush;
using test::PlaneShape;
using test::Rng;

// ---------------------------------------------------------------------------
// Models
// ---------------------------------------------------------------------------

struct Q15 {
  uint32_t q0, q1, q2;
};

// trunc(w * 32768 + 0.5) in double, low 16 bits; a value outside the int32
// range (NaN included) converts to INT32_MIN, whose low 16 bits are 0.
uint32_t q15Of(float w) {
  const double x = double(w) * 32768.0 + 0.5;
  if (std::isnan(x) || x >= 2147483648.0 || x <= -2147483649.0) return 0;
  return uint32_t(int64_t(std::trunc(x))) & 0xFFFFu;
}
Q15 q15Of(const float* w) {
  if (w == nullptr) return {9798, 19235, 3736};
  return {q15Of(w[0]), q15Of(w[1]), q15Of(w[2])};
}

// Block form: every term floored on its own, the sum saturated at 65535 and
// taken as a signed 16-bit value, shifted by 7, clamped to a byte.
int block8u(uint32_t c0, uint32_t c1, uint32_t c2, Q15 q) {
  uint32_t sum = (c0 * q.q0) / 256 + (c1 * q.q1) / 256 + (c2 * q.q2) / 256 + 64;
  if (sum > 65535) sum = 65535;
  const int s = int(int16_t(uint16_t(sum))) >> 7;
  return s < 0 ? 0 : s > 255 ? 255 : s;
}
// Tail form: one rounding of the exact sum, low 8 bits.
int tail8u(uint32_t c0, uint32_t c1, uint32_t c2, Q15 q) {
  return int(((c0 * q.q0 + c1 * q.q1 + c2 * q.q2 + 16384u) >> 15) & 255u);
}
// Which pixels of a row take the block form.
bool blockColumn8u(int32_t x, int32_t width, int channels) {
  return x < (channels == 3 ? (width & ~7) + (width & 4) : width & ~7);
}

enum class Mode { Nearest, Down, Up, TowardZero };

// A float rounded to an integer by `mode`, ties to even; NaN and values
// outside the int32 range give INT32_MIN.
int64_t roundBy(float v, Mode mode) {
  if (std::isnan(v) || v >= 2147483648.0f || v < -2147483648.0f) return INT32_MIN;
  const double d = v, f = std::floor(d), frac = d - f;
  switch (mode) {
    case Mode::Down:
      return int64_t(f);
    case Mode::Up:
      return int64_t(std::ceil(d));
    case Mode::TowardZero:
      return int64_t(std::trunc(d));
    case Mode::Nearest:
      break;
  }
  if (frac > 0.5) return int64_t(f) + 1;
  if (frac < 0.5) return int64_t(f);
  return int64_t(std::fmod(f, 2.0) == 0.0 ? f : f + 1.0);
}

uint32_t mxcsrRounding(Mode m) {
  switch (m) {
    case Mode::Nearest:
      return 0x0000;
    case Mode::Down:
      return 0x2000;
    case Mode::Up:
      return 0x4000;
    case Mode::TowardZero:
      return 0x6000;
  }
  return 0;
}

// The 16-bit results: the block columns (the first width & ~3 pixels)
// saturate to the type's range, the last width & 3 keep the low 16 bits.
// The two agree wherever the result is in range.
template <typename T>
T store16(int64_t r, bool block) {
  constexpr int64_t lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  if (block) return T(r < lo ? lo : r > hi ? hi : r);
  return T(uint16_t(uint64_t(r)));
}

// The default weights: the floats nearest 0.299, 0.587, 0.114.
constexpr float kDefaults[3] = {0.299f, 0.587f, 0.114f};

// g of one pixel of type T at column x of a row of `width`.
template <typename T>
T modelGray(const T* c, int32_t x, int32_t width, int channels, const void* coeffs, Mode mode = Mode::Nearest) {
  if constexpr (std::is_same_v<T, uint8_t>) {
    const Q15 q = q15Of(static_cast<const float*>(coeffs));
    return T(blockColumn8u(x, width, channels) ? block8u(c[0], c[1], c[2], q) : tail8u(c[0], c[1], c[2], q));
  } else if constexpr (std::is_same_v<T, double>) {
    const double* w = coeffs ? static_cast<const double*>(coeffs) : nullptr;
    const double w0 = w ? w[0] : double(kDefaults[0]), w1 = w ? w[1] : double(kDefaults[1]),
                 w2 = w ? w[2] : double(kDefaults[2]);
    return (w0 * c[0] + w1 * c[1]) + w2 * c[2];
  } else {
    const float* w = coeffs ? static_cast<const float*>(coeffs) : kDefaults;
    if constexpr (std::is_same_v<T, float>) {
      return (w[0] * c[0] + w[1] * c[1]) + w[2] * c[2];
    } else {
      constexpr int32_t offset = std::is_same_v<T, int16_t> ? 32768 : 0;
      const float u0 = float(c[0] + offset), u1 = float(c[1] + offset), u2 = float(c[2] + offset);
      const int64_t r = roundBy((w[0] * u0 + w[1] * u1) + w[2] * u2, mode);
      // The offset comes off in 32-bit arithmetic, modulo 2^32.
      const int64_t g = int32_t(uint32_t(int32_t(r)) - uint32_t(offset));
      return store16<T>(g, x < (width & ~3));
    }
  }
}

// ---------------------------------------------------------------------------
// The exports
// ---------------------------------------------------------------------------

enum class Type { U8, U16, S16, F32, F64 };

using Call = StatusCode (*)(const void* src, int32_t srcStep, void* dst, int32_t dstStep, RoiSize roi,
                            const void* coeffs);

struct GrayExport {
  const char* name;
  Type type;
  int channels;
  bool takesCoeffs;  // ColorToGray; RGBToGray always takes the defaults
  Call call;
};

template <typename T, typename W, StatusCode (*F)(const T*, int32_t, T*, int32_t, RoiSize, const W*)>
StatusCode withCoeffs(const void* s, int32_t ss, void* d, int32_t ds, RoiSize r, const void* c) {
  return F(static_cast<const T*>(s), ss, static_cast<T*>(d), ds, r, static_cast<const W*>(c));
}
template <typename T, StatusCode (*F)(const T*, int32_t, T*, int32_t, RoiSize)>
StatusCode defaults(const void* s, int32_t ss, void* d, int32_t ds, RoiSize r, const void*) {
  return F(static_cast<const T*>(s), ss, static_cast<T*>(d), ds, r);
}

const GrayExport kExports[] = {
    {"zoriColorToGray_8u_C3C1R", Type::U8, 3, true, withCoeffs<uint8_t, float, zoriColorToGray_8u_C3C1R>},
    {"zoriColorToGray_8u_AC4C1R", Type::U8, 4, true, withCoeffs<uint8_t, float, zoriColorToGray_8u_AC4C1R>},
    {"zoriColorToGray_16u_C3C1R", Type::U16, 3, true, withCoeffs<uint16_t, float, zoriColorToGray_16u_C3C1R>},
    {"zoriColorToGray_16u_AC4C1R", Type::U16, 4, true, withCoeffs<uint16_t, float, zoriColorToGray_16u_AC4C1R>},
    {"zoriColorToGray_16s_C3C1R", Type::S16, 3, true, withCoeffs<int16_t, float, zoriColorToGray_16s_C3C1R>},
    {"zoriColorToGray_16s_AC4C1R", Type::S16, 4, true, withCoeffs<int16_t, float, zoriColorToGray_16s_AC4C1R>},
    {"zoriColorToGray_32f_C3C1R", Type::F32, 3, true, withCoeffs<float, float, zoriColorToGray_32f_C3C1R>},
    {"zoriColorToGray_32f_AC4C1R", Type::F32, 4, true, withCoeffs<float, float, zoriColorToGray_32f_AC4C1R>},
    {"zoriColorToGray_64f_C3C1R", Type::F64, 3, true, withCoeffs<double, double, zoriColorToGray_64f_C3C1R>},
    {"zoriColorToGray_64f_AC4C1R", Type::F64, 4, true, withCoeffs<double, double, zoriColorToGray_64f_AC4C1R>},
    {"zoriRGBToGray_8u_C3C1R", Type::U8, 3, false, defaults<uint8_t, zoriRGBToGray_8u_C3C1R>},
    {"zoriRGBToGray_8u_AC4C1R", Type::U8, 4, false, defaults<uint8_t, zoriRGBToGray_8u_AC4C1R>},
    {"zoriRGBToGray_16u_C3C1R", Type::U16, 3, false, defaults<uint16_t, zoriRGBToGray_16u_C3C1R>},
    {"zoriRGBToGray_16u_AC4C1R", Type::U16, 4, false, defaults<uint16_t, zoriRGBToGray_16u_AC4C1R>},
    {"zoriRGBToGray_16s_C3C1R", Type::S16, 3, false, defaults<int16_t, zoriRGBToGray_16s_C3C1R>},
    {"zoriRGBToGray_16s_AC4C1R", Type::S16, 4, false, defaults<int16_t, zoriRGBToGray_16s_AC4C1R>},
    {"zoriRGBToGray_32f_C3C1R", Type::F32, 3, false, defaults<float, zoriRGBToGray_32f_C3C1R>},
    {"zoriRGBToGray_32f_AC4C1R", Type::F32, 4, false, defaults<float, zoriRGBToGray_32f_AC4C1R>},
};

// ---------------------------------------------------------------------------
// Images
// ---------------------------------------------------------------------------

// A plane of `rowBytes` x `rows` at a random placement and flush, padded by a
// whole number of samples (the 16-bit and float exports address rows in
// whole samples), sometimes bound bottom-up.
CallPlane samplePlane(int64_t rowBytes, int64_t rows, size_t sampleBytes, Rng& rng) {
  PlaneShape shape;
  shape.placement = int(rng.below(16));
  shape.pad = int64_t(rng.below(6)) * int64_t(sampleBytes) * (rng.below(2) ? 1 : 3);
  const uint32_t f = rng.below(3);
  shape.flush = f == 0 ? Flush::None : f == 1 ? Flush::Start : Flush::End;
  return CallPlane(rowBytes, rows, shape, rng.below(4) == 0);
}

template <typename T>
T randomSample(Rng& rng) {
  if constexpr (std::is_same_v<T, uint8_t>) {
    return rng.below(4) == 0 ? rng.extremeByte() : rng.byte();
  } else if constexpr (std::is_integral_v<T>) {
    constexpr T kEdges[] = {std::numeric_limits<T>::min(),        T(std::numeric_limits<T>::min() + 1), T(0), T(1),
                            T(std::numeric_limits<T>::max() - 1), std::numeric_limits<T>::max()};
    if (rng.below(4) == 0) return kEdges[rng.below(6)];
    return T(rng.next() >> 48);
  } else {
    // Mostly ordinary magnitudes of both signs, sometimes large or tiny.
    const double m = double(int64_t(rng.next() >> 40) - (int64_t(1) << 23)) / 1024.0;
    const uint32_t k = rng.below(8);
    return T(k == 0 ? m * 1e20 : k == 1 ? m * 1e-20 : m);
  }
}

// The weight sets of a ColorToGray export: null, the defaults spelt out,
// random non-negative weights summing to at most 1, and weights that send
// results out of range (negative, summing above 1).
template <typename W>
std::vector<std::vector<W>> weightSets(Rng& rng) {
  std::vector<std::vector<W>> sets{{}, {W(kDefaults[0]), W(kDefaults[1]), W(kDefaults[2])}};
  for (int i = 0; i < 2; ++i) {
    const double a = rng.below(1000) / 1000.0, b = rng.below(1000) / 1000.0;
    const double lo = a < b ? a : b, hi = a < b ? b : a;
    sets.push_back({W(lo), W(hi - lo), W((1.0 - hi) * 0.999)});
  }
  sets.push_back({W(1.5), W(-0.75), W(0.6)});
  sets.push_back({W(-0.2), W(0.9), W(0.7)});
  return sets;
}

// Runs `e` on a w x h region and checks every destination sample against
// the model, the planes' guards and the sanity bound against a
// double-precision sum.
template <typename T, typename W>
void runOne(const GrayExport& e, int32_t w, int32_t h, const std::vector<W>& weights, Rng& rng) {
  const void* coeffs = weights.empty() ? nullptr : weights.data();
  CallPlane src = samplePlane(int64_t(w) * e.channels * int64_t(sizeof(T)), h, sizeof(T), rng);
  CallPlane dst = samplePlane(int64_t(w) * int64_t(sizeof(T)), h, sizeof(T), rng);
  for (int64_t r = 0; r < h; ++r)
    for (int64_t i = 0; i < int64_t(w) * e.channels; ++i) src.set<T>(r, i, randomSample<T>(rng));
  for (int64_t r = 0; r < h; ++r)
    for (int64_t x = 0; x < w; ++x) dst.set<T>(r, x, randomSample<T>(rng));
  SCOPED_TRACE(std::string(e.name) + " " + std::to_string(w) + "x" + std::to_string(h) + " src " + src.describe() +
               " dst " + dst.describe() + (coeffs ? " caller weights" : " null weights"));
  const std::vector<uint8_t> before = src.rows();
  ASSERT_EQ(e.call(src.ptr(), src.step(), dst.ptr(), dst.step(), {w, h}, coeffs), StatusOk);
  ASSERT_TRUE(src.intact());
  ASSERT_TRUE(dst.intact());
  ASSERT_EQ(src.rows(), before);
  const bool inRange = weights.empty() || (weights[0] >= 0 && weights[1] >= 0 && weights[2] >= 0 &&
                                           double(weights[0]) + double(weights[1]) + double(weights[2]) <= 1.0);
  for (int64_t r = 0; r < h; ++r)
    for (int32_t x = 0; x < w; ++x) {
      T c[4];
      for (int k = 0; k < e.channels; ++k) c[k] = src.get<T>(r, int64_t(x) * e.channels + k);
      const T got = dst.get<T>(r, x);
      const T want = modelGray<T>(c, x, w, e.channels, coeffs);
      if constexpr (std::is_floating_point_v<T>) {
        ASSERT_EQ(std::memcmp(&got, &want, sizeof(T)), 0)
            << "row " << r << " col " << x << ": " << got << " vs " << want;
      } else {
        ASSERT_EQ(int(got), int(want)) << "row " << r << " col " << x << " c " << +c[0] << " " << +c[1] << " " << +c[2];
      }
      if (!inRange) continue;
      // Sanity: within one code (integers) or 2 ulp of the magnitudes
      // (floats) of the weighted sum in double precision.
      const double w0 = weights.empty() ? kDefaults[0] : double(weights[0]);
      const double w1 = weights.empty() ? kDefaults[1] : double(weights[1]);
      const double w2 = weights.empty() ? kDefaults[2] : double(weights[2]);
      // 16s: the weights act on the offset samples, adding 32768 (S - 1).
      const double offset = std::is_same_v<T, int16_t> ? 32768.0 * (w0 + w1 + w2 - 1.0) : 0.0;
      const double exact = w0 * double(c[0]) + w1 * double(c[1]) + w2 * double(c[2]) + offset;
      if constexpr (std::is_floating_point_v<T>) {
        const double mag = std::fabs(w0 * double(c[0])) + std::fabs(w1 * double(c[1])) + std::fabs(w2 * double(c[2]));
        const double ulp = double(std::nextafter(T(mag), std::numeric_limits<T>::infinity()) - T(mag));
        ASSERT_LE(std::fabs(double(got) - exact), 2 * ulp + std::numeric_limits<T>::denorm_min()) << r << "," << x;
      } else {
        ASSERT_LE(std::fabs(double(got) - exact), 1.0) << r << "," << x;
      }
    }
}

template <typename T, typename W>
void runExport(const GrayExport& e) {
  Rng rng(test::seedOf(e.name));
  const std::vector<std::vector<W>> sets = e.takesCoeffs ? weightSets<W>(rng) : std::vector<std::vector<W>>{{}};
  const int32_t maxWidth = test::sweepCount(40, 20);
  for (const auto& weights : sets)
    for (int32_t w = 1; w <= maxWidth; ++w)
      for (int32_t h = 1; h <= test::sweepCount(3, 2); ++h) {
        runOne<T, W>(e, w, h, weights, rng);
        if (::testing::Test::HasFatalFailure()) return;
      }
  // A long row: several 16-pixel blocks with every tail.
  for (int32_t w = 64; w < 72; ++w) {
    runOne<T, W>(e, w, 2, sets.back(), rng);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

void runExport(const GrayExport& e) {
  switch (e.type) {
    case Type::U8:
      return runExport<uint8_t, float>(e);
    case Type::U16:
      return runExport<uint16_t, float>(e);
    case Type::S16:
      return runExport<int16_t, float>(e);
    case Type::F32:
      return runExport<float, float>(e);
    case Type::F64:
      return runExport<double, double>(e);
  }
}

TEST(ColorToGray, EveryExportMatchesItsPerPixelModel) {
  for (const GrayExport& e : kExports) {
    runExport(e);
    if (HasFatalFailure()) return;
  }
}

// ---------------------------------------------------------------------------
// The forms, pinned by worked values
// ---------------------------------------------------------------------------

TEST(ColorToGray, DefaultWeightsAndTheirQ15Form) {
  EXPECT_EQ(q15Of(0.299f), 9798u);
  EXPECT_EQ(q15Of(0.587f), 19235u);
  EXPECT_EQ(q15Of(0.114f), 3736u);
  EXPECT_EQ(double(kDefaults[0]), 0.29899999499320984);
  EXPECT_EQ(double(kDefaults[1]), 0.5870000123977661);
  EXPECT_EQ(double(kDefaults[2]), 0.11400000005960464);
  // The block form truncates each term, the tail rounds once.
  const Q15 q{9798, 19235, 3736};
  EXPECT_EQ(block8u(0, 3, 217, q), 26);
  EXPECT_EQ(tail8u(0, 3, 217, q), 27);
  EXPECT_EQ(block8u(255, 255, 255, q), 255);
  EXPECT_EQ(tail8u(255, 255, 255, q), 255);
}

// Pixel (0, 3, 217) in every column of rows of width 1..24: 26 where the
// block form covers the column, 27 in the tail; black and white give 0 and
// 255 everywhere.
TEST(ColorToGray, EightBitFormByColumn) {
  for (int channels : {3, 4})
    for (int32_t w = 1; w <= 24; ++w) {
      std::vector<uint8_t> src(size_t(w) * channels), dst(size_t(w), 0xEE);
      for (int32_t x = 0; x < w; ++x) {
        src[size_t(x) * channels] = 0;
        src[size_t(x) * channels + 1] = 3;
        src[size_t(x) * channels + 2] = 217;
      }
      const StatusCode st = channels == 3 ? zoriRGBToGray_8u_C3C1R(src.data(), w * 3, dst.data(), w, {w, 1})
                                          : zoriRGBToGray_8u_AC4C1R(src.data(), w * 4, dst.data(), w, {w, 1});
      ASSERT_EQ(st, StatusOk);
      for (int32_t x = 0; x < w; ++x) {
        const bool block = channels == 3 ? x < (w & ~3) : x < (w & ~7);
        EXPECT_EQ(dst[size_t(x)], block ? 26 : 27) << channels << " channels, width " << w << ", column " << x;
      }
      for (uint8_t v : {uint8_t(0), uint8_t(255)}) {
        std::fill(src.begin(), src.end(), v);
        ASSERT_EQ(channels == 3 ? zoriRGBToGray_8u_C3C1R(src.data(), w * 3, dst.data(), w, {w, 1})
                                : zoriRGBToGray_8u_AC4C1R(src.data(), w * 4, dst.data(), w, {w, 1}),
                  StatusOk);
        for (int32_t x = 0; x < w; ++x) EXPECT_EQ(dst[size_t(x)], v);
      }
    }
}

// Every sample triple through the export in block columns (rows of 4096
// pixels, all in blocks) and in tail columns (rows of 3 or 7 pixels, all in
// the tail), against the two integer models; with the default weights the
// two forms disagree for 128,509 triples. Under sanitizers and Wine a
// strided subset of the triples.
TEST(ColorToGray, EightBitFormsOverEveryTriple) {
  const uint32_t stride = test::kFullSweep ? 1 : 61;
  const uint32_t count = (1u << 24) / stride;
  auto triple = [&](uint32_t i) { return (uint64_t(i) * stride) & 0xFFFFFFu; };
  const float custom[3] = {0.2126f, 0.7152f, 0.0722f};
  for (int channels : {3, 4})
    for (const float* coeffs : {static_cast<const float*>(nullptr), custom}) {
      SCOPED_TRACE(std::to_string(channels) + " channels" + (coeffs ? ", 709 weights" : ", defaults"));
      const Q15 q = q15Of(coeffs);
      const int32_t tailWidth = channels == 3 ? 3 : 7;
      const int32_t blockWidth = 4096;
      auto run = [&](int32_t width, std::vector<uint8_t>& out) {
        const int32_t rows = int32_t((count + uint32_t(width) - 1) / uint32_t(width));
        std::vector<uint8_t> src(size_t(rows) * size_t(width) * size_t(channels), 0);
        for (uint32_t i = 0; i < count; ++i) {
          const uint64_t t = triple(i);
          uint8_t* p = &src[size_t(i) * size_t(channels)];
          p[0] = uint8_t(t >> 16), p[1] = uint8_t(t >> 8), p[2] = uint8_t(t);
        }
        out.assign(size_t(rows) * size_t(width), 0);
        const StatusCode st =
            channels == 3 ? zoriColorToGray_8u_C3C1R(src.data(), width * 3, out.data(), width, {width, rows}, coeffs)
                          : zoriColorToGray_8u_AC4C1R(src.data(), width * 4, out.data(), width, {width, rows}, coeffs);
        ASSERT_EQ(st, StatusOk);
      };
      std::vector<uint8_t> inBlocks, inTail;
      ASSERT_NO_FATAL_FAILURE(run(blockWidth, inBlocks));
      ASSERT_NO_FATAL_FAILURE(run(tailWidth, inTail));
      uint32_t differ = 0, wrong = 0;
      for (uint32_t i = 0; i < count; ++i) {
        const uint64_t t = triple(i);
        const uint32_t c0 = uint32_t(t >> 16), c1 = uint32_t(t >> 8) & 255u, c2 = uint32_t(t) & 255u;
        const int b = block8u(c0, c1, c2, q), tl = tail8u(c0, c1, c2, q);
        if (inBlocks[i] != b || inTail[i] != tl) {
          if (++wrong <= 5)
            ADD_FAILURE() << "triple " << c0 << "," << c1 << "," << c2 << ": block " << +inBlocks[i] << " (model " << b
                          << "), tail " << +inTail[i] << " (model " << tl << ")";
        }
        if (b != tl) {
          EXPECT_EQ(tl - b, 1);
          ++differ;
        }
      }
      EXPECT_EQ(wrong, 0u);
      if (coeffs == nullptr && stride == 1) {
        EXPECT_EQ(differ, 128509u);
      }
    }
}

TEST(ColorToGray, SixteenBitAndFloatWorkedValues) {
  // 16u: white stays white; ties go to even.
  const uint16_t white[3] = {65535, 65535, 65535};
  uint16_t g16 = 0;
  ASSERT_EQ(zoriRGBToGray_16u_C3C1R(white, 6, &g16, 2, {1, 1}), StatusOk);
  EXPECT_EQ(g16, 65535);
  const float half[3] = {0.5f, 0.0f, 0.0f};
  const uint16_t ties[8][3] = {{1, 0, 0}, {3, 0, 0},  {5, 0, 0},  {7, 0, 0},
                               {9, 0, 0}, {11, 0, 0}, {13, 0, 0}, {65535, 0, 0}};
  uint16_t out[8];
  // Width 8: one 8-pixel step; width 7: a 4-pixel block and three in the tail.
  for (int32_t w : {8, 7}) {
    ASSERT_EQ(zoriColorToGray_16u_C3C1R(&ties[0][0], 48, out, 16, {w, 1}, half), StatusOk);
    const uint16_t want[8] = {0, 2, 2, 4, 4, 6, 6, 32768};
    for (int32_t x = 0; x < w; ++x) EXPECT_EQ(out[x], want[x]) << w << " " << x;
  }
  // 16s: the extremes with the defaults; the weights act on offset samples.
  const int16_t lowest[3] = {-32768, -32768, -32768}, highest[3] = {32767, 32767, 32767};
  int16_t s = 0;
  ASSERT_EQ(zoriRGBToGray_16s_C3C1R(lowest, 6, &s, 2, {1, 1}), StatusOk);
  EXPECT_EQ(s, -32768);
  ASSERT_EQ(zoriRGBToGray_16s_C3C1R(highest, 6, &s, 2, {1, 1}), StatusOk);
  EXPECT_EQ(s, 32767);
  // Weights (0.5, 0, 0): 0.5 (c0 + 32768) rounded, less 32768: c0 = -32767
  // gives round(0.5) - 32768 = -32768, -32765 gives round(1.5) - 32768, 0
  // gives -16384 and 1000 gives 16884 - 32768.
  const int16_t offs[4][3] = {{-32767, 0, 0}, {-32765, 0, 0}, {0, 0, 0}, {1000, 0, 0}};
  int16_t o[4];
  ASSERT_EQ(zoriColorToGray_16s_C3C1R(&offs[0][0], 24, o, 8, {4, 1}, half), StatusOk);
  EXPECT_EQ(o[0], -32768);
  EXPECT_EQ(o[1], -32766);
  EXPECT_EQ(o[2], -16384);
  EXPECT_EQ(o[3], -15884);
  ASSERT_EQ(zoriColorToGray_16s_C3C1R(&offs[0][0], 24, o, 8, {3, 1}, half), StatusOk);  // tail only
  EXPECT_EQ(o[0], -32768);
  EXPECT_EQ(o[1], -32766);
  // 32f and 64f: (w0 c0 + w1 c1) + w2 c2 in this order: the first two terms
  // cancel exactly before the third is added.
  const float ones[3] = {1.0f, 1.0f, 1.0f};
  const float f[2][3] = {{1e8f, -1e8f, 1.0f}, {1e8f, -1e8f, 1.0f}};
  float gf[2];
  for (int32_t w : {1, 2}) {
    ASSERT_EQ(zoriColorToGray_32f_C3C1R(&f[0][0], 12, gf, 8, {w, 1}, ones), StatusOk);
    for (int32_t x = 0; x < w; ++x) EXPECT_EQ(gf[x], 1.0f);
  }
  const double onesD[3] = {1.0, 1.0, 1.0};
  const double d[3][4] = {{1e17, -1e17, 1.0, 5.0}, {1e17, -1e17, 1.0, 5.0}, {1e17, -1e17, 1.0, 5.0}};
  double gd[3];
  for (int32_t w : {1, 2, 3}) {
    ASSERT_EQ(zoriColorToGray_64f_AC4C1R(&d[0][0], 32, gd, 24, {w, 1}, onesD), StatusOk);
    for (int32_t x = 0; x < w; ++x) EXPECT_EQ(gd[x], 1.0);
  }
  // 64f with null weights: the default floats widened.
  const double px[3] = {1.0, 10.0, 100.0};
  ASSERT_EQ(zoriColorToGray_64f_C3C1R(px, 24, gd, 8, {1, 1}, nullptr), StatusOk);
  EXPECT_EQ(gd[0], (0.29899999499320984 * 1.0 + 0.5870000123977661 * 10.0) + 0.11400000005960464 * 100.0);
}

// The 16-bit forms round in the caller's mode, which the call leaves as it
// was.
TEST(ColorToGray, SixteenBitFormsRoundInTheCallersMode) {
  const float weights[3] = {0.25f, 0.5f, 0.125f};
  Rng rng(7);
  for (Mode mode : {Mode::Nearest, Mode::Down, Mode::Up, Mode::TowardZero}) {
    for (int32_t w : {4, 7, 13}) {
      std::vector<uint16_t> su(size_t(w) * 3);
      std::vector<int16_t> ss(size_t(w) * 3);
      for (auto& v : su) v = uint16_t(rng.next() >> 48);
      for (auto& v : ss) v = int16_t(rng.next() >> 48);
      std::vector<uint16_t> du(static_cast<size_t>(w));
      std::vector<int16_t> ds(static_cast<size_t>(w));
      const uint32_t saved = readMxcsr();
      loadMxcsr((saved & ~kMxcsrRoundingMask) | mxcsrRounding(mode));
      const uint32_t inMode = readMxcsr() & ~0x3Fu;
      const StatusCode a = zoriColorToGray_16u_C3C1R(su.data(), w * 6, du.data(), w * 2, {w, 1}, weights);
      const StatusCode b = zoriColorToGray_16s_C3C1R(ss.data(), w * 6, ds.data(), w * 2, {w, 1}, weights);
      const uint32_t after = readMxcsr() & ~0x3Fu;
      loadMxcsr(saved);
      ASSERT_EQ(a, StatusOk);
      ASSERT_EQ(b, StatusOk);
      EXPECT_EQ(after, inMode);
      for (int32_t x = 0; x < w; ++x) {
        EXPECT_EQ(du[size_t(x)], modelGray<uint16_t>(&su[size_t(x) * 3], x, w, 3, weights, mode)) << x;
        EXPECT_EQ(ds[size_t(x)], modelGray<int16_t>(&ss[size_t(x) * 3], x, w, 3, weights, mode)) << x;
      }
    }
  }
}

TEST(ColorToGray, StepsInWholeSamples) {
  // An odd step on a 16u side acts as the next lower even one; a 32f step of
  // 4k + 3 bytes as 4k. The 8u and 64f forms take the byte step as it is.
  const int32_t w = 5, h = 3;
  std::vector<uint16_t> src(size_t(w) * 3 * h + 64);
  Rng rng(11);
  for (auto& v : src) v = uint16_t(rng.next() >> 48);
  std::vector<uint16_t> even(size_t(w) * h), odd(size_t(w) * h);
  ASSERT_EQ(zoriRGBToGray_16u_C3C1R(src.data(), 32, even.data(), 10, {w, h}), StatusOk);
  ASSERT_EQ(zoriRGBToGray_16u_C3C1R(src.data(), 33, odd.data(), 11, {w, h}), StatusOk);
  EXPECT_EQ(even, odd);
  std::vector<float> fs(size_t(w) * 3 * h + 64, 1.5f), ev(size_t(w) * h), od(size_t(w) * h);
  for (size_t i = 0; i < fs.size(); ++i) fs[i] = float(i);
  ASSERT_EQ(zoriRGBToGray_32f_C3C1R(fs.data(), 64, ev.data(), 20, {w, h}), StatusOk);
  ASSERT_EQ(zoriRGBToGray_32f_C3C1R(fs.data(), 67, od.data(), 23, {w, h}), StatusOk);
  EXPECT_EQ(ev, od);
  // 64f rows at a byte step of 8k + 4: every row read and written there.
  std::vector<uint8_t> bytes(4 * 100 + 8), out(3 * 28 + 8);
  const double row[3] = {1.0, 2.0, 3.0};
  for (int r = 0; r < 3; ++r) std::memcpy(bytes.data() + 100 * r, row, sizeof row);
  ASSERT_EQ(zoriColorToGray_64f_C3C1R(reinterpret_cast<const double*>(bytes.data()), 100,
                                      reinterpret_cast<double*>(out.data()), 28, {1, 3}, nullptr),
            StatusOk);
  for (int r = 0; r < 3; ++r) {
    double g;
    std::memcpy(&g, out.data() + 28 * r, sizeof g);
    EXPECT_EQ(g, (double(kDefaults[0]) * 1.0 + double(kDefaults[1]) * 2.0) + double(kDefaults[2]) * 3.0) << r;
  }
}

// Weights that are NaN, infinite or far out of range convert as defined and
// the call stays inside its region.
TEST(ColorToGray, AnyWeightsStayInsideTheRegion) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float sets[][3] = {{nan, nan, nan}, {inf, -inf, 0.5f}, {1e10f, -1e10f, 2.0f}, {-1.0f, 3.0f, 65536.0f}};
  EXPECT_EQ(q15Of(nan), 0u);
  EXPECT_EQ(q15Of(inf), 0u);
  EXPECT_EQ(q15Of(1e10f), 0u);
  EXPECT_EQ(q15Of(-1.0f), 32769u);
  EXPECT_EQ(q15Of(2.0f), 0u);
  Rng rng(5);
  for (const auto& w : sets)
    for (const GrayExport& e : kExports) {
      if (!e.takesCoeffs || e.type == Type::F64) continue;
      const size_t bytes = e.type == Type::U8 ? 1 : e.type == Type::F32 ? 4 : 2;
      const int32_t width = 21, h = 2;
      CallPlane src = samplePlane(int64_t(width) * e.channels * int64_t(bytes), h, bytes, rng);
      CallPlane dst = samplePlane(int64_t(width) * int64_t(bytes), h, bytes, rng);
      src.memory().fillRandom(rng.next());
      ASSERT_EQ(e.call(src.ptr(), src.step(), dst.ptr(), dst.step(), {width, h}, w), StatusOk) << e.name;
      EXPECT_TRUE(dst.intact()) << e.name;
      if (e.type == Type::U8) {
        for (int64_t r = 0; r < h; ++r)
          for (int32_t x = 0; x < width; ++x) {
            uint8_t c[4];
            for (int k = 0; k < e.channels; ++k) c[k] = src.get<uint8_t>(r, int64_t(x) * e.channels + k);
            EXPECT_EQ(dst.get<uint8_t>(r, x), modelGray<uint8_t>(c, x, width, e.channels, w)) << e.name << " " << x;
          }
      }
    }
}

TEST(ColorToGray, CheckOrderNothingWrittenNoAllocation) {
  for (const GrayExport& e : kExports) {
    SCOPED_TRACE(e.name);
    std::vector<uint8_t> src(4 * 8 * 8 * 2, 7);
    test::GuardedPlane dst(8 * 8, 2);
    dst.fill(0x5A);
    struct Args {
      const void* src;
      void* dst;
      RoiSize roi;
      const void* coeffs;
    };
    const double coeffs64[3] = {0.25, 0.5, 0.25};
    const float coeffs32[3] = {0.25f, 0.5f, 0.25f};
    const Args valid{src.data(),
                     dst.data(),
                     {8, 2},
                     e.type == Type::F64 ? static_cast<const void*>(coeffs64) : static_cast<const void*>(coeffs32)};
    auto call = [&](const Args& a) { return e.call(a.src, 8 * 8 * 4, a.dst, 8 * 8, a.roi, a.coeffs); };
    test::expectCheckOrder<Args>(
        valid, call,
        {{"pSrc null", [](Args& a) { a.src = nullptr; }, StatusNullPointer},
         {"pDst null", [](Args& a) { a.dst = nullptr; }, StatusNullPointer},
         {"pDst null and height 0", [](Args& a) { a.dst = nullptr, a.roi.height = 0; }, StatusNullPointer},
         {"width 0", [](Args& a) { a.roi.width = 0; }, StatusBadSize},
         {"height 0", [](Args& a) { a.roi.height = 0; }, StatusBadSize},
         {"width -1 and height -1",
          [](Args& a) {
            a.roi = {-1, -1};
          },
          StatusBadSize},
         {"width INT32_MIN", [](Args& a) { a.roi.width = INT32_MIN; }, StatusBadSize}},
        [&] {
          return dst.contents() == std::vector<uint8_t>(64 * 2, 0x5A) ? ::testing::AssertionSuccess()
                                                                      : ::testing::AssertionFailure() << "written";
        });
    EXPECT_NO_ALLOCATION(EXPECT_EQ(call(valid), StatusOk));
    if (e.takesCoeffs) {
      // Null weights are valid and select the defaults.
      Args nullWeights = valid;
      nullWeights.coeffs = nullptr;
      EXPECT_EQ(call(nullWeights), StatusOk);
    }
  }
}

}  // namespace
}  // namespace zorcc

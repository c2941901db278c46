// Color twist: every export against a per-pixel model in the association
// order of its form (clamp and round-half-even for the integer images), over
// widths that reach every block and tail, guarded planes top-down and
// bottom-up, in place and not; a double-precision matrix product as a sanity
// bound; the MXCSR state around the integer twists; the float paths
// (contiguous runs, streaming threshold, aligned 4x4 twin); the check order.
#include <gtest/gtest.h>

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
#include "tone/color_twist_forms.h"
#include "zorcc.h"

namespace zorcc {
namespace {

using test::CallPlane;
using test::Flush;
using test::PlaneShape;
using test::Rng;

// A matrix as the exports take it: the 3x4 forms use rows 0..2.
struct Matrix {
  // Rows are stored one after another, so t.m converts to the pointer to float[4] that the exports
  // take, for three rows as well as four.
  float m[4][4];
  float* operator[](size_t i) { return m[i]; }
  const float* operator[](size_t i) const { return m[i]; }
};

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// ---------------------------------------------------------------------------
// Models
// ---------------------------------------------------------------------------

float form3x4(const Matrix& t, int i, float c0, float c1, float c2) {
  // Float addition is not associative and the float exports are compared bit for bit, so the
  // grouping matters: offset plus first product, second plus third product, then the two sums.
  // Regrouping here would change the last bits of the expected values.
  const float a = t[i][3] + t[i][0] * c0;
  const float b = t[i][1] * c1 + t[i][2] * c2;
  return a + b;
}
float form4x4(const Matrix& t, int i, const float* c) {
  // Here the sum runs strictly from left to right, and column 3 multiplies the fourth sample where
  // the 3x4 form adds it as an offset.
  const float a = t[i][0] * c[0] + t[i][1] * c[1];
  const float b = a + t[i][2] * c[2];
  return b + t[i][3] * c[3];
}

// Both bounds are meant for the integer types only; runOne never sends a float image through
// toSample. Each bound is exactly representable as a float, so comparing against it loses nothing.
template <typename T>
constexpr float kLo = std::is_same_v<T, int16_t> ? -32768.0f : 0.0f;
template <typename T>
constexpr float kHi = std::is_same_v<T, uint8_t>    ? 255.0f
                      : std::is_same_v<T, uint16_t> ? 65535.0f
                                                    : 32767.0f;

// Clamped (NaN to the upper bound), then rounded to nearest, ties to even.
template <typename T>
T toSample(float v) {
  // NaN compares false with everything, so it needs its own test to reach the upper bound.
  // Clamping comes before the conversion to T because converting an out-of-range floating value to
  // an integer is undefined.
  if (std::isnan(v) || v > kHi<T>) return T(kHi<T>);
  if (v < kLo<T>) return T(kLo<T>);
  // The model rounds by hand so that it does not depend on the current rounding mode. For -2.5 the
  // floor is -3 and the fraction 0.5; -3 is odd, so the result is -2. For 0.5 the floor 0 is even
  // and stays 0, while 1.5 goes to 2.
  const double d = v, f = std::floor(d), frac = d - f;
  double r = frac > 0.5 ? f + 1 : frac < 0.5 ? f : (std::fmod(f, 2.0) == 0.0 ? f : f + 1);
  return T(r);
}

// ---------------------------------------------------------------------------
// Sides
// ---------------------------------------------------------------------------

enum class Layout { C3, AC4, P3, C4 };
// This counts the samples of one pixel within a single plane, so the planar layout gives 1
// although its pixels have three samples.
constexpr int channelsOf(Layout l) { return l == Layout::C3 ? 3 : l == Layout::P3 ? 1 : 4; }

// One side of a call: one pixel-order plane or three planes sharing a step
// (the same pad and direction, their own placements).
test::CallSide makeSide(Layout layout, int64_t rowBytes, int64_t rows, Rng& rng, bool contiguous = false) {
  PlaneShape shape;
  // The pad is drawn once, before the loop, because an export takes a single step for all three
  // planes. It is counted in bytes from 0 to 39, so a step need not be a multiple of the sample
  // size.
  shape.pad = contiguous ? 0 : rng.below(3) == 0 ? 0 : int64_t(rng.below(40));
  const bool bottomUp = false;  // the twists take steps of 1 or more
  test::CallSide side;
  for (int p = 0; p < (layout == Layout::P3 ? 3 : 1); ++p) {
    shape.placement = int(rng.below(16));
    // The placement counts only when the flush is None. The other two choices put the region
    // against an inaccessible page, where a read or write past that edge faults at once.
    const uint32_t f = rng.below(3);
    shape.flush = f == 0 ? Flush::None : f == 1 ? Flush::Start : Flush::End;
    side.planes.emplace_back(rowBytes, rows, shape, bottomUp);
  }
  return side;
}

// Sample k of pixel x of row r: channel k of a pixel-order pixel, or plane k.
template <typename T>
T sampleOf(const test::CallSide& s, Layout layout, int64_t r, int64_t x, int k) {
  // In pixel order, sample k of pixel x has index x * channels + k: with four channels, pixel 2
  // and k 1 give index 9. A planar side uses x directly and k picks the plane.
  return layout == Layout::P3 ? s[size_t(k)].get<T>(r, x) : s[0].get<T>(r, x * channelsOf(layout) + k);
}

// ---------------------------------------------------------------------------
// The exports
// ---------------------------------------------------------------------------

enum class Type { U8, U16, S16, F32 };

// Every export as one shape: plane arrays (pixel order uses entry 0), and
// for in-place exports the destination side alone.
using Call = StatusCode (*)(const void* const* src, int32_t srcStep, void* const* dst, int32_t dstStep, RoiSize roi,
                            const void* twist);

// The type selects the sample type of the run, the layout and in-place flag shape the sides, and
// the name both labels failures and seeds the random images.
struct TwistExport {
  const char* name;
  Type type;
  Layout layout;
  bool inPlace;
  Call call;
};

// The export is a template argument, so each instantiation is an ordinary function that fits the
// Call pointer type. M is float[4], which makes the last parameter a pointer to rows of four
// floats.
template <typename T, typename M, StatusCode (*F)(const T*, int32_t, T*, int32_t, RoiSize, const M*)>
StatusCode pixels(const void* const* s, int32_t ss, void* const* d, int32_t ds, RoiSize r, const void* t) {
  return F(static_cast<const T*>(s[0]), ss, static_cast<T*>(d[0]), ds, r, static_cast<const M*>(t));
}
// The source array and step are ignored, so callers may pass null pointers and a zero step for
// them.
template <typename T, StatusCode (*F)(T*, int32_t, RoiSize, const float (*)[4])>
StatusCode pixelsInPlace(const void* const*, int32_t, void* const* d, int32_t ds, RoiSize r, const void* t) {
  return F(static_cast<T*>(d[0]), ds, r, static_cast<const float(*)[4]>(t));
}
// An array of void pointers cannot be read as an array of T pointers, so typed copies are built. A
// null array is passed on as null and a null entry stays null, which lets the check-order test
// reach both kinds of null check in the export.
template <typename T, StatusCode (*F)(const T* const*, int32_t, T* const*, int32_t, RoiSize, const float (*)[4])>
StatusCode planes(const void* const* s, int32_t ss, void* const* d, int32_t ds, RoiSize r, const void* t) {
  const T* sp[3] = {s ? static_cast<const T*>(s[0]) : nullptr, s ? static_cast<const T*>(s[1]) : nullptr,
                    s ? static_cast<const T*>(s[2]) : nullptr};
  T* dp[3] = {d ? static_cast<T*>(d[0]) : nullptr, d ? static_cast<T*>(d[1]) : nullptr,
              d ? static_cast<T*>(d[2]) : nullptr};
  return F(s ? sp : nullptr, ss, d ? dp : nullptr, ds, r, static_cast<const float(*)[4]>(t));
}
// Null handling matches the two-sided planar adapter, on the destination alone.
template <typename T, StatusCode (*F)(T* const*, int32_t, RoiSize, const float (*)[4])>
StatusCode planesInPlace(const void* const*, int32_t, void* const* d, int32_t ds, RoiSize r, const void* t) {
  T* dp[3] = {d ? static_cast<T*>(d[0]) : nullptr, d ? static_cast<T*>(d[1]) : nullptr,
              d ? static_cast<T*>(d[2]) : nullptr};
  return F(d ? dp : nullptr, ds, r, static_cast<const float(*)[4]>(t));
}

using M34 = float[4];

// Code is used twice in each row, as text for the name and pasted into the function's identifier,
// so the two cannot drift apart. Note the order of letters: the planar in-place form ends in IP3R,
// the pixel-order ones in IR.
#define ZORCC_INT_TWISTS(T, Tag, Code)                                                                                 \
  {"zoriColorTwist32f_" #Code "_C3R", Type::Tag, Layout::C3, false, pixels<T, M34, zoriColorTwist32f_##Code##_C3R>},   \
      {"zoriColorTwist32f_" #Code "_C3IR", Type::Tag, Layout::C3, true,                                                \
       pixelsInPlace<T, zoriColorTwist32f_##Code##_C3IR>},                                                             \
      {"zoriColorTwist32f_" #Code "_AC4R", Type::Tag, Layout::AC4, false,                                              \
       pixels<T, M34, zoriColorTwist32f_##Code##_AC4R>},                                                               \
      {"zoriColorTwist32f_" #Code "_AC4IR", Type::Tag, Layout::AC4, true,                                              \
       pixelsInPlace<T, zoriColorTwist32f_##Code##_AC4IR>},                                                            \
      {"zoriColorTwist32f_" #Code "_P3R", Type::Tag, Layout::P3, false, planes<T, zoriColorTwist32f_##Code##_P3R>}, {  \
    "zoriColorTwist32f_" #Code "_IP3R", Type::Tag, Layout::P3, true, planesInPlace<T, zoriColorTwist32f_##Code##_IP3R> \
  }

// The macro adds six rows for each integer type and seven float rows follow, 25 in all. Both the
// model run and the check-order test loop over this table, so a new row is covered by both.
const TwistExport kExports[] = {
    ZORCC_INT_TWISTS(uint8_t, U8, 8u),
    ZORCC_INT_TWISTS(uint16_t, U16, 16u),
    ZORCC_INT_TWISTS(int16_t, S16, 16s),
    {"zoriColorTwist_32f_C3R", Type::F32, Layout::C3, false, pixels<float, M34, zoriColorTwist_32f_C3R>},
    {"zoriColorTwist_32f_C3IR", Type::F32, Layout::C3, true, pixelsInPlace<float, zoriColorTwist_32f_C3IR>},
    {"zoriColorTwist_32f_AC4R", Type::F32, Layout::AC4, false, pixels<float, M34, zoriColorTwist_32f_AC4R>},
    {"zoriColorTwist_32f_AC4IR", Type::F32, Layout::AC4, true, pixelsInPlace<float, zoriColorTwist_32f_AC4IR>},
    {"zoriColorTwist_32f_P3R", Type::F32, Layout::P3, false, planes<float, zoriColorTwist_32f_P3R>},
    {"zoriColorTwist_32f_IP3R", Type::F32, Layout::P3, true, planesInPlace<float, zoriColorTwist_32f_IP3R>},
    {"zoriColorTwist_32f_C4R", Type::F32, Layout::C4, false, pixels<float, M34, zoriColorTwist_32f_C4R>},
};

#undef ZORCC_INT_TWISTS

// ---------------------------------------------------------------------------
// The table run
// ---------------------------------------------------------------------------

template <typename T>
T randomSample(Rng& rng) {
  if constexpr (std::is_same_v<T, uint8_t>) {
    // One sample in four comes from the edge values, so saturation and rounding limits turn up
    // even in small images.
    return rng.below(4) == 0 ? rng.extremeByte() : rng.byte();
  } else if constexpr (std::is_integral_v<T>) {
    constexpr T kEdges[] = {std::numeric_limits<T>::min(),        T(std::numeric_limits<T>::min() + 1), T(0), T(1),
                            T(std::numeric_limits<T>::max() - 1), std::numeric_limits<T>::max()};
    // The top 16 bits of the draw fill the whole range of T; for int16_t the conversion turns the
    // upper half into negative values.
    return rng.below(4) == 0 ? kEdges[rng.below(6)] : T(rng.next() >> 48);
  } else {
    // One draw in sixteen each gives NaN, infinity, negative zero and a scaled-up value. The
    // negative zero matters because sameFloat tells it from positive zero.
    const uint32_t k = rng.below(16);
    if (k == 0) return kNan;
    if (k == 1) return std::numeric_limits<float>::infinity();
    if (k == 2) return -0.0f;
    // The 24-bit draw minus 2^23, divided by 4096, lies from -2048 up to just below 2048 and is
    // exact in a float. Scaled by 1e30 it stays near 2e33 at most, well below the float maximum.
    const float m = float(int64_t(rng.next() >> 40) - (int64_t(1) << 23)) / 4096.0f;
    return k == 3 ? m * 1e30f : m;
  }
}

// Matrices that reach every clamp, tie and sign; scaled to the type.
template <typename T>
std::vector<Matrix> matrices(Rng& rng) {
  // int16_t and float share the 65535 scale, so the random offsets below reach about 19660 either
  // way, against 76.5 for uint8_t.
  const float range = std::is_same_v<T, uint8_t> ? 255.0f : 65535.0f;
  std::vector<Matrix> out;
  // Adding one half to an integer sample makes every integer output an exact tie, apart from those
  // the upper bound clamps.
  out.push_back({{{1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {0, 0, 1, 0.5f}, {0, 0, 0, 1}}});
  // Zero coefficients make each output a constant for finite input: 300 exceeds the uint8_t range,
  // -5 is below the unsigned ranges and 1e9 is above all the integer ranges.
  out.push_back({{{0, 0, 0, 300.0f}, {0, 0, 0, -5.0f}, {0, 0, 0, 1e9f}, {0, 0, 0, 0}}});
  // Coefficients run from -1.5 to 1.5 in steps of 0.001, and the first three rows take an offset
  // of up to 0.3 of the range. The fourth row's last entry is an ordinary coefficient, since only
  // the 4x4 form reads it.
  for (int n = 0; n < 3; ++n) {
    Matrix m{};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        m[size_t(i)][size_t(j)] = j == 3 && i < 3 ? (float(rng.below(2001)) / 1000.0f - 1.0f) * 0.3f * range
                                                  : float(rng.below(3001)) / 1000.0f - 1.5f;
    out.push_back(m);
  }
  // Only row 1 gets the NaN, so outputs 0 and 2 show that it does not leak into neighbouring
  // channels. The list then holds six matrices; runExport relies on indices 2 and 3 being random
  // finite ones.
  Matrix withNan = out.back();
  withNan[1][2] = kNan;
  out.push_back(withNan);
  return out;
}

// Any two NaNs count as equal, whatever their payload. Other floats are compared by their bytes,
// which is stricter than == because 0.0 and -0.0 differ.
template <typename T>
bool sameFloat(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
  } else {
    return a == b;
  }
}

template <typename T>
void runOne(const TwistExport& e, int32_t w, int32_t h, const Matrix& t, Rng& rng, bool contiguous = false) {
  const int ch = channelsOf(e.layout);
  const int64_t rowBytes = int64_t(w) * ch * int64_t(sizeof(T));
  // The random draws happen in a fixed order, destination side first, so reordering these lines
  // would change the images a given seed produces.
  test::CallSide dst = makeSide(e.layout, rowBytes, h, rng, contiguous);
  test::CallSide src = e.inPlace ? test::CallSide{} : makeSide(e.layout, rowBytes, h, rng, contiguous);
  // In place, the destination side is also the input, and the source side stays empty.
  test::CallSide& in = e.inPlace ? dst : src;
  for (auto& p : in.planes)
    for (int64_t r = 0; r < h; ++r)
      for (int64_t i = 0; i < rowBytes / int64_t(sizeof(T)); ++i) p.set<T>(r, i, randomSample<T>(rng));
  // The destination starts with random data of its own, so a pixel the call skips is very likely
  // to differ from the model, and the kept fourth sample has a recognisable value.
  if (!e.inPlace)
    for (auto& p : dst.planes)
      for (int64_t r = 0; r < h; ++r)
        for (int64_t i = 0; i < rowBytes / int64_t(sizeof(T)); ++i) p.set<T>(r, i, randomSample<T>(rng));
  // Both copies must be taken before the call: an in-place twist overwrites its input, and the
  // model needs the original samples. Pads are left out, so rows lie rowBytes apart in the copies.
  std::vector<std::vector<uint8_t>> input = in.contents(), dstBefore = dst.contents();
  SCOPED_TRACE(std::string(e.name) + " " + std::to_string(w) + "x" + std::to_string(h) + " dst " + dst[0].describe());
  void* dp[3] = {};
  const void* sp[3] = {};
  for (size_t k = 0; k < dst.size(); ++k) dp[k] = dst[k].ptr();
  // For an in-place export this loop does not run and the source pointers stay null.
  for (size_t k = 0; k < src.size(); ++k) sp[k] = src[k].ptr();
  const int32_t srcStep = e.inPlace ? 0 : src[0].step();
  // The low six bits are the sticky exception flags, which the call may raise. The remaining
  // control bits, the rounding mode among them, must come back unchanged.
  const uint32_t mxcsr = readMxcsr() & ~0x3Fu;
  ASSERT_EQ(e.call(sp, srcStep, dp, dst[0].step(), {w, h}, t.m), StatusOk);
  ASSERT_EQ(readMxcsr() & ~0x3Fu, mxcsr);
  // The canaries catch stray writes between and around the rows. The source checks that follow
  // also catch writes inside the source region.
  ASSERT_TRUE(dst.intact());
  if (!e.inPlace) {
    ASSERT_TRUE(src.intact());
    ASSERT_EQ(src.contents(), input);
  }
  // The input as it was, through a side of the same shape.
  auto inputSample = [&](int64_t r, int64_t x, int k) {
    const size_t plane = e.layout == Layout::P3 ? size_t(k) : 0;
    const int64_t i = e.layout == Layout::P3 ? x : x * ch + k;
    T v;
    // The copy is a plain byte vector, so memcpy avoids assumptions about alignment and type. For
    // uint16_t C3 at width 2, rowBytes is 12; row 1, pixel 1, channel 2 is sample 5 and starts at
    // byte 12 + 10 = 22.
    std::memcpy(&v, input[plane].data() + (r * rowBytes + i * int64_t(sizeof(T))), sizeof v);
    return v;
  };
  // Only the four-sample layout with a kept fourth sample asks for this, so plane 0 is enough.
  auto oldDst = [&](int64_t r, int64_t x, int k) {
    T v;
    std::memcpy(&v, dstBefore[0].data() + (r * rowBytes + (x * ch + k) * int64_t(sizeof(T))), sizeof v);
    return v;
  };
  for (int64_t r = 0; r < h; ++r)
    for (int64_t x = 0; x < w; ++x) {
      float c[4] = {0, 0, 0, 0};
      // The fourth sample enters the sum only in the 4x4 form; elsewhere it is left out, so a NaN
      // there cannot affect the other channels.
      for (int k = 0; k < (e.layout == Layout::C4 ? 4 : 3); ++k) c[k] = float(inputSample(r, x, k));
      for (int i = 0; i < (e.layout == Layout::C4 ? 4 : 3); ++i) {
        const float v = e.layout == Layout::C4 ? form4x4(t, i, c) : form3x4(t, i, c[0], c[1], c[2]);
        T want;
        if constexpr (std::is_floating_point_v<T>)
          want = v;
        else
          want = toSample<T>(v);
        const T got = sampleOf<T>(dst, e.layout, r, x, i);
        // The unary plus in the message promotes a uint8_t to int, so it prints as a number and
        // not as a character.
        ASSERT_TRUE(sameFloat(got, want))
            << "row " << r << " col " << x << " out " << i << ": " << +got << " vs " << +want;
        if constexpr (!std::is_floating_point_v<T>) {
          // Sanity: the double-precision product, clamped and rounded, lies
          // within one code.
          bool finite = true;
          // A matrix row with a NaN has no meaningful exact product, so the bound is skipped for
          // it. The samples need no such test because they are integers here.
          for (int j = 0; j < 4; ++j) finite = finite && std::isfinite(t[size_t(i)][size_t(j)]);
          if (finite) {
            double exact = double(t[size_t(i)][3]);
            for (int j = 0; j < 3; ++j) exact += double(t[size_t(i)][size_t(j)]) * double(c[j]);
            // The product is clamped but stays unrounded, so up to half a code of the allowed 1.0
            // goes to rounding and the rest to single-precision error. At sample 255 with an
            // offset of 0.5, 255.5 is clamped to 255.
            exact = std::fmin(std::fmax(exact, double(kLo<T>)), double(kHi<T>));
            ASSERT_LE(std::fabs(double(got) - exact), 1.0) << r << "," << x << "," << i;
          }
        }
      }
      if (e.layout == Layout::AC4) {
        // The fourth sample keeps the destination's contents (the source's
        // in place).
        const T old = e.inPlace ? inputSample(r, x, 3) : oldDst(r, x, 3);
        // The bytewise comparison lets a NaN in the fourth sample count as kept.
        ASSERT_TRUE(sameFloat(sampleOf<T>(dst, e.layout, r, x, 3), old)) << "alpha at " << r << "," << x;
      }
    }
}

template <typename T>
void runExport(const TwistExport& e) {
  // Seeding by name gives each export the same images whether it runs alone or after others.
  Rng rng(test::seedOf(e.name));
  std::vector<Matrix> ms = matrices<T>(rng);
  // The full sweep makes 6 * 36 * 3 = 648 calls of runOne here for each export, the reduced one 6
  // * 18 * 2 = 216.
  for (const Matrix& t : ms)
    for (int32_t w = 1; w <= test::sweepCount(36, 18); ++w)
      for (int32_t h = 1; h <= test::sweepCount(3, 2); ++h) {
        runOne<T>(e, w, h, t, rng);
        // A failed ASSERT returns only from runOne, so the loops must ask for it themselves or one
        // fault would be reported for every remaining size.
        if (::testing::Test::HasFatalFailure()) return;
      }
  // These wider images repeat the main loop of a row many times; 71 is odd, so it also leaves a
  // remainder after any block of even size.
  for (int32_t w : {64, 71, 100}) {
    runOne<T>(e, w, 3, ms[2], rng);
    runOne<T>(e, w, 2, ms[3], rng, true);  // contiguous rows
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(ColorTwist, EveryExportMatchesItsPerPixelModel) {
  for (const TwistExport& e : kExports) {
    switch (e.type) {
      case Type::U8:
        runExport<uint8_t>(e);
        break;
      case Type::U16:
        runExport<uint16_t>(e);
        break;
      case Type::S16:
        runExport<int16_t>(e);
        break;
      case Type::F32:
        runExport<float>(e);
        break;
    }
    // One failing export ends the table run for the same reason as in runExport.
    if (HasFatalFailure()) return;
  }
}

// ---------------------------------------------------------------------------
// Worked values
// ---------------------------------------------------------------------------

const float kHalfIdentity[3][4] = {{1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {0, 0, 1, 0.5f}};

// The rounding field is bits 13 and 14 of MXCSR: 0 is nearest, 1 down, 2 up and 3 toward zero.
// Mode 3 therefore gives 0x6000.
uint32_t roundingBits(int mode) { return uint32_t(mode) << 13; }

// Identity plus one half: 0, 1, 2, 3 give 0, 2, 2, 4 in every caller mode,
// and the caller's mode is kept.
TEST(ColorTwist, TiesGoToEvenWhateverTheCallersMode) {
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE("rounding field " + std::to_string(mode));
    uint8_t px[6 * 3] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
    const uint8_t want[6 * 3] = {0, 2, 2, 4, 0, 2, 2, 4, 0, 2, 2, 4, 0, 2, 2, 4, 0, 2};
    const uint32_t saved = readMxcsr();
    // The entry state is the saved one with the rounding field replaced and the exception flags
    // cleared, so the other control bits stay as the process had them.
    const uint32_t entry = (saved & ~kMxcsrRoundingMask & ~0x3Fu) | roundingBits(mode);
    loadMxcsr(entry);
    const StatusCode st = zoriColorTwist32f_8u_C3IR(px, 18, {6, 1}, kHalfIdentity);
    const uint32_t after = readMxcsr();
    // The saved state returns before any assertion, so a failure cannot leave the test with a
    // foreign rounding mode.
    loadMxcsr(saved);
    ASSERT_EQ(st, StatusOk);
    EXPECT_EQ(std::memcmp(px, want, sizeof px), 0);
    EXPECT_EQ(after & kMxcsrRoundingMask, roundingBits(mode));
    // Negative ties tell the modes apart on the other side of zero: rounding down would turn -2.5
    // into -3 and toward zero would turn -1.5 into -1.
    int16_t s[3] = {-3, -2, -1};
    loadMxcsr(entry);
    ASSERT_EQ(zoriColorTwist32f_16s_C3IR(s, 6, {1, 1}, kHalfIdentity), StatusOk);
    loadMxcsr(saved);
    EXPECT_EQ(s[0], -2);  // -2.5
    EXPECT_EQ(s[1], -2);  // -1.5
    EXPECT_EQ(s[2], 0);   // -0.5
  }
}

// The caller's whole MXCSR comes back, flags as on entry, when its mode was
// not round to nearest; a caller in round to nearest keeps the flags the
// call raised.
TEST(ColorTwist, MxcsrAfterTheCall) {
  // One third has no exact float form and the products are not integers, so converting them is
  // sure to raise the inexact flag. Without that, the flag checks would prove nothing.
  const float third[3][4] = {{1.0f / 3, 0, 0, 0}, {0, 1.0f / 3, 0, 0}, {0, 0, 1.0f / 3, 0}};
  uint16_t px[3] = {1, 2, 4};
  const uint32_t saved = readMxcsr();
  const uint32_t clean = saved & ~kMxcsrRoundingMask & ~0x3Fu;
  for (int mode = 1; mode < 4; ++mode) {
    // The twist works in place, so each round needs fresh samples.
    px[0] = 1, px[1] = 2, px[2] = 4;
    loadMxcsr(clean | roundingBits(mode));
    const StatusCode st = zoriColorTwist32f_16u_C3IR(px, 6, {1, 1}, third);
    const uint32_t after = readMxcsr();
    loadMxcsr(saved);
    ASSERT_EQ(st, StatusOk);
    // The whole register is compared, flags included: although the call computes inexact values,
    // the flags must be clear as they were on entry.
    EXPECT_EQ(after, clean | roundingBits(mode)) << "mode " << mode;
  }
  px[0] = 1, px[1] = 2, px[2] = 4;
  loadMxcsr(clean);
  const StatusCode st = zoriColorTwist32f_16u_C3IR(px, 6, {1, 1}, third);
  const uint32_t after = readMxcsr();
  loadMxcsr(saved);
  ASSERT_EQ(st, StatusOk);
  // In round to nearest only the control bits are compared exactly, because the flags are expected
  // to change.
  EXPECT_EQ(after & ~0x3Fu, clean);
  EXPECT_NE(after & 0x20u, 0u) << "the inexact flag raised by the call stays set";
  // A failing call touches nothing.
  loadMxcsr(clean | roundingBits(3));
  // A step of 0 is refused, and the register must still hold the toward-zero mode it was called
  // with.
  const StatusCode bad = zoriColorTwist32f_16u_C3IR(px, 0, {1, 1}, third);
  const uint32_t afterBad = readMxcsr();
  loadMxcsr(saved);
  EXPECT_EQ(bad, StatusBadStep);
  EXPECT_EQ(afterBad, clean | roundingBits(3));
}

TEST(ColorTwist, ClampsSignsAndNaN) {
  // The coefficients are zero, so the starting value 9 has no influence and each output shows only
  // how its constant is clamped.
  const float high[3][4] = {{0, 0, 0, 300}, {0, 0, 0, -5}, {0, 0, 0, 1e6f}};
  uint8_t b[3] = {9, 9, 9};
  ASSERT_EQ(zoriColorTwist32f_8u_C3IR(b, 3, {1, 1}, high), StatusOk);
  EXPECT_EQ(b[0], 255);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[2], 255);
  // The first channel keeps a negative sample as it is, while 40000 and -40000 go past the two
  // ends of the signed range.
  int16_t s[3] = {-100, 5, 5};
  const float pick[3][4] = {{1, 0, 0, 0}, {0, 0, 0, 40000}, {0, 0, 0, -40000}};
  ASSERT_EQ(zoriColorTwist32f_16s_C3IR(s, 6, {1, 1}, pick), StatusOk);
  EXPECT_EQ(s[0], -100);
  EXPECT_EQ(s[1], 32767);
  EXPECT_EQ(s[2], -32768);
  // A NaN is placed once as a coefficient and once as an offset, since the two enter the sum at
  // different points. Both must end at the upper bound, and the middle row must stay a plain copy.
  const float withNan[3][4] = {{kNan, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, kNan}};
  uint16_t u[3] = {1, 2, 3};
  ASSERT_EQ(zoriColorTwist32f_16u_C3IR(u, 6, {1, 1}, withNan), StatusOk);
  EXPECT_EQ(u[0], 65535);
  EXPECT_EQ(u[1], 2);
  EXPECT_EQ(u[2], 65535);
  // The same matrix goes through the planar form with one-byte planes and a step of 1, the
  // smallest valid call.
  uint8_t p0[1] = {7}, p1[1] = {8}, p2[1] = {9};
  uint8_t* const planes3[3] = {p0, p1, p2};
  ASSERT_EQ(zoriColorTwist32f_8u_IP3R(planes3, 1, {1, 1}, withNan), StatusOk);
  EXPECT_EQ(p0[0], 255);
  EXPECT_EQ(p1[0], 8);
  EXPECT_EQ(p2[0], 255);
}

TEST(ColorTwist, FloatResultsAsComputed) {
  // Float results are not clamped: 1e30 times 10 stays near 1e31, and the NaN offset reaches the
  // output as NaN.
  const float t[3][4] = {{1e30f, 0, 0, 0}, {0, -2, 0, 0}, {0, 0, 1, kNan}};
  float px[3] = {10.0f, 3.0f, 1.0f};
  ASSERT_EQ(zoriColorTwist_32f_C3IR(px, 12, {1, 1}, t), StatusOk);
  EXPECT_EQ(px[0], 1e30f * 10.0f);
  EXPECT_EQ(px[1], -6.0f);
  EXPECT_TRUE(std::isnan(px[2]));
  // 4x4: the identity keeps finite samples; an infinity makes the others
  // NaN (times 0); a zero fourth row writes zero.
  const float id[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  // In the second pixel the infinity is multiplied by 1 only for output 0. The other outputs
  // multiply it by 0, which is NaN, so even the identity does not preserve them.
  const float in[8] = {1.5f, -2.0f, 3e20f, 7.0f, std::numeric_limits<float>::infinity(), 1, 2, 3};
  float out[8];
  ASSERT_EQ(zoriColorTwist_32f_C4R(in, 32, out, 32, {2, 1}, id), StatusOk);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(out[k], in[k]);
  EXPECT_TRUE(std::isinf(out[4]));
  for (int k = 5; k < 8; ++k) EXPECT_TRUE(std::isnan(out[k]));
  const float noAlpha[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}};
  ASSERT_EQ(zoriColorTwist_32f_C4R(in, 16, out, 16, {1, 1}, noAlpha), StatusOk);
  EXPECT_EQ(out[3], 0.0f);
}

// The three-channel float twist: the contiguous run and the row path, the
// ordinary and the streaming stores, give the same floats; the 4x4 twist
// gives the same floats from aligned and unaligned rows.
TEST(ColorTwist, FloatPathsGiveTheSameFloats) {
  // In samples, 3 w h is 34800 and 34992 for the two false small cases and 35100 for the true one,
  // so the switch to streaming lies between the last two.
  EXPECT_FALSE(twist::streamsStores(100, 116));
  EXPECT_TRUE(twist::streamsStores(100, 117));
  EXPECT_TRUE(twist::streamsStores(46341, 46341));  // 3 w h above 2^31: counted in 64 bits
  EXPECT_FALSE(twist::streamsStores(1, 11664));
  const float t[3][4] = {{0.5f, 0.25f, 0.125f, 1.0f}, {-1.0f, 2.0f, 0.3f, -7.0f}, {0.1f, 0.2f, 0.7f, 0.0f}};
  Rng rng(42);
  // The two heights sit on either side of the streaming switch at width 100, so the same
  // comparisons run with ordinary and with streaming stores.
  for (int32_t h : {116, 117}) {
    const int32_t w = 100;
    // The spare float at the end leaves room for the later run that starts one float in. The
    // padded image has 301 floats in a row, 300 samples and one gap.
    std::vector<float> src(size_t(w) * 3 * h + 1), ref(src.size()), run(src.size()), padded(size_t(w * 3 + 1) * h);
    for (auto& v : src) v = float(int32_t(rng.below(20001)) - 10000) / 64.0f;
    // Reference: one row at a time of width 1 (always below the threshold).
    for (int64_t i = 0; i < int64_t(w) * h; ++i)
      ASSERT_EQ(zoriColorTwist_32f_C3R(&src[size_t(i) * 3], 12, &ref[size_t(i) * 3], 12, {1, 1}, t), StatusOk);
    // Both steps equal the 1200 bytes of a row, so the image is one contiguous run. The next call
    // uses a destination step of 1204, whose gap rules that out.
    ASSERT_EQ(zoriColorTwist_32f_C3R(src.data(), 12 * w, run.data(), 12 * w, {w, h}, t), StatusOk);
    ASSERT_EQ(zoriColorTwist_32f_C3R(src.data(), 12 * w, padded.data(), 12 * w + 4, {w, h}, t), StatusOk);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t k = 0; k < 3 * w; ++k) {
        const size_t i = size_t(y) * 3 * size_t(w) + size_t(k);
        ASSERT_EQ(run[i], ref[i]) << h << " " << y << " " << k;
        ASSERT_EQ(padded[size_t(y) * (3 * size_t(w) + 1) + size_t(k)], ref[i]) << h << " " << y << " " << k;
      }
    // Streaming into a destination that is 4 bytes off a 16-byte boundary.
    ASSERT_EQ(zoriColorTwist_32f_C3R(src.data(), 12 * w, run.data() + 1, 12 * w, {w, h}, t), StatusOk);
    // This run overwrites the earlier contents of the same buffer, so it has to come after the
    // comparisons above.
    for (size_t i = 0; i < size_t(w) * 3 * size_t(h); ++i) ASSERT_EQ(run[i + 1], ref[i]) << i;
  }
  const float t4[4][4] = {
      {0.5f, 0.25f, 0.125f, 1.0f}, {-1.0f, 2.0f, 0.3f, -7.0f}, {0.1f, 0.2f, 0.7f, 0.0f}, {0, 0, 0.5f, 0.5f}};
  // Ten pixels need 40 floats; the four extra ones leave room for starting 2 floats, or 8 bytes,
  // past the boundary.
  alignas(16) float s4[4 * 10 + 4], a4[4 * 10 + 4], u4[4 * 10 + 4];
  for (auto& v : s4) v = float(int32_t(rng.below(2001)) - 1000) / 8.0f;
  ASSERT_EQ(zoriColorTwist_32f_C4R(s4, 160, a4, 160, {10, 1}, t4), StatusOk);   // aligned run
  // Five pixels by two rows with a step of 80 bytes are the same 40 floats as the ten-pixel row,
  // so both outputs can be compared index by index.
  ASSERT_EQ(zoriColorTwist_32f_C4R(s4, 80, u4 + 2, 80, {5, 2}, t4), StatusOk);  // unaligned run
  for (int k = 0; k < 40; ++k) ASSERT_EQ(u4[k + 2], a4[k]) << k;
  // The source and destination ranges overlap, so memmove is required. The samples keep their
  // values and only lose their 16-byte alignment.
  std::memmove(s4 + 2, s4, 40 * sizeof(float));                                 // 8 bytes past 16
  ASSERT_EQ(zoriColorTwist_32f_C4R(s4 + 2, 48, u4, 48, {2, 3}, t4), StatusOk);  // row by row
  // A step of 48 bytes is 12 floats, of which two pixels fill 8, so row r starts at float 12 * r
  // and the last 4 are a gap. Each output pixel depends only on its own input, so the values from
  // the ten-pixel run still serve as reference.
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 8; ++k) ASSERT_EQ(u4[12 * r + k], a4[12 * r + k]) << r << " " << k;
}

// ---------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------

TEST(ColorTwist, CheckOrderNothingWrittenNoAllocation) {
  const Matrix t{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  for (const TwistExport& e : kExports) {
    SCOPED_TRACE(e.name);
    // The buffer serves as three source planes 256 bytes apart. With a step of 128 and two rows,
    // even eight four-channel float pixels, 8 * 16 = 128 bytes a row, stay within 256.
    std::vector<uint8_t> src(3 * 4 * 8 * 8 * 2, 1);
    test::GuardedPlane d0(4 * 8 * 8, 2), d1(4 * 8 * 8, 2), d2(4 * 8 * 8, 2);
    // The fill gives a known value by which any write of a failing call can be seen.
    for (auto* d : {&d0, &d1, &d2}) d->fill(0x5A);
    struct Args {
      const void* src[3];
      void* dst[3];
      // These flags let a case pass a null plane array, which is a different fault from a null
      // entry inside the array.
      bool srcArray, dstArray;
      int32_t srcStep, dstStep;
      RoiSize roi;
      const void* twist;
    };
    // Each case changes a copy of these arguments, so they must be valid for every export, the
    // widest sample format included.
    const Args valid{{src.data(), src.data() + 256, src.data() + 512},
                     {d0.data(), d1.data(), d2.data()},
                     true,
                     true,
                     128,
                     128,
                     {8, 2},
                     t.m};
    auto call = [&](const Args& a) {
      return e.call(a.srcArray ? a.src : nullptr, a.srcStep, a.dstArray ? a.dst : nullptr, a.dstStep, a.roi, a.twist);
    };
    // The cases with two faults fix the order of the checks: a null pointer wins over a bad size,
    // and a bad size wins over a bad step. Changing that order in an export would return another
    // status here.
    std::vector<test::CheckCase<Args>> cases = {
        {"twist null", [](Args& a) { a.twist = nullptr; }, StatusNullPointer},
        {"pDst null", [](Args& a) { a.dst[0] = nullptr; }, StatusNullPointer},
        {"twist null and width 0", [](Args& a) { a.twist = nullptr, a.roi.width = 0; }, StatusNullPointer},
        {"width 0", [](Args& a) { a.roi.width = 0; }, StatusBadSize},
        {"height -1", [](Args& a) { a.roi.height = -1; }, StatusBadSize},
        {"height 0 and step 0", [](Args& a) { a.roi.height = 0, a.dstStep = 0; }, StatusBadSize},
        {"destination step 0", [](Args& a) { a.dstStep = 0; }, StatusBadStep},
        {"destination step -128", [](Args& a) { a.dstStep = -128; }, StatusBadStep},
    };
    // The in-place adapters drop the source arguments, so these cases would succeed there instead
    // of failing.
    if (!e.inPlace) {
      cases.push_back({"pSrc null", [](Args& a) { a.src[0] = nullptr; }, StatusNullPointer});
      cases.push_back({"source step 0", [](Args& a) { a.srcStep = 0; }, StatusBadStep});
      cases.push_back({"pSrc null and step 0", [](Args& a) { a.src[0] = nullptr, a.srcStep = 0; }, StatusNullPointer});
    }
    // Only planar exports look beyond entry 0. A null in a later plane must also be found before
    // the size is checked.
    if (e.layout == Layout::P3) {
      cases.push_back({"destination plane 2 null", [](Args& a) { a.dst[2] = nullptr; }, StatusNullPointer});
      cases.push_back({"destination plane array null", [](Args& a) { a.dstArray = false; }, StatusNullPointer});
      cases.push_back(
          {"plane 1 null and width 0", [](Args& a) { a.dst[1] = nullptr, a.roi.width = 0; }, StatusNullPointer});
      if (!e.inPlace) {
        cases.push_back({"source plane 1 null", [](Args& a) { a.src[1] = nullptr; }, StatusNullPointer});
        cases.push_back({"source plane array null", [](Args& a) { a.srcArray = false; }, StatusNullPointer});
      }
    }
    // The callback compares all 512 region bytes of each destination plane with the fill,
    // including the part beyond the image.
    test::expectCheckOrder<Args>(valid, call, cases, [&] {
      for (auto* d : {&d0, &d1, &d2})
        if (d->contents() != std::vector<uint8_t>(size_t(4 * 8 * 8 * 2), 0x5A))
          return ::testing::AssertionFailure() << "written";
      return ::testing::AssertionSuccess();
    });
    // The valid call comes last because it writes to the planes, which would break the comparison
    // with the fill.
    EXPECT_NO_ALLOCATION(EXPECT_EQ(call(valid), StatusOk));
  }
}

}  // namespace
}  // namespace zorcc

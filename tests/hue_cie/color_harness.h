// The test harness of the hue and CIE families: guarded image sides of any
// sample type and layout (pixel-order with three or four channels, planes
// with or without alpha, either channel order), a table of exports each
// with its per-pixel model, and the loop that runs every export over
// widths, heights and placements and compares every pixel, the fourth
// channel and the guard bytes.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "support/call_plane.h"
#include "support/check_order.h"
#include "support/random.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc::test::color {

// A side's layout.
enum class Shape : uint8_t {
  C3,   // three channels per pixel
  AC4,  // four channels, the fourth not read (source) or kept (destination)
  C4,   // four channels, the fourth an alpha channel read or written
  P3,   // three planes
  P4,   // four planes, the fourth alpha
};
constexpr int planesOf(Shape s) { return s == Shape::P3 ? 3 : s == Shape::P4 ? 4 : 1; }
constexpr int samplesPerPixel(Shape s) { return s == Shape::C3 ? 3 : s == Shape::AC4 || s == Shape::C4 ? 4 : 1; }
constexpr bool hasAlpha(Shape s) { return s == Shape::C4 || s == Shape::P4; }
constexpr bool isPlanar(Shape s) { return s == Shape::P3 || s == Shape::P4; }

template <typename T>
using Tri = std::array<T, 3>;

// Bitwise equality, with every NaN equal to every NaN.
template <typename T>
bool sameSample(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(a) && std::isnan(b)) return true;
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  } else {
    return a == b;
  }
}

template <typename T>
std::string show(T v) {
  std::ostringstream s;
  if constexpr (std::is_floating_point_v<T>) s.precision(9);
  s << +v;
  return s.str();
}
template <typename T>
std::string show(const Tri<T>& v) {
  // A stream rather than string additions, which g++ 12 can take for an
  // overlapping copy (-Wrestrict) once inlined.
  std::ostringstream s;
  s << "(" << show(v[0]) << ", " << show(v[1]) << ", " << show(v[2]) << ")";
  return s.str();
}

// How a table draws its samples.
template <typename T>
using Draw = std::function<T(Rng&)>;

// Integer samples: a quarter from the values that decide edges, the rest
// uniform; floats uniform in 0..1 with some exact ends.
template <typename T>
T drawSample(Rng& rng) {
  if constexpr (std::is_same_v<T, float>) {
    const uint32_t k = rng.below(16);
    if (k == 0) return 0.0f;
    if (k == 1) return 1.0f;
    return float(rng.next() >> 40) * (1.0f / 16777216.0f);
  } else if constexpr (sizeof(T) == 1) {
    return rng.below(4) == 0 ? rng.extremeByte() : rng.byte();
  } else {
    static constexpr uint16_t kEdges[] = {0, 1, 2, 255, 256, 32766, 32767, 32768, 32769, 65533, 65534, 65535};
    const uint16_t u = rng.below(4) == 0 ? kEdges[rng.below(sizeof(kEdges) / sizeof(kEdges[0]))]
                                         : uint16_t(rng.next() >> 48);
    T v;
    std::memcpy(&v, &u, sizeof(T));
    return v;
  }
}

// One side of a call: one plane (pixel-order) or three or four planes that
// share one step, each guarded, all top-down or all bottom-up. With
// `stepPerPlane` each plane after the first draws a pad and a direction of
// its own (sides that pass a step per plane).
template <typename T>
class Side {
 public:
  Side(Shape shape, bool reversed, int32_t width, int32_t height, Rng& rng, bool bottomUpAllowed, int64_t extraPad = -1,
       bool stepPerPlane = false)
      : shape_(shape), reversed_(reversed), width_(width), height_(height) {
    PlaneShape s;
    s.pad = extraPad >= 0 ? extraPad : rng.below(3) == 0 ? 0 : int64_t(rng.below(20)) * int64_t(sizeof(T));
    const uint32_t f = rng.below(4);
    s.flush = f == 1 ? Flush::Start : f == 2 ? Flush::End : Flush::None;
    const bool bottomUp = bottomUpAllowed && rng.below(4) == 0;
    const int64_t rowBytes = int64_t(width) * samplesPerPixel(shape) * int64_t(sizeof(T));
    const int base = int(rng.below(16)) / int(sizeof(T)) * int(sizeof(T));
    for (int i = 0; i < planesOf(shape); ++i) {
      s.placement = (base + 4 * i) % 16;
      if (stepPerPlane && i > 0) {
        s.pad = int64_t(rng.below(20)) * int64_t(sizeof(T));
        planes_.emplace_back(rowBytes, height, s, bottomUpAllowed && rng.below(4) == 0);
      } else {
        planes_.emplace_back(rowBytes, height, s, bottomUp);
      }
    }
  }

  Shape shape() const { return shape_; }
  int32_t step() const { return planes_[0].step(); }
  int32_t step(int plane) const { return planes_[size_t(plane)].step(); }
  const T* ptr() { return planes_[0].template ptrAs<T>(); }
  T* mutPtr() { return planes_[0].template ptrAs<T>(); }
  std::array<T*, 4> planePtrs() {
    std::array<T*, 4> p{};
    for (size_t i = 0; i < planes_.size(); ++i) p[i] = planes_[i].template ptrAs<T>();
    return p;
  }

  // Channel c of pixel (x, y): 0..2 in the kernel's order, 3 the fourth.
  T get(int c, int32_t x, int32_t y) const {
    const auto [plane, index] = where(c, x);
    return planes_[size_t(plane)].template get<T>(y, index);
  }
  void set(int c, int32_t x, int32_t y, T v) {
    const auto [plane, index] = where(c, x);
    planes_[size_t(plane)].template set<T>(y, index, v);
  }
  Tri<T> pixel(int32_t x, int32_t y) const { return {get(0, x, y), get(1, x, y), get(2, x, y)}; }

  // Random samples, with pixels whose channels tie at `tieRate` (1 in n).
  void fill(Rng& rng, const Draw<T>& draw, uint32_t tieRate) {
    const int channels = shape_ == Shape::C3 || shape_ == Shape::P3 ? 3 : 4;
    for (int32_t y = 0; y < height_; ++y)
      for (int32_t x = 0; x < width_; ++x) {
        for (int c = 0; c < channels; ++c) set(c, x, y, draw(rng));
        if (tieRate != 0 && rng.below(tieRate) == 0) {
          const uint32_t k = rng.below(4);
          const int a = k == 3 ? 0 : int(k), b = k == 3 ? 2 : (int(k) + 1) % 3;
          set(b, x, y, get(a, x, y));
          if (rng.below(3) == 0) set(3 - a - b, x, y, get(a, x, y));
        }
      }
  }

  std::vector<std::vector<uint8_t>> contents() const {
    std::vector<std::vector<uint8_t>> out;
    for (const auto& p : planes_) out.push_back(p.rows());
    return out;
  }
  ::testing::AssertionResult intact() const {
    for (size_t i = 0; i < planes_.size(); ++i)
      if (auto r = planes_[i].intact(); !r) return r << " (plane " << i << ")";
    return ::testing::AssertionSuccess();
  }
  std::string describe() const {
    std::ostringstream s;
    for (const auto& p : planes_) s << "[" << p.describe() << "]";
    return s.str();
  }

 private:
  std::pair<int, int64_t> where(int c, int32_t x) const {
    const int pos = c < 3 && reversed_ ? 2 - c : c;
    if (isPlanar(shape_)) return {pos, x};
    return {0, int64_t(x) * samplesPerPixel(shape_) + pos};
  }

  Shape shape_;
  bool reversed_;
  int32_t width_, height_;
  std::vector<CallPlane> planes_;
};

// The arguments of one call in a form every export of a table can take.
template <typename T>
struct Args {
  const T* src = nullptr;
  std::array<const T*, 4> srcPlanes{};
  bool srcArray = true;  // false: the source plane array pointer is null
  int32_t srcStep = 0;
  T* dst = nullptr;
  std::array<T*, 4> dstPlanes{};
  bool dstArray = true;
  int32_t dstStep = 0;
  RoiSize roi{0, 0};

  const T* const* srcP() const { return srcArray ? srcPlanes.data() : nullptr; }
  T* const* dstP() const { return dstArray ? dstPlanes.data() : nullptr; }
};

// The expected channels of pixel x of a row of `width` pixels.
template <typename T>
using Model = std::function<Tri<T>(const Tri<T>& in, int32_t x, int32_t width)>;

template <typename T>
struct Export {
  std::string name;
  Shape src, dst;
  bool srcReversed = false, dstReversed = false;
  bool positiveSteps = false;  // steps below 1 are rejected, so no bottom-up sides
  std::function<StatusCode(const Args<T>&)> call;
  Model<T> model;
};

template <typename T>
Args<T> argsFor(Side<T>& src, Side<T>& dst, RoiSize roi) {
  Args<T> a;
  a.src = src.ptr();
  const auto sp = src.planePtrs();
  for (size_t i = 0; i < 4; ++i) a.srcPlanes[i] = sp[i];
  a.srcStep = src.step();
  a.dst = dst.mutPtr();
  a.dstPlanes = dst.planePtrs();
  a.dstStep = dst.step();
  a.roi = roi;
  return a;
}

// Runs one call of `e` on a fresh source and destination and compares every
// pixel with the model, the fourth channel and the guards. Returns false
// after the first failure.
template <typename T>
bool runOne(const Export<T>& e, int32_t width, int32_t height, Rng& rng, const Draw<T>& draw, uint32_t tieRate) {
  Side<T> src(e.src, e.srcReversed, width, height, rng, !e.positiveSteps);
  Side<T> dst(e.dst, e.dstReversed, width, height, rng, !e.positiveSteps);
  src.fill(rng, draw, tieRate);
  dst.fill(rng, drawSample<T>, 0);
  // The fourth channel of a kept destination, as it was.
  std::vector<T> before;
  if (e.dst == Shape::AC4)
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) before.push_back(dst.get(3, x, y));
  SCOPED_TRACE(e.name + " " + std::to_string(width) + "x" + std::to_string(height) + " src " + src.describe() +
               " dst " + dst.describe());
  const Args<T> args = argsFor(src, dst, RoiSize{width, height});
  const StatusCode status = e.call(args);
  EXPECT_EQ(status, StatusOk);
  if (status != StatusOk) return false;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const Tri<T> in = src.pixel(x, y);
      const Tri<T> want = e.model(in, x, width);
      const Tri<T> got = dst.pixel(x, y);
      if (!sameSample(got[0], want[0]) || !sameSample(got[1], want[1]) || !sameSample(got[2], want[2])) {
        ADD_FAILURE() << "pixel " << x << "," << y << " of " << show(in) << ": got " << show(got) << ", want "
                      << show(want);
        return false;
      }
      if (e.dst == Shape::AC4 && !sameSample(dst.get(3, x, y), before[size_t(y) * size_t(width) + size_t(x)])) {
        ADD_FAILURE() << "pixel " << x << "," << y << ": the fourth channel changed";
        return false;
      }
      if (hasAlpha(e.dst) && hasAlpha(e.src) && !sameSample(dst.get(3, x, y), src.get(3, x, y))) {
        ADD_FAILURE() << "pixel " << x << "," << y << ": alpha " << show(dst.get(3, x, y)) << ", source "
                      << show(src.get(3, x, y));
        return false;
      }
    }
  EXPECT_TRUE(src.intact());
  EXPECT_TRUE(dst.intact());
  return !::testing::Test::HasFailure();
}

// Widths that reach every group count and tail of groups of 4 and 8.
inline std::vector<int32_t> tableWidths() {
  std::vector<int32_t> w;
  const int top = sweepCount(33, 17);
  for (int i = 1; i <= top; ++i) w.push_back(i);
  w.push_back(sweepCount(67, 43));
  return w;
}
inline std::vector<int32_t> tableHeights() { return kFullSweep ? std::vector<int32_t>{1, 2, 9} : std::vector<int32_t>{1, 3}; }

template <typename T>
void runTable(const std::vector<Export<T>>& table, const Draw<T>& draw = drawSample<T>, uint32_t tieRate = 6,
              int repeats = 1) {
  for (const auto& e : table) {
    Rng rng(seedOf(e.name.c_str()));
    bool ok = true;
    for (int rep = 0; rep < repeats && ok; ++rep)
      for (int32_t h : tableHeights()) {
        for (int32_t w : tableWidths()) {
          ok = runOne(e, w, h, rng, draw, tieRate);
          if (!ok) break;
        }
        if (!ok) break;
      }
  }
}

// Pixel x of a row of `width` falls in the groups of `group` pixels.
constexpr bool inGroups(int32_t x, int32_t width, int32_t group) { return group > 0 && x < width / group * group; }

// ---------------------------------------------------------------------------
// The color-model exports (pSrc, srcStep, pDst, dstStep, roiSize)
// ---------------------------------------------------------------------------

template <typename T>
using ThinFn = StatusCode (*)(const T*, int32_t, T*, int32_t, RoiSize);

// A three-channel export, or a four-channel one whose destination keeps its
// fourth channel, with its model.
template <typename T>
Export<T> thin(const char* name, ThinFn<T> fn, int channels, Model<T> model) {
  Export<T> e;
  e.name = name;
  e.src = e.dst = channels == 3 ? Shape::C3 : Shape::AC4;
  e.call = [fn](const Args<T>& a) { return fn(a.src, a.srcStep, a.dst, a.dstStep, a.roi); };
  e.model = std::move(model);
  return e;
}

// Converts `pixels` as one row of a C3 (or AC4) image and returns them.
template <typename T>
std::vector<Tri<T>> convertRow(ThinFn<T> fn, const std::vector<Tri<T>>& pixels, int channels = 3) {
  std::vector<T> src(pixels.size() * size_t(channels)), dst(src.size());
  for (size_t i = 0; i < pixels.size(); ++i)
    for (int c = 0; c < 3; ++c) src[i * size_t(channels) + size_t(c)] = pixels[i][size_t(c)];
  const int32_t bytes = int32_t(src.size() * sizeof(T));
  EXPECT_EQ(fn(src.data(), bytes, dst.data(), bytes, RoiSize{int32_t(pixels.size()), 1}), StatusOk);
  std::vector<Tri<T>> out(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i)
    for (int c = 0; c < 3; ++c) out[i][size_t(c)] = dst[i * size_t(channels) + size_t(c)];
  return out;
}

// The first pixel of a row of `copies` copies of `px` (1: the tail; a group's
// size: the groups).
template <typename T>
Tri<T> one(ThinFn<T> fn, const Tri<T>& px, int copies = 1) {
  return convertRow(fn, std::vector<Tri<T>>(size_t(copies), px))[0];
}

// 16-bit and 32f steps count whole samples: a byte step that is not a
// multiple of the sample size is rounded down.
template <typename T>
void expectStepsRoundDown(ThinFn<T> fn) {
  constexpr int32_t w = 5, rowSamples = 3 * w;
  const int32_t srcStep = int32_t(rowSamples * sizeof(T)) + int32_t(sizeof(T)) + 1;  // one sample and a byte of pad
  const int32_t dstStep = int32_t(rowSamples * sizeof(T)) + int32_t(sizeof(T)) - 1;  // one byte short of a sample
  std::vector<T> src(size_t(3 * (rowSamples + 2))), dst(src.size(), T(0)), ref(src.size(), T(0));
  Rng rng(seedOf("steps"));
  for (auto& v : src) v = drawSample<T>(rng);
  ASSERT_EQ(fn(src.data(), srcStep, dst.data(), dstStep, RoiSize{w, 3}), StatusOk);
  // The same rows as separate one-row calls at the rounded-down offsets.
  const int64_t srcRow = srcStep / int32_t(sizeof(T)), dstRow = dstStep / int32_t(sizeof(T));
  for (int64_t r = 0; r < 3; ++r)
    ASSERT_EQ(fn(src.data() + r * srcRow, 0, ref.data() + r * dstRow, 0, RoiSize{w, 1}), StatusOk);
  for (size_t i = 0; i < dst.size(); ++i) ASSERT_TRUE(sameSample(dst[i], ref[i])) << i;
}

// The checks of every color-model export: pSrc, then pDst null
// (StatusNullPointer); width, then height below 1 (StatusBadSize); steps
// never; nothing written when a check fails.
template <typename T>
void expectThinCheckOrder(ThinFn<T> fn) {
  std::vector<T> src(64, T(3)), dst(64, T(1));
  const std::vector<T> dst0 = dst;
  Args<T> valid;
  valid.src = src.data();
  valid.dst = dst.data();
  valid.srcStep = valid.dstStep = 16;
  valid.roi = {2, 2};
  using C = CheckCase<Args<T>>;
  expectCheckOrder<Args<T>>(
      valid, [fn](const Args<T>& a) { return fn(a.src, a.srcStep, a.dst, a.dstStep, a.roi); },
      {
          C{"null source", [](Args<T>& a) { a.src = nullptr; }, StatusNullPointer},
          C{"null destination", [](Args<T>& a) { a.dst = nullptr; }, StatusNullPointer},
          C{"null source, zero size", [](Args<T>& a) { a.src = nullptr; a.roi = {0, 0}; }, StatusNullPointer},
          C{"null destination, zero size", [](Args<T>& a) { a.dst = nullptr; a.roi = {0, 0}; }, StatusNullPointer},
          C{"zero width", [](Args<T>& a) { a.roi.width = 0; }, StatusBadSize},
          C{"negative width", [](Args<T>& a) { a.roi.width = -3; }, StatusBadSize},
          C{"negative height", [](Args<T>& a) { a.roi.height = -1; }, StatusBadSize},
          C{"zero width, zero steps", [](Args<T>& a) { a.roi.width = 0; a.srcStep = a.dstStep = 0; }, StatusBadSize},
          C{"zero height, zero steps", [](Args<T>& a) { a.roi.height = 0; a.srcStep = a.dstStep = 0; }, StatusBadSize},
          C{"zero steps", [](Args<T>& a) { a.srcStep = a.dstStep = 0; }, StatusOk},
          C{"negative steps", [](Args<T>& a) { a.src += 32; a.dst += 32; a.srcStep = a.dstStep = -16; }, StatusOk},
      },
      [&] { return dst == dst0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "written"; });
}

}  // namespace zorcc::test::color

// Test harness of the 4:2:2, CbYCr 4:2:2 and 4:1:1 conversions: every
// export is described once (its planes, how to call it, a per-row model of
// its result and its table of argument checks), and one parameterised suite
// runs each description over every width 1..67 and a few wider ones, in
// guarded planes at every placement, with padded, aligned and negative
// steps, against the model.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/check_order.h"
#include "zorcc.h"

namespace zorcc::ycc422test {

// The arguments of any of these exports: up to three planes per side, each
// with its step, and the flags that pass a null plane array or step array.
struct Args {
  std::array<const uint8_t*, 3> src{};
  std::array<int32_t, 3> srcStep{};
  std::array<uint8_t*, 3> dst{};
  std::array<int32_t, 3> dstStep{};
  bool srcArrayNull = false, srcStepsNull = false;
  bool dstArrayNull = false, dstStepsNull = false;
  RoiSize roi{};
  uint8_t alpha = 0;
};
// How to call an export, and whether the planes of each side share one step.
struct Call {
  std::function<StatusCode(const Args&)> fn;
  bool srcSharedStep = false, dstSharedStep = false;
  StatusCode operator()(const Args& a) const { return fn(a); }
};

// Bytes of one plane's row in a region w pixels wide.
using RowBytes = std::function<int64_t(int32_t w)>;
inline RowBytes bytesPerPixel(int n) {
  return [n](int32_t w) { return int64_t(n) * w; };
}
inline RowBytes pixelsPer(int n) {
  return [n](int32_t w) { return int64_t(w / n); };
}

// The model of one row: the source rows of every plane (unchanged bytes of
// the call's input) and the destination rows as they were before the call,
// to be turned into what the call must leave there.
using RowModel = std::function<void(const std::vector<const uint8_t*>& src, const std::vector<uint8_t*>& dst,
                                    int32_t w, uint8_t alpha)>;

struct Export {
  std::string name;
  std::vector<RowBytes> src, dst;
  Call call;
  RowModel model;
  int32_t minWidth = 1;
  // The status of a valid call of width w (empty: StatusOk).
  std::function<StatusCode(int32_t w)> status;
  std::vector<test::CheckCase<Args>> checks;
};

// ---------------------------------------------------------------------------
// Calling the exports through Args
// ---------------------------------------------------------------------------

inline const uint8_t* const* srcPlanes(const Args& a) { return a.srcArrayNull ? nullptr : a.src.data(); }
inline uint8_t* const* dstPlanes(const Args& a) { return a.dstArrayNull ? nullptr : a.dst.data(); }
inline const int32_t* srcSteps(const Args& a) { return a.srcStepsNull ? nullptr : a.srcStep.data(); }
inline const int32_t* dstSteps(const Args& a) { return a.dstStepsNull ? nullptr : a.dstStep.data(); }

using PackedToPacked = StatusCode (*)(const uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);
using PackedToPackedAlpha = StatusCode (*)(const uint8_t*, int32_t, uint8_t*, int32_t, RoiSize, uint8_t);
using PackedToPlanes = StatusCode (*)(const uint8_t*, int32_t, uint8_t* const*, const int32_t*, RoiSize);
using PackedToSharedPlanes = StatusCode (*)(const uint8_t*, int32_t, uint8_t* const*, int32_t, RoiSize);
using SharedPlanesToPacked = StatusCode (*)(const uint8_t* const*, int32_t, uint8_t*, int32_t, RoiSize);
using PlanesToPacked = StatusCode (*)(const uint8_t* const*, const int32_t*, uint8_t*, int32_t, RoiSize);
using PlanesToPackedAlpha = StatusCode (*)(const uint8_t* const*, const int32_t*, uint8_t*, int32_t, RoiSize,
                                           uint8_t);

inline Call call(PackedToPacked f) {
  return Call{[f](const Args& a) { return f(a.src[0], a.srcStep[0], a.dst[0], a.dstStep[0], a.roi); }};
}
inline Call call(PackedToPackedAlpha f) {
  return Call{[f](const Args& a) { return f(a.src[0], a.srcStep[0], a.dst[0], a.dstStep[0], a.roi, a.alpha); }};
}
inline Call call(PackedToPlanes f) {
  return Call{[f](const Args& a) { return f(a.src[0], a.srcStep[0], dstPlanes(a), dstSteps(a), a.roi); }};
}
inline Call call(PackedToSharedPlanes f) {
  return {[f](const Args& a) { return f(a.src[0], a.srcStep[0], dstPlanes(a), a.dstStep[0], a.roi); }, false, true};
}
inline Call call(SharedPlanesToPacked f) {
  return {[f](const Args& a) { return f(srcPlanes(a), a.srcStep[0], a.dst[0], a.dstStep[0], a.roi); }, true, false};
}
inline Call call(PlanesToPacked f) {
  return Call{[f](const Args& a) { return f(srcPlanes(a), srcSteps(a), a.dst[0], a.dstStep[0], a.roi); }};
}
inline Call call(PlanesToPackedAlpha f) {
  return Call{[f](const Args& a) { return f(srcPlanes(a), srcSteps(a), a.dst[0], a.dstStep[0], a.roi, a.alpha); }};
}

// ---------------------------------------------------------------------------
// Check-order cases
// ---------------------------------------------------------------------------

using Breaker = std::function<void(Args&)>;
inline Breaker srcPlane(int i) {
  return [i](Args& a) { a.src[size_t(i)] = nullptr; };
}
inline Breaker dstPlane(int i) {
  return [i](Args& a) { a.dst[size_t(i)] = nullptr; };
}
inline Breaker srcArray() {
  return [](Args& a) { a.srcArrayNull = true; };
}
inline Breaker dstArray() {
  return [](Args& a) { a.dstArrayNull = true; };
}
inline Breaker srcStepArray() {
  return [](Args& a) { a.srcStepsNull = true; };
}
inline Breaker dstStepArray() {
  return [](Args& a) { a.dstStepsNull = true; };
}
inline Breaker width(int32_t w) {
  return [w](Args& a) { a.roi.width = w; };
}
inline Breaker height(int32_t h) {
  return [h](Args& a) { a.roi.height = h; };
}
inline test::CheckCase<Args> check(std::string what, StatusCode expected, std::vector<Breaker> breakers) {
  return {std::move(what),
          [breakers](Args& a) {
            for (const Breaker& b : breakers) b(a);
          },
          expected};
}
inline void append(std::vector<test::CheckCase<Args>>& to, const std::vector<test::CheckCase<Args>>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// The size cases every export shares: a width below its minimum, zero and
// negative sizes.
inline std::vector<test::CheckCase<Args>> sizeChecks(int32_t minWidth) {
  return {check("width below the minimum", StatusBadSize, {width(minWidth - 1)}),
          check("width 0", StatusBadSize, {width(0)}),
          check("negative width", StatusBadSize, {width(-5)}),
          check("height 0", StatusBadSize, {height(0)}),
          check("negative height", StatusBadSize, {height(-1)}),
          check("width and height 0", StatusBadSize, {width(0), height(0)})};
}

// ---------------------------------------------------------------------------
// Model helpers
// ---------------------------------------------------------------------------

// floor(a / b) for b > 0.
constexpr int32_t floorDiv(int64_t a, int64_t b) { return int32_t(a >= 0 ? a / b : -((-a + b - 1) / b)); }
constexpr uint8_t sat8(int32_t v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }
constexpr uint8_t clamp1to254(int32_t v) { return uint8_t(v < 1 ? 1 : v > 254 ? 254 : v); }
// The rounded and floor terms of the block forms.
constexpr int32_t rTerm(int32_t x, int p, int32_t w) { return int32_t((int64_t(x) * (1 << p) * w + 16384) >> 15); }
constexpr int32_t fTerm(int32_t x, int p, int32_t w) { return floorDiv(int64_t(x) * (1 << p) * w, 65536); }

// Byte positions of Y0, Cb, Y1, Cr in a packed 4:2:2 pair.
struct PairBytes {
  int y0, cb, y1, cr;
};
inline constexpr PairBytes kYCbCrBytes{0, 1, 2, 3};
inline constexpr PairBytes kYCrCbBytes{0, 3, 2, 1};
inline constexpr PairBytes kCbYCrBytes{1, 0, 3, 2};

// One pixel's R, G, B; where it is read from or written to.
struct Px {
  int32_t r, g, b;
};
using PixelAt = Px (*)(const std::vector<const uint8_t*>& rows, int32_t x);
inline Px bgr3At(const std::vector<const uint8_t*>& s, int32_t x) {
  const uint8_t* p = s[0] + 3 * int64_t(x);
  return {p[2], p[1], p[0]};
}
inline Px rgb3At(const std::vector<const uint8_t*>& s, int32_t x) {
  const uint8_t* p = s[0] + 3 * int64_t(x);
  return {p[0], p[1], p[2]};
}
inline Px bgr4At(const std::vector<const uint8_t*>& s, int32_t x) {
  const uint8_t* p = s[0] + 4 * int64_t(x);
  return {p[2], p[1], p[0]};
}
inline Px rgbPlanesAt(const std::vector<const uint8_t*>& s, int32_t x) { return {s[0][x], s[1][x], s[2][x]}; }

// The parameterised suite (one instance per family file).
class Ycc422Export : public ::testing::TestWithParam<Export> {};

inline void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

inline StatusCode expectedStatus(const Export& e, int32_t w) { return e.status ? e.status(w) : StatusOk; }

std::string exportName(const ::testing::TestParamInfo<Export>& info);

}  // namespace zorcc::ycc422test

// The table harness of the analog YUV 4:2:2 and 4:2:0 exports: each export
// names its sides' planes, its call, its model (the whole expected
// destination from the source and the destination as it was) and its checks
// in order; the harness runs it over widths, heights and arrangements on
// guarded planes, and derives the check-order cases from the order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/alloc_counter.h"
#include "support/call_plane.h"
#include "support/check_order.h"
#include "support/random.h"
#include "support/sweep.h"
#include "yuv_reference.h"
#include "yuv_sides.h"
#include "zorcc.h"

namespace zorcc::test::yuv {

using Px = yuvref::Px;

// The arguments of one call, in a form every export can take.
struct Args {
  std::array<const uint8_t*, 3> src{};
  bool srcArray = true;
  std::array<int32_t, 3> srcSteps{};
  bool srcStepArray = true;
  std::array<uint8_t*, 3> dst{};
  bool dstArray = true;
  std::array<int32_t, 3> dstSteps{};
  bool dstStepArray = true;
  RoiSize roi{0, 0};

  const uint8_t* const* srcP() const { return srcArray ? src.data() : nullptr; }
  uint8_t* const* dstP() const { return dstArray ? dst.data() : nullptr; }
  const int32_t* srcS() const { return srcStepArray ? srcSteps.data() : nullptr; }
  const int32_t* dstS() const { return dstStepArray ? dstSteps.data() : nullptr; }
};

// Plane contents in call row order (rows x rowBytes, no pads).
struct Image {
  std::vector<std::vector<uint8_t>> planes;
  std::vector<int64_t> rowBytes;
  uint8_t& at(size_t plane, int64_t x, int64_t y) { return planes[plane][size_t(y * rowBytes[plane] + x)]; }
  uint8_t at(size_t plane, int64_t x, int64_t y) const { return planes[plane][size_t(y * rowBytes[plane] + x)]; }
};

// What the model knows of the call beyond the images.
struct CallFacts {
  int32_t w, h;
  bool aligned;  // every pointer and step of the call a multiple of 16
};

// The checks of an export, in its order; each kind is broken by the cases.
enum class Check {
  SrcNull,    // the pixel pointer or plane array of the source
  DstNull,
  Size,       // width or height below the minimum
  SrcPlanes,  // a source plane pointer or its step array
  DstPlanes,
};

struct Export {
  std::string name;
  std::function<SideShape(int32_t w, int32_t h)> srcShape, dstShape;
  bool srcPlanar, dstPlanar;  // plane arrays (else one pixel pointer)
  bool srcStepArray, dstStepArray;
  bool stepLess;
  int32_t minSize;
  std::vector<Check> checks;
  std::function<StatusCode(const Args&)> call;
  std::function<void(const Image& src, Image& dst, const CallFacts& f)> model;
  std::function<StatusCode(int32_t w, int32_t h)> status;
};

inline SideShape planesShape(std::vector<int64_t> rowBytes, std::vector<int64_t> rows, bool sharedStep) {
  for (auto& b : rowBytes) b = std::max<int64_t>(b, 1);
  for (auto& r : rows) r = std::max<int64_t>(r, 1);
  return SideShape{rowBytes, rows, sharedStep};
}

inline Image imageOf(const CallSide& side) {
  Image img;
  img.planes = side.contents();
  for (const auto& p : side.planes) img.rowBytes.push_back(p.rowBytes());
  return img;
}

inline Args argsFor(const Export& e, CallSide& src, CallSide& dst, int32_t w, int32_t h) {
  Args a;
  for (size_t i = 0; i < 3; ++i) {
    const size_t s = std::min(i, src.size() - 1), d = std::min(i, dst.size() - 1);
    a.src[i] = src[s].ptr();
    a.srcSteps[i] = src[s].step();
    a.dst[i] = dst[d].ptr();
    a.dstSteps[i] = dst[d].step();
  }
  a.roi = {w, h};
  (void)e;
  return a;
}

inline bool allAligned(const Args& a, const Export& e) {
  auto ok = [](const void* p) { return (reinterpret_cast<uintptr_t>(p) & 15) == 0; };
  const size_t ns = e.srcPlanar ? 3 : 1, nd = e.dstPlanar ? 3 : 1;
  for (size_t i = 0; i < ns; ++i)
    if (!ok(a.src[i]) || a.srcSteps[i] % 16 != 0) return false;
  for (size_t i = 0; i < nd; ++i)
    if (!ok(a.dst[i]) || a.dstSteps[i] % 16 != 0) return false;
  return true;
}

// What a case changes in the random call: chosen source samples, written
// over the random ones; one pointer or step of an aligned side moved off its
// boundary, with the alignment the call must then have.
struct Variation {
  std::function<void(CallSide& src)> fill;
  Misalign src{}, dst{};
  int expectAligned = -1;  // 0 or 1 where the case says
};
inline Variation filled(std::function<void(CallSide& src)> fill) {
  Variation v;
  v.fill = std::move(fill);
  return v;
}

inline void runCase(const Export& e, int32_t w, int32_t h, Arrangement arrangement, uint64_t seed,
                    const Variation& v = {}) {
  Rng rng(seed);
  SideShape ss = e.srcShape(w, h), ds = e.dstShape(w, h);
  ss.contiguous = ds.contiguous = e.stepLess;
  CallSide src = makeSide(ss, arrangement, rng, v.src);
  CallSide dst = makeSide(ds, arrangement, rng, v.dst);
  fillSide(src, rng);
  fillSide(dst, rng);
  if (v.fill) v.fill(src);
  SCOPED_TRACE(e.name + " " + std::to_string(w) + "x" + std::to_string(h) + " src " + describe(src) + " dst " +
               describe(dst));
  const Image in = imageOf(src);
  Image want = imageOf(dst);
  const Args a = argsFor(e, src, dst, w, h);
  if (v.expectAligned >= 0) {
    ASSERT_EQ(allAligned(a, e), v.expectAligned == 1) << "the case's alignment";
  }
  e.model(in, want, CallFacts{w, h, allAligned(a, e)});
  ASSERT_EQ(e.call(a), e.status(w, h));
  ASSERT_TRUE(src.intact());
  ASSERT_TRUE(dst.intact());
  ASSERT_EQ(imageOf(src).planes, in.planes) << "source written";
  const Image got = imageOf(dst);
  for (size_t p = 0; p < got.planes.size(); ++p) {
    for (size_t i = 0; i < got.planes[p].size(); ++i) {
      ASSERT_EQ(int(got.planes[p][i]), int(want.planes[p][i]))
          << "plane " << p << " byte " << i % size_t(got.rowBytes[p]) << " of row " << i / size_t(got.rowBytes[p]);
    }
  }
}

inline std::vector<int32_t> sweepWidths() {
  std::vector<int32_t> w;
  for (int32_t i = 1; i <= 67; ++i)
    if (kFullSweep || i <= 20 || i % 8 <= 1 || i % 16 == 15) w.push_back(i);
  for (int32_t i : {100, 143, 256}) w.push_back(i);
  return w;
}

inline void runSweep(const Export& e) {
  const int32_t heights = sweepCount(5, 3);
  for (int32_t w : sweepWidths())
    for (int32_t h = 1; h <= heights; ++h) {
      runCase(e, w, h, Arrangement::Random, seedOf(e.name.c_str()) + uint64_t(w * 8 + h));
      if (::testing::Test::HasFatalFailure()) return;
    }
}

inline void runAligned(const Export& e) {
  for (int32_t w : {2, 15, 16, 17, 31, 32, 33, 40, 47, 48, 64})
    for (int32_t h : {2, 3}) {
      runCase(e, w, h, Arrangement::Aligned, seedOf(e.name.c_str()) ^ uint64_t(w * 8 + h));
      if (::testing::Test::HasFatalFailure()) return;
    }
}

// The aligned kernel only when every pointer and step of the call is a
// multiple of 16: an aligned call, then the same with each pointer and each
// step in turn moved off its boundary (which takes the other kernel). fill
// gives the sources colors on which the two kernels differ.
inline void runAlignmentChoice(const Export& e, int32_t w, int32_t h, const std::function<void(CallSide&)>& fill) {
  const uint64_t seed = seedOf(e.name.c_str()) + 5;
  auto run = [&](bool aligned, Misalign src, Misalign dst) {
    Variation v = filled(fill);
    v.src = src, v.dst = dst, v.expectAligned = aligned ? 1 : 0;
    runCase(e, w, h, Arrangement::Aligned, seed, v);
  };
  run(true, {}, {});
  const int srcPlanes = e.srcPlanar ? 3 : 1, dstPlanes = e.dstPlanar ? 3 : 1;
  for (bool step : {false, true}) {
    for (int i = 0; i < srcPlanes; ++i) run(false, {i, step}, {});
    for (int i = 0; i < dstPlanes; ++i) run(false, {}, {i, step});
    if (::testing::Test::HasFatalFailure()) return;
  }
}

inline void runNoAllocation(const Export& e) {
  Rng rng(1);
  SideShape ss = e.srcShape(40, 4), ds = e.dstShape(40, 4);
  ss.contiguous = ds.contiguous = e.stepLess;
  CallSide src = makeSide(ss, Arrangement::Random, rng);
  CallSide dst = makeSide(ds, Arrangement::Random, rng);
  const Args a = argsFor(e, src, dst, 40, 4);
  EXPECT_NO_ALLOCATION(EXPECT_EQ(e.call(a), StatusOk));
}

// Every check broken alone gives its status; two broken at once give the
// earlier one's; nothing is written on any failure.
inline void runCheckOrder(const Export& e) {
  Rng rng(2);
  const int32_t w = 8, h = 4;
  SideShape ss = e.srcShape(w, h), ds = e.dstShape(w, h);
  ss.contiguous = ds.contiguous = e.stepLess;
  CallSide src = makeSide(ss, Arrangement::Random, rng);
  CallSide dst = makeSide(ds, Arrangement::Random, rng);
  fillSide(dst, rng);
  const auto before = dst.contents();
  const Args valid = argsFor(e, src, dst, w, h);
  // The ways to break each check, with the status.
  struct Way {
    std::string what;
    std::function<void(Args&)> apply;
  };
  auto ways = [&](Check c) {
    std::vector<Way> out;
    switch (c) {
      case Check::SrcNull:
        out.push_back({"pSrc null", [&](Args& a) { e.srcPlanar ? void(a.srcArray = false) : void(a.src[0] = nullptr); }});
        break;
      case Check::DstNull:
        out.push_back({"pDst null", [&](Args& a) { e.dstPlanar ? void(a.dstArray = false) : void(a.dst[0] = nullptr); }});
        break;
      case Check::Size:
        out.push_back({"width " + std::to_string(e.minSize - 1), [&](Args& a) { a.roi.width = e.minSize - 1; }});
        out.push_back({"height " + std::to_string(e.minSize - 1), [&](Args& a) { a.roi.height = e.minSize - 1; }});
        out.push_back({"width -1", [](Args& a) { a.roi.width = -1; }});
        out.push_back({"height INT32_MIN", [](Args& a) { a.roi.height = INT32_MIN; }});
        break;
      case Check::SrcPlanes:
        for (size_t i = 0; i < 3; ++i)
          out.push_back({"pSrc[" + std::to_string(i) + "] null", [i](Args& a) { a.src[i] = nullptr; }});
        if (e.srcStepArray) out.push_back({"srcStep null", [](Args& a) { a.srcStepArray = false; }});
        break;
      case Check::DstPlanes:
        for (size_t i = 0; i < 3; ++i)
          out.push_back({"pDst[" + std::to_string(i) + "] null", [i](Args& a) { a.dst[i] = nullptr; }});
        if (e.dstStepArray) out.push_back({"dstStep null", [](Args& a) { a.dstStepArray = false; }});
        break;
    }
    return out;
  };
  auto code = [](Check c) { return c == Check::Size ? StatusBadSize : StatusNullPointer; };
  std::vector<CheckCase<Args>> cases;
  for (size_t i = 0; i < e.checks.size(); ++i) {
    for (const Way& a : ways(e.checks[i])) {
      cases.push_back({a.what, a.apply, code(e.checks[i])});
      for (size_t j = i + 1; j < e.checks.size(); ++j)
        for (const Way& b : ways(e.checks[j]))
          cases.push_back({a.what + " and " + b.what, [=](Args& x) { a.apply(x), b.apply(x); }, code(e.checks[i])});
    }
  }
  expectCheckOrder(valid, e.call, cases, [&] {
    return dst.contents() == before ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "written";
  });
}

}  // namespace zorcc::test::yuv

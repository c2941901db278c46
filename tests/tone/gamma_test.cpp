// The 8-bit and 16-bit gamma exports: every export against a per-sample
// model over widths that reach every unrolled step and tail, several
// heights, placements and padded steps, with guard bytes around every
// plane; overlapping source and destination against the one-at-a-time
// order; the check order of every export; no allocation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamma_reference.h"
#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/guarded_plane.h"
#include "support/random.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc {
namespace {

using test::Flush;
using test::GuardedPlane;
using test::Rng;

// Converts guarded planes of 8-bit or 16-bit samples through each export and compares the bytes
// with lookups in the reference tables. exports() gives each function a name, sample size,
// direction and layout, and hides its signature behind a call taking Args. makeSide fills planes,
// argsFor points Args at them, and expected() works out the result, which has to happen before the
// call since in-place layouts destroy their input. Overlapping calls take another path: that test
// lays out its own buffers and replays the conversion one sample at a time, because there a read
// may meet an earlier write.
enum class Form { C3R, C3IR, AC4R, AC4IR, P3R, IP3R };

bool inPlace(Form f) { return f == Form::C3IR || f == Form::AC4IR || f == Form::IP3R; }
bool planar(Form f) { return f == Form::P3R || f == Form::IP3R; }
bool fourChannel(Form f) { return f == Form::AC4R || f == Form::AC4IR; }
// For planar forms the count is per plane: w pixels are w samples in each of the three planes.
int samplesPerPixel(Form f) { return planar(f) ? 1 : fourChannel(f) ? 4 : 3; }

// The arguments of any export of the family; in-place forms take dst.
struct Args {
  // Untyped, so that one struct serves both sample sizes; the wrappers cast back to the type the
  // export takes.
  const void* src = nullptr;
  int32_t srcStep = 0;
  void* dst = nullptr;
  int32_t dstStep = 0;
  const void* srcPlanes[3] = {};
  void* dstPlanes[3] = {};
  bool srcArrayNull = false, dstArrayNull = false;
  RoiSize roi{};
};

struct Export {
  std::string name;
  int bytes;  // per sample
  bool forward;
  Form form;
  std::function<StatusCode(const Args&)> call;
};

template <typename T>
Export outOfPlaceExport(const char* name, Form form, StatusCode (*fn)(const T*, int32_t, T*, int32_t, RoiSize)) {
  // The sample size comes from T, deduced from the function, but the direction comes from the
  // name: anything without Fwd counts as inverse and is checked against the inverse table, so a
  // new entry must be named accordingly.
  return {name, int(sizeof(T)), std::strstr(name, "Fwd") != nullptr, form, [fn](const Args& a) {
            return fn(static_cast<const T*>(a.src), a.srcStep, static_cast<T*>(a.dst), a.dstStep, a.roi);
          }};
}
template <typename T>
Export inPlaceExport(const char* name, Form form, StatusCode (*fn)(T*, int32_t, RoiSize)) {
  return {name, int(sizeof(T)), std::strstr(name, "Fwd") != nullptr, form,
          [fn](const Args& a) { return fn(static_cast<T*>(a.dst), a.dstStep, a.roi); }};
}
template <typename T>
Export planarExport(const char* name, StatusCode (*fn)(const T* const[3], int32_t, T* const[3], int32_t, RoiSize)) {
  return {name, int(sizeof(T)), std::strstr(name, "Fwd") != nullptr, Form::P3R, [fn](const Args& a) {
            // The pointers are copied into typed arrays, because an array of void* cannot be
            // passed as an array of T*. The flags then decide whether the array or null is handed
            // over.
            const T* src[3];
            T* dst[3];
            for (int k = 0; k < 3; ++k) {
              src[k] = static_cast<const T*>(a.srcPlanes[k]);
              dst[k] = static_cast<T*>(a.dstPlanes[k]);
            }
            return fn(a.srcArrayNull ? nullptr : src, a.srcStep, a.dstArrayNull ? nullptr : dst, a.dstStep, a.roi);
          }};
}
template <typename T>
Export planarInPlaceExport(const char* name, StatusCode (*fn)(T* const[3], int32_t, RoiSize)) {
  return {name, int(sizeof(T)), std::strstr(name, "Fwd") != nullptr, Form::IP3R, [fn](const Args& a) {
            T* p[3];
            for (int k = 0; k < 3; ++k) p[k] = static_cast<T*>(a.dstPlanes[k]);
            return fn(a.dstArrayNull ? nullptr : p, a.dstStep, a.roi);
          }};
}

// Name and function come from the same two arguments: GammaFwd and 8u give the text
// GammaFwd_8u_C3R beside zoriGammaFwd_8u_C3R, so they cannot drift apart. The Form in each line is
// written by hand and must match the suffix.
#define ZORCC_GAMMA_EXPORTS(dir, depth)                                                  \
  outOfPlaceExport(#dir "_" #depth "_C3R", Form::C3R, zori##dir##_##depth##_C3R),        \
      inPlaceExport(#dir "_" #depth "_C3IR", Form::C3IR, zori##dir##_##depth##_C3IR),    \
      outOfPlaceExport(#dir "_" #depth "_AC4R", Form::AC4R, zori##dir##_##depth##_AC4R), \
      inPlaceExport(#dir "_" #depth "_AC4IR", Form::AC4IR, zori##dir##_##depth##_AC4IR), \
      planarExport(#dir "_" #depth "_P3R", zori##dir##_##depth##_P3R),                   \
      planarInPlaceExport(#dir "_" #depth "_IP3R", zori##dir##_##depth##_IP3R)

const std::vector<Export>& exports() {
  static const std::vector<Export> all = {ZORCC_GAMMA_EXPORTS(GammaFwd, 8u), ZORCC_GAMMA_EXPORTS(GammaFwd, 16u),
                                          ZORCC_GAMMA_EXPORTS(GammaInv, 8u), ZORCC_GAMMA_EXPORTS(GammaInv, 16u)};
  return all;
}

const std::vector<uint16_t>& tableOf(const Export& e) { return test::gammaReference(e.forward, e.bytes * 8); }

uint32_t readSample(const uint8_t* p, int bytes) {
  if (bytes == 1) return *p;
  // A plane may start at an odd address or have an odd step, so 16-bit samples go through memcpy.
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
void writeSample(uint8_t* p, int bytes, uint32_t v) {
  if (bytes == 1) {
    *p = uint8_t(v);
  } else {
    const uint16_t w = uint16_t(v);
    std::memcpy(p, &w, 2);
  }
}

// Samples that often hit the branch switches and the ends of the range.
uint32_t drawSample(Rng& rng, int bytes) {
  // Neighbours across the switches: 4/255 = 0.0157 and 5/255 = 0.0196 lie on either side of the
  // forward 0.018, 20/255 = 0.0784 and 21/255 = 0.0824 on either side of the inverse 0.0812. In 16
  // bits the pairs are 1179, 1180 and 5321, 5322; 41 and 12009 are ties in single precision.
  static constexpr uint32_t kEdges8[] = {0, 1, 3, 4, 5, 20, 21, 254, 255};
  static constexpr uint32_t kEdges16[] = {0, 1, 3, 41, 1179, 1180, 5321, 5322, 12009, 65534, 65535};
  // A quarter of the draws come from the edge lists, as a uniform 16-bit draw would meet a given
  // value once in 65536.
  if (rng.below(4) == 0)
    return bytes == 1 ? kEdges8[rng.below(std::size(kEdges8))] : kEdges16[rng.below(std::size(kEdges16))];
  return bytes == 1 ? rng.byte() : uint32_t(rng.next() >> 48);
}

// One side of a call: one pixel-order plane or three planes sharing a step.
struct Side {
  std::vector<std::unique_ptr<GuardedPlane>> planes;
  int32_t step() const { return planes[0]->step32(); }
  ::testing::AssertionResult intact() const {
    for (size_t k = 0; k < planes.size(); ++k)
      if (auto r = planes[k]->intact(); !r) return r << " (plane " << k << ")";
    return ::testing::AssertionSuccess();
  }
};

Side makeSide(const Export& e, int32_t w, int32_t h, Rng& rng) {
  Side side;
  const int64_t rowBytes = int64_t(w) * samplesPerPixel(e.form) * e.bytes;
  // One pad for the whole side keeps the planes of a planar call on one step. It is counted in
  // bytes, so rows of 16-bit samples may begin at odd addresses.
  const int64_t pad = rng.below(3) == 0 ? 0 : int64_t(rng.below(24));
  for (int k = 0; k < (planar(e.form) ? 3 : 1); ++k) {
    const uint32_t f = rng.below(4);
    const Flush flush = f == 1 ? Flush::Start : f == 2 ? Flush::End : Flush::None;
    side.planes.push_back(std::make_unique<GuardedPlane>(rowBytes, h, pad, int(rng.below(16)), flush));
    GuardedPlane& p = *side.planes.back();
    for (int64_t r = 0; r < h; ++r)
      for (int64_t i = 0; i < rowBytes / e.bytes; ++i)
        writeSample(p.row(r) + i * e.bytes, e.bytes, drawSample(rng, e.bytes));
  }
  return side;
}

Args argsFor(const Export& e, Side& src, Side& dst, RoiSize roi) {
  Args a;
  a.roi = roi;
  a.dst = dst.planes[0]->data();
  a.dstStep = dst.step();
  // In-place forms keep a null source and a source step of 0, since their wrappers read the
  // destination fields alone.
  if (!inPlace(e.form)) {
    a.src = src.planes[0]->data();
    a.srcStep = src.step();
  }
  if (planar(e.form)) {
    for (int k = 0; k < 3; ++k) {
      a.dstPlanes[k] = dst.planes[size_t(k)]->data();
      if (!inPlace(e.form)) a.srcPlanes[k] = src.planes[size_t(k)]->data();
    }
  }
  return a;
}

// The expected destination: every converted sample T[s], the fourth sample
// of a four-channel pixel as the destination held it.
std::vector<std::vector<uint8_t>> expected(const Export& e, const Side& src, const Side& dst) {
  const std::vector<uint16_t>& t = tableOf(e);
  std::vector<std::vector<uint8_t>> out;
  for (size_t k = 0; k < dst.planes.size(); ++k) {
    // This relies on contents() giving the rows packed without padding: one index i then names the
    // same sample in both copies although the steps differ, and i % 4 finds the fourth sample in
    // later rows too. Source values are read from a copy, so the order of conversion does not
    // matter here.
    const std::vector<uint8_t> s = src.planes[k]->contents();
    std::vector<uint8_t> d = dst.planes[k]->contents();
    for (size_t i = 0; i < s.size() / size_t(e.bytes); ++i) {
      if (fourChannel(e.form) && i % 4 == 3) continue;
      writeSample(&d[i * size_t(e.bytes)], e.bytes, t[readSample(&s[i * size_t(e.bytes)], e.bytes)]);
    }
    out.push_back(d);
  }
  return out;
}

TEST(Gamma, EveryExportMatchesTheTable) {
  const int32_t maxWidth = test::sweepCount(40, 12);
  std::vector<int32_t> widths;
  for (int32_t w = 1; w <= maxWidth; ++w) widths.push_back(w);
  if (test::kFullSweep) widths.insert(widths.end(), {67, 130, 333});
  const std::vector<int32_t> heights = test::kFullSweep ? std::vector<int32_t>{1, 2, 3} : std::vector<int32_t>{1, 3};
  for (const Export& e : exports()) {
    SCOPED_TRACE(e.name);
    Rng rng(test::seedOf(e.name.c_str()));
    for (int32_t h : heights) {
      for (int32_t w : widths) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        Side src = makeSide(e, w, h, rng);
        Side own;
        // A separate destination holds random samples, so a fourth sample that was cleared or
        // copied from the source can be told from one left alone.
        if (!inPlace(e.form)) own = makeSide(e, w, h, rng);
        Side& dst = inPlace(e.form) ? src : own;
        // Shows later that an out-of-place call did not write to its source; in place that
        // comparison is skipped, as the source is the destination.
        std::vector<std::vector<uint8_t>> sourceBefore;
        for (const auto& p : src.planes) sourceBefore.push_back(p->contents());
        const auto want = expected(e, src, dst);
        ASSERT_EQ(e.call(argsFor(e, src, dst, {w, h})), StatusOk);
        for (size_t k = 0; k < dst.planes.size(); ++k) {
          ASSERT_EQ(dst.planes[k]->contents(), want[k]) << "plane " << k;
          if (!inPlace(e.form)) {
            ASSERT_EQ(src.planes[k]->contents(), sourceBefore[k]) << "source plane " << k;
          }
        }
        ASSERT_TRUE(src.intact());
        ASSERT_TRUE(dst.intact());
      }
    }
  }
}

// Source and destination in one buffer, the destination shifted by a few
// samples either way or by a row and a few samples: the result must be that
// of converting one sample at a time in ascending order, row by row.
TEST(Gamma, OverlappingCallsConvertInAscendingOrder) {
  const std::vector<int32_t> widths =
      test::kFullSweep ? std::vector<int32_t>{1, 3, 5, 8, 13, 40} : std::vector<int32_t>{1, 5, 13};
  for (const Export& e : exports()) {
    if (inPlace(e.form)) continue;
    SCOPED_TRACE(e.name);
    Rng rng(test::seedOf(e.name.c_str()));
    const std::vector<uint16_t>& t = tableOf(e);
    for (int32_t h : {1, 3}) {
      for (int32_t w : widths) {
        const int64_t rowBytes = int64_t(w) * samplesPerPixel(e.form) * e.bytes;
        // Source and destination use the same step, so the distance between them is the same in
        // each row.
        const int64_t step = rowBytes + int64_t(rng.below(4)) * e.bytes;
        // Bytes from the start of the first row to the end of the last, with no padding after it:
        // h = 3, step 18 and rowBytes 15 give 2 * 18 + 15 = 51.
        const int64_t extent = (h - 1) * step + rowBytes;
        for (int64_t rows : {int64_t(0), int64_t(1)}) {
          if (rows == 1 && h == 1) continue;
          for (int64_t samples = -9; samples <= 9; ++samples) {
            if (samples == 0 && rows == 0) continue;
            const int64_t shift = rows * step + samples * e.bytes;
            SCOPED_TRACE(::testing::Message() << w << "x" << h << " step " << step << " shift " << shift);
            // Whichever side lies lower starts at 0: a shift of 6 gives srcAt 0 and dstAt 6, a
            // shift of -6 gives 6 and 0. A buffer of extent + |shift| bytes then holds both.
            const int64_t srcAt = std::max<int64_t>(0, -shift), dstAt = std::max<int64_t>(0, shift);
            std::vector<std::unique_ptr<GuardedPlane>> buffers;
            std::vector<std::vector<uint8_t>> want;
            Args a;
            a.roi = {w, h};
            a.srcStep = a.dstStep = int32_t(step);
            for (int k = 0; k < (planar(e.form) ? 3 : 1); ++k) {
              buffers.push_back(std::make_unique<GuardedPlane>(extent + std::abs(shift), 1, 0, int(rng.below(16))));
              GuardedPlane& b = *buffers.back();
              for (int64_t i = 0; i + e.bytes <= b.rowBytes(); i += e.bytes)
                writeSample(b.data() + i, e.bytes, drawSample(rng, e.bytes));
              // The replay reads and writes this one copy, so a sample that was already written is
              // converted again when its turn comes. In 8-bit forward with the destination three
              // samples ahead, 87 is written as 147 three places on and is read there as 147.
              std::vector<uint8_t> model = b.contents();
              for (int64_t r = 0; r < h; ++r) {
                for (int64_t i = 0; i < rowBytes / e.bytes; ++i) {
                  if (fourChannel(e.form) && i % 4 == 3) continue;
                  const int64_t at = r * step + i * e.bytes;
                  writeSample(&model[size_t(dstAt + at)], e.bytes, t[readSample(&model[size_t(srcAt + at)], e.bytes)]);
                }
              }
              want.push_back(model);
              a.srcPlanes[k] = b.data() + srcAt;
              a.dstPlanes[k] = b.data() + dstAt;
            }
            a.src = a.srcPlanes[0];
            a.dst = a.dstPlanes[0];
            ASSERT_EQ(e.call(a), StatusOk);
            for (size_t k = 0; k < buffers.size(); ++k) {
              // The whole buffer is compared, so gaps between rows and skipped fourth samples must
              // be unchanged too.
              ASSERT_EQ(buffers[k]->contents(), want[k]) << "plane " << k;
              ASSERT_TRUE(buffers[k]->intact());
            }
          }
        }
      }
    }
  }
}

// A one-row 8-bit call whose destination starts one pixel after its source
// applies the table again at every pixel.
TEST(Gamma, DestinationOnePixelAheadAppliesTheTableRepeatedly) {
  uint8_t row[3 * 6] = {87, 1, 255};
  // Five pixels are read from byte 0 and written from byte 3, which fills the 18 bytes exactly.
  // With one row, the step of 64 leads to no second row.
  ASSERT_EQ(zoriGammaFwd_8u_C3R(row, 64, row + 3, 64, {5, 1}), StatusOk);
  uint8_t want[3] = {87, 1, 255};
  for (int p = 1; p < 6; ++p) {
    for (int c = 0; c < 3; ++c) {
      // want is fed back into the table, so at pixel p it has been applied p times: channel 1 goes
      // 1, 4, 18, while 255 maps to itself.
      want[c] = uint8_t(test::gammaReference(true, 8)[want[c]]);
      EXPECT_EQ(row[3 * p + c], want[c]) << "pixel " << p << " channel " << c;
    }
  }
  // A literal beside the table lookups, so this value does not depend on the reference function.
  EXPECT_EQ(row[3], 147);
}

TEST(Gamma, CheckOrder) {
  for (const Export& e : exports()) {
    SCOPED_TRACE(e.name);
    Rng rng(test::seedOf(e.name.c_str()));
    Side src = makeSide(e, 4, 2, rng), dst = makeSide(e, 4, 2, rng);
    Side& target = inPlace(e.form) ? src : dst;
    const Args valid = argsFor(e, src, target, {4, 2});
    std::vector<std::vector<uint8_t>> before;
    for (const auto& p : target.planes) before.push_back(p->contents());
    const auto untouched = [&]() -> ::testing::AssertionResult {
      for (size_t k = 0; k < target.planes.size(); ++k)
        if (target.planes[k]->contents() != before[k]) return ::testing::AssertionFailure() << "plane " << k;
      return ::testing::AssertionSuccess();
    };
    using Case = test::CheckCase<Args>;
    // The cases with two faults fix the order pointers, size, steps: each expects the status of
    // the earlier check.
    std::vector<Case> cases = {
        {"width 0", [](Args& a) { a.roi.width = 0; }, StatusBadSize},
        {"height 0", [](Args& a) { a.roi.height = 0; }, StatusBadSize},
        {"negative width", [](Args& a) { a.roi.width = -3; }, StatusBadSize},
        {"step 0", [](Args& a) { a.dstStep = 0; }, StatusBadStep},
        {"negative step", [](Args& a) { a.dstStep = -a.dstStep; }, StatusBadStep},
        {"step 0 and height 0", [](Args& a) { a.dstStep = 0, a.roi.height = 0; }, StatusBadSize},
    };
    if (planar(e.form)) {
      cases.push_back(
          {"null plane array and width 0", [](Args& a) { a.dstArrayNull = true, a.roi.width = 0; }, StatusNullPointer});
      // Each plane gets a case of its own, so an export that looked at the first pointer alone
      // would fail.
      for (int k = 0; k < 3; ++k)
        cases.push_back({"null plane " + std::to_string(k) + " and width 0",
                         [k](Args& a) { a.dstPlanes[k] = nullptr, a.roi.width = 0; }, StatusNullPointer});
      if (!inPlace(e.form)) {
        cases.push_back({"null source array", [](Args& a) { a.srcArrayNull = true; }, StatusNullPointer});
        for (int k = 0; k < 3; ++k)
          cases.push_back({"null source plane " + std::to_string(k) + " and step 0",
                           [k](Args& a) { a.srcPlanes[k] = nullptr, a.srcStep = 0; }, StatusNullPointer});
      }
    } else {
      cases.push_back(
          {"null destination and width 0", [](Args& a) { a.dst = nullptr, a.roi.width = 0; }, StatusNullPointer});
      if (!inPlace(e.form))
        cases.push_back({"null source and step 0", [](Args& a) { a.src = nullptr, a.srcStep = 0; }, StatusNullPointer});
    }
    if (!inPlace(e.form)) {
      cases.push_back({"source step 0", [](Args& a) { a.srcStep = 0; }, StatusBadStep});
      cases.push_back({"source step 0 and width 0", [](Args& a) { a.srcStep = 0, a.roi.width = 0; }, StatusBadSize});
    }
    test::expectCheckOrder(valid, e.call, cases, untouched);
    // Guards are checked on both sides, also for in-place forms, where dst takes no part in the
    // call.
    EXPECT_TRUE(src.intact());
    EXPECT_TRUE(dst.intact());
  }
}

TEST(Gamma, NoAllocation) {
  for (const Export& e : exports()) {
    SCOPED_TRACE(e.name);
    Rng rng(1);
    Side src = makeSide(e, 64, 4, rng), dst = makeSide(e, 64, 4, rng);
    const Args a = argsFor(e, src, inPlace(e.form) ? src : dst, {64, 4});
    // Starts as a failure value, so StatusOk afterwards shows that the call inside the macro ran.
    StatusCode status = StatusBadArgument;
    EXPECT_NO_ALLOCATION(status = e.call(a));
    EXPECT_EQ(status, StatusOk);
  }
}

}  // namespace
}  // namespace zorcc

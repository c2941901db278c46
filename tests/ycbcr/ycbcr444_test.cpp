// RGB and BGR to and from YCbCr 4:4:4: every export against a per-pixel
// model (which form covers which columns), over widths that reach every
// block count and tail, several heights, placements and padded steps, with
// guard bytes around every plane; the check order of every export.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/alloc_counter.h"
#include "support/call_plane.h"
#include "support/check_order.h"
#include "support/random.h"
#include "ycbcr/forms.h"
#include "zorcc.h"

namespace zorcc {
namespace {

using test::Flush;
using Tri = std::array<uint8_t, 3>;

// Each export is one table row holding its layouts, its check order, a uniform call wrapper and a
// model that says which scalar form must produce each column. The parameterized tests take a row
// by index, build guarded sides for its layouts, call it through the wrapper and compare every
// pixel with the model, or feed it faulty arguments and expect the listed status with the
// destination unchanged. The worked examples after them bypass the table and state literal results
// at the columns where one form hands over to another.
enum class Layout { C3, AC4, P3 };
// What the comparison expects of a destination's fourth byte: Kept means the value it had before
// the call, Alpha means the alpha argument, None means there is nothing to check. It describes the
// destination, so a four-channel source written to planes is None.
enum class FourthByte { None, Kept, Alpha };

struct Place {
  int placement = 0;
  int64_t pad = 0;
  Flush flush = Flush::None;
};

// One side of a call: a pixel-order plane or three planes with one step, on
// the shared call planes.
class Side {
 public:
  // The layout is stored before the body runs, which matters because the body calls channels().
  Side(Layout layout, int32_t w, int32_t h, const Place& place) : layout_(layout), w_(w), h_(h) {
    const int planes = layout == Layout::P3 ? 3 : 1;
    const int64_t rowBytes = int64_t(w) * channels();
    // With placement 4 the three planes sit at 4, 9 and 14; 12 wraps to 12, 1 and 6. Placement 0
    // is left at 0 for all planes, since the aligned cases need every plane aligned together.
    for (int i = 0; i < planes; ++i) {
      // Planes of one side share the step, not the placement.
      const int placement = place.flush == Flush::None && place.placement != 0 ? (place.placement + 5 * i) % 16
                                                                               : place.placement;
      side_.planes.emplace_back(rowBytes, h, test::PlaneShape{rowBytes, h, place.pad, placement, place.flush}, false);
    }
  }
  // Bytes per pixel within one plane, so a planar side counts 1, not 3.
  int channels() const { return layout_ == Layout::C3 ? 3 : layout_ == Layout::AC4 ? 4 : 1; }
  Layout layout() const { return layout_; }
  // The planes are built with the same row size and pad, so the first one's step stands for all.
  int32_t step() const { return side_[0].step(); }

  // Returns the three components in stored order whatever the layout, so one comparison serves all
  // exports. Nothing is reordered for BGR here; the caller does that.
  Tri get(int32_t x, int32_t y) const {
    if (layout_ == Layout::P3) return {at(0, y)[x], at(1, y)[x], at(2, y)[x]};
    const uint8_t* p = at(0, y) + int64_t(x) * channels();
    return {p[0], p[1], p[2]};
  }
  // Valid only for the four-channel layout; the offset assumes 4 bytes per pixel and is not
  // checked.
  uint8_t fourth(int32_t x, int32_t y) const { return at(0, y)[int64_t(x) * 4 + 3]; }
  // One generator runs on through all planes, so they get different data from one seed. Only the
  // row bytes are written, never the padding.
  void fill(uint64_t seed, bool extreme) {
    test::Rng rng(seed);
    for (auto& p : side_.planes)
      for (int32_t y = 0; y < h_; ++y)
        for (int64_t i = 0; i < p.rowBytes(); ++i) p.callRow(y)[i] = extreme ? rng.extremeByte() : rng.byte();
  }
  std::vector<std::vector<uint8_t>> contents() const { return side_.contents(); }
  ::testing::AssertionResult intact() const { return side_.intact(); }
  // Pointers to row `row` (the first row a call sees).
  const uint8_t* at(int i, int32_t row) const { return side_[size_t(i)].callRow(row); }
  // A pixel-order side has only plane 0; index 1 or 2 is valid just for the planar layout.
  uint8_t* at(int i, int32_t row) { return side_[size_t(i)].callRow(row); }

 private:
  Layout layout_;
  int32_t w_, h_;
  test::CallSide side_;
};

// The arguments of one call, in a form every export can take.
struct Args {
  const uint8_t* src = nullptr;          // pixel-order source
  std::array<const uint8_t*, 3> srcPlanes{};
  bool srcArray = true;                  // false: the plane array pointer is null
  // Negative when the source is passed bottom-up.
  int32_t srcStep = 0;
  uint8_t* dst = nullptr;
  std::array<uint8_t*, 3> dstPlanes{};
  bool dstArray = true;
  int32_t dstStep = 0;
  RoiSize roi{0, 0};
  uint8_t alpha = 0;

  // The result points into this object, so it must not outlive it. Clearing the flag gives a null
  // array pointer, a different fault from an array that holds a null plane.
  const uint8_t* const* srcP() const { return srcArray ? srcPlanes.data() : nullptr; }
  uint8_t* const* dstP() const { return dstArray ? dstPlanes.data() : nullptr; }
};

// Which checks an export runs, in which order.
enum class Checks {
  PointersThenSize,        // pSrc, pDst; size
  PlanesThenSize,          // pSrc, pDst, plane pointers; size
  SizeThenSrcPlanes,       // pSrc, pDst; size; pSrc[0..2]
  SizeThenAllPlanes,       // pSrc, pDst; size; plane pointers of both sides
};

// Which form converts pixel x of a row of width w; `aligned` is the
// export's own alignment test on the call's pointers and steps.
using Model = std::function<Tri(int32_t x, int32_t w, bool aligned, const Tri& in)>;

// One row of the table. The model works in the form's own component order; reversal is applied
// afterwards, so RGB and BGR exports can share a form.
struct Export {
  std::string name;
  Layout src, dst;
  FourthByte fourth;
  bool reversed;  // the destination stores the model's triple in reverse (BGR)
  Checks checks;
  std::function<StatusCode(const Args&)> call;
  Model model;
};

template <typename T>
Tri tri(const T& v) {
  // The choice has to be made at compile time, because the branch not taken names members the
  // other result type lacks.
  if constexpr (std::is_same_v<T, Ycc8>) return {v.y, v.cb, v.cr};
  else return {v.r, v.g, v.b};
}
template <auto F>
Tri apply(const Tri& in) {
  return tri(F(in[0], in[1], in[2]));
}
// Pixels [0, blockEnd) by Block, the rest by Tail.
template <auto Block, auto Tail>
Model split(int32_t block) {
  // For w=17 and block=16 the boundary is 16, so only x=16 takes the tail form. For w=7 and
  // block=8 it is 0 and the whole row is tail. Alignment plays no part in this model.
  return [block](int32_t x, int32_t w, bool, const Tri& in) {
    return x < block * (w / block) ? apply<Block>(in) : apply<Tail>(in);
  };
}
template <auto F>
Model every() {
  return [](int32_t, int32_t, bool, const Tri& in) { return apply<F>(in); };
}

// The table is built on the first call and lives until the program ends, so tests can keep
// references to its rows. A row's index is the test parameter.
const std::vector<Export>& exports() {
  static const std::vector<Export> table = {
      {"zoriRGBToYCbCr_8u_C3R", Layout::C3, Layout::C3, FourthByte::None, false, Checks::PointersThenSize,
       [](const Args& a) { return zoriRGBToYCbCr_8u_C3R(a.src, a.srcStep, a.dst, a.dstStep, a.roi); },
       split<Fwd601Vec14, Fwd601Exact>(16)},
      {"zoriRGBToYCbCr_8u_AC4R", Layout::AC4, Layout::AC4, FourthByte::Kept, false, Checks::PointersThenSize,
       [](const Args& a) { return zoriRGBToYCbCr_8u_AC4R(a.src, a.srcStep, a.dst, a.dstStep, a.roi); },
       split<Fwd601Vec14, Fwd601Exact>(16)},
      {"zoriRGBToYCbCr_8u_C3P3R", Layout::C3, Layout::P3, FourthByte::None, false, Checks::PlanesThenSize,
       [](const Args& a) { return zoriRGBToYCbCr_8u_C3P3R(a.src, a.srcStep, a.dstP(), a.dstStep, a.roi); },
       split<Fwd601Vec16, Fwd601Exact>(8)},
      {"zoriRGBToYCbCr_8u_AC4P3R", Layout::AC4, Layout::P3, FourthByte::None, false, Checks::PlanesThenSize,
       [](const Args& a) { return zoriRGBToYCbCr_8u_AC4P3R(a.src, a.srcStep, a.dstP(), a.dstStep, a.roi); },
       split<Fwd601Vec16, Fwd601Exact>(8)},
      {"zoriRGBToYCbCr_8u_P3R", Layout::P3, Layout::P3, FourthByte::None, false, Checks::SizeThenAllPlanes,
       [](const Args& a) { return zoriRGBToYCbCr_8u_P3R(a.srcP(), a.srcStep, a.dstP(), a.dstStep, a.roi); },
       [](int32_t, int32_t w, bool aligned, const Tri& in) {
         // Here the form is chosen for the whole row, not per column: aligned with w=32 gives the
         // reduced form throughout, while w=33 gives the exact form even for the first 32 pixels.
         return aligned && w % 16 == 0 ? apply<Fwd601Vec16>(in) : apply<Fwd601Exact>(in);
       }},
      {"zoriYCbCrToBGR_709CSC_8u_P3C3R", Layout::P3, Layout::C3, FourthByte::None, true, Checks::PlanesThenSize,
       [](const Args& a) { return zoriYCbCrToBGR_709CSC_8u_P3C3R(a.srcP(), a.srcStep, a.dst, a.dstStep, a.roi); },
       every<Inv709CSCVec13>()},
      {"zoriYCbCrToBGR_709CSC_8u_P3C4R", Layout::P3, Layout::AC4, FourthByte::Alpha, true, Checks::PlanesThenSize,
       [](const Args& a) {
         return zoriYCbCrToBGR_709CSC_8u_P3C4R(a.srcP(), a.srcStep, a.dst, a.dstStep, a.roi, a.alpha);
       },
       every<Inv709CSCVec13Sub>()},
      {"zoriYCbCrToBGR_8u_P3C3R", Layout::P3, Layout::C3, FourthByte::None, true, Checks::PlanesThenSize,
       [](const Args& a) { return zoriYCbCrToBGR_8u_P3C3R(a.srcP(), a.srcStep, a.dst, a.dstStep, a.roi); },
       split<Inv601Vec12, Inv601RoundedLow>(8)},
      {"zoriYCbCrToBGR_8u_P3C4R", Layout::P3, Layout::AC4, FourthByte::Alpha, true, Checks::PlanesThenSize,
       [](const Args& a) { return zoriYCbCrToBGR_8u_P3C4R(a.srcP(), a.srcStep, a.dst, a.dstStep, a.roi, a.alpha); },
       every<Inv601Vec13>()},
      {"zoriYCbCrToRGB_8u_AC4R", Layout::AC4, Layout::AC4, FourthByte::Kept, false, Checks::PointersThenSize,
       [](const Args& a) { return zoriYCbCrToRGB_8u_AC4R(a.src, a.srcStep, a.dst, a.dstStep, a.roi); },
       every<Inv601Truncated>()},
      {"zoriYCbCrToRGB_8u_C3R", Layout::C3, Layout::C3, FourthByte::None, false, Checks::PointersThenSize,
       [](const Args& a) { return zoriYCbCrToRGB_8u_C3R(a.src, a.srcStep, a.dst, a.dstStep, a.roi); },
       split<Inv601Vec12, Inv601RoundedLow>(8)},
      {"zoriYCbCrToRGB_8u_P3C3R", Layout::P3, Layout::C3, FourthByte::None, false, Checks::PlanesThenSize,
       [](const Args& a) { return zoriYCbCrToRGB_8u_P3C3R(a.srcP(), a.srcStep, a.dst, a.dstStep, a.roi); },
       split<Inv601Vec12, Inv601RoundedLow>(8)},
      {"zoriYCbCrToRGB_8u_P3C4R", Layout::P3, Layout::AC4, FourthByte::Alpha, false, Checks::SizeThenSrcPlanes,
       [](const Args& a) { return zoriYCbCrToRGB_8u_P3C4R(a.srcP(), a.srcStep, a.dst, a.dstStep, a.roi, a.alpha); },
       split<Inv601Vec13, Inv601RoundedLow>(8)},
      {"zoriYCbCrToRGB_8u_P3R", Layout::P3, Layout::P3, FourthByte::None, false, Checks::SizeThenAllPlanes,
       [](const Args& a) { return zoriYCbCrToRGB_8u_P3R(a.srcP(), a.srcStep, a.dstP(), a.dstStep, a.roi); },
       split<Inv601Vec13Truncated, Inv601Rounded>(4)},
  };
  return table;
}

// The alignment test of the planar-to-planar exports: all six plane
// pointers and both steps multiples of 16.
bool allAligned(const Args& a) {
  // The low four address bits are zero exactly for multiples of 16.
  auto ok = [](const void* p) { return (reinterpret_cast<uintptr_t>(p) & 15) == 0; };
  for (int i = 0; i < 3; ++i)
    if (!ok(a.srcPlanes[size_t(i)]) || !ok(a.dstPlanes[size_t(i)])) return false;
  // The remainder test also holds for negative steps: -32 % 16 is 0.
  return a.srcStep % 16 == 0 && a.dstStep % 16 == 0;
}

// Runs one call on guarded sides and compares every destination pixel with
// the model. `flipSource` passes the source bottom-up (last row, negative
// step).
void runCase(const Export& e, int32_t w, int32_t h, const Place& srcPlace, const Place& dstPlace, bool extreme,
             bool flipSource, uint64_t seed) {
  SCOPED_TRACE(e.name + " w=" + std::to_string(w) + " h=" + std::to_string(h) +
               " placement=" + std::to_string(srcPlace.placement) + "/" + std::to_string(dstPlace.placement) +
               " pad=" + std::to_string(srcPlace.pad) + " flush=" + std::to_string(int(srcPlace.flush)) +
               (flipSource ? " flipped" : ""));
  Side src(e.src, w, h, srcPlace);
  Side dst(e.dst, w, h, dstPlace);
  src.fill(seed, extreme);
  // The destination starts with random bytes from another seed, so a pixel that was never written
  // is unlikely to match the model.
  dst.fill(seed ^ 0x5555, false);
  // This snapshot must precede the call; the Kept check reads the old fourth bytes from it.
  const auto before = dst.contents();

  Args a;
  const int32_t first = flipSource ? h - 1 : 0;
  // Set for planar sources too, where the table's wrappers pass the plane array instead.
  a.src = src.at(0, first);
  if (e.src == Layout::P3)
    for (int i = 0; i < 3; ++i) a.srcPlanes[size_t(i)] = src.at(i, first);
  a.srcStep = flipSource ? -src.step() : src.step();
  a.dst = dst.at(0, 0);
  if (e.dst == Layout::P3)
    for (int i = 0; i < 3; ++i) a.dstPlanes[size_t(i)] = dst.at(i, 0);
  a.dstStep = dst.step();
  a.roi = {w, h};
  // The value changes with the width, and the widths used here, up to 67, reach at most 227, so it
  // does not wrap.
  a.alpha = uint8_t(0xA0 + w);
  // The test applies only when both sides are planar; otherwise the plane pointers are not all
  // filled in.
  const bool aligned = e.src == Layout::P3 && e.dst == Layout::P3 && allAligned(a);

  ASSERT_EQ(e.call(a), StatusOk);
  ASSERT_TRUE(src.intact());
  ASSERT_TRUE(dst.intact());
  for (int32_t y = 0; y < h; ++y) {
    // Output row 0 comes from the plane's last row when the source is flipped: with h=3, y=0 reads
    // row 2.
    const int32_t sy = flipSource ? h - 1 - y : y;
    for (int32_t x = 0; x < w; ++x) {
      Tri want = e.model(x, w, aligned, src.get(x, sy));
      // The model yields R, G, B, while these exports store B first.
      if (e.reversed) std::swap(want[0], want[2]);
      ASSERT_EQ(dst.get(x, y), want) << "pixel " << x << "," << y << " from " << int(src.get(x, sy)[0]) << ","
                                     << int(src.get(x, sy)[1]) << "," << int(src.get(x, sy)[2]);
      if (e.fourth == FourthByte::Kept) {
        // The snapshot holds rows without padding, so the index uses w * 4 rather than the step:
        // w=5, y=1, x=2 gives 20 + 8 + 3 = 31.
        ASSERT_EQ(dst.fourth(x, y), before[0][size_t(int64_t(y) * w * 4 + x * 4 + 3)]);
      }
      if (e.fourth == FourthByte::Alpha) {
        ASSERT_EQ(dst.fourth(x, y), a.alpha);
      }
    }
  }
}

// A placement of each kind in turn: 16-aligned with a step that is a
// multiple of 16, flush against the back page, flush against the front
// page, and an odd placement with a padded step.
Place placeFor(int32_t w, int32_t h, int bytesPerPixel, int salt) {
  Place p;
  // Stepping w, h or salt by one moves to the next kind, so a different salt gives the two sides
  // different kinds.
  switch ((w + h + salt) % 4) {
    case 0: {
      const int64_t row = int64_t(w) * bytesPerPixel;
      // For w=5 at 3 bytes the row is 15 and the pad 1, a step of 16. An odd height adds another
      // 16, so steps longer than the rounded row are covered as well.
      p.pad = (16 - row % 16) % 16 + 16 * (h % 2);
      break;
    }
    case 1: p.flush = Flush::End; p.pad = (w + salt) % 3; break;
    case 2: p.flush = Flush::Start; p.pad = 1; break;
    // The result lies in 1 to 15, never the 0 of the aligned case. With w=5, h=2, salt=0 it is 1 +
    // 41 % 15 = 12, with pad 0.
    default: p.placement = 1 + (w * 7 + h * 3 + salt) % 15; p.pad = (w + h) % 7; break;
  }
  return p;
}

// Same values as Side::channels(), needed here before any side exists.
int bytesPerPixel(Layout l) { return l == Layout::C3 ? 3 : l == Layout::AC4 ? 4 : 1; }

class Ycbcr444 : public ::testing::TestWithParam<size_t> {};

TEST_P(Ycbcr444, MatchesModelOnEveryWidthHeightAndPlacement) {
  const Export& e = exports()[GetParam()];
  for (int32_t w = 1; w <= 67; ++w)
    for (int32_t h = 1; h <= 4; ++h) {
      const Place sp = placeFor(w, h, bytesPerPixel(e.src), 0);
      // Both sides aligned together half of the time, so that the planar
      // exports' aligned paths run; otherwise the destination sits elsewhere.
      const Place dp = (w % 2 == 0) ? placeFor(w, h, bytesPerPixel(e.dst), 0) : placeFor(w, h, bytesPerPixel(e.dst), 1);
      // Every third sum of w and h uses the generator's extreme bytes. Heights stay below 131, so
      // no two sizes share a seed.
      runCase(e, w, h, sp, dp, (w + h) % 3 == 0, false, uint64_t(w * 131 + h));
      if (HasFatalFailure()) return;
    }
}

TEST_P(Ycbcr444, EveryPlacementAndBottomUpSource) {
  const Export& e = exports()[GetParam()];
  for (int placement = 0; placement < 16; ++placement) {
    const int32_t w = 33 + placement;
    // Multiplying by 7 modulo 16 visits all sixteen destination placements, mostly unlike the
    // source's. Odd placements also run bottom-up.
    runCase(e, w, 3, Place{placement, placement % 5, Flush::None}, Place{(placement * 7) % 16, 3, Flush::None},
            false, placement % 2 == 1, uint64_t(placement));
    if (HasFatalFailure()) return;
  }
}

TEST_P(Ycbcr444, AlignedPlanarImages) {
  // Planes and steps multiples of 16, widths on and off multiples of 16.
  const Export& e = exports()[GetParam()];
  for (int32_t w : {16, 32, 33, 47, 48, 64}) {
    Place sp, dp;
    // For a planar side and w=33 the pad is 15 and the step 48, so alignment holds while the width
    // is no multiple of 16. That separates the width condition from the alignment condition.
    sp.pad = (16 - int64_t(w) * bytesPerPixel(e.src) % 16) % 16;
    // The extra 16 keeps the destination step aligned yet different from the source step when both
    // sides are planar.
    dp.pad = (16 - int64_t(w) * bytesPerPixel(e.dst) % 16) % 16 + 16;
    runCase(e, w, 2, sp, dp, w == 33, false, uint64_t(w));
    if (HasFatalFailure()) return;
  }
}

TEST_P(Ycbcr444, NoAllocation) {
  const Export& e = exports()[GetParam()];
  Side src(e.src, 40, 2, {});
  Side dst(e.dst, 40, 2, {});
  Args a;
  a.src = src.at(0, 0);
  a.dst = dst.at(0, 0);
  for (int i = 0; i < 3 && e.src == Layout::P3; ++i) a.srcPlanes[size_t(i)] = src.at(i, 0);
  for (int i = 0; i < 3 && e.dst == Layout::P3; ++i) a.dstPlanes[size_t(i)] = dst.at(i, 0);
  a.srcStep = src.step();
  a.dstStep = dst.step();
  a.roi = {40, 2};
  // Read only after the sides and arguments exist, since building them allocates.
  const uint64_t before = test::allocationCount();
  EXPECT_EQ(e.call(a), StatusOk);
  if (test::allocationCountingAvailable()) {
    EXPECT_EQ(test::allocationCount() - before, 0u);
  }
}

TEST_P(Ycbcr444, CheckOrder) {
  const Export& e = exports()[GetParam()];
  Side src(e.src, 8, 2, {});
  Side dst(e.dst, 8, 2, {});
  dst.fill(9, false);
  const auto before = dst.contents();
  Args valid;
  valid.src = src.at(0, 0);
  valid.dst = dst.at(0, 0);
  // Pixel-order sides fill all three entries with their single plane, so the valid arguments
  // contain no null pointer and each case introduces just its own fault.
  for (int i = 0; i < 3; ++i) {
    valid.srcPlanes[size_t(i)] = src.at(e.src == Layout::P3 ? i : 0, 0);
    valid.dstPlanes[size_t(i)] = dst.at(e.dst == Layout::P3 ? i : 0, 0);
  }
  valid.srcStep = src.step();
  valid.dstStep = dst.step();
  valid.roi = {8, 2};

  using Case = test::CheckCase<Args>;
  std::vector<Case> cases;
  // For a planar source this nulls the array pointer itself; the entries inside it have their own
  // cases below. The casts to void give both branches one type.
  auto nullSrc = [&](Args& a) { e.src == Layout::P3 ? void(a.srcArray = false) : void(a.src = nullptr); };
  auto nullDst = [&](Args& a) { e.dst == Layout::P3 ? void(a.dstArray = false) : void(a.dst = nullptr); };
  cases.push_back({"pSrc null", nullSrc, StatusNullPointer});
  cases.push_back({"pDst null", nullDst, StatusNullPointer});
  cases.push_back({"width 0", [](Args& a) { a.roi.width = 0; }, StatusBadSize});
  cases.push_back({"height 0", [](Args& a) { a.roi.height = 0; }, StatusBadSize});
  cases.push_back({"width -1", [](Args& a) { a.roi.width = -1; }, StatusBadSize});
  cases.push_back({"height min", [](Args& a) { a.roi.height = INT32_MIN; }, StatusBadSize});
  // Top-level pointers come before the size in every check order, so this expectation does not
  // depend on the export.
  cases.push_back({"pSrc null and width 0", [&](Args& a) { nullSrc(a), a.roi.width = 0; }, StatusNullPointer});
  cases.push_back({"pDst null and height 0", [&](Args& a) { nullDst(a), a.roi.height = 0; }, StatusNullPointer});
  // Plane pointers: before the size, or after it.
  const bool planesFirst = e.checks == Checks::PlanesThenSize;
  const bool srcPlanesChecked = e.src == Layout::P3;
  // An export that checks only source planes after the size gets no destination plane cases.
  const bool dstPlanesChecked = e.dst == Layout::P3 && e.checks != Checks::SizeThenSrcPlanes;
  for (int i = 0; i < 3; ++i) {
    if (srcPlanesChecked) {
      // The index is captured by value because the cases run after this loop has ended.
      cases.push_back({"pSrc[" + std::to_string(i) + "] null", [i](Args& a) { a.srcPlanes[size_t(i)] = nullptr; },
                       StatusNullPointer});
      // Two faults at once reveal the order. An export that checks planes first reports the null
      // pointer; one that checks the size first reports the bad size.
      cases.push_back({"pSrc[" + std::to_string(i) + "] null and width 0",
                       [i](Args& a) { a.srcPlanes[size_t(i)] = nullptr, a.roi.width = 0; },
                       planesFirst ? StatusNullPointer : StatusBadSize});
    }
    if (dstPlanesChecked) {
      cases.push_back({"pDst[" + std::to_string(i) + "] null", [i](Args& a) { a.dstPlanes[size_t(i)] = nullptr; },
                       StatusNullPointer});
      cases.push_back({"pDst[" + std::to_string(i) + "] null and height 0",
                       [i](Args& a) { a.dstPlanes[size_t(i)] = nullptr, a.roi.height = 0; },
                       planesFirst ? StatusNullPointer : StatusBadSize});
    }
  }
  test::expectCheckOrder(valid, e.call, cases, [&] {
    return dst.contents() == before ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "written";
  });
}

INSTANTIATE_TEST_SUITE_P(Exports, Ycbcr444, ::testing::Range(size_t(0), exports().size()),
                         [](const ::testing::TestParamInfo<size_t>& param) {
                           // Drops the four-letter prefix, so zoriRGBToYCbCr_8u_C3R is listed as
                           // RGBToYCbCr_8u_C3R.
                           return exports()[param.param].name.substr(4);
                         });

// ---------------------------------------------------------------------------
// Worked examples: which columns each form covers
// ---------------------------------------------------------------------------

TEST(Ycbcr444Examples, PureRedRowOf17) {
  std::vector<uint8_t> src(17 * 3), dst(17 * 3);
  // The other bytes are already 0 from the vector's construction, leaving pure red.
  for (int x = 0; x < 17; ++x) src[size_t(3 * x)] = 255;
  ASSERT_EQ(zoriRGBToYCbCr_8u_C3R(src.data(), 51, dst.data(), 51, {17, 1}), StatusOk);
  // Width 17 is one block of 16 plus one tail pixel. The block form gives a third component of 239
  // and the exact form gives 240, so the values show where the handover lies.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(dst[size_t(3 * x + 2)], 239) << x;
  EXPECT_EQ(dst[16 * 3 + 2], 240);
}

TEST(Ycbcr444Examples, BlackAndWhiteInEveryPath) {
  // The two exports work in blocks of 16 and 8. Width 7 is all tail for both, 8 is a full block
  // for one and all tail for the other, and 33 leaves one tail pixel in each.
  for (int32_t w : {7, 8, 15, 16, 17, 33}) {
    std::vector<uint8_t> src(size_t(w) * 4), out(size_t(w) * 4);
    for (uint8_t v : {uint8_t(0), uint8_t(255)}) {
      std::fill(src.begin(), src.end(), v);
      const uint8_t y = v ? 235 : 16;
      ASSERT_EQ(zoriRGBToYCbCr_8u_C3R(src.data(), w * 3, out.data(), w * 3, {w, 1}), StatusOk);
      for (int32_t i = 0; i < w; ++i) {
        const size_t at = size_t(3 * i);
        EXPECT_EQ((Tri{out[at], out[at + 1], out[at + 2]}), (Tri{y, 128, 128}));
      }
      // The planes reuse the output buffer, w bytes apiece, once the packed result in it has been
      // checked.
      uint8_t* planes[3] = {out.data(), out.data() + w, out.data() + 2 * w};
      ASSERT_EQ(zoriRGBToYCbCr_8u_AC4P3R(src.data(), w * 4, planes, w, {w, 1}), StatusOk);
      for (int32_t i = 0; i < w; ++i) EXPECT_EQ((Tri{planes[0][i], planes[1][i], planes[2][i]}), (Tri{y, 128, 128}));
    }
  }
}

TEST(Ycbcr444Examples, PlanarToPlanarWidth5White) {
  std::vector<uint8_t> y(5, 235), c(5, 128), out(15, 0);
  const uint8_t* src[3] = {y.data(), c.data(), c.data()};
  uint8_t* dst[3] = {out.data(), out.data() + 5, out.data() + 10};
  ASSERT_EQ(zoriYCbCrToRGB_8u_P3R(src, 5, dst, 5, {5, 1}), StatusOk);
  for (int p = 0; p < 3; ++p) {
    // Width 5 is one block of 4 in the truncating form, which gives 254 for white, and one pixel
    // in the rounding form, which reaches 255.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst[p][x], 254);
    EXPECT_EQ(dst[p][4], 255);
  }
}

TEST(Ycbcr444Examples, InverseSaturationAndTheLowWeightTail) {
  // (16, 255, 0): R below 0 and B above 255 saturate; G is 54 in the tail.
  std::vector<uint8_t> y(9, 16), cb(9, 255), cr(9, 0), out(27);
  const uint8_t* src[3] = {y.data(), cb.data(), cr.data()};
  ASSERT_EQ(zoriYCbCrToBGR_8u_P3C3R(src, 9, out.data(), 27, {9, 1}), StatusOk);
  for (int x = 0; x < 9; ++x) {
    EXPECT_EQ(out[size_t(3 * x)], 255);  // B
    EXPECT_EQ(out[size_t(3 * x + 2)], 0);  // R
  }
  // Width 9 is a block of 8 and one tail pixel, so byte 25 is the G of the only tail column.
  EXPECT_EQ(out[8 * 3 + 1], 54);
  // Studio white: 255 in every column of the 709CSC export, 254 in AC4R.
  std::vector<uint8_t> w(40, 235), mid(40, 128), bgr(120);
  const uint8_t* white[3] = {w.data(), mid.data(), mid.data()};
  ASSERT_EQ(zoriYCbCrToBGR_709CSC_8u_P3C3R(white, 40, bgr.data(), 120, {40, 1}), StatusOk);
  for (uint8_t v : bgr) EXPECT_EQ(v, 255);
  // The source's fourth bytes, 7 and 9, must not reach the output, which keeps its own 0x33.
  std::vector<uint8_t> ac4 = {235, 128, 128, 7, 16, 128, 128, 9}, rgba(8, 0x33);
  ASSERT_EQ(zoriYCbCrToRGB_8u_AC4R(ac4.data(), 8, rgba.data(), 8, {2, 1}), StatusOk);
  EXPECT_EQ(rgba, (std::vector<uint8_t>{254, 254, 254, 0x33, 0, 0, 0, 0x33}));
}

TEST(Ycbcr444Examples, PlanarForwardPathChosenByAlignment) {
  // 32 aligned pixels: all by the reduced form; 33: all exact, the first 32
  // included. A pixel where the two forms differ shows which ran.
  Tri px = {0, 0, 0};
  // Counts through the triples with the last component fastest, carrying on wraparound, and stops
  // at the first one where the forms disagree. It relies on such a triple existing.
  while (Fwd601Vec16(px[0], px[1], px[2]) == Fwd601Exact(px[0], px[1], px[2])) {
    if (++px[2] == 0 && ++px[1] == 0) ++px[0];
  }
  for (int32_t w : {32, 33}) {
    // Each plane is 64 bytes long, so aligning the whole array aligns all six planes, and the step
    // of 64 is a multiple of 16 too. Only the width then decides the form.
    alignas(16) static uint8_t planes[6][64];
    for (int p = 0; p < 3; ++p)
      for (int x = 0; x < w; ++x) planes[p][x] = px[size_t(p)];
    const uint8_t* src[3] = {planes[0], planes[1], planes[2]};
    uint8_t* dst[3] = {planes[3], planes[4], planes[5]};
    ASSERT_EQ(zoriRGBToYCbCr_8u_P3R(src, 64, dst, 64, {w, 1}), StatusOk);
    const Ycc8 want = w == 32 ? Fwd601Vec16(px[0], px[1], px[2]) : Fwd601Exact(px[0], px[1], px[2]);
    for (int x = 0; x < w; ++x) EXPECT_EQ((Ycc8{dst[0][x], dst[1][x], dst[2][x]}), want) << w << " " << x;
  }
}

}  // namespace
}  // namespace zorcc

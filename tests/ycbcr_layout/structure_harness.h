// A model of the 4:2:2 repacking and 4:2:0 / 4:2:2 / 4:1:1 structure changes
// and the runner that holds every export against it.
//
// The model works on samples, not bytes: a source is read into luma and
// chroma sample grids by its layout, the grids are resampled by the rule of
// the two sampling structures (drop, replicate, rearrange), and the result is
// written back into the bytes of the destination layout over a copy of what
// the destination held before. An export passes when its destination equals
// that, byte for byte, its source is unchanged and no guard byte moved.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "zorcc.h"

namespace zorcc::test::layout {

enum class Sampling { S422, S420, S411 };
enum class Form { Packed, TwoPlane, Planar };

// Byte positions of Y0, Cb, Y1, Cr in a packed pixel pair.
struct PackedOrder {
  int y0, cb, y1, cr;
};
inline constexpr PackedOrder kYCbCrOrder{0, 1, 2, 3};  // Y0 Cb Y1 Cr
inline constexpr PackedOrder kYCrCbOrder{0, 3, 2, 1};  // Y0 Cr Y1 Cb
inline constexpr PackedOrder kCbYCrOrder{1, 0, 3, 2};  // Cb Y0 Cr Y1

struct Layout {
  Sampling sampling;
  Form form;
  PackedOrder order{};   // packed layouts
  bool crFirst = false;  // planar: Cr is plane 1; two-plane: pairs (Cr, Cb)
};
inline Layout packed(PackedOrder o) { return {Sampling::S422, Form::Packed, o, false}; }
inline Layout planar(Sampling s, bool crFirst = false) { return {s, Form::Planar, {}, crFirst}; }
inline Layout twoPlane(Sampling s, bool crFirst = false) { return {s, Form::TwoPlane, {}, crFirst}; }

// The arguments of one call in a form every export signature can take.
struct Side {
  uint8_t* ptr[3] = {};  // packed: [0]; two-plane: luma, chroma; planar: the plane pointers
  int32_t step[3] = {};
  bool nullArray = false;  // planar: pass a null plane-pointer array
  bool nullSteps = false;  // planar: pass a null step array
};
struct CallArgs {
  Side src, dst;
  RoiSize roi{};
};
using Invoke = std::function<StatusCode(const CallArgs&)>;

using C2C2 = StatusCode (*)(const uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);
using C2P3 = StatusCode (*)(const uint8_t*, int32_t, uint8_t* const*, const int32_t*, RoiSize);
using C2P2 = StatusCode (*)(const uint8_t*, int32_t, uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);
using P3C2 = StatusCode (*)(const uint8_t* const*, const int32_t*, uint8_t*, int32_t, RoiSize);
using P3P3 = StatusCode (*)(const uint8_t* const*, const int32_t*, uint8_t* const*, const int32_t*, RoiSize);
using P3P2 = StatusCode (*)(const uint8_t* const*, const int32_t*, uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);
using P2C2 = StatusCode (*)(const uint8_t*, int32_t, const uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);
using P2P3 = StatusCode (*)(const uint8_t*, int32_t, const uint8_t*, int32_t, uint8_t* const*, const int32_t*, RoiSize);
Invoke bind(C2C2 f);
Invoke bind(C2P3 f);
Invoke bind(C2P2 f);
Invoke bind(P3C2 f);
Invoke bind(P3P3 f);
Invoke bind(P3P2 f);
Invoke bind(P2C2 f);
Invoke bind(P2P3 f);

struct Export {
  std::string name;
  Invoke call;
  Layout src, dst;
  int32_t minWidth;
  int32_t minHeight;  // 0: no height test; any height below 1 converts nothing
  // The destination plane pointers are tested after a first size test
  // (W < 1 or H < 1), and W = 1 and H = 1 after them.
  bool planesAfterSize = false;
};

// Where the planes of a call lie.
enum class Placement {
  Aligned,     // every plane on a 16-byte boundary with a step that is a multiple of 16
  Offset,      // planes at assorted offsets from 16-byte boundaries, assorted pads
  FlushEnd,    // every plane ends at an inaccessible page
  FlushStart,  // every plane starts at an inaccessible page
  BottomUp,    // pointers to the last rows and negative steps
};

// The region after the export's reduction to whole blocks.
RoiSize reducedRegion(const Export& e, RoiSize roi);

// Converts a random image of `roi` with the planes placed as `placement`
// says (or with every step `step` when it is not 0) and compares with the
// model. The source planes hold only the reduced region, so that a read past
// it reaches a guard.
::testing::AssertionResult convertsLikeTheModel(const Export& e, RoiSize roi, Placement placement, uint64_t seed,
                                                int32_t step = 0);

// Widths from the minimum past two blocks of every kernel, with every
// leftover, heights from the minimum to 5, in every placement.
void expectModelOverWidthsAndHeights(const Export& e);

// The export's check order: null pointers of every kind before sizes, the
// minimum width and height, and nothing written on failure; without a height
// test, heights of 0 and below convert nothing and succeed.
void expectCheckOrder(const Export& e);

void PrintTo(const Export& e, std::ostream* os);

// gtest parameter names.
std::string exportName(const ::testing::TestParamInfo<Export>& info);

// Every export of a family runs the model and the check-order table.
class LayoutExport : public ::testing::TestWithParam<Export> {};

// The family tables, and one export by name.
std::vector<Export> repack422Exports();
std::vector<Export> from422Exports();
std::vector<Export> from420Exports();
std::vector<Export> from411Exports();
Export findExport(const std::string& name);

#define ZORCC_EXPORT(f) #f, ::zorcc::test::layout::bind(f)

// Planes for a round trip or a direct call: allocated for a layout, filled
// with random bytes.
class Image {
 public:
  Image(const Layout& layout, RoiSize roi, uint64_t seed);
  ~Image();
  Image(Image&&) noexcept;
  Side side();
  std::vector<std::vector<uint8_t>> contents() const;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace zorcc::test::layout

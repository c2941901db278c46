// Conversions that lose nothing, undone: 4:2:0 to 4:1:1 and back, splits and
// joins, and the pair exchanges applied twice give back every byte.
#include <gtest/gtest.h>

#include <functional>

#include "ycbcr_layout/structure_harness.h"

namespace zorcc::test::layout {
namespace {

// Runs an image through a chain of conversions that ends in the layout it began with, and requires
// the last image to hold the bytes of the first. Step i reads an image of layouts[i] and writes
// one of layouts[i + 1], so a trip needs one more layout than it has steps, and its first and last
// layouts must agree. All images of a trip exist before its first step runs, and each step then
// reads what the step before it wrote.
struct RoundTrip {
  const char* what;
  std::vector<Layout> layouts;  // the image's layout before each step and after the last
  std::vector<Invoke> steps;
};

TEST(StructureRoundTrip, LosslessConversionsComeBackByteForByte) {
  using S = Sampling;
  const RoundTrip kTrips[] = {
      {"two-plane 4:2:0, planar 4:1:1, two-plane 4:2:0",
       {twoPlane(S::S420), planar(S::S411), twoPlane(S::S420)},
       {bind(zoriYCbCr420ToYCbCr411_8u_P2P3R), bind(zoriYCbCr411ToYCbCr420_8u_P3P2R)}},
      {"planar 4:2:0, two-plane 4:1:1, planar 4:2:0",
       {planar(S::S420), twoPlane(S::S411), planar(S::S420)},
       {bind(zoriYCbCr420ToYCbCr411_8u_P3P2R), bind(zoriYCbCr411ToYCbCr420_8u_P2P3R)}},
      {"planar 4:1:1, planar 4:2:0, two-plane 4:1:1, planar 4:1:1",
       {planar(S::S411), planar(S::S420), twoPlane(S::S411), planar(S::S411)},
       {bind(zoriYCbCr411ToYCbCr420_8u_P3R), bind(zoriYCbCr420ToYCbCr411_8u_P3P2R), bind(zoriYCbCr411_8u_P2P3R)}},
      {"YCbCr422, planar, YCbCr422",
       {packed(kYCbCrOrder), planar(S::S422), packed(kYCbCrOrder)},
       {bind(zoriYCbCr422_8u_C2P3R), bind(zoriYCbCr422_8u_P3C2R)}},
      {"planar 4:2:0, two-plane, planar",
       {planar(S::S420), twoPlane(S::S420), planar(S::S420)},
       {bind(zoriYCbCr420_8u_P3P2R), bind(zoriYCbCr420_8u_P2P3R)}},
      {"two-plane 4:1:1, planar, two-plane",
       {twoPlane(S::S411), planar(S::S411), twoPlane(S::S411)},
       {bind(zoriYCbCr411_8u_P2P3R), bind(zoriYCbCr411_8u_P3P2R)}},
      {"YCbCr422, CbYCr422, YCbCr422",
       {packed(kYCbCrOrder), packed(kCbYCrOrder), packed(kYCbCrOrder)},
       {bind(zoriYCbCr422ToCbYCr422_8u_C2R), bind(zoriCbYCr422ToYCbCr422_8u_C2R)}},
      {"YCbCr422, YCrCb422, YCbCr422",
       {packed(kYCbCrOrder), packed(kYCrCbOrder), packed(kYCbCrOrder)},
       {bind(zoriYCbCr422ToYCrCb422_8u_C2R), bind(zoriYCbCr422ToYCrCb422_8u_C2R)}},
  };
  for (const RoundTrip& trip : kTrips) {
    // Widths are multiples of 4 and heights even, so no step drops an edge. At 4x2 a 4:2:0 chroma
    // plane holds 2x1 samples and a 4:1:1 plane 1x2: the same two samples, rearranged.
    for (RoiSize roi : {RoiSize{4, 2}, RoiSize{100, 6}, RoiSize{256, 4}}) {
      SCOPED_TRACE(::testing::Message() << trip.what << ", " << roi.width << "x" << roi.height);
      std::vector<Image> images;
      // The seed differs per image, so the last one starts with other bytes than the first and a
      // step that wrote nothing could not pass.
      for (size_t i = 0; i < trip.layouts.size(); ++i) images.emplace_back(trip.layouts[i], roi, 40 + i);
      for (size_t i = 0; i < trip.steps.size(); ++i)
        ASSERT_EQ(trip.steps[i](CallArgs{images[i].side(), images[i + 1].side(), roi}), StatusOk);
      EXPECT_EQ(images.back().contents(), images.front().contents());
    }
  }
}

}  // namespace
}  // namespace zorcc::test::layout

// 4:2:0 to 4:2:2 and 4:1:1 and the 4:2:0 plane-form changes: the export
// table.
#include "ycbcr_layout/structure_harness.h"

namespace zorcc::test::layout {

// Tabulates the exports that read 4:2:0 in two-plane or planar form and registers them with the
// shared LayoutExport tests. Rows are plain aggregates, except one that is built first because it
// needs a further member set. Source and destination layouts describe the bytes in memory, which
// is what the model is compared with.
std::vector<Export> from420Exports() {
  using S = Sampling;
  // Here the layout must not follow the function name: passing true to planar(), as for the other
  // Cr-first layouts, would make the model expect the chroma planes swapped.
  Export yCrCbByName{ZORCC_EXPORT(zoriYCbCr420ToYCrCb420_8u_P2P3R), twoPlane(S::S420),
                     planar(S::S420) /* Y, Cb, Cr whatever the name says */, 2, 2};
  // Set before the return statement, because the braced list copies the object into the table as
  // it then stands.
  yCrCbByName.planesAfterSize = true;
  return {
      {ZORCC_EXPORT(zoriYCbCr420ToCbYCr422_8u_P2C2R), twoPlane(S::S420), packed(kCbYCrOrder), 2, 2},
      {ZORCC_EXPORT(zoriYCbCr420ToYCbCr411_8u_P2P3R), twoPlane(S::S420), planar(S::S411), 4, 2},
      {ZORCC_EXPORT(zoriYCbCr420ToYCbCr411_8u_P3P2R), planar(S::S420), twoPlane(S::S411), 4, 2},
      {ZORCC_EXPORT(zoriYCbCr420ToYCbCr422_8u_P2C2R), twoPlane(S::S420), packed(kYCbCrOrder), 2, 2},
      {ZORCC_EXPORT(zoriYCbCr420ToYCbCr422_8u_P2P3R), twoPlane(S::S420), planar(S::S422), 2, 2},
      {ZORCC_EXPORT(zoriYCbCr420ToYCbCr422_8u_P3R), planar(S::S420), planar(S::S422), 2, 2},
      yCrCbByName,
      {ZORCC_EXPORT(zoriYCbCr420_8u_P2P3R), twoPlane(S::S420), planar(S::S420), 2, 2},
      {ZORCC_EXPORT(zoriYCbCr420_8u_P3P2R), planar(S::S420), twoPlane(S::S420), 2, 2},
      {ZORCC_EXPORT(zoriYCrCb420ToCbYCr422_8u_P3C2R), planar(S::S420, true), packed(kCbYCrOrder), 2, 2},
      {ZORCC_EXPORT(zoriYCrCb420ToYCbCr411_8u_P3P2R), planar(S::S420, true), twoPlane(S::S411), 4, 2},
      {ZORCC_EXPORT(zoriYCrCb420ToYCbCr420_8u_P3P2R), planar(S::S420, true), twoPlane(S::S420), 2, 2},
      {ZORCC_EXPORT(zoriYCrCb420ToYCbCr422_8u_P3C2R), planar(S::S420, true), packed(kYCbCrOrder), 2, 2},
      {ZORCC_EXPORT(zoriYCrCb420ToYCbCr422_8u_P3R), planar(S::S420, true), planar(S::S422), 2, 2},
  };
}

namespace {
// The From420 prefix keeps these 28 tests apart from the same suite's other instantiations.
INSTANTIATE_TEST_SUITE_P(From420, LayoutExport, ::testing::ValuesIn(from420Exports()), exportName);
}  // namespace

}  // namespace zorcc::test::layout

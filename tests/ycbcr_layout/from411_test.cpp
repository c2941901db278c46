// 4:1:1 to 4:2:0 and 4:2:2 and the 4:1:1 plane-form changes: the export
// table.
#include "ycbcr_layout/structure_harness.h"

namespace zorcc::test::layout {

// Tabulates twelve exports that read 4:1:1, pairing each function with the memory layouts of its
// source and destination, and hands the rows to the LayoutExport suite. The suite's test bodies
// are shared with the other tables, so adding a row here is enough to put an export through them.
std::vector<Export> from411Exports() {
  using S = Sampling;
  // A true second argument to planar() puts the Cr plane ahead of Cb; leaving it out would compare
  // the two chroma planes crosswise.
  return {
      {ZORCC_EXPORT(zoriYCbCr411ToYCbCr420_8u_P2P3R), twoPlane(S::S411), planar(S::S420), 4, 2},
      {ZORCC_EXPORT(zoriYCbCr411ToYCrCb420_8u_P2P3R), twoPlane(S::S411), planar(S::S420, true), 4, 2},
      {ZORCC_EXPORT(zoriYCbCr411ToYCbCr420_8u_P3P2R), planar(S::S411), twoPlane(S::S420), 4, 2},
      {ZORCC_EXPORT(zoriYCbCr411ToYCbCr420_8u_P3R), planar(S::S411), planar(S::S420), 4, 2},
      {ZORCC_EXPORT(zoriYCbCr411ToYCbCr422_8u_P2C2R), twoPlane(S::S411), packed(kYCbCrOrder), 4, 0},
      {ZORCC_EXPORT(zoriYCbCr411ToYCbCr422_8u_P2P3R), twoPlane(S::S411), planar(S::S422), 4, 0},
      {ZORCC_EXPORT(zoriYCbCr411ToYCbCr422_8u_P3C2R), planar(S::S411), packed(kYCbCrOrder), 4, 0},
      {ZORCC_EXPORT(zoriYCbCr411ToYCrCb422_8u_P3C2R), planar(S::S411), packed(kYCrCbOrder), 4, 0},
      {ZORCC_EXPORT(zoriYCbCr411ToYCbCr422_8u_P3R), planar(S::S411), planar(S::S422), 4, 0},
      {ZORCC_EXPORT(zoriYCbCr411ToYCrCb422_8u_P3R), planar(S::S411), planar(S::S422, true), 4, 0},
      {ZORCC_EXPORT(zoriYCbCr411_8u_P2P3R), twoPlane(S::S411), planar(S::S411), 4, 0},
      {ZORCC_EXPORT(zoriYCbCr411_8u_P3P2R), planar(S::S411), twoPlane(S::S411), 4, 0},
  };
}

namespace {
// Both LayoutExport tests run on each row, 24 in total. GoogleTest rejects duplicate parameter
// names, so exportName must give every row its own.
INSTANTIATE_TEST_SUITE_P(From411, LayoutExport, ::testing::ValuesIn(from411Exports()), exportName);
}  // namespace

}  // namespace zorcc::test::layout

// 4:2:2 to 4:2:0 and 4:1:1: the export table.
#include "ycbcr_layout/structure_harness.h"

namespace zorcc::test::layout {

// Tabulates the exports that reduce 4:2:2 chroma to 4:2:0 or 4:1:1 and registers them with the
// shared LayoutExport tests. Most sources are one packed plane, whose byte order is given by a
// constant; the others are planar. The order constant and the destination's Cr-first flag are
// independent, so a row may change the chroma order as well as the sampling.
std::vector<Export> from422Exports() {
  using S = Sampling;
  // The closing numbers belong to the single export, not to its pair of formats: among the 4:2:2
  // to 4:1:1 rows one ends in 1 where the others end in 0. Copying a neighbouring row needs care
  // there.
  return {
      {ZORCC_EXPORT(zoriCbYCr422ToYCbCr411_8u_C2P3R), packed(kCbYCrOrder), planar(S::S411), 4, 0},
      {ZORCC_EXPORT(zoriCbYCr422ToYCbCr420_8u_C2P2R), packed(kCbYCrOrder), twoPlane(S::S420), 2, 2},
      {ZORCC_EXPORT(zoriCbYCr422ToYCbCr420_8u_C2P3R), packed(kCbYCrOrder), planar(S::S420), 2, 2},
      {ZORCC_EXPORT(zoriCbYCr422ToYCrCb420_8u_C2P3R), packed(kCbYCrOrder), planar(S::S420, true), 2, 2},
      {ZORCC_EXPORT(zoriYCbCr422ToYCbCr411_8u_C2P2R), packed(kYCbCrOrder), twoPlane(S::S411), 4, 0},
      {ZORCC_EXPORT(zoriYCbCr422ToYCbCr411_8u_C2P3R), packed(kYCbCrOrder), planar(S::S411), 4, 1},
      {ZORCC_EXPORT(zoriYCbCr422ToYCbCr411_8u_P3P2R), planar(S::S422), twoPlane(S::S411), 4, 0},
      {ZORCC_EXPORT(zoriYCbCr422ToYCbCr411_8u_P3R), planar(S::S422), planar(S::S411), 4, 0},
      {ZORCC_EXPORT(zoriYCbCr422ToYCbCr420_8u_C2P2R), packed(kYCbCrOrder), twoPlane(S::S420), 2, 2},
      {ZORCC_EXPORT(zoriYCbCr422ToYCbCr420_8u_C2P3R), packed(kYCbCrOrder), planar(S::S420), 2, 2},
      {ZORCC_EXPORT(zoriYCbCr422ToYCbCr420_8u_P3P2R), planar(S::S422), twoPlane(S::S420), 2, 2},
      {ZORCC_EXPORT(zoriYCbCr422ToYCbCr420_8u_P3R), planar(S::S422), planar(S::S420), 2, 2},
      {ZORCC_EXPORT(zoriYCbCr422ToYCrCb420_8u_C2P2R), packed(kYCbCrOrder), twoPlane(S::S420, true), 2, 2},
      {ZORCC_EXPORT(zoriYCbCr422ToYCrCb420_8u_C2P3R), packed(kYCbCrOrder), planar(S::S420, true), 2, 2},
      {ZORCC_EXPORT(zoriYCrCb422ToYCbCr411_8u_C2P3R), packed(kYCrCbOrder), planar(S::S411), 4, 0},
      {ZORCC_EXPORT(zoriYCrCb422ToYCbCr420_8u_C2P3R), packed(kYCrCbOrder), planar(S::S420), 2, 2},
  };
}

namespace {
// Sixteen rows under two test bodies give 32 tests, each named by exportName.
INSTANTIATE_TEST_SUITE_P(From422, LayoutExport, ::testing::ValuesIn(from422Exports()), exportName);
}  // namespace

}  // namespace zorcc::test::layout

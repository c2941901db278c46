// Packed and planar 4:2:2 repacking: the export table.
#include "ycbcr_layout/structure_harness.h"

namespace zorcc::test::layout {

// findExport in the harness searches this table too, so a row added here can also be reached by
// name.
std::vector<Export> repack422Exports() {
  using S = Sampling;
  // The last two numbers are the smallest width and height. A width of 2 holds one pixel pair. For
  // the two rows ending in 0, the harness expects heights 0, -1 and INT_MIN to return StatusOk and
  // write nothing.
  return {
      {ZORCC_EXPORT(zoriCbYCr422ToYCbCr422_8u_C2P3R), packed(kCbYCrOrder), planar(S::S422), 2, 1},
      {ZORCC_EXPORT(zoriCbYCr422ToYCbCr422_8u_C2R), packed(kCbYCrOrder), packed(kYCbCrOrder), 2, 1},
      {ZORCC_EXPORT(zoriYCbCr422ToCbYCr422_8u_C2R), packed(kYCbCrOrder), packed(kCbYCrOrder), 2, 1},
      {ZORCC_EXPORT(zoriYCbCr422ToCbYCr422_8u_P3C2R), planar(S::S422), packed(kCbYCrOrder), 2, 1},
      {ZORCC_EXPORT(zoriYCbCr422ToYCrCb422_8u_C2R), packed(kYCbCrOrder), packed(kYCrCbOrder), 2, 0},
      {ZORCC_EXPORT(zoriYCbCr422ToYCrCb422_8u_P3C2R), planar(S::S422), packed(kYCrCbOrder), 2, 0},
      {ZORCC_EXPORT(zoriYCbCr422_8u_C2P3R), packed(kYCbCrOrder), planar(S::S422), 2, 1},
      {ZORCC_EXPORT(zoriYCbCr422_8u_P3C2R), planar(S::S422), packed(kYCbCrOrder), 2, 1},
      {ZORCC_EXPORT(zoriYCrCb422ToYCbCr422_8u_C2P3R), packed(kYCrCbOrder), planar(S::S422), 2, 1},
  };
}

namespace {
INSTANTIATE_TEST_SUITE_P(Repack422, LayoutExport, ::testing::ValuesIn(repack422Exports()), exportName);
}  // namespace

}  // namespace zorcc::test::layout

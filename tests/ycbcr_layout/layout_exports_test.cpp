// Every export of the 4:2:2 repacking and the 4:2:0 / 4:2:2 / 4:1:1
// structure changes against the model, and its check-order table. The
// families' tables are in the files named for them.
#include "ycbcr_layout/structure_harness.h"

namespace zorcc::test::layout {
namespace {

TEST_P(LayoutExport, MatchesTheModelOverWidthsHeightsAndPlacements) { expectModelOverWidthsAndHeights(GetParam()); }

TEST_P(LayoutExport, ChecksPointersAndSizesInOrder) { expectCheckOrder(GetParam()); }

}  // namespace
}  // namespace zorcc::test::layout

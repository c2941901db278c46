// The BT.709 transfer table: every entry by the rule (the double value
// rounded to single precision, then to the nearest integer, ties to even)
// and the entries both of its users name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "frame/bt709_gamma_table.h"

namespace zorcc {
namespace {

TEST(Bt709GammaTable, EveryEntryFollowsTheRule) {
  for (int i = 0; i < 256; ++i) {
    const double l = double(i) / 255.0;
    const double v = l < 0.018 ? 4.5 * l : 1.099 * std::pow(l, 0.45) - 0.099;
    const float single = float(255.0 * v);
    EXPECT_EQ(Bt709GammaTable[size_t(i)], uint32_t(std::nearbyint(single))) << i;
  }
}

TEST(Bt709GammaTable, NamedEntries) {
  const uint32_t first[] = {0, 4, 9, 14, 18, 23, 27, 30, 34};
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(Bt709GammaTable[i], first[i]) << i;
  EXPECT_EQ(Bt709GammaTable[64], 125u);
  EXPECT_EQ(Bt709GammaTable[128], 180u);
  EXPECT_EQ(Bt709GammaTable[192], 221u);
  EXPECT_EQ(Bt709GammaTable[254], 255u);
  EXPECT_EQ(Bt709GammaTable[255], 255u);
  for (size_t i = 1; i < 256; ++i) EXPECT_LE(Bt709GammaTable[i - 1], Bt709GammaTable[i]) << i;
}

}  // namespace
}  // namespace zorcc

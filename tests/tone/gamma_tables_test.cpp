// The BT.709 transfer tables of the 8-bit and 16-bit gamma corrections:
// every entry against a long double evaluation and against the
// double-precision rule, the rows that pin the branch switches and the
// rounding through single precision, and the pair tables of the unrolled
// rows.
#include "tone/gamma_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "gamma_reference.h"

namespace zorcc {
namespace {

struct TableCase {
  const char* name;
  bool forward;
  int bits;
  const uint8_t* table8;
  const uint16_t* table16;
  // Entries that differ when the double is rounded to the nearest integer
  // directly, without the single-precision step.
  int differWhenRoundedDirectly;
};

const TableCase kTables[] = {
    {"GammaFwdTable8u", true, 8, GammaFwdTable8u.data(), nullptr, 0},
    {"GammaInvTable8u", false, 8, GammaInvTable8u.data(), nullptr, 0},
    {"GammaFwdTable16u", true, 16, nullptr, GammaFwdTable16u.data(), 198},
    {"GammaInvTable16u", false, 16, nullptr, GammaInvTable16u.data(), 54},
};

uint32_t entryOf(const TableCase& c, uint32_t i) { return c.table8 ? c.table8[i] : c.table16[i]; }

double doubleRule(bool forward, uint32_t n, uint32_t i) {
  const double x = double(i) / double(n);
  const double h = forward ? (x < 0.018 ? 4.5 * x : 1.099 * std::pow(x, 0.45) - 0.099)
                           : (x < 0.0812 ? x / 4.5 : std::pow((x + 0.099) / 1.099, 1 / 0.45));
  return double(n) * h;
}

TEST(GammaTables, EveryEntryFollowsTheRule) {
  for (const TableCase& c : kTables) {
    SCOPED_TRACE(c.name);
    const std::vector<uint16_t>& reference = test::gammaReference(c.forward, c.bits);
    const uint32_t n = (1u << c.bits) - 1;
    int direct = 0, failures = 0;
    for (uint32_t i = 0; i <= n; ++i) {
      const double v = doubleRule(c.forward, n, i);
      const uint32_t byRule = uint32_t(std::nearbyint(float(v)));
      if (entryOf(c, i) != reference[i] || entryOf(c, i) != byRule) {
        ADD_FAILURE() << "entry " << i << ": " << entryOf(c, i) << ", long double " << reference[i] << ", double rule "
                      << byRule;
        if (++failures == 10) return;
      }
      if (uint32_t(std::nearbyint(v)) != byRule) ++direct;
    }
    EXPECT_EQ(direct, c.differWhenRoundedDirectly);
  }
}

TEST(GammaTables, TellingRows) {
  struct Row {
    int table;  // index into kTables
    uint32_t index, entry;
  };
  const Row rows[] = {
      // Forward 8-bit: exact halves 4.5 and 13.5 round to even; 4 is the
      // last linear entry.
      {0, 0, 0},
      {0, 1, 4},
      {0, 2, 9},
      {0, 3, 14},
      {0, 4, 18},
      {0, 5, 23},
      {0, 87, 147},
      {0, 106, 164},
      {0, 128, 180},
      {0, 254, 255},
      {0, 255, 255},
      // Inverse 8-bit: 20 is the last linear entry (4.44), 21 the first
      // power one (4.65).
      {1, 0, 0},
      {1, 2, 0},
      {1, 3, 1},
      {1, 4, 1},
      {1, 20, 4},
      {1, 21, 5},
      {1, 64, 20},
      {1, 128, 67},
      {1, 147, 86},
      {1, 164, 107},
      {1, 254, 253},
      {1, 255, 255},
      // Forward 16-bit: 41 is 184.50000000000003 in double, a tie in single
      // precision; the switch at 0.018 jumps by 20.
      {2, 1, 4},
      {2, 3, 14},
      {2, 41, 184},
      {2, 1179, 5306},
      {2, 1180, 5326},
      {2, 32768, 46236},
      {2, 65534, 65535},
      {2, 65535, 65535},
      // Inverse 16-bit: linear up to 5321 (a switch at 0.081 would make 5309
      // give 1176), then a step down; 12009 is a tie in single precision.
      {3, 1, 0},
      {3, 3, 1},
      {3, 9, 2},
      {3, 5309, 1180},
      {3, 5321, 1182},
      {3, 5322, 1179},
      {3, 12009, 3196},
      {3, 32768, 17013},
      {3, 65534, 65533},
      {3, 65535, 65535},
  };
  for (const Row& r : rows)
    EXPECT_EQ(entryOf(kTables[r.table], r.index), r.entry) << kTables[r.table].name << "[" << r.index << "]";
}

TEST(GammaTables, PairTablesHoldTwoSamplesInByteOrder) {
  for (uint32_t w = 0; w < 65536; ++w) {
    const uint32_t lo = w & 255, hi = w >> 8;
    ASSERT_EQ(GammaFwdPairs8u[w], GammaFwdTable8u[lo] | GammaFwdTable8u[hi] << 8) << w;
    ASSERT_EQ(GammaInvPairs8u[w], GammaInvTable8u[lo] | GammaInvTable8u[hi] << 8) << w;
  }
}

}  // namespace
}  // namespace zorcc

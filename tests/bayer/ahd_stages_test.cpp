// The homogeneity and output stages on candidate and difference rows made
// to order, at every width from 1 to 40: the eight-position blocks, their
// tails and the carry of the decision from block to block, against the
// model's rules. Candidates drawn from the pure colours put the chrominance
// distances of 16-bit samples above 2^31.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bayer/ahd/stages.h"
#include "bayer/ahd_harness.h"
#include "bayer/ahd_model.h"
#include "support/guarded_plane.h"
#include "support/random.h"
#include "support/sweep.h"

namespace zorcc::test::ahd {
namespace {

using zorcc::ahd::CandidateRows;
using zorcc::ahd::Depth;

template <typename T>
class AhdStages : public ::testing::Test {};

struct DepthName {
  template <typename T>
  static std::string GetName(int) {
    return sizeof(T) == 1 ? "8u" : "16u";
  }
};
using Depths = ::testing::Types<uint8_t, uint16_t>;
TYPED_TEST_SUITE(AhdStages, Depths, DepthName);

// Eighteen candidate rows of n samples (R, G, B of H then V, for three
// source rows), the last one against an inaccessible page.
template <typename T>
struct CandidateBlock {
  GuardedPlane plane;
  int32_t n;

  explicit CandidateBlock(int32_t columns)
      : plane(int64_t(columns) * int64_t(sizeof(T)), 18, 0, 0, Flush::End), n(columns) {}
  T* row(int32_t i) { return plane.as<T>() + size_t(i) * size_t(n); }
  CandidateRows<T> rows(bool vertical, int32_t r) {
    const int32_t base = (vertical ? 9 : 0) + 3 * r;
    return {row(base), row(base + 1), row(base + 2)};
  }
  ahd_model::Triple at(bool vertical, int32_t r, int32_t k) {
    const CandidateRows<T> c = rows(vertical, r);
    return {c.r[k], c.g[k], c.b[k]};
  }
};

// A sample that is often 0 or the largest value, so that neighbouring
// candidates are often pure colours.
template <typename T>
T candidateSample(Rng& rng) {
  switch (rng.below(4)) {
    case 0: return 0;
    case 1: return T(kMaxOf<T>);
    default: return T(rng.next() % uint64_t(kMaxOf<T> + 1));
  }
}

TYPED_TEST(AhdStages, HomogeneityStepMatchesTheRulesAtEveryWidth) {
  using T = TypeParam;
  using Difference = typename Depth<T>::Difference;
  for (int32_t w = 1; w <= 40; ++w)
    for (int round = 0; round < sweepCount(6, 2); ++round) {
      SCOPED_TRACE(::testing::Message() << "w " << w << " round " << round);
      Rng rng(seedOf("homogeneity stage") + uint64_t(w * 100 + round));
      CandidateBlock<T> block(w + 6);
      for (int32_t i = 0; i < 18; ++i)
        for (int32_t k = 0; k < w + 6; ++k) block.row(i)[k] = candidateSample<T>(rng);
      GuardedPlane out(int64_t(w + 2) * int64_t(sizeof(Difference)), 1, 0, 0, Flush::End);
      const CandidateRows<T> h[3] = {block.rows(false, 0), block.rows(false, 1), block.rows(false, 2)};
      const CandidateRows<T> v[3] = {block.rows(true, 0), block.rows(true, 1), block.rows(true, 2)};
      zorcc::ahd::homogeneityStep<T>(h, v, out.as<Difference>(), 0, w + 1);
      for (int32_t j = 0; j <= w + 1; ++j) {
        const int32_t k = j + 2;
        const auto around = [&](bool vertical) {
          return ahd_model::Around{block.at(vertical, 1, k),
                                   {block.at(vertical, 1, k - 1), block.at(vertical, 1, k + 1), block.at(vertical, 0, k),
                                    block.at(vertical, 2, k)}};
        };
        ASSERT_EQ(int64_t(out.as<Difference>()[j]), ahd_model::homogeneityDifference(around(false), around(true)))
            << "position " << j;
      }
      EXPECT_TRUE(out.intact());
    }
}

TYPED_TEST(AhdStages, OutputStepPicksByTheLastNonZeroWindowSum) {
  using T = TypeParam;
  using Difference = typename Depth<T>::Difference;
  for (int32_t w = 1; w <= 40; ++w)
    for (int round = 0; round < sweepCount(9, 3); ++round) {
      SCOPED_TRACE(::testing::Message() << "w " << w << " round " << round);
      Rng rng(seedOf("output stage") + uint64_t(w * 100 + round));
      // Differences mostly 0, so that runs of zero window sums of every
      // length up to whole blocks follow both signs: one in three, or
      // gaps of five, or a single column every nine to sixteen.
      std::vector<Difference> d[3];
      const int style = round % 3;
      int32_t next = int32_t(rng.below(8));
      for (auto& row : d) row.assign(size_t(w + 2), 0);
      for (size_t i = 0; i < size_t(w + 2); ++i) {
        for (auto& row : d) {
          const Difference x = Difference(int32_t(rng.below(9)) - 4);
          if (style == 0 && rng.below(3) == 0) row[i] = x;
          if (style == 1 && (i / 5) % 2 == 0 && rng.below(2) == 0) row[i] = x;
        }
        if (style == 2 && int32_t(i) == next) {
          d[1][i] = Difference(rng.below(2) ? -3 : 2);
          next += 9 + int32_t(rng.below(8));
        }
      }
      CandidateBlock<T> block(w + 6);
      for (int32_t i = 0; i < 18; ++i)
        for (int32_t k = 0; k < w + 6; ++k) block.row(i)[k] = T(rng.next());
      GuardedPlane dst(int64_t(w) * 3 * int64_t(sizeof(T)), 1, 0, 0, Flush::End);
      const Difference* const rows[3] = {d[0].data(), d[1].data(), d[2].data()};
      zorcc::ahd::outputStep<T>(rows, block.rows(false, 1), block.rows(true, 1), dst.data(), w);
      bool vertical = false;
      for (int32_t i = 0; i < w; ++i) {
        int64_t sum = 0;
        for (const auto& row : d) sum += row[size_t(i)] + row[size_t(i) + 1] + row[size_t(i) + 2];
        if (sum != 0) vertical = sum < 0;
        const ahd_model::Triple want = block.at(vertical, 1, i + 3);
        T got[3];
        std::memcpy(got, dst.data() + size_t(i) * 3 * sizeof(T), sizeof got);
        ASSERT_EQ((ahd_model::Triple{got[0], got[1], got[2]}), want) << "pixel " << i << " sum " << sum;
      }
    }
}

}  // namespace
}  // namespace zorcc::test::ahd

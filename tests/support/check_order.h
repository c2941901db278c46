// Table-driven test of an export's argument checks: each case breaks one or
// more arguments of a valid call and names the status the export must give.
// Cases that break two arguments at once show which check comes first.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "zorcc.h"

namespace zorcc::test {

template <typename Args>
struct CheckCase {
  std::string what;
  std::function<void(Args&)> breakArgs;
  StatusCode expected;
};

// Runs every case on a copy of `valid`. `untouched` (optional) is asked after
// each failing case whether the destination is as it was.
template <typename Args, typename Call>
void expectCheckOrder(const Args& valid, Call call, const std::vector<CheckCase<Args>>& cases,
                      std::function<::testing::AssertionResult()> untouched = nullptr) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Args args = valid;
    c.breakArgs(args);
    EXPECT_EQ(call(args), c.expected);
    if (untouched && c.expected < 0) {
      EXPECT_TRUE(untouched());
    }
  }
}

}  // namespace zorcc::test

// Counts heap allocations made by this test process, to show that an export
// allocates nothing. Counting works where malloc can be interposed (Linux
// builds without sanitizers); elsewhere available() is false and the macro
// only runs its statement.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

namespace zorcc::test {

bool allocationCountingAvailable();
uint64_t allocationCount();

}  // namespace zorcc::test

#define EXPECT_NO_ALLOCATION(statement)                                              \
  do {                                                                               \
    const uint64_t zorcc_allocs_before_ = ::zorcc::test::allocationCount();          \
    statement;                                                                       \
    if (::zorcc::test::allocationCountingAvailable()) {                              \
      EXPECT_EQ(::zorcc::test::allocationCount() - zorcc_allocs_before_, 0u)         \
          << "allocations made by: " #statement;                                      \
    }                                                                                \
  } while (0)

// How thorough a test run is: the native release build runs the exhaustive
// sweeps; the sanitizer build and the Windows build under Wine (each several
// times slower) run the same tables at fewer sizes.
#pragma once

namespace zorcc::test {

#if defined(ZORCC_TEST_SANITIZED) || defined(_WIN32)
inline constexpr bool kFullSweep = false;
#else
inline constexpr bool kFullSweep = true;
#endif

// n in the full sweep, else the reduced count (at least 1).
inline constexpr int sweepCount(int full, int reduced) { return kFullSweep ? full : (reduced < 1 ? 1 : reduced); }

}  // namespace zorcc::test

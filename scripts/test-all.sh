#!/usr/bin/env bash
# Sets up a Debian 12 machine, then builds and runs every test in the three
# configurations: native release, native with ASan and UBSan, and the
# Windows build under Wine, and compares the identity hashes of the three;
# then about a minute of fuzzing over every export (the fuzz preset).
# Fails if any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
for preset in release sanitize windows fuzz; do
  echo "=== $preset"
  rm -f "build/$preset/identity_hashes.txt"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
# Every export gives the same bytes natively, with sanitizers and on Windows.
echo "=== identity"
cmake -DBUILDS="build/release;build/sanitize;build/windows" -P tests/identity/compare.cmake
echo "all tests passed"

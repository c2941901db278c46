#!/usr/bin/env bash
# Sets up a Debian 12 machine, then builds and runs every test in the three
# configurations: native release, native with ASan and UBSan, and the
# Windows build under Wine. Fails if any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
for preset in release sanitize windows; do
  echo "=== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
echo "all tests passed"

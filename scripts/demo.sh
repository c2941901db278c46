#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the library and runs the example
# program. Arguments are passed to zorcc-demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zorcc-demo
build/release/bin/zorcc-demo "$@"

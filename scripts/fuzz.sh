#!/usr/bin/env bash
# A long fuzz run over every export: scripts/fuzz.sh [SECONDS] [JOBS]
# (defaults: an hour, 4 processes). New inputs go to build/fuzz/fuzz_corpus,
# findings (crash-*, timeout-*, ...) to build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
cd build/fuzz
exec ../../tests/fuzz/run.sh bin/zorcc_fuzz "${1:-3600}" fuzz_corpus ../../tests/fuzz/corpus "${2:-4}"

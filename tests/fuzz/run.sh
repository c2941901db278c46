#!/usr/bin/env bash
# Runs the fuzz target for a bounded time: run.sh FUZZER SECONDS WORK_CORPUS
# SEED_CORPUS [JOBS]. New inputs land in WORK_CORPUS (created if missing), the
# checked-in SEED_CORPUS is only read; findings (crash-*, leak-*, timeout-*)
# land in the current folder. With JOBS > 1, that many processes share the
# time. ZORCC_FUZZ_SEED, when set, fixes libFuzzer's random seed, so that a
# bounded run explores the same inputs every time (CI sets it).
set -euo pipefail
fuzzer=$1 seconds=$2 work=$3 seeds=$4 jobs=${5:-1}
mkdir -p "$work"
args=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len=1024 -print_final_stats=1)
if [ -n "${ZORCC_FUZZ_SEED:-}" ]; then args+=(-seed="$ZORCC_FUZZ_SEED"); fi
if [ "$jobs" -gt 1 ]; then
  exec "$fuzzer" "${args[@]}" -fork="$jobs" -ignore_crashes=0 "$work" "$seeds"
fi
exec "$fuzzer" "${args[@]}" "$work" "$seeds"

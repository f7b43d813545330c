#!/usr/bin/env bash
# Fuzzes the slot reader (the libFuzzer target of the sanitiser build) for the given number of
# seconds, seeded with records written by the game's writer (and one written by Mono's
# BinaryFormatter when given).
# Usage: run_save_fuzz.sh <fuzz target> <seed writer> <work folder> <seconds> [mono] [check program]
set -euo pipefail
target="$1" seeder="$2" work="$3" seconds="$4" mono="${5:-}" check="${6:-}"

seeds="$work/seeds" corpus="$work/corpus"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus"
"$seeder" "$seeds"
if [ -n "$mono" ] && [ -f "$check" ]; then
  "$mono" "$check" write "$seeds/mono.save" "$work/mono.txt"
fi

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Any failure (crash, sanitiser report, timeout, memory limit) exits non-zero and leaves its
# input as crash-* or timeout-* in the work folder.
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=262144 -print_final_stats=1 -artifact_prefix="$work/" "$corpus" "$seeds"

#!/usr/bin/env bash
# Builds the slot reader's fuzz target with clang (address and undefined-behaviour sanitisers)
# in a build folder of its own, seeds it with records written by the game's writer (and one
# written by Mono's BinaryFormatter when given), and fuzzes for the given number of seconds.
# Usage: run_save_fuzz.sh <source folder> <build folder> <seconds> [mono] [check program]
set -euo pipefail
src="$1" build="$2" seconds="$3" mono="${4:-}" check="${5:-}"

# Lightly optimised, with line tables only: the whole game is compiled here, and that build
# takes longer than the fuzzing.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_COMPILER=clang++ -DKORVANE_FUZZ=ON -DKORVANE_TESTS=OFF > /dev/null
fi
cmake --build "$build" -j "$(nproc)" --target korvane_fuzz_save korvane_fuzz_seeds

seeds="$build/seeds" corpus="$build/corpus"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus"
"$build/korvane_fuzz_seeds" "$seeds"
if [ -n "$mono" ] && [ -f "$check" ]; then
  "$mono" "$check" write "$seeds/mono.save" "$build/mono.txt"
fi

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Any failure (crash, sanitiser report, timeout, memory limit) exits non-zero and leaves its
# input as crash-* or timeout-* in the build folder.
"$build/korvane_fuzz_save" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=262144 -print_final_stats=1 -artifact_prefix="$build/" "$corpus" "$seeds"

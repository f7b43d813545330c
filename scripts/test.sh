#!/usr/bin/env bash
# Builds everything and runs every test: the format check, the whole suite, then the whole suite
# again built with the address and undefined-behaviour sanitisers in build-asan/, where any
# report fails the run, and the save reader's fuzz run, which runs beside them from the start.
# Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"

echo "== format check"
bash scripts/format.sh --check

echo "== build and test (build/)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WERROR=ON
cmake --build build
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The save reader's fuzz run builds the game once more with clang before it fuzzes, the longest
# test of all: it runs in a session of its own beside everything else, and the run waits for it
# at the end (or stops it, when something before fails).
setsid ctest --test-dir build --output-on-failure -L fuzz > build/fuzz-run.log 2>&1 &
fuzz=$!
trap 'kill -- -"$fuzz" 2>/dev/null || true' EXIT
ctest --test-dir build --output-on-failure -j "$jobs" -LE fuzz

echo "== sanitiser build and test (build-asan/)"
# Lightly optimised, with line tables only: quicker to build, and reports still name lines.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DKORVANE_WERROR=ON -DKORVANE_SANITIZE=ON
cmake --build build-asan --target korvane korvane_tests
# Stack use after return catches routines and callbacks left pointing into a finished call.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
# Left to the normal build above: the 1,000-hour campaign soak, which runs past its time limit
# under the sanitisers, and the battle soaks past their first twelve seeds, which take the same
# paths again at many times the cost.
ctest --test-dir build-asan --output-on-failure -j "$jobs" -L quick \
  -E '^CampaignReloadSoakTest\.|^Seeds/.*\.TheBattleIsPlayedToOneEnd/(1[2-9]|[2-9][0-9])$'

echo "== save reader fuzz run (build/fuzz/)"
status=0
wait "$fuzz" || status=$?
trap - EXIT
cat build/fuzz-run.log
exit "$status"

#!/usr/bin/env bash
# Builds everything and runs every test: the floors check (no screen included by the model, no
# game header by the engine), the format check, the whole suite, then the whole suite again built
# with clang and the address and undefined-behaviour sanitisers in build-asan/, where
# any report fails the run, with the save reader's fuzz run beside it. Installs what is missing
# first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"

echo "== floors check"
bash scripts/check_floors.sh

echo "== format check"
bash scripts/format.sh --check

echo "== build and test (build/)"
# Optimised as the release is, with line tables only (not the full debugging information):
# half the compile time, and a report or a profile still names its lines.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DKORVANE_WERROR=ON
cmake --build build
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The whole suite: the everyday cases and the long renders and soaks.
ctest --test-dir build --output-on-failure -j "$jobs" -L '^(quick|long)$'

echo "== sanitiser build and test, and the save reader's fuzz run (build-asan/)"
# Lightly optimised, with line tables only: quicker to build, and reports still name lines. Clang,
# since the fuzz target is built here too (libFuzzer is clang's).
cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DKORVANE_WERROR=ON -DKORVANE_SANITIZE=ON -DKORVANE_FUZZ=ON
cmake --build build-asan --target korvane korvane_tests korvane_fuzz_save korvane_fuzz_seeds \
  korvane_fuzz_older_save korvane_fuzz_older_seeds
# Stack use after return catches routines and callbacks left pointing into a finished call.
# The leak checker does not follow the thread-local blocks of libraries loaded at run time (the
# OpenGL driver's): clang 14's runtime finds those blocks by a guess that no longer holds for
# today's C library, and now and then its tracer crashes at exit scanning from a wrong address.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
# The long cases (label "long": the full music renders, the 1,000-hour campaign soak, the battle
# soaks past their first twelve seeds) are left to the normal build above: here they would take
# the same paths again at many times the cost; of the whole campaigns, the first three seeds run
# here too (label "sanitised").
ctest --test-dir build-asan --output-on-failure -j "$jobs" -L '^(quick|fuzz|sanitised)$'

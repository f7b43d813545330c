#!/usr/bin/env bash
# Builds the game in release mode and starts it. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_TESTS=OFF
cmake --build build-release --target korvane
exec ./build-release/korvane "$@"

#!/usr/bin/env bash
# Formats every C++ source under src/ and tests/ with the repository's .clang-format.
# With --check it changes nothing, names every file that is not formatted and then fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src tests -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if [ "${1:-}" != "--check" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! printf '%s\0' "${files[@]}" |
    xargs -0 -n 16 -P "$(nproc)" clang-format --dry-run -Werror; then
  echo "not formatted (bash scripts/format.sh formats them)" >&2
  exit 1
fi

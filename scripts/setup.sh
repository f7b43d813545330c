#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, and nothing when all are there: the
# compilers and build tools, the libraries, clang-format for the format check, Mono for the save
# format check, and the command-line tools the scripts call (a minimal Debian leaves some out).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  coreutils findutils mawk binutils libc-bin
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra fonts-font-awesome
  libopenal-dev nlohmann-json3-dev libglm-dev libpng-dev zlib1g-dev
  mono-mcs mono-runtime
  libimgui-dev  # the interface benchmark's reference (tests/bench/UiBench.cpp)
  xvfb xdotool imagemagick  # the real-window smoke test (tests/app/window_smoke.sh)
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

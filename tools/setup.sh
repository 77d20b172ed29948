#!/usr/bin/env bash
# Shared by ./run, ./test and ./bench: installs the Debian packages that are
# missing (sudo only when not root), then configures and builds into build/.
# A second run installs nothing and rebuilds only what changed.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Everything the program, its tests and its tools need from Debian.
PACKAGES=(
  g++ cmake make pkg-config
  qt6-base-dev
  fonts-dejavu-core fonts-dejavu-extra
  libgtest-dev libgmock-dev libbenchmark-dev libxdamage-dev
  xvfb xauth xdotool x11-utils openbox wmctrl imagemagick
  poppler-utils desktop-file-utils appstream dpkg-dev file
  clang libclang-rt-14-dev
  time
)

install_missing() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  local dir=${1:-build}
  shift || true
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANOTECA_WERROR=ON "$@"
  fi
  cmake --build "$dir" -j "$(nproc)"
}

install_missing
build "$@"

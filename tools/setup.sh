#!/usr/bin/env bash
# Shared by ./run, ./test and ./bench: installs the Debian packages that are
# missing (sudo only when not root), then configures and builds.
#   tools/setup.sh [--program] [BUILD_DIR] [CMAKE_ARGS...]
# With --program only what building and running Anoteca needs is installed
# and only the program is built (./run builds its two tools after it, while
# the window shows); without it, everything the tests, benchmarks and
# package checks need too, and the whole tree is built.
# A second run installs nothing and rebuilds only what changed. The build
# settings (warnings as errors included) are CMakePresets.json's.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

# What building and running the program need (the presets build with Ninja).
PROGRAM_PACKAGES=(
  g++ cmake ninja-build make pkg-config
  qt6-base-dev qt6-wayland
  qt6-l10n-tools qt6-translations-l10n
  fonts-dejavu-core fonts-dejavu-extra
  scdoc help2man
  libical-dev
)

# What the tests, the benchmarks and the package checks add. A new test or
# benchmark that needs a Debian package adds it here.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libxdamage-dev
  xvfb xauth xdotool x11-utils openbox wmctrl imagemagick faketime
  poppler-utils desktop-file-utils appstream dpkg-dev file
  abigail-tools qt6-tools-dev qt6-tools-dev-tools libqt6opengl6-dev doxygen
  clang libclang-rt-14-dev
  man-db lintian
  python3-holidays gcal python3-icalendar python3-dateutil
  time
  sway wtype grim
  dbus-bin at-spi2-core python3-dbus
  python3 openssl
)

install_missing() {
  local missing=()
  for package in "$@"; do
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

# The program alone: tests and benchmarks left out of the build.
build_program() {
  local dir=$1
  shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake --preset dev -B "$dir" -DANOTECA_BUILD_TESTS=OFF -DANOTECA_BUILD_BENCH=OFF "$@"
  fi
  cmake --build "$dir" -j "$(nproc)" --target anoteca
}

# Everything, configured by the preset ANOTECA_PRESET names (dev unless CI
# says ci); a build dir that ./run configured gets its tests and benchmarks
# switched on.
build_all() {
  local dir=$1 preset=${ANOTECA_PRESET:-dev}
  shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake --preset "$preset" -B "$dir" "$@"
  elif grep -q '^ANOTECA_BUILD_\(TESTS\|BENCH\):BOOL=OFF' "$dir/CMakeCache.txt"; then
    cmake -S . -B "$dir" -DANOTECA_BUILD_TESTS=ON -DANOTECA_BUILD_BENCH=ON "$@"
  fi
  cmake --build "$dir" -j "$(nproc)"
}

if [ "${1:-}" = "--program" ]; then
  shift
  install_missing "${PROGRAM_PACKAGES[@]}"
  build_program "${1:-build}" "${@:2}"
else
  install_missing "${PROGRAM_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
  build_all "${1:-build}" "${@:2}"
fi

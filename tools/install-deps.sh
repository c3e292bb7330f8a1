#!/usr/bin/env bash
# Installs every Debian package the build, the program and its tests need.
# Safe to run again: apt-get skips what is already installed, and the whole
# step is skipped when a quick check finds everything present.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ make pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # Linux desktop host (Qt 6 Widgets and Multimedia)
  qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libqt6multimedia6
  # wave files of every encoding, decoded by the Linux and headless hosts
  libsndfile1-dev
  # fonts: the free metric-compatible Tahoma with Cyrillic, and a fallback
  fonts-wine fonts-dejavu-core
  # fuzz targets: Debian's clang and its libFuzzer runtime
  clang libclang-rt-14-dev
  # Windows build and its tests under Wine
  g++-mingw-w64-x86-64 wine wine64
  # end-to-end tests: virtual display, window manager, pointer, sound capture
  xvfb xauth openbox xdotool wmctrl x11-utils imagemagick
  pulseaudio pulseaudio-utils sox
  xclip x11-xserver-utils
  # benchmarks (bench/): the XTest driver and its frame detection
  libx11-dev libxtst-dev libxdamage-dev libxfixes-dev
  python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
else
  sudo=
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages of the named groups, e.g.
#   tools/install-deps.sh build linux            what `make run` needs to build
#   tools/install-deps.sh build linux unit e2e   ...and the Linux test suites
# Safe to run again: only missing packages are installed, and nothing at all
# is done when a quick check finds every package present. Uses sudo when not
# run as root. Each group is one purpose; the Makefile says which target
# needs which (see the README for what they weigh).
set -euo pipefail

# The build tools of every configuration.
build=(
  cmake ninja-build make
)

# Building and running the Linux program: compiler, Qt 6 Widgets with the
# X11 and Wayland platforms, the PulseAudio client library (the sound
# output), libsndfile (wave files of every encoding, decoded by the Linux and
# headless hosts), and the fonts (the free metric-compatible Tahoma with
# Cyrillic, and a fallback).
linux=(
  g++ pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-wayland
  libpulse-dev libxcb1-dev libsndfile1-dev
  fonts-wine fonts-dejavu-core
)

# `make run` without a display: a virtual display, a window manager, and
# the tools that find the window and take its screenshot.
display=(
  xvfb xauth openbox xdotool x11-utils x11-xserver-utils imagemagick
)

# The fuzz targets: Debian's clang and its libFuzzer runtime.
fuzz=(
  clang libclang-rt-14-dev
)

# Unit tests and benchmarks (the presets that build the tests build bench/
# too: the XTest driver and its frame detection need the X11 libraries).
unit=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libx11-dev libxtst-dev libxdamage-dev libxfixes-dev
  python3
)

# End-to-end tests: the display group plus sound capture, wmctrl (the window
# manager's maximize), the clipboard, what a screen reader reads the window
# through (a private D-Bus session, the AT-SPI bus and its Python client),
# and weston (the Wayland desktop, nested in the virtual display).
e2e=(
  "${display[@]}"
  pulseaudio pulseaudio-utils sox wmctrl
  xclip
  dbus at-spi2-core python3-pyatspi
  weston
  python3
)

# Cross-building the Windows program.
windows=(
  g++-mingw-w64-x86-64
)

# Running the Windows program and its tests under Wine.
wine=(
  wine wine64
)

# Packaging and its check: validators of the desktop entry and the
# metainfo; the Debian package's tools and lintian; the Windows installer
# (NSIS), Authenticode signing and the check's throwaway certificate.
package=(
  desktop-file-utils appstream
  build-essential debhelper dpkg-dev lintian
  nsis osslsigncode openssl
  python3
)

# The formatting check and `make format`.
format=(
  clang-format
)

groups=(build linux display unit e2e windows wine package fuzz format)

if [ $# -eq 0 ]; then
  echo "usage: $0 GROUP... (groups: ${groups[*]})" >&2
  exit 2
fi
wanted=()
for group in "$@"; do
  case " ${groups[*]} " in
    *" $group "*) ;;
    *) echo "$0: no group '$group' (groups: ${groups[*]})" >&2; exit 2 ;;
  esac
  declare -n list="$group"
  wanted+=("${list[@]}")
  unset -n list
done

missing=()
for p in "${wanted[@]}"; do
  case " ${missing[*]} " in *" $p "*) continue ;; esac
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

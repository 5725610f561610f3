#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks for building, running and testing.
# Quick when everything is there already: only missing packages are fetched.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  qt6-webengine-dev qt6-webchannel-dev zlib1g-dev
  libjpeg-dev liblitehtml-dev libgumbo-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  fonts-liberation  # the faces old pages name (Times New Roman, Arial ...), metric for metric as a browser has them
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi
if [ "${1:-}" = "--compare" ]; then
  packages+=(chromium imagemagick python3)  # python3: bench/first-screen.py drives Chromium
fi
if [ "${1:-}" = "--bench" ]; then
  packages+=(python3 x11-utils chromium)  # the measuring scripts of bench/: their driver, xev, and the browser to compare with
fi
if [ "${1:-}" = "--package" ]; then
  packages+=(dpkg-dev lintian)  # the package build, and its check: lintian build/vedar_*.deb
fi

# The build installs the Flash player (Ruffle) with npm; any npm will do, Debian's when there is none.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any more
# named as arguments (scripts/bench.sh adds OpenCV's). Run as root (CI does);
# for another user it prints the command to run.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format clang-14 libclang-rt-14-dev
  libsdl2-dev libpng-dev zlib1g-dev libcli11-dev
  libavformat-dev libavcodec-dev libavutil-dev libgif-dev ffmpeg
  libgtest-dev libgmock-dev libbenchmark-dev
  console-setup-linux hershey-fonts-data
  xvfb xauth xdotool x11-apps
  dpkg-dev lintian desktop-file-utils appstream man-db
  emscripten node-acorn chromium
)
# The browser build and its tests also need node and npm; one installed from
# elsewhere will do.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "All the packages needed are installed."
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"

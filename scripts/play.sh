#!/usr/bin/env bash
# Plays a cartoon (default: villages) in a window; on a machine without a
# display, records it headless instead and says where the files are.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:-villages}
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" >/dev/null
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/cartoons play "$name"
fi
out="recordings/$name"
echo "No display here: recording $name headless into $out/ instead."
status=0
build/bin/cartoons record "$name" --out "$out" || status=$?
echo "Recorded $name (exit code $status): $out/final.png, $out/trace.jsonl, $out/audio.wav and the wait and shot pictures."

#!/usr/bin/env bash
# Plays a cartoon (default: villages) in a window; on a machine without a
# display, records it headless with a video instead and says where it is.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:-villages}
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" >/dev/null
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/cartoons play "$name"
fi
out="recordings/$name"
echo "No display here: recording $name headless with a video into $out/ instead."
status=0
build/bin/cartoons record "$name" --out "$out" --video || status=$?
# Exit code 2: bad arguments, the launcher said why and nothing ran.
[ "$status" -ne 2 ] || exit 2
if [ -f "$out/video.mp4" ]; then
  echo "Recorded $name (exit code $status): watch $out/video.mp4 (with sound)."
else
  echo "Recorded $name (exit code $status), but without a video (see above)."
fi
echo "Beside it: $out/final.png, $out/trace.jsonl, $out/audio.wav and the wait and shot pictures."

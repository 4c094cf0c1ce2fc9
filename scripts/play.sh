#!/usr/bin/env bash
# Plays a cartoon (default: villages) in a window; on a machine without a
# display, records it headless with a video instead and says where it is.
# Builds first, showing the build's progress.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'EOF'
Usage: scripts/play.sh [NAME]

Builds the launcher and the cartoons into build/ (showing its progress;
the first build takes a minute or so) and plays the cartoon NAME (default: villages) in a
window, with sound. Without a display it records the cartoon into
recordings/NAME/ with a video instead, and says where it is.

`build/bin/cartoons list` names the cartoons; `build/bin/cartoons help play`
shows the window's keys and options.
EOF
}

case ${1:-} in
  -h | --help)
    usage
    exit 0 ;;
  -*)
    echo "play.sh: unknown option $1 (--help shows the usage)" >&2
    exit 2 ;;
esac
if [ $# -gt 1 ]; then
  echo "play.sh: one cartoon at a time (--help shows the usage)" >&2
  exit 2
fi
name=${1:-villages}

echo "play.sh: configuring the build in build/"
cmake -S . -B build >/dev/null
echo "play.sh: building the launcher and the cartoons"
# The build's own progress, a line per file compiled or linked; its errors
# come as they are. The tests and the benchmarks are left to scripts/test.sh.
cmake --build build -j "$(nproc)" --target cartoons cartoon_programs courses |
  awk '/^\[ *[0-9]+%\] (Building|Linking)/ { print; fflush() }'

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "play.sh: playing $name (Alt+H shows the keys)"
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

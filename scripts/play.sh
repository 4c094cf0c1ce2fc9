#!/usr/bin/env bash
# Plays a cartoon (default: villages) in a window; on a machine without a
# display, records it headless with a video instead (a cartoon that runs
# until a key is pressed, its first minute) and says where it is and how the
# run ended. Builds first, showing the build's progress.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'EOF'
Usage: scripts/play.sh [NAME]

Builds the launcher and the cartoons into build/ (showing its progress;
the first build takes a minute or so) and plays the cartoon NAME (default: villages) in a
window, with sound. Without a display it records the cartoon into
recordings/NAME/ with a video instead, and says where it is; a cartoon that
runs until a key is pressed (spinstar, spaceship) is recorded for its first
minute.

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
# How a recording ended, in words, from the recorder's exit code.
ending() {
  case $1 in
    0) echo "it ended by itself" ;;
    124) echo "cut off at $2, as it runs until a key is pressed" ;;
    129) echo "stopped: the terminal closed (SIGHUP)" ;;
    130) echo "stopped by Ctrl+C" ;;
    141) echo "stopped: its standard output closed" ;;
    143) echo "stopped by SIGTERM" ;;
    74) echo "a file could not be written (see above)" ;;
    3) echo "the program failed (out of memory)" ;;
    *) echo "the cartoon's own exit code $1" ;;
  esac
}

out="recordings/$name"
# A quick run without sound or pictures tells whether the cartoon ends by
# itself within the recorder's 30 minutes (exit code 124: it was cut off).
survey=$(mktemp -d)
trap 'rm -rf "$survey"' EXIT
status=0
build/bin/cartoons record "$name" --out "$survey" --no-audio >/dev/null || status=$?
# Exit code 2: bad arguments, the launcher said why and nothing ran.
[ "$status" -ne 2 ] || exit 2
until=()
length="the end"
if [ "$status" -eq 124 ]; then
  until=(--until 1m)
  length="one minute"
  echo "No display here: $name runs until a key is pressed, so its first minute is recorded" \
    "headless with a video into $out/ instead."
else
  echo "No display here: recording $name headless with a video into $out/ instead."
fi
status=0
build/bin/cartoons record "$name" --out "$out" --video "${until[@]}" || status=$?
[ "$status" -ne 2 ] || exit 2
said="exit code $status: $(ending "$status" "$length")"
if [ -f "$out/video.mp4" ]; then
  echo "Recorded $name ($said): watch $out/video.mp4 (with sound)."
else
  echo "Recorded $name ($said), but without a video (see above)."
fi
echo "Beside it: $out/final.png, $out/trace.jsonl, $out/audio.wav and the wait and shot pictures."

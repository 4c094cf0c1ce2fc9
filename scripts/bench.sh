#!/usr/bin/env bash
# Builds the benchmarks into build/ and runs every one, each pinned to one
# processor (CARTOONS_BENCH_CPU, default 0):
#   pc_bench          the drawing core, the synthesiser and the unpaced loops
#   raster_vs_opencv  the drawing core side by side with OpenCV, case by case
#   whole_runs        every cartoon recorded whole: cartoon seconds per wall
#                     second, processor time, peak memory
#   seek_bench        seeks forward and back in every cartoon through the
#                     window as shipped, the time each takes to land with its
#                     picture, long runs of the two that run until a key, and
#                     the scrubber dragged; the window on a display of its own
#                     (xvfb-run, the server kept between windows), whose server
#                     shares the processor
# Installs what it needs: the build's packages and OpenCV for the comparison
# (scripts/install-deps.sh). Run it as root, or it prints the apt-get line to
# run. The figures and how to read them: bench/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh libopencv-dev

cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target pc_bench raster_vs_opencv whole_runs seek_bench

cpu=${CARTOONS_BENCH_CPU:-0}
run() {
  echo "== $*"
  if command -v taskset >/dev/null; then
    taskset -c "$cpu" "$@"
  else
    "$@"
  fi
}
run build/bench/pc_bench
run build/bench/raster_vs_opencv
run build/bench/whole_runs
if command -v xvfb-run >/dev/null; then
  run xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/bench/seek_bench
else
  echo "== xvfb-run is not installed: the window's seeks are left out"
fi

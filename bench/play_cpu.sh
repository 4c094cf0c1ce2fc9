#!/usr/bin/env bash
# The CPU time a played cartoon costs: `cartoons play` for 20 s of wall time
# on a virtual X server (Xvfb, 1280x1024, window at its default 960x720),
# the sound through SDL's dummy audio driver, stopped with Ctrl+C. Prints the
# median of three runs as a share of one core, for villages (animating) and
# swan (a still picture, one pixel moved every 0.7 s), plain and under the
# monitor's look. Usage: bench/play_cpu.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
cmake -S . -B build >/dev/null
cmake --build build -j 4 --target cartoons villages swan >/dev/null

# The CPU seconds (user + system) of one run; `times` sums the children.
# Each run keeps its window's settings in a folder of its own, so that one
# run's look or size never carries over to the next.
one_run() {
  local name=$1 config
  shift
  config=$(mktemp -d)
  bash -c 'timeout -s INT "$0" "$@" >/dev/null 2>&1; times' "$seconds" \
    xvfb-run -a -s "-screen 0 1280x1024x24" env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$config" \
    build/bin/cartoons play "$name" "$@" |
    awk 'NR == 2 {
      split($1, u, /[ms]/); split($2, s, /[ms]/);
      printf "%.3f\n", u[1] * 60 + u[2] + s[1] * 60 + s[2] }'
  rm -rf "$config"
}

printf "%-10s %-10s %s\n" cartoon look "CPU (median of 3, share of one core)"
for name in villages swan; do
  for look in plain --monitor; do
    args=()
    [ "$look" = plain ] || args=("$look")
    runs=$(for _ in 1 2 3; do one_run "$name" "${args[@]}"; done | sort -n)
    median=$(echo "$runs" | sed -n 2p)
    awk -v n="$name" -v l="$look" -v c="$median" -v s="$seconds" \
      'BEGIN { printf "%-10s %-10s %.2f s of %d s = %.1f%%\n", n, l, c, s, c / s * 100 }'
  done
done

#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for SECONDS
# (default 30), from the seeds in fuzz/corpus/ and the built driver and font
# files. What the fuzzer learns stays in build-fuzz/corpus/ for the next run;
# an input that crashes, trips a sanitizer, runs out of memory or takes more
# than 10 s is saved in build-fuzz/findings/ and fails the script.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Targets: driver_file stroke_font key_script time_text graphics_calls.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(driver_file stroke_font key_script time_text graphics_calls)

build=build-fuzz
cmake -S . -B "$build" -DCARTOONS_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j "$(nproc)" --target driver_files \
  "${targets[@]/#/fuzz_}" >/dev/null

mkdir -p "$build/findings" "$build/logs"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  seeds="$build/seeds/$target"
  mkdir -p "$corpus" "$seeds"
  case $target in
    driver_file) cp "$build/bin/vga16.drv" "$seeds/" ;;
    stroke_font) cp "$build/bin/triplex.fnt" "$seeds/" ;;
  esac
  extra=()
  [ "$target" = graphics_calls ] && extra=(-max_len=2048 -len_control=0)
  log="$build/logs/$target.log"
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "${extra[@]}" \
      "$corpus" "fuzz/corpus/$target" "$seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $target: $runs runs in $seconds s, nothing found"
  else
    echo "fuzz $target: FOUND A FAULT (see $log and $build/findings/)"
    grep -E "ERROR|SUMMARY|graphics_calls:" "$log" | head -5 || true
    failed+=("$target")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: faults found by ${failed[*]}"; exit 1; }

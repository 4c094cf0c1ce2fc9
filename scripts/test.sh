#!/usr/bin/env bash
# Builds everything into build/ and runs all tests, the browser version's
# included. With --sanitize, builds into build-sanitize/ with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs the native tests
# but the installing and packaging ones (label install), which check the
# installed files, not memory.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
flags=()
tests=()
if [ "${1:-}" = "--sanitize" ]; then
  build="build-sanitize"
  flags=(-DCARTOONS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  tests=(--label-exclude install)
fi
jobs=$(nproc)
cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs" "${tests[@]}"
if [ "$build" = build ]; then scripts/web.sh --test; fi

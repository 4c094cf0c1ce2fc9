#!/usr/bin/env bash
# Builds the browser version of the collection into build-web/site/: a static
# site of the cartoons compiled to WebAssembly, served as it is by any static
# web server. Builds natively into build/ first, for the build-time tools'
# files, the recorder (each cartoon's poster, video, GIF and length) and
# (for the tests) the scaler's pictures.
#
#   scripts/web.sh            build the site
#   scripts/web.sh --test     build it, then run the browser tests
#   scripts/web.sh --measure  build it, then print download sizes and timings,
#                             and what the checkpoints of a run cost
#   scripts/web.sh --measure-seeks [--only table|scrub] [CARTOON...]
#                             build it, then time the page's seeks and a drag
#                             of its scrubber, chromium pinned to one
#                             processor (CARTOONS_BENCH_CPU, default 0)
#
# CARTOONS_SITE_URL, the address the site will be served from
# (https://host/path/), makes the links of the pages' preview cards whole,
# as some sites that show a shared link's card need them.
#
# Needs Debian's emscripten, node-acorn, nodejs, npm and (for --test and the
# measurements) chromium: scripts/install-deps.sh installs them.
set -euo pipefail
cd "$(dirname "$0")/.."

action=build
case "${1:-}" in
  "") ;;
  --test) action=test ;;
  --measure) action=measure ;;
  --measure-seeks) action=measure-seeks ;;
  -h | --help)
    sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"
    exit 0
    ;;
  *)
    echo "scripts/web.sh: unknown option \"$1\" (try --help)" >&2
    exit 2
    ;;
esac

for tool in emcmake node npm; do
  if ! command -v "$tool" >/dev/null; then
    echo "scripts/web.sh: $tool is missing; run scripts/install-deps.sh" >&2
    exit 1
  fi
done

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

cmake -S . -B build >/dev/null
cmake --build build -j "$jobs" --target cartoons scale_shot cartoon_programs courses

emcmake cmake -S web -B build-web -DCARTOONS_NATIVE_BUILD="$PWD/build" \
  -DCARTOONS_SITE_URL="${CARTOONS_SITE_URL:-}" >/dev/null
cmake --build build-web -j "$jobs"
echo "The site is in build-web/site/: serve it with any static web server, e.g."
echo "  python3 -m http.server --directory build-web/site 8000"

if [ "$action" = build ]; then exit 0; fi
npm ci --prefix web --no-audit --no-fund --loglevel=error
if [ "$action" = test ]; then
  exec node --test web/tests/moment.test.mjs web/tests/subtitles.test.mjs web/tests/checkpoints.test.mjs web/tests/site.test.mjs web/tests/gallery.test.mjs \
    web/tests/viewer.test.mjs
fi
if [ "$action" = measure-seeks ]; then
  shift
  cpu=${CARTOONS_BENCH_CPU:-0}
  if command -v taskset >/dev/null; then
    exec taskset -c "$cpu" node web/tests/measure-seeks.mjs "$@"
  fi
  echo "scripts/web.sh: taskset is missing: the seeks are timed on every processor" >&2
  exec node web/tests/measure-seeks.mjs "$@"
fi
node web/tests/measure.mjs build-web/site
exec node web/tests/measure-checkpoints.mjs build-web/site

#!/usr/bin/env bash
# Remakes the contact sheet docs/posters.png: builds, records every cartoon's
# poster (`cartoons record NAME --poster`, at the moment programs/cartoons.txt
# names for it) and lays them out with their names. The same sources give
# the same sheet, byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target cartoons contact_sheet all >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
entries=()
while read -r name _; do
  # No poster moment is later than 10 minutes: the runs stop there.
  build/bin/cartoons record "$name" --out "$work/$name" --poster --until 10m >/dev/null ||
    [ $? -eq 124 ]
  entries+=("$name=$work/$name/poster.png")
done < <(build/bin/cartoons list)
build/bin/contact_sheet docs/posters.png "${entries[@]}"
echo "Wrote docs/posters.png: the posters of ${#entries[@]} cartoons."

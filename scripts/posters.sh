#!/usr/bin/env bash
# Remakes the contact sheet docs/posters.png: builds the cartoons' posters
# (build/packaging/posters/NAME.png, each recorded with `cartoons record NAME
# --poster` at the moment programs/cartoons.txt names for it) and lays them
# out with their names. The same sources give the same sheet, byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target contact_sheet install_files >/dev/null
entries=()
while read -r name _; do
  entries+=("$name=build/packaging/posters/$name.png")
done < <(build/bin/cartoons list)
build/bin/contact_sheet docs/posters.png "${entries[@]}"
echo "Wrote docs/posters.png: the posters of ${#entries[@]} cartoons."

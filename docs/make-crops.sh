#!/usr/bin/env bash
# Makes the pictures of docs/scaling/: parts of two recorded frames as the
# 960 x 720 video and the default window show them, nearest-neighbour (how
# they were shown before) and even (as they are now), and under the period
# monitor's look at 1440 x 1080; each output pixel drawn 2 x 2 so that its
# width can be seen. And docs/villages.png, the README's first picture: a
# whole frame as the default window shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build -j 4 --target cartoons scale_shot villages cloudnight >/dev/null
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
build/bin/cartoons record villages --out "$frames/villages" --until 13s --shot 10s --shot 12s \
  >/dev/null || true
build/bin/cartoons record cloudnight --out "$frames/cloudnight" --profile instant --until 3s \
  >/dev/null || true
villages=$frames/villages/shot-10000.png
cloudnight=$frames/cloudnight/final.png
out=docs/scaling
# The rain and a village's name: screen columns 20..219, rows 60..159.
for filter in nearest even; do
  build/bin/scale_shot "$villages" "$out/villages-$filter.png" --size 960x720 \
    --filter "$filter" --crop 30,123,300,206 --zoom 2
  # The hatched ground by the house: columns 200..359, rows 140..239.
  build/bin/scale_shot "$cloudnight" "$out/cloudnight-$filter.png" --size 960x720 \
    --filter "$filter" --crop 300,288,240,206 --zoom 2
done
build/bin/scale_shot "$villages" "$out/villages-monitor.png" --size 1440x1080 --monitor \
  --crop 45,185,450,309 --zoom 2
build/bin/scale_shot "$frames/villages/shot-12000.png" docs/villages.png --size 960x720
echo "Wrote $out/villages-{nearest,even,monitor}.png, $out/cloudnight-{nearest,even}.png" \
  "and docs/villages.png"

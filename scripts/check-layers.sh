#!/usr/bin/env bash
# Checks that the library's layers include only downwards: each folder of
# pc/src may include the folders listed for it and nothing else, and the
# public headers of pc/include only each other. Prints every include that
# breaks the rule and exits 1 if there is one.
set -euo pipefail
cd "$(dirname "$0")/../pc"

declare -A allowed=(
  [base]="base"
  [clock]="base clock"
  [raster]="base raster"
  [fonts]="base fonts raster pc"
  [video]="base clock fonts raster video"
  [picture]="base picture video"
  [console]="base console pc video"
  [speaker]="base clock speaker"
  [keyboard]="base clock keyboard pc"
  [machine]="base clock console fonts keyboard machine pc raster speaker video"
  [timeline]="base clock keyboard machine speaker timeline video"
  [frontends/headless]="base clock frontends/headless frontends/headless/gif keyboard machine pc picture speaker video"
  [frontends/headless/gif]="base clock frontends/headless frontends/headless/gif picture video"
  [frontends/headless/mp4]="base clock frontends/headless frontends/headless/mp4 picture video"
  [frontends/window]="base clock fonts frontends/window keyboard machine pc picture speaker timeline video"
  [frontends/web]="base clock frontends/web keyboard machine pc picture speaker timeline video"
  [entry]="base entry frontends/headless frontends/web frontends/window machine pc picture"
)

status=0
while IFS= read -r -d '' file; do
  rel=${file#src/}
  layer=$(dirname "$rel")
  if [ -z "${allowed[$layer]+x}" ]; then
    echo "$file: folder $layer has no entry in scripts/check-layers.sh"
    status=1
    continue
  fi
  while IFS= read -r target; do
    [ -z "$target" ] && continue
    used=$(dirname "$target")
    case " ${allowed[$layer]} " in
      *" $used "*) ;;
      *)
        echo "$file: includes $target, but $layer may include only: ${allowed[$layer]}"
        status=1
        ;;
    esac
  done < <(sed -nE 's/^#include "([^"]+)".*/\1/p' "$file")
done < <(find src -name '*.h' -print0 -o -name '*.cpp' -print0)

while IFS= read -r -d '' file; do
  if grep -nE '^#include "' "$file" | grep -vE '^[0-9]+:#include "pc/' ; then
    echo "$file: a public header includes something outside pc/include"
    status=1
  fi
done < <(find include -name '*.h' -print0)

[ "$status" -eq 0 ] && echo "The layers include only downwards."
exit "$status"

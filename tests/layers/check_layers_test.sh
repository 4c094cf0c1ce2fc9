#!/usr/bin/env bash
# scripts/check-layers.sh on a small tree of its own: a table of four layers
# (two of them one target that include each other) and the document that
# shows it. The tree as it is passes; each case breaks it in one way, and
# the check must fail and say where.
#
#   check_layers_test.sh SOURCE
# shellcheck disable=SC2016 # backquotes are Markdown's here
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The tree: pc/layers.txt, a file in each folder, and the document.
fixture=$work/fixture
mkdir -p "$fixture"/{scripts,docs,pc/include/pc,pc/src/low,pc/src/mid,pc/src/top/part}
cp "$source/scripts/check-layers.sh" "$fixture/scripts/"
cat >"$fixture/pc/layers.txt" <<'EOF'
# A comment, and a blank line after it.

pc | api | | the public headers
low | low_lib | | the lowest layer
mid | mid_lib | low, pc | the middle, on `low`
top | top_lib | mid, top/part | the top and its part
top/part | top_lib | top | a part of the top
EOF
echo '#include "pc/api.h"' >"$fixture/pc/include/pc/other.h"
echo '#include <vector>' >"$fixture/pc/include/pc/api.h"
echo '#pragma once' >"$fixture/pc/src/low/low.h"
printf '#include "low/low.h"\n#include "pc/api.h"\n' >"$fixture/pc/src/mid/mid.cpp"
printf '#include "mid/mid.h"\n#include "top/part/part.h"\n' >"$fixture/pc/src/top/top.cpp"
echo '#include "top/top.h"' >"$fixture/pc/src/top/part/part.cpp"
cat >"$fixture/docs/ARCHITECTURE.md" <<'EOF'
# Architecture

<!-- The layers, from pc/layers.txt: scripts/check-layers.sh --write-doc -->
<!-- End of the layers -->

The rest.
EOF
if ! out=$(bash "$fixture/scripts/check-layers.sh" --write-doc 2>&1); then
  echo "FAIL: the tree's own table is rejected: $out" >&2
  exit 1
fi

# check CASE CHANGE EXPECTED_CODE EXPECTED_TEXT: runs the check on a copy of
# the tree after CHANGE (shell, run in the copy).
check() {
  local name=$1 change=$2 expected_code=$3 expected_text=$4 tree=$work/$1 code=0 out
  cp -r "$fixture" "$tree"
  (cd "$tree" && eval "$change")
  out=$(bash "$tree/scripts/check-layers.sh" 2>&1) || code=$?
  [ "$code" = "$expected_code" ] || fail "$name: expected exit $expected_code, got $code: $out"
  case "$out" in
    *"$expected_text"*) ;;
    *) fail "$name: expected the output to hold \"$expected_text\", got: $out" ;;
  esac
}

check as_it_is ':' 0 "include only what their table lets them"
check upward_include 'echo "#include \"mid/mid.h\"" >>pc/src/low/low.h' 1 \
  'pc/src/low/low.h: includes mid/mid.h, but low may include only: low'
check skipped_layer 'echo "#include \"low/low.h\"" >>pc/src/top/top.cpp' 1 \
  'pc/src/top/top.cpp: includes low/low.h, but top may include only: top mid top/part'
check public_header_includes_src 'echo "#include \"low/low.h\"" >>pc/include/pc/api.h' 1 \
  'pc/include/pc/api.h: includes low/low.h, but pc may include only: pc'
check folder_without_line 'mkdir pc/src/side && touch pc/src/side/side.cpp' 1 \
  'pc/src/side/side.cpp: folder side has no line in pc/layers.txt'
check later_layer_of_another_target 'sed -i "s/^low | low_lib | |/low | low_lib | mid |/" pc/layers.txt' 1 \
  'low may include mid, which comes after it in another target'
check unknown_layer 'sed -i "s/low, pc/low, pc, nowhere/" pc/layers.txt' 1 \
  'mid may include nowhere, which has no line'
check line_without_folder 'echo "gone | gone_lib | low | a layer without its folder" >>pc/layers.txt' 1 \
  'gone: no such folder, pc/src/gone'
check three_fields 'echo "low | low_lib | again" >>pc/layers.txt' 1 \
  'pc/layers.txt:8: expected four fields'
check folder_twice 'echo "low | low_lib | | again" >>pc/layers.txt' 1 'low has a line already'
check document_behind 'sed -i "s/the middle/the centre/" pc/layers.txt' 1 \
  '> | `mid/` | `mid_lib` | the centre, on `low` | low, pc |'
check document_markers_gone 'sed -i "/End of the layers/d" docs/ARCHITECTURE.md' 1 \
  "the table's markers are missing"

# --write-doc brings the document up to date and keeps the rest of it.
tree=$work/written
cp -r "$fixture" "$tree"
sed -i 's/the middle/the centre/' "$tree/pc/layers.txt"
bash "$tree/scripts/check-layers.sh" --write-doc >/dev/null || fail "--write-doc failed"
bash "$tree/scripts/check-layers.sh" >/dev/null || fail "the check fails after --write-doc"
expected=$(sed 's/the middle/the centre/' "$fixture/docs/ARCHITECTURE.md")
[ "$(cat "$tree/docs/ARCHITECTURE.md")" = "$expected" ] ||
  fail "--write-doc: expected only the changed line to change, got: $(cat "$tree/docs/ARCHITECTURE.md")"
grep -qF '| `top/part/` | `top_lib` | a part of the top | top |' "$fixture/docs/ARCHITECTURE.md" ||
  fail "--write-doc: expected a row for top/part, got: $(cat "$fixture/docs/ARCHITECTURE.md")"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "all passed"

#!/usr/bin/env bash
# Checks the library's layers against their table, pc/layers.txt: that the
# table is a layering (each folder on one line, including only folders on
# earlier lines or of its own target), that every file of pc/src and
# pc/include includes only its own folder and those its line names, and that
# docs/ARCHITECTURE.md shows the table as it is. Prints every fault and exits
# 1 if there is one.
#
#   scripts/check-layers.sh              check
#   scripts/check-layers.sh --write-doc  write the table into the document
set -euo pipefail
cd "$(dirname "$0")/.."

table=pc/layers.txt
doc=docs/ARCHITECTURE.md
export begin_marker='<!-- The layers, from pc/layers.txt: scripts/check-layers.sh --write-doc -->'
export end_marker='<!-- End of the layers -->'

write_doc=false
case "${1:-}" in
  "") ;;
  --write-doc) write_doc=true ;;
  -h | --help)
    sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"
    exit 0
    ;;
  *)
    echo "scripts/check-layers.sh: unknown option \"$1\" (try --help)" >&2
    exit 2
    ;;
esac

status=0
fault() {
  echo "$*"
  status=1
}

trim() {
  local s=$1
  s=${s#"${s%%[![:space:]]*}"}
  echo "${s%"${s##*[![:space:]]}"}"
}

# The table, read into: folders (in order), target[folder],
# includes[folder] (space-separated) and description[folder].
folders=()
declare -A target includes description
line_number=0
while IFS= read -r line || [ -n "$line" ]; do
  line_number=$((line_number + 1))
  case "$line" in "" | "#"*) continue ;; esac
  IFS='|' read -r -a fields <<<"$line"
  if [ "${#fields[@]}" -ne 4 ]; then
    fault "$table:$line_number: expected four fields (folder | target | may include | what it is), got ${#fields[@]}"
    continue
  fi
  folder=$(trim "${fields[0]}")
  if [ -z "$folder" ] || [ -z "$(trim "${fields[1]}")" ] || [ -z "$(trim "${fields[3]}")" ]; then
    fault "$table:$line_number: a line needs its folder, its target and what it is"
    continue
  fi
  if [ -n "${target[$folder]+x}" ]; then
    fault "$table:$line_number: $folder has a line already"
    continue
  fi
  folders+=("$folder")
  target[$folder]=$(trim "${fields[1]}")
  read -r -a listed <<<"${fields[2]//,/ }"
  includes[$folder]="${listed[*]}"
  description[$folder]=$(trim "${fields[3]}")
done <"$table"

# Where a folder's files are.
folder_path() {
  if [ "$1" = pc ]; then echo pc/include/pc; else echo "pc/src/$1"; fi
}

# The table is a layering: what a folder may include comes before it or
# builds into its own target, so the targets' link graph has no cycle.
declare -A seen
for folder in "${folders[@]}"; do
  [ -d "$(folder_path "$folder")" ] || fault "$table: $folder: no such folder, $(folder_path "$folder")"
  for used in ${includes[$folder]}; do
    if [ -z "${target[$used]+x}" ]; then
      fault "$table: $folder may include $used, which has no line"
    elif [ -z "${seen[$used]+x}" ] && [ "${target[$used]}" != "${target[$folder]}" ]; then
      fault "$table: $folder may include $used, which comes after it in another target"
    fi
  done
  seen[$folder]=1
done

# Every include of every file.
while IFS= read -r -d '' file; do
  folder=${file#pc/include/}
  folder=${folder#pc/src/}
  folder=${folder%/*}
  if [ -z "${target[$folder]+x}" ]; then
    fault "$file: folder $folder has no line in $table"
    continue
  fi
  while IFS= read -r included; do
    used=${included%/*}
    case " $folder ${includes[$folder]} " in
      *" $used "*) ;;
      *) fault "$file: includes $included, but $folder may include only: $folder ${includes[$folder]}" ;;
    esac
  done < <(sed -nE 's/^#include "([^"]+)".*/\1/p' "$file")
done < <(find pc/src pc/include -name '*.h' -print0 -o -name '*.cpp' -print0)

# The table as the document shows it.
render_table() {
  echo "| folder | target | what it is | may include |"
  echo "|---|---|---|---|"
  local folder shown
  for folder in "${folders[@]}"; do
    shown=${includes[$folder]// /, }
    echo "| \`$folder/\` | \`${target[$folder]}\` | ${description[$folder]} | ${shown:-—} |"
  done
}

if ! grep -qxF "$begin_marker" "$doc" || ! grep -qxF "$end_marker" "$doc"; then
  fault "$doc: the table's markers are missing (a line each): $begin_marker / $end_marker"
elif $write_doc; then
  [ "$status" -eq 0 ] || exit 1
  updated=$(table=$(render_table) awk '
    $0 == ENVIRON["begin_marker"] { print; print ENVIRON["table"]; skipping = 1; next }
    $0 == ENVIRON["end_marker"] { skipping = 0 }
    !skipping' "$doc")
  printf '%s\n' "$updated" >"$doc"
  echo "Wrote the table of $table into $doc."
  exit 0
else
  shown=$(awk '
    $0 == ENVIRON["end_marker"] { inside = 0 }
    inside
    $0 == ENVIRON["begin_marker"] { inside = 1 }' "$doc")
  if ! difference=$(diff <(echo "$shown") <(render_table)); then
    fault "$doc shows another table than $table (< the document, > the table; scripts/check-layers.sh --write-doc writes it):"
    echo "$difference"
  fi
fi

[ "$status" -eq 0 ] && echo "The layers include only what their table lets them."
exit "$status"

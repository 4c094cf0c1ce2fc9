#!/usr/bin/env bash
# Checks the documents that show a table of the code against that table, as
# the launcher prints it (`cartoons help --table NAME`, tools/cartoons/
# doc_tables.h): README's tables of the time keys and of the exit codes, and
# the speeds the bash completion offers and the page's speed list holds.
# Prints every difference and exits 1 if there is one. (The launcher's help
# and the manual page are written from the tables as they are built; the
# page's list of the time keys comes from the program.)
#
#   scripts/check-tables.sh [LAUNCHER]              check
#   scripts/check-tables.sh [LAUNCHER] --write-doc  write the documents
#
# LAUNCHER defaults to build/bin/cartoons.
set -euo pipefail
cd "$(dirname "$0")/.."

launcher=build/bin/cartoons
write_doc=false
for arg in "$@"; do
  case "$arg" in
    --write-doc) write_doc=true ;;
    -h | --help)
      sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"
      exit 0
      ;;
    -*)
      echo "scripts/check-tables.sh: unknown option \"$arg\" (try --help)" >&2
      exit 2
      ;;
    *) launcher=$arg ;;
  esac
done
[ -x "$launcher" ] || {
  echo "scripts/check-tables.sh: no launcher at $launcher (build it first)" >&2
  exit 2
}

readme=README.md
completion=packaging/cartoons.bash-completion
page_speeds=web/site/moment.js

status=0
fault() {
  echo "$*"
  status=1
}

table() {
  "$launcher" help --table "$1"
}

# README's block between the markers of table NAME ("the time keys").
markers() {
  begin_marker="<!-- The $1, from $2: scripts/check-tables.sh --write-doc -->"
  end_marker="<!-- End of the $1 -->"
  export begin_marker end_marker
}

check_block() {
  local what=$1 source=$2 name=$3 shown difference
  markers "$what" "$source"
  if ! grep -qxF "$begin_marker" "$readme" || ! grep -qxF "$end_marker" "$readme"; then
    fault "$readme: the markers of $what are missing (a line each): $begin_marker / $end_marker"
    return
  fi
  if $write_doc; then
    updated=$(block=$(table "$name") awk '
      $0 == ENVIRON["begin_marker"] { print; print ENVIRON["block"]; skipping = 1; next }
      $0 == ENVIRON["end_marker"] { skipping = 0 }
      !skipping' "$readme")
    printf '%s\n' "$updated" >"$readme"
    return
  fi
  shown=$(awk '
    $0 == ENVIRON["end_marker"] { inside = 0 }
    inside
    $0 == ENVIRON["begin_marker"] { inside = 1 }' "$readme")
  if ! difference=$(diff <(echo "$shown") <(table "$name")); then
    fault "$readme shows other $what than $source (< the document, > the table; --write-doc writes it):"
    echo "$difference"
  fi
}

check_block "time keys" pc/src/timeline/time_keys.cpp keys
check_block "exit codes" pc/src/base/exit_codes.h exit-codes

# The speeds: the completion's words after --speed, the page's SPEEDS.
speeds=$(table speeds)
completion_line="      mapfile -t COMPREPLY < <(compgen -W '$speeds' -- \"\$cur\")"
page_line="export const SPEEDS = ['${speeds// /\', \'}'];"
check_line() {
  local file=$1 pattern=$2 wanted=$3 found
  found=$(grep -A1 -e "$pattern" "$file" | grep -e "$4" || true)
  if [ "$found" = "$wanted" ]; then return; fi
  if $write_doc && [ -n "$found" ]; then
    wanted=$wanted awk -v found="$found" '$0 == found { print ENVIRON["wanted"]; next } 1' "$file" \
      >"$file.new"
    mv "$file.new" "$file"
    return
  fi
  fault "$file: the speeds are not those of pc/src/timeline/speed.h ($speeds):"
  echo "  found:  $found"
  echo "  wanted: $wanted"
}
check_line "$completion" '^    --speed)$' "$completion_line" 'compgen -W'
check_line "$page_speeds" '^export const SPEEDS = ' "$page_line" '^export const SPEEDS = '

if $write_doc; then
  [ "$status" -eq 0 ] && echo "Wrote the tables into $readme, $completion and $page_speeds."
  exit "$status"
fi
[ "$status" -eq 0 ] && echo "The documents show the tables of the code as they are."
exit "$status"

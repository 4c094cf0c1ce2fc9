# Shared by the install tests, sourced with the build directory, the source
# directory and the project's version as arguments: a temporary directory
# removed at the end, the cartoons' names and titles from
# programs/cartoons.txt, and checks that say what was expected and what was
# got.
set -euo pipefail
build=$1
source=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names=()
declare -A titles=()
while read -r name _ title; do
  names+=("$name")
  title=${title#\"}
  titles[$name]=${title%%\"*}
done < <(grep -v '^#' "$source/programs/cartoons.txt" | grep .)

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# expect WHAT EXPECTED GOT
expect() {
  [ "$2" = "$3" ] || fail "$1: expected \"$2\", got \"$3\""
}
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures failed" >&2
    exit 1
  fi
  echo "all passed"
}

# Runs the launcher LAUNCHER with ARGS from the temporary directory; its
# exit code becomes $code, its standard output $out.
run() {
  local launcher=$1
  shift
  code=0
  out=$(cd "$work" && "$launcher" "$@" 2>"$work/stderr") || code=$?
}

# Two recordings hold the same files, byte for byte.
expect_same_files() {
  local what=$1 a=$2 b=$3
  if [ ! -d "$b" ]; then
    fail "$what: no recording in $b"
    return
  fi
  expect "$what: files" "$(cd "$a" && ls)" "$(cd "$b" && ls)"
  local file
  for file in "$a"/*; do
    cmp -s "$file" "$b/${file##*/}" || fail "$what: ${file##*/} differs from the build tree's"
  done
}

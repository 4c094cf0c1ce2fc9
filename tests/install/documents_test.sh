#!/usr/bin/env bash
# The version the launcher shows, and what the build makes for the desktop
# and the shell: a valid desktop entry for each cartoon (its title,
# `cartoons play NAME`, its icons at every size), valid AppStream data, a
# manual page that renders cleanly and names every command and option
# `cartoons help` names, and a bash completion that offers them, the
# cartoons' names and the options' values; and the play script's usage.
#
#   documents_test.sh BUILD SOURCE VERSION
source "$(dirname "$0")/common.sh"
made=$build/packaging
launcher=$build/bin/cartoons

# PNG width and height from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4 "x" \
                                         $5*16777216 + $6*65536 + $7*256 + $8}'
}

expect "desktop entries" "${#names[@]}" "$(ls "$made"/applications/*.desktop | wc -l)"
for name in "${names[@]}"; do
  entry=$made/applications/cartoons-$name.desktop
  desktop-file-validate "$entry" >"$work/validate" 2>&1 || fail "$entry: $(cat "$work/validate")"
  expect "$name: Name" "${titles[$name]}" "$(sed -n 's/^Name=//p' "$entry")"
  expect "$name: Exec" "cartoons play $name" "$(sed -n 's/^Exec=//p' "$entry")"
  expect "$name: Icon" "cartoons-$name" "$(sed -n 's/^Icon=//p' "$entry")"
  for size in 48 64 128 256; do
    icon=$made/icons/hicolor/${size}x$size/apps/cartoons-$name.png
    expect "$name: icon of $size" "${size}x$size" "$(png_size "$icon")"
  done
done
appstreamcli validate --no-net "$made/cartoons.metainfo.xml" >"$work/validate" 2>&1 ||
  fail "AppStream data: $(cat "$work/validate")"
expect "AppStream licence" "<project_license>MIT</project_license>" \
  "$(grep -o '<project_license>.*</project_license>' "$made/cartoons.metainfo.xml")"

expect "--version" "cartoons $version" "$("$launcher" --version)"

# The play script's usage, asked for, before it builds anything; an option
# it does not know refused.
code=0
usage=$("$source/scripts/play.sh" --help) || code=$?
expect "play.sh --help: exit code" 0 "$code"
expect "play.sh --help: usage" "Usage: scripts/play.sh [NAME]" "$(head -n 1 <<<"$usage")"
code=0
"$source/scripts/play.sh" --nope >/dev/null 2>"$work/stderr" || code=$?
expect "play.sh --nope: exit code" 2 "$code"
expect "play.sh --nope" "play.sh: unknown option --nope (--help shows the usage)" \
  "$(cat "$work/stderr")"

# The commands and options `cartoons help` and `cartoons help COMMAND` name.
commands=$("$launcher" help | sed -n '/^Subcommands:/,$s/^  \([a-z]*\) .*/\1/p')
expect "commands" "list record play help" "$(echo $commands)"
options_of() {
  "$launcher" help "$@" | sed -n '/^Options:/,/^$/s/^ *\(-h,\)\{0,1\}\(--[a-z-]*\).*/\2/p'
}
for command in record play; do
  grep -qvx -e --help <<<"$(options_of "$command")" ||
    fail "cartoons help $command names no option besides --help"
done

page=$made/cartoons.6.gz
man --warnings -l "$page" >/dev/null 2>"$work/man-warnings"
expect "manual page warnings" "" "$(cat "$work/man-warnings")"
text=$(MANWIDTH=200 LC_ALL=C.UTF-8 man -l "$page" 2>/dev/null)
grep -q "^cartoons $version " <<<"$text" ||
  fail "the manual page does not end with the version $version"
for word in $commands $(options_of) -h; do
  grep -qe "$word" <<<"$text" || fail "the manual page does not name $word"
done
for command in $commands; do
  section=$(sed -n "/^   $command\$/,/^   [a-z]*\$/p" <<<"$text")
  for option in $(options_of "$command"); do
    [ "$option" = --help ] || grep -qe "$option" <<<"$section" ||
      fail "the manual page does not name $option under $command"
  done
done

# COMPREPLY for the words of a command line, the last one being completed.
complete_line() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _cartoons
           printf "%s\n" "${COMPREPLY[@]}"' _ "$source/packaging/cartoons.bash-completion" "$@" |
    sort | paste -sd ' ' -
}
offers() {
  local what=$1 wanted=$2 got=" $3 " word
  for word in $wanted; do
    [[ $got == *" $word "* ]] || fail "completion of $what: no $word in \"$3\""
  done
}
offers "a command" "$commands $(options_of)" "$(complete_line "$launcher" "")"
offers "a cartoon" "${names[*]}" "$(complete_line "$launcher" record "")"
offers "the cartoon to play" "${names[*]}" "$(complete_line "$launcher" play --mute "")"
expect "completion after a cartoon" "" "$(complete_line "$launcher" play villages vi)"
for command in $commands; do
  [ "$command" = help ] && continue
  offers "$command's options" "$(options_of "$command")" \
    "$(complete_line "$launcher" "$command" villages --)"
done
offers "a topic of help" "$commands" "$(complete_line "$launcher" help "")"
expect "--profile" "instant period" "$(complete_line "$launcher" record villages --profile "")"
expect "--filter" "even nearest" "$(complete_line "$launcher" play villages --filter "")"
expect "--out" "$work" "$(complete_line "$launcher" record villages --out "$work")"
expect "--until" "" "$(complete_line "$launcher" record villages --until "")"

finish

#!/usr/bin/env bash
# `cmake --install` into a temporary prefix, and with DESTDIR: the installed
# tree, moved elsewhere and run with the build and source trees hidden,
# lists the cartoons and records villages as the build tree does, byte for
# byte; CARTOONS_DRIVER_DIR still names the driver directory.
#
#   install_test.sh BUILD SOURCE VERSION
source "$(dirname "$0")/common.sh"

# Runs a command with the source and build trees hidden behind empty
# directories (a private mount namespace), so that the installed tree has
# nothing else to lean on; beside them where no namespace can be had.
hide=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || hide=(unshare --map-root-user --mount --propagation private)
if ! "${hide[@]}" true 2>/dev/null; then
  echo "note: no mount namespace here, so the build tree stays in view"
  hide=()
fi
hidden() {
  if [ ${#hide[@]} -eq 0 ]; then
    "$@"
    return
  fi
  "${hide[@]}" bash -c 'mount -t tmpfs none "$2" && mount -t tmpfs none "$1" &&
                        [ ! -e "$2/bin" ] && shift 2 && "$@"' _ "$source" "$build" "$@"
}

recording=(record villages --profile instant --until 4s --shot 1s --video --gif)
run "$build/bin/cartoons" "${recording[@]}" --out "$work/from-build"
expect "recording in the build tree: exit code" 124 "$code"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
launcher=$work/moved/bin/cartoons

code=0
listed=$(cd "$work" && hidden "$launcher" list) || code=$?
expect "list: exit code" 0 "$code"
expect "list: names" "${names[*]}" "$(echo "$listed" | cut -d ' ' -f 1 | xargs)"
case $listed in *"not built"*) fail "list: a cartoon shows as not built: $listed" ;; esac

code=0
(cd "$work" && hidden "$launcher" "${recording[@]}" --out "$work/installed" >/dev/null) || code=$?
expect "recording installed: exit code" 124 "$code"
expect_same_files "recording installed" "$work/from-build" "$work/installed"

# The driver directory: missing from the collection it is reported, and
# CARTOONS_DRIVER_DIR names another.
mv "$work/moved/share/cartoons" "$work/drivers"
run "$launcher" "${recording[@]}" --out "$work/no-drivers"
expect "no driver directory: exit code" 2 "$code"
grep -q "no driver directory $work/moved/share/cartoons" "$work/stderr" ||
  fail "no driver directory: the message does not name it: $(cat "$work/stderr")"
[ ! -e "$work/no-drivers" ] || fail "no driver directory: the recording was begun"
code=0
(cd "$work" && CARTOONS_DRIVER_DIR=$work/drivers hidden "$launcher" "${recording[@]}" \
  --out "$work/driver-dir" >/dev/null) || code=$?
expect "CARTOONS_DRIVER_DIR: exit code" 124 "$code"
expect_same_files "CARTOONS_DRIVER_DIR" "$work/from-build" "$work/driver-dir"

# DESTDIR puts the tree for /usr under it, and nothing beside it.
DESTDIR=$work/stage cmake --install "$build" --prefix /usr >/dev/null
expect "DESTDIR: top level" usr "$(ls "$work/stage")"
run "$work/stage/usr/bin/cartoons" list
expect "DESTDIR: list" "${#names[@]}" "$(echo "$out" | grep -vc "not built")"

finish

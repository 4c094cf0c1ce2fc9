#!/usr/bin/env bash
# The Debian package: built by CPack from this build, named by the version
# and the architecture; its fields, its contents (the launcher, each
# cartoon's program, desktop entry and icons, the data, the manual page, the
# completion, the copyright with the glyphs' notices), their owners and
# modes, stripped binaries, no lintian error; and the launcher, unpacked
# into a temporary root, records villages.
#
#   package_test.sh BUILD SOURCE VERSION
source "$(dirname "$0")/common.sh"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb=$work/package/cartoons_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { fail "no $deb: $(ls "$work/package")"; finish; }

expect "Package" cartoons "$(dpkg-deb -f "$deb" Package)"
expect "Version" "$version" "$(dpkg-deb -f "$deb" Version)"
expect "Section" games "$(dpkg-deb -f "$deb" Section)"
# Dependencies found in the binaries come with the versions they need.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2 libavcodec libpng16; do
  [[ $depends =~ (^|, )$library[^,]*\( ]] || fail "Depends has no versioned $library: $depends"
done

dpkg-deb -c "$deb" | awk '{print $1, $2, $6}' | sed 's| \./| /|' >"$work/contents"
listed() { grep -q " $1\$" "$work/contents" || fail "the package has no $1"; }
listed /usr/bin/cartoons
for name in "${names[@]}"; do
  listed "/usr/libexec/cartoons/$name"
  listed "/usr/share/applications/cartoons-$name.desktop"
  for size in 48 64 128 256; do
    listed "/usr/share/icons/hicolor/${size}x$size/apps/cartoons-$name.png"
  done
done
for file in libexec/cartoons/libcartoons_video.so share/cartoons/vga16.drv \
  share/cartoons/triplex.fnt share/cartoons/courses.txt share/cartoons/NOTICE share/man/man6/cartoons.6.gz \
  share/bash-completion/completions/cartoons share/doc/cartoons/copyright \
  share/doc/cartoons/changelog.gz share/metainfo/cartoons.metainfo.xml; do
  listed "/usr/$file"
done
expect "desktop entries" "${#names[@]}" "$(grep -c '^-.* /usr/share/applications/.*\.desktop$' "$work/contents")"

# Owned by root; directories 0755; only the launcher and the programs
# executable, every other file 0644.
expect "owners" root/root "$(cut -d ' ' -f 2 "$work/contents" | sort -u)"
expect "directory modes" drwxr-xr-x "$(grep '^d' "$work/contents" | cut -d ' ' -f 1 | sort -u)"
programs=$({ printf '/usr/libexec/cartoons/%s\n' "${names[@]}"; echo /usr/bin/cartoons; } | sort)
expect "executables" "$programs" "$(grep '^-rwxr-xr-x' "$work/contents" | cut -d ' ' -f 3 | sort)"
expect "other file modes" -rw-r--r-- \
  "$(grep '^-' "$work/contents" | grep -v '^-rwxr-xr-x' | cut -d ' ' -f 1 | sort -u)"

dpkg-deb -x "$deb" "$work/root"
for binary in usr/bin/cartoons usr/libexec/cartoons/villages usr/libexec/cartoons/libcartoons_video.so; do
  readelf -S "$work/root/$binary" | grep -qE '\.(symtab|debug_info)' && fail "$binary is not stripped"
done

# Every notice of the glyph data is in the copyright file.
sed 's/^ *//' "$work/root/usr/share/doc/cartoons/copyright" >"$work/copyright"
while read -r line; do
  grep -qxF "$line" "$work/copyright" ||
    fail "copyright lacks the notice line \"$line\""
done < <(grep '^  ' "$source/NOTICE" | sed 's/^ *//')
# The collection's own files are under the MIT licence, the text of the
# LICENSE at the root.
grep -qxF "License: Expat" "$work/copyright" || fail "copyright does not name the MIT (Expat) licence"
while read -r line; do
  [ -z "$line" ] || grep -qxF "$line" "$work/copyright" || fail "copyright lacks the licence line \"$line\""
done < <(sed -n '/^Permission/,$p' "$source/LICENSE")

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"

run "$work/root/usr/bin/cartoons" record villages --out "$work/recording" --profile instant \
  --until 3s --video
expect "recording from the package: exit code" 124 "$code"
expect "recording from the package: files" "audio.wav final.png trace.jsonl video.mp4" \
  "$(ls "$work/recording" | xargs)"

finish

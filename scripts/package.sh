#!/usr/bin/env bash
# Builds the Debian package build/cartoons_VERSION_ARCH.deb: builds
# everything into build/ (the programs, the posters and icons, the manual
# page) and packs the collection as installed under /usr, its dependencies
# computed from the binaries (packaging/package.cmake). Install it with
#
#   sudo apt install ./build/cartoons_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)"
log=build/cpack.log
if ! (cd build && cpack -G DEB) >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
sed -n 's|^CPack: - package: \(.*\) generated\.$|Wrote \1|p' "$log"

#!/usr/bin/env bash
# make package: the Debian package from the native build (build/) and the
# Windows zip from the cross build (build-windows/), both into
# build-package/. Both builds must be made first (the Makefile does).
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-package
mkdir -p "$out"
# The man page is made by the build; cpack only installs what is built.
cmake --build build --target trp520 radiosim trp520_man >/dev/null
for config in build/CPackConfig.cmake build-windows/CPackConfig.cmake; do
  cpack --config "$config" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
done
rm -f "$out/cpack.log"
rm -rf "$out/_CPack_Packages"
ls -1 "$out"/*.deb "$out"/*.zip

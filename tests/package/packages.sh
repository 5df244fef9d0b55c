#!/usr/bin/env bash
# The packages of make package, checked as a user gets them:
#   - cmake --install of the native build puts trp520, radiosim and the
#     manual page where GNUInstallDirs says;
#   - the .deb holds them under /usr with its control fields (section
#     hamradio, cups-client recommended, dependencies worked out from the
#     binaries, and libharu, which trp520 opens for a PDF); unpacked into a scratch root, its trp520 runs and tells its
#     version and its radiosim its usage;
#   - the manual page renders with man and groff without a warning;
#   - the Windows zip holds trp520.exe and the README at its top, and the
#     .exe taken from it tells its version under wine (skipped, with a
#     line, where wine cannot run);
#   - beside the README, in the doc directory and in the zip, every page
#     of docs/, where the README's links lead.
# Usage: packages.sh PACKAGE_DIR NATIVE_BUILD_DIR
set -euo pipefail
pkgdir=$(realpath "$1")
build=$(realpath "$2")
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
: "${work:?}"
trap 'rm -rf "$work"' EXIT
failures=0
# The pages of docs/ that go with the README, as docs/NAME.md.
pages=$(cd "$src" && ls docs/*.md)
[ -n "$pages" ] || { echo "FAIL: no pages in $src/docs"; exit 1; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
# What the build says ("trp520 2.3/BR"); the package's version is its number.
version=$("$build/trp520" --version)

# cmake --install into a prefix of its own.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/trp520 bin/radiosim share/man/man1/trp520.1.gz share/doc/trp520/README.md; do
  [ -f "$work/prefix/$f" ] || fail "cmake --install: no $f"
done
for f in $pages; do
  cmp -s "$src/$f" "$work/prefix/share/doc/trp520/$f" || fail "cmake --install: share/doc/trp520/$f is not $f"
done
[ -x "$work/prefix/bin/trp520" ] && ok "cmake --install: bin/trp520, bin/radiosim, share/man/man1/trp520.1.gz, the README and docs/"

# The .deb.
debs=("$pkgdir"/trp520_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: not one .deb in $pkgdir"; exit 1; }
deb=${debs[0]}
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/trp520 ./usr/bin/radiosim ./usr/share/man/man1/trp520.1.gz ./usr/share/doc/trp520/README.md \
         $(sed 's|^|./usr/share/doc/trp520/|' <<<"$pages"); do
  grep -qxF "$f" <<<"$listing" || fail "dpkg-deb -c: no $f"
done
if grep -v -E '^\./usr/' <<<"$listing" | grep -q .; then fail "files outside /usr: $(grep -v '^\./usr/' <<<"$listing" | tr '\n' ' ')"; fi
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = hamradio ] || fail "Section: $(field Section)"
[ "$(field Recommends)" = cups-client ] || fail "Recommends: $(field Recommends)"
[[ "$version" == "trp520 $(field Version)/"* ]] || fail "Version $(field Version), the program says $version"
depends=$(field Depends)
# trp520 links ncurses and the C++ runtime in (radiosim takes the C++
# runtime's package); libharu is opened when a PDF is written, so it is
# named in Depends although no binary links it.
for lib in libc6 libstdc++6 libhpdf; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
if readelf -d "$build/trp520" | grep -q 'NEEDED.*libhpdf'; then fail "trp520 links libharu: it should open it for a PDF only"; fi
# Every library the binaries link comes from a package they depend on.
for binary in trp520 radiosim; do
  for needed in $(readelf -d "$build/$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    # "libc.so.6 => /lib/.../libc.so.6 (...)", or for the dynamic loader
    # (which a binary with the C++ runtime linked in names) its path alone.
    so=$(ldd "$build/$binary" | awk -v n="$needed" '$1 == n && $3 ~ /^\// {print $3} $1 ~ ("/" n "$") {print $1}' | head -1)
    [ -n "$so" ] || { fail "$binary: $needed not found by ldd"; continue; }
    owner=$(dpkg -S "$(realpath "$so")" 2>/dev/null | head -1 | cut -d: -f1) || owner=$(dpkg -S "$so" | head -1 | cut -d: -f1)
    tr ',|' '\n\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$owner" || fail "$binary links $needed (package $owner), not in Depends: $depends"
  done
done
[ "$failures" -gt 0 ] || ok "dpkg-deb: section hamradio, recommends cups-client, depends $depends"

dpkg-deb -x "$deb" "$work/root"
got=$("$work/root/usr/bin/trp520" --version)
[ "$got" = "$version" ] && ok "the unpacked /usr/bin/trp520 --version: $got" || fail "unpacked trp520 --version: '$got', not '$version'"
"$work/root/usr/bin/radiosim" --help >/dev/null && ok "the unpacked /usr/bin/radiosim --help" || fail "unpacked radiosim --help"
# Stripped: no debug information in the package.
if readelf -S "$work/root/usr/bin/trp520" | grep -q '\.debug_info'; then fail "trp520 in the .deb is not stripped"; fi

before_man=$failures
# The manual page, as installed, renders without a warning.
man_page="$work/root/usr/share/man/man1/trp520.1.gz"
warnings=$(MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >"$work/man.txt") || fail "man -l failed: $warnings"
[ -z "$warnings" ] || fail "man --warnings: $warnings"
groff_warnings=$(gzip -dc "$man_page" | groff -man -ww -z 2>&1) || true
[ -z "$groff_warnings" ] || fail "groff -ww: $groff_warnings"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS KEYS FILES "EXIT STATUS" EXAMPLES; do
  grep -q "^$section" "$work/man.txt" || fail "the manual page has no $section"
done
# Every option of --help and every command of trp520 help is in the page.
for word in $("$build/trp520" --help | grep -o -E -- '--[a-z-]+' | sort -u) \
            $("$build/trp520" help | awk '/^Commands/ {on = 1; next} on && NF {print $1}'); do
  grep -q -e "$word" "$work/man.txt" || fail "the manual page does not mention $word"
done
[ "$failures" -gt "$before_man" ] || ok "the manual page: rendered without warnings, every option and command in it"

# The Windows zip.
zips=("$pkgdir"/trp520-*-windows-x86_64.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || { echo "FAIL: not one Windows zip in $pkgdir"; exit 1; }
top=$(basename "${zips[0]}" .zip)
members=$(cmake -E tar tf "${zips[0]}")
for f in trp520.exe README.md $pages; do
  grep -qxF "$top/$f" <<<"$members" || fail "the zip has no $top/$f"
done
[ -z "$(ls "$src"/LICENSE* "$src"/COPYING 2>/dev/null)" ] || grep -q -E "^$top/(LICENSE|COPYING)" <<<"$members" ||
  fail "the zip has no licence"
(cd "$work" && cmake -E tar xf "${zips[0]}")
WINE_WORK=$work
if (. "$src/tests/wine/lib.bash" && trap wine_stop EXIT && wine_init >/dev/null &&
    got=$(timeout 120 "$WINE" "$work/$top/trp520.exe" --version </dev/null | tr -d '\r') &&
    { [ "$got" = "$version" ] || { echo "FAIL: trp520.exe --version from the zip: '$got'"; exit 1; }; }); then
  ok "trp520.exe from the zip --version under wine"
else
  status=$?
  [ "$status" -eq 77 ] && echo "SKIPPED: trp520.exe from the zip under wine: wine cannot run here" || fail "trp520.exe from the zip"
fi
ok "the zip: $(tr '\n' ' ' <<<"$members")"

[ "$failures" -eq 0 ] || { echo "packages: $failures failures"; exit 1; }
echo "packages: all checks passed"

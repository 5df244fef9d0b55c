#!/usr/bin/env bash
# trp520.exe's commands under wine with their standard output in a file:
# exactly the native program's bytes (the CSV's CR LF kept, never made
# CR CR LF; the listing's and the help's LF kept), also for a file whose
# path is longer than 260 characters; and the executable's manifest
# declares it aware of long paths, as Windows 10 wants to allow them.
# Usage: commands.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR   (77: skipped)
set -euo pipefail
exe=$(realpath "$1")/trp520.exe
native=$(realpath "$2")/trp520
root=$(cd "$(dirname "$0")/../.." && pwd)
[ -f "$exe" ] || { echo "SKIP: $exe is not built (make windows)"; exit 77; }
[ -x "$native" ] || { echo "SKIP: the native build is missing"; exit 77; }
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

python3 - "$exe" <<'PY' || fail "the manifest of trp520.exe does not declare long paths"
import sys
data = open(sys.argv[1], "rb").read()
want = b'<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>'
sys.exit(0 if want in data else 1)
PY
echo "ok: the manifest declares long paths"

WINE_WORK=$(mktemp -d)
work=$WINE_WORK
: "${work:?}"
. "$(dirname "$0")/lib.bash"
trap 'wine_stop; rm -rf "$work"' EXIT
wine_init
cp "$root/tests/fixtures/report/full.dat" "$work/FULL99.DAT"
cd "$work"
# A folder 300 characters deep.
deep=.
for _ in $(seq 6); do deep=$deep/$(printf 'pasta%045d' 0); done
mkdir -p "$deep"
cases=(
  "export FULL99.DAT"
  "export FULL99.DAT --dialect en"
  "show FULL99.DAT"
  "show --words FULL99.DAT"
  "export --all FULL99.DAT"
  "get FULL99.DAT"
  "get FULL99.DAT canal.40.modo_cp_tx comentario"
  "help"
  "export $deep/../../../../../../FULL99.DAT"
)
for c in "${cases[@]}"; do
  read -ra words <<<"$c"
  "$native" "${words[@]}" >native.out 2>/dev/null || fail "native trp520 $c"
  status=0
  timeout 120 "$WINE" "$exe" "${words[@]}" >wine.out 2>wine.err </dev/null || status=$?
  [ "$status" -eq 0 ] || fail "trp520.exe $c: exit $status: $(cat wine.err)"
  cmp -s native.out wine.out || fail "trp520.exe $c wrote other bytes than trp520: $(cmp native.out wine.out 2>&1)"
  echo "ok: $c"
done
# Into a file by its long path (-o), read back the same.
timeout 120 "$WINE" "$exe" export FULL99.DAT -o "$deep/frota.csv" </dev/null || fail "trp520.exe export -o a long path"
"$native" export FULL99.DAT -o native.csv
cmp -s native.csv "$deep/frota.csv" || fail "the CSV written by its long path differs"
echo "ok: export -o a path of ${#deep} characters"
# The whole data set as text and back, and a change, by trp520.exe.
"$native" export --all FULL99.DAT >native.txt
timeout 120 "$WINE" "$exe" import native.txt -o WINE.DAT </dev/null || fail "trp520.exe import of a data set's text"
"$native" export --all WINE.DAT >wine.txt
cmp -s native.txt wine.txt || fail "the data file trp520.exe imported differs: $(diff native.txt wine.txt | head -5)"
timeout 120 "$WINE" "$exe" set WINE.DAT temporizador_tx=2.0 'comentario=Frota 2027' </dev/null || fail "trp520.exe set"
[ "$("$native" get WINE.DAT temporizador_tx comentario)" = 'temporizador_tx = 2.0 min
comentario = "Frota 2027"' ] || fail "trp520.exe set: $("$native" get WINE.DAT temporizador_tx comentario)"
echo "ok: import of a data set's text and set"

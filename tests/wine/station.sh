#!/usr/bin/env bash
# trp520.exe under wine as a programming station: two simulated radios
# (the native tools/radiosim, each on a pseudo-terminal of its own) on two
# COM ports that wine maps onto them (the prefix's dosdevices/com7 and
# com8), programmed at once with labels, standard error no console (a
# plain line per event). Each radio then holds the file, with its label as
# its comment, as the native station leaves it, and the log says so.
# Usage: station.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR   (77: skipped)
set -euo pipefail
exe=$(realpath "$1")/trp520.exe
native=$(realpath "$2")/trp520
radiosim=$(realpath "$2")/radiosim
root=$(cd "$(dirname "$0")/../.." && pwd)
[ -f "$exe" ] || { echo "SKIP: $exe is not built (make windows)"; exit 77; }
[ -x "$native" ] && [ -x "$radiosim" ] || { echo "SKIP: the native build is missing"; exit 77; }
WINE_WORK=$(mktemp -d)
work=$WINE_WORK
: "${work:?}"
. "$(dirname "$0")/lib.bash"
sims=()
cleanup() {
  for p in "${sims[@]}"; do kill "$p" 2>/dev/null || true; done
  wine_stop
  rm -rf "$work"
}
trap cleanup EXIT
wine_init
fail() { echo "FAIL: $*" >&2; exit 1; }

cp "$root/tests/fixtures/report/plain.dat" "$work/B20.DAT"
for n in 7 8; do
  "$radiosim" --idle-timeout 60 --once --save-data "$work/radio$n.dat" >"$work/port$n" 2>"$work/radiosim$n.err" &
  sims+=($!)
  for _ in $(seq 200); do [ -s "$work/port$n" ] && break; sleep 0.1; done
  [ -s "$work/port$n" ] || fail "radiosim gave no device"
  ln -sfn "$(head -1 "$work/port$n")" "$WINEPREFIX/dosdevices/com$n"
done
status=0
(cd "$work" && timeout 120 "$WINE" "$exe" program B20.DAT --port COM7 --port COM8 --label "VTR {n}" --label-comment \
  --timeout 5 --wait 20 --log frota.csv </dev/null >"$work/out" 2>"$work/err") || status=$?
[ "$status" = 0 ] || fail "exit $status: $(tr -d '\r' <"$work/err")"
for p in "${sims[@]}"; do wait "$p" || fail "radiosim failed"; done
sims=()
for n in 7 8; do
  grep -q "trp520 program: COM$n \[VTR [12]\]: radio programado com B20.DAT" "$work/err" ||
    fail "COM$n: $(tr -d '\r' <"$work/err")"
done
grep -q "^2 radios: 2 programados, 0 com falha" "$work/out" || fail "summary: $(cat "$work/out")"
# The log: its header once (taken under the file's lock), a record per radio.
log=$(tr -d '\r' <"$work/frota.csv")
[ "$(head -1 <<<"$log")" = "date;time;port;label;file;result;seconds;verified;error" ] || fail "log header: $log"
[ "$(grep -c ';programado;' <<<"$log")" = 2 ] && [ "$(wc -l <<<"$log")" = 3 ] || fail "log: $log"
# What each radio holds: B20.DAT but for its comment, its own label.
labels=()
for n in 7 8; do
  got=$("$native" diff "$work/B20.DAT" "$work/radio$n.dat" || true)
  case $got in
    *'-> "VTR 1"'|*'-> "VTR 2"') labels+=("${got##*-> }") ;;
    *) fail "radio on COM$n: [$got]" ;;
  esac
done
[ "$(printf '%s\n' "${labels[@]}" | sort | tr '\n' ' ')" = '"VTR 1" "VTR 2" ' ] || fail "labels: ${labels[*]}"
echo "ok: two COM ports at once under wine, each radio with its label"

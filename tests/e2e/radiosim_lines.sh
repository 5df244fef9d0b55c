#!/usr/bin/env bash
# radiosim playing a station's radios in one run: four lines, each a
# pseudo-terminal with a radio of its own, the third falling silent in the
# middle of its transfer. trp520 programs the four at once; each line's
# radio keeps what it was given (the three that answered hold the file,
# the silent one only its first records), and a signal ends every line
# at once.
#   bash tests/e2e/radiosim_lines.sh <trp520-binary> <build-dir>
BIN=$(realpath "$1")
BUILD=$(cd "$2" && pwd)
. "$(dirname "$0")/lib.bash"
radio_work

"$RADIOSIM" --lines 4 --faulty-line 3 --silent-after 600 --save-data radio --idle-timeout 60 \
  >"$E2E_DIR/ports" 2>"$E2E_DIR/radiosim.err" &
sim=$!
e2e_track "$sim"
for _ in $(seq 200); do [ "$(wc -l <"$E2E_DIR/ports")" -ge 4 ] && break; sleep 0.1; done
mapfile -t ports <"$E2E_DIR/ports"
[ "${#ports[@]}" = 4 ] || fail "radiosim --lines 4 gave ${#ports[@]} devices: $(cat "$E2E_DIR/radiosim.err")"
[ "$(printf '%s\n' "${ports[@]}" | sort -u | wc -l)" = 4 ] || fail "the four lines share a device: ${ports[*]}"
for p in "${ports[@]}"; do [ -c "$p" ] || fail "$p is no device"; done

status=0
"$BIN" program B20.DAT --port "${ports[0]}" --port "${ports[1]}" --port "${ports[2]}" --port "${ports[3]}" \
  --timeout 1 --wait 10 </dev/null >"$W/out" 2>"$W/err" || status=$?
[ "$status" = 4 ] || fail "status $status, not 4 (the silent radio's): $(cat "$W/err")"
grep -qx "4 radios: 3 programados, 1 com falha" "$W/out" || fail "summary: $(cat "$W/out")"
grep -qF "${ports[2]}: o radio parou de responder (endereco " "$W/err" || fail "line 3: $(cat "$W/err")"

# A signal ends all four lines at once, each saying so, and each line's
# radio is saved under its number.
kill -TERM "$sim"
for _ in $(seq 50); do kill -0 "$sim" 2>/dev/null || break; sleep 0.1; done
kill -0 "$sim" 2>/dev/null && fail "radiosim --lines went on after SIGTERM"
wait "$sim" || true
[ "$(grep -c '^radiosim: line [1-4]: interrupted;' "$E2E_DIR/radiosim.err")" = 4 ] ||
  fail "not every line ended on the signal: $(cat "$E2E_DIR/radiosim.err")"
for n in 1 2 4; do
  "$BIN" diff B20.DAT "radio.$n" >/dev/null || fail "line $n's radio does not hold B20.DAT"
done
if "$BIN" diff B20.DAT radio.3 >/dev/null; then fail "the silent radio holds the whole file"; fi
echo "ok: four radios of one radiosim programmed at once, the silent one failed alone, one signal ended all"

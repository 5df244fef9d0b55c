#!/usr/bin/env bash
# Two stations at one bench writing one log: two trp520 runs started at
# the same moment, each a hands-free series on two lines of radiosim,
# both with --log on the same new file. The log gets its header once and
# every radio's record whole, whatever order the two runs write in.
#   bash tests/e2e/shared_log.sh <trp520-binary> <build-dir>
BIN=$(realpath "$1")
BUILD=$(cd "$2" && pwd)
. "$(dirname "$0")/lib.bash"
radio_work

rm -f "$E2E_DIR/ports"
"$RADIOSIM" --lines 4 --radios 3 --gap 1 --idle-timeout 60 >"$E2E_DIR/ports" 2>"$E2E_DIR/radiosim.err" &
sim=$!
e2e_track "$sim"
for _ in $(seq 200); do [ "$(wc -l <"$E2E_DIR/ports" 2>/dev/null)" = 4 ] && break; sleep 0.1; done
mapfile -t ports <"$E2E_DIR/ports"
[ "${#ports[@]}" = 4 ] || fail "radiosim --lines 4 gave ${#ports[@]} devices: $(cat "$E2E_DIR/radiosim.err")"

rm -f frota.csv
pids=()
for s in A B; do
  first=0
  [ "$s" = B ] && first=2
  "$BIN" program B20.DAT --port "${ports[$first]}" --port "${ports[$((first + 1))]}" --repeat --count 6 \
    --label "$s {n}" --log frota.csv --timeout 2 --wait 20 </dev/null >"$W/out.$s" 2>"$W/err.$s" &
  pids+=($!)
done
for k in 0 1; do
  status=0
  wait "${pids[$k]}" || status=$?
  [ "$status" = 0 ] || fail "station $k: status $status: $(cat "$W/err.A" "$W/err.B")"
done
kill "$sim" 2>/dev/null || true
wait "$sim" 2>/dev/null || true

header="date;time;port;label;file;result;seconds;verified;error"
[ "$(head -1 frota.csv)" = "$header" ] || fail "the log does not begin with its header: $(head -3 frota.csv)"
[ "$(grep -c '^date;' frota.csv)" = 1 ] || fail "the header is in the log more than once: $(cat frota.csv)"
[ "$(wc -l <frota.csv)" = 13 ] || fail "not 12 records: $(cat frota.csv)"
# Every record whole: nine fields, the radio's result, each label once.
bad=$(tail -n +2 frota.csv | awk -F';' 'NF != 9 || $6 != "programado"')
[ -z "$bad" ] || fail "records that are not whole or not programado: $bad"
want=$(for s in A B; do for n in 1 2 3 4 5 6; do echo "$s $n"; done; done)
[ "$(tail -n +2 frota.csv | cut -d';' -f4 | sort)" = "$want" ] || fail "labels: $(cut -d';' -f4 frota.csv)"
echo "ok: two stations at once on one log: the header once, twelve whole records"

# Several programs writing at the same time, as technicians run them: two
# exports to one CSV, round after round, then again with one of the two
# killed (kill -9) at a moment of chance, while a third program keeps
# reading the file; then many reads of radios at once, whose copies fall
# into the same seconds. Every status tells the truth about its own
# output, the file holds one whole table at every moment, a killed
# writer's leftover is cleaned up, and every radio read keeps its copy.
#   bash tests/e2e/concurrent_writers.sh <trp520-binary>
BIN=$(realpath "$1")
. "$(dirname "$0")/lib.bash"
FIXTURES=$(cd "$(dirname "$0")/../fixtures/report" && pwd)
# No terminal here: a failure says what it is, with no screen to show.
reader=
fail() {
  echo "FAIL: $*"
  [ -z "$reader" ] || kill "$reader" 2>/dev/null || true
  exit 1
}

W=$E2E_DIR/work
mkdir -p "$W"
cd "$W"
cp "$FIXTURES/full.dat" A.DAT
cp "$FIXTURES/compressed.dat" B.DAT
"$BIN" export A.DAT -o a.csv
"$BIN" export B.DAT -o b.csv
cmp -s a.csv b.csv && fail "the two tables are the same"
# The file holds one of the two tables, whole.
whole() { cmp -s "$1" a.csv || cmp -s "$1" b.csv; }
EA=$E2E_DIR/a.err EB=$E2E_DIR/b.err

# Two writers of one name at once: both done, both silent, one table whole.
for round in $(seq 300); do
  "$BIN" export A.DAT -o same.csv 2>"$EA" &
  pa=$!
  "$BIN" export B.DAT -o same.csv 2>"$EB" &
  pb=$!
  sa=0 sb=0
  wait "$pa" || sa=$?
  wait "$pb" || sb=$?
  [ "$sa" = 0 ] && [ "$sb" = 0 ] || fail "round $round: exit statuses $sa and $sb: $(cat "$EA" "$EB")"
  [ ! -s "$EA" ] && [ ! -s "$EB" ] || fail "round $round: $(cat "$EA" "$EB")"
  whole same.csv || fail "round $round: same.csv holds neither table whole"
done
echo "ok: 300 rounds of two writers at once"

# The same with one of them killed at a moment of chance, while a reader
# looks at the file all the time: the one left says the truth, the file
# is one whole table whenever it is read.
cp a.csv same.csv
STOP=$E2E_DIR/stop SEEN=$E2E_DIR/seen
(
  n=0
  while [ ! -e "$STOP" ]; do
    cat same.csv >"$SEEN.now"
    whole "$SEEN.now" || { cp "$SEEN.now" "$SEEN.bad"; break; }
    n=$((n + 1))
  done
  echo "$n" >"$SEEN.count"
) &
reader=$!
for round in $(seq 200); do
  "$BIN" export A.DAT -o same.csv 2>/dev/null &
  pa=$!
  "$BIN" export B.DAT -o same.csv 2>"$EB" &
  pb=$!
  sleep "0.00$((RANDOM % 10))"
  kill -9 "$pa" 2>/dev/null || true
  wait "$pa" 2>/dev/null || true
  sb=0
  wait "$pb" || sb=$?
  [ "$sb" = 0 ] || fail "round $round: the writer left running exited $sb: $(cat "$EB")"
  whole same.csv || fail "round $round: after a kill -9, same.csv holds neither table whole"
  [ ! -e "$SEEN.bad" ] || break
done
touch "$STOP"
wait "$reader"
[ ! -e "$SEEN.bad" ] || fail "the reader saw same.csv hold something else than a whole table ($(wc -c <"$SEEN.bad") bytes)"
[ "$(cat "$SEEN.count")" -gt 0 ] || fail "the reader never read the file"
# A leftover of a killed writer goes with the next write of that name.
"$BIN" export B.DAT -o same.csv
leftover=$(ls -A | grep '^\.trp520-' || true)
[ -z "$leftover" ] || fail "left beside same.csv: $leftover"
cmp -s same.csv b.csv || fail "the last export is not in same.csv"
echo "ok: 200 rounds with a kill -9, the file read $(cat "$SEEN.count") times meanwhile"

# Many radios read at once (the program's own simulated radio, one per
# process): each read keeps a copy of its own, under a name no other read
# took, and each copy holds what its read wrote.
export XDG_STATE_HOME=$W/state
BACKUPS=$W/state/trp520/backups
READS=40
pids=()
for i in $(seq "$READS"); do
  # A read that never ends is a fault of its own, told with what it said.
  timeout 150 "$BIN" read --port sim -o "R$i.DAT" </dev/null >/dev/null 2>"$E2E_DIR/read$i.err" &
  pids+=($!)
done
for i in $(seq "$READS"); do
  wait "${pids[$((i - 1))]}" || fail "read $i failed (status $?): $(cat "$E2E_DIR/read$i.err")"
done
copies=$(find "$BACKUPS" -type f | wc -l)
[ "$copies" = "$READS" ] || fail "$READS reads at once kept $copies copies: $(ls "$BACKUPS")"
named=$(sed -n 's/^trp520 read: copia do radio lido: //p' "$E2E_DIR"/read*.err | sort -u | wc -l)
[ "$named" = "$READS" ] || fail "$READS reads named $named copies"
for i in $(seq "$READS"); do
  copy=$(sed -n 's/^trp520 read: copia do radio lido: //p' "$E2E_DIR/read$i.err")
  "$BIN" diff "$copy" "R$i.DAT" >/dev/null || fail "read $i: its copy $copy is not what it read"
done
echo "ok: $READS reads at once, $copies copies"

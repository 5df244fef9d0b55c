#!/usr/bin/env bash
# A programming station: "trp520 program" and "trp520 read" on several
# radiosim radios at once, each on a pseudo-terminal of its own.
# 1. Four ports, one radio falling silent in the middle of its transfer
#    and one port with no device: the two others are programmed and read
#    back the same, each under its label, and the run's status is that of
#    the first port that failed.
# 2. A hands-free series of six radios over two ports, each radio swapped
#    for the next after a silent gap, with labels from a file as their
#    comments, and what each radio holds read back.
# 3. In a real terminal (tmux, 80x25): a status row per port redrawn in
#    place, and Ctrl+C in the middle of the transfers, which stops every
#    port and leaves each port and the terminal as they were.
# 4. In a real terminal, "q" ending a hands-free series.
# 5. A terminal that cannot move its cursor: plain lines.
#   bash tests/e2e/programming_station.sh <trp520-binary> <build-dir>
BIN=$(realpath "$1")
BUILD=$(cd "$2" && pwd)
. "$(dirname "$0")/lib.bash"
radio_work

# Radio $1 on a pty of its own, with radiosim's options $2...; its device
# in $PORT_$1 (the file port.$1), its pid in sims.
sims=()
radio() {
  local n=$1
  shift
  rm -f "$E2E_DIR/port.$n"  # not the last radio's device
  "$RADIOSIM" --idle-timeout 60 "$@" >"$E2E_DIR/port.$n" 2>"$E2E_DIR/radiosim.$n.err" &
  sims+=($!)
  e2e_track $!
  for _ in $(seq 200); do [ -s "$E2E_DIR/port.$n" ] && break; sleep 0.1; done
  [ -s "$E2E_DIR/port.$n" ] || fail "radiosim $n gave no device: $(cat "$E2E_DIR/radiosim.$n.err")"
}
port() { head -1 "$E2E_DIR/port.$1"; }
stop_radios() {
  for p in "${sims[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  sims=()
}

# 1. Four ports, no terminal: radio 3 falls silent in the middle of its
# transfer, the fourth port has no device.
radio 1
radio 2
radio 3 --silent-after 600
run program B20.DAT --port "$(port 1)" --port "$(port 2)" --port "$(port 3)" --port "$W/no-such-tty" \
  --label "VTR {n}" --timeout 1 --wait 10 --log station.log
[ "$status" = 4 ] || fail "four ports: status $status, not 4 (the silent radio's): $(cat "$W/err")"
in_err "trp520 program: $(port 1) [VTR 1]: radio programado com B20.DAT" "port 1"
in_err "trp520 program: $(port 2) [VTR 2]: radio programado com B20.DAT" "port 2"
in_err "trp520 program: $(port 3) [VTR 3]: o radio parou de responder (endereco " "port 3"
in_err "trp520 program: $(port 3) [VTR 3]: falhou" "port 3"
in_err "trp520 program: $W/no-such-tty [VTR 4]: falhou" "port 4"
grep -qx "4 radios: 2 programados, 2 com falha" "$W/out" || fail "summary: $(cat "$W/out")"
[ "$(wc -l <station.log)" = 5 ] || fail "the log holds $(wc -l <station.log) lines, not a header and 4"
grep -q ";$(port 2);VTR 2;B20.DAT;programado;" station.log || fail "log: $(cat station.log)"
grep -q ";$(port 3);VTR 3;B20.DAT;falhou;.*;;o radio parou de responder$" station.log || fail "log: $(cat station.log)"
# The radios programmed read back the same, each into a file named after
# its label, each also kept as a backup under it.
mkdir back
run read --port "$(port 1)" --port "$(port 2)" --label "VTR {n}" -o back --wait 10
[ "$status" = 0 ] || fail "read back: status $status: $(cat "$W/err")"
for n in 1 2; do
  run diff B20.DAT "back/VTR-$n.DAT"
  [ "$status" = 0 ] || fail "radio $n differs from B20.DAT: $(cat "$W/out")"
  ls "$BACKUPS" | grep -q "_VTR-$n\.dat$" || fail "no backup of VTR $n: $(ls "$BACKUPS")"
done
stop_radios
echo "ok: four ports, a silent radio and a missing device"

# 2. A hands-free series, no terminal: three radios on each
# of two ports, each taken away after it is done (the line is silent for
# a second) and the next one put on; the labels of a file, each radio's
# as its comment; the series ends at --count 6. No key, no input.
rm -rf "$BACKUPS"
printf '# frota 2027\nVTR 101\n\nVTR 102\nVTR 103\nVTR 104\nVTR 105\nVTR 106\nVTR 107\n' >frota.txt
radio 1 --radios 3 --gap 1 --save-data "$W/p1.dat"
radio 2 --radios 3 --gap 1 --save-data "$W/p2.dat"
run program B20.DAT --port "$(port 1)" --port "$(port 2)" --repeat --count 6 --labels frota.txt --label-comment \
  --log frota.csv --timeout 2 --wait 20
[ "$status" = 0 ] || fail "hands-free: status $status: $(cat "$W/err")"
grep -qx "6 radios: 6 programados, 0 com falha" "$W/out" || fail "hands-free summary: $(cat "$W/out")"
for n in 1 2; do
  p=$(port $n)
  # The radiosim saves its radios once it ends: the series is over on it.
  for _ in $(seq 150); do [ -s "$W/p$n.dat.3" ] && break; sleep 0.1; done
  mapfile -t labels < <(grep ";$p;" frota.csv | cut -d';' -f4)
  [ "${#labels[@]}" = 3 ] || fail "port $n: ${#labels[@]} records, not 3: $(cat frota.csv)"
  for k in 1 2 3; do
    # Each radio holds B20.DAT with its own label as the comment: nothing else differs.
    run diff B20.DAT "$W/p$n.dat.$k"
    got=$(cat "$W/out")
    want="comentario: \"Base VHF 20 canais; canais 21 e 98 de um arquivo antigo\" -> \"${labels[$((k - 1))]}\""
    [ "$got" = "$want" ] || fail "port $n, radio $k: [$got], not [$want]"
  done
done
[ "$(head -1 frota.csv)" = "date;time;port;label;file;result;seconds;verified;error" ] || fail "no CSV header: $(cat frota.csv)"
[ "$(cut -d';' -f4 frota.csv | tail -n +2 | sort | tr '\n' ' ')" = "VTR 101 VTR 102 VTR 103 VTR 104 VTR 105 VTR 106 " ] ||
  fail "the labels used: $(cat frota.csv)"
stop_radios
echo "ok: a hands-free series of six radios over two ports, each with its label as its comment"

# 3. In a real terminal: the rows, then Ctrl+C in the middle of three
# transfers at the line's real speed.
e2e_start
radio 1 --pace
radio 2 --pace
radio 3 --pace --answer none
for n in 1 2 3; do stty -F "$(port $n)" -g >"$W/port.$n.before"; done
fresh_screen
type_line "clear; stty -g >tty.before; $BIN program B20.DAT --port $(port 1) --port $(port 2) --port $(port 3) --label 'VTR {n}'; echo EXIT=\$?; stty -g >tty.after"
wait_for "programando  [" 10
rows=$(screen | grep -c "^/dev/")
[ "$rows" = 3 ] || fail "$rows status rows, not 3"
screen | grep -q "^$(port 3) *VTR 3 *chamando " || fail "no calling row for port 3"
sleep 1
keys C-c
wait_for "EXIT=130" 10
for n in 1 2; do
  screen | grep -q "^$(port $n) *VTR $n *parado " || fail "port $n's row does not say parado"
  screen | tr -d '\n' | grep -qF "$(port $n) [VTR $n]: programacao interrompida" || fail "port $n: no word of what its radio holds"
done
screen | tr -d '\n' | grep -qF "$(port 3) [VTR 3]: interrompido durante a chamada" || fail "port 3: no word of the call"
[ "$(screen | grep -c "^/dev/")" = 3 ] || fail "the rows were not redrawn in place"
for _ in $(seq 20); do [ -s "$W/tty.after" ] && break; sleep 0.1; done
cmp -s tty.before tty.after || fail "the terminal was left changed"
for n in 1 2 3; do
  [ "$(stty -F "$(port $n)" -g)" = "$(cat "$W/port.$n.before")" ] || fail "port $n was left changed"
done
stop_radios
echo "ok: Ctrl+C stops every port"

# 4. In a real terminal, a hands-free series ended by "q" in the middle of
# two paced transfers: each port finishes the radio it is on, calls no
# more, and the summary follows; "q" is not echoed, the terminal is left
# as it was.
rm -f "$W"/q*.dat.* "$W/tty.after"
radio 1 --pace --radios 3 --gap 1 --save-data "$W/q1.dat"
radio 2 --pace --radios 3 --gap 1 --save-data "$W/q2.dat"
fresh_screen
type_line "clear; stty -g >tty.before; $BIN program B20.DAT --port $(port 1) --port $(port 2) --repeat --label 'VTR {n}' --log q.csv; echo EXIT=\$?; stty -g >tty.after"
wait_for "programando  [" 10
keys q
wait_for "EXIT=0" 20
screen | grep -qx "2 radios: 2 programados, 0 com falha" || fail "q: no summary of the two radios on the lines"
screen | tr -d '\n' | grep -qF "q: a serie termina" || fail "q: not said"
[ "$(grep -c ';programado;' q.csv)" = 2 ] || fail "q: the log holds $(cat q.csv)"
for _ in $(seq 20); do [ -s "$W/tty.after" ] && break; sleep 0.1; done
cmp -s tty.before tty.after || fail "q: the terminal was left changed"
stop_radios
# Each radio on a line when "q" came holds the file; no second radio was
# programmed.
for n in 1 2; do
  for _ in $(seq 50); do [ -s "$W/q$n.dat.1" ] && break; sleep 0.1; done
  run diff B20.DAT "$W/q$n.dat.1"
  [ "$status" = 0 ] || fail "q: radio 1 of port $n differs: $(cat "$W/out")"
  if [ -s "$W/q$n.dat.2" ]; then
    run diff B20.DAT "$W/q$n.dat.2"
    [ "$status" != 0 ] || fail "q: port $n programmed a second radio"
  fi
done
echo "ok: q ends a series on a terminal"

# 5. A terminal that cannot move its cursor (TERM=dumb, an editor's shell
# window): plain lines, as without a terminal, and no escape sequence.
radio 1
radio 2
TERM=dumb script -qec "$BIN program B20.DAT --port $(port 1) --port $(port 2) --label 'VTR {n}' </dev/null" \
  "$W/dumb.typescript" >/dev/null 2>&1 || fail "TERM=dumb: the station failed: $(tr -d '\r' <"$W/dumb.typescript")"
! grep -q $'\e' "$W/dumb.typescript" || fail "TERM=dumb: escape sequences written: $(cat -v "$W/dumb.typescript")"
for n in 1 2; do
  tr -d '\r' <"$W/dumb.typescript" | grep -qF "trp520 program: $(port $n) [VTR $n]: radio programado com B20.DAT" ||
    fail "TERM=dumb: no plain line for port $n: $(tr -d '\r' <"$W/dumb.typescript")"
done
stop_radios
echo "ok: a dumb terminal gets plain lines"

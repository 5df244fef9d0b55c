#!/usr/bin/env bash
# "trp520 read" and "trp520 program", the real binary against tools/radiosim
# on a pseudo-terminal, the radio's memory checked after each run: a read
# gives exactly the radio's image in the file and in the backups folder; a
# programming run leaves exactly the file in the radio; --verify agrees on a
# good radio, names the channel and field a failing memory cell altered and
# takes no notice of words that mean nothing; --repeat over three radios
# with a fault in the second (an error letter, a dropped line) logs that
# one as failed and goes on; a backup programmed back; the exit statuses
# as a table. Then in a real terminal (tmux, 80x25): the bar's final
# state, and Ctrl+C at a series' prompt, while calling and during the
# transfer, each leaving the terminal and the port as they were.
#   bash tests/e2e/radio_commands.sh <trp520-binary> <build-dir>
BIN=$(realpath "$1")
BUILD=$(cd "$2" && pwd)
. "$(dirname "$0")/lib.bash"
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
GUIDE=$(cd "$(dirname "$0")/../.." && pwd)/docs/radios.md
radio_work

# The 1280 bytes of data file $1 as the radio would hold them, in $2:
# radiosim loads it and saves its memory, without a radio exchange.
image_of() {
  "$RADIOSIM" --idle-timeout 1 --load-data "$1" --save-raw "$2" >/dev/null 2>&1 || fail "radiosim cannot load $1"
}
same_bytes() { cmp -s "$1" "$2" || fail "$3: $(cmp "$1" "$2" 2>&1)"; }
# The one file of the backups folder; fails on none or more.
the_backup() {
  local n
  n=$(find "$BACKUPS" -maxdepth 1 -type f 2>/dev/null | wc -l)
  [ "$n" -eq 1 ] || fail "$n files in the backups folder, not 1"
  find "$BACKUPS" -maxdepth 1 -type f
}

# 1. A read: the radio's image, every channel in use, in the file and in
# the backups folder; plain progress lines, as stderr is no terminal.
python3 - "$W/radio.bin" <<'PY'
import sys
img = bytearray((i * 7) % 256 for i in range(1280))  # no receive word is 255
img[3], img[10], img[11] = 134, 49, 18
img[1200:1280] = b"Radio da frota 12".ljust(80)
open(sys.argv[1], "wb").write(img)
PY
start_radio --load-raw "$W/radio.bin" --save-raw "$W/after.bin" --once
run read --port "$PORT" -o LIDO.DAT
[ "$status" = 0 ] || fail "read: exit $status: $(cat "$W/err")"
wait "$sim" || fail "radiosim failed"
image_of LIDO.DAT "$W/read.bin"
same_bytes "$W/radio.bin" "$W/read.bin" "read: the file is not the radio's image"
image_of "$(the_backup)" "$W/backup.bin"
same_bytes "$W/radio.bin" "$W/backup.bin" "read: the backup is not the radio's image"
same_bytes "$W/radio.bin" "$W/after.bin" "read: the radio changed"
in_err "Lendo: 1280 de 1280 bytes (100%)" "read"
in_err "trp520 read: copia do radio lido: $(the_backup)" "read"
! grep -q $'\r' "$W/err" || fail "read: a bar off a terminal"
echo "ok: read"
# The copy programmed back, as the user guide says, into a radio never
# programmed: it then holds what the first one held.
start_radio --save-raw "$W/after.bin" --once
run program "$(the_backup)" --port "$PORT" --no-backup
[ "$status" = 0 ] || fail "program the backup: exit $status: $(cat "$W/err")"
wait "$sim" || fail "radiosim failed"
same_bytes "$W/radio.bin" "$W/after.bin" "program the backup: the radio is not the one read"
echo "ok: a backup programmed back"

# 2. A programming run leaves exactly the file in the radio; nothing is
# read, so nothing is kept.
rm -rf "$BACKUPS"
start_radio --save-raw "$W/after.bin" --once
run program B20.DAT --port "$PORT"
[ "$status" = 0 ] || fail "program: exit $status: $(cat "$W/err")"
wait "$sim" || fail "radiosim failed"
image_of B20.DAT "$W/file.bin"
same_bytes "$W/file.bin" "$W/after.bin" "program: the radio does not hold the file"
[ ! -e "$BACKUPS" ] || fail "program: a backup without a read"
echo "ok: program"

# 3. --verify: what | radiosim options | exit | stdout. The read-back is
# kept like any read.
verify_cases=(
  "a good radio||0|"
  "a failing cell in channel 7|--alter-byte 94|1|canal 7: CP RX CP 038 -> CPD 046"
  "a failing cell in channel 98, beyond the configuration|--alter-byte 1186|0|"
)
for c in "${verify_cases[@]}"; do
  IFS='|' read -r what options want out <<<"$c"
  rm -rf "$BACKUPS"
  # shellcheck disable=SC2086  # the options are words
  start_radio $options --save-raw "$W/after.bin"
  run program --verify B20.DAT --port "$PORT"
  stop_radio
  [ "$status" = "$want" ] || fail "verify, $what: exit $status, not $want: $(cat "$W/err")"
  [ "$(cat "$W/out")" = "$out" ] || fail "verify, $what: stdout [$(cat "$W/out")]"
  if [ "$want" = 0 ]; then in_err "conferido: o radio tem os dados de B20.DAT" "verify, $what"
  else in_err "o radio nao tem os dados de B20.DAT: 1 diferenca" "verify, $what"; fi
  image_of "$(the_backup)" "$W/backup.bin"
  same_bytes "$W/after.bin" "$W/backup.bin" "verify, $what: the backup is not what the radio holds"
  echo "ok: verify, $what: exit $status"
done

# 4. --repeat over three radios, a fault in the second: its line says it
# failed, the other two hold the file; --log keeps the lines after what
# the file held. Without a terminal, each input line is one radio.
image_of B20.DAT "$W/file.bin"
# what | radiosim options | --verify | the second radio's result
repeat_cases=(
  "an error letter|--fail-record 1:128:C||falhou: Erro de comunicacao"
  "a dropped line, with --verify|--hang-up-after 1500 --read-back|--verify|falhou: cabo desconectado"
)
for c in "${repeat_cases[@]}"; do
  IFS='|' read -r what options verify second <<<"$c"
  rm -rf "$BACKUPS" "$W"/fleet.dat.*
  echo "an earlier run" >"$W/frota.log"
  # shellcheck disable=SC2086  # the options are words
  start_radio --radios 3 --faulty 2 $options --link "$W/cabo" --save-data "$W/fleet.dat"
  # The next radio's line once the one before is in the log and the port
  # is back (a dropped line comes back as a new device under the link).
  rm -f "$W/next"
  mkfifo "$W/next"
  (
    for k in 1 2 3; do
      for _ in $(seq 100); do
        [ "$(wc -l <"$W/frota.log")" -ge "$k" ] && [ -e "$W/cabo" ] && break
        sleep 0.1
      done
      printf '\n'
    done
  ) >"$W/next" &
  feeder=$!
  status=0
  # shellcheck disable=SC2086
  "$BIN" program B20.DAT --repeat --port "$W/cabo" --log frota.log $verify <"$W/next" >"$W/out" 2>"$W/err" ||
    status=$?
  wait "$feeder" || true
  stop_radio
  [ "$status" = 1 ] || fail "repeat, $what: exit $status, not 1: $(tail -5 "$W/err")"
  check=-; summary="3 radios: 2 programados, 1 com falha"
  if [ -n "$verify" ]; then check=conferido; summary="3 radios: 2 programados, 2 conferidos, 1 com falha"; fi
  # The fields but the date and the seconds.
  got=$(cut -d';' -f2,3,4,6 "$W/out" | head -3)
  want=$(printf ' %s; B20.DAT; programado; %s\n %s; B20.DAT; %s; -\n %s; B20.DAT; programado; %s' \
    "$W/cabo" "$check" "$W/cabo" "$second" "$W/cabo" "$check")
  [ "$got" = "$want" ] || fail "repeat, $what: lines [$got], not [$want]"
  [ "$(sed -n 4p "$W/out")" = "$summary" ] || fail "repeat, $what: summary [$(sed -n 4p "$W/out")]"
  # The log: what it held, then a CSV record per radio (port, file,
  # result, check).
  [ "$(head -1 "$W/frota.log")" = "an earlier run" ] || fail "repeat, $what: the log lost its first line"
  got=$(sed -n '2,4p' "$W/frota.log" | cut -d';' -f3,5,6,8)
  check=${check#-}
  want=$(printf '%s;B20.DAT;programado;%s\n%s;B20.DAT;falhou;\n%s;B20.DAT;programado;%s' \
    "$W/cabo" "$check" "$W/cabo" "$W/cabo" "$check")
  [ "$got" = "$want" ] || fail "repeat, $what: the log holds [$(cat "$W/frota.log")], not [$want]"
  for k in 1 3; do
    image_of "$W/fleet.dat.$k" "$W/radio$k.bin"
    same_bytes "$W/file.bin" "$W/radio$k.bin" "repeat, $what: radio $k does not hold the file"
  done
  echo "ok: repeat, $what"
done

# 5. Exit statuses, row by row of the user guide's table: what | radiosim
# options (none: no radio) | arguments | exit | a line of stderr. A
# signal case names the signal sent once the radio is being called.
printf 'not a data file\r\n' >NOTA.DAT
echo "a regular file" >"$W/not-a-port"
status_cases=(
  "programmed||program B20.DAT|0|trp520 program: radio programado com B20.DAT"
  "read|--load-data B20.DAT|read -o LIDO.DAT|0|trp520 read: radio lido em LIDO.DAT"
  "a radio never programmed||read -o LIDO.DAT|1|trp520 read: ******    RADIO NAO FOI PROGRAMADO    ******"
  "another model|--answer 5|program B20.DAT|1|trp520 program: ESTE RADIO NAO E COMPATIVEL COM O PROGRAMA DO TR 520/510"
  "an error letter|--fail-record 0:64:C|program B20.DAT|1|trp520 program: Erro de comunicacao (endereco 64)"
  "a bad checksum|--fail-record 0:0:@|program B20.DAT|1|trp520 program: Erro de consistencia de dados (endereco 0)"
  "a refused read|--fail-read 2:40:B --load-data B20.DAT|read -o LIDO.DAT|1|trp520 read: Erro de leitura"
  "a one-block radio that cannot take the file|--one-block A|program B20.DAT|1|trp520 program: o radio guardou so os canais 1 a 20"
  "a file that is no data file||program NOTA.DAT|1|trp520 program: NOTA.DAT: Erro 62 na linha 203: Arquivo de dados danificado ou incompleto"
  "usage||program|2|Try 'trp520 program --help'."
  "usage, read||read B20.DAT|2|trp520 read: unexpected argument: B20.DAT"
  "a time that is no number||program B20.DAT --wait soon|2|trp520 program: option --wait needs a number of seconds"
  "no such port|none|program B20.DAT --port $W/nada|3|Porta serial nao encontrada: conectar o cabo e conferir a opcao --port."
  "a port that is no serial device|none|read -o LIDO.DAT --port $W/not-a-port|3|trp520 read: O nome dado em --port nao e uma porta serial"
  "the line drops|--hang-up-after 300|program B20.DAT|4|trp520 program: Cabo desconectado"
  "the line drops, read|--hang-up-after 300 --load-data B20.DAT|read -o LIDO.DAT|4|trp520 read: Cabo desconectado: memoria de dados sem alteracao."
  "a radio that falls silent|--silent-after 500|program B20.DAT --timeout 1|4|trp520 program: o radio parou de responder (endereco 160)"
  "a radio that falls silent, read|--silent-after 500 --load-data B20.DAT|read -o LIDO.DAT --timeout 1|4|trp520 read: o radio parou de responder (endereco 249)"
  "no radio answers|--answer none|program B20.DAT --wait 1|4|trp520 program: nenhum radio respondeu em 1 s"
  "a flood of noise|--flood 4|read -o LIDO.DAT --wait 1|4|trp520 read: nenhum radio respondeu em 1 s"
  "Ctrl+C while calling|--answer none|program B20.DAT:INT|130|trp520 program: interrompido durante a chamada; o radio nao foi alterado"
  "SIGTERM while calling|--answer none|read -o LIDO.DAT:TERM|143|trp520 read: interrompido durante a chamada"
  "SIGHUP while calling|--answer none|program B20.DAT:HUP|129|trp520 program: interrompido durante a chamada"
)
tried=" "
for c in "${status_cases[@]}"; do
  IFS='|' read -r what options args want line <<<"$c"
  signal=
  case $args in *:*) signal=${args##*:}; args=${args%:*} ;; esac
  rm -f LIDO.DAT
  port_args=()
  if [ "$options" != none ]; then
    # shellcheck disable=SC2086  # the options are words
    start_radio $options
    port_args=(--port "$PORT")
  fi
  if [ -n "$signal" ]; then
    status=0
    # shellcheck disable=SC2086  # the arguments are words
    rm -f "$W/out" "$W/err"  # the last case's lines are not this run's
    "$BIN" $args "${port_args[@]}" </dev/null >"$W/out" 2>"$W/err" &
    pid=$!
    for _ in $(seq 200); do grep -q "Para interromper" "$W/err" && break; sleep 0.1; done
    sleep 0.3
    kill -"$signal" "$pid"
    wait "$pid" || status=$?
  else
    # shellcheck disable=SC2086  # the arguments are words
    run $args "${port_args[@]}"
  fi
  [ "$options" != none ] && stop_radio
  [ "$status" = "$want" ] || fail "$what: exit $status, not $want: $(cat "$W/err")"
  in_err "$line" "$what"
  if [ "$want" != 0 ]; then [ ! -e LIDO.DAT ] || fail "$what: LIDO.DAT was written"; fi
  tried+="$status "
  echo "ok: $what: exit $status"
done
# Every status of the user guide's table, the signals' among them, came out.
table=$(sed -n '/^## Reading and programming without the screens/,/^## /p' "$GUIDE" | grep -E '^\| [0-9]+ \|')
[ -n "$table" ] || fail "no exit status table in docs/radios.md"
for s in $(sed -E 's/^\| ([0-9]+) \|.*/\1/' <<<"$table") $(grep -oE '\b1[2-5][0-9] for SIG[A-Z]+' <<<"$table" | cut -d' ' -f1); do
  [[ "$tried" == *" $s "* ]] || fail "exit status $s of the table in docs/radios.md was not seen (seen:$tried)"
done
echo "ok: every exit status of the table in docs/radios.md"

# A series ended by an ending signal at its prompt: the summary, then the
# signal's status. Without a terminal the prompt waits for a line.
for signal in TERM:143 HUP:129; do
  start_radio --radios 2
  rm -f "$W/next"
  mkfifo "$W/next"
  exec 7<>"$W/next"
  status=0
  rm -f "$W/out" "$W/err"  # the last signal's lines are not this run's
  "$BIN" program B20.DAT --repeat --port "$PORT" <"$W/next" >"$W/out" 2>"$W/err" &
  pid=$!
  echo >&7  # the first radio
  for _ in $(seq 100); do grep -q "; programado; " "$W/out" && break; sleep 0.1; done
  sleep 0.3
  kill -"${signal%:*}" "$pid"
  wait "$pid" || status=$?
  exec 7>&-
  stop_radio
  [ "$status" = "${signal#*:}" ] || fail "SIG${signal%:*} at the series' prompt: exit $status: $(tail -3 "$W/err")"
  [ "$(tail -1 "$W/out")" = "1 radio: 1 programado, 0 com falha" ] ||
    fail "SIG${signal%:*} at the series' prompt: no summary: $(cat "$W/out")"
  echo "ok: SIG${signal%:*} at the series' prompt: the summary, exit $status"
done

# The log: each radio's line reaches the disk before the next radio (an
# fdatasync after each write to it), and a file name that holds ";" is
# one quoted field that a CSV reader takes back.
cp B20.DAT "frota;2.DAT"
if command -v strace >/dev/null; then
  start_radio --radios 2
  rm -f frota.log
  status=0
  # The leak checker of a sanitizer build cannot run under strace.
  printf '\n\n' | ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -e trace=openat,write,fdatasync,fsync -o "$W/strace" \
    "$BIN" program "frota;2.DAT" --repeat --port "$PORT" --log frota.log >"$W/out" 2>"$W/err" || status=$?
  stop_radio
  [ "$status" = 0 ] || fail "log: exit $status: $(tail -3 "$W/err")"
  python3 - "$W/strace" <<'PY' || fail "log: a line of the log was not synced: $(grep -E 'frota.log|fdatasync' "$W/strace")"
import re, sys
fd, pending, synced = None, False, 0
for line in open(sys.argv[1]):
    m = re.search(r'openat\(.*[/"]frota\.log".*= (\d+)$', line)
    if m:
        fd = m.group(1)
    elif fd and re.search(r'\bwrite\(%s,' % fd, line):
        pending = True
    elif fd and re.search(r'\bf(data)?sync\(%s\)' % fd, line):
        synced += pending
        pending = False
sys.exit(0 if synced == 3 and not pending else 1)  # the header row and two radios
PY
  echo "ok: log: the header and each radio's record on disk before the next radio"
else
  echo "note: strace is not installed: the log's sync is not looked at"
  start_radio --radios 2
  rm -f frota.log
  printf '\n\n' | "$BIN" program "frota;2.DAT" --repeat --port "$PORT" --log frota.log >"$W/out" 2>"$W/err" || true
  stop_radio
fi
python3 - frota.log <<'PY' || fail "log: the lines do not parse: $(cat frota.log)"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline=""), delimiter=";"))
assert len(rows) == 3, rows
assert rows[0] == ["date", "time", "port", "label", "file", "result", "seconds", "verified", "error"], rows[0]
for r in rows[1:]:
    assert len(r) == 9 and r[4] == "frota;2.DAT" and r[5] == "programado", r
PY
echo "ok: log: a field with ';' is quoted"

# --keep-old: the radio's own image is kept before the file is written
# into it; the copy programmed back gives the radio's bytes again, also
# for a radio whose word 3 names no configuration.
python3 - "$W/old.bin" <<'PY'
import sys
img = bytearray((i * 11 + 3) % 255 for i in range(1280))
img[3], img[10], img[11] = 6, 49, 18  # word 3: no configuration
img[1200:1280] = b"Radio sem configuracao".ljust(80)
open(sys.argv[1], "wb").write(img)
PY
rm -rf "$BACKUPS"
start_radio --load-raw "$W/old.bin" --save-raw "$W/after.bin"
run program B20.DAT --keep-old --port "$PORT"
stop_radio
[ "$status" = 0 ] || fail "keep-old: exit $status: $(cat "$W/err")"
image_of B20.DAT "$W/file.bin"
same_bytes "$W/file.bin" "$W/after.bin" "keep-old: the radio does not hold the file"
image_of "$(the_backup)" "$W/kept.bin"
same_bytes "$W/old.bin" "$W/kept.bin" "keep-old: the backup is not what the radio held"
start_radio --save-raw "$W/after.bin"
run program "$(the_backup)" --port "$PORT" --verify --no-backup
stop_radio
[ "$status" = 0 ] || fail "keep-old: the copy programmed back: exit $status: $(cat "$W/err")"
same_bytes "$W/old.bin" "$W/after.bin" "keep-old: the copy programmed back is not the radio's bytes"
echo "ok: keep-old, and its copy programmed back"

# 6. In a real terminal: the key prompt, the bar's final state, and Ctrl+C.
e2e_start
# Runs trp520 ARGS in the terminal; the terminal's settings before and
# after go to tty.before and tty.after, the port's to port.before.
in_terminal() {
  stty -F "$PORT" -g >"$W/port.before"
  rm -f "$W/tty.after"
  fresh_screen
  type_line "clear; stty -g >tty.before; $BIN $* --port '$PORT'; echo EXIT=\$?; stty -g >tty.after"
}
as_they_were() {
  wait_for "EXIT=" 10
  for _ in $(seq 20); do [ -s "$W/tty.after" ] && break; sleep 0.1; done
  same_bytes "$W/tty.before" "$W/tty.after" "$1: the terminal was left changed"
  [ "$(stty -F "$PORT" -g)" = "$(cat "$W/port.before")" ] || fail "$1: the port was left changed"
}

start_radio
in_terminal program B20.DAT
wait_for "Digitar qualquer tecla para continuar" 5
keys x
wait_for "EXIT=0" 10
screen | grep -qE '^Programando \[#{24}\] 1280 de 1280 bytes 100%' || fail "no full bar at the end"
as_they_were "a programming run"
stop_radio
echo "ok: the bar's final state"

# In a terminal narrower than the bar, the bar is redrawn in place: one
# line of it at the end, however many redraws.
tm resize-window -t e2e -x 50 -y 25
sleep 0.3
start_radio --pace
in_terminal program B20.DAT
wait_for "Digitar qualquer tecla para continuar" 5
keys x
wait_for "EXIT=0" 20
n=$(screen | grep -c '^Programando ')
[ "$n" = 1 ] || fail "at 50 columns the bar left $n lines"
as_they_were "a programming run at 50 columns"
stop_radio
tm resize-window -t e2e -x 80 -y 25
sleep 0.3
echo "ok: the bar at 50 columns"

# A series ended by Ctrl+C at the prompt for the next radio: the summary
# on a line of its own, exit 0. The first radio is named at the prompt,
# a slip of the finger taken back with Backspace.
start_radio --radios 2
in_terminal program B20.DAT --repeat
wait_for "Digitar qualquer tecla para continuar" 5
keys -l "VTR 8"
keys BSpace
keys -l "7 Base"
wait_for "continuar ... VTR 7 Base" 5
keys Enter
wait_for "; programado; " 10
screen | grep -q "; VTR 7 Base; B20.DAT; programado; " || fail "the name typed at the prompt is not on the radio's line"
for _ in $(seq 50); do [ "$(screen | grep -c "continuar \.\.\.")" -ge 2 ] && break; sleep 0.1; done
sleep 0.3
keys C-c
wait_for "EXIT=0" 5
screen | grep -qx "1 radio: 1 programado, 0 com falha" || fail "Ctrl+C at the prompt: no summary line"
as_they_were "Ctrl+C at the series prompt"
stop_radio
echo "ok: Ctrl+C at the series prompt"

# Ctrl+C while calling a radio that does not answer: nothing was sent.
start_radio --answer none
in_terminal program B20.DAT
wait_for "Digitar qualquer tecla para continuar" 5
keys x
wait_for "Para interromper programacao" 5
sleep 0.5
keys C-c
wait_for "EXIT=130" 5
screen | grep -qx "trp520 program: interrompido durante a chamada; o radio nao foi alterado" ||
  fail "Ctrl+C while calling: not said on a line of its own"
as_they_were "Ctrl+C while calling"
stop_radio
echo "ok: Ctrl+C while calling"

# Ctrl+C in the middle of a read and of a programming run at the line's
# real speed: what the radio and the files now hold is said.
for cmd in "read -o LIDO.DAT" "program B20.DAT"; do
  rm -f LIDO.DAT
  start_radio --pace --load-data B20.DAT
  in_terminal "$cmd"
  wait_for "Digitar qual" 5
  keys x
  wait_for "bytes" 10
  sleep 1
  keys C-c
  wait_for "EXIT=130" 5
  case $cmd in
    read*) said="trp520 read: leitura interrompida; o radio e os arquivos de dados nao foram alterados" ;;
    *) said="trp520 program: programacao interrompida" ;;
  esac
  screen | tr -d '\n' | grep -qF "$said" || fail "Ctrl+C in $cmd: [$said] not said"
  as_they_were "Ctrl+C in $cmd"
  [ ! -e LIDO.DAT ] || fail "Ctrl+C in $cmd: LIDO.DAT was written"
  stop_radio
  echo "ok: Ctrl+C during the transfer: $cmd"
done
echo "radio commands end to end: ok"

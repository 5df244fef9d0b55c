#!/usr/bin/env bash
# trp520.exe under wine programs and reads the simulated radio (the native
# tools/radiosim on a pseudo-terminal) through a COM port that wine maps
# onto the pseudo-terminal (the prefix's dosdevices/com7 link), driven
# through its screens in a real terminal (tmux, 80x25). The native trp520
# does the same with the same keys; the radio's image after programming,
# the data file saved after reading and every character on the line must
# be the same for both.
# Usage: radio_exchange.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR   (77: skipped)
set -euo pipefail
exe=$(realpath "$1")/trp520.exe
native=$(realpath "$2")/trp520
radiosim=$(realpath "$2")/radiosim
[ -f "$exe" ] || { echo "SKIP: $exe is not built (make windows)"; exit 77; }
[ -x "$native" ] && [ -x "$radiosim" ] || { echo "SKIP: the native build is missing"; exit 77; }
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
WINE_WORK=$(mktemp -d)
work=$WINE_WORK
: "${work:?}"
. "$(dirname "$0")/lib.bash"
sock=
sim=
cleanup() {
  for s in "$work"/tmux.*.sock; do tmux -S "$s" kill-server 2>/dev/null || true; done
  [ -z "$sim" ] || kill "$sim" 2>/dev/null || true
  wine_stop
  rm -rf "$work"
}
trap cleanup EXIT
wine_init

fail() {
  echo "FAIL: $*" >&2
  tmux -S "$sock" capture-pane -t t -p >&2 2>/dev/null || true
  exit 1
}
screen() { tmux -S "$sock" capture-pane -t t -p; }
expect() {
  for _ in $(seq "${2:-300}"); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "never showed: $1"
}
keys() { tmux -S "$sock" send-keys -t t "$@"; }

# radiosim with the given options, answering on the pseudo-terminal that
# $work/line (and the prefix's COM7) point to.
start_radio() {
  rm -f "$work/port"  # not the last radio's device
  "$radiosim" --idle-timeout 60 --once "$@" >"$work/port" 2>"$work/radiosim.err" &
  sim=$!
  # At once, as a rule; a machine busy with other builds may take seconds.
  for _ in $(seq 200); do [ -s "$work/port" ] && break; sleep 0.1; done
  local port
  port=$(head -1 "$work/port")
  [ -n "$port" ] || fail "radiosim gave no device"
  ln -sfn "$port" "$work/line"
  ln -sfn "$port" "$WINEPREFIX/dosdevices/com7"
}
end_radio() {
  wait "$sim" || fail "radiosim failed: $(cat "$work/radiosim.err")"
  sim=
}

python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
# A data file of 99 UHF channels in use (162 records to program).
rec = "244397:18000244359218000"
parts = ["CHEIO.DAT,05-06-2007,08:09:10\r\n 0 ????00861?42006421<93112"]
parts += ["\r\n %d %s" % (k, rec) for k in range(1, 100)]
parts.append("Programado sob wine".ljust(80))
for d in ("win", "nat"):
    import os
    os.makedirs(work + "/" + d, exist_ok=True)
    open(work + "/" + d + "/CHEIO.DAT", "wb").write("".join(parts).encode())
# The radio read back: a standard 99-channel image.
img = bytearray((i * 7) % 256 for i in range(1280))
img[3], img[10], img[11] = 134, 49, 18
open(work + "/radio.bin", "wb").write(img)
PY

# One session: program CHEIO.DAT, read the radio into LIDO.DAT, leave.
# $1: win or nat (the directory and the files of that run); the rest is
# the command that starts the program.
session() {
  local tag=$1
  shift
  # A server of its own each time: a server that is still shutting down
  # would take the new session with it.
  [ -z "$sock" ] || tmux -S "$sock" kill-server 2>/dev/null || true
  sock="$work/tmux.$tag.sock"
  start_radio --save-raw "$work/$tag-programmed.bin"
  tmux -S "$sock" new-session -d -s t -x 80 -y 25 -c "$work/$tag" "$*; echo EXIT=\$?; sleep 60"
  expect "TR 520/TR 510"
  keys Enter
  expect "Entrar com Opcao:"
  keys t Enter
  expect "Digitar nome do arquivo"
  keys CHEIO.DAT Enter
  expect "Antes de programar a EEPROM"
  keys x
  expect "executado"
  expect "Entrar com Opcao:"
  end_radio
  start_radio --load-raw "$work/radio.bin"
  keys r Enter
  expect "Tem certeza"
  keys s Enter
  expect "Digitar nome do arquivo"
  keys LIDO.DAT Enter
  expect "Antes de ler a EEPROM"
  keys x
  expect "Lendo memoria"
  expect "Entrar com Opcao:"
  end_radio
  keys g Enter
  expect "Teclar <ENTER> para arquivo indicado"
  keys Enter
  expect "VELTRON DO BRASIL"
  keys Enter
  expect "Entrar com Opcao:"
  keys x Enter
  expect "Tem certeza"
  keys s Enter
  expect "EXIT=0"
}

session win "'$WINE' '$exe' --port COM7 --trace trace.txt"
session nat "TERM=screen '$native' --port '$work/line' --trace trace.txt"

# The radio holds what native trp520 programs into it.
cmp "$work/win-programmed.bin" "$work/nat-programmed.bin" || fail "the radio's image after programming differs"
# And that is CHEIO.DAT's image, as radiosim's own reader of data files makes it.
timeout 20 "$radiosim" --load-data "$work/win/CHEIO.DAT" --save-raw "$work/expected.bin" --idle-timeout 1 \
  >/dev/null 2>&1 || true
cmp "$work/win-programmed.bin" "$work/expected.bin" || fail "the radio does not hold CHEIO.DAT"
# The data file saved after the read: the same but for the time it was saved.
tail -c +40 "$work/win/LIDO.DAT" >"$work/win.body"
tail -c +40 "$work/nat/LIDO.DAT" >"$work/nat.body"
head -c 9 "$work/win/LIDO.DAT" | grep -q "LIDO.DAT," || fail "LIDO.DAT has no header"
cmp "$work/win.body" "$work/nat.body" || fail "the data file read from the radio differs"
# Every character on the line, both ways, in the same order.
chars() { grep -E '^ *[0-9]+ [<>] ' "$1" | awk '{print $2, $3}'; }
chars "$work/win/trace.txt" >"$work/win.chars"
chars "$work/nat/trace.txt" >"$work/nat.chars"
[ "$(wc -l <"$work/win.chars")" -gt 5000 ] || fail "the trace holds only $(wc -l <"$work/win.chars") characters"
cmp "$work/win.chars" "$work/nat.chars" || fail "the characters on the line differ"
echo "PASS: trp520.exe programmed and read the radio over COM7 as trp520 does"

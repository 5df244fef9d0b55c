#!/usr/bin/env bash
# The real binary in a real terminal (tmux, 80x25) against tools/radiosim
# on a pseudo-terminal: a read (and its copy, or one line when the backups
# folder cannot be written), Esc while calling, the break key while
# calling, and a line that drops mid-transfer (reported, back to the menu).
# Usage: radio_link.sh TRP520 BUILD_DIR   (exit 77 when tmux is missing)
set -euo pipefail
trp520=$(realpath "$1")
build=$(realpath "$2")
radiosim=$build/radiosim
command -v tmux >/dev/null || exit 77
[ -x "$radiosim" ] || exit 77

work=$(mktemp -d)
: "${work:?}"  # files are written and removed under it
sock=
runs=0
cleanup() {
  for s in "$work"/tmux.*.sock; do tmux -S "$s" kill-server 2>/dev/null || true; done
  [ -n "${sim:-}" ] && kill "$sim" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
# The copies of the radios read go here, not into the user's own folder.
export XDG_STATE_HOME="$work/state"

fail() {
  echo "FAIL: $*" >&2
  tmux -S "$sock" capture-pane -t t -p >&2 || true
  exit 1
}
screen() { tmux -S "$sock" capture-pane -t t -p; }
# Waits up to 10 s for a text on the screen.
expect() {
  for _ in $(seq 100); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "never showed: $1"
}
keys() { tmux -S "$sock" send-keys -t t "$@"; }

# Starts radiosim with the given options; sets $port.
start_radio() {
  rm -f "$work/port"  # not the last radio's device
  "$radiosim" --idle-timeout 60 "$@" >"$work/port" 2>"$work/radiosim.err" &
  sim=$!
  # At once, as a rule; a machine busy with other builds may take seconds.
  for _ in $(seq 200); do [ -s "$work/port" ] && break; sleep 0.1; done
  port=$(head -1 "$work/port")
  [ -n "$port" ] || fail "radiosim gave no device"
}
start_program() {
  # A server of its own each time: a server that is still shutting down
  # would take the new session with it.
  [ -n "$sock" ] && tmux -S "$sock" kill-server 2>/dev/null || true
  runs=$((runs + 1))
  sock="$work/tmux.$runs.sock"
  tmux -S "$sock" new-session -d -s t -x 80 -y 25 \
    "'$trp520' --port '$port' --trace '$work/trace'; echo EXIT=\$?; sleep 30"
  expect "TR 520/TR 510"
  keys Enter
  expect "Entrar com Opcao:"
}
# "R" from the main menu with an empty data memory, up to the call.
start_read() {
  keys r Enter
  expect "Digitar nome do arquivo"
  keys NOVO.DAT Enter
  expect "Antes de ler a EEPROM"
  keys x
}

# 1. A read of a standard 99-channel image.
python3 - "$work/radio.bin" <<'PY'
import sys
img = bytearray((i * 7) % 256 for i in range(1280))
img[3], img[10], img[11] = 134, 49, 18
open(sys.argv[1], "wb").write(img)
PY
start_radio --load-raw "$work/radio.bin" --once
start_program
start_read
# An empty data memory holds no configuration: the menu asks for one.
expect "Configuracoes  Disponiveis"
keys 4 Enter
expect "Entrar com Opcao:"
keys r Enter
expect "Memoria de dados atualmente ocupada por: [NOVO.DAT]"
grep -q " < K" "$work/trace" || fail "no end-of-block answer in the trace"
# The copy of the radio read, named by the date and time of the read.
ls "$work/state/trp520/backups/" | grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}-01\.dat$' ||
  fail "no copy of the radio read in the backups folder"
n=$(grep -cE '^ *[0-9]+ > ' "$work/trace"); [ "$n" -eq $((1 + 5 + 2560)) ] || fail "trace holds $n characters sent"
keys Escape Enter
wait "$sim" || fail "radiosim failed"
grep -q "last read" "$work/radiosim.err" || fail "radiosim did not see a full read: $(cat "$work/radiosim.err")"

# 1b. The same read with a backups folder that cannot be made: the read and
# its screens as before, and one line once the program has ended.
mkdir -p "$work/blocked"
echo "a file where the folder should be" >"$work/blocked/trp520"
start_radio --load-raw "$work/radio.bin" --once
XDG_STATE_HOME="$work/blocked" start_program
start_read
expect "Configuracoes  Disponiveis"
keys 4 Enter
expect "Entrar com Opcao:"
screen | grep -qF "copia" && fail "the screens speak of the copy"
wait "$sim" || fail "radiosim failed"
grep -q "last read" "$work/radiosim.err" || fail "radiosim did not see a full read: $(cat "$work/radiosim.err")"
keys x Enter
expect "Tem certeza"
keys s Enter
expect "EXIT=0"
screen | tr -d "\n" | grep -qF "trp520: copia do radio lido nao gravada em $work/blocked/trp520/backups" ||
  fail "no line on the copy that could not be written"

# 2. Esc while the radio does not answer: back to the main menu.
start_radio --answer none
start_program
start_read
expect "Para interromper programacao"
keys Escape
expect "Entrar com Opcao:"
screen | grep -qF "Menu Principal" || fail "Esc did not return to the main menu"

# 3. The break key while calling: the program ends at once, terminal restored.
keys r Enter
expect "Digitar nome do arquivo"
keys NOVO2.DAT Enter
expect "Antes de ler a EEPROM"
keys x
expect "Para interromper programacao"
keys C-c
expect "EXIT=130"
kill "$sim" 2>/dev/null || true
wait "$sim" 2>/dev/null || true

# 3b. The break key in the middle of a transfer, while a read blocks.
start_radio --pace
start_program
start_read
expect "Configuracoes  Disponiveis"
keys 4 Enter
expect "Lendo memoria"
sleep 0.5
keys C-c
expect "EXIT=130"
kill "$sim" 2>/dev/null || true
wait "$sim" 2>/dev/null || true

# 4. The line drops during the transfer: the report and what to do, a key
# back to the main menu, and which device once the program has ended.
start_radio --hang-up-after 300
start_program
start_read
expect "Configuracoes  Disponiveis"
keys 4 Enter
expect "Erro 68 na linha 541"
screen | grep -qF "Cabo desconectado" || fail "no advice under the report"
expect "Opcao ignorada"
keys a
expect "Entrar com Opcao:"
keys x Enter
expect "Tem certeza"
keys s Enter
expect "EXIT=0"
screen | grep -qF "went away" || fail "no word on the device"
echo "radio link end to end: ok"

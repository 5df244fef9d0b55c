#!/usr/bin/env bash
# Idle CPU and memory of the program; prints the figures.
#   (a) CPU time of the real binary in tmux (80x25) during the title screen,
#       and idling at the main menu, at line-input prompts, at the editor
#       screens, at the cable instructions and in the handshake with a
#       silent radio (from /proc/PID/schedstat, else /proc/PID/stat)
#   (b) peak resident size (VmHWM) of a long headless run walking the
#       editor cycle (bench/memory_walk)
#   bench/idle_and_memory.sh [idle seconds (10)] [keys (200000)]
set -euo pipefail
cd "$(dirname "$0")/.."
IDLE=${1:-10}
KEYS=${2:-200000}
cmake --preset release -DTRP520_WERROR="${WERROR:-ON}" >/dev/null
cmake --build --preset release -j "$(nproc)" --target trp520 memory_walk >/dev/null
BIN=$PWD/build/trp520
TICK=$(getconf CLK_TCK)

# (b) first: it needs no terminal.
echo "== (b) memory"
/usr/bin/time -f "  wall %e s, user %U s, max resident %M kB" ./build/memory_walk "$KEYS"

echo "== (a) idle CPU, ${IDLE} s each"
if ! command -v tmux >/dev/null; then echo "  tmux not installed, skipped"; exit 0; fi
SOCK="trp520-bench-$$"
DIR=$(mktemp -d)
: "${DIR:?}"  # files are written and removed under it
trap 'tmux -L "$SOCK" kill-server 2>/dev/null || true; rm -rf "$DIR"' EXIT
tm() { tmux -L "$SOCK" -f /dev/null "$@"; }
line() { tm send-keys -t b -l "$1"; tm send-keys -t b Enter; }
mkdir -p "$DIR/work"
tm new-session -d -s b -x 80 -y 25 -c "$DIR/work" "env -i PATH=$PATH HOME=$DIR LANG=C.UTF-8 TERM=screen bash --norc --noprofile"
tm set -g status off
sleep 0.3
screen() { tm capture-pane -p -t b; }
wait_for() {
  local i=0
  until screen | grep -qF -- "$1"; do
    sleep 0.05; i=$((i + 1))
    [ $i -lt 200 ] || { echo "  timed out waiting for: $1"; screen; exit 1; }
  done
}
# CPU time of the process in microseconds: from schedstat (nanoseconds)
# where the kernel has it, else utime + stime of /proc/PID/stat (ticks).
cpu_us() {
  if [ -r "/proc/$1/schedstat" ]; then
    awk '{ printf "%d", $1 / 1000 }' "/proc/$1/schedstat"
  else
    awk -v tk="$TICK" '{ printf "%d", ($14 + $15) * 1000000 / tk }' "/proc/$1/stat"
  fi
}
ticks() { cpu_us "$1"; }
report() {
  local what=$1 t0=$2 t1=$3 secs=$4
  awk -v w="$what" -v d=$((t1 - t0)) -v s="$secs" \
    'BEGIN { printf "  %-40s %8.4f s CPU in %5.2f s  (%.3f%%)\n", w, d / 1e6, s, 100 * d / 1e6 / s }'
}
idle() {
  local what=$1 t0 t1
  t0=$(ticks "$PID")
  sleep "$IDLE"
  t1=$(ticks "$PID")
  report "$what" "$t0" "$t1" "$IDLE"
}

# A radio that never answers, for the wait of the handshake.
PORTARG=
if [ -x build/radiosim ]; then
  build/radiosim --answer none --idle-timeout 0 >"$DIR/port" 2>/dev/null &
  SIM=$!
  trap 'kill $SIM 2>/dev/null || true; tmux -L "$SOCK" kill-server 2>/dev/null || true; rm -rf "$DIR"' EXIT
  for _ in $(seq 50); do [ -s "$DIR/port" ] && break; sleep 0.1; done
  PORTARG="--port $(head -1 "$DIR/port")"
fi
tm send-keys -t b -l "exec $BIN $PORTARG"
tm send-keys -t b Enter
wait_for "VELTRON DO BRASIL"
PID=$(pgrep -P "$(tm display -p -t b '#{pane_pid}')" 2>/dev/null || tm display -p -t b '#{pane_pid}')
t0=$(ticks "$PID")
s0=$(date +%s.%N)
wait_for "Entrar com Opcao:"
t1=$(ticks "$PID")
s1=$(date +%s.%N)
report "title screen (its whole wait)" "$t0" "$t1" "$(echo "$s1 - $s0" | bc)"
idle "main menu (line input)"
line "E"
wait_for "Menu Principal: >"
idle "file name prompt (line input)"
line "NOVO.DAT"
wait_for "Configuracoes  Disponiveis"
line "4"
wait_for "Radio Movel TR 520/TR 510"
line "1"
wait_for "Muda comentarios"
tm send-keys -t b Enter
wait_for "--- Parametros do Radio ---"
idle "radio parameters (key wait)"
tm send-keys -t b P
sleep 0.5
if screen | grep -qF -- "--- Parametros do Canal"; then
  idle "channel parameters (key wait)"
fi
tm send-keys -t b T
sleep 0.3
idle "channel number entry (line input)"
tm send-keys -t b Enter M
wait_for "Entrar com Opcao:"
line "R"
wait_for "Tem certeza"
line "S"
wait_for "Menu Principal: >"
line "LIDO.DAT"
wait_for "Antes de ler a EEPROM"
idle "cable instructions (key wait)"
if [ -n "$PORTARG" ]; then
  tm send-keys -t b x
  wait_for "Para interromper programacao"
  idle "handshake, radio silent (serial wait)"
fi
echo "  total CPU of the run, start-up included: $(awk -v t="$(cpu_us "$PID")" 'BEGIN { printf "%.4f s", t / 1e6 }')"

#!/usr/bin/env bash
# End to end through the system's print spooler: the real binary in tmux at
# 80x25 prints a data file ("P", then its name) on the CUPS queue
# "trp520test" (made by tools/cups-setup.sh), and the job that CUPS hands
# to the device must hold exactly the golden listing. A queue that does not
# exist must give "? A impressora nao esta pronta".
#
#   bash tests/e2e/print_cups.sh <trp520-binary> <build-dir>
#
# Exit 77 (skipped) when this machine cannot run CUPS or tmux; the reason
# is printed.
set -u

BIN=${1:?usage: print_cups.sh <trp520-binary> <build-dir>}
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
FIXTURES=$ROOT/tests/fixtures/report
GOLDEN=$FIXTURES/plain.prn
QUEUE=trp520test

skip() { echo "SKIP: $*"; exit 77; }

[ -x "$BIN" ] || { echo "FAIL: no binary at $BIN"; exit 1; }
BIN=$(cd "$(dirname "$BIN")" && pwd)/$(basename "$BIN")
[ -s "$GOLDEN" ] || { echo "FAIL: no golden listing at $GOLDEN"; exit 1; }
command -v tmux >/dev/null || skip "tmux is not installed"
command -v lp >/dev/null && command -v lpstat >/dev/null || skip "the CUPS client (lp, lpstat) is not installed"
[ "$(id -u)" -eq 0 ] || skip "setting up the CUPS queue needs root"
OUT=$(TRP520_CUPS_DIR=${TRP520_CUPS_DIR:-/tmp/trp520-cups} bash "$ROOT/tools/cups-setup.sh" --no-install 2>&1) \
  || skip "CUPS cannot run here: $OUT"
OUT=$(printf '%s\n' "$OUT" | tail -n 1)

WORK=$(mktemp -d "${TMPDIR:-/tmp}/trp520-print-XXXXXX") || { echo "FAIL: no temporary directory"; exit 1; }
: "${WORK:?}"  # files are written and removed under it
SOCK=trp520-e2e-print-$$
runs=0
T() { tmux -L "$SOCK.$runs" "$@"; }
cleanup() {
  local n
  for ((n = 1; n <= runs; n++)); do tmux -L "$SOCK.$n" kill-server 2>/dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT

cat >"$WORK/tmux.conf" <<'CONF'
set -g status off
set -g remain-on-exit on
CONF
cp "$FIXTURES/plain.dat" "$WORK/B20.DAT"

screen() { T capture-pane -p -t main 2>/dev/null; }
fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  screen
  exit 1
}
# Waits up to $2 seconds (default 20) for a text on the screen.
wait_for() {
  local text=$1 limit=$(( ${2:-20} * 10 ))
  for ((i = 0; i < limit; i++)); do
    screen | grep -qF -- "$text" && return 0
    [ -s "$WORK/exit" ] && fail "the program ended (status $(cat "$WORK/exit")) before \"$text\""
    sleep 0.1
  done
  fail "\"$text\" did not appear"
}
keys() { T send-keys -t main -l -- "$1"; T send-keys -t main Enter; }

# Starts the program in a fresh 80x25 pane with the given printer.
start() {
  # A server of its own each time: a server that is still shutting down
  # would take the new session with it.
  [ "$runs" = 0 ] || T kill-server 2>/dev/null
  runs=$((runs + 1))
  rm -f "$WORK/exit"
  T -f "$WORK/tmux.conf" new-session -d -s main -x 80 -y 25 \
    "cd '$WORK' && '$BIN' --printer '$1'; echo \$? > '$WORK/exit'" \
    || skip "tmux cannot start a session here"
  # The title screen's wait ends by itself; no key may reach it early.
  wait_for "Entrar com Opcao:"
}
quit() {
  wait_for "Entrar com Opcao:"
  keys "X"
  wait_for "Tem certeza"
  keys "S"
  for _ in $(seq 100); do [ -s "$WORK/exit" ] && break; sleep 0.1; done
  [ "$(cat "$WORK/exit" 2>/dev/null)" = "0" ] || fail "the program did not end with status 0"
}

# 1. A listing through the spooler.
rm -f "$OUT"
start "lp:$QUEUE"
keys "P"
wait_for "Digitar nome do arquivo"
keys "B20.DAT"
for _ in $(seq 300); do [ -f "$OUT" ] && break; sleep 0.1; done
[ -f "$OUT" ] || fail "CUPS wrote no job into $OUT (lpstat: $(lpstat -o "$QUEUE" 2>&1))"
if ! cmp -s "$OUT" "$GOLDEN"; then
  echo "FAIL: the printed job differs from $GOLDEN"
  cmp "$OUT" "$GOLDEN"
  diff <(od -c "$GOLDEN") <(od -c "$OUT") | head -20
  exit 1
fi
quit
echo "ok: the job that CUPS printed is the golden listing ($(wc -c <"$OUT") bytes)"

# 2. A queue the spooler does not know: the printer is not ready.
start "lp:trp520-no-such-queue"
keys "P"
wait_for "Digitar nome do arquivo"
keys "B20.DAT"
wait_for "? A impressora nao esta pronta"
row16=$(screen | sed -n 16p)
[ "${row16:28:30}" = "? A impressora nao esta pronta" ] || fail "the message is not at row 16, column 29"
wait_for "Opcao ignorada"
T send-keys -t main " "
wait_for "TRANSCEPTORES  MOVEIS"  # back through the title screen
quit
echo "ok: an unknown queue shows the printer as not ready"

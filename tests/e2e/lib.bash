# Helpers for the end-to-end scripts: the real binary in a real terminal
# (tmux, 80x25, no status line). Source it; call e2e_start first.
set -euo pipefail
# The locale the program runs in: C.UTF-8, or the one TRP520_TEST_LOCALE
# names (make test runs every script again in pt_BR.UTF-8, where the
# technicians are). The scripts' own tools run in it too.
E2E_LOCALE=${TRP520_TEST_LOCALE:-C.UTF-8}
export LC_ALL=$E2E_LOCALE

command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }

E2E_SOCKET="trp520-e2e-$$"
E2E_DIR=$(mktemp -d)
# Every script writes under it (fake programs in "$E2E_DIR/bin" among
# them): an empty name would make those paths the system's own.
: "${E2E_DIR:?mktemp gave no directory}"
E2E_CONF="$E2E_DIR/tmux.conf"
printf 'set -g status off\nset -g default-terminal "screen"\nset -g history-limit 100\n' >"$E2E_CONF"
# The script's background programs (radiosim radios), ended with it
# however it ends: e2e_track PID.
E2E_PIDS=()
e2e_track() { E2E_PIDS+=("$1"); }
e2e_cleanup() {
  local p
  for p in "${E2E_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  sleep 0.2
  rm -rf "$E2E_DIR" 2>/dev/null || true
}
trap e2e_cleanup EXIT

tm() { tmux -L "$E2E_SOCKET" -f "$E2E_CONF" "$@"; }

# Whether the system has the locale (locale -a spells UTF-8 as "utf8").
has_locale() {
  local want
  want=$(printf '%s' "$1" | sed 's/UTF-8$/utf8/')
  locale -a 2>/dev/null | grep -qxF "$want"
}

# A shell at 80x25 in $E2E_DIR/work, in the locale $1 (E2E_LOCALE when
# not given).
e2e_start() {
  local lang=${1:-$E2E_LOCALE}
  mkdir -p "$E2E_DIR/work"
  tm new-session -d -s e2e -x 80 -y 25 -c "$E2E_DIR/work" "env -i PATH=$PATH HOME=$E2E_DIR HISTFILE=/dev/null LANG=$lang TERM=screen PS1='$ ' bash --norc --noprofile"
  sleep 0.3
}

keys() { tm send-keys -t e2e "$@"; }
type_line() { tm send-keys -t e2e -l "$1"; tm send-keys -t e2e Enter; }
# Ctrl+L to the shell, and a wait until its screen is clear: what the last
# run left on it must not be taken for what the next one shows.
fresh_screen() {
  keys C-l
  for _ in $(seq 50); do [ "$(screen | grep -c .)" -le 1 ] && return 0; sleep 0.1; done
  fail "the shell's screen was not cleared"
}
screen() { tm capture-pane -p -t e2e; }
# Row r (1-based) of the pane.
row() { screen | sed -n "${1}p"; }

# Waits until the pane shows the text (fixed string), up to $2 seconds.
wait_for() {
  local text=$1 limit=${2:-10} i=0
  while ! screen | grep -qF -- "$text"; do
    sleep 0.1
    i=$((i + 1))
    if [ $i -ge $((limit * 10)) ]; then
      echo "FAIL: timed out waiting for: $text"
      screen | sed 's/^/  |/'
      exit 1
    fi
  done
}

# Text at (row, col) of the given length must equal the expected text.
expect_at() {
  local r=$1 c=$2 want=$3 got
  local line
  line=$(row "$r")
  got=${line:$((c - 1)):${#want}}
  if [ "$got" != "$want" ]; then
    echo "FAIL: at ($r,$c) expected [$want] got [$got]"
    screen | sed 's/^/  |/'
    exit 1
  fi
}
# Waits up to $4 seconds (5 unless given) until the text at (row, col) is
# the expected text, then checks it as expect_at does: the program draws
# what a key did in its own time, later on a busy machine.
wait_at() {
  local r=$1 c=$2 want=$3 limit=${4:-5} i=0 line
  while line=$(row "$r"); [ "${line:$((c - 1)):${#want}}" != "$want" ] && [ $i -lt $((limit * 10)) ]; do
    sleep 0.1
    i=$((i + 1))
  done
  expect_at "$r" "$c" "$want"
}

# Waits for the title screen, skips it with a key, and waits for the main
# menu's prompt.
past_title() {
  wait_for "VELTRON DO BRASIL" "${1:-5}"
  keys a
  wait_for "Entrar com Opcao:" 3
}

# The pid of the program running in the pane's shell.
program_pid() { pgrep -P "$(tm display -p -t e2e '#{pane_pid}')" | head -1; }

fail() { echo "FAIL: $*"; screen | sed 's/^/  |/'; exit 1; }

# Writes DIR/NAME: a data file of 99 UHF channels, all in use (a listing of
# about 10 kB, a programming run of 162 records), with COMMENT.
full_data_file() {
  python3 - "$1/$2" "$2" "$3" <<'EOF'
import sys
path, name, comment = sys.argv[1:4]
rec = "244397:18000244359218000"
parts = [name + ",05-06-2007,08:09:10\r\n 0 ????00861?42006421<93112"]
parts += ["\r\n %d %s" % (k, rec) for k in range(1, 100)]
parts.append(comment.ljust(80))
open(path, "wb").write("".join(parts).encode())
EOF
}

# Starts $RADIOSIM (tools/radiosim) with the given options in the
# background: $PORT is its device, $sim its pid.
sim=
start_radio() {
  # The last radio's device must not be taken for this one's: the file is
  # emptied here, not by the background job, which may come later.
  rm -f "$E2E_DIR/port"
  "$RADIOSIM" --idle-timeout 60 "$@" >"$E2E_DIR/port" 2>"$E2E_DIR/radiosim.err" &
  sim=$!
  e2e_track "$sim"
  # At once, as a rule; a machine busy with other builds may take seconds.
  for _ in $(seq 200); do [ -s "$E2E_DIR/port" ] && break; sleep 0.1; done
  PORT=$(head -1 "$E2E_DIR/port")
  [ -n "$PORT" ] || fail "radiosim gave no device: $(kill -0 "$sim" 2>/dev/null && echo running || echo ended); $(cat "$E2E_DIR/radiosim.err")"
}
stop_radio() { kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true; }

# The radio scripts' start, after BIN and BUILD (the binary and the build
# directory): RADIOSIM, the script skipped without it; FIXTURES; the work
# directory W, made the current one, with the backups folder under it
# (BACKUPS) and B20.DAT, a VHF data set of 20 channels (plain.dat: 7 and
# 20 in use, 98 beyond the configuration).
radio_work() {
  RADIOSIM=$BUILD/radiosim
  [ -x "$RADIOSIM" ] || { echo "SKIP: no radiosim in $BUILD"; exit 77; }
  FIXTURES=$(cd "$(dirname "${BASH_SOURCE[0]}")/../fixtures/report" && pwd)
  W=$E2E_DIR/work
  mkdir -p "$W"
  cd "$W"
  # The copies of the radios read go here, not into the user's own folder.
  export XDG_STATE_HOME=$W/state
  BACKUPS=$W/state/trp520/backups
  cp "$FIXTURES/plain.dat" B20.DAT
}
# Runs trp520 with no terminal; $status, stdout in $W/out, stderr in $W/err.
run() {
  status=0
  "$BIN" "$@" </dev/null >"$W/out" 2>"$W/err" || status=$?
}
in_err() { grep -qF -- "$1" "$W/err" || fail "$2: stderr lacks [$1]: $(cat "$W/err")"; }

# The printing scripts' files: $W (the work directory) with CHEIO.DAT, 99
# channels in use (a listing of about 10 kB, more than a pipe of 4 kB),
# and "$E2E_DIR/bin" for a fake lp. Skips the script without python3.
printing_files() {
  : "${E2E_DIR:?}"
  command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
  W=$E2E_DIR/work
  mkdir -p "$W" "$E2E_DIR/bin"
  full_data_file "$W" CHEIO.DAT "Listagem longa"
}
# From the title screen: "P", then the name CHEIO.DAT.
print_full_file() {
  past_title 5
  type_line "P"
  wait_for "Menu Principal: >" 2
  type_line "CHEIO.DAT"
}

# --trace FILE with the real binary: a file that cannot be written is a
# usage error before any screen; every character is in the file the moment
# it is sent, so a silent handshake and a program killed with SIGKILL leave
# a trace; a trace that cannot be written on is said once after the
# program ends, and the program goes on meanwhile.
BIN=$(realpath "$1")
BUILD=$(cd "$2" && pwd)
. "$(dirname "$0")/lib.bash"
RADIOSIM=$BUILD/radiosim
[ -x "$RADIOSIM" ] || { echo "SKIP: no radiosim in $BUILD"; exit 77; }

W=$E2E_DIR/work
mkdir -p "$W"
e2e_start

# 1. A trace file in a directory that does not exist.
type_line "$BIN --trace /nonexistent/dir/t.txt 2>$E2E_DIR/err; echo EXIT=\$?"
wait_for "EXIT=2" 5
screen | grep -qF "VELTRON" && fail "a screen was shown"
[ "$(wc -l <"$E2E_DIR/err")" -eq 1 ] || fail "not one line on standard error: $(cat "$E2E_DIR/err")"
grep -qF "cannot write the trace file /nonexistent/dir/t.txt" "$E2E_DIR/err" || fail "stderr: $(cat "$E2E_DIR/err")"
echo "ok: unwritable trace file"

# 2. A radio that never answers, then SIGKILL: the call is in the trace.
start_radio --answer none
keys C-l
type_line "$BIN --port '$PORT' --trace '$W/calls.txt'; stty sane; echo EXIT=\$?"
past_title 5
type_line "R"
wait_for "Menu Principal: >" 2
type_line "NOVO.DAT"
wait_for "Antes de ler a EEPROM" 3
keys x
wait_for "Para interromper programacao" 3
sleep 1
kill -9 "$(program_pid)"
wait_for "EXIT=0" 5  # stty's
calls=$(grep -cE '^ *[0-9]+ > J$' "$W/calls.txt" || true)
[ "$calls" -eq 1 ] || fail "the trace of a silent handshake holds $calls calls: $(cat "$W/calls.txt")"
stop_radio
echo "ok: the call is in the trace of a killed program"

# 3. A trace that can take 1 KiB only: the read goes on to the end, and
# after "X" one line says where the trace stopped.
keys C-l
type_line "(trap '' XFSZ; ulimit -f 1; exec $BIN --port sim --trace '$W/short.txt') 2>$E2E_DIR/err; echo EXIT=\$?"
past_title 5
type_line "R"
wait_for "Menu Principal: >" 2
type_line "NOVO.DAT"
wait_for "Antes de ler a EEPROM" 3
keys x
wait_for "Configuracoes  Disponiveis" 5
type_line "4"
wait_for "Entrar com Opcao:" 30
type_line "E"
wait_for "Memoria de dados atualmente ocupada por: [NOVO.DAT]" 3
type_line "n"
type_line "M"
past_title 5
type_line "X"
wait_for "Tem certeza" 2
type_line "S"
wait_for "EXIT=0" 5
[ "$(grep -c "the trace file $W/short.txt stops after" "$E2E_DIR/err")" -eq 1 ] ||
  fail "the broken trace was not said once: $(cat "$E2E_DIR/err")"
[ "$(stat -c %s "$W/short.txt")" -le 1024 ] || fail "the trace grew past its limit"
echo "ok: a trace that cannot be written on is said once"
echo "PASS trace_file"

# SIGTERM and SIGHUP at the editor screens and at line-input prompts: the
# program ends with 128 + the signal, the terminal is back in cooked mode
# with echo, and the program's screen is gone (the shell's is back).
BIN=$(realpath "$1")
. "$(dirname "$0")/lib.bash"

e2e_start

# Starts the program, walks it with the given steps (a function), sends
# the signal and checks the way out.
run_until() {
  local sig=$1 steps=$2 marker=$3
  keys C-l
  type_line "$BIN; echo GONE=\$?; stty -a | tr ' ' '\\n' | grep -xE 'icanon|echo' | tr '\\n' ' '; echo"
  past_title 5
  "$steps"
  wait_for "$marker" 3
  kill -"$sig" "$(program_pid)"
  local code
  case $sig in TERM) code=143 ;; HUP) code=129 ;; esac
  wait_for "GONE=$code" 5
  wait_for "icanon echo" 2
  screen | grep -qF -- "$marker" && fail "$sig at [$marker]: the program's screen is still shown"
  echo "ok: SIG$sig at [$marker]"
}

# The file-name prompt.
to_file_name() { type_line "E"; }
# The configuration menu of a new data set (a line-input prompt).
to_configuration() { to_file_name; wait_for "Menu Principal: >" 2; type_line "NOVO.DAT"; }
to_radio_type() { to_configuration; wait_for "Configuracoes  Disponiveis" 2; type_line "4"; }
# The header screen's question (line input) and its comment entry.
to_header() { to_radio_type; wait_for "Radio Movel TR 520/TR 510" 2; type_line "1"; }
to_comment() { to_header; wait_for "Muda comentarios, S ou [N]?" 2; type_line "s"; }
# The radio parameters screen (key wait in the field navigator).
to_radio_parameters() { to_header; wait_for "Muda comentarios, S ou [N]?" 2; type_line ""; }
# The priority channel entry on the radio parameters screen.
to_priority_entry() {
  to_radio_parameters
  wait_for "--- Parametros do Radio ---" 2
  keys D D D D D T
  # The line input: "? " at (14, 27), the row cleared from column 25.
  local i=0
  until [ "$(row 14 | cut -c25-27)" = "  ?" ]; do
    sleep 0.1; i=$((i + 1)); [ $i -lt 30 ] || fail "no priority channel prompt"
  done
}
# The channel parameters screen (key wait), its RX frequency entry (item
# input) and its channel number entry (line input).
to_channel() {
  to_radio_parameters
  wait_for "--- Parametros do Radio ---" 2
  keys P
}
wait_prompt() {  # row, first column, expected text there
  local i=0
  until [ "$(row "$1" | cut -c"$2"-$(($2 + ${#3} - 1)))" = "$3" ]; do
    sleep 0.1; i=$((i + 1)); [ $i -lt 30 ] || fail "no prompt on row $1"
  done
}
to_frequency_entry() { to_channel; wait_for "--- Parametros do Canal" 2; keys D T; wait_prompt 9 23 "    ?"; }
to_channel_entry() { to_channel; wait_for "--- Parametros do Canal" 2; keys T; wait_prompt 6 29 " ?"; }
# The cable instructions of a read (key wait; the port is not open yet).
to_cable_instructions() { type_line "R"; wait_for "Menu Principal: >" 2; type_line "NOVO.DAT"; }
# The control data screen of a non-standard radio type.
to_control_data() { to_radio_type; wait_for "Radio Movel TR 520/TR 510" 2; type_line "0"; }

run_until TERM to_file_name "Digitar nome do arquivo ou [M]"
run_until HUP to_configuration "Configuracoes  Disponiveis"
run_until TERM to_radio_type "Radio Movel TR 520/TR 510"
run_until HUP to_header "Muda comentarios, S ou [N]?"
run_until TERM to_comment "Novo comentario:"
run_until HUP to_radio_parameters "--- Parametros do Radio ---"
run_until TERM to_radio_parameters "--- Parametros do Radio ---"
run_until HUP to_priority_entry "1o. canal priorit:"
run_until TERM to_control_data "--- Tipo do Radio ---"
run_until HUP to_control_data "--- Tipo do Radio ---"
run_until TERM to_channel "--- Parametros do Canal"
run_until HUP to_channel "--- Parametros do Canal"
run_until TERM to_frequency_entry "Frequencia RX:"
run_until HUP to_channel_entry "--- Parametros do Canal"
run_until TERM to_cable_instructions "Antes de ler a EEPROM"

# While the handshake calls a radio that never answers (a read blocked on
# the serial port), with the simulated radio on a pseudo-terminal.
RADIOSIM=$(cd "$2" && pwd)/radiosim
if [ -x "$RADIOSIM" ]; then
  start_radio --answer none
  BIN="$BIN --port $PORT"
  to_calling() { to_cable_instructions; wait_for "Antes de ler a EEPROM" 3; keys x; }
  run_until HUP to_calling "Para interromper programacao"
  run_until TERM to_calling "Para interromper programacao"
  stop_radio
else
  echo "skipped the handshake: no radiosim"
fi

# Nothing was saved on the way.
[ -e "$E2E_DIR/work/NOVO.DAT" ] && fail "a data file was written"
echo "PASS signals_screens"

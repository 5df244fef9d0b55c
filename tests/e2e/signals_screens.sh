# SIGTERM and SIGHUP at the editor screens and at line-input prompts: the
# program ends with 128 + the signal, the terminal is back in cooked mode
# with echo, and the program's screen is gone (the shell's is back).
BIN=$1
. "$(dirname "$0")/lib.bash"

e2e_start

# Starts the program, walks it with the given steps (a function), sends
# the signal and checks the way out.
run_until() {
  local sig=$1 steps=$2 marker=$3
  keys C-l
  type_line "$BIN; echo GONE=\$?; stty -a | tr ' ' '\\n' | grep -xE 'icanon|echo' | tr '\\n' ' '; echo"
  wait_for "VELTRON DO BRASIL" 5
  keys a
  wait_for "Entrar com Opcao:" 3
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

# Nothing was saved on the way.
[ -e "$E2E_DIR/work/NOVO.DAT" ] && fail "a data file was written"
echo "PASS signals_screens"

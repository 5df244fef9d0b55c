# The radio's serial device goes away with the real binary at work: the
# pseudo-terminal's other side (tools/radiosim) closes in the middle of a
# read, in the middle of a programming run, and while the handshake is
# still calling. Each time, within seconds (no hang, no spin): the report
# naming the failing step and what to do, a key back to the main menu with
# the data set as it was, and after "X" the device named on the terminal
# (and no row of the last screen), which is back in cooked mode with echo.
BIN=$(realpath "$1")
BUILD=$(cd "$2" && pwd)
. "$(dirname "$0")/lib.bash"
RADIOSIM=$BUILD/radiosim
[ -x "$RADIOSIM" ] || { echo "SKIP: no radiosim in $BUILD"; exit 77; }

W=$E2E_DIR/work
mkdir -p "$W"
# A 99-channel UHF data set to program.
full_data_file "$W" RADIO.DAT Programar || { echo "SKIP: python3 is not installed"; exit 77; }

run_program() {
  keys C-l
  type_line "$BIN --port '$PORT'; echo EXIT=\$?; stty -a | tr ' ' '\\n' | grep -xE 'icanon|echo' | tr '\\n' ' '; echo"
  past_title 5
}
# The report and its advice, a key back to the menu with the data set's
# status line `status`, then "X": the device is named after the screen is
# gone, and the terminal is restored.
expect_reported() {
  local report=$1 advice=$2 status=$3 what=$4 start
  start=$(date +%s)
  wait_for "$report" 10
  screen | grep -qF -- "$advice" || fail "$what: no \"$advice\""
  wait_for "Opcao ignorada" 2
  keys a
  wait_for "Entrar com Opcao:" 3
  type_line "E"
  wait_for "$status" 3
  case $status in *ocupada*) type_line "n" ;; esac
  wait_for "Digitar nome do arquivo" 2
  type_line "M"
  wait_for "VELTRON DO BRASIL" 3
  keys a
  wait_for "Entrar com Opcao:" 3
  type_line "X"
  wait_for "Tem certeza" 2
  type_line "S"
  wait_for "EXIT=0" 5
  wait_for "icanon echo" 2
  screen | grep -qF -- "went away" || fail "$what: no word on the device"
  # "X" ends the program normally: the final screen's rows stay with it.
  screen | grep -qF -- "Tem certeza" && fail "$what: the last screen's rows were printed after \"X\""
  echo "ok: $what ($(($(date +%s) - start)) s)"
}

e2e_start

# 1. In the middle of a read (the line drops after 300 characters).
start_radio --hang-up-after 300
run_program
type_line "R"
wait_for "Menu Principal: >" 2
type_line "NOVO.DAT"
wait_for "Antes de ler a EEPROM" 3
keys x
wait_for "Configuracoes  Disponiveis" 3
type_line "4"
expect_reported "Erro 68 na linha 541" "Cabo desconectado" "memoria de dados atualmente vazia" "read"
stop_radio

# 2. In the middle of a programming run (after about 40 of 162 records).
start_radio --hang-up-after 900
run_program
type_line "E"
wait_for "Menu Principal: >" 2
type_line "RADIO.DAT"
wait_for "Muda comentarios" 3
type_line ""
wait_for "--- Parametros do Radio ---" 2
keys M
wait_for "Entrar com Opcao:" 2
type_line "T"
wait_for "Arquivo de dados ja na memoria" 2
type_line ""
wait_for "Antes de programar a EEPROM" 3
keys x
expect_reported "Erro 68 na linha 531" "Cabo desconectado" "ocupada por: [RADIO.DAT]" "programming"
stop_radio
[ -s "$W/RADIO.DAT" ] || fail "the data file was harmed"

# 3. While the handshake still calls a silent radio, the device goes.
start_radio --answer none
run_program
type_line "R"
wait_for "Menu Principal: >" 2
type_line "NOVO.DAT"
wait_for "Antes de ler a EEPROM" 3
keys x
wait_for "Para interromper programacao" 3
sleep 1
stop_radio
expect_reported "Erro 68 na linha 511" "Cabo desconectado" "memoria de dados atualmente vazia" "handshake"
echo "PASS serial_vanish"

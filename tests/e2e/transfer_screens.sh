# The screen and the keys during a radio exchange, with the real binary in
# a real terminal (tmux, 80x25) against tools/radiosim on a pseudo-terminal:
#   - a radio that goes silent in the middle: the screen still shows what
#     the program is doing (nothing held back by the repaint pacing);
#   - keys typed while a transfer runs are not answered afterwards;
#   - a wrong port that floods the line: Esc and Ctrl+C act at once;
#   - Ctrl+C in the middle of a transfer: the terminal keeps the progress
#     row and one line on what the radio holds.
BIN=$(realpath "$1")
BUILD=$(cd "$2" && pwd)
. "$(dirname "$0")/lib.bash"
RADIOSIM=$BUILD/radiosim
[ -x "$RADIOSIM" ] || { echo "SKIP: no radiosim in $BUILD"; exit 77; }
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }

W=$E2E_DIR/work
mkdir -p "$W"
# A 99-channel UHF data set to program.
full_data_file "$W" RADIO.DAT Programar

run_program() {
  keys C-l
  type_line "clear; $BIN --port '$PORT'; echo EXIT=\$?"
  past_title 5
}
# "T" with an empty data memory: RADIO.DAT is loaded, then the cable
# instructions; a key starts the call.
start_programming() {
  type_line "T"
  wait_for "Menu Principal: >" 2
  type_line "RADIO.DAT"
  wait_for "Antes de programar a EEPROM" 3
  keys x
}
# "R": the cable instructions, a key, then the configuration menu once the
# radio has answered.
start_reading() {
  type_line "R"
  wait_for "Menu Principal: >" 2
  type_line "NOVO.DAT"
  wait_for "Antes de ler a EEPROM" 3
  keys x
}
# Leaves the program from the main menu.
leave() {
  wait_for "Entrar com Opcao:" 3
  type_line "X"
  wait_for "Tem certeza" 2
  type_line "S"
  wait_for "EXIT=0" 3
}
# The break key ends the program; the shell is back.
break_out() {
  keys C-c
  wait_for "EXIT=130" 3
}

e2e_start

# 1. A radio that goes silent: the screen shows the step the program is in
#    within moments, though no character comes any more.
# 1a. After its answer to the call: the programming message.
start_radio --silent-after 1
run_program
start_programming
wait_for "Programando a partir da memoria de dados" 2
screen | grep -qF "Digitar qualquer tecla" && fail "the cable instructions are still shown"
break_out
stop_radio
echo "ok: silent after the call's answer"

# 1b. After the reply to the first data record (the call, two scan table
#     records and one record of 22 characters): the address of the next.
start_radio --silent-after $((1 + 3 * 22))
run_program
start_programming
wait_for "Programando a partir da" 2
i=0
until [ "$(row 12 | cut -c46-48)" = " 8 " ]; do
  sleep 0.1; i=$((i + 1)); [ $i -lt 20 ] || fail "the address of the second record is not shown"
done
break_out
stop_radio
echo "ok: silent after the first record"

# 1c. After the read command: the reading message, not the configuration
#     menu.
start_radio --silent-after 1
run_program
start_reading
wait_for "Configuracoes  Disponiveis" 3
type_line "4"
wait_for "Lendo memoria" 2
screen | grep -qF "Configuracoes  Disponiveis" && fail "the configuration menu is still shown"
expect_at 12 35 " 0 "
break_out
stop_radio
echo "ok: silent after the read command"

# 2. Keys typed during a programming run at the pace of the real line (about
#    4 s) are not answered by the main menu: "x Enter s Enter" would leave
#    the program, Esc and Enter would open a file.
start_radio --pace
run_program
start_programming
wait_for "Programando a partir da" 3
sleep 0.5
keys Escape x Enter s Enter Enter
wait_for "... executado" 10
wait_for "Entrar com Opcao:" 5
sleep 1
screen | grep -qF "EXIT=" && fail "keys typed during the transfer ended the program"
screen | grep -qF "Tem certeza" && fail "keys typed during the transfer reached the main menu"
# Nothing typed at the prompt.
[ "$(row 23 | sed 's/ *$//')" = "                  Entrar com Opcao:" ] || fail "keys typed during the transfer reached the prompt"
leave
stop_radio
echo "ok: keys typed during a transfer are dropped"

# 3. A port with a flood of characters on it (not a radio): Esc and the
#    break key act at once, not after what the line sent ahead.
start_radio --flood 100
run_program
start_programming
wait_for "Para interromper programacao" 3
sleep 1
keys Escape
wait_for "Entrar com Opcao:" 3
echo "ok: Esc on a flooded line"
leave
run_program
start_programming
wait_for "Para interromper programacao" 3
sleep 1
break_out
stop_radio
echo "ok: Ctrl+C on a flooded line"

# 4. Ctrl+C in the middle of a transfer: the shell shows the progress row
#    the screen had and one line on what the exchange left behind.
start_radio --pace
run_program
start_programming
wait_for "Programando a partir da" 3
sleep 1
break_out
wait_for "trp520: programacao interrompida; o radio pode ter so parte dos dados novos" 2
line=$(screen | grep -F "Programando a partir da") || fail "no progress row after the end"
[[ $line =~ "Programando a partir da mem "\ *[0-9]+\  ]] || fail "the progress row holds no address: [$line]"
stop_radio
echo "ok: Ctrl+C while programming"

start_radio --pace
run_program
start_reading
wait_for "Configuracoes  Disponiveis" 3
type_line "4"
wait_for "Lendo memoria" 3
sleep 1
break_out
wait_for "trp520: leitura interrompida; o radio e os arquivos de dados nao foram alterados" 2
line=$(screen | grep -F "Lendo memoria") || fail "no progress row after the end"
[[ $line =~ memoria\ +[0-9]+\ +do\ radio ]] || fail "the progress row holds no address: [$line]"
stop_radio
[ -e "$W/NOVO.DAT" ] && fail "a data file was written"
echo "PASS transfer_screens"

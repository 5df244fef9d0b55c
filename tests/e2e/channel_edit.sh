# A new VHF data set: channel 1 gets RX 150.0, "R" for TX (145.4000), a CP
# mode and code; saved with "G"; the saved channel record holds the words.
BIN=$(realpath "$1")
. "$(dirname "$0")/lib.bash"

e2e_start
type_line "$BIN; echo EXIT=\$?"
past_title 5
type_line "e"
wait_for "Digitar nome do arquivo" 2
type_line "VHF.DAT"
wait_for "*** Configuracoes  Disponiveis ***" 2
type_line "3"
wait_for "*** Radio Movel TR 520/TR 510 ***" 2
type_line "2"
wait_for "Muda comentarios" 2
type_line ""
wait_for "--- Parametros do Radio ---" 2
keys p
wait_for "--- Parametros do Canal  1  ---" 2
expect_at 16 59 "+(R)X - 4.6MHz"
expect_at 20 60 "(P)roximo Canal"
expect_at 9 6 "Frequencia RX:        0.0000"
keys d t
wait_for "?" 2
type_line "150.0"
wait_at 9 6 "Frequencia RX:      150.0000"
keys d R
wait_at 10 3 "+* Frequencia TX:      145.4000"
keys d t
wait_at 12 3 "@  Modo CP RX:              CP"
keys d t
sleep 0.3
type_line "12"
wait_at 13 6 "Codigo CP RX:          012"
keys m
wait_for "Menu Principal" 2
type_line "g"
wait_for "Digitar novo nome de arquivo" 2
type_line ""
past_title 3
type_line "x"
wait_for "Tem certeza" 2
type_line "s"
wait_for "EXIT=0" 3

# Channel 1: TX 145.4 (R 2900, N 726, A 40), TX signalling cleared when
# the channel was first drawn without TX, code 0;
# RX 150.0 (R 2900, N 642, A 40), mode 1 ("  CP"), code 12.
word() { printf "\\$(printf '%03o' $((48 + $1 / 16)))\\$(printf '%03o' $((48 + $1 % 16)))"; }
want=" 1 "
for w in 45 82 214 81 0 0 45 82 130 81 1 12; do want+=$(word $w); done
got=$(tr -d '\r' <"$E2E_DIR/work/VHF.DAT" | sed -n 3p | cut -c1-27)
[ "$got" = "$want" ] || fail "channel record: got [$got] want [$want]"
echo "PASS channel_edit"

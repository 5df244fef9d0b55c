# The real binary where most technicians are: a terminal in pt_BR.UTF-8,
# whose numbers have a decimal comma. The screens still show and take
# frequencies and times with the point (460.1250 is stored as typed, not as
# 460.0000), "P" prints the very bytes of the golden listing, and "show"
# writes the lines of that listing; the terminal still gets UTF-8 (the
# double lines of the title screen).
BIN=$(realpath "$1")
. "$(dirname "$0")/lib.bash"
has_locale pt_BR.UTF-8 || { echo "SKIP: the pt_BR.UTF-8 locale is not installed (tools/deps.sh installs it)"; exit 77; }
FIXTURES=$(cd "$(dirname "$0")/../fixtures/report" && pwd)
W=$E2E_DIR/work
mkdir -p "$W"
cp "$FIXTURES/plain.dat" "$W/B20.DAT"

e2e_start pt_BR.UTF-8
type_line "$BIN --printer listagem.prn; echo EXIT=\$?"
wait_for "VELTRON DO BRASIL" 5
screen | grep -qF "╔" || fail "the title screen's frame is not drawn in UTF-8"
keys a
wait_for "Entrar com Opcao:" 3

# 1. The listing of B20.DAT, byte for byte.
type_line "P"
wait_for "Digitar nome do arquivo" 2
type_line "B20.DAT"
for _ in $(seq 50); do [ -s "$W/listagem.prn" ] && break; sleep 0.1; done
past_title 5
cmp -s "$W/listagem.prn" "$FIXTURES/plain.prn" || {
  diff <(tr -d '\r' <"$FIXTURES/plain.prn") <(tr -d '\r' <"$W/listagem.prn") | head -20
  fail "the listing printed in pt_BR.UTF-8 is not plain.prn"
}
echo "ok: the listing is the golden one"

# 2. The screens: a time and the frequencies shown with the point, and a
#    frequency typed with it stored as typed.
type_line "E"
wait_for "Editar arquivo de dados existente na memoria" 2
type_line "S"
wait_for "Muda comentarios" 5
type_line ""
wait_for "--- Parametros do Radio ---" 2
expect_at 8 4 "Temporizador TX:       0.5 min"
expect_at 23 4 "Ret varr apos RX:      4.0 sec"
keys p
wait_for "--- Parametros do Canal  1  ---" 2
expect_at 9 6 "Frequencia RX:      150.0000"
expect_at 10 6 "Frequencia TX:      160.0125"
keys d d t
wait_for "?" 2
type_line "160.1250"
wait_at 10 6 "Frequencia TX:      160.1250"
keys m
wait_for "Menu Principal" 2
type_line "G"
wait_for "Digitar novo nome de arquivo" 2
type_line "NOVO.DAT"
past_title 3
type_line "X"
wait_for "Tem certeza" 2
type_line "S"
wait_for "EXIT=0" 3

# 3. The commands in the same locale: the new file's channel 1 transmits
#    on 160.1250, and show prints it so.
LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8 "$BIN" show "$W/NOVO.DAT" >"$E2E_DIR/show.txt" || fail "show failed"
grep -q '^_________   1   150.0000   160.1250 ' "$E2E_DIR/show.txt" || {
  grep '^_________   1 ' "$E2E_DIR/show.txt"
  fail "show does not give channel 1 on 160.1250"
}
grep -qF 'Temporizador TX:       0.5 min' "$E2E_DIR/show.txt" || fail "show does not give the timer as 0.5 min"
echo "PASS brazilian_desktop"

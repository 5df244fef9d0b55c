# A new UHF data set made, commented and saved with "G"; the program left
# and started again; the file loaded with "E" and its header screen shown.
BIN=$(realpath "$1")
. "$(dirname "$0")/lib.bash"

e2e_start
type_line "$BIN; echo EXIT=\$?"
past_title 5
type_line "E"
wait_for "... memoria de dados atualmente vazia" 2
wait_for "Digitar nome do arquivo ou [M] para retornar ao Menu Principal: >" 2
type_line "UHF1.DAT"
wait_for "*** Configuracoes  Disponiveis ***" 2
expect_at 9 31 "[1] -  2 Canais"
type_line "2"
wait_for "*** Radio Movel TR 520/TR 510 ***" 2
type_line ""
wait_for "Muda comentarios, S ou [N]?" 2
expect_at 1 20 "Arquivo de Dados em Edicao:  [UHF1.DAT]"
type_line "s"
wait_for "Novo comentario:" 2
type_line "Viatura 12 - base Curitiba"
wait_for "--- Parametros do Radio ---" 2
expect_at 3 1 "Viatura 12 - base Curitiba"
keys M
wait_for "Menu Principal" 2
type_line "G"
wait_for "Digitar novo nome de arquivo para dados na memoria:" 2
type_line ""
past_title 3
type_line "X"
wait_for "Tem certeza" 2
type_line "S"
wait_for "EXIT=0" 3
[ -f "$E2E_DIR/work/UHF1.DAT" ] || fail "UHF1.DAT not saved"
head -c 9 "$E2E_DIR/work/UHF1.DAT" | grep -q '^UHF1.DAT,' || fail "header line"
tail -c 80 "$E2E_DIR/work/UHF1.DAT" | grep -q '^Viatura 12 - base Curitiba  *$' || fail "comment"

# Start again and load it.
keys C-l
type_line "$BIN; echo EXIT=\$?"
past_title 5
type_line "e"
wait_for "UHF1.DAT" 2
type_line "UHF1.DAT"
wait_for "Muda comentarios, S ou [N]?" 3
expect_at 1 20 "Arquivo de Dados em Edicao:  [UHF1.DAT]"
expect_at 5 25 "Data da ultima edicao:  "
expect_at 20 1 "Comentarios:  Viatura 12 - base Curitiba"
type_line ""
wait_for "--- Parametros do Radio ---" 2
keys m
wait_for "Menu Principal" 2
type_line "x"
wait_for "Tem certeza" 2
type_line "s"
wait_for "EXIT=0" 3
echo "PASS data_set"

# Names typed at the file-name prompts, in a real UTF-8 terminal: names
# that are no file (a named pipe, a terminal, /dev/stdin) and names a new
# data set could never be saved under are refused at once, and nothing
# waits on them; a name with characters the screen lacks is saved under
# exactly that name; a listed name with an accent opens by typing it; a
# 250-character name saves; a listing to a full device is "not ready".
BIN=$(realpath "$1")
. "$(dirname "$0")/lib.bash"
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }

W=$E2E_DIR/work
mkdir -p "$W"
mkfifo "$W/FILA"
# A data file of two channels whose name has an i-acute.
python3 - "$W/viatura_polícia.dat" <<'EOF'
import sys
parts = ["viatura_polícia.dat,05-06-2007,08:09:10\r\n 0 ????00261?42006421<93112"]
parts += ["\r\n %d %s" % (k, "244397:18000244359218000") for k in (1, 2)]
parts.append("Viatura da policia".ljust(80))
open(sys.argv[1], "wb").write("".join(parts).encode())
EOF
# A terminal nobody writes to, held open while the program runs.
python3 -c '
import os, pty, sys, time
m, s = pty.openpty()
open(sys.argv[1], "w").write(os.ttyname(s))
time.sleep(60)
' "$E2E_DIR/pty" >/dev/null 2>&1 </dev/null &
holder=$!
for _ in $(seq 200); do [ -s "$E2E_DIR/pty" ] && break; sleep 0.1; done
[ -s "$E2E_DIR/pty" ] || fail "no pseudo-terminal"
PTY=$(cat "$E2E_DIR/pty")

e2e_start
type_line "$BIN --printer /dev/full; echo EXIT=\$?"
past_title 5
type_line "E"
wait_for "Menu Principal: >" 2
# The listing shows the accented name as it is (cut to 18 characters).
row 1 | grep -qF "viatura_polícia.da" || fail "the listing garbles the accented name"

refused() {
  local name=$1 message=$2 prompt="Digitar nome do arquivo ou [M] para retornar ao Menu Principal: >            <"
  local line i=0
  # The name before may have been refused in the same words: the name is
  # seen in the field, then the field empty after Enter, before the
  # message is taken for this name's.
  tm send-keys -t e2e -l "$name"
  while line=$(row 23); [ "${line:0:${#prompt}}" = "$prompt" ]; do
    sleep 0.1
    i=$((i + 1))
    [ $i -lt 30 ] || fail "[$name] was not shown as typed"
  done
  keys Enter
  wait_at 23 1 "$prompt" 3
  wait_for "$message" 3
  expect_at 24 17 "$message"
}
refused "FILA" "? Dispositivo ou pipe, nao arquivo - digitar outro nome"
refused "$PTY" "? Dispositivo ou pipe, nao arquivo - digitar outro nome"
refused "/dev/stdin" "? Dispositivo ou pipe, nao arquivo - digitar outro nome"
refused "NAODIR/NOVO.DAT" "? Diretorio do arquivo nao existe - digitar outro nome"
refused "NOVO/" "? Nome de diretorio - digitar nome de arquivo"

# A new data set under a name with a-tilde (the screen has no cell for it)
# and c-cedilla.
type_line "canção.dat"
wait_for "*** Configuracoes  Disponiveis ***" 3
type_line "1"
wait_for "*** Radio Movel TR 520/TR 510 ***" 2
type_line ""
wait_for "Muda comentarios, S ou [N]?" 2
expect_at 1 20 "Arquivo de Dados em Edicao:  [canç?o.dat]"
type_line ""
wait_for "--- Parametros do Radio ---" 2
keys M
wait_for "Menu Principal" 2
type_line "G"
wait_for "Digitar novo nome de arquivo para dados na memoria:" 2
row 5 | grep -qF "[canç?o.dat]" || fail "status line"
type_line ""
past_title 3
[ -f "$W/canção.dat" ] || fail "canção.dat not saved: $(ls "$W")"
head -c 13 "$W/canção.dat" | grep -qx 'canção.dat,' || fail "header line of canção.dat"

# Saved again under a name of 250 characters.
LONG=$(printf 'L%.0s' $(seq 246)).DAT
type_line "G"
wait_for "Digitar novo nome de arquivo para dados na memoria:" 2
type_line "$LONG"
past_title 3
[ -f "$W/$LONG" ] || fail "the 250-character name was not saved"
[ "$(ls -A "$W" | wc -l)" -eq 4 ] || fail "files left beside: $(ls -A "$W")"

# The listing to a device that takes no more.
type_line "P"
wait_for "Imprimir o arquivo de dados existente na memoria" 2
type_line ""
wait_for "? A impressora nao esta pronta" 5
expect_at 16 29 "? A impressora nao esta pronta"
keys z
past_title 3

# The accented file of the listing, opened by typing its name.
type_line "E"
wait_for "Editar arquivo de dados existente na memoria" 2
type_line "n"
wait_for "Menu Principal: >" 2
type_line "viatura_polícia.dat"
wait_for "Muda comentarios, S ou [N]?" 3
expect_at 1 20 "Arquivo de Dados em Edicao:  [viatura_polícia.dat]"
expect_at 20 1 "Comentarios:  Viatura da policia"
type_line ""
wait_for "--- Parametros do Radio ---" 2
keys M
wait_for "Menu Principal" 2

# "P" with the named pipe: refused as no file (75) rather than waiting
# for a writer that never comes.
type_line "P"
wait_for "Imprimir o arquivo de dados existente na memoria" 2
type_line "n"
wait_for "Menu Principal: >" 2
type_line "FILA"
wait_for "Erro 75 na linha 201" 3
kill "$holder" 2>/dev/null || true
[ -p "$W/FILA" ] || fail "the named pipe is gone"
echo "PASS file_names"

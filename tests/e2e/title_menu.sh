# The title screen, the main menu and the ways out, in a real terminal.
BIN=$(realpath "$1")
. "$(dirname "$0")/lib.bash"

# Command line first.
"$BIN" --version | grep -qx 'trp520 2.3/BR' || fail "--version"
"$BIN" --help | grep -q -- '--port DEVICE' || fail "--help"
set +e
"$BIN" --bogus 2>"$E2E_DIR/err" >/dev/null; rc=$?
set -e
[ $rc -eq 2 ] && grep -q 'unknown option' "$E2E_DIR/err" || fail "unknown option gave $rc"
# No terminal: one clear line and status 1.
set +e
"$BIN" </dev/null >/dev/null 2>"$E2E_DIR/err"; rc=$?
set -e
[ $rc -eq 1 ] && [ "$(wc -l <"$E2E_DIR/err")" -eq 1 ] || fail "no terminal gave $rc: $(cat "$E2E_DIR/err")"

e2e_start
type_line "$BIN; echo EXIT=\$?"
wait_for "VELTRON DO BRASIL" 5
expect_at 1 1 "╔═"
expect_at 1 79 "═╗"
expect_at 2 32 "VELTRON DO BRASIL"
expect_at 4 26 "SISTEMAS DE RADIOCOMUNICACAO"
expect_at 6 1 "╠═"
expect_at 8 30 "TRANSCEPTORES  MOVEIS"
expect_at 10 33 " TR 520/TR 510 "
expect_at 13 28 "PROGRAMACAO E CONFIGURACAO"
expect_at 23 1 "╚═"
# "V" shows the version until the next key.
keys v
wait_for "Versao  2.3/BR" 2
expect_at 24 33 "Versao  2.3/BR"
keys a
# The key erases it in the program's own time.
for _ in $(seq 30); do screen | grep -q "Versao" || break; sleep 0.1; done
screen | grep -q "Versao" && fail "version not erased"
keys a
wait_for "Menu Principal" 3
expect_at 5 33 "Menu Principal"
expect_at 8 18 "[E] - editar arquivo de dados"
expect_at 18 19 "X  - retornar ao sistema operacional"
expect_at 23 19 "Entrar com Opcao:"
# An invalid choice redraws the menu: the "q" is seen typed, then Enter
# takes it away.
keys -l q
wait_at 23 19 "Entrar com Opcao: q"
keys Enter
for _ in $(seq 30); do row 23 | grep -q "Entrar com Opcao: q" || break; sleep 0.1; done
expect_at 5 33 "Menu Principal"
row 23 | grep -q "Entrar com Opcao: q" && fail "menu not redrawn"
# "X" with an empty answer is not an exit.
type_line "X"
wait_for "Tem certeza, S ou [N]?" 2
expect_at 12 22 "(Dados da memoria foram gravados?)"
type_line ""
wait_for "Opcao ignorada" 2
keys z
wait_for "Menu Principal" 2
type_line "X"
wait_for "Tem certeza" 2
type_line "S"
wait_for "EXIT=0" 3
# The terminal is back in cooked mode with echo.
type_line "stty -a | tr ' ' '\n' | grep -xE 'icanon|echo' | tr '\n' ' '; echo"
wait_for "icanon echo" 2

# SIGTERM and SIGHUP at the menu restore the terminal too.
for sig in TERM HUP; do
  keys C-l
  type_line "$BIN; echo GONE=\$?; stty -a | tr ' ' '\\n' | grep -xE 'icanon|echo' | tr '\\n' ' '; echo"
  wait_for "Menu Principal" 6
  kill -$sig "$(program_pid)"
  wait_for "GONE=" 5
  wait_for "icanon echo" 2
done
# Ctrl+C is the break key.
keys C-l
type_line "$BIN; echo EXIT=\$?"
wait_for "Menu Principal" 6
keys C-c
wait_for "EXIT=130" 3
echo "PASS title_menu"

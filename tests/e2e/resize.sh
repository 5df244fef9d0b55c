# A terminal made smaller than 80x25 shows a clear message and the program
# waits; made large enough again, the screen is exactly as it was. Keys
# typed meanwhile are not taken.
BIN=$(realpath "$1")
. "$(dirname "$0")/lib.bash"

e2e_start

size() { tm resize-window -t e2e -x "$1" -y "$2"; sleep 0.4; }
# The pane's text and where its cursor is.
state() { screen; tm display -p -t e2e 'cursor #{cursor_x},#{cursor_y}'; }
top() { screen | head -25; }
# What the command $2... gives once it gives $1, or what it gives after 5 s:
# the program redraws after a resize in its own time.
settled() {
  local want=$1 got i=0
  shift
  while got=$("$@"); [ "$got" != "$want" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
  printf '%s\n' "$got"
}

# Shrinks to each size and back, comparing the whole pane.
check_sizes() {
  local where=$1 before after
  before=$(state)
  for wh in "60 20" "79 25" "80 24" "40 10" "120 40"; do
    set -- $wh
    size "$1" "$2"
    if [ "$1" -lt 80 ] || [ "$2" -lt 25 ]; then
      local msg="trp520 needs a terminal of at least 80x25 (now ${1}x${2})."
      wait_for "${msg:0:$1}" 3
      # A key typed now is not taken.
      keys x
      sleep 0.2
    else
      # Larger: the screen stays at the top left.
      [ "$(settled "$(echo "$before" | head -25)" top)" = "$(echo "$before" | head -25)" ] ||
        fail "$where: screen moved at ${1}x${2}"
    fi
    size 80 25
    after=$(settled "$before" state)
    if [ "$after" != "$before" ]; then
      echo "FAIL: $where: screen differs after ${1}x${2} and back"
      diff <(echo "$before") <(echo "$after") | sed 's/^/  /'
      exit 1
    fi
  done
  echo "ok: $where"
}

type_line "$BIN; echo EXIT=\$?"
past_title 5
check_sizes "main menu"

# Half-typed line input: the typed text and the cursor survive.
keys -l "E"
wait_at 23 19 "Entrar com Opcao: E"
check_sizes "menu with a typed answer"
keys Enter
wait_for "Menu Principal: >" 2
type_line "NOVO.DAT"
wait_for "Configuracoes  Disponiveis" 2
type_line "4"
wait_for "Radio Movel TR 520/TR 510" 2
type_line "1"
wait_for "Muda comentarios, S ou [N]?" 2
type_line ""
wait_for "--- Parametros do Radio ---" 2
keys D D
wait_at 11 1 "->"
check_sizes "radio parameters"
# The program still answers keys where it was: the arrow is on field 6.
expect_at 11 1 "->"
keys M
wait_for "Menu Principal" 2
type_line "X"
wait_for "Tem certeza" 2
type_line "S"
wait_for "EXIT=0" 3
echo "PASS resize"

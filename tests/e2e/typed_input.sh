# Typed input in a real terminal: a terminal that cannot draw the screen
# is refused; every key ends a key wait and the editor beeps at keys it
# does not know (F11, Shift+Tab, Ctrl+Up), while Shift with a cursor key
# acts as the plain key; no key sequence arrives as typed text; a comment
# takes base letters for letters the code page lacks; a long name typed on
# row 24 wraps, scrolls and is saved as typed, accents and all.
BIN=$(realpath "$1")
. "$(dirname "$0")/lib.bash"

# The bells the program rings, one line each.
BELLS="$E2E_DIR/bells"
: >"$BELLS"
printf 'set -g bell-action any\nset-hook -g alert-bell "run-shell \\"echo bell >> %s\\""\n' "$BELLS" >>"$E2E_CONF"
bells() { wc -l <"$BELLS"; }
# Presses a key and checks that it rang the bell once more.
expect_bell() {
  local before after i=0
  before=$(bells)
  keys "$1"
  while after=$(bells); [ "$after" -le "$before" ] && [ $i -lt 20 ]; do sleep 0.1; i=$((i + 1)); done
  [ "$after" -gt "$before" ] || fail "$1 did not beep"
  sleep 0.3  # the next bell must not merge with this one
}
arrow_row() { screen | grep -n '^->' | cut -d: -f1; }

# 1. Terminals that cannot position the cursor or clear the screen: the
# one-line report and the status of an unknown terminal type.
e2e_start
for t in dumb vt52 nosuchterminal; do
  type_line "TERM=$t $BIN 2>$E2E_DIR/err.$t; echo RC=\$?"
  i=0
  until screen | grep -q "RC=[0-9]"; do
    sleep 0.1
    i=$((i + 1))
    [ $i -lt 50 ] || fail "TERM=$t: the program did not end"
  done
  screen | grep -q "RC=1" || fail "TERM=$t did not end with status 1"
  [ "$(wc -l <"$E2E_DIR/err.$t")" -eq 1 ] || fail "TERM=$t: $(cat "$E2E_DIR/err.$t")"
  grep -q '^trp520: no usable terminal: ' "$E2E_DIR/err.$t" || fail "TERM=$t: $(cat "$E2E_DIR/err.$t")"
  # The next terminal type's status must not be read off this one's line.
  fresh_screen
done
grep -q 'cannot position the cursor or clear the screen' "$E2E_DIR/err.dumb" || fail "dumb: $(cat "$E2E_DIR/err.dumb")"
grep -q '"vt52" cannot position' "$E2E_DIR/err.vt52" || fail "vt52: $(cat "$E2E_DIR/err.vt52")"

# A listing long enough to put the save prompt on row 24.
for i in $(seq 100 199); do : >"$E2E_DIR/work/F$i.DAT"; done
type_line "$BIN; echo EXIT=\$?"
past_title 5

# 2. Keys without a PC key of the key table end a single-key wait.
for k in F11 F12 BTab C-Up S-F5 M-Up C-F1 C-S-Right; do
  type_line "g"
  wait_for "Opcao ignorada" 2
  keys "$k"
  wait_for "Entrar com Opcao:" 2
done

# 3. Modified keys are never typed as text: the prompt stays empty.
keys S-Up C-Left S-F5 F11 M-Down
sleep 0.5
[ "$(row 23 | sed 's/ *$//')" = "                  Entrar com Opcao:" ] || fail "keys typed text: [$(row 23)]"

# A new data set with a comment that holds letters the code page lacks.
type_line "e"
wait_for "Digitar nome do arquivo" 2
type_line "NOVO.DAT"
wait_for "*** Configuracoes  Disponiveis ***" 2
type_line "3"
wait_for "*** Radio Movel TR 520/TR 510 ***" 2
type_line "1"
wait_for "Muda comentarios" 2
type_line "s"
wait_for "Novo comentario:" 2
tm send-keys -t e2e -l "São João – Õ"
keys Enter
wait_for "--- Parametros do Radio ---" 2

# 4. The editor beeps at keys it does not know; Shift+Down is Down.
row0=$(arrow_row)
for k in F11 BTab C-Up C-F1; do expect_bell "$k"; done
[ "$(arrow_row)" = "$row0" ] || fail "the arrow moved from row $row0 to $(arrow_row)"
keys S-Down
for _ in $(seq 30); do [ "$(arrow_row)" != "$row0" ] && break; sleep 0.1; done
[ "$(arrow_row)" != "$row0" ] || fail "Shift+Down did not move the arrow"
keys m
wait_for "Menu Principal" 2

# 5. The save prompt on row 24: a name longer than the row wraps and
# scrolls, and the file gets the whole name, every character as typed
# (the screen has no cell for a-tilde and shows a placeholder).
name="um nome de arquivo bem comprido para a viatura de São João.DAT"
shown=${name//ã/?}
type_line "g"
wait_for "Digitar novo nome de arquivo para dados na memoria:" 2
[ "$(row 24 | cut -c1-51)" = "Digitar novo nome de arquivo para dados na memoria:" ] || fail "prompt not on row 24"
tm send-keys -t e2e -l "$name"
# Row 24 holds the name's end once every character is drawn.
wait_at 24 1 "${shown:28}"
expect_at 23 53 "${shown:0:28}"
keys Enter
past_title 3
type_line "x"
wait_for "Tem certeza" 2
type_line "s"
wait_for "EXIT=0" 3
[ -f "$E2E_DIR/work/$name" ] || fail "not saved as [$name]: $(ls "$E2E_DIR/work" | grep -v '^F1')"
# The en dash has no code page form and no base letter: refused.
tail -c 80 "$E2E_DIR/work/$name" | grep -q '^Sao Joao  O  *$' || fail "comment [$(tail -c 80 "$E2E_DIR/work/$name")]"
echo "PASS typed_input"

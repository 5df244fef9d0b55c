# show, diff, new, get, set, export and import run as a technician's
# script runs them: the real binary, its streams in pipes and files, its
# exit statuses. The data files are the fixtures, one with all 99 channels
# in use, and one made and saved on the screens; each goes out as CSV and
# as text and back unchanged.
BIN=$(realpath "$1")
. "$(dirname "$0")/lib.bash"
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }

FIXTURES=$(cd "$(dirname "$0")/../fixtures/report" && pwd)
W=$E2E_DIR/work
mkdir -p "$W"
cd "$W"
cp "$FIXTURES/plain.dat" B20.DAT
cp "$FIXTURES/compressed.dat" FROTA.DAT
cp "$FIXTURES/full.dat" FULL99.DAT
full_data_file "$W" CHEIO.DAT "Todos os canais"

# status WANT CMD...: runs CMD with its output in out/err, and checks its status.
status() {
  local want=$1 got=0
  shift
  "$@" >"$E2E_DIR/out" 2>"$E2E_DIR/err" || got=$?
  [ "$got" = "$want" ] || { echo "FAIL: $* exited $got, not $want"; cat "$E2E_DIR/err"; exit 1; }
}
same() { [ "$1" = "$2" ] || { echo "FAIL: $3"; diff <(printf '%s\n' "$2") <(printf '%s\n' "$1") || true; exit 1; }; }

# A data set made on the screens: a new VHF one of 20 channels, channel 1
# on 150.0 MHz with TX 4.6 MHz below and CP 012, saved with "G".
e2e_start
type_line "$BIN; echo EXIT=\$?"
past_title 5
type_line "e"
wait_for "Digitar nome do arquivo" 2
type_line "TELA.DAT"
wait_for "*** Configuracoes  Disponiveis ***" 2
type_line "3"
wait_for "*** Radio Movel TR 520/TR 510 ***" 2
type_line "2"
wait_for "Muda comentarios" 2
type_line ""
wait_for "--- Parametros do Radio ---" 2
keys p
wait_for "--- Parametros do Canal  1  ---" 2
keys d t
wait_for "?" 2
type_line "150.0"
sleep 0.3
keys d R
sleep 0.3
keys d t
sleep 0.3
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
[ -f TELA.DAT ] || fail "TELA.DAT not saved"

# The commands, their help and their usage errors.
status 0 "$BIN" help
cp "$E2E_DIR/out" "$E2E_DIR/help"
for cmd in show diff new get set export import; do
  grep -q "^  $cmd " "$E2E_DIR/help" || fail "help does not list $cmd"
  status 0 "$BIN" "$cmd" --help
  head -1 "$E2E_DIR/out" | grep -q "^Usage: trp520 $cmd" || fail "$cmd --help"
  status 2 "$BIN" "$cmd" --nada
  same "$(cat "$E2E_DIR/err")" "trp520 $cmd: unknown option: --nada
Try 'trp520 $cmd --help'." "$cmd usage error"
done

# show: the listing "P" prints, as plain text in UTF-8.
status 0 "$BIN" show B20.DAT
same "$(cat "$E2E_DIR/out")" "$(tr -d '\r\f' <"$FIXTURES/plain.prn")" "show B20.DAT is not the printed listing"
[ ! -s "$E2E_DIR/err" ] || fail "show wrote on stderr"
status 0 "$BIN" show --words TELA.DAT
grep -q '^ 1 (  12-  23): ' "$E2E_DIR/out" || fail "show --words: no channel 1"
status 1 "$BIN" show NADA.DAT
same "$(cat "$E2E_DIR/err")" "trp520 show: NADA.DAT: arquivo nao existe" "show of a missing file"

# export, then import over the same file: diff finds nothing, and every
# synthesizer word of every channel is as it was.
for f in B20.DAT FROTA.DAT FULL99.DAT CHEIO.DAT TELA.DAT; do
  for dialect in br en; do
    status 0 "$BIN" export "$f" --dialect "$dialect" -o "$f.csv"
    head -c 6 "$f.csv" | grep -q "^Canal[;,]$" || fail "$f.csv: header"
    [ "$(grep -c $'\r$' "$f.csv")" = "$(wc -l <"$f.csv")" ] || fail "$f.csv: not CR LF"
    status 0 "$BIN" import "$f.csv" --base "$f" -o "NOVO-$f"
    status 0 "$BIN" diff "$f" "NOVO-$f"
    [ ! -s "$E2E_DIR/out" ] || fail "$f: export and import changed: $(cat "$E2E_DIR/out")"
    status 0 "$BIN" export "NOVO-$f" --dialect "$dialect"
    cmp -s "$E2E_DIR/out" "$f.csv" || fail "$f: the table of the imported file differs"
  done
done
[ "$(wc -l <CHEIO.DAT.csv)" = 100 ] || fail "CHEIO.DAT.csv: not 99 channels"

# export --all, then import of the text: diff finds nothing, and the text
# of the imported file is the same text.
for f in B20.DAT FROTA.DAT FULL99.DAT CHEIO.DAT TELA.DAT; do
  status 0 "$BIN" export --all "$f" -o "$f.txt"
  grep -q '^configuracao = ' "$f.txt" || fail "$f.txt: no configuration"
  status 0 "$BIN" import "$f.txt" -o "TEXTO-$f"
  status 0 "$BIN" diff "$f" "TEXTO-$f"
  [ ! -s "$E2E_DIR/out" ] || fail "$f: export --all and import changed: $(cat "$E2E_DIR/out")"
  status 0 "$BIN" export --all "TEXTO-$f"
  cmp -s "$E2E_DIR/out" "$f.txt" || fail "$f: the text of the imported file differs"
done
[ "$(grep -c '^canal\.' CHEIO.DAT.txt)" = $((99 * 12)) ] || fail "CHEIO.DAT.txt: not 99 channels"

# new, set and get from a script; new never over a file; a CSV table is
# no data set's text.
status 0 "$BIN" new -o SCRIPT.DAT --band vhf --channels 8
status 0 "$BIN" set SCRIPT.DAT canal.1.freq_rx=150.0 canal.1.freq_tx=145.4 canal.1.modo_cp_rx=CP canal.1.codigo_cp_rx=12
status 0 "$BIN" get SCRIPT.DAT canal.1.freq_tx canal.1.codigo_cp_rx canal.2.freq_rx
same "$(cat "$E2E_DIR/out")" "canal.1.freq_tx = 145.4000
canal.1.codigo_cp_rx = 012
canal.2.freq_rx = 0.0000" "get SCRIPT.DAT"
status 1 "$BIN" set SCRIPT.DAT canal.1.freq_tx=145.4020 canal.9.freq_rx=150
same "$(cat "$E2E_DIR/err")" "trp520 set: SCRIPT.DAT: canal.1.freq_tx=145.4020: nao esta na grade de 5 kHz nem de 6.25 kHz
trp520 set: SCRIPT.DAT: canal.9.freq_rx=150: canal 9 alem da configuracao de 8 canais
trp520 set: SCRIPT.DAT: nao gravado (2 erros)" "set SCRIPT.DAT refused"
cp TELA.DAT TELA.bak
status 1 "$BIN" new -o TELA.DAT --band uhf --channels 2
cmp -s TELA.DAT TELA.bak || fail "new wrote over TELA.DAT"
status 2 "$BIN" import B20.DAT.csv -o SAIDA.DAT
grep -q -- '--base FILE' "$E2E_DIR/err" || fail "a CSV without --base: $(cat "$E2E_DIR/err")"

# diff: as diff(1), 0 the same, 1 different, 2 trouble.
"$BIN" export TELA.DAT | sed 's/^1;150,0000;145,4000;CP;012;/1;150,0125;145,4000;CP;013;/' >PLANO.csv
status 0 "$BIN" import PLANO.csv --base TELA.DAT -o PLANO.DAT
status 1 "$BIN" diff TELA.DAT PLANO.DAT
same "$(cat "$E2E_DIR/out")" "canal 1: Freq RX 150.0000 -> 150.0125
canal 1: CP RX CP 012 -> CP 013" "diff TELA.DAT PLANO.DAT"
status 2 "$BIN" diff TELA.DAT NADA.DAT
same "$(cat "$E2E_DIR/err")" "trp520 diff: NADA.DAT: arquivo nao existe" "diff with a missing file"

# import of a table with errors: every one told, nothing written, a file
# of that name left as it was; from standard input too.
printf 'o anterior' >SAIDA.DAT
{ "$BIN" export TELA.DAT | head -1; printf '0;150,0000;;;;;;;;;;;\r\n2;150.0125;;;;;;;;;;;\r\n3;150,0020;;CPX;;;;;;;;;\r\n'; } >RUIM.csv
status 1 "$BIN" import - --base TELA.DAT -o SAIDA.DAT <RUIM.csv
same "$(cat "$E2E_DIR/err")" "trp520 import: entrada padrao: linha 2, coluna Canal: 0: canal fora de 1 a 99
trp520 import: entrada padrao: linha 3, coluna Freq RX: 150.0125: marca decimal errada, este arquivo usa virgula (150,0125)
trp520 import: entrada padrao: linha 4, coluna Freq RX: 150,0020 nao esta na grade de 5 kHz nem de 6,25 kHz
trp520 import: entrada padrao: linha 4, coluna Modo CP RX: CPX nao e um modo CP (----, CP, CPD, CPDI, Ext+, Ext-, Ext+ com CP, Ext+ com CPD, Ext+ com CPDI, Ext- com CP, Ext- com CPD, Ext- com CPDI)
trp520 import: SAIDA.DAT: nao gravado (4 erros)" "import of RUIM.csv"
[ "$(cat SAIDA.DAT)" = "o anterior" ] || fail "SAIDA.DAT was changed"
ls -a | grep -q '^\.trp520-' && fail "a temporary file was left"

# Standard input far larger than any table: a gigabyte that is no table
# after its header, and two million bad rows. Each is refused in one line
# after its first mebibyte at most: the program stops reading (the writer
# of the pipe gets SIGPIPE), and holds a few megabytes, not the input.
# maxrss CMD...: runs CMD, its peak memory in kB into $E2E_DIR/rss.
maxrss() {
  python3 -c 'import resource, subprocess, sys
status = subprocess.call(sys.argv[2:])
open(sys.argv[1], "w").write(str(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))
sys.exit(status)' "$E2E_DIR/rss" "$@"
}
header=$("$BIN" export TELA.DAT | head -1)
got=0
{ printf '%s\n' "$header"; head -c 1100000000 /dev/zero | tr '\0' ';'; } |
  maxrss "$BIN" import - --base TELA.DAT -o GRANDE.DAT 2>"$E2E_DIR/err" || got=$?
[ "$got" = 1 ] || fail "import of a gigabyte exited $got"
same "$(cat "$E2E_DIR/err")" "trp520 import: entrada padrao: mais de 1 MiB: nao e uma tabela de canais (uma de 99 canais tem uns 10 kB)
trp520 import: GRANDE.DAT: nao gravado (1 erro)" "import of a gigabyte"
echo "ok: a gigabyte on standard input refused; peak memory $(cat "$E2E_DIR/rss") kB"
[ "$(cat "$E2E_DIR/rss")" -lt 65536 ] || fail "import held $(cat "$E2E_DIR/rss") kB of a gigabyte"
got=0
{ printf '%s\r\n' "$header"; yes '0;150,0000;;;;;;;;;;;' | head -n 2000000; } |
  maxrss "$BIN" import - --base TELA.DAT -o GRANDE.DAT 2>"$E2E_DIR/err" || got=$?
[ "$got" = 1 ] || fail "import of two million rows exited $got"
same "$(cat "$E2E_DIR/err")" "trp520 import: entrada padrao: mais de 10000 linhas: nao e uma tabela de canais (o cabecalho e ate 99 canais)
trp520 import: GRANDE.DAT: nao gravado (1 erro)" "import of two million rows"
echo "ok: two million rows refused; peak memory $(cat "$E2E_DIR/rss") kB"
got=0
{ printf 'configuracao = 20 canais\n'; head -c 1100000000 /dev/zero | tr '\0' '#'; } |
  maxrss "$BIN" import - -o GRANDE.DAT 2>"$E2E_DIR/err" || got=$?
[ "$got" = 1 ] || fail "import of a gigabyte of text exited $got"
same "$(cat "$E2E_DIR/err")" "trp520 import: entrada padrao: mais de 1 MiB: nao e o texto de um data set (um de 99 canais tem uns 40 kB)
trp520 import: GRANDE.DAT: nao gravado (1 erro)" "import of a gigabyte of text"
echo "ok: a gigabyte of text refused; peak memory $(cat "$E2E_DIR/rss") kB"
[ "$(cat "$E2E_DIR/rss")" -lt 65536 ] || fail "import held $(cat "$E2E_DIR/rss") kB of a gigabyte of text"
[ ! -e GRANDE.DAT ] || fail "GRANDE.DAT was written"

# Output that cannot be written is an error, not a silent loss.
if [ -w /dev/full ]; then
  got=0
  "$BIN" export TELA.DAT >/dev/full 2>"$E2E_DIR/err" || got=$?
  [ "$got" = 1 ] || fail "export to a full disk exited $got"
  grep -q "^trp520 export: saida padrao: " "$E2E_DIR/err" || fail "export to a full disk"
fi
echo "PASS data_commands"

#!/usr/bin/env bash
# "trp520 print FILE [--printer DEST]", the real binary without a terminal:
# its exit statuses as a table (the job accepted, the spooler missing, a
# queue the spooler does not know, nowhere to write, a bad data file,
# usage), each with its reason on stderr and nothing left of a listing that
# did not print; and Ctrl+C while the spooler holds the job, which stops
# the spooler and ends with 130.
#
#   bash tests/e2e/print_command.sh <trp520-binary> <build-dir>
set -u

BIN=${1:?usage: print_command.sh <trp520-binary> <build-dir>}
HERE=$(cd "$(dirname "$0")" && pwd)
FIXTURES=$(cd "$HERE/../fixtures/report" && pwd)
[ -x "$BIN" ] || { echo "FAIL: no binary at $BIN"; exit 1; }
BIN=$(cd "$(dirname "$BIN")" && pwd)/$(basename "$BIN")

WORK=$(mktemp -d "${TMPDIR:-/tmp}/trp520-printcmd-XXXXXX") || { echo "FAIL: no temporary directory"; exit 1; }
: "${WORK:?}"  # files are written and removed under it
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/nolp" "$WORK/fake" "$WORK/out"
cp "$FIXTURES/plain.dat" "$WORK/B20.DAT"
printf 'not a data file\r\n' >"$WORK/NOTA.DAT"
# A stand-in spooler that knows no queue, as lp says of an unknown one.
cat >"$WORK/fake/lp" <<'SH'
#!/bin/sh
cat >/dev/null
echo "lp: Error - The printer or class does not exist." >&2
exit 1
SH
chmod +x "$WORK/fake/lp"

fail() { echo "FAIL: $*"; exit 1; }

# The real spooler where it runs, to ask it about a queue it does not know.
if command -v lp >/dev/null && lpstat -r 2>/dev/null | grep -q "is running"; then
  UNKNOWN_PATH=$PATH
  unknown_by="the spooler"
else
  UNKNOWN_PATH=$WORK/fake:$PATH
  unknown_by="a stand-in lp"
fi

# what | PATH | arguments | status | the first line of stderr | its second
# line (a pattern: the spooler's own words may vary)
not_ready="trp520 print: ? A impressora nao esta pronta"
cases=(
  "accepted|$PATH|B20.DAT --printer $WORK/out/l.pdf|0||"
  "spooler missing|$WORK/nolp|B20.DAT|1|$not_ready|o spooler (lp) nao pode ser iniciado: o CUPS esta instalado?"
  "queue unknown ($unknown_by)|$UNKNOWN_PATH|B20.DAT --printer lp:trp520-no-such-queue|1|$not_ready|a fila trp520-no-such-queue recusou o trabalho: lp: *does not exist.* (lpstat -p mostra as filas)"
  "text queue unknown ($unknown_by)|$UNKNOWN_PATH|B20.DAT --printer text:trp520-no-such-queue|1|$not_ready|a fila trp520-no-such-queue recusou o trabalho: lp: *does not exist.* (lpstat -p mostra as filas)"
  "missing directory|$PATH|B20.DAT --printer $WORK/out/no/l.pdf|1|$not_ready|$WORK/out/no/l.pdf: o diretorio ou o dispositivo nao existe ou nao responde"
  "data file missing|$PATH|NADA.DAT --printer $WORK/out/l.pdf|3|trp520 print: NADA.DAT: ? Arquivo selecionado para impressao nao existe|"
  "not a data file|$PATH|NOTA.DAT --printer $WORK/out/l.pdf|3|trp520 print: NOTA.DAT: Erro 62 na linha 203|Arquivo de dados danificado ou incompleto: usar uma copia ou outro arquivo."
  "usage|$PATH|--printer|2|trp520 print: option --printer needs a value|Try 'trp520 print --help'."
)
for c in "${cases[@]}"; do
  IFS='|' read -r what path args status first second <<<"$c"
  rm -f "$WORK/out/l.pdf"
  # shellcheck disable=SC2086  # the arguments are words
  (cd "$WORK" && env PATH="$path" "$BIN" print $args) >"$WORK/stdout" 2>"$WORK/stderr" </dev/null
  got=$?
  [ "$got" = "$status" ] || fail "$what: exit $got, not $status ($(cat "$WORK/stderr"))"
  [ "$(sed -n 1p "$WORK/stderr")" = "$first" ] || fail "$what: stderr [$(sed -n 1p "$WORK/stderr")]"
  # shellcheck disable=SC2053  # a pattern
  [[ "$(sed -n 2p "$WORK/stderr")" == $second ]] || fail "$what: stderr line 2 [$(sed -n 2p "$WORK/stderr")]"
  [ ! -s "$WORK/stdout" ] || fail "$what: wrote on stdout"
  if [ "$status" = 0 ]; then
    [ "$(head -c 5 "$WORK/out/l.pdf")" = "%PDF-" ] || fail "$what: no PDF written"
  else
    [ ! -e "$WORK/out/l.pdf" ] || fail "$what: a PDF was left"
  fi
  [ -z "$(find "$WORK/out" -name '.trp520-*')" ] || fail "$what: a temporary file was left"
  echo "ok: $what: exit $got"
done

# Ctrl+C while the spooler holds the job: the spooler is stopped, and the
# command ends at once with 130.
cat >"$WORK/fake/lp" <<SH
#!/bin/sh
echo \$\$ > "$WORK/lp.pid"
cat >/dev/null
exec sleep 30
SH
(cd "$WORK" && exec env PATH="$WORK/fake:$PATH" "$BIN" print B20.DAT --printer lp:office) 2>"$WORK/stderr" &
pid=$!
for _ in $(seq 200); do [ -s "$WORK/lp.pid" ] && break; sleep 0.1; done
[ -s "$WORK/lp.pid" ] || fail "the stand-in spooler did not start"
sleep 0.3
kill -INT "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Ctrl+C did not end the command"
wait "$pid"
got=$?
[ "$got" = 130 ] || fail "Ctrl+C: exit $got, not 130 ($(cat "$WORK/stderr"))"
kill -0 "$(cat "$WORK/lp.pid")" 2>/dev/null && fail "the spooler was left running"
echo "ok: Ctrl+C stops the spooler's job and ends with 130"

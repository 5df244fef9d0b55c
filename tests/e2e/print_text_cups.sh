#!/usr/bin/env bash
# End to end through the system's print spooler as an office printer sees
# it: listings go as plain-text jobs (--printer text:QUEUE) to the CUPS
# queues "trp520text" (A4) and "trp520letter" (Letter), made by
# tools/cups-setup.sh, whose filters of the distribution (cups-filters'
# texttopdf) make the PDF pages that land in a file. The pages must be the
# listing's: as many as its lines need, each page's text (pdftotext
# -layout) the listing's next lines with every line whole, A4 unless the
# queue has its own paper. The plain listing is printed with "P" in tmux
# at 80x25, the condensed one and the 99 channels with "trp520 print".
#
#   bash tests/e2e/print_text_cups.sh <trp520-binary> <build-dir>
#
# Exit 77 (skipped) when this machine cannot run CUPS, its text filters,
# tmux or the PDF tools; the reason is printed.
set -u

BIN=${1:?usage: print_text_cups.sh <trp520-binary> <build-dir>}
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
FIXTURES=$ROOT/tests/fixtures/report
CUPS_DIR=${TRP520_CUPS_DIR:-/tmp/trp520-cups}

skip() { echo "SKIP: $*"; exit 77; }

[ -x "$BIN" ] || { echo "FAIL: no binary at $BIN"; exit 1; }
BIN=$(cd "$(dirname "$BIN")" && pwd)/$(basename "$BIN")
command -v tmux >/dev/null || skip "tmux is not installed"
for tool in python3 pdftotext pdfinfo qpdf fix-qdf; do
  command -v $tool >/dev/null || skip "$tool is not installed (python3, poppler-utils, qpdf)"
done
command -v lp >/dev/null && command -v lpstat >/dev/null || skip "the CUPS client (lp, lpstat) is not installed"
[ "$(id -u)" -eq 0 ] || skip "setting up the CUPS queues needs root"
OUT=$(TRP520_CUPS_DIR=$CUPS_DIR bash "$ROOT/tools/cups-setup.sh" --no-install 2>&1) || skip "CUPS cannot run here: $OUT"
lpstat -p trp520text >/dev/null 2>&1 && lpstat -p trp520letter >/dev/null 2>&1 \
  || skip "no text queues: $(printf '%s\n' "$OUT" | grep -v "^/" | head -1)"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/trp520-text-XXXXXX") || { echo "FAIL: no temporary directory"; exit 1; }
: "${WORK:?}"  # files are written and removed under it
SOCK=trp520-e2e-text-$$
T() { tmux -L "$SOCK" "$@"; }
cleanup() {
  T kill-server 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
printf 'set -g status off\nset -g remain-on-exit on\n' >"$WORK/tmux.conf"
cp "$FIXTURES/plain.dat" "$WORK/B20.DAT"
cp "$FIXTURES/compressed.dat" "$WORK/FROTA.DAT"
cp "$FIXTURES/full.dat" "$WORK/FULL99.DAT"

screen() { T capture-pane -p -t main 2>/dev/null; }
fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  screen
  exit 1
}
wait_for() {
  local text=$1 limit=$(( ${2:-20} * 10 ))
  for ((i = 0; i < limit; i++)); do
    screen | grep -qF -- "$text" && return 0
    [ -s "$WORK/exit" ] && fail "the program ended (status $(cat "$WORK/exit")) before \"$text\""
    sleep 0.1
  done
  fail "\"$text\" did not appear"
}
keys() { T send-keys -t main -l -- "$1"; T send-keys -t main Enter; }

# Waits for the queue's next job to land in $1 (removed before the job).
wait_job() {
  for _ in $(seq 300); do [ -s "$1" ] && return 0; sleep 0.1; done
  fail "CUPS wrote no pages into $1 (lpstat: $(lpstat -o 2>&1 | head -3))"
}

# check_pages LISTING.prn PAGES.pdf PITCH PAGES PAPER: the PDF holds PAGES
# pages of PAPER ("A4" or "letter") whose text is the listing's lines.
check_pages() {
  local listing=$1 pdf=$2 pitch=$3 pages=$4 paper=$5 info
  info=$(pdfinfo "$pdf") || fail "pdfinfo cannot read $pdf"
  grep -q "^Pages: *$pages\$" <<<"$info" || fail "$(basename "$pdf"): not $pages pages: $(grep Pages <<<"$info")"
  grep -q "^Page size:.*($paper)" <<<"$info" || fail "$(basename "$pdf"): not $paper: $(grep 'Page size' <<<"$info")"
  python3 "$ROOT/tests/support/pdf_pages.py" "$pdf" "$pitch" >"$WORK/pages.txt" || fail "no text in $pdf"
  python3 "$ROOT/tests/support/listing_pages.py" "$listing" "$WORK/pages.txt" \
    || fail "the pages of $(basename "$pdf") are not the listing"
}
# check_pages with a line saying so; the script ends at the first failure.
expect_pages() {
  local what=$1 said
  shift
  said=$(check_pages "$@") || { echo "$said"; exit 1; }
  echo "ok: $what: $said"
}

# The listing's bytes as the raw printer gets them, for comparison.
raw_listing() { (cd "$WORK" && "$BIN" print "$1" --printer "$WORK/$2") || fail "trp520 print $1 into a file"; }

# 1. "P" with the plain listing, as a user does it.
rm -f "$CUPS_DIR/text.pdf"
T kill-server 2>/dev/null
T -f "$WORK/tmux.conf" new-session -d -s main -x 80 -y 25 \
  "cd '$WORK' && '$BIN' --printer text:trp520text; echo \$? > '$WORK/exit'" || skip "tmux cannot start a session here"
wait_for "Entrar com Opcao:"
keys "P"
wait_for "Digitar nome do arquivo"
keys "B20.DAT"
wait_job "$CUPS_DIR/text.pdf"
wait_for "Entrar com Opcao:"
keys "X"
wait_for "Tem certeza"
keys "S"
for _ in $(seq 100); do [ -s "$WORK/exit" ] && break; sleep 0.1; done
[ "$(cat "$WORK/exit" 2>/dev/null)" = "0" ] || fail "the program did not end with status 0"
expect_pages "\"P\", plain" "$FIXTURES/plain.prn" "$CUPS_DIR/text.pdf" 6 1 A4

# 2. The condensed listing and the 99 channels through the command; the
#    same 99 channels on a queue whose own paper is Letter.
cases=(
  "FROTA.DAT trp520text text.pdf 4.2007 1 A4"
  "FULL99.DAT trp520text text.pdf 6 2 A4"
  "FULL99.DAT trp520letter letter.pdf 6 3 letter"
)
for c in "${cases[@]}"; do
  read -r file queue pdf pitch pages paper <<<"$c"
  raw_listing "$file" "$file.prn"
  rm -f "$CUPS_DIR/$pdf"
  (cd "$WORK" && "$BIN" print "$file" --printer "text:$queue") || fail "trp520 print $file --printer text:$queue: $?"
  wait_job "$CUPS_DIR/$pdf"
  expect_pages "$file on $queue" "$WORK/$file.prn" "$CUPS_DIR/$pdf" "$pitch" "$pages" "$paper"
done

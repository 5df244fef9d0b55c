#!/usr/bin/env bash
# trp520.exe under wine prints plain-text listings (--printer text:NAME)
# through the Windows printer API onto the CUPS queues of
# tools/cups-setup.sh, which wine offers as Windows printers: the pages
# that land in the queue's file must be the listing's lines, whole and in
# order, on A4 (asked for also of the queue whose own paper is Letter).
# (A condensed listing is left out: pdftotext reads fewer empty lines off
# the pages wine's PostScript driver makes of it than the lines' places
# hold.)
# Usage: text_printer.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR   (77: skipped)
set -euo pipefail
exe=$(realpath "$1")/trp520.exe
native=$(realpath "$2")/trp520
root=$(cd "$(dirname "$0")/../.." && pwd)
cups_dir=${TRP520_CUPS_DIR:-/tmp/trp520-cups}
[ -f "$exe" ] || { echo "SKIP: $exe is not built (make windows)"; exit 77; }
[ -x "$native" ] || { echo "SKIP: the native build is missing"; exit 77; }
for tool in python3 pdftotext pdfinfo qpdf fix-qdf lp lpstat; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed (python3, poppler-utils, qpdf, cups-client)"; exit 77; }
done
[ "$(id -u)" -eq 0 ] || { echo "SKIP: setting up the CUPS queues needs root"; exit 77; }
out=$(TRP520_CUPS_DIR=$cups_dir bash "$root/tools/cups-setup.sh" --no-install 2>&1) ||
  { echo "SKIP: CUPS cannot run here: $out"; exit 77; }
lpstat -p trp520text >/dev/null 2>&1 && lpstat -p trp520letter >/dev/null 2>&1 ||
  { echo "SKIP: no text queues"; exit 77; }
WINE_WORK=$(mktemp -d)
work=$WINE_WORK
: "${work:?}"
. "$(dirname "$0")/lib.bash"
trap 'wine_stop; rm -rf "$work"' EXIT
wine_init
fixtures=$root/tests/fixtures/report
cp "$fixtures/plain.dat" "$work/B20.DAT"
cp "$fixtures/full.dat" "$work/FULL99.DAT"
cd "$work"
# FILE QUEUE PDF PITCH PAGES: the pages of FILE printed on QUEUE.
cases=(
  "B20.DAT trp520text text.pdf 6 1"
  "FULL99.DAT trp520letter letter.pdf 6 2"
)
for c in "${cases[@]}"; do
  read -r file queue pdf pitch pages <<<"$c"
  "$native" print "$file" --printer "$file.prn" || { echo "FAIL: the native trp520 print $file into a file"; exit 1; }
  rm -f "$cups_dir/$pdf"
  status=0
  timeout 120 "$WINE" "$exe" print "$file" --printer "text:$queue" </dev/null || status=$?
  [ "$status" -eq 0 ] || { echo "FAIL: trp520.exe print $file --printer text:$queue: exit $status"; exit 1; }
  for _ in $(seq 300); do [ -s "$cups_dir/$pdf" ] && break; sleep 0.1; done
  [ -s "$cups_dir/$pdf" ] || { echo "FAIL: CUPS wrote no pages for $queue (lpstat: $(lpstat -o | head -3))"; exit 1; }
  info=$(pdfinfo "$cups_dir/$pdf")
  grep -q "^Pages: *$pages\$" <<<"$info" || { echo "FAIL: $file on $queue: not $pages pages: $(grep Pages <<<"$info")"; exit 1; }
  grep -q "^Page size:.*(A4)" <<<"$info" || { echo "FAIL: $file on $queue: not A4: $(grep 'Page size' <<<"$info")"; exit 1; }
  python3 "$root/tests/support/pdf_pages.py" "$cups_dir/$pdf" "$pitch" >pages.txt
  said=$(python3 "$root/tests/support/listing_pages.py" "$file.prn" pages.txt) ||
    { echo "FAIL: $file on $queue: $said"; exit 1; }
  echo "ok: $file on $queue: $said"
done
# A printer Windows does not know: not ready, and why in Windows' words.
status=0
err=$(timeout 120 "$WINE" "$exe" print B20.DAT --printer "text:nenhuma" </dev/null 2>&1 >/dev/null | tr -d '\r') || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: a printer that does not exist: exit $status"; exit 1; }
grep -qF "a impressora nenhuma nao existe ou nao aceitou o trabalho" <<<"$err" ||
  { echo "FAIL: a printer that does not exist: $err"; exit 1; }
echo "ok: a printer that does not exist: exit 1, $(tail -1 <<<"$err")"
echo "PASS: trp520.exe printed text listings through the Windows printer API"

#!/usr/bin/env bash
# What the real binary maps when it starts: the data commands and
# --version load neither libharu nor the image and compression libraries
# it brings (libpng, zlib); a listing printed as a PDF opens libharu then,
# and the PDF is written. The dynamic loader says what it loads
# (LD_DEBUG=files).
# Usage: lazy_libraries.sh TRP520 BUILD_DIR   (exit 77 where no PDF is built)
set -euo pipefail
trp520=$(realpath "$1")
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
: "${work:?}"  # files are written and removed under it
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$src/tests/fixtures/report/full.dat" FULL.DAT
cp "$src/tests/fixtures/report/plain.dat" PLAIN.DAT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The libraries the loader opens for one run of the program.
# (Its exit status is not looked at: diff exits 1 for files that differ.)
loaded() {
  { LD_DEBUG=files "$trp520" "$@" 2>&1 >/dev/null || true; } |
    sed -n 's/.*file=\([^ ]*\) .*generating link map.*/\1/p' | sort -u
}

"$trp520" print FULL.DAT --printer probe.pdf >/dev/null 2>&1 || true
[ -s probe.pdf ] || { echo "this build writes no PDF: nothing to check"; exit 77; }
rm -f probe.pdf

while IFS= read -r args; do
  # shellcheck disable=SC2086  # the words of each line are the arguments
  libs=$(loaded $args)
  if grep -E 'libhpdf|libpng|libz\.' <<<"$libs"; then fail "trp520 $args loads: $(tr '\n' ' ' <<<"$libs")"; fi
done <<'CASES'
--version
show FULL.DAT
show --words FULL.DAT
export FULL.DAT
diff FULL.DAT PLAIN.DAT
help
CASES

libs=$(loaded print FULL.DAT --printer listagem.pdf)
grep -q libhpdf <<<"$libs" || fail "print to a PDF did not open libharu: $(tr '\n' ' ' <<<"$libs")"
[ "$(head -c 5 listagem.pdf)" = "%PDF-" ] || fail "print to a PDF wrote no PDF"
echo "lazy libraries: ok"

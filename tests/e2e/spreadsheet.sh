# A channel table that went through a spreadsheet set up for Brazil: an
# .ods made here (numbers as number cells, modes and options as text),
# saved as CSV by LibreOffice Calc in the pt-BR locale (";", decimal
# comma, the zeros of "450,0000" and "012" dropped, text in quotes, LF),
# imports without an error and gives the data set it came from.
# LibreOffice is installed for it (as root, tools/deps.sh spreadsheet);
# where it cannot be, the script says why and is skipped.
set -euo pipefail
BIN=$(realpath "$1")
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
FIXTURES=$ROOT/tests/fixtures/report
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
command -v python3 >/dev/null || skip "python3 is not installed"

if ! command -v soffice >/dev/null; then
  [ "$(id -u)" -eq 0 ] || skip "LibreOffice is not installed (as root: bash tools/deps.sh spreadsheet)"
  log=$(bash "$ROOT/tools/deps.sh" spreadsheet </dev/null 2>&1) || skip "libreoffice-calc-nogui cannot be installed: $(printf '%s\n' "$log" | tail -n 1)"
  command -v soffice >/dev/null || skip "libreoffice-calc-nogui gave no soffice"
fi

W=$(mktemp -d "${TMPDIR:-/tmp}/trp520-sheet-XXXXXX")
: "${W:?}"  # everything is written under it
trap 'rm -rf "$W"' EXIT
cd "$W"
cp "$FIXTURES/compressed.dat" FROTA.DAT

# The plan as a spreadsheet: the table of FROTA.DAT in the "en" dialect
# read by Python's csv module, each number a number cell.
"$BIN" export FROTA.DAT --dialect en -o plano-en.csv
python3 - plano-en.csv plano.ods <<'PY'
import csv, sys, zipfile
from xml.sax.saxutils import escape
src, out = sys.argv[1:3]
rows = list(csv.reader(open(src, newline="", encoding="utf-8")))

def cell(v, header):
    if not header:
        try:
            float(v)
            return ('<table:table-cell office:value-type="float" office:value="%s">'
                    "<text:p>%s</text:p></table:table-cell>" % (v, v))
        except ValueError:
            pass
    return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % escape(v)

body = "".join("<table:table-row>%s</table:table-row>" % "".join(cell(v, i == 0) for v in r)
               for i, r in enumerate(rows))
content = ('<?xml version="1.0" encoding="UTF-8"?>'
           '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
           ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
           ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">'
           '<office:body><office:spreadsheet><table:table table:name="Canais">%s</table:table>'
           "</office:spreadsheet></office:body></office:document-content>" % body)
manifest = ('<?xml version="1.0" encoding="UTF-8"?>'
            '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">'
            '<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
            '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
            "</manifest:manifest>")
with zipfile.ZipFile(out, "w") as z:
    z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
    z.writestr("META-INF/manifest.xml", manifest, zipfile.ZIP_DEFLATED)
    z.writestr("content.xml", content, zipfile.ZIP_DEFLATED)
PY

# A profile of its own, with the locale of Brazil (Tools > Options >
# Language Settings > Locale setting), so no desktop setting counts.
mkdir -p profile/user
cat >profile/user/registrymodifications.xcu <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>pt-BR</value></prop></item>
</oor:items>
XCU
# CSV as Calc saves it: ";" (59), '"' (34), UTF-8 (76), from line 1.
timeout 120 soffice "-env:UserInstallation=file://$W/profile" --headless --norestore \
  --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1' --outdir out plano.ods >soffice.log 2>&1 \
  || fail "soffice could not convert plano.ods: $(cat soffice.log)"
[ -s out/plano.csv ] || fail "soffice wrote no out/plano.csv: $(cat soffice.log)"
grep -q '^2;450,0125;455,0125;"CPD";23;' out/plano.csv || fail "not the Brazilian CSV of Calc: $(sed -n 3p out/plano.csv)"

"$BIN" import out/plano.csv --base FROTA.DAT -o NOVO.DAT 2>err || fail "import: $(cat err)"
status=0
"$BIN" diff FROTA.DAT NOVO.DAT >diff.out || status=$?
[ "$status" = 0 ] || fail "the imported data set differs: $(cat diff.out)"
echo "PASS spreadsheet"

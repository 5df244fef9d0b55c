#!/usr/bin/env bash
# Installs the spreadsheet the CSV test opens exports in and writes CSV
# with (LibreOffice Calc without its desktop parts, Debian's
# libreoffice-calc-nogui), unless it is there already. Only the tests use
# it; the program never does.
#
#   bash tools/spreadsheet-setup.sh
#
# Needs root to install. Exits non-zero with the reason on stderr when it
# cannot be installed; the test then skips with that message.
set -euo pipefail

fail() { echo "spreadsheet-setup: $*" >&2; exit 1; }

command -v soffice >/dev/null && exit 0
[ "$(id -u)" -eq 0 ] || fail "needs root (to install libreoffice-calc-nogui)"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq </dev/null >/dev/null
apt-get install -y -qq --no-install-recommends libreoffice-calc-nogui </dev/null >/dev/null \
  || fail "could not install libreoffice-calc-nogui"
command -v soffice >/dev/null || fail "libreoffice-calc-nogui gave no soffice"

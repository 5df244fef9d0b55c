#!/usr/bin/env bash
# Sets up a local print spooler for the end-to-end printing test: installs
# CUPS if it is missing (unless --no-install), adds a backend that prints
# into a file, starts the scheduler if it is not running, and creates the
# raw queue "trp520test" that prints into $TRP520_CUPS_DIR/out.prn (each
# job replaces the file).
#
#   bash tools/cups-setup.sh [--no-install]
#
# Needs root. Prints the output file's path on success; exits non-zero with
# the reason on stderr when the spooler cannot be made to run.
set -euo pipefail

QUEUE=trp520test
DIR=${TRP520_CUPS_DIR:-/tmp/trp520-cups}
OUT=$DIR/out.prn
FILES_CONF=/etc/cups/cups-files.conf
install=1
[ "${1:-}" = "--no-install" ] && install=0

fail() { echo "cups-setup: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "needs root (to install and configure CUPS)"

if ! command -v cupsd >/dev/null || ! command -v lp >/dev/null || ! command -v lpadmin >/dev/null; then
  [ $install -eq 1 ] || fail "CUPS is not installed (packages cups cups-client cups-bsd)"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq </dev/null >/dev/null
  apt-get install -y -qq --no-install-recommends cups cups-client cups-bsd </dev/null >/dev/null \
    || fail "could not install cups cups-client cups-bsd"
fi
[ -f "$FILES_CONF" ] || fail "$FILES_CONF is missing"

# CUPS does not write raw jobs to file:// devices (a file device needs a
# filter in between), so the queue prints through a small backend of our
# own that copies each job, byte for byte, into the file named by its URI.
# The file appears whole: it is written beside the target and renamed.
BACKEND_DIR=$(cups-config --serverbin 2>/dev/null || echo /usr/lib/cups)/backend
[ -d "$BACKEND_DIR" ] || fail "no CUPS backend directory at $BACKEND_DIR"
cat >"$BACKEND_DIR/trp520file" <<'BACKEND'
#!/bin/sh
# CUPS backend: trp520file:/path copies the job into /path.
if [ $# -eq 0 ]; then
  echo 'file trp520file "Unknown" "Copy of the job in a file (trp520 tests)"'
  exit 0
fi
out=${DEVICE_URI#trp520file:}
case $out in /*) ;; *) echo "ERROR: trp520file needs an absolute path" >&2; exit 1 ;; esac
if [ -n "$6" ]; then exec <"$6"; fi
cat >"$out.part" && mv -f "$out.part" "$out"
BACKEND
# Mode 0755: CUPS runs the backend as its unprivileged user, not as root.
chmod 0755 "$BACKEND_DIR/trp520file"

running() { lpstat -r 2>/dev/null | grep -q "is running"; }
if ! running; then
  mkdir -p /run/cups
  cupsd || fail "cupsd would not start"
  for _ in $(seq 50); do running && break; sleep 0.1; done
fi
running || fail "the CUPS scheduler is not answering"

# The file is written by the scheduler's own user (not a sticky directory:
# the rename must be allowed).
LP_USER=$(awk '$1 == "User" { print $2 }' "$FILES_CONF" | tail -n 1)
mkdir -p "$DIR"
if chown "${LP_USER:-lp}" "$DIR" 2>/dev/null; then chmod 0755 "$DIR"; else chmod 0777 "$DIR"; fi
rm -f "$OUT" "$OUT.part"

# A raw queue: the bytes reach the file exactly as the program sends them.
# "-m raw" is deprecated on newer CUPS (a queue without a model is raw).
lpadmin -x "$QUEUE" 2>/dev/null || true
lpadmin -p "$QUEUE" -E -v "trp520file:$OUT" -m raw 2>/dev/null \
  || lpadmin -p "$QUEUE" -E -v "trp520file:$OUT" \
  || fail "lpadmin could not create the queue $QUEUE"
cupsenable "$QUEUE" 2>/dev/null || true
cupsaccept "$QUEUE" 2>/dev/null || true
lpstat -p "$QUEUE" >/dev/null 2>&1 || fail "queue $QUEUE does not show up"
echo "$OUT"

#!/usr/bin/env bash
# Sets up a local print spooler for the end-to-end printing tests: installs
# CUPS and cups-filters if they are missing (unless --no-install), adds a
# backend that prints into a file, starts the scheduler if it is not
# running, and creates the queues (each job replaces its file):
#   trp520test    raw: the job's bytes as they came, into $TRP520_CUPS_DIR/out.prn
#   trp520text    an office printer that takes PDF, A4 by default: a text job
#                 goes through the distribution's filters (cups-filters'
#                 texttopdf, pdftopdf) and its pages land in .../text.pdf
#   trp520letter  the same with Letter paper by default, into .../letter.pdf
# The text queues are made only where texttopdf is installed.
#
#   bash tools/cups-setup.sh [--no-install]
#
# Needs root. Prints the raw queue's output file's path on success (its
# last line); exits non-zero with the reason on stderr when the spooler
# cannot be made to run.
set -euo pipefail

QUEUE=trp520test
DIR=${TRP520_CUPS_DIR:-/tmp/trp520-cups}
OUT=$DIR/out.prn
FILES_CONF=/etc/cups/cups-files.conf
install=1
[ "${1:-}" = "--no-install" ] && install=0

fail() { echo "cups-setup: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "needs root (to install and configure CUPS)"

FILTER_DIR=$(cups-config --serverbin 2>/dev/null || echo /usr/lib/cups)/filter
if ! command -v cupsd >/dev/null || ! command -v lp >/dev/null || ! command -v lpadmin >/dev/null \
   || [ ! -x "$FILTER_DIR/texttopdf" ]; then
  if [ $install -eq 1 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq </dev/null >/dev/null
    apt-get install -y -qq --no-install-recommends cups cups-client cups-bsd cups-filters </dev/null >/dev/null \
      || fail "could not install cups cups-client cups-bsd cups-filters"
  fi
  command -v cupsd >/dev/null && command -v lp >/dev/null && command -v lpadmin >/dev/null \
    || fail "CUPS is not installed (packages cups cups-client cups-bsd)"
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

# The office printers: a printer description that takes PDF pages as they
# come ("-": no filter of its own), so CUPS picks its own filters for a
# text job and the backend gets the pages they made. Margins as a generic
# office printer's.
text_queue() {
  local queue=$1 paper=$2 out=$3 ppd
  ppd=$(mktemp "${TMPDIR:-/tmp}/trp520-ppd-XXXXXX")
  cat >"$ppd" <<PPD
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TRP520PD.PPD"
*Manufacturer: "trp520"
*Product: "(trp520 test printer)"
*ModelName: "trp520 test printer"
*ShortNickName: "trp520 test printer"
*NickName: "trp520 test printer, PDF pages"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*cupsVersion: 2.4
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: $paper
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: $paper
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: $paper
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea Letter/Letter: "18 36 594 756"
*DefaultPaperDimension: $paper
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/Letter: "612 792"
PPD
  rm -f "$out" "$out.part"
  lpadmin -x "$queue" 2>/dev/null || true
  lpadmin -p "$queue" -E -v "trp520file:$out" -P "$ppd" 2>/dev/null \
    || { rm -f "$ppd"; fail "lpadmin could not create the queue $queue"; }
  rm -f "$ppd"
  cupsenable "$queue" 2>/dev/null || true
  cupsaccept "$queue" 2>/dev/null || true
  lpstat -p "$queue" >/dev/null 2>&1 || fail "queue $queue does not show up"
}
if [ -x "$FILTER_DIR/texttopdf" ]; then
  text_queue trp520text A4 "$DIR/text.pdf"
  text_queue trp520letter Letter "$DIR/letter.pdf"
else
  echo "cups-setup: cups-filters (texttopdf) is not installed: no text queues" >&2
fi
echo "$OUT"

#!/usr/bin/env bash
# Checks the Debian packages the build and the tests need. As root it
# installs what is missing; otherwise it prints the exact install line.
#   bash tools/deps.sh               the build, the tests, the fuzzers
#   bash tools/deps.sh spreadsheet   LibreOffice Calc without its desktop
#                                    parts, for the spreadsheet test alone
set -euo pipefail
if [ "${1:-}" = spreadsheet ]; then
  PACKAGES=(libreoffice-calc-nogui)
else
  PACKAGES=(g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
            libncurses-dev libhpdf-dev tmux cups cups-client cups-bsd cups-filters
            poppler-utils qpdf clang)
  # The clang runtime (libFuzzer, the sanitizers) of the clang++ the fuzzers
  # are built with: the package of its version once it is installed, until
  # then the unversioned one that goes with the release's default clang.
  clang_major=$(clang++ -dumpversion 2>/dev/null | cut -d. -f1 || true)
  if [ -n "$clang_major" ]; then
    PACKAGES+=("libclang-rt-$clang_major-dev")
  else
    PACKAGES+=(libclang-rt-dev)
  fi
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq </dev/null
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
else
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

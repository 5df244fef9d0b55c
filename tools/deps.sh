#!/usr/bin/env bash
# Checks the Debian packages the build and the tests need. As root it
# installs what is missing; otherwise it prints the exact install line.
#   tools/deps.sh run        building and running the program alone (make run)
#   tools/deps.sh            the native build and its tests (make build, make test),
#                            with the pt_BR.UTF-8 locale the tests run in once more
#   tools/deps.sh windows    the cross build for Windows (make windows)
#   tools/deps.sh wine       wine, to run the Windows build's tests (make test)
#   tools/deps.sh package    the Debian package and the man page (make package)
#   tools/deps.sh spreadsheet  LibreOffice Calc without its desktop parts,
#                            for the spreadsheet test alone
# Several sets may be named at once.
set -euo pipefail
# The compiler and the two libraries the program links: ncurses and
# libharu (the PDF listings).
RUN=(g++ cmake make pkg-config libncurses-dev libhpdf-dev)
# The tests': GoogleTest and Google Benchmark, tmux for the terminal tests,
# the print spooler and the PDF readers for the printing tests, strace for
# what reaches the disk, clang for the fuzzers, the locales.
NATIVE=("${RUN[@]}" libgtest-dev libgmock-dev libbenchmark-dev tmux cups cups-client cups-bsd cups-filters
        poppler-utils qpdf strace clang locales)
# The locale of a Brazilian desktop (a decimal comma): make test runs the
# tests once more in it (make test-locale). "locales" has its sources;
# it is generated here when the system lacks it.
TEST_LOCALE=pt_BR.UTF-8
# mingw-w64 with C++ threads (the -posix compilers); the GoogleTest sources,
# which the cross build compiles for Windows itself.
WINDOWS=(cmake make g++-mingw-w64-x86-64-posix googletest)
WINE=(wine64)
# dpkg-shlibdeps (dpkg-dev) computes the .deb's dependencies; man and
# groff check the manual page. CPack writes the zip itself.
PACKAGE=(dpkg-dev man-db groff-base)
SPREADSHEET=(libreoffice-calc-nogui)

sets=("$@")
[ ${#sets[@]} -gt 0 ] || sets=(native)
PACKAGES=()
for set in "${sets[@]}"; do
  case $set in
    run) PACKAGES+=("${RUN[@]}") ;;
    native)
      PACKAGES+=("${NATIVE[@]}")
      # The clang runtime (libFuzzer, the sanitizers) of the clang++ the
      # fuzzers are built with: the package of its version once it is
      # installed, until then the unversioned one that goes with the
      # release's default clang.
      clang_major=$(clang++ -dumpversion 2>/dev/null | cut -d. -f1 || true)
      if [ -n "$clang_major" ]; then
        PACKAGES+=("libclang-rt-$clang_major-dev")
      else
        PACKAGES+=(libclang-rt-dev)
      fi
      ;;
    windows) PACKAGES+=("${WINDOWS[@]}") ;;
    wine) PACKAGES+=("${WINE[@]}") ;;
    package) PACKAGES+=("${PACKAGE[@]}") ;;
    spreadsheet) PACKAGES+=("${SPREADSHEET[@]}") ;;
    *) echo "tools/deps.sh: unknown set: $set (run, native, windows, wine, package, spreadsheet)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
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
fi

# locale -a spells the codeset "utf8".
has_test_locale() { locale -a 2>/dev/null | grep -qxF "${TEST_LOCALE%.UTF-8}.utf8"; }
case " ${sets[*]} " in
  *" native "*)
    if ! has_test_locale; then
      line="$TEST_LOCALE UTF-8"
      if [ "$(id -u)" -eq 0 ]; then
        echo "Generating the $TEST_LOCALE locale"
        # Enabled in /etc/locale.gen, so a later locale-gen keeps it.
        sed -i -E "s/^# *(${line//./\\.})\$/\\1/" /etc/locale.gen
        grep -qxF "$line" /etc/locale.gen || echo "$line" >>/etc/locale.gen
        locale-gen >/dev/null
        has_test_locale || { echo "tools/deps.sh: the $TEST_LOCALE locale could not be generated" >&2; exit 1; }
      else
        echo "The tests need the $TEST_LOCALE locale. Generate it with:" >&2
        echo "  sudo sh -c 'echo \"$line\" >>/etc/locale.gen && locale-gen'" >&2
        exit 1
      fi
    fi
    ;;
esac
exit 0

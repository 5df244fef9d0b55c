# Helpers for the scripts that run the Windows build under wine. Source it
# with WINE_WORK set to the script's temporary directory: it finds wine,
# makes a wine prefix of the test's own under it, and exits 77 (skipped)
# with a line saying why when wine is missing or cannot run a program.
# The wine server of the prefix is stopped when the script ends.
set -euo pipefail
: "${WINE_WORK:?set WINE_WORK to a temporary directory first}"

WINE=$(command -v wine64 || true)
[ -n "$WINE" ] || [ ! -x /usr/lib/wine/wine64 ] || WINE=/usr/lib/wine/wine64
[ -n "$WINE" ] || { echo "SKIP: wine64 is not installed (tools/deps.sh installs it)"; exit 77; }
WINESERVER=$(command -v wineserver || true)
[ -n "$WINESERVER" ] || [ ! -x /usr/lib/wine/wineserver ] || WINESERVER=/usr/lib/wine/wineserver
export WINEPREFIX="$WINE_WORK/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine_stop() { [ -z "$WINESERVER" ] || "$WINESERVER" -k 2>/dev/null || true; }

# Creates the prefix (a few seconds the first time); skips the test when
# wine cannot start a program at all (no 64-bit support, no /dev/shm ...).
wine_init() {
  if ! timeout 120 "$WINE" wineboot -i >"$WINE_WORK/wineboot.log" 2>&1; then
    echo "SKIP: wine cannot run here: $(tail -1 "$WINE_WORK/wineboot.log")"
    exit 77
  fi
}

# The worked example of "Data sets from scripts" in the user guide
# (docs/spreadsheets-and-scripts.md) runs as it stands there: each "$ "
# line of its console block (with the lines it continues onto) typed into
# a shell, in a fresh directory with trp520 on the PATH, and the whole
# session must read as the block reads, every line of output the
# program's own.
BIN=$(realpath "$1")
. "$(dirname "$0")/lib.bash"
command -v git >/dev/null || { echo "SKIP: git is not installed"; exit 77; }
GUIDE=$(cd "$(dirname "$0")/../.." && pwd)/docs/spreadsheets-and-scripts.md

# The first console block after the section's heading.
block=$(awk '/^## Data sets from scripts/ { in_section = 1 }
             in_section && /^```console$/ { in_block = 1; next }
             in_block && /^```$/ { exit }
             in_block { print }' "$GUIDE")
[ -n "$block" ] || fail "docs/spreadsheets-and-scripts.md: no console block under \"Data sets from scripts\""

# The session as a script: each command echoed as the block shows it, then
# run with its error output in line with its output.
mkdir -p "$E2E_DIR/bin" "$E2E_DIR/work" "$E2E_DIR/home"
ln -s "$BIN" "$E2E_DIR/bin/trp520"
script=$E2E_DIR/session.sh
# Each command sees the status of the one before ("echo $?"), not that of
# the line echoed before it.
echo 'status=0' >"$script"
command=""
while IFS= read -r line; do
  if [ -n "$command" ] || [[ $line == '$ '* ]]; then
    text=${line#'$ '}
    [ -n "$command" ] && text=$line
    printf 'printf "%%s\\n" %q\n' "$line" >>"$script"
    command+="${text%\\}"$'\n'
    if [[ $line != *\\ ]]; then
      printf '(exit $status); { %s; } 2>&1; status=$?\n' "${command//$'\n'/ }" >>"$script"
      command=""
    fi
  fi
done <<<"$block"

got=$(cd "$E2E_DIR/work" &&
  env -i PATH="$E2E_DIR/bin:/usr/bin:/bin" HOME="$E2E_DIR/home" LC_ALL="$E2E_LOCALE" \
    GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=tecnico GIT_AUTHOR_EMAIL=tecnico@oficina \
    GIT_COMMITTER_NAME=tecnico GIT_COMMITTER_EMAIL=tecnico@oficina \
    GIT_CONFIG_COUNT=1 GIT_CONFIG_KEY_0=init.defaultBranch GIT_CONFIG_VALUE_0=main \
    bash --norc --noprofile "$script")
if [ "$got" != "$block" ]; then
  echo "FAIL: the worked example of docs/spreadsheets-and-scripts.md does not run as it reads:"
  diff <(printf '%s\n' "$block") <(printf '%s\n' "$got") || true
  exit 1
fi
echo "PASS readme_examples ($(grep -c '^\$ ' <<<"$block") commands)"

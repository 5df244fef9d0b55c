# Printing with the real binary while the printer makes it wait: a spooler
# that takes the listing and never ends, and a printer device that drains
# slowly. The screen shows "... Imprimindo [...] ..." while it waits, and
# Ctrl+C ends the wait (and the program) at once, with the terminal
# restored and the spooler stopped.
BIN=$(realpath "$1")
. "$(dirname "$0")/lib.bash"
# A fake lp goes into "$E2E_DIR/bin": never into /bin.
: "${E2E_DIR:?}"
printing_files

# Prints CHEIO.DAT, waits for the progress message, then Ctrl+C.
print_and_break() {
  local what=$1
  print_full_file
  wait_for "... Imprimindo [CHEIO.DAT] ..." 3
  expect_at 12 24 "... Imprimindo [CHEIO.DAT] ..."
  sleep 1
  keys C-c
  wait_for "EXIT=130" 3
  type_line "stty -a | tr ' ' '\\n' | grep -xE 'icanon|echo' | tr '\\n' ' '; echo"
  wait_for "icanon echo" 2
  echo "ok: $what"
}

e2e_start

# 1. A spooler that takes the whole listing, then never ends.
cat >"$E2E_DIR/bin/lp" <<EOF
#!/bin/sh
echo \$\$ > '$E2E_DIR/lp.pid'
cat > /dev/null
exec sleep 120
EOF
chmod +x "$E2E_DIR/bin/lp"
type_line "PATH='$E2E_DIR/bin':\$PATH $BIN; echo EXIT=\$?"
print_and_break "spooler that never ends"
lp=$(cat "$E2E_DIR/lp.pid")
for _ in $(seq 20); do kill -0 "$lp" 2>/dev/null || break; sleep 0.1; done
kill -0 "$lp" 2>/dev/null && { kill "$lp"; fail "the spooler was left running"; }

# 2. A printer device (a named pipe) that takes 100 bytes every 0.2 s.
mkfifo "$E2E_DIR/printer"
python3 - "$E2E_DIR/printer" "$E2E_DIR/printer.ready" <<'EOF' &
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR)
fcntl.fcntl(fd, 1031, 4096)  # F_SETPIPE_SZ: the smallest pipe
open(sys.argv[2], "w").close()
end = time.time() + 60
while time.time() < end:
    os.read(fd, 100)
    time.sleep(0.2)
EOF
reader=$!
# The pipe must be small before the listing comes: a pipe of the usual
# size would take the whole listing at once.
for _ in $(seq 200); do [ -e "$E2E_DIR/printer.ready" ] && break; sleep 0.1; done
[ -e "$E2E_DIR/printer.ready" ] || fail "printer reader did not start"
keys C-l
type_line "$BIN --printer '$E2E_DIR/printer'; echo EXIT=\$?"
print_and_break "printer device that drains slowly"
kill "$reader" 2>/dev/null || true
wait "$reader" 2>/dev/null || true
echo "PASS printer_waits"

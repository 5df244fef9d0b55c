# Printing with the real binary when the printer fails in the middle of the
# listing: a printer path whose reader leaves and whose node is removed,
# and a spooler that dies after taking part of the job. Both give
# "? A impressora nao esta pronta", a key leads through the title screen
# to the main menu, and the program still leaves normally.
BIN=$(realpath "$1")
. "$(dirname "$0")/lib.bash"
# A fake lp goes into "$E2E_DIR/bin": never into /bin.
: "${E2E_DIR:?}"
printing_files

# Prints CHEIO.DAT and expects the not-ready message, then goes back to
# the main menu and leaves.
print_and_expect_not_ready() {
  local what=$1
  print_full_file
  wait_for "? A impressora nao esta pronta" 10
  expect_at 16 29 "? A impressora nao esta pronta"
  wait_for "Opcao ignorada" 2
  keys z
  past_title 3
  type_line "X"
  wait_for "Tem certeza" 2
  type_line "S"
  wait_for "EXIT=0" 3
  echo "ok: $what"
}

e2e_start

# 1. A printer path (a named pipe) whose reader takes 1000 bytes, then
#    closes it and removes the node.
mkfifo "$E2E_DIR/printer"
python3 - "$E2E_DIR/printer" "$E2E_DIR/taken" <<'EOF' &
import fcntl, os, sys
# Read and write, so the open does not wait for the program.
fd = os.open(sys.argv[1], os.O_RDWR)
fcntl.fcntl(fd, 1031, 4096)  # F_SETPIPE_SZ: the smallest pipe
open(sys.argv[2] + ".ready", "w").close()
got = b""
while len(got) < 1000:
    b = os.read(fd, 1000 - len(got))
    if not b:
        break
    got += b
os.unlink(sys.argv[1])
os.close(fd)
open(sys.argv[2], "wb").write(got)
EOF
reader=$!
for _ in $(seq 200); do [ -e "$E2E_DIR/taken.ready" ] && break; sleep 0.1; done
[ -e "$E2E_DIR/taken.ready" ] || fail "printer reader did not start"
type_line "$BIN --printer '$E2E_DIR/printer'; echo EXIT=\$?"
print_and_expect_not_ready "printer path gone mid-listing"
wait "$reader" || fail "printer reader"
head -c 100 "$E2E_DIR/taken" | grep -q "Radio Movel  TR 520/TR 510" || fail "the listing did not start"

# 2. A spooler that takes 500 bytes and is then killed.
cat >"$E2E_DIR/bin/lp" <<'EOF'
#!/bin/sh
head -c 500 > /dev/null
kill -9 $$
EOF
chmod +x "$E2E_DIR/bin/lp"
keys C-l
type_line "PATH='$E2E_DIR/bin':\$PATH $BIN; echo EXIT=\$?"
print_and_expect_not_ready "spooler killed mid-listing"
echo "PASS printer_faults"

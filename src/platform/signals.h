// The break key and the signals that end the program. The handlers only
// record the signal; key waits and serial reads check it and unwind, so
// the terminal, the serial port and any half-written file are put right
// on the way out.
#pragma once

namespace trp520::signals {

// Installs handlers for SIGINT, SIGTERM, SIGHUP and SIGQUIT (without
// SA_RESTART, so blocking calls return EINTR), and ignores SIGPIPE.
void install();
// The signal received, or 0.
int pending();

}  // namespace trp520::signals

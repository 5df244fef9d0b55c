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

// The signal that wakes a blocking read for work that is due (see
// platform/line_wake.h). It ends nothing and is not recorded.
int wakeSignal();
// Installs the wake signal's handler, which does nothing but interrupt the
// call it lands in (no SA_RESTART). Safe to call again.
void installWake();

}  // namespace trp520::signals

// The console's control events in place of the signals: Ctrl+C and
// Ctrl+Break (while the console passes them as signals, see
// CellConsole::setBreakSignal) are the break key; closing the console
// window, logging off and shutting down end the program as a hang-up.
#include "platform/signals.h"

#include <windows.h>

#include <csignal>

namespace trp520::signals {
namespace {

// The numbers POSIX gives these signals, so the exit status is the same
// (128 + the number).
constexpr int kInterrupt = 2;
constexpr int kHangUp = 1;

// The one piece of process-wide state: the handler, which the system runs
// in a thread of its own, can only talk to the program through a flag.
volatile std::sig_atomic_t g_pending = 0;

BOOL WINAPI onControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      g_pending = kInterrupt;
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      g_pending = kHangUp;
      // The process ends when this returns: give the program's own thread
      // the time to put the console and the port back and exit first.
      Sleep(4000);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void install() { SetConsoleCtrlHandler(onControl, TRUE); }

int pending() { return g_pending; }

// A blocked read of a COM port waits in slices instead (windows_serial_port.h).
int wakeSignal() { return 0; }
void installWake() {}

}  // namespace trp520::signals

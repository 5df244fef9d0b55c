#include "platform/signals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace trp520::signals {
namespace {
// The one piece of process-wide state: a signal handler can only talk to
// the program through a flag.
volatile std::sig_atomic_t g_pending = 0;
extern "C" void onSignal(int sig) { g_pending = sig; }
extern "C" void onWake(int) {}
}  // namespace

void install() {
  struct sigaction sa{};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(s, &sa, nullptr);
  struct sigaction ign{};
  ign.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ign, nullptr);
  installWake();
}

int wakeSignal() { return SIGALRM; }

void installWake() {
  struct sigaction sa{};
  sa.sa_handler = onWake;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  sigaction(wakeSignal(), &sa, nullptr);
}

int pending() { return g_pending; }

}  // namespace trp520::signals

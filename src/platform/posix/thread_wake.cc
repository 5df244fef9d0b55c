#include "platform/thread_wake.h"

#include <pthread.h>
#include <signal.h>

#include "platform/signals.h"

namespace trp520 {

static_assert(sizeof(pthread_t) <= sizeof(unsigned long long), "a thread's id fits the handle");

ThreadWake ThreadWake::ofThisThread() {
  // The wake signal only interrupts: it must never take its default action
  // (the end of the process).
  signals::installWake();
  ThreadWake w;
  w.thread_ = static_cast<unsigned long long>(pthread_self());
  return w;
}

void ThreadWake::wake() const {
  // The blocking read returns EINTR (the handler is installed without
  // SA_RESTART) and the reader looks at the signals before it reads again.
  pthread_kill(static_cast<pthread_t>(thread_), signals::wakeSignal());
}

}  // namespace trp520

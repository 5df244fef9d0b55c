#include "platform/posix/line_wake.h"

#include <signal.h>
#include <unistd.h>

#include "platform/monotonic.h"
#include "platform/signals.h"

namespace trp520 {
namespace {

itimerspec inMicros(std::int64_t us) {
  itimerspec its{};
  its.it_value.tv_sec = static_cast<time_t>(us / 1000000);
  its.it_value.tv_nsec = static_cast<long>(us % 1000000) * 1000;
  return its;
}

}  // namespace

LineWake::~LineWake() {
  if (created_) timer_delete(timer_);
}

bool LineWake::armIn(std::chrono::microseconds after) {
  const std::int64_t us = after.count() > 0 ? after.count() : 1;
  const std::int64_t now = monotonicMicros();
  if (armedUntil_ > now && armedUntil_ <= now + us) return false;
  if (!created_) {
    signals::installWake();
    // To this thread only: with the simulated radio in a thread of the
    // same process, a signal to the process could land there instead.
    sigevent ev{};
    ev.sigev_notify = SIGEV_THREAD_ID;
    ev.sigev_signo = signals::wakeSignal();
    ev._sigev_un._tid = static_cast<pid_t>(::gettid());
    if (timer_create(CLOCK_MONOTONIC, &ev, &timer_) != 0) return false;
    created_ = true;
  }
  const itimerspec its = inMicros(us);
  if (timer_settime(timer_, 0, &its, nullptr) != 0) return false;
  armedUntil_ = now + us;
  return true;
}

void LineWake::disarm() {
  if (armedUntil_ == 0) return;
  if (armedUntil_ > monotonicMicros()) {
    const itimerspec off{};
    timer_settime(timer_, 0, &off, nullptr);
  }
  armedUntil_ = 0;
}

}  // namespace trp520

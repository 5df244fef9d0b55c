// A one-shot alarm for the thread that blocks in a read of the radio's
// line. When work falls due while the line is silent (a repaint of the
// screen held back for its turn), the wake signal interrupts the read,
// which returns EINTR, and the reader does the work before reading again.
//
// Arming costs one system call and is asked for at most once per repaint
// turn, so a radio that answers at once still costs one read per
// turnaround; a wait on a silent line costs nothing until the wake.
#pragma once

#include <time.h>

#include <chrono>
#include <cstdint>

namespace trp520 {

class LineWake {
 public:
  LineWake() = default;
  ~LineWake();
  LineWake(const LineWake&) = delete;
  LineWake& operator=(const LineWake&) = delete;

  // Interrupts the calling thread's blocking call `after` from now, unless
  // a wake already set comes no later. Returns true when it set the timer
  // (a system call), false when an earlier wake stands or no timer can be
  // had.
  // REQUIRES: always called from the same thread (the one that reads).
  bool armIn(std::chrono::microseconds after);
  // No wake any more (one already delivered has done no harm).
  void disarm();

 private:
  timer_t timer_{};
  bool created_ = false;
  std::int64_t armedUntil_ = 0;  // monotonic microseconds; 0: not armed
};

}  // namespace trp520

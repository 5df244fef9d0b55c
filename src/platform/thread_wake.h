// One thread's blocking wait on a serial line, cut short from another
// thread. Ctrl+C reaches the process once, in whichever thread the system
// picks; a program with a thread per port wakes the others with this, so
// each of them sees the break (signals.h) and puts its own port back.
#pragma once

namespace trp520 {

class ThreadWake {
 public:
  // The calling thread: the one that will read a port.
  static ThreadWake ofThisThread();

  // Ends the thread's blocking read or wait early, so that it looks at the
  // break key and the signals again (a wait in slices sees them anyway).
  // Safe from any thread while that thread runs; a wake that finds it
  // between two waits does no harm, and one may wake it again.
  void wake() const;

 private:
  unsigned long long thread_ = 0;
};

}  // namespace trp520

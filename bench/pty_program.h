// A program run on a pseudo-terminal of its own, as a user's terminal
// would run it: the benchmark types keys into it, reads what it draws
// (counting the bytes), and reads its CPU time as it goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace trp520::bench {

class PtyProgram {
 public:
  struct Launch {
    std::vector<std::string> argv;
    std::vector<std::string> env;  // the whole environment
    std::string cwd;
    int rows = 25, cols = 80;
    bool stdinFromNull = false;  // a command: standard input /dev/null, output on the pty
  };
  // nullptr with `why` when no pseudo-terminal or process can be had.
  static std::unique_ptr<PtyProgram> start(const Launch& launch, std::string& why);
  // Ends the program (SIGTERM, then SIGKILL) if it still runs.
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  pid_t pid() const { return pid_; }
  void send(std::string_view keys);
  // Reads until `text` has been drawn since the last wait that found one;
  // false after `limit`.
  bool waitFor(std::string_view text, std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Reads until something is drawn (within `first`) and then nothing for
  // `quiet`: the program has answered the key. The bytes read.
  std::size_t settle(std::chrono::milliseconds first = std::chrono::seconds(2),
                     std::chrono::microseconds quiet = std::chrono::milliseconds(4));
  // Every byte drawn since the start.
  std::size_t bytesRead() const { return bytes_; }
  // The CPU time of the program (all its threads) so far, in microseconds.
  double cpuMicros() const;
  // How often the program has gone to sleep and woken so far (its
  // voluntary context switches, /proc/PID/status); -1 when unknown.
  long wakeUps() const;
  // Waits for the program to end, reading what it draws; its status
  // (as waitpid gives it), or -1 after `limit`.
  int wait(std::chrono::milliseconds limit = std::chrono::seconds(60));
  // Once wait() has reaped it: the CPU time the program took in all
  // (user and system, all its threads, from the kernel's account), in
  // microseconds.
  double exitCpuMicros() const { return exitCpu_; }

 private:
  PtyProgram() = default;
  // Reads what waits, up to `limit`; false when nothing came in time.
  bool readSome(std::chrono::microseconds limit);

  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  std::size_t bytes_ = 0;
  double exitCpu_ = 0;
  std::string seen_;  // drawn since the last waitFor that found its text
};

// The CPU time of process `pid` (all its threads) in microseconds, from
// its CPU-time clock (clock_getcpuclockid); 0 when it has gone.
double processCpuMicros(pid_t pid);

}  // namespace trp520::bench

// Another program (the print spooler's commands), started without a shell
// from an argument vector, so no character of an argument has any meaning
// but its own, and talked to through one pipe. Every wait for it is
// bounded by a deadline and ended at once by the break key (or a signal of
// platform/signals.h), and a process that does not end in time is stopped:
// none is left running or unreaped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/unique_fd.h"

namespace trp520 {

class SpawnedProcess {
 public:
  using Clock = std::chrono::steady_clock;
  // Which way the pipe goes: into the program's standard input (its
  // output goes to /dev/null), or out of its standard output (its input
  // is /dev/null). Its standard error goes to /dev/null, or with
  // `keepErrors` into a pipe of its own, kept for errors(): the screen
  // belongs to this program either way.
  enum class Pipe { ToIt, FromIt };

  // Starts args[0] (looked up in PATH unless it holds a '/') with the
  // default handling of every signal and none blocked. Returns false with
  // an errno value in `error` when it cannot be started.
  // REQUIRES: args is not empty.
  bool start(const std::vector<std::string>& args, Pipe pipe, int& error, bool keepErrors = false);
  // This program's end of the pipe: non-blocking, close-on-exec.
  int fd() const { return pipe_.get(); }
  void closePipe() { pipe_.reset(); }

  // Waits until the program ends, at most until `deadline`; with
  // `breakable`, the break key ends the wait too. True when it ended, with
  // its wait status in `status` (-1 when it could not be waited for).
  bool waitUntil(Clock::time_point deadline, bool breakable, int& status);
  // Stops a program still running (SIGTERM, then SIGKILL after two
  // seconds) and reaps it.
  void stop();

  // Reads its output until the end (the program closed it), `deadline`
  // or the break key. Returns 0, or ETIMEDOUT or EINTR with what came
  // before in `out`.
  int readAll(std::string& out, Clock::time_point deadline);

  // What it wrote to its standard error so far (with keepErrors; the
  // first kKeptErrors bytes of it).
  static constexpr std::size_t kKeptErrors = 2048;
  const std::string& errors();

  // A program still running when its owner goes is stopped.
  ~SpawnedProcess() { stop(); }
  SpawnedProcess() = default;
  SpawnedProcess(const SpawnedProcess&) = delete;
  SpawnedProcess& operator=(const SpawnedProcess&) = delete;

 private:
  void drainErrors();

  pid_t pid_ = -1;  // -1 once reaped
  UniqueFd pipe_;
  UniqueFd errors_;  // its standard error, with keepErrors
  std::string kept_;
};

}  // namespace trp520

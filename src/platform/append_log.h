// A log file that lines are added to, each one on disk before the next
// (trp520 program --log: one line per radio, so a log survives a run that
// ends badly or a power cut). Opened for appending, created when missing.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace trp520 {

class AppendLog {
 public:
  // nullptr with an error number when `path` cannot be opened for appending.
  static std::unique_ptr<AppendLog> open(const std::filesystem::path& path, int& error);
  ~AppendLog();
  AppendLog(const AppendLog&) = delete;
  AppendLog& operator=(const AppendLog&) = delete;

  // Adds `line` and a line end, and waits until they are on the disk
  // (fdatasync; FlushFileBuffers on Windows). Returns 0 or an error number.
  int add(std::string_view line);
  // A new log's first line: adds `header` (as `add` does) when the file
  // holds nothing yet, with the file locked meanwhile, so that two
  // programs starting one log at the same moment write it once. Returns
  // 0 or an error number.
  int addFirst(std::string_view header);

  // Each line is written under the file's lock, so that runs appending
  // to one log at once take turns (platform/append_log.cc); the other
  // run's lock is waited for no longer than this (2 s).
  static constexpr int kLockTries = 200;
  static constexpr std::chrono::milliseconds kLockPause{10};

 private:
  explicit AppendLog(std::FILE* f) : f_(f) {}

  // What each system does (posix/, windows/append_log.cc).
  enum class Lock { Taken, Busy, None };  // None: the file system keeps no locks
  Lock tryLock();
  void unlock();
  bool holdsNothing();
  // `line` and its line end in one write at the file's end; 0 or an error.
  int writeLine(std::string_view line);
  // On the disk; 0 or an error number.
  int sync();

  // The lock within kLockTries; whether it was had.
  bool lock();

  std::FILE* f_;
};

}  // namespace trp520

// The radio's serial port on a POSIX tty (a real port, a USB adapter or a
// pseudo-terminal): raw, 9600 baud, 8N1, CLOCAL, no RTS/CTS and no
// XON/XOFF, RTS low and DTR high, opened exclusively, with pending input
// flushed and low-latency mode asked of the driver. close() puts back the
// settings the port had before.
//
// Reads block without a time-out, as the radio's protocol wants, unless a
// read limit is set, but they wait in poll() on the port and the keyboard
// together: the break key and the signals of platform/signals.h end a
// wait at once (BreakRequested), and the wait hook lets the caller mirror
// the screen and read keys. While the keyboard is not watched (a
// transfer), a read is one blocking read(); a repaint the hook held back
// wakes it when due (platform/line_wake.h), and a read limit is the line's
// own read timer (VMIN 0, VTIME), so a limited read still costs one
// system call.
#pragma once

#include <termios.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/posix/line_wake.h"
#include "platform/serial_port.h"
#include "platform/terminal.h"
#include "platform/unique_fd.h"

namespace trp520 {

class PosixSerialPort final : public SerialPort {
 public:
  // System calls made on the port, for the link's benchmark.
  struct Counters {
    std::uint64_t writes = 0;
    std::uint64_t reads = 0;
    std::uint64_t polls = 0;
    std::uint64_t wakes = 0;  // timers set to show a held-back repaint
  };

  // Opens `path`. On failure returns nullptr with an error number in
  // `error` and a plain sentence in `why`. `terminal` (may be null) is the
  // keyboard watched while a read waits, and its break check.
  static std::unique_ptr<PosixSerialPort> open(const std::string& path, Terminal* terminal, int& error,
                                               std::string& why);
  ~PosixSerialPort() override;
  PosixSerialPort(const PosixSerialPort&) = delete;
  PosixSerialPort& operator=(const PosixSerialPort&) = delete;

  int write(std::string_view bytes) override;
  int readChar() override;
  void close() override;
  void setWaitHook(WaitHook hook) override { hook_ = std::move(hook); }
  void setKeyboardWatch(bool watch) override;
  void setReadLimit(std::chrono::milliseconds limit) override { limit_ = limit; }
  std::string failureNote() const override { return note_; }

  const Counters& counters() const { return counters_; }
  bool isOpen() const { return static_cast<bool>(fd_); }

 private:
  PosixSerialPort(UniqueFd fd, std::string path, const termios& saved, Terminal* terminal);
  void checkBreak();
  // The error number for a failed call, noting why; a port that went away
  // is "device unavailable", never the skippable input/output error.
  int failure(int errnoValue, const char* what);
  int vanished(const char* how);

  UniqueFd fd_;
  std::string path_;
  termios saved_;
  Terminal* terminal_;
  WaitHook hook_;
  // Interrupts a blocking read when the hook's held-back repaint is due.
  LineWake wake_;
  bool watchKeyboard_ = true;
  // Reads of a blocking descriptor, used while the keyboard is not watched.
  int readBlocking();
  // One read of the line: its first character, minus an error number, or
  // kNothingYet when a signal or an empty non-blocking read came first, or
  // kTimerRanOut when the line's read timer (VTIME) ended a silent read.
  static constexpr int kNothingYet = -100000;
  static constexpr int kTimerRanOut = -100001;
  int readOnce();
  // The line's read timer, in tenths of a second (0: none, VMIN 1).
  void useReadTimer(int tenths);
  std::chrono::milliseconds limit_{0};
  int readTimer_ = 0;
  bool gone_ = false;
  std::string note_;
  unsigned char buf_[64];
  int pos_ = 0, len_ = 0;
  Counters counters_;
};

// The error number for a port that cannot be opened (errno `e`).
int serialOpenErrorNumber(int e);
// One plain sentence on why `path` cannot be opened; for permission
// problems it names the group that owns the device.
std::string describeSerialOpenFailure(const std::string& path, int e);
// What follows "permission denied" for a device of `mode` (its permission
// bits) owned by `owner` and `group`, for a user who is or is not in
// `group`: joining the group is advised only where the group may read and
// write the device.
std::string serialPermissionHint(unsigned mode, const std::string& owner, const std::string& group, bool inGroup);

}  // namespace trp520

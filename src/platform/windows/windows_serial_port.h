// The radio's serial port on Windows: a COM port (\\.\COMn) opened
// exclusively, 9600 baud, 8N1, no RTS/CTS, DSR/DTR or XON/XOFF flow
// control, DTR on and RTS off, pending input purged. close() puts back
// the settings the port had before.
//
// Reads block without a time-out, as the radio's protocol wants, unless a
// read limit is set: one overlapped read of one character stays pending
// until the radio answers, and the wait for it is taken in slices, between
// which the break key (platform/signals.h) ends the wait (BreakRequested),
// a read limit that has run out ends it (the read stays pending for the
// next one), and the wait hook mirrors the screen and, while the keyboard
// is watched, reads keys. A
// turnaround costs one write and one read. A port that goes away (a USB
// adapter unplugged) is reported as unavailable (68), never as the
// skippable 57.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/serial_port.h"
#include "platform/terminal.h"

namespace trp520 {

class WindowsSerialPort final : public SerialPort {
 public:
  // nullptr with an error number in `error` and a plain sentence in `why`.
  static std::unique_ptr<WindowsSerialPort> open(const std::string& name, Terminal* terminal, int& error,
                                                 std::string& why);
  ~WindowsSerialPort() override;
  WindowsSerialPort(const WindowsSerialPort&) = delete;
  WindowsSerialPort& operator=(const WindowsSerialPort&) = delete;

  int write(std::string_view bytes) override;
  int readChar() override;
  void close() override;
  void setWaitHook(WaitHook hook) override { hook_ = std::move(hook); }
  void setKeyboardWatch(bool watch) override { watchKeyboard_ = watch; }
  void setReadLimit(std::chrono::milliseconds limit) override { limit_ = limit; }
  std::string failureNote() const override { return note_; }

 private:
  WindowsSerialPort(HANDLE h, std::string name, const DCB& saved, const COMMTIMEOUTS& savedTimeouts,
                    Terminal* terminal);
  void checkBreak();
  // Waits for an overlapped operation in slices (see above), until
  // `deadline` (GetTickCount64; 0: none).
  enum class Waited { Done, Failed, TimedOut };  // Failed: GetLastError() says why
  Waited await(OVERLAPPED& o, DWORD& done, ULONGLONG deadline);
  int failure(DWORD code, const char* what);
  int vanished(const std::string& how);

  HANDLE h_;
  std::string name_;
  DCB saved_;
  COMMTIMEOUTS savedTimeouts_;
  Terminal* terminal_;
  WaitHook hook_;
  bool watchKeyboard_ = true;
  std::chrono::milliseconds limit_{0};
  bool gone_ = false;
  std::string note_;
  OVERLAPPED readOp_{};
  OVERLAPPED writeOp_{};
  bool readPending_ = false;
  unsigned char readByte_ = 0;
};

// The error number for a port that cannot be opened (a Windows error code).
int comOpenErrorNumber(unsigned long code);
// One plain sentence on why the port `name` cannot be opened.
std::string describeComOpenFailure(const std::string& name, unsigned long code);

}  // namespace trp520

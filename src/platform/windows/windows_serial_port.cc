#include "platform/windows/windows_serial_port.h"

#include <algorithm>

#include "platform/error_numbers.h"
#include "platform/signals.h"
#include "platform/windows/com_port_name.h"
#include "platform/windows/wide_text.h"

namespace trp520 {
namespace {

// How often a silent wait looks at the break key and runs the wait hook.
constexpr DWORD kSliceMillis = 50;

// Errors of a port whose device has gone (a USB adapter pulled out).
bool isVanished(DWORD code) {
  switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_BAD_COMMAND:
    case ERROR_GEN_FAILURE:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEVICE_REMOVED:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_HANDLE:
    case ERROR_OPERATION_ABORTED:
    case ERROR_BROKEN_PIPE: return true;
    default: return false;
  }
}

}  // namespace

int comOpenErrorNumber(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_GEN_FAILURE: return err::kDeviceUnavailable;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_PARAMETER: return err::kBadFileName;
    default: return err::kPathFileAccess;  // in use, ... (never the skippable 57)
  }
}

std::string describeComOpenFailure(const std::string& name, unsigned long code) {
  const std::string head = "cannot open the serial port " + name + ": ";
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DEV_NOT_EXIST:
      return head + "it does not exist (is the cable's adapter plugged in? trp520 --list-ports shows the serial ports)";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY: return head + "it is in use by another program";
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED: return head + "it is not a serial port";
    default: return head + win::errorText(code);
  }
}

std::unique_ptr<WindowsSerialPort> WindowsSerialPort::open(const std::string& name, Terminal* terminal, int& error,
                                                           std::string& why) {
  auto fail = [&](DWORD code) -> std::unique_ptr<WindowsSerialPort> {
    error = comOpenErrorNumber(code);
    why = describeComOpenFailure(name, code);
    return nullptr;
  };
  const std::optional<std::wstring> path = win::widen(win::comDevicePath(name));
  if (!path || path->empty()) return fail(ERROR_INVALID_NAME);
  // No sharing: a second program cannot open the port while we hold it.
  HANDLE h = CreateFileW(path->c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail(GetLastError());
  DCB saved{};
  saved.DCBlength = sizeof saved;
  COMMTIMEOUTS savedTimeouts{};
  if (GetFileType(h) != FILE_TYPE_CHAR || !GetCommState(h, &saved) || !GetCommTimeouts(h, &savedTimeouts)) {
    CloseHandle(h);
    return fail(ERROR_NOT_SUPPORTED);
  }
  DCB d = saved;
  d.BaudRate = CBR_9600;
  d.ByteSize = 8;
  d.Parity = NOPARITY;
  d.StopBits = ONESTOPBIT;
  d.fBinary = TRUE;
  d.fParity = FALSE;
  d.fOutxCtsFlow = FALSE;
  d.fOutxDsrFlow = FALSE;
  d.fDsrSensitivity = FALSE;
  d.fOutX = FALSE;
  d.fInX = FALSE;
  d.fErrorChar = FALSE;
  d.fNull = FALSE;
  d.fAbortOnError = FALSE;
  // Programming cables of this kind draw their level converter's supply
  // from DTR, so it is raised; RTS stays low, which the radio's side of
  // the cable expects.
  d.fDtrControl = DTR_CONTROL_ENABLE;
  d.fRtsControl = RTS_CONTROL_DISABLE;
  if (!SetCommState(h, &d)) {
    const DWORD e = GetLastError();
    CloseHandle(h);
    return fail(e);
  }
  // No time-outs: a read of one character waits until it comes (the wait
  // itself is taken in slices), a write until it has gone out.
  COMMTIMEOUTS t{};
  SetCommTimeouts(h, &t);
  // A port without modem lines (a virtual one) refuses these: the state
  // above asked for the same.
  EscapeCommFunction(h, SETDTR);
  EscapeCommFunction(h, CLRRTS);
  PurgeComm(h, PURGE_RXCLEAR | PURGE_RXABORT);
  return std::unique_ptr<WindowsSerialPort>(new WindowsSerialPort(h, name, saved, savedTimeouts, terminal));
}

WindowsSerialPort::WindowsSerialPort(HANDLE h, std::string name, const DCB& saved, const COMMTIMEOUTS& savedTimeouts,
                                     Terminal* terminal)
    : h_(h), name_(std::move(name)), saved_(saved), savedTimeouts_(savedTimeouts), terminal_(terminal) {
  readOp_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  writeOp_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

WindowsSerialPort::~WindowsSerialPort() {
  close();
  CloseHandle(readOp_.hEvent);
  CloseHandle(writeOp_.hEvent);
}

void WindowsSerialPort::close() {
  if (h_ == INVALID_HANDLE_VALUE) return;
  if (readPending_) {
    CancelIoEx(h_, nullptr);
    DWORD n = 0;
    GetOverlappedResult(h_, &readOp_, &n, TRUE);
    readPending_ = false;
  }
  if (!gone_) {
    // The last record still leaves at 9600 baud before the old settings
    // come back.
    FlushFileBuffers(h_);
    SetCommState(h_, &saved_);
    SetCommTimeouts(h_, &savedTimeouts_);
  }
  CloseHandle(h_);
  h_ = INVALID_HANDLE_VALUE;
}

void WindowsSerialPort::checkBreak() {
  if (int sig = signals::pending()) throw BreakRequested{sig};
  if (terminal_ != nullptr) terminal_->checkBreak();
}

int WindowsSerialPort::vanished(const std::string& how) {
  gone_ = true;
  note_ = "the serial port " + name_ + " went away during the exchange (" + how + ")";
  return err::kDeviceUnavailable;
}

int WindowsSerialPort::failure(DWORD code, const char* what) {
  if (isVanished(code)) return vanished(win::errorText(code));
  note_ = std::string(what) + " on the serial port " + name_ + " failed: " + win::errorText(code);
  return err::kDeviceIo;
}

WindowsSerialPort::Waited WindowsSerialPort::await(OVERLAPPED& o, DWORD& done, ULONGLONG deadline) {
  for (;;) {
    DWORD slice = kSliceMillis;
    if (deadline != 0) {
      const ULONGLONG now = GetTickCount64();
      if (now >= deadline) return Waited::TimedOut;
      slice = static_cast<DWORD>(std::min<ULONGLONG>(slice, deadline - now));
    }
    if (hook_) {
      // Mirrors the screen (held back to every few tens of milliseconds);
      // a change held back is shown when due, however silent the line.
      const auto due = hook_(false);
      if (due.count() > 0) slice = std::min<DWORD>(slice, static_cast<DWORD>((due.count() + 999) / 1000));
      if (watchKeyboard_ && terminal_ != nullptr && terminal_->keyWaiting()) hook_(true);
    }
    const DWORD w = WaitForSingleObject(o.hEvent, slice);
    if (w == WAIT_OBJECT_0) return GetOverlappedResult(h_, &o, &done, FALSE) != 0 ? Waited::Done : Waited::Failed;
    if (w != WAIT_TIMEOUT) return Waited::Failed;
    // The operation stays pending across a break: the next read takes it up.
    checkBreak();
  }
}

int WindowsSerialPort::write(std::string_view bytes) {
  if (h_ == INVALID_HANDLE_VALUE) return err::kBadFileNameOrNumber;
  // A line that takes nothing for as long as a read may wait is as silent.
  const ULONGLONG deadline = limit_.count() > 0 ? GetTickCount64() + static_cast<ULONGLONG>(limit_.count()) : 0;
  while (!bytes.empty()) {
    checkBreak();
    ResetEvent(writeOp_.hEvent);
    DWORD n = 0;
    if (!WriteFile(h_, bytes.data(), static_cast<DWORD>(bytes.size()), &n, &writeOp_)) {
      const DWORD e = GetLastError();
      if (e != ERROR_IO_PENDING) return failure(e, "writing");
      const Waited w = await(writeOp_, n, deadline);
      if (w == Waited::TimedOut) {
        CancelIoEx(h_, &writeOp_);
        GetOverlappedResult(h_, &writeOp_, &n, TRUE);
        return err::kDeviceTimeout;
      }
      if (w == Waited::Failed) return failure(GetLastError(), "writing");
    }
    bytes.remove_prefix(n);
  }
  return 0;
}

int WindowsSerialPort::readChar() {
  if (h_ == INVALID_HANDLE_VALUE) return -err::kBadFileNameOrNumber;
  const ULONGLONG deadline = limit_.count() > 0 ? GetTickCount64() + static_cast<ULONGLONG>(limit_.count()) : 0;
  for (;;) {
    checkBreak();
    DWORD n = 0;
    if (!readPending_) {
      ResetEvent(readOp_.hEvent);
      if (ReadFile(h_, &readByte_, 1, &n, &readOp_)) {
        if (n == 1) return readByte_;
        continue;
      }
      const DWORD e = GetLastError();
      if (e != ERROR_IO_PENDING) return -failure(e, "reading");
      readPending_ = true;
    }
    const Waited w = await(readOp_, n, deadline);
    if (w == Waited::TimedOut) return -err::kDeviceTimeout;  // the read stays pending
    if (w == Waited::Failed) {
      readPending_ = false;
      return -failure(GetLastError(), "reading");
    }
    readPending_ = false;
    if (n == 1) return readByte_;
  }
}

}  // namespace trp520

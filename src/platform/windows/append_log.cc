#include "platform/append_log.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>
#include <thread>

#include "platform/error_numbers.h"
#include "platform/windows/windows_errors.h"

namespace trp520 {
namespace {

HANDLE handleOf(std::FILE* f) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f))); }

// The log's lock for as long as it lives: other runs appending to the
// same log take turns, so that no two write at one end (on a network
// share, or under wine, appending alone is not whole). The lock is on a
// byte far past any log's end, never on the lines: Windows refuses
// writes into a region another handle holds locked. Held by the other
// run for a moment only: not waited for longer.
class LogLock {
 public:
  explicit LogLock(HANDLE file) : file_(file) {
    byte_.OffsetHigh = 0x7FFFFFFF;
    for (int tries = 0; tries < AppendLog::kLockTries && !locked_; ++tries) {
      locked_ = LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &byte_) != 0;
      if (!locked_ && GetLastError() != ERROR_LOCK_VIOLATION) break;
      if (!locked_) std::this_thread::sleep_for(AppendLog::kLockPause);
    }
  }
  ~LogLock() {
    if (locked_) UnlockFileEx(file_, 0, 1, 0, &byte_);
  }
  LogLock(const LogLock&) = delete;
  LogLock& operator=(const LogLock&) = delete;

 private:
  HANDLE file_;
  OVERLAPPED byte_{};
  bool locked_ = false;
};

// `line` and its line end in one write, straight to the handle, at the
// file's end as it is at that moment (the offset of all ones says so).
// 0 or an error number.
int writeLine(HANDLE file, std::string_view line) {
  std::string whole(line);
  whole += '\n';
  OVERLAPPED atEnd{};
  atEnd.Offset = atEnd.OffsetHigh = 0xFFFFFFFF;
  DWORD written = 0;
  if (!WriteFile(file, whole.data(), static_cast<DWORD>(whole.size()), &written, &atEnd))
    return win::fileError(GetLastError());
  return written == whole.size() ? 0 : err::kDiskFull;
}

// On the disk before the next radio.
int synced(HANDLE file, int e) {
  if (e != 0) return e;
  return FlushFileBuffers(file) ? 0 : win::fileError(GetLastError());
}

}  // namespace

std::unique_ptr<AppendLog> AppendLog::open(const std::filesystem::path& path, int& error) {
  // Appending only (no FILE_WRITE_DATA): every write goes to the file's
  // end. Read access is for the lock; other programs may read and append
  // too.
  const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | FILE_APPEND_DATA,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const int e = win::fileError(GetLastError());
    // The file is made when missing: "not found" is a folder of its path.
    error = e == err::kFileNotFound ? err::kPathNotFound : e;
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_APPEND | _O_BINARY);
  std::FILE* f = fd == -1 ? nullptr : _fdopen(fd, "ab");
  if (f == nullptr) {
    if (fd != -1) _close(fd);
    else CloseHandle(h);
    error = err::kPathFileAccess;
    return nullptr;
  }
  return std::unique_ptr<AppendLog>(new AppendLog(f));
}

AppendLog::~AppendLog() { std::fclose(f_); }

int AppendLog::add(std::string_view line) {
  const HANDLE file = handleOf(f_);
  int e;
  {
    const LogLock lock(file);
    e = writeLine(file, line);
  }
  return synced(file, e);
}

int AppendLog::addFirst(std::string_view header) {
  const HANDLE file = handleOf(f_);
  int e = 0;
  {
    const LogLock lock(file);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart != 0) return 0;
    e = writeLine(file, header);
  }
  return synced(file, e);
}

}  // namespace trp520

#include "platform/append_log.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>

#include "platform/error_numbers.h"
#include "platform/windows/windows_errors.h"

namespace trp520 {
namespace {

HANDLE handleOf(std::FILE* f) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f))); }

// The lock is on a byte far past any log's end, never on the lines:
// Windows refuses writes into a region another handle holds locked.
OVERLAPPED lockedByte() {
  OVERLAPPED byte{};
  byte.OffsetHigh = 0x7FFFFFFF;
  return byte;
}

}  // namespace

std::unique_ptr<AppendLog> AppendLog::open(const std::filesystem::path& path, int& error) {
  // Appending only (no FILE_WRITE_DATA): every write goes to the file's
  // end (the C library's "ab" seeks to the end and then writes, and two
  // programs could write over each other's line). Read access is for the
  // lock; other programs may read and append too.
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

// On a network share, or under wine, appending alone is not whole: the
// lock is what keeps two runs from writing at one end.
AppendLog::Lock AppendLog::tryLock() {
  OVERLAPPED byte = lockedByte();
  if (LockFileEx(handleOf(f_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &byte)) return Lock::Taken;
  return GetLastError() == ERROR_LOCK_VIOLATION ? Lock::Busy : Lock::None;
}

void AppendLog::unlock() {
  OVERLAPPED byte = lockedByte();
  UnlockFileEx(handleOf(f_), 0, 1, 0, &byte);
}

bool AppendLog::holdsNothing() {
  LARGE_INTEGER size{};
  return GetFileSizeEx(handleOf(f_), &size) && size.QuadPart == 0;
}

// Straight to the handle, at the file's end as it is at that moment (the
// offset of all ones says so).
int AppendLog::writeLine(std::string_view line) {
  std::string whole(line);
  whole += '\n';
  OVERLAPPED atEnd{};
  atEnd.Offset = atEnd.OffsetHigh = 0xFFFFFFFF;
  DWORD written = 0;
  if (!WriteFile(handleOf(f_), whole.data(), static_cast<DWORD>(whole.size()), &written, &atEnd))
    return win::fileError(GetLastError());
  return written == whole.size() ? 0 : err::kDiskFull;
}

int AppendLog::sync() { return FlushFileBuffers(handleOf(f_)) ? 0 : win::fileError(GetLastError()); }

}  // namespace trp520

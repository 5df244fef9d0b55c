#include "platform/append_log.h"

#include <io.h>
#include <windows.h>

#include <cerrno>
#include <thread>

#include "platform/error_numbers.h"

namespace trp520 {
namespace {

// The C library's errno of a failed open or write, as the program's numbers.
int errorNumber(int e) {
  switch (e) {
    case ENOENT: return err::kPathNotFound;
    case EACCES:
    case EPERM: return err::kPermissionDenied;
    case ENOSPC: return err::kDiskFull;
    default: return err::kPathFileAccess;
  }
}

}  // namespace

std::unique_ptr<AppendLog> AppendLog::open(const std::filesystem::path& path, int& error) {
  errno = 0;
  std::FILE* f = ::_wfopen(path.c_str(), L"ab");  // the name in UTF-16, whatever the code page
  if (f == nullptr) {
    error = errorNumber(errno);
    return nullptr;
  }
  return std::unique_ptr<AppendLog>(new AppendLog(f));
}

AppendLog::~AppendLog() { std::fclose(f_); }

int AppendLog::add(std::string_view line) {
  errno = 0;
  bool ok = std::fwrite(line.data(), 1, line.size(), f_) == line.size() && std::fputc('\n', f_) != EOF &&
            std::fflush(f_) == 0;
  if (ok && !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f_))))) {
    ok = false;
    errno = GetLastError() == ERROR_DISK_FULL ? ENOSPC : EIO;
  }
  return ok ? 0 : errorNumber(errno);
}

int AppendLog::addFirst(std::string_view header) {
  const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f_)));
  // The lock is on a byte far past any log's end, never on the lines:
  // Windows refuses writes into a region another handle holds locked.
  OVERLAPPED beyond{};
  beyond.OffsetHigh = 0x7FFFFFFF;
  // Held by the other program for a moment only: not waited for longer.
  bool locked = false;
  for (int tries = 0; tries < kLockTries && !locked; ++tries) {
    locked = LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &beyond) != 0;
    if (!locked && GetLastError() != ERROR_LOCK_VIOLATION) break;
    if (!locked) std::this_thread::sleep_for(kLockPause);
  }
  LARGE_INTEGER size{};
  const int e = GetFileSizeEx(file, &size) && size.QuadPart == 0 ? add(header) : 0;
  if (locked) UnlockFileEx(file, 0, 1, 0, &beyond);
  return e;
}

}  // namespace trp520

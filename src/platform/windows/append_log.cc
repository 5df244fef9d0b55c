#include "platform/append_log.h"

#include <io.h>
#include <windows.h>

#include <cerrno>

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

bool AppendLog::empty() {
  if (std::fseek(f_, 0, SEEK_END) != 0) return false;
  return std::ftell(f_) == 0;
}

}  // namespace trp520

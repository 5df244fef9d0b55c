#include "platform/append_log.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/error_numbers.h"

namespace trp520 {

std::unique_ptr<AppendLog> AppendLog::open(const std::filesystem::path& path, int& error) {
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (f == nullptr) {
    // Append mode creates a missing file, so "not found" concerns the path.
    error = err::fromErrno(errno) == err::kFileNotFound ? err::kPathNotFound : err::fromErrno(errno);
    return nullptr;
  }
  return std::unique_ptr<AppendLog>(new AppendLog(f));
}

AppendLog::~AppendLog() { std::fclose(f_); }

// flock(): on a local disk O_APPEND alone keeps a write whole, not on a
// network file system.
AppendLog::Lock AppendLog::tryLock() {
  if (::flock(fileno(f_), LOCK_EX | LOCK_NB) == 0) return Lock::Taken;
  return errno == EWOULDBLOCK || errno == EINTR ? Lock::Busy : Lock::None;
}

void AppendLog::unlock() { ::flock(fileno(f_), LOCK_UN); }

bool AppendLog::holdsNothing() {
  struct stat st {};
  return ::fstat(fileno(f_), &st) == 0 && st.st_size == 0;
}

// Straight to the O_APPEND descriptor: stdio would cut a long line at its
// buffer's size.
int AppendLog::writeLine(std::string_view line) {
  std::string whole(line);
  whole += '\n';
  for (std::size_t done = 0; done < whole.size();) {
    const ssize_t n = ::write(fileno(f_), whole.data() + done, whole.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return err::fromErrno(n < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int AppendLog::sync() { return ::fdatasync(fileno(f_)) == 0 ? 0 : err::fromErrno(errno); }

}  // namespace trp520

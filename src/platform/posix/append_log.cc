#include "platform/append_log.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/error_numbers.h"

namespace trp520 {

std::unique_ptr<AppendLog> AppendLog::open(const std::filesystem::path& path, int& error) {
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (f == nullptr) {
    error = err::fromErrno(errno) == err::kFileNotFound ? err::kPathNotFound : err::fromErrno(errno);
    return nullptr;
  }
  return std::unique_ptr<AppendLog>(new AppendLog(f));
}

AppendLog::~AppendLog() { std::fclose(f_); }

int AppendLog::add(std::string_view line) {
  errno = 0;
  const bool ok = std::fwrite(line.data(), 1, line.size(), f_) == line.size() && std::fputc('\n', f_) != EOF &&
                  std::fflush(f_) == 0 && ::fdatasync(fileno(f_)) == 0;
  return ok ? 0 : err::fromErrno(errno);
}

int AppendLog::addFirst(std::string_view header) {
  const int fd = fileno(f_);
  // The other program holds the lock for a moment only. One that holds it
  // for long (on a network file system flock() is a record lock, which a
  // spreadsheet with the file open may hold), or a file system that keeps
  // no locks, is not waited for: the header goes as it would without one.
  bool locked = false;
  for (int tries = 0; tries < kLockTries && !locked; ++tries) {
    locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!locked && errno != EWOULDBLOCK && errno != EINTR) break;
    if (!locked) std::this_thread::sleep_for(kLockPause);
  }
  struct stat st {};
  const int e = ::fstat(fd, &st) == 0 && st.st_size == 0 ? add(header) : 0;
  if (locked) ::flock(fd, LOCK_UN);
  return e;
}

}  // namespace trp520

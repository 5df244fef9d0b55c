#include "platform/append_log.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "platform/error_numbers.h"

namespace trp520 {
namespace {

// The log's lock for as long as it lives: other runs appending to the
// same log take turns (O_APPEND alone is whole on a local disk, not on a
// network file system). The other run holds it for a moment only; one
// that holds it for long (on a network file system flock() is a record
// lock, which a spreadsheet with the file open may hold), or a file
// system that keeps no locks, is not waited for: the line goes as it
// would without one.
class LogLock {
 public:
  explicit LogLock(int fd) : fd_(fd) {
    for (int tries = 0; tries < AppendLog::kLockTries && !locked_; ++tries) {
      locked_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
      if (!locked_ && errno != EWOULDBLOCK && errno != EINTR) break;
      if (!locked_) std::this_thread::sleep_for(AppendLog::kLockPause);
    }
  }
  ~LogLock() {
    if (locked_) ::flock(fd_, LOCK_UN);
  }
  LogLock(const LogLock&) = delete;
  LogLock& operator=(const LogLock&) = delete;

 private:
  int fd_;
  bool locked_ = false;
};

// `line` and its line end in one write (stdio would cut a long one at its
// buffer's size). 0 or an error number.
int writeLine(int fd, std::string_view line) {
  std::string whole(line);
  whole += '\n';
  for (std::size_t done = 0; done < whole.size();) {
    const ssize_t n = ::write(fd, whole.data() + done, whole.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return err::fromErrno(n < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// On the disk before the next radio.
int synced(int fd, int e) { return e != 0 ? e : ::fdatasync(fd) == 0 ? 0 : err::fromErrno(errno); }

}  // namespace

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
  const int fd = fileno(f_);
  int e;
  {
    const LogLock lock(fd);
    e = writeLine(fd, line);
  }
  return synced(fd, e);
}

int AppendLog::addFirst(std::string_view header) {
  const int fd = fileno(f_);
  int e = 0;
  {
    const LogLock lock(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size != 0) return 0;
    e = writeLine(fd, header);
  }
  return synced(fd, e);
}

}  // namespace trp520

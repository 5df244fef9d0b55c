#include "platform/posix/replacing_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

#include "codec/temporary_name.h"

namespace trp520 {
namespace {

// A number for this write: random, so no other writer holds it (the
// exclusive create makes sure).
std::uint64_t newWriter() {
  std::uint64_t v = 0;
  if (::getrandom(&v, sizeof v, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof v)) return v;
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return (static_cast<std::uint64_t>(::getpid()) << 40) ^ static_cast<std::uint64_t>(now) ^
         reinterpret_cast<std::uintptr_t>(&v);
}

// A lock on the whole of `fd`'s file that belongs to this open of it, not
// to the process (as a POSIX lock would, and flock() on NFS): it holds
// through every descriptor of the open and goes with the last one, or
// with the process. 0 or an errno value (EAGAIN or EACCES: another open
// holds a lock that stands in the way).
int lockWhole(int fd, short type) {
  struct flock l{};
  l.l_type = type;
  l.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &l) == 0 ? 0 : errno;
}

// Removes what writers of `name` that were killed left in `dir`. A writer
// at work holds a write lock on its file, so such a file stays; one that
// cannot be locked at all (a file system without locks) stays too.
void removeLeftovers(const std::filesystem::path& dir, const std::string& name) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path path = it->path();
    if (!isTemporaryFileNameOf(path.filename().string(), name)) continue;
    const UniqueFd f(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat held{}, named{};
    if (!f || ::fstat(f.get(), &held) != 0 || !S_ISREG(held.st_mode)) continue;
    if (lockWhole(f.get(), F_RDLCK) != 0) continue;
    // Still the file that was locked under that name.
    if (::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
      ::unlink(path.c_str());
  }
}

}  // namespace

std::filesystem::path ReplacingFile::followLinks(const std::filesystem::path& path) {
  std::filesystem::path p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st{};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    // Some file systems report size 0 for a link, hence the 255. The extra byte exposes
    // truncation: a result that fills the buffer is not used.
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return p;
    link.resize(static_cast<std::size_t>(n));
    const std::filesystem::path to(link);
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p;
}

int ReplacingFile::create(const std::filesystem::path& target) {
  discard();
  target_ = followLinks(target);
  if (target_.filename().empty()) return ENOENT;
  const std::filesystem::path dir = target_.parent_path().empty() ? std::filesystem::path(".") : target_.parent_path();
  const std::string name = target_.filename().string();
  struct stat st{};
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  if (exists && ::access(target_.c_str(), W_OK) != 0) return errno;
  mode_t mode = 0;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  removeLeftovers(dir, name);
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::filesystem::path candidate = dir / temporaryFileName(name, newWriter());
    UniqueFd f(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!f) {
      if (errno == EEXIST) continue;
      return errno;
    }
    // Locked from now until it is renamed or removed: the mark of a write
    // at work, which no clean-up touches. On a file system without locks
    // it is written unlocked, and no clean-up removes it either.
    const int locked = lockWhole(f.get(), F_WRLCK);
    // Another write's clean-up holds it the moment it was made, and
    // removes it: take another name.
    if (locked == EAGAIN || locked == EACCES) continue;
    // Removed by a clean-up before it was locked.
    if (struct stat mine{}; locked == 0 && ::fstat(f.get(), &mine) == 0 && mine.st_nlink == 0) continue;
    ::fchmod(f.get(), mode);
    fd_ = std::move(f);
    temporary_ = candidate;
    return 0;
  }
  return EEXIST;
}

int ReplacingFile::commit() { return finish(true); }

int ReplacingFile::commitNew() { return finish(false); }

int ReplacingFile::finish(bool replace) {
  if (!fd_) return EBADF;
  int e = ::fsync(fd_.get()) == 0 ? 0 : errno;
  // A second descriptor keeps the lock until the file has its name, so no
  // clean-up takes it in between; the close of the first is checked here.
  UniqueFd lock(e == 0 ? ::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0) : -1);
  if (e == 0 && !lock) e = errno;
  if (const int c = fd_.close(); e == 0) e = c;
  if (e == 0) {
    if (replace) {
      if (::rename(temporary_.c_str(), target_.c_str()) != 0) e = errno;
    } else if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0) {
      e = errno;
      // A file system that cannot rename without replacing: a new link
      // cannot replace anything either.
      if (e == EINVAL || e == ENOSYS || e == ENOTSUP) e = ::link(temporary_.c_str(), target_.c_str()) == 0 ? 0 : errno;
      if (e == 0) ::unlink(temporary_.c_str());
    }
  }
  if (e != 0) {
    discard();
    return e;
  }
  temporary_.clear();
  lock.reset();
  // Make the rename itself durable.
  const std::filesystem::path dir = target_.parent_path();
  if (const UniqueFd d(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); d)
    ::fsync(d.get());
  return 0;
}

void ReplacingFile::discard() {
  // Removed while still locked, then let go.
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  fd_.reset();
}

}  // namespace trp520

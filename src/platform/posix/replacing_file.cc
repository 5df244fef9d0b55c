/*
 * Writes go to a temporary file that create() opens, and commit() syncs, closes and renames it
 * over the target. A non-empty temporary_ means there is a file to unlink, which is how discard()
 * serves failures, reuse and the destructor alike.
 */
#include "platform/posix/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace trp520 {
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
  const std::filesystem::path dir = target_.parent_path();
  // The same directory keeps both names on one file system, which rename() needs.
  temporary_ = (dir.empty() ? std::filesystem::path(".") : dir) / temporaryName(target_.filename().string());
  struct stat st{};
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  if (exists && ::access(target_.c_str(), W_OK) != 0) return errno;
  mode_t mode = 0;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    // The umask can only be read by setting it, so it is put back at once; 022 gives mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::unlink(temporary_.c_str());  // left by a write that was killed
  fd_.reset(::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd_) {
    const int e = errno;
    temporary_.clear();
    return e;
  }
  ::fchmod(fd_.get(), mode);
  return 0;
}

int ReplacingFile::commit() {
  if (!fd_) return EBADF;
  int e = ::fsync(fd_.get()) == 0 ? 0 : errno;
  // The file is closed even when fsync() failed, but the first error is the one kept.
  if (const int c = fd_.close(); e == 0) e = c;
  if (e == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) e = errno;
  if (e != 0) {
    discard();
    return e;
  }
  // The name is gone after the rename, so discard() must have nothing left to unlink.
  temporary_.clear();
  // Make the rename itself durable.
  const std::filesystem::path dir = target_.parent_path();
  if (const UniqueFd d(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); d)
    ::fsync(d.get());
  return 0;
}

void ReplacingFile::discard() {
  fd_.reset();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace trp520

#include "platform/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/error_numbers.h"

namespace trp520 {

std::filesystem::path FileStore::resolve(const std::string& name) const {
  std::filesystem::path p(name);
  return p.is_absolute() ? p : dir_ / p;
}

ReadResult FileStore::read(const std::string& name) const {
  ReadResult r;
  if (name.find('\0') != std::string::npos) {
    r.error = err::kBadFileName;
    return r;
  }
  int fd = ::open(resolve(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    r.error = err::fromErrno(errno);
    return r;
  }
  struct stat st{};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    r.error = err::kPathFileAccess;
    return r;
  }
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.error = err::fromErrno(errno);
      break;
    }
    if (n == 0) break;
    r.bytes.append(buf, static_cast<std::size_t>(n));
    // A data file is a few kilobytes; anything huge is not one of ours.
    if (r.bytes.size() > (1u << 20)) break;
  }
  ::close(fd);
  return r;
}

int FileStore::writeReplacing(const std::string& name, const std::string& bytes,
                              const std::function<void()>& created) const {
  if (name.empty() || name.find('\0') != std::string::npos) return err::kBadFileName;
  const std::filesystem::path target = resolve(name);
  if (target.filename().empty()) return err::kBadFileName;
  std::string tmpl = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> path(tmpl.begin(), tmpl.end());
  path.push_back('\0');
  // A file the user may not write is not replaced behind its back, even
  // though the directory would allow the rename.
  if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
    return err::fromErrno(errno);
  // Nor is a directory of that name (the rename would refuse it only
  // after the bytes were written).
  std::error_code ec;
  if (std::filesystem::is_directory(target, ec)) return err::kPathFileAccess;
  int fd = ::mkstemp(path.data());
  // ENOENT here is the directory of the name, not the file.
  if (fd < 0) return errno == ENOENT ? err::kPathNotFound : err::fromErrno(errno);
  auto fail = [&](int e) {
    ::close(fd);
    ::unlink(path.data());
    return err::fromErrno(e);
  };
  // Keep the permissions of a file being replaced; new files get the
  // usual 0666 less the umask.
  struct stat st{};
  if (::stat(target.c_str(), &st) == 0) {
    ::fchmod(fd, st.st_mode & 07777);
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  if (created) created();
  std::size_t off = 0;
  while (off < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    off += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(path.data());
    return err::fromErrno(e);
  }
  if (::rename(path.data(), target.c_str()) != 0) {
    int e = errno;
    ::unlink(path.data());
    return err::fromErrno(e);
  }
  // Make the rename itself durable.
  int dfd = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return 0;
}

std::vector<std::string> FileStore::listing() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) {
    std::string n = e.path().filename().string();
    if (!n.empty() && n[0] == '.') continue;
    std::error_code ec2;
    if (e.is_directory(ec2)) n += "/";
    names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> lines;
  // Four names a line, 19 columns each, so a line never reaches column 80.
  std::string line;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string n = names[i].substr(0, 18);
    n.resize(19, ' ');
    line += n;
    if (i % 4 == 3) {
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  struct statvfs vfs{};
  unsigned long long freeBytes = 0;
  if (::statvfs(dir_.c_str(), &vfs) == 0)
    freeBytes = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize;
  lines.push_back(" " + std::to_string(freeBytes) + " Bytes free");
  return lines;
}

}  // namespace trp520

#include "platform/file_store.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "codec/directory_listing.h"
#include "codec/temporary_name.h"
#include "codec/utf8.h"
#include "platform/error_numbers.h"
#include "platform/posix/replacing_file.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "platform/unique_fd.h"

namespace trp520 {
namespace {

// A typed name (UTF-8) in the system's spelling.
std::optional<std::string> systemName(const std::string& name, NameEncoding encoding) {
  if (name.find('\0') != std::string::npos) return std::nullopt;
  if (encoding == NameEncoding::Utf8) return name;
  std::string bytes;
  std::string_view rest = name;
  while (!rest.empty()) {
    std::size_t length = 1;
    const std::optional<char32_t> c = utf8::next(rest, length);
    if (!c || *c > 0xFF) return std::nullopt;
    bytes.push_back(static_cast<char>(static_cast<unsigned char>(*c)));
    rest.remove_prefix(length);
  }
  return bytes;
}

// A name from the directory as UTF-8 text (bytes that are no UTF-8 in a
// UTF-8 locale stay as they are; the screen shows them as placeholders).
std::string typedForm(const std::string& bytes, NameEncoding encoding) {
  if (encoding == NameEncoding::Utf8) return bytes;
  std::string text;
  for (unsigned char c : bytes) utf8::append(text, c);
  return text;
}

bool isDirectoryForm(const std::string& name) { return !name.empty() && name.back() == '/'; }

}  // namespace

NameEncoding localeNameEncoding() {
  // Asked of a locale object of its own, not put in force: a station's
  // ports may ask it at once, and setlocale is no call for threads.
  const locale_t l = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (l == static_cast<locale_t>(0)) return NameEncoding::Latin1;  // an unknown locale is the C one
  const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, l), "UTF-8") == 0;
  freelocale(l);
  return utf8 ? NameEncoding::Utf8 : NameEncoding::Latin1;
}

NameEncoding FileStore::encodingFor(std::string_view text) const {
  if (encoding_ != NameEncoding::Locale) return encoding_;
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return NameEncoding::Utf8;  // the same bytes in every encoding: the locale need not be asked
  encoding_ = localeNameEncoding();
  return encoding_;
}

std::optional<std::filesystem::path> FileStore::resolve(const std::string& name) const {
  std::optional<std::string> sys = systemName(name, encodingFor(name));
  if (!sys || sys->empty()) return std::nullopt;
  std::filesystem::path p(*sys);
  return p.is_absolute() ? p : dir_ / p;
}

NameKind FileStore::kind(const std::string& name) const {
  const std::optional<std::filesystem::path> path = resolve(name);
  if (!path) return NameKind::BadName;
  if (isDirectoryForm(name)) return NameKind::Directory;
  if (isTemporaryFileName(path->filename().string())) return NameKind::BadName;
  struct stat st{};
  if (::stat(path->c_str(), &st) == 0) {
    if (S_ISREG(st.st_mode)) return NameKind::File;
    return S_ISDIR(st.st_mode) ? NameKind::Directory : NameKind::NotAFile;
  }
  switch (errno) {
    case ENOENT: {
      // Nothing of that name (or a link to nothing): is the directory
      // there that a save would write into?
      struct stat dir{};
      if (::stat(ReplacingFile::followLinks(*path).parent_path().c_str(), &dir) == 0)
        return S_ISDIR(dir.st_mode) ? NameKind::Missing : NameKind::NoDirectory;
      return errno == ENOENT || errno == ENOTDIR ? NameKind::NoDirectory : NameKind::Unknown;
    }
    case ENOTDIR: return NameKind::NoDirectory;
    case ENAMETOOLONG: return NameKind::BadName;
    default: return NameKind::Unknown;
  }
}

ReadResult FileStore::read(const std::string& name, std::size_t limit) const {
  ReadResult r;
  const std::optional<std::filesystem::path> path = resolve(name);
  if (!path) {
    r.error = err::kBadFileName;
    return r;
  }
  if (isTemporaryFileName(path->filename().string())) {
    r.error = err::kPathFileAccess;
    return r;
  }
  // Look before opening: opening a serial port or a terminal would change
  // its lines, and a named pipe would wait for a writer.
  struct stat st{};
  if (::stat(path->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    r.error = err::kPathFileAccess;
    return r;
  }
  // Without blocking, in case it changed since the look.
  const UniqueFd fd(::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) {
    r.error = err::fromErrno(errno);
    return r;
  }
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    r.error = err::kPathFileAccess;
    return r;
  }
  // Straight into the text, room for the file as the look found it and a
  // byte more; more room only if it grew since. One byte past the limit
  // tells whether there is more.
  r.bytes.resize(std::min(static_cast<std::size_t>(st.st_size), limit) + 1);
  std::size_t got = 0;
  while (got <= limit) {
    if (got == r.bytes.size()) r.bytes.resize(std::min(std::max(2 * got, std::size_t{4096}), limit + 1));
    const ssize_t n = ::read(fd.get(), r.bytes.data() + got, r.bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) {
        // The break key or a signal that ends the program: stop waiting.
        if (int sig = signals::pending()) throw BreakRequested{sig};
        continue;
      }
      r.error = err::fromErrno(errno);
      break;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  r.truncated = got > limit;
  r.bytes.resize(std::min(got, limit));
  return r;
}

int FileStore::writeReplacing(const std::string& name, const std::string& bytes,
                              const std::function<void()>& created) const {
  return write(name, bytes, created, true);
}

int FileStore::writeNew(const std::string& name, const std::string& bytes) const {
  return write(name, bytes, {}, false);
}

int FileStore::write(const std::string& name, const std::string& bytes, const std::function<void()>& created,
                     bool replace) const {
  const std::optional<std::filesystem::path> path = resolve(name);
  if (!path || path->filename().empty()) return err::kBadFileName;
  if (isTemporaryFileName(path->filename().string())) return err::kBadFileName;
  // Only a regular file is replaced: not a directory (the rename would
  // refuse it only after the bytes were written), and never a device node
  // or a named pipe, which a rename would destroy. The name is looked at
  // as the system follows it too: /dev/stdout on a pipe leads through
  // links that name no path.
  struct stat st{};
  if (replace && ::stat(path->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return err::kPathFileAccess;
  const std::filesystem::path target = ReplacingFile::followLinks(*path);
  if (::stat(target.c_str(), &st) == 0) {
    if (!replace) return err::kFileAlreadyExists;
    if (!S_ISREG(st.st_mode)) return err::kPathFileAccess;
  }
  ReplacingFile file;
  if (int e = file.create(target); e != 0)
    // ENOENT here is the directory of the name, not the file.
    return e == ENOENT ? err::kPathNotFound : err::fromErrno(e);
  if (created) created();
  std::size_t off = 0;
  while (off < bytes.size()) {
    ssize_t n = ::write(file.fd(), bytes.data() + off, bytes.size() - off);
    if (n < 0) {
      if (errno == EINTR) {
        // The break key or a signal that ends the program: the previous
        // file stays, the temporary file goes with `file`.
        if (int sig = signals::pending()) throw BreakRequested{sig};
        continue;
      }
      return err::fromErrno(errno);
    }
    off += static_cast<std::size_t>(n);
  }
  if (replace) {
    if (int e = file.commit(); e != 0) return err::fromErrno(e);
  } else if (int e = file.commitNew(); e != 0) {
    return e == EEXIST ? err::kFileAlreadyExists : err::fromErrno(e);
  }
  return 0;
}

std::vector<std::string> FileStore::listing() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) {
    std::string n = e.path().filename().string();
    // Hidden files, among them the temporary file of a save.
    if (!n.empty() && n[0] == '.') continue;
    std::error_code ec2;
    if (e.is_directory(ec2)) n += "/";
    names.push_back(typedForm(n, encodingFor(n)));
  }
  struct statvfs vfs{};
  std::uintmax_t freeBytes = 0;
  if (::statvfs(dir_.c_str(), &vfs) == 0) freeBytes = static_cast<std::uintmax_t>(vfs.f_bavail) * vfs.f_frsize;
  return directoryListingLines(std::move(names), freeBytes);
}

}  // namespace trp520

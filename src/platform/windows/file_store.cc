// Data files on Windows. Names are the UTF-8 text typed, in UTF-16 on the
// system, so every name is kept exactly (NameEncoding::Utf8 always). The
// reserved device names (CON, NUL, COM1, ... in any directory, with any
// extension) and the device namespace are refused before anything is
// opened, as devices and named pipes are on POSIX.
#include "platform/file_store.h"

#include <windows.h>

#include <algorithm>

#include "codec/directory_listing.h"
#include "codec/temporary_name.h"
#include "platform/error_numbers.h"
#include "platform/windows/device_names.h"
#include "platform/windows/replacing_file.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_errors.h"

namespace trp520 {
namespace {

// Looks at the name as typed and takes either separator, so "DATA/" and "DATA\" both count. The
// empty test must come first, as back() on an empty string is undefined.
bool isDirectoryForm(const std::string& name) { return !name.empty() && (name.back() == '/' || name.back() == '\\'); }

std::string fileNameOf(const std::filesystem::path& p) { return win::narrow(p.filename().wstring()); }

// Owns one CreateFileW handle and closes it on every way out of read(). Failure is
// INVALID_HANDLE_VALUE, not null, and copying is barred because two owners would close the same
// handle twice.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  explicit operator bool() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

}  // namespace

NameEncoding localeNameEncoding() { return NameEncoding::Utf8; }

// Nothing for an empty name or one that widen() refuses. With dir_ D:\data, "A.DAT" becomes
// D:\data\A.DAT; "\A.DAT" is not absolute either, but joining keeps only the drive and gives
// D:\A.DAT.
std::optional<std::filesystem::path> FileStore::resolve(const std::string& name) const {
  const std::optional<std::wstring> wide = win::widen(name);
  if (!wide || wide->empty()) return std::nullopt;
  std::filesystem::path p(*wide);
  return p.is_absolute() ? p : dir_ / p;
}

// The tests on the name come before the system is asked, so a trailing separator answers Directory
// whether or not one exists, and a device name never reaches GetFileAttributesW.
NameKind FileStore::kind(const std::string& name) const {
  const std::optional<std::filesystem::path> path = resolve(name);
  if (!path) return NameKind::BadName;
  if (isDirectoryForm(name)) return NameKind::Directory;
  if (isTemporaryFileName(fileNameOf(*path))) return NameKind::BadName;
  if (win::namesDevice(name)) return NameKind::NotAFile;
  const DWORD attributes = GetFileAttributesW(path->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES)
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? NameKind::Directory : NameKind::File;
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND: {
      // The parent is asked too: Missing is answered only when it exists and is a directory, so a
      // parent that is a plain file gives NoDirectory.
      const DWORD dir = GetFileAttributesW(path->parent_path().c_str());
      if (dir != INVALID_FILE_ATTRIBUTES) return (dir & FILE_ATTRIBUTE_DIRECTORY) ? NameKind::Missing : NameKind::NoDirectory;
      return NameKind::NoDirectory;
    }
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return NameKind::NoDirectory;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_PATHNAME: return NameKind::BadName;
    // ERROR_ACCESS_DENIED, for one, ends here: a name is not reported as missing when the system
    // did not say so.
    default: return NameKind::Unknown;
  }
}

// On a failure partway, error is set and the bytes already read stay in the result. A file longer
// than the limit is no error: it is cut to the limit and marked truncated.
ReadResult FileStore::read(const std::string& name, std::size_t limit) const {
  ReadResult r;
  const std::optional<std::filesystem::path> path = resolve(name);
  if (!path) {
    r.error = err::kBadFileName;
    return r;
  }
  if (isTemporaryFileName(fileNameOf(*path)) || win::namesDevice(name)) {
    r.error = err::kPathFileAccess;
    return r;
  }
  const DWORD attributes = GetFileAttributesW(path->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    r.error = err::kPathFileAccess;
    return r;
  }
  // Shared for deleting too: a save of the same name by another program
  // renames over the file while it is read here.
  const Handle file(CreateFileW(path->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    r.error = win::fileError(GetLastError());
    return r;
  }
  // The name test cannot tell what was really opened, so the handle itself is asked before the
  // first read, which could block on a pipe or a character device.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) {
    r.error = err::kPathFileAccess;
    return r;
  }
  char buf[8192];
  for (;;) {
    // One byte past the limit tells whether there is more.
    const std::size_t room = limit - r.bytes.size();
    // With a limit of 10000, the first read asks for 8192 and the second for 1808 + 1. A file of
    // exactly 10000 bytes then gets a last read of 1 byte that returns none, so it is not
    // truncated. Adding 1 only when room is below the buffer size keeps the request within buf and
    // cannot overflow.
    const auto wanted = static_cast<DWORD>(room < sizeof buf ? room + 1 : sizeof buf);
    DWORD n = 0;
    if (!ReadFile(file.get(), buf, wanted, &n, nullptr)) {
      r.error = win::fileError(GetLastError());
      break;
    }
    if (n == 0) break;
    r.bytes.append(buf, n);
    if (r.bytes.size() > limit) {
      r.bytes.resize(limit);
      r.truncated = true;
      break;
    }
  }
  return r;
}

int FileStore::writeReplacing(const std::string& name, const std::string& bytes,
                              const std::function<void()>& created) const {
  return write(name, bytes, created, true);
}

int FileStore::writeNew(const std::string& name, const std::string& bytes) const {
  return write(name, bytes, {}, false);
}

// The bytes go to a temporary file that takes the name only at the commit. Every earlier return
// destroys `file`, which drops the temporary one and leaves the target untouched.
int FileStore::write(const std::string& name, const std::string& bytes, const std::function<void()>& created,
                     bool replace) const {
  const std::optional<std::filesystem::path> path = resolve(name);
  if (!path || path->filename().empty() || isDirectoryForm(name)) return err::kBadFileName;
  if (isTemporaryFileName(fileNameOf(*path))) return err::kBadFileName;
  if (win::namesDevice(name)) return err::kPathFileAccess;
  const DWORD attributes = GetFileAttributesW(path->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    // An early answer only: a file made by another program after this test is still caught by
    // commitNew(), with the same error.
    if (!replace) return err::kFileAlreadyExists;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return err::kPathFileAccess;
  }
  win::ReplacingFile file;
  if (const unsigned long e = file.create(path->wstring()); e != 0)
    // Not found here is the directory of the name, not the file.
    return e == ERROR_FILE_NOT_FOUND ? err::kPathNotFound : win::fileError(e);
  // Runs once the temporary file exists and before any byte is written, so it is not called when
  // creation fails; writeNew passes an empty function, hence the test.
  if (created) created();
  if (const unsigned long e = file.write(bytes); e != 0) return win::fileError(e);
  if (const unsigned long e = replace ? file.commit() : file.commitNew(); e != 0)
    return e == ERROR_ALREADY_EXISTS ? err::kFileAlreadyExists : win::fileError(e);
  return 0;
}

std::vector<std::string> FileStore::listing() const {
  std::vector<std::string> names;
  std::error_code ec;
  // With ec, a directory that cannot be opened gives an empty range instead of an exception, and
  // the listing has no names.
  for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) {
    std::string n = fileNameOf(e.path());
    // Hidden files, among them the temporary file of a save.
    if (n.empty() || n[0] == '.') continue;
    const DWORD attributes = GetFileAttributesW(e.path().c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
      continue;
    // A subdirectory DATA is listed as "DATA/". An entry whose attributes cannot be read is kept
    // under its plain name.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) n += "/";
    names.push_back(n);
  }
  ULARGE_INTEGER available{};
  std::uintmax_t freeBytes = 0;
  // The first result is the space available to the calling user, which a quota can make smaller
  // than the disk's free space. It stays 0 when the call fails.
  if (GetDiskFreeSpaceExW(dir_.c_str(), &available, nullptr, nullptr)) freeBytes = available.QuadPart;
  return directoryListingLines(std::move(names), freeBytes);
}

}  // namespace trp520

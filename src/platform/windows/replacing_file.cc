#include "platform/windows/replacing_file.h"

#include <cstdint>
#include <random>

#include "codec/temporary_name.h"
#include "platform/windows/wide_text.h"

namespace trp520::win {
namespace {

// This write's number: the process's id above, so a clean-up can tell a
// writer that still runs, and a random half below.
std::uint64_t newWriter() {
  std::uint32_t low = 0;
  try {
    low = std::random_device{}();
  } catch (...) {
    low = static_cast<std::uint32_t>(GetTickCount64());
  }
  return (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32) | low;
}

bool processRuns(DWORD pid) {
  const HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (h == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;  // there, but another user's
  const bool runs = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  CloseHandle(h);
  return runs;
}

// Removes what killed writers of `name` left in `dir` (which ends in a
// separator, or is empty). The file of a process that still runs stays:
// it may be between its last byte and its rename. One still open could
// not be deleted anyway.
void removeLeftovers(const std::wstring& dir, const std::string& name) {
  WIN32_FIND_DATAW found{};
  const HANDLE f = FindFirstFileW((dir + L".trp520-*.tmp").c_str(), &found);
  if (f == INVALID_HANDLE_VALUE) return;
  do {
    const std::string candidate = narrow(found.cFileName);
    if (!isTemporaryFileNameOf(candidate, name)) continue;
    const std::uint64_t writer = temporaryFileWriter(candidate);
    if (writer != 0 && processRuns(static_cast<DWORD>(writer >> 32))) continue;
    DeleteFileW((dir + found.cFileName).c_str());
  } while (FindNextFileW(f, &found));
  FindClose(f);
}

// Another program holds the target for a moment (open, or in its own
// rename).
bool heldByAnother(DWORD e) {
  return e == ERROR_SHARING_VIOLATION || e == ERROR_ACCESS_DENIED || e == ERROR_LOCK_VIOLATION;
}

}  // namespace

unsigned long ReplacingFile::create(const std::wstring& target) {
  discard();
  target_ = target;
  const std::size_t slash = target.find_last_of(L"\\/");
  const std::wstring dir = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
  const std::wstring wideName = slash == std::wstring::npos ? target : target.substr(slash + 1);
  if (wideName.empty()) return ERROR_INVALID_NAME;
  const std::string name = narrow(wideName);
  const DWORD attributes = GetFileAttributesW(target_.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return ERROR_ACCESS_DENIED;
  removeLeftovers(dir, name);
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::optional<std::wstring> temp = widen(temporaryFileName(name, newWriter()));
    if (!temp) return ERROR_INVALID_NAME;
    h_ = CreateFileW((dir + *temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h_ != INVALID_HANDLE_VALUE) {
      temporary_ = dir + *temp;
      return 0;
    }
    const DWORD e = GetLastError();
    if (e != ERROR_FILE_EXISTS && e != ERROR_ALREADY_EXISTS) return e;
  }
  return ERROR_FILE_EXISTS;
}

unsigned long ReplacingFile::write(std::string_view bytes) {
  if (h_ == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
  while (!bytes.empty()) {
    DWORD n = 0;
    if (!WriteFile(h_, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr)) return GetLastError();
    if (n == 0) return ERROR_WRITE_FAULT;
    bytes.remove_prefix(n);
  }
  return 0;
}

unsigned long ReplacingFile::commit() { return finish(true); }

unsigned long ReplacingFile::commitNew() { return finish(false); }

unsigned long ReplacingFile::finish(bool replace) {
  if (h_ == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
  DWORD e = FlushFileBuffers(h_) ? 0 : GetLastError();
  if (!CloseHandle(h_) && e == 0) e = GetLastError();
  h_ = INVALID_HANDLE_VALUE;
  if (e == 0 && !replace) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails on a name taken.
    if (!MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH)) e = GetLastError();
    if (e == ERROR_FILE_EXISTS) e = ERROR_ALREADY_EXISTS;
  } else if (e == 0) {
    // The target's attributes go with the new file; its permissions are
    // the folder's, as for any file made there.
    const DWORD attributes = GetFileAttributesW(target_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
      SetFileAttributesW(temporary_.c_str(), attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                           FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
    // One rename: the target is the old file or the new one at every
    // moment. Another program holding the target for a moment (a reader,
    // another writer's rename) is waited for, a little.
    for (int attempt = 0; attempt < 100; ++attempt) {
      e = MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
              ? 0
              : GetLastError();
      if (e == 0 || !heldByAnother(e)) break;
      Sleep(2);
    }
  }
  if (e != 0) {
    discard();
    return e;
  }
  temporary_.clear();
  return 0;
}

void ReplacingFile::discard() {
  // Closing comes first, since the open handle would block the deletion.
  if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  h_ = INVALID_HANDLE_VALUE;
  if (!temporary_.empty()) DeleteFileW(temporary_.c_str());
  temporary_.clear();
}

}  // namespace trp520::win

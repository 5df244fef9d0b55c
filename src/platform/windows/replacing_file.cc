#include "platform/windows/replacing_file.h"

#include "codec/temporary_name.h"
#include "platform/windows/wide_text.h"

namespace trp520::win {

unsigned long ReplacingFile::create(const std::wstring& target) {
  discard();
  target_ = target;
  const std::size_t slash = target.find_last_of(L"\\/");
  const std::wstring dir = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
  const std::wstring name = slash == std::wstring::npos ? target : target.substr(slash + 1);
  if (name.empty()) return ERROR_INVALID_NAME;
  const std::optional<std::wstring> temp = widen(temporaryFileName(narrow(name)));
  if (!temp) return ERROR_INVALID_NAME;
  temporary_ = dir + *temp;
  const DWORD attributes = GetFileAttributesW(target_.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    temporary_.clear();
    return ERROR_ACCESS_DENIED;
  }
  DeleteFileW(temporary_.c_str());  // left by a write that was killed
  h_ = CreateFileW(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h_ == INVALID_HANDLE_VALUE) {
    const DWORD e = GetLastError();
    temporary_.clear();
    return e;
  }
  return 0;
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

unsigned long ReplacingFile::commit() {
  if (h_ == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
  DWORD e = FlushFileBuffers(h_) ? 0 : GetLastError();
  if (!CloseHandle(h_) && e == 0) e = GetLastError();
  h_ = INVALID_HANDLE_VALUE;
  if (e == 0) {
    const bool exists = GetFileAttributesW(target_.c_str()) != INVALID_FILE_ATTRIBUTES;
    const BOOL done = exists ? ReplaceFileW(target_.c_str(), temporary_.c_str(), nullptr,
                                            REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                             : MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!done) e = GetLastError();
  }
  if (e != 0) {
    discard();
    return e;
  }
  temporary_.clear();
  return 0;
}

void ReplacingFile::discard() {
  if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  h_ = INVALID_HANDLE_VALUE;
  if (!temporary_.empty()) DeleteFileW(temporary_.c_str());
  temporary_.clear();
}

}  // namespace trp520::win

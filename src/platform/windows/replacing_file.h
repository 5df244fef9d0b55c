// A file written beside its target and put in its place once complete
// (Windows): the temporary file (codec/temporary_name.h) is written,
// flushed to disk, and then replaces the target with ReplaceFileW, which
// keeps the target's attributes and permissions (MoveFileExW when there
// is no target yet). The previous file survives any failure, and nothing
// half-written ever stands under the target's name.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace trp520::win {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { discard(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary file for `target` (a UTF-16 path), removing a
  // leftover of an earlier write first. Returns 0 or a Windows error code:
  // ERROR_ACCESS_DENIED when the target is read-only (it is not replaced
  // behind the user's back), ERROR_PATH_NOT_FOUND when the directory does
  // not exist. REQUIRES: the target is a file or does not exist.
  unsigned long create(const std::wstring& target);
  // Writes all of `bytes`: 0 or a Windows error code.
  unsigned long write(std::string_view bytes);
  // Flushes the file to disk and puts it in the target's place: 0 or a
  // Windows error code, the temporary file removed and the target as it
  // was.
  unsigned long commit();
  // Drops the temporary file (a write that did not reach its end).
  void discard();

 private:
  HANDLE h_ = INVALID_HANDLE_VALUE;
  std::wstring target_;
  std::wstring temporary_;
};

}  // namespace trp520::win

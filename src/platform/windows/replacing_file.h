// A file written beside its target and put in its place once complete
// (Windows): the temporary file (codec/temporary_name.h) is written,
// flushed to disk, given the target's attributes, and renamed over the
// target in one step (MoveFileExW). The previous file survives any
// failure, and nothing half-written ever stands under the target's name.
// (ReplaceFileW, which would keep the target's own permissions too, is
// not one step everywhere: under wine it moves the target away first.)
//
// Several programs may write one name at the same time: each writes a
// temporary file of its own, created exclusively and held open without
// sharing while it is written; its name carries the writing process's id,
// and no write removes the file of a process that still runs. The file a
// killed writer left goes with the next write of that name.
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

  // Creates a temporary file for `target` (a UTF-16 path), removing the
  // leftovers of killed writers of that name first. Returns 0 or a
  // Windows error code: ERROR_ACCESS_DENIED when the target is read-only
  // (it is not replaced behind the user's back), ERROR_PATH_NOT_FOUND when
  // the directory does not exist. REQUIRES: the target is a file or does
  // not exist.
  unsigned long create(const std::wstring& target);
  // Writes all of `bytes`: 0 or a Windows error code.
  unsigned long write(std::string_view bytes);
  // Flushes the file to disk and puts it in the target's place: 0 or a
  // Windows error code, the temporary file removed and the target as it
  // was.
  unsigned long commit();
  // The same, but only when nothing has the target's name, checked and
  // taken in one step: ERROR_ALREADY_EXISTS when something has it.
  unsigned long commitNew();
  // Drops the temporary file (a write that did not reach its end).
  void discard();

 private:
  unsigned long finish(bool replace);

  HANDLE h_ = INVALID_HANDLE_VALUE;
  std::wstring target_;
  std::wstring temporary_;
};

}  // namespace trp520::win

// A file written beside its target and renamed over it once complete, so
// the previous file survives any failure (a full disk, a killed program)
// and nothing half-written ever stands under the target's name. The
// temporary file's name is codec/temporary_name.h's.
//
// A symbolic link is followed to the file it names: the temporary file is
// made beside that file and renamed over it, and the link stays.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "codec/temporary_name.h"
#include "platform/unique_fd.h"

namespace trp520 {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { discard(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // The temporary name for a target file named `fileName` (no directory).
  static std::string temporaryName(std::string_view fileName) { return temporaryFileName(fileName); }
  // Whether `fileName` (no directory) has the form of a temporary name.
  static bool isTemporaryName(std::string_view fileName) { return isTemporaryFileName(fileName); }
  // The file `path` names once symbolic links are followed (at most 40 of
  // them); `path` itself when it is no link or the chain cannot be read.
  static std::filesystem::path followLinks(const std::filesystem::path& path);

  // Creates the temporary file for `target` (links followed), removing a
  // leftover of an earlier write first. The new file gets the permissions
  // of the file it will replace, or 0666 less the umask. Returns 0 or an
  // errno value: EACCES when the existing target may not be written
  // (it is not replaced behind the user's back, even though the directory
  // would allow the rename), ENOENT when the directory does not exist.
  // REQUIRES: the target is a regular file or does not exist.
  int create(const std::filesystem::path& target);
  int fd() const { return fd_.get(); }
  // Flushes the file to disk, renames it over the target and makes the
  // rename durable. Returns 0 or an errno value; on failure the temporary
  // file is removed and the target is as it was.
  int commit();
  // Drops the temporary file (a write that did not reach its end, or a
  // commit that failed).
  void discard();

 private:
  UniqueFd fd_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
};

}  // namespace trp520

// A file written beside its target and renamed over it once complete, so
// the previous file survives any failure (a full disk, a killed program)
// and nothing half-written ever stands under the target's name.
//
// Several programs may write one name at the same time: each writes a
// temporary file of its own (codec/temporary_name.h), created exclusively
// and locked while it is written (a lock of that open file's own), and no
// writer removes a file another one holds. The file a killed writer left
// is no longer locked, and the next write of that name removes it.
//
// A symbolic link is followed to the file it names: the temporary file is
// made beside that file and renamed over it, and the link stays.
#pragma once

#include <filesystem>
#include <string>

#include "platform/unique_fd.h"

namespace trp520 {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { discard(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // The file `path` names once symbolic links are followed (at most 40 of
  // them); `path` itself when it is no link or the chain cannot be read.
  static std::filesystem::path followLinks(const std::filesystem::path& path);

  // Creates a temporary file for `target` (links followed), removing the
  // leftovers of writers of that name that were killed first. The new
  // file gets the permissions of the file it will replace, or 0666 less
  // the umask. Returns 0 or an errno value: EACCES when the existing
  // target may not be written (it is not replaced behind the user's back,
  // even though the directory would allow the rename), ENOENT when the
  // directory does not exist.
  // REQUIRES: the target is a regular file or does not exist.
  int create(const std::filesystem::path& target);
  int fd() const { return fd_.get(); }
  // Flushes the file to disk, renames it over the target and makes the
  // rename durable. Returns 0 or an errno value; on failure the temporary
  // file is removed and the target is as it was.
  int commit();
  // The same, but the file takes the target's name only when nothing has
  // that name, in one step (two writers never both get it): EEXIST when
  // something has it, the temporary file then removed.
  int commitNew();
  // Drops the temporary file (a write that did not reach its end, or a
  // commit that failed).
  void discard();

 private:
  int finish(bool replace);

  UniqueFd fd_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
};

}  // namespace trp520

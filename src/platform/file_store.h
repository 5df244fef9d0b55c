// Data files in a directory (the working directory in the program, a
// temporary one in tests). Failures come back as error numbers
// (platform/error_numbers.h), never as exceptions; a signal that ends the
// program while a file is read throws BreakRequested (terminal.h).
//
// Names are files, and only files: a name is read or written only when it
// is a regular file (links followed). A directory, a device, a named pipe
// or a socket is refused before it is opened, so no name can hang the
// program, take a serial port's characters or be replaced by a file.
//
// Names come and go as the UTF-8 text the user typed; on disk they are in
// the encoding of the user's locale (the same bytes in a UTF-8 locale).
#pragma once

#include <cstddef>
#include <cstdint>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trp520 {

struct ReadResult {
  int error = 0;  // 0, or an error number (53 when the file does not exist)
  std::string bytes;
  // The file holds more than the bytes asked for: `bytes` are its start.
  bool truncated = false;
};

// What a read takes of a file unless told otherwise: a data file is a few
// kilobytes, and anything this large is not one of ours.
inline constexpr std::size_t kDataFileReadLimit = std::size_t{1} << 20;

// How the system spells file names.
enum class NameEncoding {
  Utf8,    // the locale's character set is UTF-8: a name is the same bytes
  Latin1,  // any other locale: one byte per character (ISO 8859-1), so every
           // name on disk is listed and typed back byte for byte
  // The user's locale's (localeNameEncoding), asked the first time a name
  // beyond ASCII comes: an ASCII name is the same bytes in both, and
  // asking the locale costs a command's start more than its own work.
  Locale,
};
// The encoding of the user's locale (LC_CTYPE from the environment); the
// program's own locale is left as it is.
NameEncoding localeNameEncoding();

// What a name stands for, looked at without opening anything.
enum class NameKind {
  File,         // a regular file
  Missing,      // nothing of that name, in a directory that exists
  NoDirectory,  // its directory does not exist (or a part of it is no directory)
  Directory,    // a directory, or a name ending in "/"
  NotAFile,     // a device, a named pipe, a socket
  BadName,      // empty, too long, a name the system cannot hold, or the
                // temporary file of a save (codec/temporary_name.h)
  Unknown,      // cannot be told (no permission to look): opening it tells
};

class FileStore {
 public:
  explicit FileStore(std::filesystem::path dir, NameEncoding encoding = NameEncoding::Utf8)
      : dir_(std::move(dir)), encoding_(encoding) {}

  NameKind kind(const std::string& name) const;

  // Reads the file named as the user typed it (relative names are taken
  // in the store's directory): all of it, or its first `limit` bytes and
  // `truncated` when it holds more. Anything but a regular file is
  // refused with 75, as is the temporary file of a save.
  ReadResult read(const std::string& name, std::size_t limit = kDataFileReadLimit) const;

  // Replaces the file with `bytes` so that the previous file survives any
  // failure: the bytes go to a temporary file beside the target (beside
  // the file a symbolic link names), are flushed to disk, and the
  // temporary file is renamed over the target. A target that is a
  // directory, a device, a named pipe or a socket is refused with 75.
  // `created` runs once the file could be created, before its bytes are
  // written, so a caller can show progress only for a file that exists.
  // Returns 0 or an error number.
  // Several programs may write one name at once: each write is whole, and
  // the file holds the one that ended last.
  int writeReplacing(const std::string& name, const std::string& bytes,
                     const std::function<void()>& created = {}) const;

  // Writes a new file `name` with `bytes` as writeReplacing does, but puts
  // it under that name only when nothing has the name, checked and taken
  // in one step, so two programs never both get one name: 58 when
  // something has it.
  int writeNew(const std::string& name, const std::string& bytes) const;

  // The files of the directory, one screen line each (CP437 cells), sorted,
  // then a line with the free disk space in bytes.
  std::vector<std::string> listing() const;

  // The path of a typed name, or nothing when the system cannot hold it.
  std::optional<std::filesystem::path> resolve(const std::string& name) const;

 private:
  int write(const std::string& name, const std::string& bytes, const std::function<void()>& created,
            bool replace) const;
  // The encoding that spells `text` (Utf8 or Latin1).
  NameEncoding encodingFor(std::string_view text) const;

  std::filesystem::path dir_;
  // Locale until a name beyond ASCII asks for it; a station's ports share
  // the store.
  mutable std::atomic<NameEncoding> encoding_;
};

}  // namespace trp520

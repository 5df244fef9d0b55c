// Data files in a directory (the working directory in the program, a
// temporary one in tests). Failures come back as error numbers
// (platform/error_numbers.h), never as exceptions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace trp520 {

struct ReadResult {
  int error = 0;  // 0, or an error number (53 when the file does not exist)
  std::string bytes;
};

class FileStore {
 public:
  explicit FileStore(std::filesystem::path dir) : dir_(std::move(dir)) {}

  // Reads the whole file named as the user typed it (relative names are
  // taken in the store's directory).
  ReadResult read(const std::string& name) const;

  // Replaces the file with `bytes` so that the previous file survives any
  // failure: the bytes go to a temporary file beside the target, are
  // flushed to disk, and the temporary file is renamed over the target.
  // `created` runs once the file could be created, before its bytes are
  // written, so a caller can show progress only for a file that exists.
  // Returns 0 or an error number.
  int writeReplacing(const std::string& name, const std::string& bytes,
                     const std::function<void()>& created = {}) const;

  // The files of the directory, one line each, sorted, then a line with
  // the free disk space in bytes.
  std::vector<std::string> listing() const;

  std::filesystem::path resolve(const std::string& name) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace trp520

// A file that takes text as it comes, each piece in the file when write()
// returns (no buffer in the program), for the serial trace: a trace of a
// program that was killed holds every line up to that moment.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace trp520 {

class LineFile {
 public:
  // Creates `path`, or empties it. nullptr with an errno value in `error`
  // when it cannot be written. A named pipe nobody reads does not hang.
  static std::unique_ptr<LineFile> create(const std::string& path, int& error);
  virtual ~LineFile() = default;

  // Writes all of `text`: 0, or the errno value of the failure.
  virtual int write(std::string_view text) = 0;
  // Cuts the file back to its first `size` bytes (after a write that
  // failed part of the way).
  virtual void truncate(std::size_t size) = 0;
};

}  // namespace trp520

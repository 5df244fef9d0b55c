// Names that are no regular file, for the tests of what the screens and
// the commands say of them (POSIX: a named pipe needs mkfifo).
#pragma once

#include <sys/stat.h>

#include <filesystem>

namespace trp520::testing {

// In `dir`: FILA a named pipe, NULO a link to /dev/null, SUB a directory.
// False when the pipe cannot be made.
inline bool makeNamesThatAreNoRegularFiles(const std::filesystem::path& dir) {
  if (::mkfifo((dir / "FILA").c_str(), 0600) != 0) return false;
  std::filesystem::create_symlink("/dev/null", dir / "NULO");
  std::filesystem::create_directory(dir / "SUB");
  return true;
}

}  // namespace trp520::testing

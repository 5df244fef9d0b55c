// Where the benchmark finds what it runs: the program (the build's, or
// the one TRP520_BENCH_BINARY names, to measure another build the same
// way), the minimal ncurses program, the test fixtures, and cat.
#pragma once

#include <cstdlib>
#include <string>

namespace trp520::bench::paths {

inline std::string program() {
  if (const char* other = std::getenv("TRP520_BENCH_BINARY"); other != nullptr && *other != '\0') return other;
  return TRP520_BINARY;
}
inline std::string minimalScreen() { return TRP520_MINIMAL_SCREEN; }
inline std::string fixture(const std::string& name) {
  return std::string(TRP520_SOURCE_DIR) + "/tests/fixtures/report/" + name;
}
inline std::string cat() { return "/bin/cat"; }

}  // namespace trp520::bench::paths

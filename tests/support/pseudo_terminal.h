// A pseudo-terminal for tests that put a program on a terminal or on a
// serial line: the master side is the test's, and the program opens the
// slave by its path.
#pragma once

#include <string>

#include "platform/unique_fd.h"

namespace trp520::testing {

struct TestPty {
  UniqueFd master;  // reads never block
  UniqueFd slave;   // held open (O_NOCTTY) when asked for, to look at its settings
  std::string path;
};

// Nothing held when the system gives no pseudo-terminal.
TestPty openTestPty(bool holdSlave = false);

// What `fd` has to read now, without waiting for more.
std::string readWaiting(int fd);

}  // namespace trp520::testing

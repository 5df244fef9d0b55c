/*
 * Opens pseudo-terminals and reads what has come in on them.
 */
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace trp520::testing {

TestPty openTestPty(bool holdSlave) {
  TestPty p;
  p.master = UniqueFd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
  // The slave cannot be opened until grantpt and unlockpt have both succeeded.
  if (!p.master || ::grantpt(p.master.get()) != 0 || ::unlockpt(p.master.get()) != 0) return {};
  p.path = ::ptsname(p.master.get());
  ::fcntl(p.master.get(), F_SETFL, O_NONBLOCK);
  if (holdSlave) p.slave = UniqueFd(::open(p.path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
  return p;
}

std::string readWaiting(int fd) {
  std::string out;
  char buf[4096];
  // On a non-blocking descriptor read gives -1 once nothing is left, which ends the loop.
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  return out;
}

}  // namespace trp520::testing

/*
 * Runs a test body in a forked child, whose string comes back through a pipe, and lets that child
 * mount a tiny file system and fill it.
 */
#include "tests/support/child_process.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace trp520::testing {

std::string inChild(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const std::string out = body();
    ssize_t ignored = ::write(fds[1], out.data(), out.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[256];
  // The read returns 0 only once every write end is closed, which is why the parent closes its own
  // first.
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  // Waiting comes after reading, since a child blocked on a full pipe would never exit.
  int status = 0;
  ::waitpid(pid, &status, 0);
  return out;
}

std::string mountSmallFileSystem(const std::filesystem::path& dir, int kilobytes) {
  if (::unshare(CLONE_NEWNS) != 0) return "skip: no mount namespace";
  // Source and type are ignored for a change of propagation; named so
  // memory checkers see valid strings.
  if (::mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr) != 0) return "skip: mount";
  const std::string options = "size=" + std::to_string(kilobytes) + "k,nr_inodes=64";
  if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) return "skip: no tmpfs";
  return "";
}

void fillUp(const std::filesystem::path& dir) {
  std::ofstream fill(dir / "FILL", std::ios::binary);
  const std::string block(4096, 'f');
  // Flushing each block makes a full disk stop the loop at once; 1024 blocks cap the file at 4
  // MiB.
  for (int i = 0; i < 1024 && fill; ++i) fill << block << std::flush;
}

}  // namespace trp520::testing

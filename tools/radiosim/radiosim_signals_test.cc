// radiosim, the real binary, ends at once on SIGTERM and SIGINT while it
// paces a long reply at 9600 baud (a script's kill, Ctrl+C in its
// terminal), and says it was interrupted.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/unique_fd.h"
#include "tests/support/pseudo_terminal.h"

namespace trp520 {
namespace {

using Clock = std::chrono::steady_clock;
using testing::readWaiting;

std::string radiosimBinary() { return (std::filesystem::path(TRP520_BINARY).parent_path() / "radiosim").string(); }

TEST(Radiosim, EndsAtOnceOnASignalWhilePacingAReply) {
  for (const int sig : {SIGTERM, SIGINT}) {
    int out[2], err[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(err, O_CLOEXEC), 0);
    const std::string bin = radiosimBinary();
    // Each character sent is answered with 2000 of noise: five of them
    // keep it pacing for over ten seconds.
    const char* argv[] = {bin.c_str(), "--pace", "--flood", "2000", "--idle-timeout", "60", nullptr};
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      ::execv(argv[0], const_cast<char* const*>(argv));
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    const UniqueFd outRead(out[0]), errRead(err[0]);
    std::string device;
    for (char c; device.empty() || device.back() != '\n';) {
      if (::read(outRead.get(), &c, 1) != 1) break;
      device += c;
    }
    ASSERT_FALSE(device.empty()) << "radiosim gave no device";
    device.pop_back();
    const UniqueFd line(::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    ASSERT_TRUE(line) << device;
    ASSERT_EQ(::write(line.get(), "xxxxx", 5), 5);
    std::size_t received = 0;
    const auto pacing = Clock::now() + std::chrono::seconds(10);
    while (received < 200 && Clock::now() < pacing) {
      pollfd p{line.get(), POLLIN, 0};
      ::poll(&p, 1, 20);
      received += readWaiting(line.get()).size();
    }
    ASSERT_GE(received, 200u) << "radiosim is not pacing its reply";

    ::kill(pid, sig);
    const auto sent = Clock::now();
    int status = 0;
    bool ended = false;
    while (!ended && Clock::now() < sent + std::chrono::seconds(5)) {
      pollfd p{line.get(), POLLIN, 0};
      ::poll(&p, 1, 20);
      readWaiting(line.get());  // the noise is taken, so it is never held up by a full line
      ended = ::waitpid(pid, &status, WNOHANG) == pid;
    }
    if (!ended) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(ended) << "signal " << sig << ": radiosim still ran 5 s later";
    const std::string said = readWaiting(errRead.get());  // all there: radiosim has ended
    if (ended) {
      EXPECT_NE(said.find("interrupted"), std::string::npos) << said;
    }
  }
}

}  // namespace
}  // namespace trp520

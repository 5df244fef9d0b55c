#include "platform/posix/spawned_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

using Clock = std::chrono::steady_clock;

// The arguments reach the program as they are, none of them read by a
// shell; what it writes comes back whole, and its end is reaped.
TEST(SpawnedProcess, ReadsWhatAProgramStartedWithoutAShellWrites) {
  testing::TempDir dir;
  const std::string trap = "$(touch " + (dir.path() / "pwned").string() + ") `x` ;|&";
  SpawnedProcess p;
  int error = -1;
  ASSERT_TRUE(p.start({"printf", "%s|%s", "a  b", trap}, SpawnedProcess::Pipe::FromIt, error));
  EXPECT_EQ(error, 0);
  std::string out;
  EXPECT_EQ(p.readAll(out, Clock::now() + std::chrono::seconds(10)), 0);
  EXPECT_EQ(out, "a  b|" + trap);
  int status = -1;
  ASSERT_TRUE(p.waitUntil(Clock::now() + std::chrono::seconds(10), true, status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(dir.exists("pwned"));
}

TEST(SpawnedProcess, FeedsAProgramsInput) {
  testing::TempDir dir;
  SpawnedProcess p;
  int error = 0;
  const std::string to = (dir.path() / "got").string();
  ASSERT_TRUE(p.start({"sh", "-c", "cat > \"$0\"", to}, SpawnedProcess::Pipe::ToIt, error));
  ASSERT_EQ(::write(p.fd(), "listing\n", 8), 8);
  p.closePipe();
  int status = -1;
  ASSERT_TRUE(p.waitUntil(Clock::now() + std::chrono::seconds(10), true, status));
  EXPECT_EQ(dir.read("got"), "listing\n");
}

// A program that neither writes nor ends: the read gives up at the
// deadline, and the program is stopped, not left behind.
TEST(SpawnedProcess, AProgramThatDoesNotEndIsStopped) {
  SpawnedProcess p;
  int error = 0;
  ASSERT_TRUE(p.start({"sleep", "30"}, SpawnedProcess::Pipe::FromIt, error));
  const auto started = Clock::now();
  std::string out;
  EXPECT_EQ(p.readAll(out, started + std::chrono::milliseconds(200)), ETIMEDOUT);
  int status = 0;
  EXPECT_FALSE(p.waitUntil(Clock::now() + std::chrono::milliseconds(50), true, status));
  p.stop();
  EXPECT_TRUE(p.waitUntil(Clock::now(), true, status));  // reaped: nothing left to wait for
  EXPECT_EQ(status, -1);
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(5));
}

TEST(SpawnedProcess, AMissingProgramDoesNotStart) {
  testing::TempDir dir;
  SpawnedProcess p;
  int error = 0;
  if (!p.start({(dir.path() / "no-such-program").string()}, SpawnedProcess::Pipe::FromIt, error)) {
    EXPECT_EQ(error, ENOENT);
    return;
  }
  // Where a failed exec cannot be reported at once (under valgrind), the
  // child ends with 127 instead.
  int status = 0;
  ASSERT_TRUE(p.waitUntil(Clock::now() + std::chrono::seconds(10), true, status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}

}  // namespace
}  // namespace trp520

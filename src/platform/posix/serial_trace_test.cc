#include "platform/serial_trace.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

// A line that answers "K" to everything and takes every write.
class EchoPort final : public SerialPort {
 public:
  int write(std::string_view) override { return 0; }
  int readChar() override { return 'K'; }
  void close() override {}
};

std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

TEST(SerialTrace, AFileThatCannotBeWrittenIsRefusedAtOnce) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.path() / "sub");
  const std::string cases[] = {(dir.path() / "nodir" / "t.txt").string(), (dir.path() / "sub").string(),
                               "/dev/full"};
  for (const auto& file : cases) {
    SCOPED_TRACE(file);
    std::string why;
    EXPECT_EQ(SerialTrace::open(file, why), nullptr);
    EXPECT_NE(why.find("cannot write the trace file " + file + ": "), std::string::npos) << why;
  }
}

// Nothing waits in a buffer: what the port moved is in the file while the
// exchange still runs (a silent radio, a killed program).
TEST(SerialTrace, EveryLineIsInTheFileAsItHappens) {
  testing::TempDir dir;
  const auto file = dir.path() / "t.txt";
  std::string why;
  auto trace = std::shared_ptr<SerialTrace>(SerialTrace::open(file.string(), why));
  ASSERT_TRUE(trace) << why;
  TracingSerialPort port(std::make_unique<EchoPort>(), trace, "/dev/ttyUSB0");
  ASSERT_EQ(port.write("J"), 0);
  std::string t = slurp(file);
  EXPECT_EQ(t.rfind("# trp520 serial trace, started ", 0), 0u) << t;
  EXPECT_NE(t.find("# exchange with /dev/ttyUSB0, started "), std::string::npos) << t;
  EXPECT_EQ(t.substr(t.size() - 4), "> J\n") << t;
  ASSERT_EQ(port.readChar(), 'K');
  t = slurp(file);
  EXPECT_EQ(t.substr(t.size() - 4), "< K\n") << t;
  EXPECT_TRUE(trace->failureNote().empty());
}

// A trace that can no longer be written stops there and says so once; the
// port goes on as if nothing happened.
TEST(SerialTrace, AWriteErrorStopsTheTraceAndIsSaidOnce) {
  testing::TempDir dir;
  const auto file = dir.path() / "t.txt";
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim{300, 300};
    std::string out;
    std::string why;
    auto trace = std::shared_ptr<SerialTrace>(SerialTrace::open(file.string(), why));
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0 || !trace) {
      out = "setup failed";
    } else {
      TracingSerialPort port(std::make_unique<EchoPort>(), trace, "pty");
      int failures = 0;
      for (int i = 0; i < 100; ++i)
        if (port.write("J") != 0 || port.readChar() != 'K') ++failures;
      const std::string first = trace->failureNote();
      port.write("J");
      out = std::to_string(failures) + "|" + (first == trace->failureNote() ? "same" : "changed") + "|" + first;
    }
    (void)!::write(fds[1], out.data(), out.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(out.substr(0, 7), "0|same|") << out;
  EXPECT_NE(out.find("the trace file " + file.string() + " stops after "), std::string::npos) << out;
  EXPECT_NE(out.find("File too large"), std::string::npos) << out;
  // The file ends at the last whole line.
  const std::string t = slurp(file);
  EXPECT_LE(t.size(), 300u);
  EXPECT_EQ(t.back(), '\n');
}

}  // namespace
}  // namespace trp520

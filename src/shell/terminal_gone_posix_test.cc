// The terminal going away when no SIGHUP comes (a launcher that ignores
// it, strace leading the session): the real program runs on a pseudo-
// terminal that is not its controlling terminal, so closing the other
// side hangs the terminal up and sends no signal. The program ends as it
// does when SIGHUP comes (status 128 + 1), from a key wait of the screens
// and while it calls a radio with the keyboard watched for Esc.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/unique_fd.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

using Clock = std::chrono::steady_clock;
using testing::openTestPty;
using testing::readWaiting;
using testing::TestPty;

// trp520 on the slave side of `terminal`, in a session of its own that
// has no controlling terminal.
class RunningProgram {
 public:
  RunningProgram(TestPty& terminal, const std::vector<std::string>& args, const std::filesystem::path& dir)
      : terminal_(terminal) {
    const winsize size{25, 80, 0, 0};
    ::ioctl(terminal_.master.get(), TIOCSWINSZ, &size);
    std::vector<std::string> words{TRP520_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<std::string> env{"TERM=screen", "LC_ALL=C.UTF-8", "HOME=" + dir.string(),
                                 "XDG_STATE_HOME=" + (dir / "state").string(), "PATH=/usr/bin:/bin"};
    std::vector<char*> argv, envp;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string slave = terminal_.path;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setsid();
      const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
      if (fd < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
      ::dup2(fd, 0);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      if (fd > 2) ::close(fd);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
  }
  ~RunningProgram() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool started() const { return pid_ > 0; }

  // Reads the terminal until it has shown `text` (true), up to `limit`.
  bool waitFor(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto until = Clock::now() + limit;
    while (shown_.find(text) == std::string::npos) {
      if (Clock::now() > until) return false;
      pollfd p{terminal_.master.get(), POLLIN, 0};
      ::poll(&p, 1, 20);
      shown_ += readWaiting(terminal_.master.get());
    }
    shown_.clear();
    return true;
  }
  void type(const std::string& keys) { (void)!::write(terminal_.master.get(), keys.data(), keys.size()); }

  // The exit status once the program has ended within `limit`; nothing
  // when it still runs then (it is killed).
  std::optional<int> exitStatus(std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    for (;;) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (Clock::now() > until) return std::nullopt;
      ::usleep(20000);
    }
  }

 private:
  TestPty& terminal_;
  pid_t pid_ = -1;
  bool ended_ = false;
  std::string shown_;
};

// A serial line that never answers, held by the test: what the program
// sends the radio can be read on its master side.
bool sawCall(TestPty& line, std::chrono::seconds limit) {
  const auto until = Clock::now() + limit;
  std::string sent;
  while (sent.find('J') == std::string::npos) {
    if (Clock::now() > until) return false;
    pollfd p{line.master.get(), POLLIN, 0};
    ::poll(&p, 1, 20);
    sent += readWaiting(line.master.get());
  }
  return true;
}

TEST(TerminalGone, TheProgramEndsWithoutASignal) {
  struct Case {
    const char* where;
    bool callsRadio;
  };
  const Case cases[] = {
      {"the main menu's prompt", false},
      {"calling the radio, Esc watched", true},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    TestPty terminal = openTestPty();
    TestPty line = openTestPty();
    ASSERT_TRUE(terminal.master && line.master) << "no pseudo-terminal";
    std::vector<std::string> args;
    if (c.callsRadio) args = {"--port", line.path, "--no-backup"};
    RunningProgram program(terminal, args, dir.path());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.waitFor("VELTRON DO BRASIL")) << c.where;
    program.type("a");
    ASSERT_TRUE(program.waitFor("Entrar com Opcao:")) << c.where;
    if (c.callsRadio) {
      program.type("R\r");
      ASSERT_TRUE(program.waitFor("Menu Principal: >")) << c.where;
      program.type("NOVO.DAT\r");
      ASSERT_TRUE(program.waitFor("continuar")) << c.where;
      program.type("a");
      ASSERT_TRUE(sawCall(line, std::chrono::seconds(10))) << c.where << ": the radio was never called";
    }
    terminal.master.reset();  // the terminal goes away
    const std::optional<int> status = program.exitStatus(std::chrono::seconds(10));
    ASSERT_TRUE(status.has_value()) << c.where << ": the program still runs 10 s after its terminal went away";
    EXPECT_EQ(*status, 128 + SIGHUP) << c.where;
  }
}

}  // namespace
}  // namespace trp520

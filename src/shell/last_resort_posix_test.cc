#include "shell/last_resort.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "codec/text_screen.h"
#include "console/console.h"
#include "datamemory/layout.h"
#include "doubles/fixed_clock.h"
#include "platform/file_store.h"
#include "platform/posix/ncurses_terminal.h"
#include "platform/posix/posix_serial_port.h"
#include "platform/signals.h"
#include "platform/unique_fd.h"
#include "program/program.h"
#include "shell/program_loop.h"
#include "tests/support/pseudo_terminal.h"

namespace trp520 {
namespace {

using testing::openTestPty;
using testing::readWaiting;
using testing::TestPty;

TEST(LastResort, LineNamesTheFaultAndWhatIsLost) {
  struct Case {
    std::string_view what;
    std::string line;
  };
  const Case cases[] = {
      {"array::at: __n (which is 1280) >= _Nm (which is 1280)",
       "trp520: internal fault (array::at: __n (which is 1280) >= _Nm (which is 1280)); "
       "the program stopped, changes not saved are lost"},
      {"", "trp520: internal fault; the program stopped, changes not saved are lost"},
  };
  for (const auto& c : cases) EXPECT_EQ(lastResortLine(c.what), c.line) << c.what;
}

TEST(LastResort, PassesTheStatusOrCatchesEverything) {
  struct Case {
    const char* name;
    std::function<int()> body;
    int status;
    std::string said;
  };
  const Case cases[] = {
      {"returns", [] { return 130; }, 130, ""},
      {"std::exception", []() -> int { throw std::out_of_range("channel 100"); }, 1,
       lastResortLine("channel 100") + "\n"},
      {"anything else", []() -> int { throw 42; }, 1, lastResortLine("") + "\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(runWithLastResort(c.body, err), c.status) << c.name;
    EXPECT_EQ(err.str(), c.said) << c.name;
  }
}

bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag;
}

// The port of a transfer that hits a fault in the program while it waits
// for the radio's answer: the kind of exception an index out of range gives.
class FaultyPort final : public WrappedSerialPort<> {
 public:
  using WrappedSerialPort::WrappedSerialPort;
  int readChar() override { throw std::out_of_range("index 1280 past the data memory"); }
};

struct ChildRun {
  std::string termPath, portPath;
  std::filesystem::path dir;
  int status = 91;  // the exit status of the run
};

// The run on the real terminal in a child whose controlling terminal is
// `termPath`: "T" with a data set in memory, a key at the cable
// instructions, then the fault while the port is open and in raw mode.
void* programRadioAndFault(void* arg) {
  ChildRun& run = *static_cast<ChildRun*>(arg);
  ::setsid();
  const int tty = ::open(run.termPath.c_str(), O_RDWR);
  if (tty < 0 || ::ioctl(tty, TIOCSCTTY, 0) != 0) return nullptr;
  ::dup2(tty, 0);
  ::dup2(tty, 1);
  ::dup2(tty, 2);
  if (tty > 2) ::close(tty);
  ::setenv("TERM", "screen", 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  ::unsetenv("LINES");
  ::unsetenv("COLUMNS");
  run.status = runWithLastResort(
      [&] {
        signals::install();
        TextScreen screen;
        FixedClock clock("01-02-2024", "10:00:00");
        FileStore files(run.dir);
        NcursesTerminal terminal;
        Console console(screen, terminal);
        Program p(console, clock, files);
        p.state.memoryLoaded = true;
        layout::set(p.state.mem, layout::kVariant, layout::kVariantStandard);
        p.openSerial = [&](int& error, std::string& why) -> std::unique_ptr<SerialPort> {
          auto port = PosixSerialPort::open(run.portPath, &terminal, error, why);
          if (!port) return nullptr;
          return std::make_unique<FaultyPort>(std::move(port));
        };
        return runProgram(p, Next::ProgramRadio).exitStatus;
      },
      std::cerr);
  return nullptr;
}

// The terminal in raw mode and the serial port in raw mode at 9600 baud
// when the fault strikes: both get back the settings they had, and the
// line stands on the terminal once curses mode has ended.
TEST(LastResort, FaultDuringATransferRestoresTerminalAndPort) {
  TestPty term = openTestPty(true);
  TestPty port = openTestPty(true);
  ASSERT_TRUE(term.slave && port.slave) << "no pseudo-terminal";
  const winsize size{25, 80, 0, 0};
  ASSERT_EQ(::ioctl(term.master.get(), TIOCSWINSZ, &size), 0);
  termios termBefore{}, portBefore{};
  ASSERT_EQ(::tcgetattr(term.slave.get(), &termBefore), 0);
  ASSERT_EQ(::tcgetattr(port.slave.get(), &portBefore), 0);
  ASSERT_NE(termBefore.c_lflag & ICANON, 0u) << "a new pseudo-terminal starts in canonical mode";
  ChildRun run{term.path, port.path, std::filesystem::temp_directory_path()};

  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The run has a thread of its own, so that nothing of the test runner
    // (which catches exceptions) stands above it, as nothing stands above
    // main().
    pthread_t thread;
    if (::pthread_create(&thread, nullptr, programRadioAndFault, &run) != 0) ::_exit(92);
    ::pthread_join(thread, nullptr);
    ::_exit(run.status);
  }

  // Reads the terminal until the child ends, pressing a key once the
  // cable instructions ask for one.
  ::fcntl(term.master.get(), F_SETFL, O_NONBLOCK);
  ::fcntl(port.master.get(), F_SETFL, O_NONBLOCK);
  std::string shown, sent;
  bool pressed = false;
  int status = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    pollfd fds[2] = {{term.master.get(), POLLIN, 0}, {port.master.get(), POLLIN, 0}};
    ::poll(fds, 2, 20);
    shown += readWaiting(term.master.get());
    sent += readWaiting(port.master.get());
    if (!pressed && shown.find("continuar") != std::string::npos) {
      ASSERT_EQ(::write(term.master.get(), "a", 1), 1);
      pressed = true;
    }
    if (::waitpid(pid, &status, WNOHANG) == pid) break;
    if (std::chrono::steady_clock::now() > limit) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      FAIL() << "the program did not end; it showed:\n" << shown;
    }
  }
  shown += readWaiting(term.master.get());
  sent += readWaiting(port.master.get());

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1)
      << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                              : "exit status " + std::to_string(WEXITSTATUS(status)));
  EXPECT_EQ(sent, "J") << "the fault comes while the port is in use";
  termios termAfter{}, portAfter{};
  ASSERT_EQ(::tcgetattr(term.slave.get(), &termAfter), 0);
  ASSERT_EQ(::tcgetattr(port.slave.get(), &portAfter), 0);
  EXPECT_TRUE(sameSettings(termAfter, termBefore)) << "the terminal is left in raw mode";
  EXPECT_TRUE(sameSettings(portAfter, portBefore)) << "the serial port keeps the program's settings";
  const std::size_t line = shown.find(lastResortLine("index 1280 past the data memory"));
  const std::size_t cursesEnded = shown.rfind("\033[?1049l");  // back from the alternate screen
  ASSERT_NE(line, std::string::npos) << shown;
  ASSERT_NE(cursesEnded, std::string::npos) << shown;
  EXPECT_LT(cursesEnded, line) << "the line is printed once the terminal is restored";
}

}  // namespace
}  // namespace trp520

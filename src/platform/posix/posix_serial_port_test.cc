#include "platform/posix/posix_serial_port.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "platform/error_numbers.h"
#include "platform/pty_peer.h"
#include "platform/signals.h"

namespace trp520 {
namespace {

// ADD_FAILURE records the failure but does not stop the test, and ASSERT_* cannot be used in a
// function that returns a value, so callers must still check for null.
std::unique_ptr<PtyPeer> newPty() {
  std::string why;
  auto pty = PtyPeer::open(why);
  if (!pty) ADD_FAILURE() << why;
  return pty;
}

std::unique_ptr<PosixSerialPort> openPort(const std::string& path) {
  int error = 0;
  std::string why;
  auto port = PosixSerialPort::open(path, nullptr, error, why);
  if (!port) ADD_FAILURE() << error << " " << why;
  return port;
}

TEST(PosixSerialPort, RawNineSixHundredEightNOneWhileOpen) {
  auto pty = newPty();
  ASSERT_TRUE(pty);
  // Something to put back: 19200 baud, echo and line editing, XON/XOFF.
  termios before{};
  ASSERT_EQ(tcgetattr(pty->masterFd(), &before), 0);
  before.c_lflag |= ECHO | ICANON | ISIG;
  before.c_iflag |= IXON | ICRNL;
  cfsetispeed(&before, B19200);
  cfsetospeed(&before, B19200);
  // PtyPeer leaves the slave raw at 9600 baud; without this change, checks such as B9600 and no
  // ECHO would pass even if open() set nothing.
  ASSERT_EQ(tcsetattr(pty->masterFd(), TCSANOW, &before), 0);

  auto port = openPort(pty->path());
  ASSERT_TRUE(port);
  termios t{};
  ASSERT_EQ(tcgetattr(pty->masterFd(), &t), 0);  // the master reports the slave's settings
  EXPECT_EQ(cfgetispeed(&t), B9600);
  EXPECT_EQ(cfgetospeed(&t), B9600);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_FALSE(t.c_cflag & PARENB);
  EXPECT_FALSE(t.c_cflag & CSTOPB);
  EXPECT_FALSE(t.c_cflag & CRTSCTS);
  EXPECT_TRUE(t.c_cflag & CLOCAL);
  EXPECT_TRUE(t.c_cflag & CREAD);
  EXPECT_FALSE(t.c_iflag & (IXON | IXOFF | IXANY | ICRNL | ISTRIP));
  EXPECT_FALSE(t.c_lflag & (ECHO | ICANON | ISIG | IEXTEN));
  EXPECT_FALSE(t.c_oflag & OPOST);
  // VMIN 1 with VTIME 0 makes a blocking read() return as soon as one character is there, with no
  // time-out.
  EXPECT_EQ(t.c_cc[VMIN], 1);
  EXPECT_EQ(t.c_cc[VTIME], 0);

  port->close();
  termios after{};
  ASSERT_EQ(tcgetattr(pty->masterFd(), &after), 0);
  EXPECT_EQ(cfgetispeed(&after), B19200);
  EXPECT_TRUE(after.c_lflag & ECHO);
  EXPECT_TRUE(after.c_lflag & ICANON);
  EXPECT_TRUE(after.c_iflag & IXON);
}

TEST(PosixSerialPort, PendingInputIsDroppedOnOpen) {
  auto pty = newPty();
  ASSERT_TRUE(pty);
  ASSERT_EQ(::write(pty->masterFd(), "xyz", 3), 3);
  // The kernel hands the bytes over asynchronously; they must be queued on the slave before open()
  // flushes, or 'x' would be the first character read.
  usleep(20000);
  auto port = openPort(pty->path());
  ASSERT_TRUE(port);
  ASSERT_EQ(::write(pty->masterFd(), "A", 1), 1);
  EXPECT_EQ(port->readChar(), 'A');
}

TEST(PosixSerialPort, OneSystemCallPerWriteAndPerArrival) {
  auto pty = newPty();
  ASSERT_TRUE(pty);
  auto port = openPort(pty->path());
  ASSERT_TRUE(port);
  EXPECT_EQ(port->write("R800????00861?420064:?"), 0);
  char buf[64];
  usleep(20000);
  // The command is 22 characters long and arrives unchanged, since output processing is off.
  EXPECT_EQ(::read(pty->masterFd(), buf, sizeof buf), 22);
  EXPECT_EQ(port->counters().writes, 1u);
  // Characters that arrive together are read together.
  ASSERT_EQ(::write(pty->masterFd(), "JJK", 3), 3);
  // Lets all three characters queue up before the first read, so that a single read() can collect
  // them.
  usleep(20000);
  EXPECT_EQ(port->readChar(), 'J');
  EXPECT_EQ(port->readChar(), 'J');
  EXPECT_EQ(port->readChar(), 'K');
  // The first readChar() fetched "JJK" into the port's buffer and the other two were served from
  // there.
  EXPECT_EQ(port->counters().reads, 1u);
}

// During a transfer a read is one blocking read() on the line; a repaint
// held back for its turn must still reach the terminal when the radio has
// gone silent.
TEST(PosixSerialPort, AHeldBackRepaintWakesAReadOnASilentLine) {
  auto pty = newPty();
  ASSERT_TRUE(pty);
  auto port = openPort(pty->path());
  ASSERT_TRUE(port);
  port->setKeyboardWatch(false);
  struct Repainted {};
  int calls = 0;
  // The first call asks to be called again in 20 ms, which sets the timer. The second throws, and
  // the exception is what takes the test out of readChar().
  port->setWaitHook([&](bool) -> std::chrono::microseconds {
    if (++calls == 1) return std::chrono::milliseconds(20);  // a change waits for its turn
    throw Repainted{};  // called again before anything came: it can be shown
  });
  // The line stays silent; should the read never wake, the line drops
  // after a while, so the test ends either way.
  std::atomic<bool> done{false};
  std::thread dropper([&] {
    // 300 steps of 10 ms give the read about 3 s to wake; short steps let the thread notice `done`
    // soon.
    for (int i = 0; i < 300 && !done; ++i) usleep(10000);
    if (!done) pty->hangUp();
  });
  bool repainted = false;
  try {
    port->readChar();
  } catch (const Repainted&) {
    repainted = true;
  }
  done = true;
  // The thread uses `done` and `pty` by reference, so it has to end before they go out of scope.
  dropper.join();
  EXPECT_TRUE(repainted) << "the hook was called " << calls << " time(s)";
  EXPECT_EQ(port->counters().wakes, 1u);
  EXPECT_EQ(port->counters().polls, 0u);
}

TEST(PosixSerialPort, APortThatGoesAwayIsUnavailableNotAnInputOutputError) {
  auto pty = newPty();
  ASSERT_TRUE(pty);
  auto port = openPort(pty->path());
  ASSERT_TRUE(port);
  std::thread dropper([&] {
    // Gives the main thread time to block in readChar() first.
    usleep(50000);
    pty->hangUp();
  });
  const int c = port->readChar();  // blocked when the line drops
  dropper.join();
  // readChar() returns error numbers negated, to tell them from characters; write() returns them
  // positive.
  EXPECT_EQ(c, -err::kDeviceUnavailable);
  EXPECT_NE(port->failureNote().find(pty->path()), std::string::npos) << port->failureNote();
  EXPECT_NE(port->failureNote().find("went away"), std::string::npos);
  EXPECT_EQ(port->readChar(), -err::kDeviceUnavailable);  // and again at once: no spin, no hang
  EXPECT_EQ(port->write("J"), err::kDeviceUnavailable);
  port->close();
  // Once closed, the port reports a bad file number instead of the lost device.
  EXPECT_EQ(port->readChar(), -err::kBadFileNameOrNumber);
}

// A read limit ends a wait on a silent line with the device time-out,
// in either way of waiting; the line stays up, a character that comes
// later is read, and a line that drops is still told apart at once.
TEST(PosixSerialPort, AReadLimitEndsAWaitOnASilentLine) {
  using namespace std::chrono;
  for (bool transfer : {false, true}) {
    SCOPED_TRACE(transfer ? "a transfer: one blocking read" : "a call: poll() on the line");
    auto pty = newPty();
    ASSERT_TRUE(pty);
    auto port = openPort(pty->path());
    ASSERT_TRUE(port);
    if (transfer) port->setKeyboardWatch(false);
    port->setReadLimit(milliseconds(300));
    const auto start = steady_clock::now();
    EXPECT_EQ(port->readChar(), -err::kDeviceTimeout);
    const auto waited = steady_clock::now() - start;
    EXPECT_GE(waited, milliseconds(290));
    EXPECT_LT(waited, seconds(3));
    // Characters that come within the limit cost one read each, as without it.
    const auto reads = port->counters().reads;
    for (char c : {'K', 'J'}) {
      ASSERT_EQ(::write(pty->masterFd(), &c, 1), 1);
      EXPECT_EQ(port->readChar(), c);
    }
    if (transfer) {
      EXPECT_EQ(port->counters().reads - reads, 2u);
      EXPECT_EQ(port->counters().polls, 0u);
    }
    std::thread dropper([&] {
      usleep(50000);
      pty->hangUp();
    });
    const auto dropStart = steady_clock::now();
    EXPECT_EQ(port->readChar(), -err::kDeviceUnavailable);
    EXPECT_LT(steady_clock::now() - dropStart, milliseconds(250));
    dropper.join();
  }
}

TEST(PosixSerialPort, OpenFailuresSayWhichDeviceAndWhy) {
  const std::string dir = std::filesystem::temp_directory_path().string();
  // A missing path, a character device that is no tty, and a directory: three different ways for
  // open() to fail.
  const struct {
    std::string path;
    int error;
    std::string why;
  } cases[] = {
      {"/dev/ttyUSB-not-there", err::kDeviceUnavailable, "does not exist"},
      {"/dev/null", err::kBadFileName, "not a serial port"},
      {dir, err::kBadFileName, "cannot open the serial device " + dir},
  };
  for (const auto& c : cases) {
    int error = 0;
    std::string why;
    EXPECT_FALSE(PosixSerialPort::open(c.path, nullptr, error, why));
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_NE(why.find(c.path), std::string::npos) << why;
  }
}

TEST(PosixSerialPort, OpenErrorNumbersNeverTheSkippableOnes) {
  // EIO and ENOENT are the tempting ones here: they must not turn into the device I/O or
  // file-not-found numbers.
  for (int e : {ENOENT, ENODEV, ENXIO, EIO, EACCES, EPERM, EBUSY, ENOTTY, EISDIR, EINTR, ENOMEM, EAGAIN}) {
    const int n = serialOpenErrorNumber(e);
    EXPECT_NE(n, err::kDeviceIo) << e;
    EXPECT_NE(n, err::kFileNotFound) << e;
    EXPECT_NE(n, err::kDeviceTimeout) << e;
    EXPECT_NE(n, err::kDeviceFault) << e;
  }
  EXPECT_EQ(serialOpenErrorNumber(EACCES), err::kPermissionDenied);
}

TEST(PosixSerialPort, PermissionDeniedNamesTheDevicesGroup) {
  // The group of the device is named, whoever runs the test.
  struct stat st{};
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  // The errno value is passed in by hand, so no open has to be refused and the result is the same
  // for root.
  const std::string why = describeSerialOpenFailure("/dev/null", EACCES);
  EXPECT_NE(why.find("permission denied"), std::string::npos) << why;
  EXPECT_NE(why.find("group \""), std::string::npos) << why;
}

// Joining the device's group is advised only where the group may read and
// write it: a device of mode 0600 (owner root, group root) gets no advice
// to join group root.
TEST(PosixSerialPort, PermissionAdviceFollowsTheDevicesMode) {
  struct Case {
    unsigned mode;
    bool inGroup;
    const char* hint;
  };
  const Case cases[] = {
      {020660, false,
       "; the device belongs to group \"dialout\" and you are not in it (sudo usermod -aG dialout $USER, then log in "
       "again)"},
      {020660, true, ", although you are in its group \"dialout\" (log in again if you were added to it recently)"},
      {020600, false, "; only its owner \"root\" may read and write it (mode 0600)"},
      {020600, true, "; only its owner \"root\" may read and write it (mode 0600)"},
      {020640, false, "; only its owner \"root\" may read and write it (mode 0640)"},
      {020620, false, "; only its owner \"root\" may read and write it (mode 0620)"},
  };
  for (const auto& c : cases) EXPECT_EQ(serialPermissionHint(c.mode, "root", "dialout", c.inGroup), c.hint) << c.mode;

  // A file of that mode on disk: its mode and owner are read from it.
  const auto dir = std::filesystem::temp_directory_path() / ("trp520-mode-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "ttyUSB0").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  const std::string why = describeSerialOpenFailure(path, EACCES);
  std::filesystem::remove_all(dir);
  EXPECT_NE(why.find("permission denied; only its owner \""), std::string::npos) << why;
  EXPECT_NE(why.find("(mode 0600)"), std::string::npos) << why;
  EXPECT_EQ(why.find("usermod"), std::string::npos) << why;
}

TEST(PosixSerialPortDeathTest, ASignalEndsABlockedRead) {
  // The threadsafe style runs the test program afresh for the child, which matters because the
  // body starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child's exit code tells the outcome: 42 for a break by SIGTERM, 1 for a break by another
  // signal, 2 if readChar() returned without throwing.
  EXPECT_EXIT(
      {
        signals::install();
        std::string why;
        auto pty = PtyPeer::open(why);
        int error = 0;
        auto port = PosixSerialPort::open(pty->path(), nullptr, error, why);
        std::thread killer([] {
          usleep(100000);
          kill(getpid(), SIGTERM);
        });
        killer.detach();
        try {
          port->readChar();  // nothing ever arrives
        } catch (const BreakRequested& b) {
          // _exit() runs no destructors, so the port is closed explicitly.
          port->close();
          _exit(b.signal == SIGTERM ? 42 : 1);
        }
        _exit(2);
      },
      ::testing::ExitedWithCode(42), "");
}

}  // namespace
}  // namespace trp520

#include "platform/posix/device_printer.h"

#include <fcntl.h>
#include <stdlib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "platform/error_numbers.h"
#include "platform/signals.h"
#include "platform/posix/spooler_printer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/printer_feed.h"

namespace trp520 {
namespace {

using testing::TempDir;

TEST(DevicePrinter, WritesTheFileAfresh) {
  TempDir dir;
  dir.write("out.prn", std::string(5000, 'o'));  // an older, longer listing
  int error = -1;
  auto printer = DevicePrinter::open((dir.path() / "out.prn").string(), error);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(printer->write("abc\r\n"), 0);
  EXPECT_EQ(printer->write("\f"), 0);
  EXPECT_EQ(printer->close(), 0);
  EXPECT_EQ(dir.read("out.prn"), "abc\r\n\f");
}

TEST(DevicePrinter, PathsThatCannotBeOpenedAreNotReady) {
  TempDir dir;
  ::mkfifo((dir.path() / "fifo").c_str(), 0600);  // nobody reads it
  ::mkdir((dir.path() / "sub").c_str(), 0700);
  struct Case {
    std::string path;
    int error;
  };
  const Case cases[] = {
      {(dir.path() / "missing" / "out.prn").string(), err::kDeviceTimeout},
      {(dir.path() / "fifo").string(), err::kDeviceTimeout},
      {(dir.path() / "sub").string(), err::kDeviceFault},
      {"", err::kDeviceTimeout},
  };
  for (const auto& c : cases) {
    int error = 0;
    EXPECT_EQ(DevicePrinter::open(c.path, error), nullptr) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
}

TEST(DevicePrinter, MissingDeviceNodeIsNotReadyAndNotCreated) {
  for (const char* path : {"/dev/trp520-unplugged-printer", "/dev/../dev/trp520-unplugged-printer"}) {
    int error = 0;
    EXPECT_EQ(DevicePrinter::open(path, error), nullptr) << path;
    EXPECT_EQ(error, err::kDeviceTimeout) << path;
    EXPECT_FALSE(std::filesystem::exists("/dev/trp520-unplugged-printer")) << path;
    std::filesystem::remove("/dev/trp520-unplugged-printer");
  }
}

TEST(DevicePrinter, OpenErrorsMapOntoTimeoutOrFault) {
  for (int e : {ENOENT, ENOTDIR, ENXIO, ENODEV, EBUSY, EAGAIN, ETIMEDOUT})
    EXPECT_EQ(DevicePrinter::openError(e), err::kDeviceTimeout) << e;
  for (int e : {EACCES, EPERM, EROFS, EISDIR, EIO, ENOSPC, ELOOP})
    EXPECT_EQ(DevicePrinter::openError(e), err::kDeviceFault) << e;
}

// A disk that takes no more (/dev/full, a full file system, a quota) is a
// fault like a printer that has gone: every later write would fail too,
// and skipping them would lose the listing without a word.
TEST(DevicePrinter, FullDiskIsAFault) {
  for (int e : {ENOSPC, EDQUOT, EFBIG, EIO, ENODEV, ENXIO, EPIPE})
    EXPECT_EQ(DevicePrinter::writeError(e), err::kDeviceFault) << e;
  for (int e : {EINVAL, EBADF}) EXPECT_EQ(DevicePrinter::writeError(e), err::kDeviceIo) << e;
  // The listing's deadline passed, or the break key ended the wait.
  for (int e : {ETIMEDOUT, EINTR}) EXPECT_EQ(DevicePrinter::writeError(e), err::kDeviceTimeout) << e;
  int error = 0;
  auto printer = DevicePrinter::open("/dev/full", error);
  if (!printer) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(printer->write("abc"), err::kDeviceFault);
}

// A listing file changes only when the listing is whole: until close it
// holds the previous listing, a listing given up leaves it as it was, and
// through a link the file the link names is replaced.
TEST(DevicePrinter, ListingFileIsReplacedWhole) {
  TempDir dir;
  const auto d = dir.path();
  std::filesystem::create_symlink("out.prn", d / "link.prn");
  for (const char* name : {"out.prn", "link.prn"}) {
    for (bool finish : {false, true}) {
      SCOPED_TRACE(std::string(name) + (finish ? " closed" : " given up"));
      dir.write("out.prn", "OLD");
      int error = -1;
      auto printer = DevicePrinter::open((d / name).string(), error);
      ASSERT_NE(printer, nullptr);
      EXPECT_EQ(printer->write("abc\r\n"), 0);
      EXPECT_EQ(dir.read("out.prn"), "OLD");
      if (finish) {
        EXPECT_EQ(printer->close(), 0);
      } else {
        printer->abandon();
      }
      printer.reset();
      EXPECT_EQ(dir.read("out.prn"), finish ? "abc\r\n" : "OLD");
      EXPECT_TRUE(std::filesystem::is_symlink(d / "link.prn"));
      std::size_t n = 0;
      for (const auto& e : std::filesystem::directory_iterator(d)) n += e.path().filename().string()[0] == '.';
      EXPECT_EQ(n, 0u) << "a temporary file left behind";
    }
  }
}

// A printer that goes away while the listing is written: its node is a
// pseudo-terminal whose other side closes, or a named pipe whose reader
// leaves. Every write from then on fails: a fault, not an item to skip.
TEST(DevicePrinter, DeviceThatGoesAwayIsAFault) {
  {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string slave = ::ptsname(master);
    int error = 0;
    auto printer = DevicePrinter::open(slave, error);
    ASSERT_NE(printer, nullptr) << slave;
    EXPECT_EQ(printer->write("Radio Movel\r\n"), 0);
    ::close(master);
    EXPECT_EQ(printer->write("abc"), err::kDeviceFault) << "pseudo-terminal";
    EXPECT_EQ(printer->write("def"), err::kDeviceFault) << "pseudo-terminal";
  }
  {
    TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    int error = 0;
    auto printer = DevicePrinter::open(fifo, error);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->write("Radio Movel\r\n"), 0);
    ::close(reader);
    ::unlink(fifo.c_str());
    EXPECT_EQ(printer->write("abc"), err::kDeviceFault) << "named pipe";
  }
}

TEST(DevicePrinter, DeviceThatTakesNoDataTimesOut) {
  TempDir dir;
  const std::string fifo = (dir.path() / "fifo").string();
  ::mkfifo(fifo.c_str(), 0600);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // never reads
  ASSERT_GE(reader, 0);
  int error = 0;
  auto printer = DevicePrinter::open(fifo, error, std::chrono::milliseconds(150));
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->write(std::string(1 << 20, 'x')), err::kDeviceTimeout);
  ::close(reader);
}

// One deadline bounds the whole listing: a device that keeps taking data,
// but too slowly, is not ready once the time is up, however many writes
// made progress on the way.
TEST(DevicePrinter, DeviceThatDrainsSlowlyTimesOutOnce) {
  TempDir dir;
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::atomic<bool> done{false};
  std::thread drain([&] {
    char buf[4096];
    while (!done) {
      (void)!::read(reader, buf, sizeof buf);
      usleep(20000);  // about 200 kB/s
    }
  });
  int error = 0;
  auto printer = DevicePrinter::open(fifo, error, std::chrono::milliseconds(300));
  ASSERT_NE(printer, nullptr);
  int writes = 0;
  const int e = testing::feedSlowPrinter(*printer, writes);  // about 5 s at that pace
  done = true;
  drain.join();
  ::close(reader);
  EXPECT_EQ(e, err::kDeviceTimeout) << "after " << writes << " writes";
}

// The break key (SIGINT, raised while printing) ends a printer's wait at
// once, well before its patience, with the spooler stopped.
TEST(PrinterDeathTest, TheBreakKeyEndsAWaitOfThePrinterAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        signals::install();
        TempDir dir;
        // A device that takes nothing, and a spooler that takes the listing
        // and never ends.
        const std::string fifo = (dir.path() / "fifo").string();
        ::mkfifo(fifo.c_str(), 0600);
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        int error = 0;
        auto device = DevicePrinter::open(fifo, error);
        dir.write("lp", "#!/bin/sh\ncat > /dev/null\nexec sleep 60\n");
        ::chmod((dir.path() / "lp").c_str(), 0755);
        SpoolerPrinter::Settings settings;
        settings.command = (dir.path() / "lp").string();
        auto spooler = SpoolerPrinter::open(settings, error);
        if (reader < 0 || !device || !spooler) _exit(3);
        if (spooler->write("listing\r\n") != 0) _exit(4);
        std::thread breaker([] {
          usleep(200000);
          kill(getpid(), SIGINT);
        });
        breaker.detach();
        const auto t0 = std::chrono::steady_clock::now();
        const int d = device->write(std::string(1 << 20, 'x'));  // no room, ever
        const int c = spooler->close();
        const auto took = std::chrono::steady_clock::now() - t0;
        _exit(d == err::kDeviceTimeout && c == err::kDeviceTimeout && took < std::chrono::seconds(20) ? 42 : 1);
      },
      ::testing::ExitedWithCode(42), "");
}

}  // namespace
}  // namespace trp520

#include "platform/posix/spooler_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/error_numbers.h"
#include "tests/support/temp_dir.h"
#include "tests/support/printer_feed.h"

namespace trp520 {
namespace {

using testing::TempDir;

// A stand-in spooler: a shell script in the temporary directory.
std::string fakeSpooler(const TempDir& dir, const std::string& name, const std::string& body) {
  dir.write(name, "#!/bin/sh\n" + body + "\n");
  const std::string path = (dir.path() / name).string();
  ::chmod(path.c_str(), 0755);
  return path;
}

SpoolerPrinter::Settings settingsFor(const std::string& command, const std::string& queue = "") {
  SpoolerPrinter::Settings s;
  s.command = command;
  s.queue = queue;
  return s;
}

// Starts the stand-in spooler `body` on the default queue.
std::unique_ptr<SpoolerPrinter> openFake(const TempDir& dir, const std::string& body) {
  int error = 0;
  return SpoolerPrinter::open(settingsFor(fakeSpooler(dir, "lp", body)), error);
}

TEST(SpoolerPrinter, ArgumentsNameTheQueueAsOneArgument) {
  EXPECT_EQ(SpoolerPrinter::arguments(settingsFor("lp")), (std::vector<std::string>{"lp", "-o", "raw"}));
  EXPECT_EQ(SpoolerPrinter::arguments(settingsFor("lp", "office 2; rm -rf x")),
            (std::vector<std::string>{"lp", "-o", "raw", "-d", "office 2; rm -rf x"}));
}

TEST(SpoolerPrinter, FeedsTheBytesToTheSpoolerWithoutAShell) {
  TempDir dir;
  const std::string out = (dir.path() / "job").string();
  const std::string args = (dir.path() / "args").string();
  const std::string lp = fakeSpooler(
      dir, "lp", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + args + "'\ncat > '" + out + "'");
  // Shell syntax in the queue name must reach the spooler as it stands.
  const std::string queue = "q$(touch " + (dir.path() / "pwned").string() + ") `x` ;|&";
  int error = -1;
  auto printer = SpoolerPrinter::open(settingsFor(lp, queue), error);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(error, 0);
  const std::string bytes = std::string("line\r\n\x1b" "A\x05", 8) + std::string(200000, 'x') + "\f";
  EXPECT_EQ(printer->write(bytes.substr(0, 100)), 0);
  EXPECT_EQ(printer->write(bytes.substr(100)), 0);
  EXPECT_EQ(printer->close(), 0);
  EXPECT_EQ(dir.read("job"), bytes);
  EXPECT_EQ(dir.read("args"), "-o\nraw\n-d\n" + queue + "\n");
  EXPECT_FALSE(dir.exists("pwned"));
}

TEST(SpoolerPrinter, DefaultPrinterHasNoDestination) {
  TempDir dir;
  const std::string args = (dir.path() / "args").string();
  const std::string lp = fakeSpooler(dir, "lp", "echo \"$#:$*\" > '" + args + "'; cat > /dev/null");
  int error = 0;
  auto printer = SpoolerPrinter::open(settingsFor(lp), error);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->close(), 0);
  EXPECT_EQ(dir.read("args"), "2:-o raw\n");
}

TEST(SpoolerPrinter, ExitStatusOfTheSpoolerDecidesTheOutcome) {
  struct Case {
    const char* body;
    int closeError;
    const char* note;  // the spooler's account of a refusal
  };
  const Case cases[] = {
      {"cat > /dev/null; exit 0", 0, ""},
      {"cat > /dev/null; echo 'lp: The printer or class does not exist.' >&2; exit 1", err::kDeviceTimeout,
       "recusou o trabalho: lp: The printer or class does not exist."},  // an unknown queue
      {"cat > /dev/null; exit 2", err::kDeviceTimeout, "recusou o trabalho (lp terminou com o codigo 2)"},
      {"cat > /dev/null; echo 'a message that says nothing' >&2; exit 0", 0, ""},
      {"cat > /dev/null; exit 127", err::kDeviceFault, ""},  // spooler's own command missing
      {"cat > /dev/null; kill -9 $$", err::kDeviceFault, ""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    auto printer = openFake(dir, c.body);
    ASSERT_NE(printer, nullptr) << c.body;
    EXPECT_EQ(printer->write("listing\r\n"), 0) << c.body;
    EXPECT_EQ(printer->close(), c.closeError) << c.body;
    EXPECT_EQ(printer->close(), c.closeError) << "a second close gives the same answer";
    EXPECT_EQ(printer->failureNote(), c.note) << c.body;
  }
}

TEST(SpoolerPrinter, SpoolerThatGivesUpAtOnceIsNotReady) {
  // Like lp with an unknown queue: it ends before reading anything. The
  // writes must neither kill the program with SIGPIPE nor hang.
  TempDir dir;
  auto printer = openFake(dir, "exit 1");
  ASSERT_NE(printer, nullptr);
  int first = 0;
  const std::string chunk(65536, 'x');
  for (int i = 0; i < 64 && first == 0; ++i) first = printer->write(chunk);
  EXPECT_EQ(first, err::kDeviceTimeout);
  EXPECT_EQ(printer->write("more"), err::kDeviceTimeout);
  EXPECT_EQ(printer->close(), err::kDeviceTimeout);
}

// The spooler ends in the middle of the listing: whatever its exit, the
// listing was not taken, so the first failing write says not ready.
TEST(SpoolerPrinter, SpoolerThatEndsMidListingIsNotReady) {
  struct Case {
    const char* body;
    int error;
  };
  const Case cases[] = {
      {"head -c 300 > /dev/null; exit 0", err::kDeviceFault},
      {"head -c 300 > /dev/null; exit 1", err::kDeviceTimeout},
      {"head -c 300 > /dev/null; kill -9 $$", err::kDeviceFault},
  };
  for (const auto& c : cases) {
    TempDir dir;
    auto printer = openFake(dir, c.body);
    ASSERT_NE(printer, nullptr) << c.body;
    int first = 0;
    const std::string line(80, 'x');
    for (int i = 0; i < 100000 && first == 0; ++i) first = printer->write(line);
    EXPECT_EQ(first, c.error) << c.body;
  }
}

TEST(SpoolerPrinter, MissingSpoolerIsADeviceFault) {
  TempDir dir;
  int error = 0;
  auto printer = SpoolerPrinter::open(settingsFor((dir.path() / "no-such-lp").string()), error);
  if (printer) {
    // Where starting a program cannot report a failed exec at once (under
    // valgrind, for one), the spooler seems to start and ends with 127:
    // the fault comes at the first write or at the close instead.
    EXPECT_EQ(error, 0);
    int e = 0;
    for (int i = 0; i < 64 && e == 0; ++i) e = printer->write(std::string(65536, 'x'));
    if (e == 0) e = printer->close();
    EXPECT_EQ(e, err::kDeviceFault);
    return;
  }
  EXPECT_EQ(error, err::kDeviceFault);
}

TEST(SpoolerPrinter, SpoolerThatNeverEndsIsStoppedAndTimesOut) {
  TempDir dir;
  auto settings = settingsFor(fakeSpooler(dir, "lp", "cat > /dev/null; exec sleep 30"));
  settings.patience = std::chrono::milliseconds(200);
  int error = 0;
  auto printer = SpoolerPrinter::open(settings, error);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->write("x"), 0);
  EXPECT_EQ(printer->close(), err::kDeviceTimeout);
  EXPECT_EQ(printer->failureNote(), "nao aceitou o trabalho em 1 s");  // the time it was waited for
}

// The writes and the wait for the spooler share one deadline: a spooler
// that takes the listing too slowly is not ready once it has passed,
// although every write made progress.
TEST(SpoolerPrinter, SpoolerThatReadsSlowlyTimesOut) {
  TempDir dir;
  auto settings =
      settingsFor(fakeSpooler(dir, "lp", "while :; do head -c 4096 > /dev/null || exit 1; sleep 0.02; done"));
  settings.patience = std::chrono::milliseconds(300);
  int error = 0;
  auto printer = SpoolerPrinter::open(settings, error);
  ASSERT_NE(printer, nullptr);
  int writes = 0;
  const int e = testing::feedSlowPrinter(*printer, writes);  // about 5 s at that pace
  EXPECT_EQ(e, err::kDeviceTimeout) << "after " << writes << " writes";
  EXPECT_EQ(printer->close(), err::kDeviceTimeout);
}

TEST(SpoolerPrinter, SpoolerThatStopsReadingTimesOut) {
  TempDir dir;
  auto settings = settingsFor(fakeSpooler(dir, "lp", "exec sleep 30"));
  settings.patience = std::chrono::milliseconds(200);
  int error = 0;
  auto printer = SpoolerPrinter::open(settings, error);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->write(std::string(1 << 20, 'x')), err::kDeviceTimeout);
}

}  // namespace
}  // namespace trp520

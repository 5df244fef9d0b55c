#include "platform/append_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

using testing::TempDir;

// Two stations started at one moment on one new log: the second waits
// while the first writes the header, then finds it there and adds none.
// The other program here is this test, holding the file's lock.
TEST(AppendLog, ANewLogsHeaderIsWrittenOnceByTwoProgramsAtOnce) {
  TempDir dir;
  const auto path = dir.path() / "frota.csv";
  int error = 0;
  auto log = AppendLog::open(path, error);
  ASSERT_NE(log, nullptr) << error;
  const int other = ::open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  int first = -1;
  std::thread station([&] { first = log->addFirst("data;hora"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(dir.read("frota.csv"), "");  // waiting for the lock
  ASSERT_EQ(::write(other, "data;hora\n", 10), 10);
  ::flock(other, LOCK_UN);
  station.join();
  ::close(other);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(dir.read("frota.csv"), "data;hora\n");
  // A log that holds lines keeps them, and takes the next at its end.
  EXPECT_EQ(log->addFirst("data;hora"), 0);
  EXPECT_EQ(log->add("1;2"), 0);
  EXPECT_EQ(dir.read("frota.csv"), "data;hora\n1;2\n");
}

// A lock held for long (a spreadsheet's record lock on a network file
// system) is waited for a moment only: the station starts, header and all.
TEST(AppendLog, ALockHeldForLongIsNotWaitedFor) {
  TempDir dir;
  const auto path = dir.path() / "frota.csv";
  int error = 0;
  auto log = AppendLog::open(path, error);
  ASSERT_NE(log, nullptr) << error;
  const int other = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  EXPECT_EQ(log->addFirst("data;hora"), 0);
  EXPECT_EQ(dir.read("frota.csv"), "data;hora\n");
  ::close(other);
}

}  // namespace
}  // namespace trp520

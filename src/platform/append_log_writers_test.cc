// Two stations appending to one log at the same time, on every platform:
// the header once, and every record whole.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/append_log.h"
#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

TEST(AppendLogWriters, TwoLogsOnOneFileKeepEveryLineWhole) {
  testing::TempDir dir;
  const auto path = dir.path() / "frota.csv";
  // Lines far longer than a record (a label nobody would type), past any
  // buffer of the C library, so that a line written in pieces shows.
  constexpr int kLines = 40;
  constexpr std::size_t kLength = 100'000;
  std::vector<int> failures(2, -1);
  std::vector<std::thread> stations;
  for (int w = 0; w < 2; ++w) {
    stations.emplace_back([&, w] {
      int error = 0;
      auto log = AppendLog::open(path, error);
      if (!log) return;
      int failed = log->addFirst("date;time") != 0 ? 1 : 0;
      const std::string line(kLength, static_cast<char>('a' + w));
      for (int i = 0; i < kLines; ++i) failed += log->add(line) != 0 ? 1 : 0;
      failures[static_cast<std::size_t>(w)] = failed;
    });
  }
  for (auto& t : stations) t.join();
  EXPECT_EQ(failures, (std::vector<int>{0, 0}));
  const std::string text = dir.read("frota.csv");
  const std::string header = "date;time\n";
  ASSERT_EQ(text.size(), header.size() + 2 * kLines * (kLength + 1));
  ASSERT_EQ(text.compare(0, header.size(), header), 0);
  int whole = 0;
  for (std::size_t at = header.size(); at < text.size(); at += kLength + 1) {
    const std::string_view line(text.data() + at, kLength + 1);
    whole += line.back() == '\n' && line.find_first_not_of(line.front()) == kLength ? 1 : 0;
  }
  EXPECT_EQ(whole, 2 * kLines);
}

}  // namespace
}  // namespace trp520

// Several writers of one data file at the same time (two programs saving
// the same name), on every platform: each write is whole and reported
// truly, and the file holds one whole write at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_store.h"
#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

// The bytes of writer `w`'s round `r`: of a length of their own, so a
// file cut short or mixed from two writes is never taken for one.
std::string writeOf(int w, int r) {
  return "writer " + std::to_string(w) + " round " + std::to_string(r) + ":" +
         std::string(static_cast<std::size_t>(100 * (w + 1) + r), static_cast<char>('a' + w));
}

TEST(FileStoreWriters, EveryWriteOfOneNameAtOnceIsWholeAndTrue) {
  testing::TempDir dir;
  const FileStore files(dir.path());
  constexpr int kWriters = 4, kRounds = 40;
  std::vector<std::vector<int>> results(kWriters);
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      for (int r = 0; r < kRounds; ++r) results[w].push_back(files.writeReplacing("SAME.DAT", writeOf(w, r)));
    });
  for (auto& t : writers) t.join();
  for (int w = 0; w < kWriters; ++w)
    EXPECT_EQ(std::count(results[w].begin(), results[w].end(), 0), kRounds) << "writer " << w << " was refused";
  std::set<std::string> last;
  for (int w = 0; w < kWriters; ++w) last.insert(writeOf(w, kRounds - 1));
  EXPECT_TRUE(last.count(dir.read("SAME.DAT"))) << "the file holds no writer's last write whole";
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"SAME.DAT"});
}

}  // namespace
}  // namespace trp520

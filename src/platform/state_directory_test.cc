#include "platform/state_directory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

// Reads on several ports make the backup folder at the same moment on a
// new machine: each one finds it made, by itself or by another, and none
// takes the other's folder for a file.
TEST(StateDirectory, FoldersMadeAtOnceByManyAreMadeForAll) {
  for (int round = 0; round < 20; ++round) {
    testing::TempDir dir;
    const std::filesystem::path folder = dir.path() / "state" / "trp520" / "backups";
    std::atomic<bool> go{false};
    std::vector<int> results(8, -1);
    std::vector<std::thread> makers;
    for (std::size_t i = 0; i < results.size(); ++i)
      makers.emplace_back([&, i] {
        while (!go.load()) std::this_thread::yield();
        results[i] = makeDirectories(folder);
      });
    go = true;
    for (auto& t : makers) t.join();
    for (std::size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], 0) << "maker " << i << ", round " << round;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
  }
}

}  // namespace
}  // namespace trp520

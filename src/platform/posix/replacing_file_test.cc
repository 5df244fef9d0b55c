#include "platform/posix/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

using testing::TempDir;

// Until commit the target is as it was; commit puts the whole new file
// in place; a file not committed leaves nothing behind.
TEST(ReplacingFile, TargetChangesOnlyOnCommit) {
  TempDir dir;
  dir.write("OUT", "old");
  {
    ReplacingFile f;
    ASSERT_EQ(f.create(dir.path() / "OUT"), 0);
    ASSERT_EQ(::write(f.fd(), "new", 3), 3);
    EXPECT_EQ(dir.read("OUT"), "old");
  }
  EXPECT_EQ(dir.read("OUT"), "old");
  ReplacingFile f;
  ASSERT_EQ(f.create(dir.path() / "OUT"), 0);
  ASSERT_EQ(::write(f.fd(), "new", 3), 3);
  EXPECT_EQ(f.commit(), 0);
  EXPECT_EQ(dir.read("OUT"), "new");
  std::size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) n += e.exists() ? 1 : 0;
  EXPECT_EQ(n, 1u);
}

std::vector<std::string> namesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Two programs writing one name at the same time each write a file of
// their own: neither removes the other's, each commit puts its own whole
// file in place, and nothing is left beside the target.
TEST(ReplacingFile, TwoWritersOfOneNameKeepTheirOwnFiles) {
  TempDir dir;
  dir.write("OUT", "old");
  ReplacingFile a, b;
  ASSERT_EQ(a.create(dir.path() / "OUT"), 0);
  ASSERT_EQ(b.create(dir.path() / "OUT"), 0);
  ASSERT_EQ(::write(a.fd(), "from a", 6), 6);
  ASSERT_EQ(::write(b.fd(), "from b, longer", 14), 14);
  EXPECT_EQ(dir.read("OUT"), "old");
  EXPECT_EQ(a.commit(), 0);
  EXPECT_EQ(dir.read("OUT"), "from a");
  EXPECT_EQ(b.commit(), 0);
  EXPECT_EQ(dir.read("OUT"), "from b, longer");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"OUT"});
}

// A writer killed before its commit leaves its temporary file: the next
// write of that name removes it, but never the file of a writer that is
// still at work.
TEST(ReplacingFile, AKilledWritersFileGoesAndOneInUseStays) {
  TempDir dir;
  dir.write("OUT", "old");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ReplacingFile killed;
    const bool made = killed.create(dir.path() / "OUT") == 0 && ::write(killed.fd(), "half", 4) == 4;
    ::_exit(made ? 0 : 1);  // as a kill -9 would: nothing is put right
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(namesIn(dir.path()).size(), 2u) << "the killed writer's file is there";

  ReplacingFile inUse;
  ASSERT_EQ(inUse.create(dir.path() / "OUT"), 0);
  ASSERT_EQ(::write(inUse.fd(), "in use", 6), 6);
  EXPECT_EQ(namesIn(dir.path()).size(), 2u) << "the leftover is gone, the file in use is there";
  ReplacingFile next;
  ASSERT_EQ(next.create(dir.path() / "OUT"), 0);
  ASSERT_EQ(::write(next.fd(), "next", 4), 4);
  EXPECT_EQ(inUse.commit(), 0);
  EXPECT_EQ(dir.read("OUT"), "in use");
  EXPECT_EQ(next.commit(), 0);
  EXPECT_EQ(dir.read("OUT"), "next");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"OUT"});
}

TEST(ReplacingFile, LinksAreFollowedToTheFileTheyName) {
  TempDir dir;
  const auto d = dir.path();
  std::filesystem::create_directory(d / "sub");
  std::filesystem::create_symlink("sub/T", d / "L1");
  std::filesystem::create_symlink(d / "L1", d / "L2");  // absolute, to a link
  std::filesystem::create_symlink("L3", d / "L3");      // a loop
  EXPECT_EQ(ReplacingFile::followLinks(d / "L1"), d / "sub/T");
  EXPECT_EQ(ReplacingFile::followLinks(d / "L2"), d / "sub/T");
  EXPECT_EQ(ReplacingFile::followLinks(d / "PLAIN"), d / "PLAIN");
  EXPECT_EQ(ReplacingFile::followLinks(d / "L3"), d / "L3");
}

}  // namespace
}  // namespace trp520

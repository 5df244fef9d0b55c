#include "platform/posix/replacing_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

using testing::TempDir;

// The temporary name is short and of one length whatever the target's
// name, the same for the same name, and never taken for a target's name.
TEST(ReplacingFile, TemporaryNamesAreShortFixedAndTheirOwn) {
  const std::string names[] = {"A", "TESTE.DAT", std::string(255, 'x'), ".trp520-0123456789abcdef.tmp"};
  for (const auto& n : names) {
    const std::string t = ReplacingFile::temporaryName(n);
    EXPECT_EQ(t.size(), 28u) << n;
    EXPECT_EQ(t, ReplacingFile::temporaryName(n));
    EXPECT_TRUE(ReplacingFile::isTemporaryName(t)) << t;
  }
  EXPECT_NE(ReplacingFile::temporaryName("A.DAT"), ReplacingFile::temporaryName("B.DAT"));
  for (const char* n : {"TESTE.DAT", ".trp520-0123456789abcdeg.tmp", ".trp520-0123456789ABCDEF.tmp",
                        ".trp520-0123456789abcdef.tmpx", "trp520-0123456789abcdef.tmp"})
    EXPECT_FALSE(ReplacingFile::isTemporaryName(n)) << n;
}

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

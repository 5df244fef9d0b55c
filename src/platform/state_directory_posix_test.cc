/*
 * Checks which state directory is chosen for made-up environments, and how directories are created
 * in a real temporary tree, with the error numbers for taken names and a locked parent. The locked
 * case runs in a child process, because superuser rights given up there could not be regained by
 * the tests that follow.
 */
#include "platform/state_directory.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/error_numbers.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

TEST(StateDirectory, FromTheEnvironment) {
  struct Case {
    std::map<std::string, std::string> env;
    std::optional<std::string> dir;
  };
  const Case cases[] = {
      {{{"XDG_STATE_HOME", "/s"}, {"HOME", "/h"}}, "/s"},
      {{{"HOME", "/h"}}, "/h/.local/state"},
      {{{"XDG_STATE_HOME", ""}, {"HOME", "/h"}}, "/h/.local/state"},
      {{{"XDG_STATE_HOME", "rel/state"}, {"HOME", "/h"}}, "/h/.local/state"},  // relative: ignored
      {{{"HOME", "relative"}}, std::nullopt},
      {{{"HOME", ""}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Reads only the case's map, so the real environment has no influence; a name left out is
    // unset, while an empty value is found.
    const EnvironmentLookup env = [&](const char* name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    const auto got = userStateDirectory(env);
    // Must stop the test on a mismatch, since got is dereferenced below.
    ASSERT_EQ(got.has_value(), c.dir.has_value());
    if (c.dir) {
      EXPECT_EQ(got->string(), *c.dir);
    }
  }
}

TEST(StateDirectory, MakesEveryMissingLevelForTheOwnerOnly) {
  testing::TempDir dir;
  const auto deep = dir.path() / "a" / "b" / "c";
  ASSERT_EQ(makeDirectories(deep), 0);
  EXPECT_TRUE(std::filesystem::is_directory(deep));
  // Looks at the topmost level made, as parents must be closed to others too; the mask drops
  // special bits such as set-group-ID.
  const auto perms = std::filesystem::status(dir.path() / "a").permissions();
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
  EXPECT_EQ(makeDirectories(deep), 0);  // already there

  std::ofstream(dir.path() / "file") << "x";
  // The same file gives two errors: one when it is the directory asked for, another when it stands
  // in the path above it.
  EXPECT_EQ(makeDirectories(dir.path() / "file"), err::kPathFileAccess);
  EXPECT_EQ(makeDirectories(dir.path() / "file" / "below"), err::kPathNotFound);

  // A directory its user may not write into: as nobody, when the tests
  // run as the superuser (who writes anywhere).
  namespace fs = std::filesystem;
  // Others may pass through the temporary directory, so the child reaches the locked one and fails
  // there, not earlier.
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  const auto locked = dir.path() / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  const std::string made = testing::inChild([&] {
    // The group goes first, because after setuid the process may no longer change it. The text
    // returned on failure matches no error number, so the expectation fails.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return std::string("setuid");
    return std::to_string(makeDirectories(locked / "x" / "y"));
  });
  EXPECT_EQ(made, std::to_string(err::kPermissionDenied));
}

}  // namespace
}  // namespace trp520

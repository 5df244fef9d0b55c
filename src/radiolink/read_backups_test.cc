/*
 * Checks the names, contents, failure lines and folder of the backups against real files in a
 * temporary directory. The write tests build an image, pass it to keep() and read the file back
 * through readDataFile, so the copy is compared as data and not only by its presence. The failure
 * tests compare the whole line, since that text is all the caller gets to show.
 */
#include "radiolink/read_backups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "datamemory/data_file.h"
#include "datamemory/layout.h"
#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

TEST(ReadBackups, NamesSortByTheDateAndTimeOfTheRead) {
  struct Case {
    const char* date;
    const char* time;
    int n;
    const char* name;
  };
  const Case cases[] = {
      {"12-22-2026", "14:30:05", 1, "2026-12-22_14-30-05.dat"},
      {"01-02-2027", "00:00:00", 1, "2027-01-02_00-00-00.dat"},
      {"12-22-2026", "14:30:05", 2, "2026-12-22_14-30-05-2.dat"},
      {"12-22-2026", "14:30:05", 17, "2026-12-22_14-30-05-17.dat"},
      {"2026/12/22", "14:30", 1, "2026-12-22_14-30.dat"},  // another shape: kept, made safe
  };
  for (const auto& c : cases) EXPECT_EQ(backupFileName(c.date, c.time, c.n), c.name);
}

// The mark goes into the comment, so two images differ in that alone and a copy that got the other
// read's data would not compare equal. Words 12 to 23 hold 36 to 69, three times their index.
DataMemory radioImage(char mark) {
  DataMemory m;
  clearDataMemory(m);
  m[layout::kVariantConfig] = 134;
  m[layout::kOscPrescaler] = 49;
  m[layout::kIfMultiplier] = 18;
  for (int i = 12; i < 24; ++i) m[i] = static_cast<Word>(i * 3);
  layout::setComment(m, std::string("radio ") + mark);
  return m;
}

DataMemory loaded(const std::filesystem::path& file) {
  std::ifstream f(file, std::ios::binary);
  EXPECT_TRUE(f) << file;
  // EXPECT_TRUE lets the test go on after a failure, so a file that did not open has to be left
  // here, before its bytes are parsed.
  if (!f) return {};
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  DataMemory m;
  clearDataMemory(m);
  EXPECT_EQ(readDataFile(bytes, m).error, 0);
  return m;
}

TEST(ReadBackups, EachReadIsKeptUnderANameOfItsOwn) {
  testing::TempDir dir;
  const auto folder = dir.path() / "state" / "trp520" / "backups";  // made when missing
  const ReadBackups backups(folder);
  const auto first = backups.keep(radioImage('1'), "12-22-2026", "14:30:05");
  const auto second = backups.keep(radioImage('2'), "12-22-2026", "14:30:05");
  ASSERT_EQ(first.failure, "");
  ASSERT_EQ(second.failure, "");
  EXPECT_EQ(first.path, folder / "2026-12-22_14-30-05.dat");
  EXPECT_EQ(second.path, folder / "2026-12-22_14-30-05-2.dat");
  EXPECT_EQ(loaded(first.path), radioImage('1'));
  EXPECT_EQ(loaded(second.path), radioImage('2'));
  // 45 characters are the whole first line: 23 of file name, 10 of date, 8 of time, two commas and
  // the CR LF.
  const std::string header = dir.read("state/trp520/backups/2026-12-22_14-30-05.dat").substr(0, 45);
  EXPECT_EQ(header, "2026-12-22_14-30-05.dat,12-22-2026,14:30:05\r\n");
}

TEST(ReadBackups, AFolderThatCannotBeMadeSaysWhy) {
  testing::TempDir dir;
  // A plain file named "state" gives two different errors: it stands in the middle of the path in
  // the first case, and at the very place of the folder in the second. The third case has no
  // folder at all, so the line names no place.
  dir.write("state", "a file where the folder should be");
  struct Case {
    std::optional<std::filesystem::path> folder;
    std::string failure;
  };
  const Case cases[] = {
      {dir.path() / "state" / "trp520" / "backups",
       "copia do radio lido nao gravada em " + (dir.path() / "state" / "trp520" / "backups").string() +
           ": uma parte do caminho nao e um diretorio"},
      {dir.path() / "state",
       "copia do radio lido nao gravada em " + (dir.path() / "state").string() +
           ": o nome e de um arquivo, nao de um diretorio"},
      {std::nullopt, "copia do radio lido nao gravada: nem XDG_STATE_HOME nem HOME indicam um diretorio"},
  };
  for (const auto& c : cases) {
    const auto kept = ReadBackups(c.folder).keep(radioImage('x'), "12-22-2026", "14:30:05");
    EXPECT_EQ(kept.failure, c.failure);
    EXPECT_TRUE(kept.path.empty());
  }
}

TEST(ReadBackups, TheFolderComesFromTheEnvironment) {
  testing::TempDir dir;
  const auto backups = ReadBackups::fromEnvironment([&](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "XDG_STATE_HOME") return dir.path().string();
    return std::nullopt;
  });
  ASSERT_TRUE(backups.folder());
  EXPECT_EQ(*backups.folder(), dir.path() / "trp520" / "backups");
}

}  // namespace
}  // namespace trp520

/*
 * Checks the names given to copies of radio reads, then the copies themselves, written to
 * temporary folders and loaded back. The naming tests call backupFileName directly; the others go
 * through ReadBackups and compare paths, images and failure texts. radioImage() makes images that
 * differ by one mark and loaded() reads a file back, so a copy holding another read's data shows
 * up as an unequal image.
 */
#include "radiolink/read_backups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "datamemory/data_file.h"
#include "datamemory/layout.h"
#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

TEST(ReadBackups, NamesSayTheDateAndTimeOfTheRead) {
  struct Case {
    const char* date;
    const char* time;
    int n;
    const char* name;
  };
  const Case cases[] = {
      {"12-22-2026", "14:30:05", 1, "2026-12-22_14-30-05-01.dat"},
      {"01-02-2027", "00:00:00", 1, "2027-01-02_00-00-00-01.dat"},
      {"12-22-2026", "14:30:05", 2, "2026-12-22_14-30-05-02.dat"},
      {"12-22-2026", "14:30:05", 17, "2026-12-22_14-30-05-17.dat"},
      {"2026/12/22", "14:30", 1, "2026-12-22_14-30-01.dat"},  // another shape: kept, made safe
  };
  // Number 1 gives "-01" and 17 gives "-17": padding only fills up to two digits. The date already
  // in year-first order comes out with its parts in the same places.
  for (const auto& c : cases) EXPECT_EQ(backupFileName(c.date, c.time, c.n), c.name);
}

// A radio's label follows the number, fit for a file name on every system:
// no separator, no blank, no name of dots alone, never longer than 40.
TEST(ReadBackups, ALabelFollowsTheNumberMadeFitForAFileName) {
  struct Case {
    std::string label;
    std::string name;
  };
  // The row of 39 "x" and two accented letters tests the edge of the limit: the first letter fills
  // place 40 and the second is dropped, although the input is 43 bytes long.
  const Case cases[] = {
      {"VTR 7", "2026-12-22_14-30-05-01_VTR-7.dat"},
      {"a/b\\c:d*e", "2026-12-22_14-30-05-01_a-b-c-d-e.dat"},
      {"..", "2026-12-22_14-30-05-01_--.dat"},
      {"Viatura-12_v.2", "2026-12-22_14-30-05-01_Viatura-12_v.2.dat"},
      {"\xc3\xa9", "2026-12-22_14-30-05-01_e.dat"},
      {"Caminh\xc3\xa3o S\xc3\xa3o Jo\xc3\xa3o \xc3\x87", "2026-12-22_14-30-05-01_Caminhao-Sao-Joao-C.dat"},
      {"\xe2\x82\xac 5 \xff", "2026-12-22_14-30-05-01_--5--.dat"},  // the euro sign, a stray byte: one "-" each
      {std::string(39, 'x') + "\xc3\xa9\xc3\xa9", "2026-12-22_14-30-05-01_" + std::string(39, 'x') + "e.dat"},
      {std::string(60, 'x'), "2026-12-22_14-30-05-01_" + std::string(40, 'x') + ".dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(backupFileName("12-22-2026", "14:30:05", 1, c.label), c.name) << c.label;
}

// The copies of one second and of the seconds after it list in the order
// they were made, compared as strings (ls in the C locale) and in the
// Brazilian locale's collation (ls on a Brazilian desktop), so the last
// one listed is the newest.
TEST(ReadBackups, NamesSortInTheOrderOfTheReads) {
  std::vector<std::string> inOrder;
  // Twelve copies a second cross from 09 to 10, where an unpadded number would sort wrongly, and
  // the times cross from 09 to 10 hours for the same reason.
  for (const char* time : {"09:59:59", "10:00:00", "10:00:01"})
    for (int n = 1; n <= 12; ++n) inOrder.push_back(backupFileName("12-22-2026", time, n));
  // The highest number of one day must still come before the first copy of the next day.
  inOrder.push_back(backupFileName("12-22-2026", "10:00:01", 99));
  inOrder.push_back(backupFileName("12-23-2026", "00:00:00", 1));
  std::vector<std::string> sorted = inOrder;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, inOrder);
  std::locale brazil;
  try {
    brazil = std::locale("pt_BR.UTF-8");
  } catch (const std::runtime_error&) {
    // Skipping leaves the test here, but the byte-order comparison above has already run, so only
    // the collation half is lost.
    GTEST_SKIP() << "no pt_BR.UTF-8 locale here";
  }
  const auto& collate = std::use_facet<std::collate<char>>(brazil);
  std::sort(sorted.begin(), sorted.end(), [&](const std::string& a, const std::string& b) {
    return collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()) < 0;
  });
  // The names are all different, so a collation that treated two of them as equal or swapped them
  // could show up as a changed order.
  EXPECT_EQ(sorted, inOrder);
}

// The mark goes into the comment of the image, so two images with different marks compare unequal
// while everything else in them is the same.
DataMemory radioImage(char mark) {
  DataMemory m;
  clearDataMemory(m);
  m[layout::kVariantConfig] = 134;
  m[layout::kOscPrescaler] = 49;
  m[layout::kIfMultiplier] = 18;
  // Gives the words from 12 to 23 the values 36 to 69, so the comparison covers some data that
  // isn't blank.
  for (int i = 12; i < 24; ++i) m[i] = static_cast<Word>(i * 3);
  layout::setComment(m, std::string("radio ") + mark);
  return m;
}

// The checks are EXPECT and not ASSERT because a fatal assertion can't be used in a function that
// returns a value; a file that won't open therefore gives an empty image after the failure is
// recorded.
DataMemory loaded(const std::filesystem::path& file) {
  std::ifstream f(file, std::ios::binary);
  EXPECT_TRUE(f) << file;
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
  // Same date and time as the first read, so number 01 is found taken and this copy gets 02.
  const auto second = backups.keep(radioImage('2'), "12-22-2026", "14:30:05");
  ASSERT_EQ(first.failure, "");
  ASSERT_EQ(second.failure, "");
  EXPECT_EQ(first.path, folder / "2026-12-22_14-30-05-01.dat");
  EXPECT_EQ(second.path, folder / "2026-12-22_14-30-05-02.dat");
  EXPECT_EQ(loaded(first.path), radioImage('1'));
  EXPECT_EQ(loaded(second.path), radioImage('2'));
  // 48 bytes are the whole first line: 26 for the name, 10 for the date, 8 for the time, two
  // commas and the line end. The name inside the file must match the one it is stored under.
  const std::string header = dir.read("state/trp520/backups/2026-12-22_14-30-05-01.dat").substr(0, 48);
  EXPECT_EQ(header, "2026-12-22_14-30-05-01.dat,12-22-2026,14:30:05\r\n");
}

// Programs reading radios at the same moment (two ports, two terminals)
// each keep their copy: no two copies share a name, none replaces
// another, and each holds its own radio.
TEST(ReadBackups, CopiesKeptAtOnceNeverShareAName) {
  testing::TempDir dir;
  const ReadBackups backups(dir.path() / "backups");
  // 6 readers with 8 rounds make 48 copies in one second, which has to stay within the 99 numbers
  // a second offers.
  constexpr int kReaders = 6, kRounds = 8;
  // Sized before the threads start, so each reader appends only to its own inner vector and no
  // lock is needed.
  std::vector<std::vector<ReadBackups::Kept>> kept(kReaders);
  std::vector<std::thread> readers;
  // The reader's number is captured by value, as the loop changes it while the threads run. Marks
  // go from 'A' (reader 0, round 0) to 'p' (reader 5, round 7, 'A' + 47), one for each copy.
  for (int t = 0; t < kReaders; ++t)
    readers.emplace_back([&, t] {
      for (int r = 0; r < kRounds; ++r)
        kept[t].push_back(backups.keep(radioImage(static_cast<char>('A' + t * kRounds + r)), "12-22-2026", "14:30:05"));
    });
  // Joining first makes the results complete before they are read below.
  for (auto& t : readers) t.join();
  std::set<std::filesystem::path> paths;
  for (int t = 0; t < kReaders; ++t)
    for (int r = 0; r < kRounds; ++r) {
      const auto& k = kept[t][r];
      // Fatal, since a failed copy has an empty path and the checks after it would only add noise.
      ASSERT_EQ(k.failure, "") << "reader " << t << ", round " << r;
      EXPECT_TRUE(paths.insert(k.path).second) << k.path << " was given twice";
      EXPECT_EQ(loaded(k.path), radioImage(static_cast<char>('A' + t * kRounds + r))) << k.path;
    }
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path() / "backups")) files += e.is_regular_file() ? 1 : 0;
  // Exactly 48 files also shows that nothing else, such as a half-written file, stays behind in
  // the folder.
  EXPECT_EQ(files, static_cast<std::size_t>(kReaders * kRounds));
}

TEST(ReadBackups, AFolderThatCannotBeMadeSaysWhy) {
  testing::TempDir dir;
  // A plain file named "state" blocks both paths below: the first needs it as a parent directory,
  // the second as the folder itself, and each has its own message.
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
  // Only XDG_STATE_HOME is answered, so the expected path shows its value used directly, with
  // nothing put between it and "trp520".
  const auto backups = ReadBackups::fromEnvironment([&](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "XDG_STATE_HOME") return dir.path().string();
    return std::nullopt;
  });
  ASSERT_TRUE(backups.folder());
  EXPECT_EQ(*backups.folder(), dir.path() / "trp520" / "backups");
}

}  // namespace
}  // namespace trp520

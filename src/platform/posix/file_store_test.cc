#include "platform/file_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "codec/temporary_name.h"
#include "platform/error_numbers.h"
#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

using testing::TempDir;

// A directory with one of everything a name can stand for.
class Names : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto d = dir.path();
    dir.write("A.DAT", "a");
    std::filesystem::create_directory(d / "sub");
    std::filesystem::create_symlink("A.DAT", d / "LINK.DAT");
    std::filesystem::create_symlink("sub/NEW.DAT", d / "DANGLING.DAT");
    std::filesystem::create_symlink("NODIR/NEW.DAT", d / "NOWHERE.DAT");
    std::filesystem::create_symlink("/dev/null", d / "NULL.DAT");
    ASSERT_EQ(::mkfifo((d / "FIFO").c_str(), 0600), 0);
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    terminal = ::ptsname(master);
    temporary = temporaryFileName("A.DAT", 1);
    dir.write(temporary, "a");
  }
  void TearDown() override { ::close(master); }

  TempDir dir;
  FileStore files{dir.path()};
  int master = -1;
  std::string terminal;
  std::string temporary;
};

TEST_F(Names, WhatANameStandsFor) {
  struct Case {
    std::string name;
    NameKind kind;
  };
  const Case cases[] = {
      {"A.DAT", NameKind::File},
      {"LINK.DAT", NameKind::File},
      {(dir.path() / "A.DAT").string(), NameKind::File},
      {"NEW.DAT", NameKind::Missing},
      {"sub/NEW.DAT", NameKind::Missing},
      {"DANGLING.DAT", NameKind::Missing},
      {"NODIR/NEW.DAT", NameKind::NoDirectory},
      {"A.DAT/NEW.DAT", NameKind::NoDirectory},
      {"NOWHERE.DAT", NameKind::NoDirectory},  // a link into a directory that is not there
      {"sub", NameKind::Directory},
      {"sub/", NameKind::Directory},
      {"new/", NameKind::Directory},
      {".", NameKind::Directory},
      {"FIFO", NameKind::NotAFile},
      {"NULL.DAT", NameKind::NotAFile},
      {"/dev/null", NameKind::NotAFile},
      {terminal, NameKind::NotAFile},
      {"", NameKind::BadName},
      {std::string("A\0B", 3), NameKind::BadName},
      {std::string(300, 'n'), NameKind::BadName},
      {temporary, NameKind::BadName},
  };
  for (const auto& c : cases) EXPECT_EQ(files.kind(c.name), c.kind) << c.name;
}

// Nothing but a regular file is read, and nothing else is even opened: a
// named pipe or a terminal would wait for ever. The temporary file of a
// save is never read as a data file.
TEST_F(Names, OnlyRegularFilesAreRead) {
  struct Case {
    std::string name;
    int error;
  };
  const Case cases[] = {
      {"A.DAT", 0},
      {"LINK.DAT", 0},
      {"NEW.DAT", err::kFileNotFound},
      {"sub", err::kPathFileAccess},
      {"FIFO", err::kPathFileAccess},
      {"NULL.DAT", err::kPathFileAccess},
      {"/dev/null", err::kPathFileAccess},
      {terminal, err::kPathFileAccess},
      {temporary, err::kPathFileAccess},
  };
  for (const auto& c : cases) EXPECT_EQ(files.read(c.name).error, c.error) << c.name;
  EXPECT_EQ(files.read("A.DAT").bytes, "a");
}

// A file is read whole, or as far as the limit with a word that it holds
// more: never a part taken for the whole.
TEST(FileStoreRead, WholeOrMarkedAsCut) {
  testing::TempDir dir;
  const FileStore files(dir.path());
  const std::string big((3u << 20) + 5, 'x');
  dir.write("TEN", "0123456789");
  dir.write("BIG", big);
  dir.write("EMPTY", "");
  struct Case {
    const char* name;
    std::size_t limit;
    std::size_t bytes;
    bool truncated;
  };
  const Case cases[] = {
      {"TEN", 10, 10, false},   {"TEN", 11, 10, false}, {"TEN", 9, 9, true},
      {"TEN", 0, 0, true},      {"EMPTY", 0, 0, false}, {"BIG", big.size(), big.size(), false},
      {"BIG", 8192, 8192, true}, {"BIG", static_cast<std::size_t>(-1), big.size(), false},
  };
  for (const auto& c : cases) {
    const ReadResult r = files.read(c.name, c.limit);
    EXPECT_EQ(r.error, 0) << c.name << " " << c.limit;
    EXPECT_EQ(r.bytes.size(), c.bytes) << c.name << " " << c.limit;
    EXPECT_EQ(r.truncated, c.truncated) << c.name << " " << c.limit;
  }
  // Unless told otherwise, the first mebibyte of a file that holds more.
  const ReadResult r = files.read("BIG");
  EXPECT_EQ(r.bytes.size(), kDataFileReadLimit);
  EXPECT_TRUE(r.truncated);
}

// Names on the screen: each character in the code page, cut to 18 cells;
// hidden files (the temporary file of a save among them) are left out.
TEST(FileStoreListing, NamesAsTheScreenShowsThem) {
  TempDir dir;
  dir.write("viatura_pol\u00edcia.dat", "");
  dir.write("can\u00e7\u00e3o.dat", "");
  dir.write("caf\xe9.dat", "");  // a name from a system that spelled it otherwise
  dir.write(temporaryFileName("A.DAT", 1), "");
  const auto lines = FileStore(dir.path()).listing();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string("caf?.dat           ") + "can\x87?o.dat         " + "viatura_pol\xa1" "cia.da ");
}

// In a locale whose character set is not UTF-8, each byte of a name on disk
// is one character: a name typed with e-acute is that byte on disk, and
// every name on disk is listed and can be typed back.
TEST(FileStoreListing, OneBytePerCharacterInOtherLocales) {
  TempDir dir;
  FileStore files(dir.path(), NameEncoding::Latin1);
  EXPECT_EQ(files.writeReplacing("\u00e9.dat", "x"), 0);
  EXPECT_TRUE(dir.exists("\xe9.dat"));
  EXPECT_EQ(files.read("\u00e9.dat").bytes, "x");
  EXPECT_EQ(files.kind("\u00e9.dat"), NameKind::File);
  EXPECT_EQ(files.listing()[0].substr(0, 5), "\x82.dat");
  EXPECT_EQ(files.writeReplacing("\u20ac.dat", "x"), err::kBadFileName);  // no byte for it
}

// A store of the locale's encoding asks the locale only when a name
// beyond ASCII comes, and then spells it as that locale does: one byte
// for e-acute where the character set is not UTF-8 (the C locale), its
// UTF-8 bytes where it is. An ASCII name is the same either way.
TEST(FileStoreNames, TheLocaleSpellsANameBeyondAscii) {
  struct Case {
    const char* locale;
    const char* onDisk;
  };
  const Case cases[] = {{"C", "\xe9.dat"}, {"C.UTF-8", "\xc3\xa9.dat"}};
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  const char* const lcAll = std::getenv("LC_ALL");
  const std::string previousLcAll = lcAll ? lcAll : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    ::setenv("LC_ALL", c.locale, 1);
    TempDir dir;
    const FileStore files(dir.path(), NameEncoding::Locale);
    EXPECT_EQ(files.writeReplacing("A.DAT", "a"), 0);
    EXPECT_TRUE(dir.exists("A.DAT"));
    EXPECT_EQ(files.writeReplacing("\u00e9.dat", "x"), 0);
    EXPECT_TRUE(dir.exists(c.onDisk));
    EXPECT_EQ(files.read("\u00e9.dat").bytes, "x");
    EXPECT_EQ(files.read("A.DAT").bytes, "a");
    // Asked, the locale is not put in force: threads sharing the store
    // find the program's locale as it was.
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), before);
  }
  if (lcAll) ::setenv("LC_ALL", previousLcAll.c_str(), 1);
  else ::unsetenv("LC_ALL");
  std::setlocale(LC_CTYPE, before.c_str());
}

}  // namespace
}  // namespace trp520

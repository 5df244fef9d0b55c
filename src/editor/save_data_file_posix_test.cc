#include "editor/save_data_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "datamemory/layout.h"
#include "editor/load_data_file.h"
#include "platform/error_numbers.h"
#include "tests/support/child_process.h"
#include "tests/support/headless.h"
#include "tests/support/not_regular_files.h"

namespace trp520 {
namespace {

using testing::fillUp;
using testing::Headless;
using testing::inChild;
using testing::mountSmallFileSystem;

void smallDataSet(ProgramState& s) {
  clearDataMemory(s.mem);
  newDataMemoryDefaults(s.mem);
  s.mem[3] = 22;
  s.mem[10] = 49;
  s.mem[11] = 18;
  const int ch[12] = {36, 67, 151, 161, 128, 0, 36, 67, 89, 33, 128, 0};
  for (int i = 0; i < 12; ++i) s.mem[12 + i] = static_cast<Word>(ch[i]);
  for (int i = 0; i < 6; ++i) s.mem[24 + i] = static_cast<Word>(ch[i]);  // TX only: not saved
  layout::setComment(s.mem, "Z");
  s.memoryLoaded = true;
  s.memoryDate = "01-01-2020";
  s.memoryTime = "10:00:00";
  s.menuChoice = MenuChoice::Save;
  s.currentFileName = "TESTE.DAT";
  s.memoryFileName = "TESTE.DAT";
}

std::string golden() {
  return std::string("TESTE.DAT,12-22-2026,14:30:05\r\n") + " 0 ????00161?42006421<93112\r\n" +
         " 1 " "24" "43" "97" ":1" "80" "00" "24" "43" "59" "21" "80" "00" "Z" + std::string(79, ' ');
}

std::size_t filesIn(const std::filesystem::path& dir) {
  std::size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    (void)e;
    ++n;
  }
  return n;
}

// A save that fails: the report shown in the key wait, then, after a key,
// where the run went and the name of the data set in memory.
std::string failedSave(Headless& h) {
  const DataMemory mem = h.state.mem;
  h.run(Next::SaveDataFile);
  const std::string report = h.reportedError();
  h.keys.type(" ");
  const testing::HeadlessRun r = h.run(Next::SaveDataFile);
  if (!(h.state.mem == mem) || !h.state.memoryLoaded) return report + "|data set changed";
  return report + "|" + (r.stoppedAt == Next::MainMenu ? "menu" : nextName(r.stoppedAt)) + "|" +
         h.state.memoryFileName;
}

TEST(SaveDataFile, GoldenBytesAndProgress) {
  Headless h;
  smallDataSet(h.state);
  EXPECT_EQ(saveDataFile(h.program), Next::TitleAndMenu);
  EXPECT_EQ(h.dir.read("TESTE.DAT"), golden());
  EXPECT_EQ(h.rowTrimmed(12), std::string(21, ' ') + "... Gravando [TESTE.DAT] ... CH 1");
  EXPECT_EQ(h.screen.row(), 13);
  EXPECT_EQ(h.state.memoryDate, "01-01-2020");  // saving changes neither
  EXPECT_EQ(h.state.memoryTime, "10:00:00");
  EXPECT_TRUE(h.state.memoryLoaded);
  EXPECT_EQ(filesIn(h.dir.path()), 1u);  // no temporary file left behind
}

TEST(SaveDataFile, ReplacesAnExistingFile) {
  Headless h;
  smallDataSet(h.state);
  h.dir.write("TESTE.DAT", std::string(5000, 'x'));
  EXPECT_EQ(saveDataFile(h.program), Next::TitleAndMenu);
  EXPECT_EQ(h.dir.read("TESTE.DAT"), golden());
  EXPECT_EQ(filesIn(h.dir.path()), 1u);
}

TEST(SaveDataFile, SaveThenLoadGivesTheSameDataSet) {
  Headless h;
  smallDataSet(h.state);
  for (int k = 3; k <= 99; k += 7)
    for (int i = 0; i < 12; ++i) h.state.mem[12 * k + i] = static_cast<Word>((k * 13 + i * 7) % 255);
  const DataMemory saved = h.state.mem;
  ASSERT_EQ(saveDataFile(h.program), Next::TitleAndMenu);
  h.state.menuChoice = MenuChoice::Edit;
  h.state.mem[1279] = 'q';
  ASSERT_EQ(loadDataFile(h.program), Next::HeaderScreen);
  DataMemory expected = saved;
  for (int i = 24; i < 26; ++i) expected[i] = 255;  // channel 2 (TX only) was not saved
  expected[28] = 128;
  expected[29] = 0;
  EXPECT_TRUE(h.state.mem == expected);
  EXPECT_EQ(h.state.memoryDate, "12-22-2026");
  EXPECT_EQ(h.state.memoryTime, "14:30:05");
}

TEST(SaveDataFile, ReadOnlyDirectoryKeepsTheOldFile) {
  Headless h;
  smallDataSet(h.state);
  const auto ro = h.dir.path() / "ro";
  std::filesystem::create_directory(ro);
  const std::string old = "OLD,01-01-2020,10:00:00\r\n 0 " + std::string(24, '0') + std::string(80, 'o');
  h.dir.write("ro/TESTE.DAT", old);
  h.state.currentFileName = "ro/TESTE.DAT";
  namespace fs = std::filesystem;
  fs::permissions(h.dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::string report = inChild([&] {
    // The superuser writes anywhere: save as nobody instead.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return std::string("setuid");
    return failedSave(h);
  });
  EXPECT_EQ(report, "Erro 70 na linha 251|menu|TESTE.DAT");
  EXPECT_EQ(h.dir.read("ro/TESTE.DAT"), old);
  EXPECT_EQ(filesIn(ro), 1u);
}

TEST(SaveDataFile, FullDiskKeepsTheOldFile) {
  Headless h;
  smallDataSet(h.state);
  const std::string old = "OLD,01-01-2020,10:00:00\r\n 0 " + std::string(24, '0') + std::string(80, 'o');
  h.dir.write("TESTE.DAT", old);
  const std::string report = inChild([&] {
    // Files may grow to 64 bytes only: the write fails with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim{64, 64};
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return std::string("setrlimit");
    return failedSave(h);
  });
  EXPECT_EQ(report, "Erro 61 na linha 251|menu|TESTE.DAT");
  EXPECT_EQ(h.dir.read("TESTE.DAT"), old);
  EXPECT_EQ(filesIn(h.dir.path()), 1u);
}

// A real full file system: a small memory file system of its own (in a
// mount namespace of the child, so nothing outlives the test), filled up
// around the previous file.
TEST(SaveDataFile, FullFileSystemKeepsTheOldFile) {
  Headless h;
  smallDataSet(h.state);
  const std::string old = "OLD,01-01-2020,10:00:00\r\n 0 " + std::string(24, '0') + std::string(80, 'o');
  const std::string result = inChild([&] {
    if (std::string skip = mountSmallFileSystem(h.dir.path(), 64); !skip.empty()) return skip;
    h.dir.write("TESTE.DAT", old);
    fillUp(h.dir.path());
    std::string out = failedSave(h) + "|";
    out += h.dir.read("TESTE.DAT") == old ? "same" : "changed";
    out += "|" + std::to_string(filesIn(h.dir.path()));
    return out;
  });
  if (result.rfind("skip:", 0) == 0) GTEST_SKIP() << result;
  EXPECT_EQ(result, "Erro 61 na linha 251|menu|TESTE.DAT|same|2");
}

TEST(SaveDataFile, NamesThatCannotBeCreated) {
  const struct {
    const char* name;
    const char* report;
  } cases[] = {
      {"NAODIR/TESTE.DAT", "Erro 76 na linha 251"},
      {"", "Erro 64 na linha 251"},
      {"sub/", "Erro 64 na linha 251"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Headless h;
    smallDataSet(h.state);
    h.state.currentFileName = c.name;
    EXPECT_EQ(failedSave(h), std::string(c.report) + "|menu|TESTE.DAT");
  }
  // Nothing was saved: no progress line, and the report stands at the
  // top of the cleared screen.
  Headless h;
  smallDataSet(h.state);
  h.state.currentFileName = "NAODIR/TESTE.DAT";
  ASSERT_TRUE(h.run(Next::SaveDataFile).keysExhausted);
  EXPECT_FALSE(h.shows("Gravando"));
  EXPECT_EQ(h.rowTrimmed(1), "Erro 76 na linha 251");
}

TEST(SaveDataFile, ADirectoryOfThatNameIsNotReplaced) {
  Headless h;
  smallDataSet(h.state);
  std::filesystem::create_directory(h.dir.path() / "TESTE.DAT");
  EXPECT_EQ(failedSave(h), "Erro 75 na linha 251|menu|TESTE.DAT");
  EXPECT_TRUE(std::filesystem::is_directory(h.dir.path() / "TESTE.DAT"));
  EXPECT_EQ(filesIn(h.dir.path()), 1u);
}

// Any name the system accepts can be saved: the temporary file beside it
// has a short name of its own.
TEST(SaveDataFile, LongNameIsSaved) {
  Headless h;
  smallDataSet(h.state);
  const std::string name = std::string(246, 'L') + ".DAT";
  h.state.currentFileName = name;
  EXPECT_EQ(saveDataFile(h.program), Next::TitleAndMenu);
  EXPECT_EQ(h.dir.read(name), name + golden().substr(9));
  EXPECT_EQ(filesIn(h.dir.path()), 1u);
}

// A save killed once its temporary file exists leaves that file behind
// (here with a whole data file in it, as if killed just before the
// rename): it is not listed, it cannot be loaded, and the next save of the
// name removes it.
TEST(SaveDataFile, KilledSaveLeavesNothingThatPassesForADataFile) {
  Headless h;
  smallDataSet(h.state);
  const std::string old = "OLD,01-01-2020,10:00:00\r\n 0 " + std::string(24, '0') + std::string(80, 'o');
  h.dir.write("TESTE.DAT", old);
  inChild([&] {
    h.files.writeReplacing("TESTE.DAT", golden(), [] { ::raise(SIGKILL); });
    return std::string("not killed");
  });
  EXPECT_EQ(h.dir.read("TESTE.DAT"), old);
  std::string leftover;
  for (const auto& e : std::filesystem::directory_iterator(h.dir.path()))
    if (e.path().filename() != "TESTE.DAT") leftover = e.path().filename().string();
  ASSERT_FALSE(leftover.empty()) << "the killed save left no temporary file";
  h.dir.write(leftover, golden());
  for (const std::string& line : h.files.listing()) EXPECT_EQ(line.find(leftover.substr(0, 8)), std::string::npos);
  EXPECT_EQ(h.files.read(leftover).error, err::kPathFileAccess);

  EXPECT_EQ(saveDataFile(h.program), Next::TitleAndMenu);
  EXPECT_EQ(h.dir.read("TESTE.DAT"), golden());
  EXPECT_EQ(filesIn(h.dir.path()), 1u);
}

// Only a regular file is replaced: a named pipe, a socket, or a link to a
// device stays what it is, and the save is refused (75) before anything
// is written.
TEST(SaveDataFile, NothingButARegularFileIsReplaced) {
  Headless h;
  smallDataSet(h.state);
  const auto dir = h.dir.path();
  ASSERT_EQ(::mkfifo((dir / "FILA").c_str(), 0600), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = (dir / "TOMADA").string();
  ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
  sockPath.copy(addr.sun_path, sockPath.size());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  std::filesystem::create_symlink("/dev/null", dir / "NULO");
  struct Case {
    const char* name;
    std::filesystem::file_type type;
  };
  const Case cases[] = {
      {"FILA", std::filesystem::file_type::fifo},
      {"TOMADA", std::filesystem::file_type::socket},
      {"NULO", std::filesystem::file_type::symlink},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.con.clear();
    h.state.currentFileName = c.name;
    h.run(Next::SaveDataFile);
    EXPECT_TRUE(h.shows("Erro 75 na linha 251")) << h.dump();
    EXPECT_FALSE(h.shows("Gravando"));
    EXPECT_EQ(std::filesystem::symlink_status(dir / c.name).type(), c.type);
  }
  ::close(sock);
  EXPECT_EQ(std::filesystem::status("/dev/null").type(), std::filesystem::file_type::character);
  EXPECT_EQ(filesIn(dir), 3u);
}

// The line below the report says what the name is: a directory, or no
// regular file at all (a named pipe, a device, a link to one).
TEST(SaveDataFile, TheAdviceSaysWhatTheNameIs) {
  const std::string notAFile = "Arquivo nao gravado: o nome nao e um arquivo comum. Gravar com outro nome.";
  const struct {
    const char* name;
    std::string advice;
  } cases[] = {
      {"FILA", notAFile},
      {"NULO", notAFile},
      {"/dev/null", notAFile},
      {"SUB", "Arquivo nao gravado: o nome indicado e um diretorio. Gravar com outro nome."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Headless h;
    smallDataSet(h.state);
    ASSERT_TRUE(testing::makeNamesThatAreNoRegularFiles(h.dir.path()));
    h.state.currentFileName = c.name;
    ASSERT_TRUE(h.run(Next::SaveDataFile).keysExhausted);
    EXPECT_EQ(h.rowTrimmed(1), "Erro 75 na linha 251") << h.dump();
    EXPECT_EQ(h.rowTrimmed(2), c.advice) << h.dump();
  }
}

// A name that is a symbolic link: the file it names is written (beside
// that file, then renamed over it) and the link stays a link.
TEST(SaveDataFile, ThroughASymbolicLink) {
  struct Case {
    const char* link;
    const char* pointsTo;  // relative to the link, or absolute when it starts with "/"
    const char* target;    // the file written, relative to the directory
  };
  const Case cases[] = {
      {"LIGADO.DAT", "real/ALVO.DAT", "real/ALVO.DAT"},
      {"NOVO.DAT", "real/NOVO.DAT", "real/NOVO.DAT"},  // names a file not made yet
      {"real/VOLTA.DAT", "../FORA.DAT", "FORA.DAT"},
      {"CADEIA.DAT", "LIGADO.DAT", "real/ALVO.DAT"},   // a link to a link
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    Headless h;
    smallDataSet(h.state);
    const auto dir = h.dir.path();
    std::filesystem::create_directory(dir / "real");
    h.dir.write("real/ALVO.DAT", "OLD");
    std::filesystem::create_symlink("real/ALVO.DAT", dir / "LIGADO.DAT");
    if (std::string(c.link) != "LIGADO.DAT") std::filesystem::create_symlink(c.pointsTo, dir / c.link);
    h.state.currentFileName = c.link;
    EXPECT_EQ(saveDataFile(h.program), Next::TitleAndMenu);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / c.link));
    EXPECT_EQ(h.dir.read(c.target), c.link + golden().substr(9));
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
      EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
  }
}

}  // namespace
}  // namespace trp520

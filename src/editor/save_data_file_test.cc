#include "editor/save_data_file.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "editor/load_data_file.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

using testing::Headless;

void smallDataSet(ProgramState& s) {
  clearDataMemory(s.mem);
  newDataMemoryDefaults(s.mem);
  s.mem[3] = 22;
  s.mem[10] = 49;
  s.mem[11] = 18;
  const int ch[12] = {36, 67, 151, 161, 128, 0, 36, 67, 89, 33, 128, 0};
  for (int i = 0; i < 12; ++i) s.mem[12 + i] = static_cast<Word>(ch[i]);
  for (int i = 0; i < 6; ++i) s.mem[24 + i] = static_cast<Word>(ch[i]);  // TX only: not saved
  for (int i = 0; i < 80; ++i) s.mem[1200 + i] = ' ';
  s.mem[1200] = 'Z';
  s.memoryLoaded = 1;
  s.memoryDate = "01-01-2020";
  s.memoryTime = "10:00:00";
  s.menuChoice = "g";
  s.currentFileName = "TESTE.DAT";
  s.memoryFileName = "TESTE.DAT";
}

std::string golden() {
  return std::string("TESTE.DAT,12-22-2026,14:30:05\r\n") + " 0 ????00161?42006421<93112\r\n" +
         " 1 " "24" "43" "97" ":1" "80" "00" "24" "43" "59" "21" "80" "00" "Z" + std::string(79, ' ');
}

// Runs `body` in a child process (for limits and identities that must not
// touch the test runner) and returns what it wrote.
std::string inChild(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const std::string out = body();
    ssize_t ignored = ::write(fds[1], out.data(), out.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return out;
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
  if (!(h.state.mem == mem) || h.state.memoryLoaded != 1) return report + "|data set changed";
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
  EXPECT_EQ(h.state.memoryLoaded, 1);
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
  h.state.menuChoice = "e";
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
    if (::unshare(CLONE_NEWNS) != 0) return std::string("skip: no mount namespace");
    // Source and type are ignored for a change of propagation; named so
    // memory checkers see valid strings.
    if (::mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr) != 0) return std::string("skip: mount");
    if (::mount("tmpfs", h.dir.path().c_str(), "tmpfs", 0, "size=64k,nr_inodes=64") != 0)
      return std::string("skip: no tmpfs");
    h.dir.write("TESTE.DAT", old);
    // Fill every block that is left.
    {
      std::ofstream fill(h.dir.path() / "FILL", std::ios::binary);
      const std::string block(4096, 'f');
      for (int i = 0; i < 64 && fill; ++i) fill << block << std::flush;
    }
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

}  // namespace
}  // namespace trp520

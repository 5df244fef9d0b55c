// Names that are no regular file, given to the commands as a data file,
// an output or a log: each is refused before anything is written, saying
// what the name is, in a command's words (no name to type again, no "G").
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/command_harness.h"
#include "tests/support/not_regular_files.h"
#include "tests/support/report_fixtures.h"

namespace trp520 {
namespace {

using testing::CommandHarness;
using testing::CommandResult;

// B20.DAT, its table B20.csv, a named pipe FILA, a link NULO to /dev/null
// and a directory SUB.
void prepare(CommandHarness& h) {
  h.dir.write("B20.DAT", testing::reportFixture("plain.dat"));
  h.input = h.run({"export", "B20.DAT"}).out;
  h.dir.write("B20.csv", h.input);
  ASSERT_TRUE(testing::makeNamesThatAreNoRegularFiles(h.dir.path()));
}

constexpr const char* kNotAFileOut = ": Erro 75 na linha 251: Arquivo nao gravado: o nome indicado nao e um arquivo comum.\n";
constexpr const char* kNotAFileIn = ": Erro 75 na linha 201: O nome indicado nao e um arquivo comum.\n";

TEST(FileNames, ANameThatIsNoRegularFileIsCalledSo) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string said;  // the last line of the error output
  };
  const Case cases[] = {
      {{"export", "B20.DAT", "-o", "FILA"}, 1, "trp520 export: FILA" + std::string(kNotAFileOut)},
      {{"export", "B20.DAT", "-o", "/dev/null"}, 1, "trp520 export: /dev/null" + std::string(kNotAFileOut)},
      {{"export", "B20.DAT", "-o", "NULO"}, 1, "trp520 export: NULO" + std::string(kNotAFileOut)},
      {{"export", "B20.DAT", "-o", "SUB"}, 1,
       "trp520 export: SUB: Erro 75 na linha 251: Arquivo nao gravado: o nome indicado e um diretorio.\n"},
      {{"import", "-", "--base", "B20.DAT", "-o", "FILA"}, 1, "trp520 import: FILA" + std::string(kNotAFileOut)},
      {{"read", "-o", "/dev/null"}, 1, "trp520 read: /dev/null" + std::string(kNotAFileOut)},
      {{"read", "-o", "FILA"}, 1, "trp520 read: FILA" + std::string(kNotAFileOut)},
      {{"program", "B20.DAT", "--log", "FILA"}, 1,
       "trp520 program: FILA: Arquivo nao gravado: o nome indicado nao e um arquivo comum.\n"},
      {{"program", "B20.DAT", "--log", "/dev/null"}, 1,
       "trp520 program: /dev/null: Arquivo nao gravado: o nome indicado nao e um arquivo comum.\n"},
      {{"program", "B20.DAT", "--log", "SUB"}, 1,
       "trp520 program: SUB: Arquivo nao gravado: o nome indicado e um diretorio.\n"},
      {{"show", "FILA"}, 1, "trp520 show: FILA" + std::string(kNotAFileIn)},
      {{"show", "/dev/null"}, 1, "trp520 show: /dev/null" + std::string(kNotAFileIn)},
      {{"show", "SUB"}, 1, "trp520 show: SUB: Erro 75 na linha 201: O nome indicado e um diretorio, nao um arquivo de dados.\n"},
      {{"diff", "B20.DAT", "NULO"}, 2, "trp520 diff: NULO" + std::string(kNotAFileIn)},
      {{"import", "FILA", "--base", "B20.DAT", "-o", "NOVO.DAT"}, 1, "trp520 import: FILA" + std::string(kNotAFileIn)},
      {{"print", "FILA", "--printer", "out.prn"}, 3,
       "trp520 print: FILA: Erro 75 na linha 201\nO nome indicado nao e um arquivo comum.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args.back());
    CommandHarness h;
    prepare(h);
    const CommandResult r = h.run(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_TRUE(r.err.ends_with(c.said)) << r.err;
    EXPECT_TRUE(std::filesystem::is_fifo(h.dir.path() / "FILA"));
    EXPECT_TRUE(std::filesystem::is_symlink(h.dir.path() / "NULO"));
    EXPECT_FALSE(h.dir.exists("NOVO.DAT"));
    EXPECT_FALSE(h.dir.exists("out.prn"));
  }
}

// -o /dev/stdout while standard output is a pipe or a terminal: not a
// missing directory, not a directory, but no regular file.
TEST(FileNames, StandardOutputAsTheOutputIsNoRegularFile) {
  for (const bool terminal : {false, true}) {
    SCOPED_TRACE(terminal ? "a terminal" : "a pipe");
    const std::string said = testing::inChild([terminal] {
      int ends[2];
      if (terminal) {
        if (::openpty(&ends[0], &ends[1], nullptr, nullptr, nullptr) != 0) return std::string("no pty");
      } else if (::pipe(ends) != 0) {
        return std::string("no pipe");
      }
      if (::dup2(ends[1], STDOUT_FILENO) < 0) return std::string("no dup2");
      CommandHarness h;
      prepare(h);
      const CommandResult r = h.run({"export", "B20.DAT", "-o", "/dev/stdout"});
      return std::to_string(r.status) + " " + r.err;
    });
    EXPECT_TRUE(said.starts_with("1 ")) << said;
    EXPECT_TRUE(said.ends_with("trp520 export: /dev/stdout" + std::string(kNotAFileOut))) << said;
  }
}

}  // namespace
}  // namespace trp520

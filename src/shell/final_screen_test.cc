/*
 * Checks which rows of a screen finalScreenLines gives back and when the message is added after
 * them. One test takes its screen from a run of the printed report that ends in a fatal error; the
 * other writes rows straight into a TextScreen, to try trimming and order case by case.
 */
#include "shell/final_screen.h"

#include <gtest/gtest.h>

#include "datamemory/data_memory.h"
#include "doubles/memory_printer.h"
#include "platform/error_numbers.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

using Lines = std::vector<std::string>;

// The fatal report of an internal fault (a failure no handler expects in
// the middle of a listing: a missing file while no file-name prompt ran):
// what the screen showed stays.
TEST(FinalScreen, TheFatalReportStaysWithTheRowItWasWrittenOn) {
  testing::Headless h;
  clearDataMemory(h.state.mem);
  h.state.currentFileName = "B20.DAT";
  h.state.memoryLoaded = true;
  MemoryPaper paper;
  // Fails the third write to the printer; by then the progress message is on the screen, and the
  // error text lands right behind it.
  paper.writeError = [](int n) { return n == 3 ? err::kFileNotFound : 0; };
  h.program.openPrinter = memoryPrinterOpener(paper);
  const testing::HeadlessRun r = h.run(Next::PrintedReport);
  ASSERT_EQ(r.result.fatalText, "Erro 53 na linha 410 ");
  // A single line is expected: the row already holds the message, so it is not added again.
  EXPECT_EQ(finalScreenLines(h.screen, r.result.fatalText),
            (Lines{std::string(23, ' ') + "... Imprimindo [B20.DAT] ...Erro 53 na linha 410"}));
}

TEST(FinalScreen, RowsThatHoldSomethingAsTheyStand) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> rows;  // row, text from column 1
    std::string message;
    Lines lines;
  };
  const std::string progress = std::string(18, ' ') + "Programando a partir da mem 264";
  // Rows lose their trailing blanks, but a message added as a line of its own keeps them, as the
  // last case shows.
  const Case cases[] = {
      {"nothing on the screen", {}, "", {}},
      {"a transfer cut short: the address beside its message", {{12, progress + "  "}}, "", {progress}},
      {"blank rows left out, leading blanks kept",
       {{1, "... Antes de ler a EEPROM"}, {8, "    1.) Desligar o radio   "}},
       "",
       {"... Antes de ler a EEPROM", "    1.) Desligar o radio"}},
      {"a message the screen does not hold comes last",
       {{12, "  ... Imprimindo [B20.DAT] ... "}},
       "Erro 53 na linha 410 ",
       {"  ... Imprimindo [B20.DAT] ...", "Erro 53 na linha 410 "}},
  };
  for (const Case& c : cases) {
    TextScreen s;
    for (const auto& [row, text] : c.rows) {
      s.position(row, 1);
      s.write(text);
    }
    EXPECT_EQ(finalScreenLines(s, c.message), c.lines) << c.what;
  }
}

}  // namespace
}  // namespace trp520

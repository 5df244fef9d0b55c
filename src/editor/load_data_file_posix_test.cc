// The load of "P" (and "T", "E") given a name that is no data file: the
// line below the report says what the name is, and nothing is opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/load_data_file.h"
#include "tests/support/headless.h"
#include "tests/support/not_regular_files.h"

namespace trp520 {
namespace {

using testing::Headless;

TEST(LoadDataFile, TheAdviceSaysWhatTheNameIs) {
  const std::string notAFile = "O nome indicado nao e um arquivo comum: digitar outro nome.";
  const struct {
    const char* name;
    std::string advice;
  } cases[] = {
      {"FILA", notAFile},
      {"NULO", notAFile},
      {"/dev/null", notAFile},
      {"SUB", "O nome indicado nao e um arquivo de dados (diretorio?): digitar outro nome."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Headless h;
    ASSERT_TRUE(testing::makeNamesThatAreNoRegularFiles(h.dir.path()));
    h.state.menuChoice = MenuChoice::Print;
    h.state.currentFileName = c.name;
    ASSERT_TRUE(h.run(Next::LoadDataFile).keysExhausted);
    EXPECT_EQ(h.reportedError(), "Erro 75 na linha 201") << h.dump();
    int row = 0;
    for (int r = 1; r <= 22 && row == 0; ++r)
      if (h.rowTrimmed(r) == "Erro 75 na linha 201") row = r;
    EXPECT_EQ(h.rowTrimmed(row + 1), c.advice) << h.dump();
    EXPECT_TRUE(std::filesystem::is_fifo(h.dir.path() / "FILA"));
  }
}

}  // namespace
}  // namespace trp520

#include "commands/station_rows.h"

#include <gtest/gtest.h>

namespace trp520::commands {
namespace {

TEST(StationRows, ARowSaysPortLabelStateBarAndCount) {
  PortRow row{"/dev/ttyUSB0", "VTR 1", PortState::Programming, 640, 1280, 2};
  EXPECT_EQ(statusRow(row, 12, 6, 0),
            "/dev/ttyUSB0  VTR 1   programando  [###############---------------]  50%  2 prontos");
  row.state = PortState::Calling;
  row.done = row.total = 0;
  row.radios = 1;
  EXPECT_EQ(statusRow(row, 14, 0, 0), "/dev/ttyUSB0    chamando     [------------------------------]       1 pronto");
}

// Whatever the width, a row never reaches the last column: first the bar
// shrinks, then it goes, then the row is cut (at a whole character).
TEST(StationRows, ARowFitsTheTerminal) {
  const PortRow row{"/dev/ttyUSB0", "Viatura \xc3\xa9 12", PortState::Checking, 1280, 1280, 12};
  std::size_t last = 0;
  const std::string noBar = statusRow(row, 12, 12, 60);
  for (int columns : {200, 80, 70, 60, 52, 40, 20, 2}) {
    const std::string text = statusRow(row, 12, 12, columns);
    EXPECT_LE(shownWidth(text), static_cast<std::size_t>(columns - 1)) << columns << ": " << text;
    if (columns < 60) {
      EXPECT_EQ(noBar.rfind(text, 0), 0u) << text;  // the row without its bar, or its start
    }
    if (columns >= 70) {
      EXPECT_NE(text.find("] 100%  12 prontos"), std::string::npos) << columns << ": " << text;
    }
    if (columns == 52) {
      EXPECT_EQ(text.find('['), std::string::npos) << text;
    }
    if (last != 0) {
      EXPECT_LE(shownWidth(text), last);
    }
    last = shownWidth(text);
  }
  // The é is never split.
  for (int columns = 2; columns < 40; ++columns) {
    const std::string text = statusRow(row, 12, 12, columns);
    EXPECT_NE(static_cast<unsigned char>(text.back()), 0xc3u) << columns;
  }
}

TEST(StationRows, TransfersNameTheirStates) {
  EXPECT_EQ(stateOfTransfer("Programando"), PortState::Programming);
  EXPECT_EQ(stateOfTransfer("Conferindo"), PortState::Checking);
  EXPECT_EQ(stateOfTransfer("Lendo"), PortState::Reading);
  EXPECT_EQ(stateOfTransfer("Guardando"), PortState::Keeping);
  EXPECT_EQ(stateWord(PortState::Failed), "falhou");
  EXPECT_EQ(stateWord(PortState::Done), "pronto");
}

}  // namespace
}  // namespace trp520::commands

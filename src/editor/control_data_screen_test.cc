#include "editor/control_data_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamemory/layout.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

using testing::Headless;

// A new 8-channel data set of the non-standard type, then `keys` on the
// control data screen.
std::unique_ptr<Headless> controlData(const std::string& keys) {
  auto h = std::make_unique<Headless>();
  h->state.menuChoice = MenuChoice::Edit;
  h->state.currentFileName = "NOVO.DAT";
  h->state.pending = PendingDataSet{h->state.mem, {}, {}, 0};
  clearDataMemory(h->state.pending->mem);
  h->keys.typeLine("2");
  h->keys.typeLine("0");
  h->keys.type(keys);
  return h;
}

std::string repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

TEST(ControlDataScreen, FirstDrawing) {
  auto h = controlData("");
  auto r = h->run(Next::NewDataSet);
  EXPECT_EQ(r.stoppedAt, Next::ControlDataScreen);
  EXPECT_EQ(h->at(1, 1, 27), "Arquivo de dados [NOVO.DAT]");
  EXPECT_EQ(h->at(1, 46, 29), "Data de gravacao:  12-22-2026");
  EXPECT_EQ(h->at(2, 1, 13), "Comentario:  ");
  EXPECT_EQ(h->at(2, 58, 15), "Hora:  14:30:05");
  EXPECT_EQ(h->row(3), std::string(80, ' '));
  EXPECT_EQ(h->at(6, 10, 21), "--- Tipo do Radio ---");
  EXPECT_EQ(h->at(6, 62, 13), "< CONTROLES >");
  EXPECT_EQ(h->colourAt(6, 63), Colour::Normal);
  for (int c = 64; c <= 72; ++c) EXPECT_EQ(h->colourAt(6, c), Colour::Bright) << c;
  EXPECT_EQ(h->colourAt(6, 73), Colour::Normal);
  EXPECT_EQ(h->at(10, 60, 17), std::string("(") + char(24) + " S)(" + char(25) + " D) Cursor");
  EXPECT_EQ(h->at(22, 60, 16), "(M)enu Principal");

  EXPECT_EQ(h->rowTrimmed(9), "-> Freqs. de Referencia:     6.2500000    10.0000000");
  EXPECT_EQ(h->at(9, 29, 28), " 6.2500000    10.0000000    ");
  EXPECT_EQ(h->at(10, 29, 28), " 6.2500000     6.3820419    ");
  EXPECT_EQ(h->at(10, 1, 28), std::string(28, ' '));
  const std::vector<std::pair<int, std::string>> rows = {
      {12, "   Oscilador de Referencia:  14.5        "},
      {14, "   Pre-scaler:               80  "},
      {16, "   FI do Receptor:          -21.4     "},
      {18, "   Multiplicador do VCO:     1 "},
  };
  for (const auto& [row, want] : rows) EXPECT_EQ(h->at(row, 1, static_cast<int>(want.size())), want) << row;
  // The UHF control data check out: no warnings.
  EXPECT_EQ(h->rowTrimmed(22).substr(0, 59), std::string(59, ' '));
  EXPECT_EQ(h->rowTrimmed(23), "");
  EXPECT_EQ(h->keys.beeps(), 0);
}

// Field 3: the reference group toggles between the UHF and the VHF
// frequencies. The table holds them in single precision and the kHz value
// is computed in it too, so the VHF fourth reference (4.999922363 kHz)
// shows as 4.9999228 and the UHF fourth (6.382042 kHz) as 6.3820419.
TEST(ControlDataScreen, ReferenceGroupToggles) {
  struct Case { int presses; int group; const char* row9; const char* row10; };
  const Case cases[] = {
      {0, 1, " 6.2500000    10.0000000    ", " 6.2500000     6.3820419    "},
      {1, 5, " 5.0000000     6.2500000    ", " 5.0000000     4.9999228    "},
      {2, 1, " 6.2500000    10.0000000    ", " 6.2500000     6.3820419    "},
      {3, 5, " 5.0000000     6.2500000    ", " 5.0000000     4.9999228    "},
  };
  for (const auto& c : cases) {
    auto h = controlData(repeat("T", c.presses));
    h->run(Next::NewDataSet);
    EXPECT_EQ(h->state.referenceGroup, c.group) << c.presses;
    EXPECT_EQ(h->at(9, 29, 28), c.row9) << c.presses;
    EXPECT_EQ(h->at(10, 29, 28), c.row10) << c.presses;
    EXPECT_EQ(h->at(9, 1, 2), "->") << c.presses;
    // The words do not change; the dividers follow the group.
    EXPECT_EQ(h->state.mem[10], 49);
    EXPECT_EQ(h->state.control.referenceDividers[0], c.group == 1 ? 2320 : 2900) << c.presses;
  }
}

TEST(ControlDataScreen, LettersIRCChangeLikeT) {
  for (const char* key : {"T", "t", "I", "i", "R", "r", "C", "c"}) {
    auto h = controlData(key);
    h->run(Next::NewDataSet);
    EXPECT_EQ(h->state.referenceGroup, 5) << key;
    EXPECT_EQ(h->at(9, 29, 10), " 5.0000000") << key;
    EXPECT_EQ(h->keys.beeps(), 0) << key;
  }
}

TEST(ControlDataScreen, SixOscillatorStepsComeBack) {
  const char* shown[] = {"14.5", "14.4", "17.15", "17.149736", "14.499774", "14.5", "14.5"};
  for (int n = 0; n <= 6; ++n) {
    auto h = controlData("d" + repeat("T", n));
    h->run(Next::NewDataSet);
    // The plain number format, then seven blanks.
    const std::string want = std::string(" ") + shown[n] + " " + std::string(7, ' ');
    EXPECT_EQ(h->at(12, 29, static_cast<int>(want.size())), want) << n;
    // The longer values leave nothing behind when a shorter one follows.
    EXPECT_EQ(h->at(12, 29 + static_cast<int>(want.size()), 5), "     ") << n;
    EXPECT_EQ(h->state.mem[10], 48 + (n % 6) + 1) << n;
    EXPECT_EQ(h->at(12, 1, 2), "->") << n;
    EXPECT_EQ(h->at(9, 1, 2), "  ") << n;
  }
}

// 17.149736 MHz is no whole multiple of the UHF references; it is one of
// the VHF group's 4.999922363 kHz. The warning follows the oscillator and
// the group, and a prescaler change leaves it as it is.
TEST(ControlDataScreen, OscillatorWarningFollowsTheGroupAndTheOscillator) {
  const std::string warning = "Verificar dados de Oscilador de Ref. e Frequencias.";
  struct Case { std::string keys; bool warned; };
  const Case cases[] = {
      {"dTTT", true},          // 17.149736 with the UHF group
      {"dTTTdT", true},        // then the prescaler: still there
      {"dTTTdTTsT", true},     // and the oscillator 14.499774
      {"dTTTT", true},         // 14.499774 with the UHF group
      {"dTTTTT", false},       // 14.5 again
      {"dTTTsT", false},       // 17.149736 with the VHF group
      {"dTTTsTdT", false},     // 14.499774 with the VHF group
      {"dTTTsTT", true},       // 17.149736 with the UHF group again
  };
  for (const auto& c : cases) {
    auto h = controlData(c.keys);
    h->run(Next::NewDataSet);
    EXPECT_EQ(h->at(22, 4, static_cast<int>(warning.size())) == warning, c.warned) << c.keys << "\n" << h->dump();
    if (c.warned) {
      EXPECT_EQ(h->colourAt(22, 4), Colour::Blink) << c.keys;
    }
    EXPECT_EQ(h->at(22, 60, 16), "(M)enu Principal") << c.keys;
  }
}

TEST(ControlDataScreen, PrescalerIfAndMultiplierCycles) {
  struct Case { std::string keys; int row; int len; const char* value; int word10; int word11; };
  const Case cases[] = {
      {"ddT", 14, 5, " 128 ", 65, 18},
      {"ddTTTT", 14, 5, " 40  ", 17, 18},
      {"ddTTTTTT", 14, 5, " 80  ", 49, 18},
      {"dddT", 16, 8, "-31     ", 49, 19},
      {"dddTT", 16, 8, "-45     ", 49, 20},
      {"dddTTTTT", 16, 8, "-10.7   ", 49, 17},
      {"dddTTTTTT", 16, 8, "-21.4   ", 49, 18},
      {"ddddT", 18, 3, " 2 ", 49, 34},
      {"ddddTTTTT", 18, 3, " 6 ", 49, 98},
      {"ddddTTTTTT", 18, 3, " 1 ", 49, 18},
      {"sT", 18, 3, " 2 ", 49, 34},  // up from field 3 wraps to field 7
  };
  for (const auto& c : cases) {
    auto h = controlData(c.keys);
    h->run(Next::NewDataSet);
    EXPECT_EQ(h->at(c.row, 29, c.len), c.value) << c.keys;
    EXPECT_EQ(h->state.mem[10], c.word10) << c.keys;
    EXPECT_EQ(h->state.mem[11], c.word11) << c.keys;
    EXPECT_EQ(h->at(c.row, 1, 2), "->") << c.keys;
  }
}

TEST(ControlDataScreen, CursorMovesRoundTheRing) {
  struct Case { std::string keys; int row; };
  const std::vector<Case> cases = {
      {"", 9}, {"d", 12}, {"dd", 14}, {"ddd", 16}, {"dddd", 18}, {"ddddd", 9},
      {"s", 18}, {"ss", 16}, {"sssss", 9},
      {std::string(1, '\0') + char(80), 12}, {std::string(1, '\0') + char(72), 18},
  };
  for (const auto& c : cases) {
    auto h = controlData("");
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      if (c.keys[i] == '\0') {
        h->keys.pressScan(static_cast<unsigned char>(c.keys[++i]));
      } else {
        h->keys.type(std::string(1, c.keys[i]));
      }
    }
    h->run(Next::NewDataSet);
    for (int row : {9, 12, 14, 16, 18})
      EXPECT_EQ(h->at(row, 1, 2), row == c.row ? "->" : "  ") << c.keys.size() << " row " << row;
  }
}

TEST(ControlDataScreen, LeavesWithPAndM) {
  auto p = controlData("dTp");
  auto rp = p->run(Next::NewDataSet);
  EXPECT_EQ(rp.stoppedAt, Next::HeaderScreen);
  EXPECT_TRUE(p->shows("Muda comentarios, S ou [N]? "));
  EXPECT_EQ(p->state.mem[10], 50);  // the choice lives on in word 10

  auto m = controlData("m");
  auto rm = m->run(Next::NewDataSet);
  EXPECT_EQ(rm.stoppedAt, Next::MainMenu);
  EXPECT_EQ(m->at(5, 33, 14), "Menu Principal");
  EXPECT_TRUE(m->state.memoryLoaded);
}

}  // namespace
}  // namespace trp520

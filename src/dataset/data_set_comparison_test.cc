/*
 * Checks the comparison of two data memories through the text it yields: a fixture is loaded,
 * copied, changed in the copy, and the differences between the two are turned into lines and
 * matched. Two tables drive most of it, one of changes that must be reported with their exact
 * lines and one of changes that must yield none. The remaining tests cover the order of a
 * comparison with several changes at once and the line format alone. The expected texts depend on
 * what the two fixture files contain.
 */
#include "dataset/data_set_comparison.h"

#include <gtest/gtest.h>

#include <functional>

#include "datamemory/layout.h"
#include "dataset/cp_signalling.h"
#include "dataset/loading.h"
#include "synth/synthesizer.h"
#include "tests/support/report_fixtures.h"

namespace trp520 {
namespace {

using layout::rxBase;
using layout::txBase;

// A fixture data file as its load leaves the data memory.
DataMemory fixture(const std::string& name) {
  return testing::loadedReportFixture(name);
}

// Rendering each difference as text lets a table state its expectation as plain strings, and
// checks the comparison and the line format together. The order of the differences is kept, so it
// is part of what is matched.
std::vector<std::string> lines(const DataMemory& a, const DataMemory& b) {
  std::vector<std::string> out;
  for (const Difference& d : compareDataMemories(a, b)) out.push_back(differenceLine(d));
  return out;
}

// The full data set is rebuilt from the words first, because encoding needs the control values and
// the reference group as well as the memory. A refused frequency ends only this helper, not the
// calling test: `m` then keeps its old words and the test goes on. A frequency of 0 leaves the
// channel unused.
void encode(DataMemory& m, int index, double mhz) {
  DataSetState data = dataSetOf(m);
  ASSERT_TRUE(encodeFrequency(data.mem, data.control, data.referenceGroup, index, mhz).accepted) << mhz;
  m = data.mem;
}

// One row of either table: `change` is applied to a copy of the fixture, and `lines` is the
// complete expected output in order, empty when the change must go unreported.
struct Case {
  const char* what;
  const char* fixture;
  std::function<void(DataMemory&)> change;
  std::vector<std::string> lines;
};

// plain.dat: VHF, standard radio, 20 channels (1, 2 without TX, 7, 20, and
// 21 and 98 beyond the configuration). compressed.dat: UHF, remote, 99
// channels (1, 2, 5 without TX, 40, 99).
TEST(DataSetComparison, OneChangedFieldGivesItsOneLine) {
  // Most rows alter one setting and expect one line. The last swaps 128 for 64 in word 3, which
  // cuts the configuration from 99 channels to 20: channels 40 and 99 keep their words, so they
  // read "fora da configuracao" rather than "vazio", while 1, 2 and 5 stay within the count and
  // give no line. In the CP mode row, taking 1 off and adding 9 changes the mode and leaves the
  // code 038 in its own word.
  const Case cases[] = {
      {"RX frequency", "plain.dat", [](DataMemory& m) { encode(m, rxBase(1), 150.0125); },
       {"canal 1: Freq RX 150.0000 -> 150.0125"}},
      {"TX frequency", "plain.dat", [](DataMemory& m) { encode(m, txBase(7), 148.5125); },
       {"canal 7: Freq TX 148.5000 -> 148.5125"}},
      {"CP mode, code kept", "plain.dat", [](DataMemory& m) { m[rxBase(7) + 4] = static_cast<Word>(m[rxBase(7) + 4] - 1 + 9); },
       {"canal 7: CP RX CP 038 -> Ext+ com CP 038"}},
      {"CP code", "plain.dat", [](DataMemory& m) { ASSERT_TRUE(cp::encodeCpCode(m, 7, Direction::Rx, 1, 12)); },
       {"canal 7: CP RX CP 038 -> CP 012"}},
      {"CP mode to none", "compressed.dat", [](DataMemory& m) { cp::changeCpMode(m, 40, Direction::Rx, 0); },
       {"canal 40: CP RX Ext- com CP 038 -> nenhum"}},
      {"burst reverse", "compressed.dat", [](DataMemory& m) { layout::setBit(m, txBase(1) + 4, 7, 0); },
       {"canal 1: Brst rev TX sim -> nao"}},
      {"scan exclusion", "plain.dat", [](DataMemory& m) { layout::setBit(m, rxBase(20) + 4, 4, 1); },
       {"canal 20: Excl canal varr nao -> sim"}},
      {"TX D/O", "plain.dat", [](DataMemory& m) { layout::setBit(m, txBase(7) + 4, 4, 1); },
       {"canal 7: TX D/O nao -> sim"}},
      {"TX H/CP", "plain.dat", [](DataMemory& m) { layout::setBit(m, txBase(20) + 4, 5, 0); },
       {"canal 20: TX H/CP sim -> nao"}},
      {"monitor", "plain.dat", [](DataMemory& m) { layout::setBit(m, rxBase(20) + 4, 6, 0); },
       {"canal 20: Des monitor Mic/FG sim -> nao"}},
      {"external alarm", "plain.dat", [](DataMemory& m) { layout::setBit(m, rxBase(7) + 4, 5, 0); },
       {"canal 7: Alarme Externo sim -> nao"}},
      {"radio parameter", "plain.dat", [](DataMemory& m) { layout::setBit(m, 9, 7, 0); },
       {"Bip tecla: sim -> nao"}},
      {"timer", "plain.dat", [](DataMemory& m) { layout::set(m, layout::kTxTimerCode, 7); },
       {"Temporizador TX: 0.5 min -> 5.0 min"}},
      {"key state of the remote radio", "compressed.dat", [](DataMemory& m) { layout::setBit(m, 4, 6, 0); },
       {"Estado tecla P2: sim -> nao"}},
      {"comment", "plain.dat", [](DataMemory& m) { layout::setComment(m, "Base VHF 21 canais"); },
       {"comentario: \"Base VHF 20 canais; canais 21 e 98 de um arquivo antigo\" -> \"Base VHF 21 canais\""}},
      {"channel only in the first", "plain.dat", [](DataMemory& m) { encode(m, rxBase(2), 0); },
       {"canal 2: em uso -> vazio"}},
      {"channel only in the second", "plain.dat", [](DataMemory& m) { encode(m, rxBase(3), 150.5); },
       {"canal 3: vazio -> em uso"}},
      {"a channel beyond the configuration brought in", "compressed.dat",
       [](DataMemory& m) { m[3] = static_cast<Word>(m[3] - 128 + 64); },
       {"Configuracao: 99 canais -> 20 canais", "canal 40: em uso -> fora da configuracao",
        "canal 99: em uso -> fora da configuracao"}},
  };
  for (const auto& c : cases) {
    // All rows fail at the same source line, so the trace is what tells which one it was.
    SCOPED_TRACE(c.what);
    const DataMemory a = fixture(c.fixture);
    DataMemory b = a;
    c.change(b);
    // The whole list is matched, so a surplus line fails just as a missing one does. A mismatch
    // does not stop the loop, and the later rows still run.
    EXPECT_EQ(lines(a, b), c.lines);
    EXPECT_TRUE(lines(a, a).empty());
  }
}

// Words that mean nothing to the radio: changing them is no difference.
TEST(DataSetComparison, WordsWithoutMeaningAreNoDifference) {
  // Rows that flip bits with an exclusive or change the word whatever the fixture holds; for
  // instance `^ 0x20` always toggles bit 5. Rows that assign a constant change it only if the
  // fixture held another value.
  const Case cases[] = {
      {"words 0 and 1", "plain.dat", [](DataMemory& m) { m[0] = 1; m[1] = 2; }, {}},
      {"the transmit disable timer (forced to 0)", "plain.dat", [](DataMemory& m) { m[2] = 9; }, {}},
      {"the low bits of word 4", "plain.dat", [](DataMemory& m) { m[4] = static_cast<Word>(m[4] ^ 5); }, {}},
      {"a first priority channel the priority CP scan forces", "plain.dat", [](DataMemory& m) { m[7] = 4; }, {}},
      {"the N words of an unused channel", "plain.dat", [](DataMemory& m) { m[rxBase(3) + 2] = 7; m[txBase(3) + 3] = 9; }, {}},
      {"the signalling of a missing TX", "plain.dat", [](DataMemory& m) { m[txBase(2) + 4] = 0x3A; m[txBase(2) + 5] = 99; }, {}},
      {"TX H/CP without TX D/O", "plain.dat", [](DataMemory& m) { m[txBase(7) + 4] = static_cast<Word>(m[txBase(7) + 4] ^ 0x20); }, {}},
      {"bit 6 of a TX signalling word", "plain.dat", [](DataMemory& m) { m[txBase(20) + 4] = static_cast<Word>(m[txBase(20) + 4] ^ 0x40); }, {}},
      {"bit 7 of RX without a CP mode", "plain.dat", [](DataMemory& m) { m[rxBase(1) + 4] = static_cast<Word>(m[rxBase(1) + 4] ^ 0x80); }, {}},
      {"a code under no CP mode", "plain.dat", [](DataMemory& m) { m[rxBase(1) + 5] = 77; }, {}},
      {"a channel beyond the configuration", "plain.dat", [](DataMemory& m) { encode(m, rxBase(21), 137.0); }, {}},
      {"monitor and alarm of the remote radio", "compressed.dat", [](DataMemory& m) { m[rxBase(1) + 4] = static_cast<Word>(m[rxBase(1) + 4] ^ 0x60); }, {}},
      // RX 150.0 MHz on the 6.25 kHz reference instead of the 5 kHz one:
      // other words, the same frequency.
      {"another reference for the same frequency", "plain.dat",
       [](DataMemory& m) { m[rxBase(1)] = 36; m[rxBase(1) + 1] = 66; m[rxBase(1) + 2] = 2; m[rxBase(1) + 3] = 33; }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DataMemory a = fixture(c.fixture);
    DataMemory b = a;
    c.change(b);
    // An empty result would prove nothing if the change had left the words as they were, for
    // example by writing a value already there. This stops the whole test, so the rows after it do
    // not run.
    ASSERT_NE(a, b);
    EXPECT_EQ(lines(a, b), c.lines);
  }
}

// Changes are made in roughly the reverse of the expected order, so the result cannot simply echo
// the order of editing.
TEST(DataSetComparison, DifferencesComeInScreenOrder) {
  const DataMemory a = fixture("compressed.dat");
  DataMemory b = a;
  layout::setComment(b, "outro");
  layout::setBit(b, txBase(2) + 4, 4, 0);
  layout::setBit(b, 9, 3, 0);
  b[3] = static_cast<Word>(b[3] - 1);  // the standard radio
  const auto got = compareDataMemories(a, b);
  // At least four are due: the radio, a parameter row, TX D/O of channel 2 and the comment. The
  // count is a lower bound because another radio type can change further parameter rows. It must
  // hold before the list is indexed.
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(differenceLine(got.front()), "Radio: TR 520/510 remoto -> TR 520/510");
  // With the radio type changed, the same row holds a different field on each side, so both labels
  // appear, joined by a slash.
  EXPECT_EQ(differenceLine(got[1]), "Estado tecla P1 / Tecla opcao 1: sim -> varredura");
  EXPECT_EQ(got.back().field, "comentario");
  const Difference txDo{2, "TX D/O", "sim", "nao"};
  // The match needs channel, field and both values to be equal; where it stands in the list is not
  // checked.
  EXPECT_NE(std::find(got.begin(), got.end(), txDo), got.end());
}

TEST(DataSetComparison, LinesForEachKindOfDifference) {
  // The initializers follow the member order: channel, field, before, after. An empty field also
  // drops the blank after it, and channel 0 drops the "canal" prefix.
  EXPECT_EQ(differenceLine({12, "Freq TX", "455.0125", "455.0250"}), "canal 12: Freq TX 455.0125 -> 455.0250");
  EXPECT_EQ(differenceLine({7, "", "em uso", "vazio"}), "canal 7: em uso -> vazio");
  EXPECT_EQ(differenceLine({0, "Bip tecla", "sim", "nao"}), "Bip tecla: sim -> nao");
}

}  // namespace
}  // namespace trp520

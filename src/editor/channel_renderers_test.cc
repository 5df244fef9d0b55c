/*
 * Checks both what the channel renderers write and what they leave in data memory. The fixture
 * prepares a data set with readable UHF frequencies, each test pokes raw signalling words into
 * channel 4, and the output goes to a paper buffer or to the headless screen. printChannel repeats
 * the listing's sequence by hand, so whole lines can be compared, blanks included.
 */
#include "editor/channel_renderers.h"

#include <gtest/gtest.h>

#include "datamemory/control_tables.h"
#include "datamemory/layout.h"
#include "editor/synth_messages.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

using testing::Headless;

// The printer as the renderers see it: a byte stream.
class PaperOutput final : public OutputDevice {
 public:
  void write(std::string_view text) override { bytes += text; }
  void endLine() override { bytes += "\r\n"; }
  // The column is dropped, since a byte stream has no cursor to move.
  void writeAtColumn(int, std::string_view text) override { bytes += text; }
  // Makes renderFrequency leave out the seven blanks and the line end it adds on the screen.
  bool isPrinter() const override { return true; }
  // Empties the buffer as it hands it over, so the next check sees only its own output.
  std::string take() { return std::exchange(bytes, {}); }
  std::string bytes;
};

constexpr int kChannel = 4;
// For channel 4 the TX half starts at word 48 and the RX half at 54; the signalling words are then
// 52 and 58, each followed by its code word.
const int kTx = 12 * kChannel, kRx = 12 * kChannel + 6;
const int kTxSig = kTx + 4, kTxCode = kTx + 5, kRxSig = kRx + 4, kRxCode = kRx + 5;

struct Renderers : ::testing::Test {
  Headless h;
  PaperOutput paper;
  DataMemory& m = h.state.mem;

  void SetUp() override {
    clearDataMemory(m);
    newDataMemoryDefaults(m);
    m[layout::kVariantConfig] = 134;
    m[10] = tables::kUhfProfile.word10;
    m[11] = tables::kUhfProfile.word11;
    h.state.referenceGroup = 1;
    h.state.channelCount = 99;
    // Runs once the configuration words are in place; the control values it leaves in the state
    // are what frequency() encodes with.
    refreshControlValues(h.con, h.state);
    h.state.channel.currentChannel = kChannel;
  }
  void frequency(int index, double mhz) {
    // The 1 matches the reference group set in SetUp. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    ASSERT_TRUE(encodeFrequency(m, h.state.control, 1, index, mhz).accepted);
  }
  // The channel line's renderers in the listing's order, with its blanks.
  std::string printChannel() {
    h.program.out = &paper;
    ChannelWorking& ch = h.state.channel;
    std::string line;
    renderFrequency(fieldRendering(h.program), Direction::Rx);
    ch.rxFrequency = ch.workFrequency;
    paper.write(" ");
    renderFrequency(fieldRendering(h.program), Direction::Tx);
    ch.txFrequency = ch.workFrequency;
    paper.write(" ");
    ch.workFrequency = ch.rxFrequency;
    renderCpMode(fieldRendering(h.program), Direction::Rx);
    paper.write(" ");
    renderCpCode(fieldRendering(h.program), Direction::Rx);
    paper.write(" ");
    ch.workFrequency = ch.txFrequency;
    renderCpMode(fieldRendering(h.program), Direction::Tx);
    paper.write(" ");
    renderCpCode(fieldRendering(h.program), Direction::Tx);
    // TX D/O has to come before TX H/CP, which reads its result; the monitor, after the wider gap,
    // needs both.
    for (auto* r : {renderBurstReverse, renderScanExclusion, renderTxDo, renderTxHcp}) {
      paper.write(" ");
      r(fieldRendering(h.program));
    }
    paper.write("  ");
    renderMonitorDisable(fieldRendering(h.program));
    paper.write(" ");
    renderExternalAlarm(fieldRendering(h.program));
    // Puts the screen back, so that later drawing in the same test does not land on the paper.
    h.program.out = &h.program.screenOut;
    return paper.take();
  }
};

TEST_F(Renderers, PrintedChannelLines) {
  struct Case {
    const char* what;
    double rx, tx;
    int rxSig, rxCode, txSig, txCode;
    const char* line;
  };
  // In the digital case 0x8E is mode 14 with bit 7 as the high code bit: 256 + 236 = 492, printed
  // in octal as 754. In the analog case 0xB1 is mode 1 with bits 4, 5 and 7 on, and there bit 7
  // means burst reverse.
  const Case cases[] = {
      {"RX only: TX signalling and options N/D", 450.125, 0, 0x70, 0, 0xFA, 99,
       "  450.1250     0.0000  ---- N/D  N/D  N/D N/D sim N/D N/D  N/D sim"},
      {"digital TX with external -", 450, 455.125, 0x01, 12, 0x8E, 236,
       "  450.0000   455.1250    CP 012 - CPD 754 N/D nao nao N/D  N/D nao"},
      {"analog TX with burst reverse and every option", 450, 460, 0x71, 38, 0xB1, 7,
       "  450.0000   460.0000    CP 038    CP 007 sim sim sim sim  sim sim"},
      {"nameless mode keeps its columns", 450, 0, 0x06, 5, 0, 0,
       "  450.0000     0.0000       005  N/D  N/D N/D nao N/D N/D  N/D nao"},
  };
  for (const Case& c : cases) {
    // Removes the words the previous case left. The control values live outside this memory, so
    // frequencies still encode without another refresh.
    clearDataMemory(m);
    // A zero is not encoded: the cleared words already read as 0.0000.
    if (c.rx != 0) frequency(kRx, c.rx);
    if (c.tx != 0) frequency(kTx, c.tx);
    m[kRxSig] = static_cast<Word>(c.rxSig);
    m[kRxCode] = static_cast<Word>(c.rxCode);
    m[kTxSig] = static_cast<Word>(c.txSig);
    m[kTxCode] = static_cast<Word>(c.txCode);
    EXPECT_EQ(printChannel(), c.line) << c.what;
  }
}

TEST_F(Renderers, PrintingAChannelWithoutTxClearsItsTxSignalling) {
  frequency(kRx, 450);
  m[kTxSig] = 0xFA;  // mode 10, D/O, H/CP, bit 6 and the high code bit
  m[kTxCode] = 99;
  printChannel();
  // Of 0xFA, the option renderers clear bits 4 and 5. Mode and bit 7 go with the CP renderers,
  // because renderBurstReverse returns without touching the word.
  EXPECT_EQ(m[kTxSig], 0x40);  // bit 6 is not the editor's
  EXPECT_EQ(m[kTxCode], 0);
  EXPECT_EQ(h.state.channel.txDoValue, 0);
  EXPECT_EQ(h.state.channel.txHcpValue, 0);
}

TEST_F(Renderers, PrintingAChannelWithoutRxClearsItsRxSignalling) {
  frequency(kTx, 460);
  m[kRxSig] = 0xF3;
  m[kRxCode] = 200;
  EXPECT_EQ(printChannel(), "    0.0000   460.0000  N/D  N/D  ---- N/D N/D N/D nao N/D  N/D N/D");
  EXPECT_EQ(m[kRxSig], 0);
  EXPECT_EQ(m[kRxCode], 0);
}

TEST_F(Renderers, BurstReverseNotApplicableKeepsTheCodeBit) {
  frequency(kRx, 450);
  frequency(kTx, 460);
  m[kTxSig] = 0x82;  // CPD with the high code bit
  h.program.out = &paper;
  // Set by hand because no frequency is rendered here; with 0 the field would be N/D for lack of
  // TX and the mode check would go untested.
  h.state.channel.txFrequency = 460;
  renderBurstReverse(fieldRendering(h.program));
  EXPECT_EQ(paper.take(), "N/D");
  EXPECT_EQ(m[kTxSig], 0x82);
}

TEST_F(Renderers, RemoteRadioForcesMonitorAndAlarmOff) {
  // The remote check reads this word straight from data memory, so the control values need no
  // refresh.
  m[layout::kVariantConfig] = 71;
  frequency(kRx, 450);
  frequency(kTx, 460);
  m[kRxSig] = 0x60;
  // D/O and H/CP are both on, which leaves the remote radio as the only reason for the monitor to
  // be N/D.
  m[kTxSig] = 0x30;
  const std::string line = printChannel();
  EXPECT_EQ(line.substr(line.size() - 7), "N/D N/D");
  EXPECT_EQ(m[kRxSig], 0);
}

TEST_F(Renderers, OptionRenderersRememberWordAndBitForTheToggle) {
  frequency(kRx, 450);
  frequency(kTx, 460);
  m[kTxSig] = 0x10;
  h.program.out = &paper;
  h.state.channel.rxFrequency = 450;
  h.state.channel.txFrequency = 460;
  // Starts from another key, so that finding Stop afterwards proves the renderer set it.
  h.state.nav.lastKey = NavKey::Down;
  renderTxDo(fieldRendering(h.program));
  EXPECT_EQ(paper.take(), "sim");
  EXPECT_EQ(h.state.nav.lastKey, NavKey::Stop);
  EXPECT_EQ(h.state.optionBits.word[4], kTxSig);
  EXPECT_EQ(h.state.optionBits.value[4], 1);
  renderScanExclusion(fieldRendering(h.program));
  EXPECT_EQ(paper.take(), "nao");
  // Same slot as TX D/O above, now pointing at the RX word.
  EXPECT_EQ(h.state.optionBits.word[4], kRxSig);
  EXPECT_EQ(h.state.optionBits.value[4], 0);
}

TEST_F(Renderers, ScreenFrequencyEndsItsLine) {
  frequency(kRx, 450);
  h.con.at(9, 24);
  renderFrequency(fieldRendering(h.program), Direction::Rx);
  // Two blanks, eight characters of frequency and seven blanks make the 17 columns read here.
  EXPECT_EQ(h.at(9, 24, 17), "  450.0000       ");
  EXPECT_EQ(h.screen.row(), 10);
  EXPECT_EQ(h.screen.col(), 1);
  // The value is decoded back from the stored words, hence a tolerance and not equality.
  EXPECT_NEAR(h.state.channel.workFrequency, 450.0, 1e-6);
}

}  // namespace
}  // namespace trp520

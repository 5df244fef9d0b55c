/*
 * Checks the texts, notes and forced values of channel fields on a data set whose words are
 * written directly. The fixture builds an empty UHF set; each test encodes the frequencies it
 * needs, pokes raw signalling and code words, then compares the text, the reason or the words left
 * after normalising. Printing through the fixture changes the words, which several tests rely on.
 * The last test covers random channels and field orders rather than chosen ones.
 */
#include "dataset/channel_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "datamemory/control_tables.h"
#include "datamemory/layout.h"
#include "dataset/field_descriptions.h"
#include "synth/synthesizer.h"

namespace trp520 {
namespace {

using F = ChannelField;

constexpr int kChannel = 4;
// Channel 4 takes words 48 to 59: the transmit half starts at 48 and the receive half at 54.
const int kTx = 12 * kChannel, kRx = 12 * kChannel + 6;
// This puts the TX signalling and code in words 52 and 53, and the RX ones in 58 and 59.
const int kTxSig = kTx + 4, kTxCode = kTx + 5, kRxSig = kRx + 4, kRxCode = kRx + 5;

// A UHF data set of 99 channels, every channel empty.
DataSetState uhf99() {
  DataSetState d;
  DataMemory& m = d.mem;
  clearDataMemory(m);
  newDataMemoryDefaults(m);
  // 134 is 0x86: variant 6, the standard radio, in the low nibble and configuration 8 in the high
  // one. Tests that need the remote radio replace this word.
  m[layout::kVariantConfig] = 134;
  m[10] = tables::kUhfProfile.word10;
  m[11] = tables::kUhfProfile.word11;
  d.referenceGroup = 1;
  d.channelCount = 99;
  // Follows the writes to words 10 and 11, since the control values are taken from the words; the
  // reference dividers are then computed from those values.
  loadControlValues(m, d.control);
  computeReferenceDividers(d.referenceGroup, d.control);
  return d;
}

// `m` is another name for d.mem, so a word poked through it is seen at once by the functions given
// `d`. The control values are not: a test that changes a control word must load them again.
struct ChannelFields : ::testing::Test {
  DataSetState d = uhf99();
  DataMemory& m = d.mem;

  // `index` is the first word of a half, kTx or kRx. A failed ASSERT leaves only this helper, so
  // the calling test still runs on after the failure is recorded.
  void frequency(int index, double mhz) {
    ASSERT_TRUE(encodeFrequency(m, d.control, 1, index, mhz).accepted);
  }
  // The channel line of the listing after the number: each field's printed
  // form with the blanks between, as the listing prints it (forcing what
  // does not apply).
  std::string printChannel() {
    // Not a plain read: each field is normalised just before its text is taken, so the channel's
    // words may differ afterwards. Nothing goes before the first field, two blanks go before the
    // monitor field and one before the others.
    std::string line;
    for (ChannelField f : channelValueFields()) {
      if (f != F::RxFrequency) line += f == F::MonitorDisable ? "  " : " ";
      normaliseChannelField(d, kChannel, f);
      line += channelFieldText(d, kChannel, f, ValueForm::Printer);
    }
    return line;
  }
};

TEST_F(ChannelFields, PrintedChannelLines) {
  struct Case {
    const char* what;
    double rx, tx;
    int rxSig, rxCode, txSig, txCode;
    const char* line;
  };
  // In the digital row, 0x8E is mode 14 with bit 7 as the high code bit, so the code is 256 + 236
  // = 492, octal 754. In the analog row, 0xB1 is mode 1 with bits 4, 5 and 7 set, and there bit 7
  // is burst reverse instead, so the code stays 007.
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
    // Keeps one row's words out of the next. The control values live in d.control and stay loaded,
    // so frequencies can still be encoded.
    clearDataMemory(m);
    if (c.rx != 0) frequency(kRx, c.rx);
    if (c.tx != 0) frequency(kTx, c.tx);
    // Written after the frequencies, so that the row's raw values are what gets printed.
    m[kRxSig] = static_cast<Word>(c.rxSig);
    m[kRxCode] = static_cast<Word>(c.rxCode);
    m[kTxSig] = static_cast<Word>(c.txSig);
    m[kTxCode] = static_cast<Word>(c.txCode);
    EXPECT_EQ(printChannel(), c.line) << c.what;
  }
}

TEST_F(ChannelFields, PrintingAChannelWithoutTxClearsItsTxSignalling) {
  frequency(kRx, 450);
  m[kTxSig] = 0xFA;  // mode 10, D/O, H/CP, bit 6 and the high code bit
  m[kTxCode] = 99;
  printChannel();
  // 0xFA loses its mode and bit 7 through the mode field, and bits 4 and 5 through the two TX
  // options, which leaves 0x40.
  EXPECT_EQ(m[kTxSig], 0x40);  // bit 6 is not the editor's
  EXPECT_EQ(m[kTxCode], 0);
  // TX D/O and TX H/CP count as off for the monitor.
  EXPECT_EQ(channelFieldState(d, kChannel, F::MonitorDisable).reason, "sem TX D/O & TX H/CP");
}

// 0xF3 holds mode 3 and all four high bits. The mode field takes bits 0 to 3 and 7, and the scan,
// alarm and monitor fields take one bit each, so the word ends at 0. The TX side has a frequency
// but mode 0, hence "----" and a code of "N/D".
TEST_F(ChannelFields, PrintingAChannelWithoutRxClearsItsRxSignalling) {
  frequency(kTx, 460);
  m[kRxSig] = 0xF3;
  m[kRxCode] = 200;
  EXPECT_EQ(printChannel(), "    0.0000   460.0000  N/D  N/D  ---- N/D N/D N/D nao N/D  N/D N/D");
  EXPECT_EQ(m[kRxSig], 0);
  EXPECT_EQ(m[kRxCode], 0);
}

TEST_F(ChannelFields, BurstReverseNotApplicableKeepsTheCodeBit) {
  frequency(kRx, 450);
  frequency(kTx, 460);
  // In a digital mode bit 7 is worth 256 in the code. Forcing burst reverse off as the other
  // options are would turn this channel's code into a different one.
  m[kTxSig] = 0x82;  // CPD with the high code bit
  EXPECT_EQ(channelFieldText(d, kChannel, F::BurstReverse, ValueForm::Printer), "N/D");
  normaliseChannel(d, kChannel);
  EXPECT_EQ(m[kTxSig], 0x82);
}

TEST_F(ChannelFields, RemoteRadioForcesMonitorAndAlarmOff) {
  // 71 is 0x47, whose low nibble 7 is the remote variant.
  m[layout::kVariantConfig] = 71;
  frequency(kRx, 450);
  frequency(kTx, 460);
  m[kRxSig] = 0x60;
  // TX D/O and TX H/CP are both on, so the remote variant is the only thing that keeps the monitor
  // field from applying. Bits 5 and 6 of the RX word start set to show that both get cleared.
  m[kTxSig] = 0x30;
  const std::string line = printChannel();
  // The last seven characters are the monitor and alarm fields with the blank between them.
  EXPECT_EQ(line.substr(line.size() - 7), "N/D N/D");
  EXPECT_EQ(m[kRxSig], 0);
}

// The six options each show their own bit of their own half.
TEST_F(ChannelFields, OptionsShowTheBitsTheirDescriptionsName) {
  frequency(kRx, 450);
  frequency(kTx, 460);
  for (ChannelField f : {F::BurstReverse, F::ScanExclusion, F::TxDo, F::TxHcp, F::MonitorDisable, F::ExternalAlarm}) {
    // Both words are set afresh for each option, because the bit left on or off by the previous
    // one could change which fields apply.
    m[kTxSig] = 0x31;  // analog CP, TX D/O and TX H/CP: every option applies
    m[kRxSig] = 0x00;
    const FieldDescription& desc = describe(f);
    const int word = desc.half == Direction::Tx ? kTxSig : kRxSig;
    // The bit comes from the field's description, while the text comes from the mapping in
    // channel_fields.cc; a disagreement between the two about the half or the bit fails here.
    layout::setBit(m, word, desc.storage.lowBit, 0);
    ASSERT_TRUE(channelFieldState(d, kChannel, f).applies) << desc.key;
    EXPECT_EQ(channelFieldText(d, kChannel, f, ValueForm::Screen), "nao") << desc.key;
    layout::setBit(m, word, desc.storage.lowBit, 1);
    EXPECT_EQ(channelFieldText(d, kChannel, f, ValueForm::Screen), "sim") << desc.key;
  }
}

TEST_F(ChannelFields, ScreenAndPrinterForms) {
  frequency(kRx, 450);
  frequency(kTx, 460);
  m[kTxSig] = 0x8E;  // mode 14, high code bit
  m[kTxCode] = 236;
  EXPECT_EQ(channelFieldText(d, kChannel, F::RxFrequency, ValueForm::Screen), "  450.0000       ");
  EXPECT_EQ(channelFieldText(d, kChannel, F::RxFrequency, ValueForm::Printer), "  450.0000");
  // The frequency is worked out from divider words in floating point, so it is compared within a
  // tolerance.
  EXPECT_NEAR(channelFrequency(d, kChannel, Direction::Rx), 450.0, 1e-6);
  EXPECT_EQ(channelFieldText(d, kChannel, F::TxCpMode, ValueForm::Screen), "Ext- com  CPD");
  EXPECT_EQ(channelFieldText(d, kChannel, F::TxCpMode, ValueForm::Printer), "- CPD");
  // Mode 14 is not below 8, so 17 blanks follow its long text; the RX side below has mode 0 and
  // gets 23.
  EXPECT_EQ(channelFieldNote(d, kChannel, F::TxCpMode), std::string(17, ' '));
  EXPECT_EQ(channelFieldText(d, kChannel, F::TxCpCode, ValueForm::Screen), "754");
  EXPECT_EQ(channelFieldNote(d, kChannel, F::RxCpMode), std::string(23, ' '));
  EXPECT_EQ(channelFieldText(d, kChannel, F::Number, ValueForm::Screen), " 4 ");
}

// Neither side is given a frequency. Only the mode field is normalised, so bits 4 to 6 of 0xFE
// survive as 0x70; the scan, monitor and alarm fields would clear them in their turn.
TEST_F(ChannelFields, ASideWithoutFrequencyHasNoModeNorCode) {
  m[kRxSig] = 0xFE;
  m[kRxCode] = 99;
  EXPECT_EQ(channelFieldText(d, kChannel, F::RxCpMode, ValueForm::Screen), "N/D ");
  EXPECT_EQ(channelFieldText(d, kChannel, F::RxCpMode, ValueForm::Printer), " N/D ");
  normaliseChannelField(d, kChannel, F::RxCpMode);
  EXPECT_EQ(m[kRxSig], 0x70);
  EXPECT_EQ(m[kRxCode], 0);
}

// Why each field does not apply, the first reason that holds, in the
// screen's words; and what the screen writes after the value.
TEST_F(ChannelFields, WhyAFieldDoesNotApply) {
  // `reason` is the trimmed UTF-8 text and `note` the padded screen bytes, so the same letter is
  // \xC3\xA9 in one and \x82 in the other.
  struct Case {
    const char* what;
    double rx, tx;
    int word3, rxSig, txSig;
    ChannelField field;
    const char* reason;  // empty: it applies
    std::string note;
  };
  const std::string b28(28, ' '), b27(27, ' ');
  // Each row breaks as few conditions as it can: 0x31 is mode 1 with TX D/O and TX H/CP on, 0x21
  // drops D/O and 0x11 drops H/CP. The last row breaks two at once, to fix that the remote reason
  // comes before the missing RX.
  const Case cases[] = {
      {"no RX", 0, 460, 134, 0, 0x31, F::RxCpMode, "s/ 1 canal de recepcao", "s/ 1 canal de recepcao    "},
      {"no RX", 0, 460, 134, 0, 0x31, F::RxCpCode, "s/ 1 canal de recepcao", " s/ 1 canal de recepcao  "},
      {"no RX", 0, 460, 134, 0, 0x31, F::ScanExclusion, "s/ 1 canal de recepcao", " s/ 1 canal de recepcao  "},
      {"no RX", 0, 460, 134, 0, 0x31, F::MonitorDisable, "s/ 1 canal de recepcao", " s/ 1 canal de recepcao  "},
      {"no RX", 0, 460, 134, 0, 0x31, F::TxDo, "", b28},
      {"no TX", 450, 0, 134, 0x01, 0, F::TxCpMode, "s/ 1 canal de transmis.", "s/ 1 canal de transmis.  "},
      {"no TX", 450, 0, 134, 0x01, 0, F::TxCpCode, "s/ 1 canal de transmis.", " s/ 1 canal de transmis.  "},
      {"no TX", 450, 0, 134, 0x01, 0, F::BurstReverse, "s/ 1 canal de transmis.", " s/ 1 canal de transmis.  "},
      {"no TX", 450, 0, 134, 0x01, 0, F::TxDo, "s/ 1 canal de transmis.", " s/ 1 canal de transmis. "},
      {"no TX", 450, 0, 134, 0x01, 0, F::TxHcp, "s/ 1 canal de transmis.", " s/ 1 canal de transmis.    "},
      {"no TX", 450, 0, 134, 0x01, 0, F::RxCpCode, "", b27},
      {"no RX mode", 450, 460, 134, 0x00, 0x31, F::RxCpCode, "sem modo CP RX", " sem modo CP RX                "},
      {"no TX mode", 450, 460, 134, 0x01, 0x30, F::TxCpCode, "sem modo CP TX", " sem modo CP TX           "},
      {"digital TX", 450, 460, 134, 0x01, 0x32, F::BurstReverse, "se Modo CP TX nao \xC3\xA9 CP",
       " se Modo CP TX nao \x82 CP  "},
      {"TX D/O off", 450, 460, 134, 0x01, 0x21, F::TxHcp, "sem TX D/O selecionado", " sem TX D/O selecionado  "},
      {"TX H/CP off", 450, 460, 134, 0x01, 0x11, F::MonitorDisable, "sem TX D/O & TX H/CP", " sem TX D/O & TX H/CP    "},
      {"both on", 450, 460, 134, 0x01, 0x31, F::MonitorDisable, "", b28},
      {"remote", 450, 460, 135, 0x01, 0x31, F::MonitorDisable, "com TR 520/510 remoto", " com TR 520/510 remoto   "},
      {"remote", 450, 460, 135, 0x01, 0x31, F::ExternalAlarm, "com TR 520/510 remoto", " com TR 520/510 remoto"},
      {"remote without RX", 0, 460, 135, 0, 0x31, F::ExternalAlarm, "com TR 520/510 remoto", " com TR 520/510 remoto"},
  };
  for (const Case& c : cases) {
    clearDataMemory(m);
    // 134 gives variant 6 and 135 gives variant 7, the remote radio. The control values are not
    // affected by this word and need no reload.
    m[layout::kVariantConfig] = static_cast<Word>(c.word3);
    if (c.rx != 0) frequency(kRx, c.rx);
    if (c.tx != 0) frequency(kTx, c.tx);
    m[kRxSig] = static_cast<Word>(c.rxSig);
    m[kTxSig] = static_cast<Word>(c.txSig);
    const FieldState s = channelFieldState(d, kChannel, c.field);
    const std::string name = std::string(c.what) + ": " + std::string(describe(c.field).key);
    EXPECT_EQ(s.applies, std::string(c.reason).empty()) << name;
    EXPECT_EQ(s.reason, c.reason) << name;
    EXPECT_EQ(channelFieldNote(d, kChannel, c.field), c.note) << name;
  }
}

// Control data that read no frequency at all show every side as none and
// force nothing.
TEST_F(ChannelFields, UnreadableControlDataForceNothing) {
  // Encoded while the control data are still good, so the words do hold a frequency that later
  // cannot be read.
  frequency(kRx, 450);
  m[kTxSig] = 0xFA;
  m[kRxSig] = 0x7F;
  // 2 is IF index 2 in the low nibble and multiplier 0 in the high one. The reload must follow,
  // because decoding works from the loaded values.
  m[layout::kIfMultiplier] = 2;  // VCO multiplier 0
  loadControlValues(m, d.control);
  const DataMemory before = m;
  normaliseChannel(d, kChannel);
  // If the missing reading were taken for an empty side, the TX word 0xFA would drop to 0x40 here.
  EXPECT_EQ(m, before);
  // Not forcing anything does not make the field apply: the side still shows no frequency.
  EXPECT_FALSE(channelFieldState(d, kChannel, F::RxCpMode).applies);
}

// No field of a channel depends on another having been drawn first: the
// texts are the same before and after normalising, normalising again
// changes nothing, the fields in any order force the same words, and only
// the channel's own words change.
TEST_F(ChannelFields, NoFieldDependsOnTheOrderOfDrawing) {
  // The fixed seed gives the same generator output on every run, so a failing channel can be found
  // again.
  std::mt19937 random(520);
  const double rxs[] = {0, 450, 450.125};
  const double txs[] = {0, 455, 460.0125};
  for (int i = 0; i < 400; ++i) {
    DataSetState original = uhf99();
    DataMemory& w = original.mem;
    if (random() % 4 == 0) w[layout::kVariantConfig] = 135;
    const double rx = rxs[random() % 3], tx = txs[random() % 3];
    for (const auto& [index, mhz] : {std::pair{kRx, rx}, std::pair{kTx, tx}}) {
      // 0 stands for a side left empty, as uhf99 made it; it is not a frequency to encode.
      if (mhz == 0) continue;
      ASSERT_TRUE(encodeFrequency(w, original.control, 1, index, mhz).accepted);
    }
    // Whole random bytes, so that modes without a name, options on sides without a frequency and
    // stray code bits all turn up.
    for (int word : {kRxSig, kRxCode, kTxSig, kTxCode}) w[word] = static_cast<Word>(random() % 256);

    // A copy is normalised and `original` stays as drawn, to serve as the "before" of each
    // comparison below.
    DataSetState inOrder = original;
    normaliseChannel(inOrder, kChannel);
    for (int n = fieldNumber(kFirstChannelField); n <= fieldNumber(kLastChannelField); ++n) {
      const ChannelField f = channelField(n);
      for (ValueForm form : {ValueForm::Screen, ValueForm::Printer})
        EXPECT_EQ(channelFieldText(original, kChannel, f, form), channelFieldText(inOrder, kChannel, f, form))
            << describe(f).key << " of signalling " << w[kRxSig] << "/" << w[kTxSig];
      EXPECT_EQ(channelFieldNote(original, kChannel, f), channelFieldNote(inOrder, kChannel, f)) << describe(f).key;
    }
    DataSetState twice = inOrder;
    normaliseChannel(twice, kChannel);
    EXPECT_EQ(twice.mem, inOrder.mem);

    std::vector<int> numbers;
    for (int n = fieldNumber(kFirstChannelField); n <= fieldNumber(kLastChannelField); ++n) numbers.push_back(n);
    std::shuffle(numbers.begin(), numbers.end(), random);
    DataSetState shuffled = original;
    // Each field is judged on the words as the earlier ones left them. A rule that changed its
    // answer once another field was cleared would leave different words here.
    for (int n : numbers) normaliseChannelField(shuffled, kChannel, channelField(n));
    EXPECT_EQ(shuffled.mem, inOrder.mem);

    for (int word = 0; word < DataMemory::kWords; ++word) {
      // Words 48 to 59 are the channel's own record and may change; a write to a neighbouring
      // channel or to the header fails the test.
      if (word >= kTx && word < kTx + 12) continue;
      ASSERT_EQ(inOrder.mem[word], original.mem[word]) << "word " << word;
    }
  }
}

}  // namespace
}  // namespace trp520

#include "editor/channel_parameters_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/field_navigator.h"
#include "datamemory/layout.h"
#include "doubles/memory_printer.h"
#include "editor/synth_messages.h"
#include "tests/support/headless.h"
#include "tests/support/scoped_locale.h"

namespace trp520 {
namespace {

using testing::Headless;
using testing::HeadlessRun;
using Group = std::array<int, 4>;

// Channel 1's words.
constexpr int kTx = 12, kTxSig = 16, kTxCode = 17, kRx = 18, kRxSig = 22, kRxCode = 23;

// Word offsets repeat every 12 words, so channel 2's RX frequency is at 12*2+6 = 30. The arrow
// starts on field 3, the channel number in row 6. Fields 4 and 5 are the frequencies (rows 9, 10),
// 6 and 7 RX mode and code (12, 13), 8 to 10 TX mode, code and burst reverse (14 to 16), 11 scan
// exclusion (18), 12 to 15 TX D/O, TX H/CP, monitor and external alarm (20, 21, 22, 24). "D" steps
// down this list, "S" up, wrapping from field 3 to field 15.
struct ChannelScreen : ::testing::Test {
  Headless h;
  // Refers into h.state, so it must be declared after h. It stays valid through fresh(), which
  // assigns a new value to h.state and does not replace the object.
  DataMemory& m = h.state.mem;

  // 22 in the variant word gives two channels, enough to go to a next channel and past the last
  // one.
  void SetUp() override { dataSet(22); }

  // A new run on a fresh data set, for the cases of a table.
  void fresh(int word3 = 22, bool vhf = false, RadioTypeChoice radioType = RadioTypeChoice::Uhf) {
    // Keys, screen and state must all be reset: leftover keys would run into the next case, old
    // text could satisfy its checks, and beeps() would go on counting.
    h.keys = ScriptedTerminal{};
    h.screen.clear();
    h.state = ProgramState{};
    dataSet(word3, vhf, radioType);
  }

  // A data set as a new UHF (or VHF) data set leaves it.
  void dataSet(int word3, bool vhf = false, RadioTypeChoice radioType = RadioTypeChoice::Uhf) {
    // The defaults go in before the words set below, which would otherwise be overwritten. The
    // channel count is derived from the finished words, and the control values are refreshed last,
    // because frequency() and the screen work with them.
    clearDataMemory(m);
    newDataMemoryDefaults(m);
    m[layout::kVariantConfig] = static_cast<Word>(word3);
    m[10] = vhf ? 17 : 49;
    m[11] = 18;
    h.state.referenceGroup = vhf ? 5 : 1;
    h.state.channelCount = deriveChannelCount(m);
    h.state.radioTypeChoice = radioType;
    refreshControlValues(h.con, h.state);
  }
  // Takes the index of the first of four words, 12k for TX and 12k+6 for RX. The assertion ends
  // only this helper, not the calling test, so a frequency that is refused here shows as a failure
  // while the test runs on.
  void frequency(int index, double mhz) {
    ASSERT_TRUE(encodeFrequency(m, h.state.control, h.state.referenceGroup, index, mhz).accepted) << mhz;
  }
  // Writes the raw words, so a test can set up combinations that the screen itself would clear.
  // The low four bits of the first word hold the mode. In the TX word 0x10 is D/O, 0x20 H/CP and
  // 0x80 burst reverse; in the RX word 0x10 is scan exclusion, 0x20 external alarm and 0x40
  // monitor. With a CPD mode 0x80 is the high bit of the code instead.
  void signalling(int sig, int value, int code) {
    m[sig] = static_cast<Word>(value);
    m[sig + 1] = static_cast<Word>(code);
  }
  HeadlessRun run(const std::string& keys = "") {
    // The keys go behind those already queued, so a test can queue a typed line first and pass the
    // keys that follow it here.
    h.keys.type(keys);
    return h.run(Next::ChannelParameters);
  }
  Group words(int index) const { return {m[index], m[index + 1], m[index + 2], m[index + 3]}; }
  // Returns 0 when no row has an arrow and -1 for more than one, so comparing with a row number
  // also proves that the old arrow was erased.
  int arrowRow() const {
    int found = 0;
    for (int r = 1; r <= 25; ++r)
      if (h.at(r, 1, 2) == "->") found = found ? -1 : r;  // -1: more than one arrow
    return found;
  }
};

TEST_F(ChannelScreen, EntryKeepsTheTopRowsAndTheLegend) {
  // The x fill shows which cells the screen writes. Rows 7 and 25 keep it whole, rows 19 and 23
  // are blanked up to column 57, and row 24 up to column 56.
  for (int r = 1; r <= 25; ++r) h.con.writeAt(r, 1, std::string(58, 'x'));
  drawKeyLegend(h.con);
  // With no radio type chosen the legend offers the 4.6 MHz offset; the UHF type of the fixture
  // gives 5.0 MHz, as the next test shows.
  h.state.radioTypeChoice = RadioTypeChoice::None;
  auto r = run();
  EXPECT_EQ(r.stoppedAt, Next::ChannelParameters);
  EXPECT_EQ(h.at(7, 1, 58), std::string(58, 'x'));
  EXPECT_EQ(h.at(19, 1, 58), std::string(57, ' ') + "x");
  EXPECT_EQ(h.at(23, 1, 58), std::string(57, ' ') + "x");
  EXPECT_EQ(h.at(24, 57, 2), "xx");
  EXPECT_EQ(h.at(25, 1, 58), std::string(58, 'x'));
  EXPECT_EQ(h.at(15, 59, 13), "*(I)gual a RX");
  EXPECT_EQ(h.at(16, 59, 14), "+(R)X - 4.6MHz");
  EXPECT_EQ(h.at(17, 59, 14), "@(C)om modo CP");
  // Column 61 is the key letter between the brackets, the one bright cell of the three compared.
  for (int row : {15, 16, 17}) {
    EXPECT_EQ(h.colourAt(row, 59), Colour::Normal);
    EXPECT_EQ(h.colourAt(row, 61), Colour::Bright);
    EXPECT_EQ(h.colourAt(row, 62), Colour::Normal);
  }
  EXPECT_EQ(h.at(20, 60, 15), "(P)roximo Canal");
  EXPECT_EQ(h.at(10, 60, 17), "(\x18 S)(\x19 D) Cursor");
  EXPECT_EQ(h.at(6, 1, 37), "->   --- Parametros do Canal  1  --- ");
  EXPECT_EQ(h.at(9, 1, 40), "     Frequencia RX:        0.0000       ");
  EXPECT_EQ(h.at(10, 1, 40), "  +* Frequencia TX:        0.0000       ");
  EXPECT_EQ(arrowRow(), 6);
}

TEST_F(ChannelScreen, LegendForTheUhfRadioType) {
  run();
  EXPECT_EQ(h.at(16, 59, 14), "+(R)X - 5.0MHz");
}

TEST_F(ChannelScreen, ChannelWithoutRx) {
  frequency(kTx, 460);
  // 0xF3 sets a mode and the four option bits at once. Drawing a channel without RX must clear the
  // whole word and the code, not just show N/D.
  signalling(kRxSig, 0xF3, 200);
  run();
  EXPECT_EQ(h.at(12, 3, 56), "@  Modo CP RX:            N/D s/ 1 canal de recepcao    ");
  EXPECT_EQ(h.at(13, 6, 51), "Codigo CP RX:          N/D s/ 1 canal de recepcao  ");
  EXPECT_EQ(h.at(18, 6, 51), "Excl canal varr:       N/D s/ 1 canal de recepcao  ");
  EXPECT_EQ(h.at(22, 6, 51), "Des monitor Mic/FG:    N/D s/ 1 canal de recepcao  ");
  EXPECT_EQ(h.at(24, 6, 51), "Alarme Externo:        N/D s/ 1 canal de recepcao  ");
  EXPECT_EQ(m[kRxSig], 0);
  EXPECT_EQ(m[kRxCode], 0);
  // TX still applies.
  EXPECT_EQ(h.at(14, 3, 30), "@* Modo CP TX:            ----");
  EXPECT_EQ(h.at(20, 29, 3), "nao");
}

TEST_F(ChannelScreen, ChannelWithRxButNoTx) {
  frequency(kRx, 450);
  signalling(kTxSig, 0xFA, 99);  // CPD, D/O, H/CP, bit 6, high code bit
  run();
  EXPECT_EQ(h.at(14, 29, 29), "N/D s/ 1 canal de transmis.  ");
  EXPECT_EQ(h.at(15, 29, 29), "N/D s/ 1 canal de transmis.  ");
  EXPECT_EQ(h.at(16, 29, 29), "N/D s/ 1 canal de transmis.  ");
  EXPECT_EQ(h.at(20, 29, 28), "N/D s/ 1 canal de transmis. ");
  EXPECT_EQ(h.at(21, 29, 31), "N/D s/ 1 canal de transmis.    ");
  EXPECT_EQ(h.at(22, 29, 28), "N/D sem TX D/O & TX H/CP    ");
  // 0xFA loses the mode, D/O, H/CP and the high code bit, since none applies without TX. Bit 6
  // (0x40) is none of these and must survive.
  EXPECT_EQ(m[kTxSig], 0x40);
  EXPECT_EQ(m[kTxCode], 0);
  EXPECT_EQ(h.at(12, 29, 4), "----");
  EXPECT_EQ(h.at(13, 29, 34), "N/D sem modo CP RX                ");
  EXPECT_EQ(h.at(24, 29, 3), "nao");
}

TEST_F(ChannelScreen, TextsAfterTheTxSignalling) {
  // Row 12 shows how many blanks follow the RX mode; x marks what is left.
  struct Case { int txSig, txCode; const char* mode; const char* code; const char* burst; };
  const std::string b27(27, ' ');
  // The digital code is shown in octal, 19 as "023", the analog one in decimal, 12 as "012". Burst
  // reverse applies only to the "  CP" case of the three. Byte 0x82 is the accented e of code page
  // 437.
  const Case cases[] = {
      {0x00, 0, "----", "N/D sem modo CP TX           ", "N/D se Modo CP TX nao \x82 CP  "},
      {0x02, 19, " CPD", "023", "N/D se Modo CP TX nao \x82 CP  "},
      {0x81, 12, "  CP", "012", "sim"},
  };
  for (const Case& c : cases) {
    fresh();
    frequency(kRx, 450);
    frequency(kTx, 460);
    signalling(kRxSig, 0x09, 0);  // Ext+ com  CP
    signalling(kTxSig, c.txSig, c.txCode);
    for (int r : {12, 14}) h.con.writeAt(r, 1, std::string(59, 'x'));
    run();
    // The RX mode is blanked up to column 58: 13 characters and 17 blanks from column 29, then the
    // x in column 59. The TX mode stops one column earlier: 4 characters and 25 blanks, then the x
    // in column 58.
    EXPECT_EQ(h.at(12, 29, 31), "Ext+ com   CP" + std::string(17, ' ') + "x");
    EXPECT_EQ(h.at(14, 29, 30), c.mode + std::string(25, ' ') + "x") << c.txSig;
    // An N/D text is compared over its own length. A short value must also blank the 27 columns
    // after it, or the end of a longer N/D text would stay on the row.
    const std::string code = c.code[0] == 'N' ? c.code : c.code + b27;
    EXPECT_EQ(h.at(15, 29, static_cast<int>(code.size())), code) << c.txSig;
    const std::string burst = c.burst[0] == 'N' ? c.burst : c.burst + b27;
    EXPECT_EQ(h.at(16, 29, static_cast<int>(burst.size())), burst) << c.txSig;
  }
}

TEST_F(ChannelScreen, ArrowPassesOverFieldsThatDoNotApply) {
  struct Case { double rx, tx; const char* keys; int row; };
  // The last case traced: six "D" from field 3 visit 4, 5, 6, 8, 11 and 12. Field 7 is passed
  // because RX has no mode, 9 and 10 because TX has none, so the arrow ends in row 20.
  const Case cases[] = {
      {0, 0, "DDD", 6},       // from field 5 on an empty channel back to field 3
      {0, 0, "S", 10},        // up from field 3 to field 5
      {0, 460, "DDD", 14},    // 6 and 7 passed
      {0, 460, "DDDS", 10},
      {0, 460, "S", 20},      // 15, 14, 13 passed
      {0, 460, "SD", 6},
      {450, 0, "DDDD", 18},   // 7 (no mode) and 8, 9, 10 passed
      {450, 0, "DDDDS", 12},
      {450, 0, "DDDDD", 24},  // 12, 13, 14 passed
      {450, 460, "DDDD", 14}, // 7 has no mode
      {450, 460, "DDDDDD", 20},  // 9 and 10 (no mode) passed to 11, then 12
  };
  for (const Case& c : cases) {
    fresh();
    if (c.rx != 0) frequency(kRx, c.rx);
    if (c.tx != 0) frequency(kTx, c.tx);
    run(c.keys);
    EXPECT_EQ(arrowRow(), c.row) << c.rx << " " << c.tx << " " << c.keys << "\n" << h.dump();
  }
}

TEST_F(ChannelScreen, TypedFrequenciesBecomeSynthesizerWords) {
  struct Case { const char* keys; const char* typed; int index; Group group; int row; const char* shown; };
  // The same 450 MHz gives different words for RX and TX, so the two groups cannot be exchanged.
  // 450.0008 is stored as 450.0000, and the row shows the stored value, not the typed one.
  const Case cases[] = {
      {"DT", "450", kRx, {36, 67, 89, 33}, 9, "  450.0000"},
      {"DDT", "460", kTx, {36, 67, 151, 161}, 10, "  460.0000"},
      {"DDT", "450.0008", kTx, {36, 67, 131, 161}, 10, "  450.0000"},
  };
  for (const Case& c : cases) {
    fresh();
    h.keys.type(c.keys);
    h.keys.typeLine(c.typed);
    run();
    EXPECT_EQ(words(c.index), c.group) << c.typed;
    EXPECT_EQ(h.at(c.row, 24, 10), c.shown) << c.typed;
    EXPECT_EQ(arrowRow(), c.row) << c.typed;
  }
}

// On a Brazilian desktop the entries take and show frequencies with the
// point, as everywhere: 460.1250 is stored as typed, and the comma is the
// typing error it always is.
TEST_F(ChannelScreen, FrequenciesInTheBrazilianLocaleAsInEveryOther) {
  const auto brazil = testing::brazilianLocale();
  if (!brazil.active()) GTEST_SKIP() << "no Portuguese (Brazil) locale on this system";
  struct Case { const char* typed; Group group; const char* shown; };
  const Case cases[] = {
      {"460.1250", {36, 67, 152, 41}, "  460.1250"},
      {"450.0008", {36, 67, 131, 161}, "  450.0000"},
      {"4.6e2", {36, 67, 151, 161}, "  460.0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    fresh();
    h.keys.type("DDT");
    h.keys.typeLine(c.typed);
    run();
    EXPECT_EQ(words(kTx), c.group);
    EXPECT_EQ(h.at(10, 24, 10), c.shown);
    EXPECT_EQ(h.keys.beeps(), 0);
  }
  fresh();
  h.keys.type("DDT");
  h.keys.typeLine("460,1500");
  run();
  EXPECT_EQ(m[kTx], 255);
  EXPECT_TRUE(h.shows("Redo from start")) << h.dump();
}

TEST_F(ChannelScreen, TypingATxFrequencyMakesTheTxFieldsApply) {
  frequency(kRx, 450);
  h.keys.type("DDT");
  h.keys.typeLine("460");
  // The "D" after the entry proves that the cursor goes on from the TX frequency to the RX mode,
  // while the TX rows below already show values instead of N/D.
  run("D");
  EXPECT_EQ(h.at(14, 29, 4), "----");
  EXPECT_EQ(h.at(20, 29, 3), "nao");
  EXPECT_EQ(arrowRow(), 12);  // field 6
}

TEST_F(ChannelScreen, ZeroRemovesTheFrequency) {
  // The number counts, not its spelling: blanks around it and a minus sign still give zero. 255 in
  // the first words marks a side without a frequency.
  for (const char* typed : {"0", " 0.0 ", "-0"}) {
    fresh();
    frequency(kRx, 450);
    frequency(kTx, 460);
    signalling(kRxSig, 0x11, 12);
    h.keys.type("DT");
    h.keys.typeLine(typed);
    run();
    EXPECT_EQ(m[kRx], 255) << typed;
    EXPECT_EQ(m[kRx + 1], 255) << typed;
    EXPECT_EQ(h.at(9, 24, 10), "    0.0000");
    EXPECT_EQ(h.at(12, 29, 30), "N/D s/ 1 canal de recepcao    ");
    EXPECT_EQ(h.at(18, 29, 3), "N/D");
    EXPECT_EQ(m[kRxSig], 0);
    EXPECT_EQ(m[kRxCode], 0);
    // Removing a frequency is a valid answer, so there is no beep, although 0 lies outside the
    // bands.
    EXPECT_EQ(h.keys.beeps(), 0);
  }
}

// Text that is not a number is refused like a frequency outside the
// bands: a beep, the prompt again, the channel's words and signalling as
// they were.
TEST_F(ChannelScreen, TextThatIsNoNumberIsRefused) {
  for (const char* typed : {"o450", "abc", "450a"}) {
    fresh();
    frequency(kRx, 450);
    signalling(kRxSig, 0x11, 12);
    const Group before = words(kRx);
    h.keys.type("DT");
    h.keys.typeLine(typed);
    run();
    EXPECT_EQ(words(kRx), before) << typed;
    EXPECT_EQ(m[kRxSig], 0x11) << typed;
    EXPECT_EQ(m[kRxCode], 12) << typed;
    EXPECT_EQ(h.keys.beeps(), 1) << typed;
    // The refused text must be wiped: the question mark stands in column 27 and the 12 columns
    // after it are blank again.
    EXPECT_EQ(h.at(9, 23, 18), "    ? " + std::string(12, ' ')) << typed;
  }
}

// Enter keeps what the channel holds, also after a refused answer or a
// refused shortcut, and leaves no "n>1023" behind.
TEST_F(ChannelScreen, EmptyAnswerKeepsTheFrequency) {
  struct Case { const char* what; double rxBefore, txBefore; const char* keys; const char* first; const char* tx; };
  // With RX at 403 the shortcut "R" asks for 403 - 5 = 398 MHz, which is refused and opens the
  // entry by itself. Those cases therefore need no first line, just the empty answer.
  const Case cases[] = {
      {"after text", 450, 460, "DDT", "abc", "  460.0000"},
      {"after an overflow", 450, 460, "DDT", "513.99375", "  460.0000"},
      {"after a refused R", 403, 460, "DDR", nullptr, "  460.0000"},
      {"no TX after a refused R", 403, 0, "DDR", nullptr, "    0.0000"},
  };
  for (const Case& c : cases) {
    fresh();
    frequency(kRx, c.rxBefore);
    if (c.txBefore != 0) frequency(kTx, c.txBefore);
    const Group before = words(kTx);
    h.keys.type(c.keys);
    if (c.first) h.keys.typeLine(c.first);
    h.keys.typeLine("");
    run();
    EXPECT_EQ(words(kTx), before) << c.what;
    EXPECT_EQ(h.at(10, 24, 10), c.tx) << c.what;
    EXPECT_EQ(h.at(11, 1, 6), "      ") << c.what;
    EXPECT_EQ(h.keys.beeps(), 1) << c.what;  // the refusal only
    EXPECT_EQ(arrowRow(), 10) << c.what;  // the entry ended: back on the field
  }
}

TEST_F(ChannelScreen, RefusedFrequencyAsksAgainAndKeepsTheWords) {
  h.keys.type("DDT");
  // 513.99375 is refused by a divider overflow, which besides the beep leaves the note "n>1023" at
  // the left of row 11. Without further keys the run stops in the repeated prompt and the words
  // stay at 255.
  h.keys.typeLine("513.99375");
  run();
  EXPECT_EQ(h.keys.beeps(), 1);
  EXPECT_EQ(h.at(11, 1, 6), "n>1023");
  EXPECT_EQ(h.at(10, 23, 18), "    ? " + std::string(12, ' '));
  EXPECT_EQ(m[kTx], 255);
}

TEST_F(ChannelScreen, AnswerWithACommaIsAskedAgain) {
  h.keys.type("DDT");
  // A comma makes the whole line invalid as input, so 450 is not taken from it. The question is
  // repeated without a beep, unlike a refused frequency.
  h.keys.typeLine("450,460");
  h.keys.typeLine("460");
  run();
  EXPECT_EQ(words(kTx), (Group{36, 67, 151, 161}));
  EXPECT_EQ(h.keys.beeps(), 0);
}

TEST_F(ChannelScreen, RefusalThenAcceptanceClearsTheOverflowNote) {
  h.keys.type("DDT");
  h.keys.typeLine("513.99375");
  h.keys.typeLine("460");
  run();
  EXPECT_EQ(h.keys.beeps(), 1);
  // The note from the first answer must go once a frequency is accepted, or it would seem to
  // belong to the new one.
  EXPECT_EQ(h.at(11, 1, 6), "      ");
  EXPECT_EQ(words(kTx), (Group{36, 67, 151, 161}));
}

TEST_F(ChannelScreen, EmptyAnswerSubmitsTheShownFrequency) {
  frequency(kRx, 450);
  const Group before = words(kRx);
  h.keys.type("DT");
  h.keys.typeLine("");
  run();
  EXPECT_EQ(words(kRx), before);
  EXPECT_EQ(h.keys.beeps(), 0);
  EXPECT_EQ(arrowRow(), 9);
}

TEST_F(ChannelScreen, TxShortcutR) {
  using enum RadioTypeChoice;
  struct Case { bool vhf; RadioTypeChoice radioType; double rx; double txBefore; const char* tx; };
  // The offset follows the radio type: 450 - 5.0 = 445 for UHF and 150 - 4.6 = 145.4 for VHF. For
  // the other two types "R" has no offset and leaves TX as it was, with or without a frequency,
  // and does not beep.
  const Case cases[] = {
      {false, Uhf, 450, 0, "  445.0000"},
      {true, Vhf, 150, 0, "  145.4000"},
      {false, None, 450, 0, "    0.0000"},
      {false, None, 450, 460, "  460.0000"},
      {false, NonStandard, 450, 460, "  460.0000"},
  };
  for (const Case& c : cases) {
    fresh(22, c.vhf, c.radioType);
    frequency(kRx, c.rx);
    if (c.txBefore != 0) frequency(kTx, c.txBefore);
    run("DDR");
    EXPECT_EQ(h.at(10, 24, 10), c.tx) << static_cast<int>(c.radioType);
    EXPECT_EQ(h.keys.beeps(), 0) << static_cast<int>(c.radioType);
    EXPECT_EQ(arrowRow(), 10) << static_cast<int>(c.radioType);
  }
}

TEST_F(ChannelScreen, RefusedShortcutLeadsIntoTheTxEntry) {
  frequency(kRx, 403);  // 398 MHz is outside both bands
  h.keys.type("DDR");
  h.keys.typeLine("398");
  run();
  // One beep is for the shortcut's 398 MHz, the second for the same value typed. The entry is
  // still open when the keys end, hence the prompt on the row and Stop as the last key.
  EXPECT_EQ(h.keys.beeps(), 2);
  EXPECT_EQ(h.at(10, 27, 2), "? ");
  EXPECT_EQ(m[kTx], 255);
  EXPECT_EQ(h.state.nav.lastKey, NavKey::Stop);
}

TEST_F(ChannelScreen, TxShortcutI) {
  // Without RX the copy removes the TX frequency.
  frequency(kTx, 460);
  // The copy takes over "no frequency" as well, so TX loses its 460 MHz and its signalling rows
  // turn to N/D.
  run("DDI");
  EXPECT_EQ(m[kTx], 255);
  EXPECT_EQ(h.at(14, 29, 3), "N/D");

  fresh();
  frequency(kRx, 450);
  run("DDI");
  EXPECT_EQ(words(kTx), (Group{36, 67, 131, 161}));
  EXPECT_EQ(h.at(10, 24, 10), "  450.0000");
}

TEST_F(ChannelScreen, TxShortcutCEncodesTheTxFrequencyAgain) {
  frequency(kRx, 450);
  frequency(kTx, 460);
  const Group before = words(kTx);
  // "C" sends the stored TX frequency through the encoder again. A valid one comes back as the
  // same four words, without a beep or a prompt.
  run("DDC");
  EXPECT_EQ(words(kTx), before);
  EXPECT_EQ(h.keys.beeps(), 0);
  EXPECT_EQ(arrowRow(), 10);

  // A stored TX frequency outside the bands (384 MHz) leads into the entry.
  fresh();
  frequency(kRx, 450);
  m[kTx] = 36;
  m[kTx + 1] = 67;
  m[kTx + 2] = 0;
  m[kTx + 3] = 1;
  run("DDC");
  EXPECT_EQ(h.keys.beeps(), 1);
  EXPECT_EQ(h.at(10, 27, 2), "? ");
}

TEST_F(ChannelScreen, LettersOnTheRxFieldsBeep) {
  frequency(kRx, 450);
  signalling(kRxSig, 1, 5);
  const Group before = words(kRx);
  // The first "D" reaches the RX frequency, three more the RX code, which applies because mode 1
  // is set. "I", "R" and "C" act on TX fields, so three beeps on each of the two fields make six.
  run("DIRCDDDIRC");
  EXPECT_EQ(h.keys.beeps(), 6);
  EXPECT_EQ(words(kRx), before);
  EXPECT_EQ(m[kRxCode], 5);
  EXPECT_EQ(arrowRow(), 13);
}

TEST_F(ChannelScreen, ModeKeysOnTheRxMode) {
  struct Case { int sig; const char* keys; int sigAfter; const char* shown; };
  // Scan exclusion (0x10) is set in these words and must survive a mode change: 0x15 steps to
  // 0x10, not to 0. The code, 3 before, is reset to 0 because it belonged to the old mode.
  const Case cases[] = {
      {0x15, "T", 0x10, "----         "},  // Ext- steps to none
      {0x10, "C", 0x19, "Ext+ com   CP"},
      {0x1B, "T", 0x19, "Ext+ com   CP"},
      {0x19, "C", 0x1D, "Ext- com   CP"},
      {0x1D, "C", 0x10, "----         "},
      {0x12, "I", 0x13, "CPDI         "},
      {0x13, "R", 0x14, "Ext+         "},
  };
  for (const Case& c : cases) {
    fresh();
    frequency(kRx, 450);
    signalling(kRxSig, c.sig, 3);
    run(std::string("DDD") + c.keys);
    EXPECT_EQ(m[kRxSig], c.sigAfter) << c.keys << " " << c.sig;
    EXPECT_EQ(m[kRxCode], 0);
    EXPECT_EQ(h.at(12, 29, 13), c.shown);
    EXPECT_EQ(arrowRow(), 12);
  }
}

TEST_F(ChannelScreen, RxCodeEntryOnRow13) {
  frequency(kRx, 450);
  signalling(kRxSig, 1, 5);
  h.keys.type("DDDDT");
  // In mode 1, 39 is refused with a beep and the question comes again; 38 is taken and shown with
  // three digits.
  h.keys.typeLine("39");
  h.keys.typeLine("38");
  run();
  EXPECT_EQ(h.keys.beeps(), 1);
  EXPECT_EQ(m[kRxCode], 38);
  EXPECT_EQ(h.at(13, 29, 3), "038");
  EXPECT_EQ(arrowRow(), 13);
}

TEST_F(ChannelScreen, TxModeKeysSetBurstReverse) {
  struct Case { int sig; const char* keys; int sigAfter; const char* burst; };
  // Reaching mode 1 or 9, both with CP, sets burst reverse: 0x00 becomes 0x81, and 0x05 becomes
  // 0x89. Leaving for CPD drops it, 0x81 to 0x02, as that bit then belongs to the code.
  const Case cases[] = {
      {0x00, "T", 0x81, "sim"},
      {0x81, "T", 0x02, "N/D"},
      {0x0B, "R", 0x89, "sim"},
      {0x05, "C", 0x89, "sim"},
  };
  for (const Case& c : cases) {
    fresh();
    frequency(kRx, 450);
    frequency(kTx, 460);
    signalling(kTxSig, c.sig, 7);
    run(std::string("DDDD") + c.keys);
    EXPECT_EQ(m[kTxSig], c.sigAfter) << c.keys << " " << c.sig;
    EXPECT_EQ(m[kTxCode], 0);
    EXPECT_EQ(h.at(16, 29, 3), c.burst);
    EXPECT_EQ(arrowRow(), 14);
  }
}

TEST_F(ChannelScreen, CopyRxSignallingPlacesTheCursor) {
  struct Case { int rxSig, rxCode; int txSig, txCode; int row; const char* code; const char* burst; };
  // The copy takes mode and code from RX and keeps D/O and H/CP of TX (0x30). For 0x01 burst
  // reverse is set too, giving 0x01 + 0x30 + 0x80 = 0xB1. For 0x82 the bit 0x80 comes along as the
  // high code bit: 256 + 236 = 492, octal 754.
  const Case cases[] = {
      {0x01, 12, 0xB1, 12, 16, "012", "sim"},  // "  CP": on to burst reverse
      {0x00, 0, 0x30, 0, 18, "N/D", "N/D"},    // "----": on to scan exclusion
      {0x82, 236, 0xB2, 236, 15, "754", "N/D"},
      {0x0E, 19, 0x3E, 19, 15, "023", "N/D"},
  };
  for (const Case& c : cases) {
    fresh();
    frequency(kRx, 450);
    frequency(kTx, 460);
    signalling(kRxSig, c.rxSig, c.rxCode);
    signalling(kTxSig, 0x35, 200);  // Ext-, D/O and H/CP
    // The TX mode is four steps down when RX has no mode, since the RX code is passed, and five
    // steps otherwise.
    run(std::string(c.rxSig == 0 ? 4 : 5, 'D') + "I");
    EXPECT_EQ(m[kTxSig], c.txSig) << c.rxSig;
    EXPECT_EQ(m[kTxCode], c.txCode) << c.rxSig;
    EXPECT_EQ(h.at(15, 29, 3), c.code);
    EXPECT_EQ(h.at(16, 29, 3), c.burst);
    EXPECT_EQ(arrowRow(), c.row) << c.rxSig << "\n" << h.dump();
    EXPECT_EQ(h.keys.beeps(), 0);
  }
}

TEST_F(ChannelScreen, CopyOfAMissingRxSignallingPassesScanExclusion) {
  // RX has no frequency: the copied "----" points the cursor at scan
  // exclusion, which does not apply; it goes on to TX D/O.
  struct Case { const char* keys; int row; };
  // The "S" in the second case proves that the cursor really stands on TX D/O: going up, it passes
  // scan exclusion, burst reverse and TX code, and reaches the TX mode in row 14.
  for (const Case& c : {Case{"DDDI", 20}, Case{"DDDIS", 14}}) {
    fresh();
    frequency(kTx, 460);
    signalling(kTxSig, 0x01, 12);
    run(c.keys);
    EXPECT_EQ(m[kTxSig], 0x00) << c.keys;
    EXPECT_EQ(m[kTxCode], 0);
    EXPECT_EQ(m[kRxSig], 0);
    EXPECT_EQ(h.at(18, 29, 3), "N/D");
    EXPECT_EQ(arrowRow(), c.row) << c.keys;
  }
}

TEST_F(ChannelScreen, CopiedCodeThatTxRefusesIsAskedForUnderTheTxMode) {
  frequency(kRx, 450);
  frequency(kTx, 460);
  signalling(kRxSig, 0x82, 236);  // CPD 754
  signalling(kTxSig, 0x01, 5);    // "  CP"
  // Six steps lead to the TX code, where "I" copies the code alone. The copied 754 is refused with
  // one beep, the same number typed with a second, and 20 is taken. The mode word stays 0x01, so
  // no high code bit from a refused code gets in.
  h.keys.type("DDDDDDI");
  h.keys.typeLine("754");  // digital, but TX is analog
  h.keys.typeLine("20");
  run();
  EXPECT_EQ(h.keys.beeps(), 2);
  EXPECT_EQ(m[kTxCode], 20);
  EXPECT_EQ(m[kTxSig], 0x01);
  EXPECT_EQ(h.at(15, 29, 3), "020");
  EXPECT_EQ(arrowRow(), 15);
}

TEST_F(ChannelScreen, TxDoHcpAndMonitor) {
  struct Case { const char* keys; const char* dO; const char* hcp; const char* mon; int txSig; int rxSig; int row; };
  // The options depend on each other: switching D/O off also clears H/CP and the monitor bit in
  // the RX word. Switching it on again gives 0x10 alone, so H/CP and then monitor have to be set
  // again, in that order, as the last two cases do.
  const Case cases[] = {
      {"SSSS", "sim", "sim", "sim", 0x30, 0x40, 20},
      {"SSSST", "nao", "N/D sem TX D/O selecionado  ", "N/D sem TX D/O & TX H/CP    ", 0x00, 0x00, 20},
      {"SSSSTT", "sim", "nao", "N/D sem TX D/O & TX H/CP    ", 0x10, 0x00, 20},
      {"SSSSTTDT", "sim", "sim", "nao", 0x30, 0x00, 21},
      {"SSSSTTDTDT", "sim", "sim", "sim", 0x30, 0x40, 22},
  };
  for (const Case& c : cases) {
    fresh();
    frequency(kRx, 450);
    frequency(kTx, 460);
    signalling(kTxSig, 0x30, 0);
    signalling(kRxSig, 0x40, 0);
    run(c.keys);
    EXPECT_EQ(h.at(20, 29, 3), c.dO) << c.keys;
    EXPECT_EQ(h.at(21, 29, static_cast<int>(std::string(c.hcp).size())), c.hcp) << c.keys;
    EXPECT_EQ(h.at(22, 29, static_cast<int>(std::string(c.mon).size())), c.mon) << c.keys;
    EXPECT_EQ(m[kTxSig], c.txSig) << c.keys;
    EXPECT_EQ(m[kRxSig], c.rxSig) << c.keys;
    EXPECT_EQ(arrowRow(), c.row) << c.keys;
  }
}

TEST_F(ChannelScreen, TogglesOfTheOtherOptions) {
  struct Case { const char* keys; int sig; int bitValue; };
  const Case cases[] = {
      {"SSSST", kTxSig, 0x81},  // burst reverse (monitor and H/CP passed)
      {"SSST", kRxSig, 0x10},   // scan exclusion
      {"ST", kRxSig, 0x20},       // external alarm
  };
  for (const Case& c : cases) {
    fresh();
    frequency(kRx, 450);
    frequency(kTx, 460);
    signalling(kTxSig, 0x01, 0);
    signalling(kRxSig, 0x00, 0);
    // The words start without D/O, so "S" goes from external alarm straight to TX D/O, then to
    // scan exclusion and burst reverse.
    run(c.keys);
    EXPECT_EQ(m[c.sig], c.bitValue) << c.keys;
  }
}

TEST_F(ChannelScreen, RemoteVariant) {
  // 71 in the variant word makes the radio a remote one, for which monitor and external alarm do
  // not apply; their bits (0x60) are cleared from the RX word.
  dataSet(71);
  frequency(kRx, 450);
  frequency(kTx, 460);
  signalling(kTxSig, 0x31, 0);  // "  CP", D/O, H/CP, burst reverse off
  signalling(kRxSig, 0x60, 0);
  run("DDDDC");
  EXPECT_EQ(h.at(22, 29, 25), "N/D com TR 520/510 remoto");
  // The text ends in column 53, and the three blanks after it wipe what a longer N/D text could
  // have left there.
  EXPECT_EQ(h.at(22, 51, 6), "oto   ");
  EXPECT_EQ(h.at(24, 29, 25), "N/D com TR 520/510 remoto");
  EXPECT_EQ(m[kRxSig], 0);
  // "C" is refused for a remote radio, yet burst reverse is set.
  EXPECT_EQ(h.keys.beeps(), 1);
  EXPECT_EQ(m[kTxSig], 0xB1);
  EXPECT_EQ(h.at(16, 29, 3), "sim");
  EXPECT_EQ(arrowRow(), 14);
}

TEST_F(ChannelScreen, RemoteVariantCursorPassesMonitorAndAlarm) {
  dataSet(71);
  frequency(kRx, 450);
  frequency(kTx, 460);
  signalling(kTxSig, 0x30, 0);
  // Going up from field 3, the cursor passes alarm and monitor and stops at TX H/CP, which applies
  // because D/O is set.
  run("S");
  EXPECT_EQ(arrowRow(), 21);
}

// A "Redo from start" retry or an answer longer than its field leaves the
// screen exactly as the plain answer does, on the channel and, after
// "P", on the next one.
TEST_F(ChannelScreen, EntriesLeaveNothingBehind) {
  const std::string wide = "460." + std::string(70, '0');  // over the key legend
  struct Case {
    const char* what;
    const char* keys;
    std::vector<std::string> messy, plain;
  };
  const Case cases[] = {
      {"RX retry", "DT", {"450,5", "450"}, {"450"}},
      {"TX retry", "DDT", {"460,0", "460"}, {"460"}},
      {"RX long", "DT", {"450.000000000000000"}, {"450"}},
      {"TX retries, then over the legend", "DDT", {"4,6", "4,6", wide}, {"460"}},
      {"refused, then a retry", "DDT", {"513.99375", "460,", "460"}, {"513.99375", "460"}},
      {"channel number long", "T", {"000000000000002"}, {"2"}},
      {"RX code retry and long", "DDDDT", {"3,8", "00000000038"}, {"38"}},
      {"TX code retry", "DDDDDDT", {"3,8", "38"}, {"38"}},
  };
  // Both sides get a mode and a code so that the code fields can be reached, and channel 2 gets
  // its own RX frequency, so its screen after "P" differs from channel 1's.
  auto screenAfter = [&](const Case& c, const std::vector<std::string>& lines, const char* more) {
    fresh();
    frequency(kRx, 450);
    frequency(kTx, 460);
    signalling(kRxSig, 1, 5);
    signalling(kTxSig, 1, 5);
    frequency(12 * 2 + 6, 450);  // channel 2 in use
    h.keys.type(c.keys);
    for (const auto& l : lines) h.keys.typeLine(l);
    h.keys.type(more);
    run();
    return h.dump();
  };
  for (const Case& c : cases) {
    for (const char* more : {"", "P"}) {
      // The whole screen is compared, so remains outside the entry's own row are found too.
      const std::string plain = screenAfter(c, c.plain, more);
      EXPECT_EQ(screenAfter(c, c.messy, more), plain) << c.what << " " << more;
    }
  }
}

TEST_F(ChannelScreen, ChannelNumberEntry) {
  struct Case { const char* typed; Next stoppedAt; const char* title; };
  // With two channels, 3 is above the count and, like -1 or an empty answer, leaves channel 1 in
  // place; 1.6 is rounded to 2. Text counts as 0 here and leaves the screen, whereas a frequency
  // entry refuses it.
  const Case cases[] = {
      {"3", Next::ChannelParameters, "     --- Parametros do Canal  1  --- "},
      {"2", Next::ChannelParameters, "     --- Parametros do Canal  2  --- "},
      {"1.6", Next::ChannelParameters, "     --- Parametros do Canal  2  --- "},
      {"", Next::ChannelParameters, "     --- Parametros do Canal  1  --- "},
      {"-1", Next::ChannelParameters, "     --- Parametros do Canal  1  --- "},
      {"0", Next::RadioParameters, nullptr},
      {"abc", Next::RadioParameters, nullptr},
  };
  for (const Case& c : cases) {
    fresh();
    ASSERT_EQ(h.state.channelCount, 2);
    frequency(12 * 2 + 6, 450);  // channel 2 in use
    h.keys.type("T");
    h.keys.typeLine(c.typed);
    auto r = run();
    EXPECT_EQ(r.stoppedAt, c.stoppedAt) << c.typed;
    if (c.title == nullptr) continue;
    // The comparison starts at column 3, since the arrow covers the first two columns of the
    // title.
    EXPECT_EQ(h.at(6, 3, 35), c.title + 2) << c.typed;
    EXPECT_EQ(arrowRow(), 6);
    const bool two = std::string(c.title).find(" 2 ") != std::string::npos;
    EXPECT_EQ(h.at(9, 24, 10), two ? "  450.0000" : "    0.0000") << c.typed;
  }
}

TEST_F(ChannelScreen, ChannelNumberPrompt) {
  h.keys.type("T");
  run();
  // The prompt overwrites the number, which stood in column 31, so the old channel number is not
  // mistaken for the answer.
  EXPECT_EQ(h.at(6, 29, 4), " ?  ");
}

TEST_F(ChannelScreen, NextChannelAndLeaving) {
  struct Case { const char* keys; Next stoppedAt; };
  // The keys work from other fields and in lower case as well. With two channels the second "P"
  // leaves for the header screen, and after a change of channel the cursor is back on field 3.
  const Case cases[] = {
      {"DP", Next::ChannelParameters}, {"PP", Next::HeaderScreen}, {"M", Next::MainMenu},
      {"DDm", Next::MainMenu},         {"p", Next::ChannelParameters},
  };
  for (const Case& c : cases) {
    fresh();
    auto r = run(c.keys);
    EXPECT_EQ(r.stoppedAt, c.stoppedAt) << c.keys;
    if (c.stoppedAt == Next::ChannelParameters) {
      EXPECT_EQ(h.at(6, 3, 35), "   --- Parametros do Canal  2  --- ") << c.keys;
      EXPECT_EQ(arrowRow(), 6);
      EXPECT_EQ(h.state.nav.currentField, 3);
    }
  }
}

TEST_F(ChannelScreen, LastChannelOfALargeConfiguration) {
  dataSet(134);
  // 134 in the variant word gives 99 channels: 98 steps lead from channel 1 to 99, and one more
  // leaves the screen. The two-digit number makes the title a column longer.
  auto r = run(std::string(98, 'P'));
  EXPECT_EQ(r.stoppedAt, Next::ChannelParameters);
  EXPECT_EQ(h.at(6, 3, 36), "   --- Parametros do Canal  99  --- ");
  fresh(134);
  EXPECT_EQ(run(std::string(99, 'P')).stoppedAt, Next::HeaderScreen);
}

// Control data that read no frequency at all (as a radio can hold them):
// every side shows as none, but neither drawing the channel nor printing
// the listing changes a word of it.
TEST_F(ChannelScreen, ControlDataThatReadNoFrequencyLeaveTheChannelAsItIs) {
  const struct {
    const char* what;
    int word10, word11;
  } cases[] = {
      {"VCO multiplier 0", 49, 0x02},
      {"no oscillator entry", 0x30, 18},
      {"no receiver IF entry", 49, 0x1F},
      {"words of 255", 255, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh(134);  // 99 channels: the radio parameters force nothing either
    frequency(kRx, 460.0);
    frequency(kTx, 455.0);
    signalling(kTxSig, 0xB2, 19);  // mode 2, burst reverse, DO and HCP on
    signalling(kRxSig, 0x72, 23);  // mode 2, scan exclusion, alarm and monitor on
    // These words are changed after the frequencies are stored, because frequency() needs usable
    // control values to encode them. The refresh then makes the screen work with the altered ones.
    m[10] = static_cast<Word>(c.word10);
    m[11] = static_cast<Word>(c.word11);
    refreshControlValues(h.con, h.state);
    h.state.memoryLoaded = true;
    const DataMemory before = m;
    run();
    EXPECT_EQ(h.at(9, 6, 28), "Frequencia RX:        0.0000") << h.dump();
    EXPECT_TRUE(m == before);
    MemoryPaper paper;
    h.program.openPrinter = memoryPrinterOpener(paper);
    h.run(Next::PrintedReport);
    // An empty listing would leave the memory unchanged too, so this makes sure that something was
    // printed before the comparison counts.
    EXPECT_FALSE(paper.bytes.empty());
    EXPECT_TRUE(m == before);
  }
}

}  // namespace
}  // namespace trp520

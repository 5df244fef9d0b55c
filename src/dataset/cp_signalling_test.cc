/*
 * Checks the CP signalling functions on a cleared data memory in which one channel's signalling
 * and code words are set by hand. Most tests then compare whole words, so a change to a
 * neighbouring option bit or to bit 7 shows up as well as a wrong mode or code. Texts, code
 * ranges, steps, jumps and the remote radio's refusal are covered through tables of cases.
 */
#include "dataset/cp_signalling.h"

#include <gtest/gtest.h>

#include "datamemory/layout.h"

namespace trp520 {
namespace {

constexpr int kChannel = 7;
// Written out as numbers, 88 and 89 for TX, 94 and 95 for RX, so that the index functions are
// checked against something other than themselves.
const int kTxSig = 12 * kChannel + 4, kTxCode = 12 * kChannel + 5;
const int kRxSig = 12 * kChannel + 10, kRxCode = 12 * kChannel + 11;

// Takes the signalling word whole, so a test can preset the option bits and bit 7 along with the
// mode.
DataMemory withSignalling(Direction d, int signalling, int code) {
  DataMemory m;
  clearDataMemory(m);
  m[cp::signallingIndex(kChannel, d)] = static_cast<Word>(signalling);
  m[cp::codeIndex(kChannel, d)] = static_cast<Word>(code);
  return m;
}

TEST(CpSignalling, WordsOfEachDirection) {
  EXPECT_EQ(cp::signallingIndex(kChannel, Direction::Tx), kTxSig);
  EXPECT_EQ(cp::codeIndex(kChannel, Direction::Tx), kTxCode);
  EXPECT_EQ(cp::signallingIndex(kChannel, Direction::Rx), kRxSig);
  EXPECT_EQ(cp::codeIndex(kChannel, Direction::Rx), kRxCode);
}

// Stores each code, compares both raw words, then decodes them back. 377 and 400 are neighbours in
// octal: the first fills the code word with 255, the second empties it and turns bit 7 on. 78 and
// 8 fail on a digit, 1000 on the upper limit.
TEST(CpSignalling, DigitalCodesAreNineBitsAcrossTwoWords) {
  struct Case { int value; bool accepted; int codeWord; int bit7; };
  const Case cases[] = {
      {23, true, 19, 0},    {754, true, 236, 1}, {700, true, 192, 1}, {77, true, 63, 0},
      {7, true, 7, 0},      {0, true, 0, 0},     {377, true, 255, 0}, {400, true, 0, 1},
      {777, true, 255, 1},  {778, false, 0, 0},  {780, false, 0, 0},  {800, false, 0, 0},
      {78, false, 0, 0},    {8, false, 0, 0},    {1000, false, 0, 0}, {-1, false, 0, 0},
  };
  for (int mode : {2, 3, 10, 11, 14, 15}) {
    for (Direction d : {Direction::Tx, Direction::Rx}) {
      for (const Case& c : cases) {
        // Bits 4-6 of the signalling word belong to the options; a stale
        // code is left where a refusal must not touch it.
        const int before = 0x70 | mode;
        DataMemory m = withSignalling(d, before, 0x5A);
        const bool ok = cp::encodeCpCode(m, kChannel, d, mode, c.value);
        EXPECT_EQ(ok, c.accepted) << mode << " " << c.value;
        // A refusal must leave both words as they were, including the stale code.
        if (!c.accepted) {
          EXPECT_EQ(m[cp::signallingIndex(kChannel, d)], before);
          EXPECT_EQ(m[cp::codeIndex(kChannel, d)], 0x5A);
          continue;
        }
        EXPECT_EQ(m[cp::codeIndex(kChannel, d)], c.codeWord) << c.value;
        // Bit 7 is off in the starting word, so the expected word can be built by or-ing it in;
        // clearing it needs the separate test below.
        EXPECT_EQ(m[cp::signallingIndex(kChannel, d)], before | (c.bit7 << 7)) << c.value;
        const cp::CpCodeValue back = cp::decodeCpCode(m, kChannel, d);
        EXPECT_EQ(back.mode, mode);
        EXPECT_EQ(back.value, c.value);
      }
    }
  }
}

TEST(CpSignalling, DigitalStoreClearsAHighBitLeftByAnEarlierCode) {
  // Starts from code 754, whose high bit is on. If storing 23 left that bit set, the pair would
  // decode as 423.
  DataMemory m = withSignalling(Direction::Rx, 0x80 | 2, 236);
  ASSERT_TRUE(cp::encodeCpCode(m, kChannel, Direction::Rx, 2, 23));
  EXPECT_EQ(m[kRxSig], 2);
  EXPECT_EQ(m[kRxCode], 19);
}

// Checks both sides of the limits 38 and 255. Modes 8 and 12 must take the byte range, although
// their kind is 0.
TEST(CpSignalling, RangesOfTheOtherModes) {
  struct Case { int mode; int value; bool accepted; };
  const Case cases[] = {
      {1, 38, true},  {1, 39, false},  {9, 38, true},   {13, 39, false}, {1, 0, true},
      {1, -1, false}, {4, 255, true},  {4, 256, false}, {5, 255, true},  {5, 256, false},
      {4, -3, false}, {8, 255, true},  {12, 256, false}, {12, 200, true},
  };
  for (const Case& c : cases) {
    // Bit 7 starts on and the code word at 3, so a store that wrote the high bit, or a refusal
    // that wrote the code, would be noticed.
    DataMemory m = withSignalling(Direction::Tx, 0x80 | c.mode, 3);
    EXPECT_EQ(cp::encodeCpCode(m, kChannel, Direction::Tx, c.mode, c.value), c.accepted)
        << c.mode << " " << c.value;
    EXPECT_EQ(m[kTxCode], c.accepted ? c.value : 3);
    // Bit 7 is burst reverse (or unused) here, never part of the code.
    EXPECT_EQ(m[kTxSig], 0x80 | c.mode);
  }
}

TEST(CpSignalling, ModeZeroStoresZeroWhateverTheValue) {
  DataMemory m = withSignalling(Direction::Rx, 0, 44);
  // 512 is above the limit of every other mode, yet it is accepted and replaces the old 44 with 0.
  EXPECT_TRUE(cp::encodeCpCode(m, kChannel, Direction::Rx, 0, 512));
  EXPECT_EQ(m[kRxCode], 0);
}

TEST(CpSignalling, CodeTextHasThreeDigits) {
  struct Case { int signalling; int code; const char* text; };
  // The same kind of word pair reads differently by mode: 0x81 with 12 is analog and gives 12,
  // whereas a digital reading of it would give 414.
  const Case cases[] = {
      {4, 5, "005"}, {2, 19, "023"}, {0x82, 236, "754"}, {1, 38, "038"}, {5, 255, "255"},
      // Only digital modes read bit 7 as part of the code.
      {0x81, 12, "012"},
  };
  for (const Case& c : cases) {
    DataMemory m = withSignalling(Direction::Tx, c.signalling, c.code);
    EXPECT_EQ(cp::cpCodeText(cp::decodeCpCode(m, kChannel, Direction::Tx).value), c.text);
  }
}

TEST(CpSignalling, ModeTextsOnScreenAndPaper) {
  struct Case { int mode; const char* screen; const char* printer; };
  // Blanks count in these texts. Names are four characters wide and the printer puts one more in
  // front, a blank or the sign, so mode 12 prints as five dashes.
  const Case cases[] = {
      {0, "----", " ----"},          {1, "  CP", "   CP"},          {2, " CPD", "  CPD"},
      {3, "CPDI", " CPDI"},          {4, "Ext+", " Ext+"},          {5, "Ext-", " Ext-"},
      {6, "", "     "},            {9, "Ext+ com   CP", "+  CP"}, {10, "Ext+ com  CPD", "+ CPD"},
      {11, "Ext+ com CPDI", "+CPDI"}, {13, "Ext- com   CP", "-  CP"}, {14, "Ext- com  CPD", "- CPD"},
      {15, "Ext- com CPDI", "-CPDI"}, {8, "Ext+ com ----", "+----"}, {12, "Ext- com ----", "-----"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp::cpModeText(c.mode, false), c.screen) << c.mode;
    EXPECT_EQ(cp::cpModeText(c.mode, true), c.printer) << c.mode;
  }
}

TEST(CpSignalling, ModeChangeKeepsTheOptionBitsAndDropsTheCode) {
  // 0xFA holds mode 10, the three option bits and bit 7. The change to 3 must keep just the option
  // bits, giving 0x73.
  DataMemory m = withSignalling(Direction::Tx, 0xFA, 200);
  cp::changeCpMode(m, kChannel, Direction::Tx, 3);
  EXPECT_EQ(m[kTxSig], 0x73);
  EXPECT_EQ(m[kTxCode], 0);
}

TEST(CpSignalling, StepCyclesInsideEachGroup) {
  const std::vector<std::vector<int>> cycles = {{0, 1, 2, 3, 4, 5}, {9, 10, 11}, {13, 14, 15}};
  for (const auto& cycle : cycles) {
    DataMemory m = withSignalling(Direction::Rx, cycle[0], 0);
    // Runs one step past the last mode, and the remainder turns that expectation into the first
    // mode, so the wrap is checked too.
    for (std::size_t i = 1; i <= cycle.size(); ++i) {
      // Each step clears the code, so it is filled again to give the next step something to clear.
      m[kRxCode] = 21;
      cp::stepCpMode(m, kChannel, Direction::Rx);
      EXPECT_EQ(m[kRxSig], cycle[i % cycle.size()]);
      EXPECT_EQ(m[kRxCode], 0);
    }
  }
  // Modes only a file can hold join a group.
  EXPECT_EQ(cp::steppedCpMode(6), 7);
  EXPECT_EQ(cp::steppedCpMode(7), 8);
  EXPECT_EQ(cp::steppedCpMode(8), 9);
  EXPECT_EQ(cp::steppedCpMode(12), 13);
}

// Covers the edges of the three ranges: 7 and 8 go to different groups, as do 11 and 12.
TEST(CpSignalling, GroupJumps) {
  struct Case { int from; int to; };
  const Case cases[] = {{0, 9}, {5, 9}, {7, 9}, {8, 13}, {9, 13}, {11, 13}, {12, 0}, {13, 0}, {15, 0}};
  for (const Case& c : cases) {
    // The 0x10 is an option bit that has to survive the jump, while the code 30 has to go.
    DataMemory m = withSignalling(Direction::Rx, 0x10 | c.from, 30);
    EXPECT_TRUE(cp::jumpCpModeGroup(m, kChannel, Direction::Rx));
    EXPECT_EQ(m[kRxSig], 0x10 | c.to) << c.from;
    EXPECT_EQ(m[kRxCode], 0);
  }
}

// Steps and jumps share one rule on TX: the change clears bit 7, then an analog result turns it
// on. From 15 a step wraps to 13 and ends as 0x8D, while a jump goes to 0 and ends as 0x00.
TEST(CpSignalling, TxModeChangesToAnalogSetBurstReverse) {
  struct Case { int from; bool jump; int signalling; };
  const Case cases[] = {
      {0, false, 0x81},  // step to "  CP"
      {1, false, 0x02},  // step away: bit 7 cleared by the mode change
      {15, false, 0x8D}, {5, true, 0x89}, {11, true, 0x8D}, {15, true, 0x00},
  };
  for (const Case& c : cases) {
    // Bit 7 starts on, so the cases that end with it off show that the mode change cleared it.
    DataMemory m = withSignalling(Direction::Tx, 0x80 | c.from, 0);
    if (c.jump) {
      cp::jumpCpModeGroup(m, kChannel, Direction::Tx);
    } else {
      cp::stepCpMode(m, kChannel, Direction::Tx);
    }
    EXPECT_EQ(m[kTxSig], c.signalling) << c.from;
  }
  // The RX direction has no burst reverse.
  DataMemory m = withSignalling(Direction::Rx, 0, 0);
  // The step lands on analog mode 1 as in the first TX case, but the word stays 1 with bit 7 off.
  cp::stepCpMode(m, kChannel, Direction::Rx);
  EXPECT_EQ(m[kRxSig], 1);
}

TEST(CpSignalling, RemoteRadioRefusesTheGroupJump) {
  // Starts in analog mode 1 with bit 7 off, so the final 0x81 can come only from the burst reverse
  // step that follows the refusal.
  DataMemory m = withSignalling(Direction::Tx, 1, 12);
  // With this value layout::isRemote holds, which makes externalCpModesAllowed say no. The code 12
  // must then stay, since a refused jump makes no mode change.
  m[layout::kVariantConfig] = 71;
  EXPECT_FALSE(cp::jumpCpModeGroup(m, kChannel, Direction::Tx));
  EXPECT_EQ(m[kTxCode], 12);
  // Refused or not, an analog TX mode ends with burst reverse on.
  EXPECT_EQ(m[kTxSig], 0x81);
}

}  // namespace
}  // namespace trp520

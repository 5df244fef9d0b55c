/*
 * Checks the prompt loop for a CP code on a headless console. Lines are queued first, the entry
 * runs until one is accepted, and the beep count and the stored words of channel 7 show the
 * result.
 */
#include "editor/cp_entries.h"

#include <gtest/gtest.h>

#include "datamemory/layout.h"
#include "synth/synthesizer.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

constexpr int kChannel = 7;
const int kTxSig = 12 * kChannel + 4, kTxCode = 12 * kChannel + 5;
const int kRxSig = 12 * kChannel + 10, kRxCode = 12 * kChannel + 11;


using testing::Headless;

struct CpScreen : ::testing::Test {
  Headless h;
  void SetUp() override {
    clearDataMemory(h.state.mem);
    // UHF control data: a side without a frequency then really has none.
    h.state.mem[layout::kOscPrescaler] = 49;
    h.state.mem[layout::kIfMultiplier] = 18;
    loadControlValues(h.state.mem, h.state.control);
    h.state.channel.currentChannel = kChannel;
  }
};

TEST_F(CpScreen, CodeInputAsksUntilTheCodeFits) {
  h.state.cp.cpMode = 2;
  h.state.mem[kTxSig] = 2;
  // The digits of mode 2 are octal, so 800 and 078 are refused, as is -5. Octal 754 is 492 = 256 +
  // 236: the 256 becomes bit 7 of the signalling word (0x02 to 0x82), and 236 goes into the code
  // word.
  for (const char* typed : {"800", "078", "-5", "754"}) h.keys.typeLine(typed);
  cp::codeInput(h.con, h.state.mem, h.state, Direction::Tx, 15);
  EXPECT_EQ(h.keys.beeps(), 3);
  EXPECT_EQ(h.state.mem[kTxCode], 236);
  EXPECT_EQ(h.state.mem[kTxSig], 0x82);
  // The entry leaves no echo behind: the screen draws the code itself.
  EXPECT_EQ(h.at(15, 29, 6), "      ");
}

TEST_F(CpScreen, CodeInputRoundsAndResubmitsOnEmpty) {
  h.state.cp.cpMode = 1;
  h.state.cp.cpCode = 12;
  h.state.mem[kRxSig] = 1;
  // An empty line submits the working code again, here 12.
  h.keys.typeLine("");
  cp::codeInput(h.con, h.state.mem, h.state, Direction::Rx, 13);
  EXPECT_EQ(h.state.mem[kRxCode], 12);
  struct Case { const char* typed; int stored; };
  // Halves round to the even neighbour; text without a leading number reads as 0.
  for (const Case& c : {Case{"20.5", 20}, Case{"21.5", 22}, Case{"abc", 0}, Case{" 7x", 7}}) {
    h.keys.typeLine(c.typed);
    cp::codeInput(h.con, h.state.mem, h.state, Direction::Rx, 13);
    EXPECT_EQ(h.state.mem[kRxCode], c.stored) << c.typed;
  }
  EXPECT_EQ(h.keys.beeps(), 0);
}

}  // namespace
}  // namespace trp520

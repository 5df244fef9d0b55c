/*
 * Drives the simulated radio first by bare characters, then through the program's own read and
 * program screens. The bare tests compare the exact reply strings, which shows the order of the
 * answers as well as their content. The last test joins both sides in one thread, with the keys
 * typed ahead and the port replaced by an in-process one.
 */
#include "radiolink/simulated_radio.h"

#include <gtest/gtest.h>

#include "datamemory/layout.h"
#include "radiolink/program_radio.h"
#include "radiolink/read_radio.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

std::string feed(SimulatedRadio& r, const std::string& chars) {
  std::string out;
  for (char c : chars) out += r.receive(static_cast<std::uint8_t>(c));
  return out;
}

TEST(SimulatedRadio, HandshakeAnswersInOrder) {
  SimulatedRadioSettings s;
  s.sixesFirst = 2;
  s.othersFirst = "x";
  s.answer = '7';
  SimulatedRadio r(s);
  EXPECT_EQ(feed(r, "Q"), "");  // waiting for the call, it ignores anything else
  // Two sixes, then the "x", then the real answer, one for each "J". The "Q" before them does not
  // count as a call.
  EXPECT_EQ(feed(r, "JJJJ"), "66x7");
  EXPECT_EQ(r.counts().calls, 4);
}

TEST(SimulatedRadio, ChecksRecordsAndStoresThem) {
  SimulatedRadioSettings s;
  s.ack = 'k';
  s.jsBeforeReply = 2;
  SimulatedRadio r(s);
  feed(r, "J");
  const RecordBytes bytes{1, 2, 3, 4, 5, 6, 7, 8};
  std::string rec = buildRecord('V', 16, bytes);
  EXPECT_EQ(feed(r, rec), "JJk");
  // Letter V is block 2, so address 16 lands at 2 * 256 + 16.
  EXPECT_EQ(r.eeprom()[512 + 16], 1);
  EXPECT_EQ(r.eeprom()[512 + 23], 8);
  rec[5] = '9';  // a byte changed: the checksum no longer fits
  EXPECT_EQ(feed(r, rec), "JJ@");
  EXPECT_EQ(feed(r, "Q"), "JJC");  // not a letter of the protocol
  EXPECT_EQ(r.counts().recordsAccepted, 1);
  EXPECT_EQ(r.counts().badRecords, 1);
}

TEST(SimulatedRadio, SendsABlockAndChecksTheEchoes) {
  DataMemory m;
  m[256] = 0x4F;
  m[257] = 0xA0;
  SimulatedRadio r({}, m);
  feed(r, "J");
  // "d" asks for block 1, which starts at word 256: 0x4F goes out as "4" and "?", then 0xA0 begins
  // with ":".
  EXPECT_EQ(feed(r, "d"), "4");
  EXPECT_EQ(feed(r, "4"), "?");
  EXPECT_EQ(feed(r, "?"), ":");
  EXPECT_EQ(feed(r, "1"), "C");  // a wrong echo
  EXPECT_EQ(r.counts().echoErrors, 1);
}

// The same exchanges without a pseudo-terminal.
TEST(SimulatedRadio, RunsInProcessBehindTheExchanges) {
  testing::Headless h;
  DataMemory image;
  clearDataMemory(image);
  for (int i = 0; i < 12; ++i) image[i] = static_cast<Word>(10 * i);
  image[layout::kVariantConfig] = 134;
  image[layout::kOscPrescaler] = 49;
  image[layout::kIfMultiplier] = 18;
  // One radio serves both exchanges, each through a new port, so what it stores outlives the port
  // that brought it.
  SimulatedRadio radio({}, image);
  h.program.openSerial = [&](int&, std::string&) -> std::unique_ptr<SerialPort> {
    return std::make_unique<InProcessRadioPort>(radio);
  };
  h.state.menuChoice = MenuChoice::ReadRadio;
  h.keys.type(" ");
  h.keys.typeLine("4");  // an empty memory holds no configuration: 99 channels
  auto r = h.run(Next::ReadRadio);
  EXPECT_EQ(r.stoppedAt, Next::MainMenu);
  EXPECT_EQ(h.state.mem, image);

  // This word now differs from what the radio holds, so finding 42 there shows that the
  // programming run wrote it.
  h.state.mem[layout::kPriority1] = 42;
  h.state.menuChoice = MenuChoice::ProgramRadio;
  h.keys.type(" ");
  r = h.run(Next::ProgramRadio);
  EXPECT_EQ(r.stoppedAt, Next::MainMenu);
  EXPECT_EQ(radio.eeprom()[layout::kPriority1], 42);
  EXPECT_EQ(radio.scanTable()[14], 42);
}

}  // namespace
}  // namespace trp520

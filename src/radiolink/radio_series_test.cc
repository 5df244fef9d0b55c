// A fleet on one line: each radio of the series gets its own exchanges,
// driven by the program's own protocol steps over an in-process port.
#include "radiolink/radio_series.h"

#include <gtest/gtest.h>

#include <thread>

#include "datamemory/layout.h"
#include "doubles/fixed_clock.h"
#include "program/run_error.h"
#include "radiolink/exchange.h"

namespace trp520 {
namespace {

class TestHost final : public LinkHost {
 public:
  void portFailed(const Failure& f, const std::string&) override { throw StepFailed{f}; }
  [[noreturn]] void portUnavailable(const Failure& f, const std::string&) override { throw StepFailed{f}; }
};

class NoView final : public ExchangeView {
 public:
  void incompatibleRadio() override {}
  void progress(int) override {}
  void radioError(std::string_view) override {}
};

DataMemory image(int seed) {
  DataMemory m;
  clearDataMemory(m);
  m[layout::kVariantConfig] = 134;
  m[layout::kOscPrescaler] = 49;
  m[layout::kIfMultiplier] = 18;
  // The seed makes the images differ, so data landing in the wrong radio shows up; the modulo
  // keeps values within 0 to 255. With seed 3, cell 100 holds 300 % 256 = 44.
  for (int i = 12; i < 1200; ++i) m[i] = static_cast<Word>((i * seed) % 256);
  return m;
}

struct Exchange {
  explicit Exchange(PeerDevice& d) : line(d) {}
  PeerDevice& line;
  TestHost host;
  NoView view;
  FixedClock clock{"12-22-2026", "14:30:05"};

  LinkPort open(Transfer t) {
    return LinkPort([this](int&, std::string&) -> std::unique_ptr<SerialPort> {
      return std::make_unique<InProcessRadioPort>(line);
    }, host, t);
  }
  // True when the radio took all of `m`.
  bool program(DataMemory m) {
    try {
      LinkPort link = open(Transfer::Programming);
      setVariantCode(m, *handshake(link, clock, view));
      sendScanTable(link, buildScanTable(m));
      return sendBlocks(link, view, m);
    } catch (const StepFailed&) {
      return false;
    }
  }
  std::optional<DataMemory> read() {
    try {
      LinkPort link = open(Transfer::Reading);
      DataMemory m;
      clearDataMemory(m);
      handshake(link, clock, view);
      readBlocks(link, view, m);
      return m;
    } catch (const StepFailed&) {
      return std::nullopt;
    }
  }
};

std::vector<SimulatedRadio> radios(int n, int faulty = -1, const SimulatedRadioSettings& fault = {}) {
  std::vector<SimulatedRadio> v;
  DataMemory blank;
  clearDataMemory(blank);
  // The default of -1 matches no index, so every radio gets plain settings.
  for (int i = 0; i < n; ++i) v.emplace_back(i == faulty ? fault : SimulatedRadioSettings{}, blank);
  return v;
}

TEST(RadioSeries, EachProgrammingGoesToTheNextRadio) {
  RadioSeries series(radios(3), false);
  Exchange x(series);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(series.finished());
    EXPECT_TRUE(x.program(image(i + 3)));
    // The index moves at the next call, not when a programming ends, so radio i is still current
    // here.
    EXPECT_EQ(series.current(), i);
  }
  EXPECT_TRUE(series.finished());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(series.radio(i).eeprom(), image(i + 3)) << i;
}

// With a gap, the radio done leaves at the next call and nothing answers
// until the gap has passed; then the next radio does, and takes the data.
TEST(RadioSeries, AfterAGapTheNextRadioArrives) {
  RadioSeries series(radios(2), false, std::chrono::milliseconds(300));
  EXPECT_EQ(series.receive('J'), "J");  // the first radio, called
  Exchange x(series);
  EXPECT_TRUE(x.program(image(3)));
  const auto left = std::chrono::steady_clock::now();
  std::string answers;
  while (std::chrono::steady_clock::now() - left < std::chrono::milliseconds(200)) answers += series.receive('J');
  EXPECT_EQ(answers, "");
  EXPECT_EQ(series.current(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // past the gap, however late it began
  EXPECT_EQ(series.receive('J'), "J");
  EXPECT_EQ(series.current(), 1);
  EXPECT_TRUE(x.program(image(5)));
  EXPECT_EQ(series.radio(0).eeprom(), image(3));
  EXPECT_EQ(series.radio(1).eeprom(), image(5));
  EXPECT_TRUE(series.finished());
}

TEST(RadioSeries, AReadBackStaysWithTheRadioJustProgrammed) {
  SimulatedRadioSettings fault;
  fault.recordFault = SimulatedRadioSettings::Fault{2, 64, 'C'};
  RadioSeries series(radios(3, 1, fault), true);
  Exchange x(series);
  EXPECT_TRUE(x.program(image(3)));
  // With read-backs expected, radio 0 is not done after programming alone, so this call stays with
  // it.
  EXPECT_EQ(x.read(), image(3));
  EXPECT_EQ(series.current(), 0);
  // The second radio refuses a record: no read-back follows, and the next
  // call is the third radio's.
  EXPECT_FALSE(x.program(image(5)));
  EXPECT_EQ(series.current(), 1);
  EXPECT_FALSE(series.finished());
  EXPECT_TRUE(x.program(image(7)));
  EXPECT_EQ(series.current(), 2);
  EXPECT_FALSE(series.finished());  // its read-back is still to come
  EXPECT_EQ(x.read(), image(7));
  EXPECT_TRUE(series.finished());
  EXPECT_EQ(series.radio(1).counts().programming, SimulatedRadio::Outcome::Failed);
  EXPECT_EQ(series.radio(2).counts().reading, SimulatedRadio::Outcome::Read);
}

TEST(RadioSeries, ARadioThatDropsTheLineIsTakenAway) {
  SimulatedRadioSettings fault;
  fault.hangUpAfter = 500;
  RadioSeries series(radios(2, 0, fault), false);
  Exchange x(series);
  EXPECT_FALSE(x.program(image(3)));
  EXPECT_TRUE(series.hangUp());
  // Moves from radio 0 to 1 without asking done(), so hangUp() then reports on the second radio.
  series.lineBack();
  EXPECT_FALSE(series.hangUp());
  EXPECT_TRUE(x.program(image(3)));
  EXPECT_EQ(series.radio(1).eeprom(), image(3));
  EXPECT_TRUE(series.finished());
}

// A radio that stops answering keeps the line up; the next call, once
// the program has given it up, is the next radio's.
TEST(RadioSeries, ARadioThatFallsSilentIsTakenAway) {
  SimulatedRadioSettings fault;
  fault.silentAfter = 500;
  RadioSeries series(radios(2, 0, fault), false);
  Exchange x(series);
  EXPECT_FALSE(x.program(image(3)));  // in-process, a silent radio reads as a port gone
  EXPECT_FALSE(series.hangUp());
  EXPECT_TRUE(x.program(image(3)));
  EXPECT_EQ(series.current(), 1);
  EXPECT_EQ(series.radio(1).eeprom(), image(3));
  EXPECT_TRUE(series.finished());
}

TEST(RadioSeries, AFailingMemoryCellAltersOneByte) {
  SimulatedRadioSettings s;
  s.alteredByte = 40;
  SimulatedRadio radio(s, DataMemory{});
  Exchange x(radio);
  DataMemory sent = image(3);
  sent[40] = 255;
  ASSERT_TRUE(x.program(sent));
  const auto back = x.read();
  // An empty result must stop the test here, before `*back` is evaluated.
  ASSERT_TRUE(back);
  DataMemory expected = sent;
  expected[40] = 0;  // 255 + 1 wraps
  EXPECT_EQ(*back, expected);
}

}  // namespace
}  // namespace trp520

// An exchange with the radio on the screens ("R" and "T"): the port's
// host over the Program (failures go to the handler in force, the screen
// is mirrored and the keyboard read while the radio is called) and the
// view that draws the progress and the radio's messages at their places.
// Also the screens' own pieces of an exchange: the cable instructions
// screen and "... executado".
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "console/console.h"
#include "platform/clock.h"
#include "radiolink/cable_instructions.h"
#include "radiolink/exchange_view.h"
#include "radiolink/link_port.h"
#include "radiolink/one_block_radio.h"

namespace trp520 {

struct Program;

// The length of the pause between the two closing beeps.
constexpr std::chrono::milliseconds kBeepPause{150};
// How long "... executado" stays on the screen when no key is pressed.
constexpr std::chrono::milliseconds kClosingMessageWait{3000};

class ScreenExchange final : public LinkHost, public ExchangeView {
 public:
  ScreenExchange(Program& p, Transfer t) : p_(p), transfer_(t) {}

  // LinkHost: the handler in force decides; a failure that abandons the
  // exchange leaves the port's account for the exit.
  void portFailed(const Failure& f, const std::string& note) override;
  [[noreturn]] void portUnavailable(const Failure& f, const std::string& why) override;
  std::chrono::microseconds whileWaiting() override;
  void readKeys(bool escAbandons) override;
  void breakAsSignal(bool on) override;
  void portClosed() override;

  // ExchangeView: "ESTE RADIO NAO E COMPATIVEL ...", the address reached
  // on row 12 (column 46 programming, 35 reading), the radio's message at
  // the cursor.
  void incompatibleRadio() override;
  void callUnanswered() override;
  void progress(int address) override;
  void radioError(std::string_view message) override;

 private:
  Program& p_;
  Transfer transfer_;
};

// The instruction screen and its wait for a key (cable_instructions.h).
void cableInstructions(Console& con, Transfer t, int variant);

// "... executado" at (13, 33), the port closed, two beeps; the message
// stays until a key or kClosingMessageWait. A one-block radio that could
// not take the whole data set (`leftOut`) has what it kept and what it
// did not on rows 15 and 16, which stay until a key.
void finishTransfer(Console& con, Clock& clock, LinkPort& link, const LeftOutOfOneBlock* leftOut = nullptr);

// A transfer cut short by the break key: `note` goes out once the program
// has ended, after the final screen's rows (how far the transfer got).
void noteInterruptedTransfer(Program& p, const char* note);

}  // namespace trp520

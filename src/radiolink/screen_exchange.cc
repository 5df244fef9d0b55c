#include "radiolink/screen_exchange.h"

#include "codec/keys.h"
#include "console/prompts.h"
#include "dataset/number_format.h"
#include "program/program.h"
#include "program/run_error.h"

namespace trp520 {

void ScreenExchange::portFailed(const Failure& f, const std::string& note) {
  // The port's own account goes out after the program ends, but only for
  // a failure that abandons the exchange with "Erro n na linha m".
  try {
    p_.fail(f);
  } catch (const StepFailed&) {
    p_.noteForExit(note);
    throw;
  }
}

void ScreenExchange::portUnavailable(const Failure& f, const std::string& why) {
  p_.noteForExit(why);
  p_.failUnskippable(f);
}

std::chrono::microseconds ScreenExchange::whileWaiting() { return p_.con.refresh(); }

void ScreenExchange::readKeys(bool escAbandons) {
  // Keys typed while the radio is called are read and dropped (the break
  // key throws from inside the console).
  while (auto k = p_.con.pollKey()) {
    if (escAbandons && k->size() == 1 && (*k)[0] == keys::kEsc) throw ExchangeAbandoned{};
  }
}

void ScreenExchange::breakAsSignal(bool on) { p_.con.terminal().setBreakSignal(on); }

// Keys typed while the transfer ran were not read: they belong to no
// screen of what follows.
void ScreenExchange::portClosed() { p_.con.terminal().dropTypeAhead(); }

void ScreenExchange::incompatibleRadio() {
  p_.con.clear();
  p_.con.writeAt(12, 15, "ESTE RADIO NAO E COMPATIVEL COM O PROGRAMA DO TR 520/510");
  waitOptionIgnored(p_.con);
}

void ScreenExchange::callUnanswered() { p_.con.refresh(); }

void ScreenExchange::progress(int address) {
  // A number with its blanks, mirrored at most every few tens of
  // milliseconds.
  p_.con.writeAt(12, transfer_ == Transfer::Programming ? 46 : 35, formatPlain(address));
  p_.con.refresh();
}

void ScreenExchange::radioError(std::string_view message) { p_.con.writeLine(message); }

void cableInstructions(Console& con, Transfer t, int variant) {
  con.clear();
  for (const CableLine& line : cableInstructionLines(t, variant)) {
    con.writeAt(line.row, line.col, line.text);
    if (line.waitsForKey) con.waitKey();
  }
}

void finishTransfer(Console& con, Clock& clock, LinkPort& link, const LeftOutOfOneBlock* leftOut) {
  con.writeAt(13, 33, "... executado");
  if (leftOut != nullptr) {
    con.at(15, 19);
    con.writeIn(Colour::Blink, leftOut->kept + ";");
    con.at(16, 19);
    con.writeIn(Colour::Blink, leftOut->lost);
    con.writeAt(18, 19, "Digitar qualquer tecla para continuar ... ");
  }
  link.close();
  con.show();
  con.beep();
  clock.pause(kBeepPause);
  con.beep();
  // Long enough to be read; a key goes on at once (and is used up). What
  // the radio left out is read before anything else is done.
  if (leftOut != nullptr)
    con.waitKey();
  else
    con.waitKeyFor(kClosingMessageWait);
}

void noteInterruptedTransfer(Program& p, const char* note) {
  p.noteForExit(note);
  p.keepFinalScreen = true;
}

}  // namespace trp520

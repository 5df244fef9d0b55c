// What an exchange with the radio shows while it runs, apart from the
// protocol itself: the screens draw it at its places ("R" and "T"), the
// commands print it as lines and a progress bar (trp520 read, program).
// The protocol steps (exchange.h, transfer_steps.h) call it; they know
// no screen.
#pragma once

#include <string_view>

namespace trp520 {

class ExchangeView {
 public:
  virtual ~ExchangeView() = default;
  // The radio answered "5" to the call: this program does not suit it.
  // The port is closed already.
  virtual void incompatibleRadio() = 0;
  // A call got no usable answer; the next one follows after a pause.
  virtual void callUnanswered() {}
  // The transfer reached byte `address` (0..1279): programming, the
  // record that starts there is about to go; reading, the byte there is
  // about to be echoed. So `address` bytes are done.
  virtual void progress(int address) = 0;
  // The radio reported an error during the transfer: "Erro de
  // comunicacao", "Erro de consistencia de dados", "Erro de leitura" or
  // "Erro de programacao". The port is closed next.
  virtual void radioError(std::string_view message) = 0;
};

}  // namespace trp520

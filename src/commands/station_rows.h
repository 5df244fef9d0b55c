// The status rows of a programming station on a terminal: one row per
// port (the port, its radio's label, what it is doing, a bar and the
// count of radios done), each fitting the terminal's width. Pure.
#pragma once

#include <string>
#include <string_view>

namespace trp520::commands {

enum class PortState {
  Calling,      // "chamando": waiting for a radio to answer
  Programming,  // "programando"
  Checking,     // "conferindo": the read-back of --verify
  Reading,      // "lendo"
  Keeping,      // "guardando": the read of --keep-old
  Restarting,   // "religar": waiting for the radio to be switched off and on again
  Leaving,      // "retirar": waiting for the radio done to be taken away
  Done,         // "pronto"
  Failed,       // "falhou"
  Stopped,      // "parado": Ctrl+C
};

// The state in the technician's word.
std::string_view stateWord(PortState s);
// The state a transfer's progress label means ("Programando", "Conferindo",
// "Lendo", "Guardando").
PortState stateOfTransfer(std::string_view label);

struct PortRow {
  std::string port, label;
  PortState state = PortState::Calling;
  int done = 0, total = 0;  // bytes of the transfer under way (total 0: none)
  int radios = 0;           // radios done on this port so far
};

// The row, its port and label padded to `portWidth` and `labelWidth`
// (the widest of the station, so the rows line up), in no more than
// `columns` - 1 characters (0: not known): a narrower terminal gets a
// shorter bar, then none, then the row cut.
std::string statusRow(const PortRow& row, std::size_t portWidth, std::size_t labelWidth, int columns);

// How many characters `text` (UTF-8) takes on a terminal: one per code
// point.
std::size_t shownWidth(std::string_view text);

}  // namespace trp520::commands

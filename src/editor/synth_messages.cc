#include "editor/synth_messages.h"

#include <string>

#include "program/program.h"

namespace trp520 {

void showDividerWarnings(Console& con, const DividerCheck& check) {
  con.at(22, 4);
  if (!check.oscillatorOk) {
    con.writeIn(Colour::Blink, "Verificar dados de Oscilador de Ref. e Frequencias.");
  } else {
    con.write(std::string(52, ' '));
    con.endLine();
  }
  if (!check.ifOk) {
    con.at(23, 4);
    con.colour(Colour::Blink);
    con.write("Verificar dados de F.I. e Oscilador de Ref.");
    con.endLine();
    con.colour(Colour::Normal);
  } else {
    con.at(23, 1);
    con.write(std::string(52, ' '));
    con.endLine();
  }
}

void showRow11(Console& con, Row11 row11) {
  if (row11 == Row11::Untouched) return;
  con.at(11, 1);
  con.write(row11 == Row11::Overflow ? "n>1023" : "      ");
  con.endLine();
}

void refreshControlValues(Program& p) {
  loadControlValues(p.state.mem, p.state.control);
  showDividerWarnings(p.con, computeReferenceDividers(p.state.referenceGroup, p.state.control));
}

bool encodeFrequencyOnScreen(Program& p, int index, double mhz) {
  EncodeResult r = encodeFrequency(p.state.mem, p.state.control, p.state.referenceGroup, index, mhz);
  showRow11(p.con, r.row11);
  if (!r.accepted) p.con.beep();
  return r.accepted;
}

double decodeFrequency(const Program& p, int index) {
  return decodeFrequency(p.state.mem, p.state.control, index);
}

}  // namespace trp520

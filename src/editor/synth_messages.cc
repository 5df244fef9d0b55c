/*
 * Puts the synthesizer's results on fixed screen rows, writing blanks where there is nothing to
 * report so that a row does not keep its earlier note.
 */
#include "editor/synth_messages.h"

#include <string>

#include "program/program_state.h"

namespace trp520 {

void showDividerWarnings(Console& con, const DividerCheck& check) {
  con.at(22, 4);
  if (!check.oscillatorOk) {
    con.writeIn(Colour::Blink, kOscillatorCheckWarning);
  } else {
    con.write(std::string(52, ' '));
    con.endLine();
  }
  if (!check.ifOk) {
    con.at(23, 4);
    // Stays in force for later writes, hence the return to Normal below.
    con.colour(Colour::Blink);
    con.write(kIfCheckWarning);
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
  // Both texts are six characters wide, so the blanks cover the note exactly.
  con.write(row11 == Row11::Overflow ? "n>1023" : "      ");
  con.endLine();
}

void refreshControlValues(Console& con, DataSetState& data) {
  // Must come first: the dividers are computed from data.control.
  loadControlValues(data.mem, data.control);
  showDividerWarnings(con, computeReferenceDividers(data.referenceGroup, data.control));
}

bool encodeFrequencyOnScreen(Console& con, DataSetState& data, int index, double mhz) {
  const EncodeResult r = encodeFrequency(data.mem, data.control, data.referenceGroup, index, mhz);
  // Row 11 is updated even when the frequency is refused.
  showRow11(con, r.row11);
  if (!r.accepted) con.beep();
  return r.accepted;
}

}  // namespace trp520

/*
 * Shows the radio's control data as five fields and lets the user step through them and change the
 * value under the cursor. One loop does both jobs: it draws fields in turn until it reaches
 * nav.currentField, then waits for a key there. A change goes straight into p.state, and the next
 * pass redraws the field from it, so leaving the screen has nothing to commit.
 */
#include "editor/control_data_screen.h"

#include <string>

#include "console/field_navigator.h"
#include "datamemory/layout.h"
#include "datamemory/selector_pair.h"
#include "dataset/control_fields.h"
#include "editor/file_banner.h"
#include "editor/synth_messages.h"
#include "program/program.h"

namespace trp520 {
namespace {

constexpr int kFirstField = 3;
constexpr int kLastField = 7;

// The row of each field (field 3 also uses the row below it).
constexpr int rowOf(int field) { return field == 3 ? 9 : 12 + 2 * (field - 4); }

void drawField(Program& p, int field) {
  Console& con = p.con;
  const auto& s = p.state;
  switch (field) {
    case 3: {
      // Group 1 shows references 1 to 4, group 5 shows 5 to 8, two on a row.
      const int g = s.referenceGroup;
      con.writeAt(9, 4, "Freqs. de Referencia:");
      con.writeAt(9, 29, referenceFrequencyText(g) + referenceFrequencyText(g + 1));
      con.writeAt(10, 29, referenceFrequencyText(g + 2) + referenceFrequencyText(g + 3));
      break;
    }
    case 4: con.writeAt(12, 4, "Oscilador de Referencia: " + controlFieldText(s, ControlField::ReferenceOscillator)); break;
    case 5: con.writeAt(14, 4, "Pre-scaler:              " + controlFieldText(s, ControlField::Prescaler)); break;
    case 6: con.writeAt(16, 4, "FI do Receptor:          " + controlFieldText(s, ControlField::ReceiverIf)); break;
    case 7: con.writeAt(18, 4, "Multiplicador do VCO:    " + controlFieldText(s, ControlField::VcoMultiplier)); break;
    default: break;
  }
}

// The change of "T" (and "I", "R", "C") on `field`; drawing starts again
// from the same field.
void changeField(Program& p, int field) {
  auto& s = p.state;
  switch (field) {
    case 3:
      // The group toggles between the UHF (1) and VHF (5) references.
      s.referenceGroup += 4;
      // From 1 the group goes to 5; from 5 it reaches 9 and returns to 1.
      if (s.referenceGroup > 5) s.referenceGroup = 1;
      refreshControlValues(p.con, p.state);
      break;
    case 4:
      // Oscillator and pre-scaler share this word: a step of 1 moves the first, a step of 16 the
      // second.
      stepSelectorPair(s.mem, layout::kOscPrescaler, 1);
      refreshControlValues(p.con, p.state);
      break;
    case 5:
      // The dividers depend on the group and the oscillator only: the
      // warnings on rows 22 and 23 stay as they are.
      stepSelectorPair(s.mem, layout::kOscPrescaler, 16);
      loadControlValues(s.mem, s.control);
      break;
    case 6:
      stepSelectorPair(s.mem, layout::kIfMultiplier, 1);
      loadControlValues(s.mem, s.control);
      break;
    case 7:
      stepSelectorPair(s.mem, layout::kIfMultiplier, 16);
      break;
    default:
      break;
  }
}

}  // namespace

Next controlDataScreen(Program& p) {
  Console& con = p.con;
  NavigatorState& nav = p.state.nav;
  nav.lastField = kLastField;
  // No field has number 0, so the first pass draws them all without stopping for a key.
  nav.currentField = 0;
  fileBanner(p.con, p.state);
  con.writeAt(6, 10, "--- Tipo do Radio ---");
  con.writeAt(6, 62, "< ");
  con.writeIn(Colour::Bright, "CONTROLES");
  con.write(" >");
  drawKeyLegend(con);

  int field = kFirstField;
  for (;;) {
    drawField(p, field);
    // End of the first pass: with field 7 drawn, the target becomes 3, the test below wraps to
    // field 3, and the cursor stops there after drawing it once more.
    if (field == kLastField && nav.currentField == 0) nav.currentField = kFirstField;
    if (nav.currentField != field) {
      field = field == kLastField ? kFirstField : field + 1;
      continue;
    }
    // Must agree with the rows in drawField: field 6 gives 12 + 2 * 2 = 16.
    con.at(rowOf(field), 1);
    switch (readNavKey(con, nav)) {
      case NavAction::NextScreen: return Next::HeaderScreen;
      case NavAction::MainMenu: return Next::MainMenu;
      case NavAction::Previous:
      // Jumping straight to the new current field redraws that one alone, without walking through
      // those between.
      case NavAction::NextField: field = nav.currentField; break;
      default: changeField(p, field); break;
    }
  }
}

}  // namespace trp520

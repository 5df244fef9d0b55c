#include "editor/radio_parameters_screen.h"

#include <string>

#include "console/field_navigator.h"
#include "datamemory/layout.h"
#include "dataset/number_reading.h"
#include "dataset/radio_fields.h"
#include "editor/file_banner.h"
#include "program/program.h"

namespace trp520 {
namespace {

using namespace layout;

constexpr int kFieldRowOffset = 5;  // field n is on row n + 5
constexpr int kLabelColumn = 4;

int rowOf(int field) { return field + kFieldRowOffset; }
int nextField(int field) { return field == kLastRadioField ? kFirstRadioField : field + 1; }
int previousField(int field) { return field == kFirstRadioField ? kLastRadioField : field - 1; }

// The field at `number` from the model: what drawing it forces, its label
// and value, and the stop marker when it can be changed.
void drawField(Program& p, int number) {
  auto& s = p.state;
  normaliseRadioFieldNumber(s, number);
  const RadioField f = radioFieldAt(s, number);
  p.con.write(radioFieldLabel(f));
  p.con.write(radioFieldText(s, f));
  if (radioFieldState(s, f).applies) s.nav.lastKey = NavKey::Stop;
  // Row 24 must not scroll the screen.
  if (number != kLastRadioField) p.con.endLine();
}

void toggleBit(Program& p, int word, int b) { setBit(p.state.mem, word, b, bit(p.state.mem, word, b) ? 0 : 1); }

// Asks on the field's row until the entry is acceptable; an empty line
// leaves the channel as it was.
void enterPriorityChannel(Program& p, int field) {
  auto& s = p.state;
  const bool first = field == 9;
  const int word = first ? kPriority1 : kPriority2;
  const PriorityChannels priority = priorityChannels(s);
  const int other = first ? priority.second : priority.first;
  const int row = rowOf(field);
  for (;;) {
    p.con.writeAt(row, 25, std::string(25, ' '));
    p.con.at(row, 27);
    const std::string typed = p.con.fieldLineInput("? ");
    if (typed.empty()) return;
    const long long v = roundHalfEven(readNumber(typed));
    if (!priorityChannelAllowed(v, s.channelCount)) continue;
    const int channel = static_cast<int>(v);
    if (!priorityChannelsAllowed(channel, other)) continue;
    s.mem[word] = static_cast<Word>(channel);
    return;
  }
}

// Changes the current field and returns the field from which the ring is
// drawn again, so every field whose rules depend on the change is redrawn.
int changeField(Program& p, int field) {
  auto& m = p.state.mem;
  const bool remote = isRemote(m);
  switch (field) {
    case 3: set(m, kTxTimerCode, steppedTimerCode(get(m, kTxTimerCode))); return 3;
    case 5:
      if (remote) { toggleBit(p, kRadioOptions, kBitKeyP1); return 5; }
      stepOptionKey(m, 1);
      return 7;
    case 6:
      if (remote) { toggleBit(p, kRadioOptions, kBitKeyP2); return 6; }
      stepOptionKey(m, 16);
      return 7;
    case 7: toggleBit(p, kRadioOptions, kBitGroupScan); return 7;
    case 8: toggleBit(p, kScanBeepOptions, kBitPriorityCpScan); return 9;
    case 9:
    case 10: enterPriorityChannel(p, field); return 12;
    case 11: toggleBit(p, kScanBeepOptions, kBitKeyBeep); return 11;
    case 12: toggleBit(p, kScanBeepOptions, kBitPriorityBeep); return 12;
    case 13: toggleBit(p, kScanBeepOptions, kBitOpenChannelTxScan); return 14;  // 14..16, then 13
    case 14: toggleBit(p, kRadioOptions, kBitApfBeep); return 14;
    case 15: toggleBit(p, kScanBeepOptions, kBitTxSelected); return 15;
    case 16: toggleBit(p, kScanBeepOptions, kBitStopScanMic); return 16;
    case 17: toggleBit(p, kScanBeepOptions, kBitStoreExclusion); return 17;
    case 18: set(m, kRxDelayCode, steppedDelayCode(get(m, kRxDelayCode))); return 18;
    case 19: toggleBit(p, kScanBeepOptions, kBitReturnAfterTx); return 19;
    default: return field;  // field 4 is never current
  }
}

void drawFrame(Program& p) {
  p.con.writeAt(6, 10, "--- Parametros do Radio ---");
  p.con.writeAt(6, 62, "< ");
  p.con.writeIn(Colour::Bright, "CONTROLES");
  p.con.write(" >");
  drawKeyLegend(p.con);
}

}  // namespace

Next radioParametersScreen(Program& p) {
  auto& nav = p.state.nav;
  fileBanner(p.con, p.state);
  nav.lastField = kLastRadioField;
  nav.currentField = 0;
  drawFrame(p);

  // The ring of fields: draw the field; if it is current, wait for an
  // action. The first pass draws every row and leaves the arrow on field 3.
  int field = kFirstRadioField;
  for (;;) {
    p.con.at(rowOf(field), kLabelColumn);
    drawField(p, field);
    // After a change of field 13 only fields 14 to 16 depend on it.
    if (field == 16 && nav.currentField == 13) {
      field = 13;
      continue;
    }
    if (field == kLastRadioField && nav.currentField == 0) nav.currentField = kFirstRadioField;
    if (nav.currentField != field) {
      field = nextField(field);
      continue;
    }
    p.con.at(rowOf(field), 1);
    const bool alwaysEditable = field == 3 || field == 11;
    const NavAction action = alwaysEditable ? readNavKey(p.con, nav) : replayNavKey(p.con, nav);
    switch (action) {
      case NavAction::NextScreen: return Next::ChannelParameters;
      case NavAction::MainMenu: return Next::MainMenu;
      case NavAction::Previous: field = previousField(field); break;
      case NavAction::NextField: field = nextField(field); break;
      default: field = changeField(p, field); break;  // "T", "I", "R" and "C" alike
    }
  }
}

}  // namespace trp520

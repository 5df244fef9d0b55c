#include "editor/radio_parameters_screen.h"

#include <string>

#include "console/field_navigator.h"
#include "dataset/number_reading.h"
#include "datamemory/layout.h"
#include "datamemory/selector_pair.h"
#include "editor/file_banner.h"
#include "editor/radio_field_renderers.h"
#include "program/program.h"

namespace trp520 {
namespace {

using namespace layout;

constexpr int kFieldRowOffset = 5;  // field n is on row n + 5
constexpr int kLabelColumn = 4;
constexpr int kLongestTimerCode = 7;
constexpr int kLongestDelayCode = 7;

int rowOf(int field) { return field + kFieldRowOffset; }
int nextField(int field) { return field == kLastRadioField ? kFirstRadioField : field + 1; }
int previousField(int field) { return field == kFirstRadioField ? kLastRadioField : field - 1; }

// Two keys may share only "desabilitado", and an exclusion key needs a
// scan key on the other key.
bool optionKeysAllowed(int k1, int k2) {
  if (k1 == k2 && k1 < kKeyDisabled) return false;
  if (k1 == kKeyExclusion && k2 != kKeyScan) return false;
  if (k2 == kKeyExclusion && k1 != kKeyScan) return false;
  return true;
}

// Steps one option key (1: key 1, 16: key 2) until the pair is allowed;
// the later fields read the new codes from the working values. For every
// code of the other key some code of the stepped key is allowed, so this
// ends within one turn of the six codes.
void stepOptionKey(Program& p, int step) {
  auto& r = p.state.radio;
  do {
    auto [low, high] = stepSelectorPair(p.state.mem, kOptionKeys, step);
    r.k1 = low;
    r.k2 = high;
  } while (!optionKeysAllowed(r.k1, r.k2));
}

void toggleBit(Program& p, int word, int b) {
  auto& bits = p.state.optionBits;
  const auto i = static_cast<std::size_t>(b);
  bits.value[i] = bits.value[i] ? 0 : 1;
  bits.word[i] = word;
  setBit(p.state.mem, word, b, bits.value[i]);
}

void nextTimerCode(Program& p) {
  int code = p.state.radio.timerCode + 1;
  if (code > kLongestTimerCode) code = 1;
  set(p.state.mem, kTxTimerCode, code);
}

void nextDelayCode(Program& p) {
  auto& s = p.state;
  int t = s.radio.delayCode + 1;
  if (t > kLongestDelayCode) t = 0;
  set(s.mem, kRxDelayCode, t);
}

bool acceptablePriorityChannel(long long v, int channelCount) {
  return v == kNoPriorityChannel || (v >= 1 && v <= channelCount) || v == kPriorityChannelKey;
}

// Asks on the field's row until the entry is acceptable; an empty line
// leaves the channel as it was. The two priority channels must differ
// unless both are "nenhum".
void enterPriorityChannel(Program& p, int field) {
  auto& s = p.state;
  const bool first = field == 9;
  const int word = first ? kPriority1 : kPriority2;
  const int other = first ? s.radio.p2 : s.radio.p1;
  const int row = rowOf(field);
  for (;;) {
    p.con.writeAt(row, 25, std::string(25, ' '));
    p.con.at(row, 27);
    const std::string typed = p.con.fieldLineInput("? ");
    if (typed.empty()) return;
    const long long v = roundHalfEven(readNumber(typed));
    if (!acceptablePriorityChannel(v, s.channelCount)) continue;
    const int channel = static_cast<int>(v);
    if (channel != kNoPriorityChannel && channel == other) continue;
    (first ? s.radio.p1 : s.radio.p2) = channel;
    s.mem[word] = static_cast<Word>(channel);
    return;
  }
}

// Changes the current field and returns the field from which the ring is
// drawn again, so every field whose rules depend on the change is redrawn.
int changeField(Program& p, int field) {
  const bool remote = isRemote(p.state.mem);
  switch (field) {
    case 3: nextTimerCode(p); return 3;
    case 5:
      if (remote) { toggleBit(p, kRadioOptions, kBitKeyP1); return 5; }
      stepOptionKey(p, 1);
      return 7;
    case 6:
      if (remote) { toggleBit(p, kRadioOptions, kBitKeyP2); return 6; }
      stepOptionKey(p, 16);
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
    case 18: nextDelayCode(p); return 18;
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
    renderRadioField(fieldRendering(p), field);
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

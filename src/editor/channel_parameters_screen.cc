#include "editor/channel_parameters_screen.h"

#include <optional>
#include <string>
#include <utility>

#include "console/field_navigator.h"
#include "datamemory/layout.h"
#include "dataset/channel_fields.h"
#include "dataset/field_descriptions.h"
#include "dataset/fields.h"
#include "dataset/number_reading.h"
#include "editor/cp_entries.h"
#include "editor/synth_messages.h"
#include "program/program.h"

namespace trp520 {
namespace {

using F = ChannelField;

// One field of the screen: where its label goes.
struct FieldInfo {
  int row;
  int col;
  const char* label;
};

// Indexed by field number; 0..2 unused.
constexpr FieldInfo kFields[fieldNumber(kLastChannelField) + 1] = {
    {0, 0, ""},
    {0, 0, ""},
    {0, 0, ""},
    {6, 1, "     --- Parametros do Canal "},        // Number
    {9, 6, "Frequencia RX:    "},                   // RxFrequency
    {10, 3, "+* Frequencia TX:    "},               // TxFrequency
    {12, 3, "@  Modo CP RX:            "},          // RxCpMode
    {13, 6, "Codigo CP RX:          "},             // RxCpCode
    {14, 3, "@* Modo CP TX:            "},          // TxCpMode
    {15, 4, "* Codigo CP TX:          "},           // TxCpCode
    {16, 6, "Brst rev TX:           "},             // BurstReverse
    {18, 6, "Excl canal varr:       "},             // ScanExclusion
    {20, 6, "TX D/O:                "},             // TxDo
    {21, 6, "TX H/CP:               "},             // TxHcp
    {22, 6, "Des monitor Mic/FG:    "},             // MonitorDisable
    {24, 6, "Alarme Externo:        "},             // ExternalAlarm
};

const FieldInfo& info(ChannelField f) { return kFields[fieldNumber(f)]; }
int rowOf(ChannelField f) { return info(f).row; }

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class ChannelScreen {
 public:
  explicit ChannelScreen(Program& p) : p_(p), st_(p.state), ch_(p.state.channel), nav_(p.state.nav) {}

  Next run();

 private:
  void enter();
  void drawField(ChannelField field);
  ChannelField successor(ChannelField field) const;
  // The change code of the current field; the next field to draw, or
  // where to leave for.
  struct Outcome {
    ChannelField field = kFirstChannelField;
    std::optional<Next> leave;
  };
  Outcome change(ChannelField field, NavAction action);
  Outcome channelNumberEntry();
  void frequencyInput(int row, int index);
  void toggle(ChannelField field);
  Outcome afterFrequency(double& shown, ChannelField field);
  bool isCurrent(ChannelField field) const { return nav_.currentField == fieldNumber(field); }
  void changeMode(Direction d, NavAction action);

  Program& p_;
  ProgramState& st_;
  ChannelWorking& ch_;
  NavigatorState& nav_;
};

void ChannelScreen::enter() {
  Console& con = p_.con;
  nav_.lastField = fieldNumber(kLastChannelField);
  nav_.currentField = 0;
  ch_.currentChannel = 1;
  con.writeAt(15, 59, "*(");
  con.writeIn(Colour::Bright, "I");
  con.write(")gual a RX");
  con.writeAt(16, 59, "+(");
  con.writeIn(Colour::Bright, "R");
  con.write(st_.radioTypeChoice == RadioTypeChoice::Uhf ? ")X - 5.0MHz" : ")X - 4.6MHz");
  con.writeAt(17, 59, "@(");
  con.writeIn(Colour::Bright, "C");
  con.write(")om modo CP");
  con.writeAt(20, 68, "o Canal");
  for (int row = 8; row <= 23; ++row) con.writeAt(row, 1, blanks(57));
  con.writeAt(24, 1, blanks(52));
}

// The field from the model: what drawing it forces, its value and what
// follows it on the row, and the stop marker when it can be changed.
void ChannelScreen::drawField(ChannelField field) {
  Console& con = p_.con;
  const FieldInfo& place = info(field);
  const int k = ch_.currentChannel;
  con.writeAt(place.row, place.col, place.label);
  normaliseChannelField(st_, k, field);
  con.write(channelFieldText(st_, k, field, ValueForm::Screen));
  switch (field) {
    case F::Number: con.write(" --- "); return;
    // The frequency's text holds the blanks after it; its line ends here.
    case F::RxFrequency:
      con.endLine();
      ch_.workFrequency = ch_.rxFrequency = channelFrequency(st_, k, Direction::Rx);
      return;
    case F::TxFrequency:
      con.endLine();
      ch_.workFrequency = ch_.txFrequency = channelFrequency(st_, k, Direction::Tx);
      return;
    default: break;
  }
  if (channelFieldState(st_, k, field).applies) {
    nav_.lastKey = NavKey::Stop;
    // A code entry starts from the code as shown.
    if (field == F::RxCpCode || field == F::TxCpCode) {
      const cp::CpCodeValue v = cp::decodeCpCode(st_.mem, k, field == F::RxCpCode ? Direction::Rx : Direction::Tx);
      st_.cp.cpMode = v.mode;
      st_.cp.cpCode = v.value;
    }
  }
  con.write(channelFieldNote(st_, k, field));
  // Rows 22 and 24 keep the cursor on the row: no scrolling at the bottom.
  if (place.row != 22 && place.row != 24) con.endLine();
}

// The field drawn after `field` when `field` is not the current one.
ChannelField ChannelScreen::successor(ChannelField field) const {
  switch (field) {
    case F::RxCpCode: return isCurrent(F::RxCpMode) ? F::RxCpMode : F::TxCpMode;
    case F::BurstReverse: return isCurrent(F::TxCpMode) || isCurrent(F::TxCpCode) ? F::TxCpMode : F::ScanExclusion;
    case F::MonitorDisable:
      if (isCurrent(F::TxDo)) return F::TxDo;
      if (isCurrent(F::TxHcp)) return F::TxHcp;
      return F::ExternalAlarm;
    case kLastChannelField: return kFirstChannelField;
    default: return channelField(fieldNumber(field) + 1);
  }
}

// Asks until the answer is a frequency the radio takes, 0 (no frequency)
// or empty. Enter keeps what the channel holds, even after a refused
// answer or shortcut; text that is not a number is refused like a
// frequency outside the bands, never read as 0.
void ChannelScreen::frequencyInput(int row, int index) {
  Console& con = p_.con;
  for (;;) {
    con.writeAt(row, 23, blanks(18));
    con.at(row, 27);
    const std::string answer = con.fieldItemInput("? ");
    if (answer.empty()) {
      ch_.workFrequency = decodeFrequency(st_.mem, st_.control, index);
      showRow11(con, Row11::Blank);  // a refusal's "n>1023" is over
      return;
    }
    if (const std::optional<double> typed = parseNumber(answer)) {
      ch_.workFrequency = *typed;
      if (encodeFrequencyOnScreen(p_.con, st_, index, *typed)) return;
    } else {
      con.beep();
    }
    if (nav_.lastKey == NavKey::LetterR) nav_.lastKey = NavKey::Stop;
  }
}

ChannelScreen::Outcome ChannelScreen::channelNumberEntry() {
  Console& con = p_.con;
  con.writeAt(rowOf(F::Number), 29, "   ");
  con.at(rowOf(F::Number), 30);
  const std::string answer = con.fieldLineInput("? ");
  if (answer.empty()) return {F::Number, std::nullopt};
  const long long n = roundHalfEven(readNumber(answer));
  if (n == 0) return {F::Number, Next::RadioParameters};
  if (n >= 1 && n <= st_.channelCount) ch_.currentChannel = static_cast<int>(n);
  nav_.currentField = 0;
  return {F::Number, std::nullopt};
}

// REQUIRES: `field` is one of the six option fields.
void ChannelScreen::toggle(ChannelField field) {
  const FieldDescription& d = describe(field);
  const int word = cp::signallingIndex(ch_.currentChannel, d.half);
  layout::setBit(st_.mem, word, d.storage.lowBit, layout::bit(st_.mem, word, d.storage.lowBit) ? 0 : 1);
}

// A frequency appearing or going away changes which fields below apply:
// draw them all again.
ChannelScreen::Outcome ChannelScreen::afterFrequency(double& shown, ChannelField field) {
  if (shown == 0 || ch_.workFrequency == 0) {
    shown = ch_.workFrequency;
    return {F::RxCpMode, std::nullopt};
  }
  return {field, std::nullopt};
}

// "C" jumps to the next group of modes; the other keys step inside it.
void ChannelScreen::changeMode(Direction d, NavAction action) {
  if (action == NavAction::LetterC) {
    // A remote radio has no external signalling: the jump is refused.
    if (!cp::jumpCpModeGroup(st_.mem, ch_.currentChannel, d)) p_.con.beep();
  } else {
    cp::stepCpMode(st_.mem, ch_.currentChannel, d);
  }
}

ChannelScreen::Outcome ChannelScreen::change(ChannelField field, NavAction action) {
  const int k = ch_.currentChannel;
  const bool changeKey = action == NavAction::Change;
  switch (field) {
    case F::Number:
      if (changeKey) return channelNumberEntry();
      return {F::Number, std::nullopt};
    case F::RxFrequency: {
      if (changeKey) {
        frequencyInput(rowOf(F::RxFrequency), layout::rxBase(k));
      } else {
        p_.con.beep();
      }
      return afterFrequency(ch_.rxFrequency, F::RxFrequency);
    }
    case F::TxFrequency: {
      if (changeKey) {
        frequencyInput(rowOf(F::TxFrequency), layout::txBase(k));
      } else {
        if (action == NavAction::LetterI) {
          ch_.workFrequency = ch_.rxFrequency;
        } else if (action == NavAction::LetterR) {
          if (st_.radioTypeChoice == RadioTypeChoice::Uhf) ch_.workFrequency = ch_.rxFrequency - 5.0;
          if (st_.radioTypeChoice == RadioTypeChoice::Vhf) ch_.workFrequency = ch_.rxFrequency - 4.6;
        }
        // "C" (and "R" of a non-standard or unknown radio type) encode the TX
        // frequency again.
        if (!encodeFrequencyOnScreen(p_.con, st_, layout::txBase(k), ch_.workFrequency))
          frequencyInput(rowOf(F::TxFrequency), layout::txBase(k));
      }
      return afterFrequency(ch_.txFrequency, F::TxFrequency);
    }
    case F::RxCpMode:
      changeMode(Direction::Rx, action);
      return {F::RxCpCode, std::nullopt};
    case F::RxCpCode:
      if (changeKey) {
        cp::codeInput(p_.con, st_.mem, st_, Direction::Rx, rowOf(F::RxCpCode));
      } else {
        p_.con.beep();
      }
      return {F::RxCpCode, std::nullopt};
    case F::TxCpMode:
      if (action == NavAction::LetterI) {
        cp::copyRxSignalling(p_.con, st_.mem, st_, rowOf(F::TxCpMode));
        return {isCurrent(F::TxCpCode) ? F::BurstReverse : F::TxCpMode, std::nullopt};
      }
      changeMode(Direction::Tx, action);
      return {F::TxCpCode, std::nullopt};
    case F::TxCpCode:
      if (changeKey) {
        cp::codeInput(p_.con, st_.mem, st_, Direction::Tx, rowOf(F::TxCpCode));
      } else if (action == NavAction::LetterI) {
        cp::copyRxCode(p_.con, st_.mem, st_, rowOf(F::TxCpCode));
      }
      return {F::BurstReverse, std::nullopt};
    default:  // the option fields
      toggle(field);
      if (field == F::TxDo) return {F::TxHcp, std::nullopt};
      if (field == F::TxHcp) return {F::MonitorDisable, std::nullopt};
      return {field, std::nullopt};
  }
}

Next ChannelScreen::run() {
  enter();
  ChannelField field = kFirstChannelField;
  for (;;) {
    // A field that can be not applicable shows whether it applies by
    // writing the stop marker. Watch for it on the current field alone, so
    // that a stale marker (or a change key) left from earlier in the pass
    // can never stop the arrow on a field that does not apply, nor replay
    // the change there for ever (the cursor placed by "I" on scan
    // exclusion of a channel without RX).
    const bool watch = isCurrent(field) && field > F::TxFrequency;
    NavKey travel = NavKey::None;
    if (watch) travel = std::exchange(nav_.lastKey, NavKey::None);
    drawField(field);
    if (watch && nav_.lastKey == NavKey::None) nav_.lastKey = travel == NavKey::Up ? NavKey::Up : NavKey::Down;
    if (field == kLastChannelField && nav_.currentField == 0) nav_.currentField = fieldNumber(kFirstChannelField);
    if (!isCurrent(field)) {
      field = successor(field);
      continue;
    }
    p_.con.at(rowOf(field), 1);
    NavAction action;
    if (field <= F::TxFrequency) {
      action = readNavKey(p_.con, nav_);
    } else {
      // A field that does not apply left lastKey alone: the replayed "S" or
      // "D" passes over it in the direction of travel.
      action = replayNavKey(p_.con, nav_);
    }
    switch (action) {
      case NavAction::NextScreen:
        if (++ch_.currentChannel > st_.channelCount) return Next::HeaderScreen;
        nav_.currentField = 0;
        field = kFirstChannelField;
        break;
      case NavAction::MainMenu: return Next::MainMenu;
      case NavAction::Previous:
      case NavAction::NextField: field = channelField(nav_.currentField); break;
      default: {
        const Outcome o = change(field, action);
        if (o.leave) return *o.leave;
        field = o.field;
      }
    }
  }
}

}  // namespace

// The channel screen is entered from the radio parameters screen, which
// leaves the file banner, rows 1-7 and the key legend in place.
Next channelParametersScreen(Program& p) { return ChannelScreen(p).run(); }

}  // namespace trp520

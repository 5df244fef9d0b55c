#include "editor/channel_parameters_screen.h"

#include <optional>
#include <string>
#include <utility>

#include "console/field_navigator.h"
#include "console/number_format.h"
#include "console/number_reading.h"
#include "datamemory/layout.h"
#include "editor/channel_renderers.h"
#include "editor/cp_signalling.h"
#include "editor/synth_messages.h"
#include "program/program.h"

namespace trp520 {
namespace {

constexpr int kFirstField = 3;
constexpr int kLastField = 15;

struct FieldPlace {
  int row;
  int col;
  const char* label;
};

// Indexed by field number; 0..2 unused.
constexpr FieldPlace kPlaces[kLastField + 1] = {
    {0, 0, ""},
    {0, 0, ""},
    {0, 0, ""},
    {6, 1, "     --- Parametros do Canal "},
    {9, 6, "Frequencia RX:    "},
    {10, 3, "+* Frequencia TX:    "},
    {12, 3, "@  Modo CP RX:            "},
    {13, 6, "Codigo CP RX:          "},
    {14, 3, "@* Modo CP TX:            "},
    {15, 4, "* Codigo CP TX:          "},
    {16, 6, "Brst rev TX:           "},
    {18, 6, "Excl canal varr:       "},
    {20, 6, "TX D/O:                "},
    {21, 6, "TX H/CP:               "},
    {22, 6, "Des monitor Mic/FG:    "},
    {24, 6, "Alarme Externo:        "},
};

// The signalling-word bit each option field shows (fields 10 to 15).
int optionFieldBit(int field) {
  switch (field) {
    case 10: return layout::kBitBurstReverse;
    case 11: return layout::kBitScanExclusion;
    case 12: return layout::kBitTxDo;
    case 13: return layout::kBitTxHcp;
    case 14: return layout::kBitMonitorDisable;
    default: return layout::kBitExternalAlarm;  // 15
  }
}

const char* const kNoRx = " s/ 1 canal de recepcao  ";
const char* const kNoTx = " s/ 1 canal de transmis.  ";
const char* const kRemote = " com TR 520/510 remoto   ";

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class ChannelScreen {
 public:
  explicit ChannelScreen(Program& p) : p_(p), st_(p.state), ch_(p.state.channel), nav_(p.state.nav) {}

  Next run();

 private:
  void enter();
  void drawField(int field);
  std::string textAfter(int field) const;
  int successor(int field);
  // The change code of the current field; the next field to draw, or
  // where to leave for.
  struct Outcome {
    int field = kFirstField;
    std::optional<Next> leave;
  };
  Outcome change(int field, int action);
  Outcome channelNumberEntry();
  void frequencyInput(int row, int index);
  void toggle(int field);
  Outcome afterFrequency(double& shown, int field);
  void changeMode(Direction d, int action);

  int txMode() const { return cp::cpModeOf(st_.mem, ch_.currentChannel, Direction::Tx); }
  int rxMode() const { return cp::cpModeOf(st_.mem, ch_.currentChannel, Direction::Rx); }
  bool remote() const { return layout::isRemote(st_.mem); }

  Program& p_;
  ProgramState& st_;
  ChannelWorking& ch_;
  NavigatorState& nav_;
};

void ChannelScreen::enter() {
  Console& con = p_.con;
  nav_.lastField = kLastField;
  nav_.currentField = 0;
  ch_.currentChannel = 1;
  con.writeAt(15, 59, "*(");
  con.writeIn(Colour::Bright, "I");
  con.write(")gual a RX");
  con.writeAt(16, 59, "+(");
  con.writeIn(Colour::Bright, "R");
  con.write(st_.radioTypeChoice == "1" ? ")X - 5.0MHz" : ")X - 4.6MHz");
  con.writeAt(17, 59, "@(");
  con.writeIn(Colour::Bright, "C");
  con.write(")om modo CP");
  con.writeAt(20, 68, "o Canal");
  for (int row = 8; row <= 23; ++row) con.writeAt(row, 1, blanks(57));
  con.writeAt(24, 1, blanks(52));
}

std::string ChannelScreen::textAfter(int field) const {
  const bool noRx = ch_.rxFrequency == 0;
  const bool noTx = ch_.txFrequency == 0;
  switch (field) {
    case 6: return noRx ? "s/ 1 canal de recepcao    " : blanks(st_.cp.blankCount);
    case 7:
      if (noRx) return kNoRx;
      if (rxMode() == 0) return " sem modo CP RX                ";
      return blanks(27);
    case 8: return noTx ? "s/ 1 canal de transmis.  " : blanks(st_.cp.blankCount);
    case 9:
      if (noTx) return kNoTx;
      if (txMode() == 0) return " sem modo CP TX           ";
      return blanks(27);
    case 10:
      if (noTx) return kNoTx;
      if (!cp::isAnalogMode(txMode())) return " se Modo CP TX nao \x82 CP  ";
      return blanks(27);
    case 11: return noRx ? kNoRx : blanks(28);
    case 12: return noTx ? " s/ 1 canal de transmis. " : blanks(28);
    case 13:
      if (noTx) return " s/ 1 canal de transmis.    ";
      if (ch_.txDoValue == 0) return " sem TX D/O selecionado  ";
      return blanks(28);
    case 14:
      if (remote()) return kRemote;
      if (noRx) return kNoRx;
      if (ch_.txDoValue == 0 || ch_.txHcpValue == 0) return " sem TX D/O & TX H/CP    ";
      return blanks(28);
    case 15:
      if (remote()) return " com TR 520/510 remoto";
      if (noRx) return kNoRx;
      return blanks(28);
    default: return "";
  }
}

void ChannelScreen::drawField(int field) {
  Console& con = p_.con;
  const FieldPlace& place = kPlaces[field];
  const FieldRendering f = fieldRendering(p_);
  con.writeAt(place.row, place.col, place.label);
  switch (field) {
    case 3:
      con.write(formatPlain(ch_.currentChannel));
      con.write(" --- ");
      return;
    // The frequency renderer ends its own line on the screen.
    case 4:
      renderFrequency(f, Direction::Rx);
      ch_.rxFrequency = ch_.workFrequency;
      return;
    case 5:
      renderFrequency(f, Direction::Tx);
      ch_.txFrequency = ch_.workFrequency;
      return;
    case 6: ch_.workFrequency = ch_.rxFrequency; renderCpMode(f, Direction::Rx); break;
    case 7: ch_.workFrequency = ch_.rxFrequency; renderCpCode(f, Direction::Rx); break;
    case 8: ch_.workFrequency = ch_.txFrequency; renderCpMode(f, Direction::Tx); break;
    case 9: ch_.workFrequency = ch_.txFrequency; renderCpCode(f, Direction::Tx); break;
    case 10: renderBurstReverse(f); break;
    case 11: renderScanExclusion(f); break;
    case 12: renderTxDo(f); break;
    case 13: renderTxHcp(f); break;
    case 14: renderMonitorDisable(f); break;
    case 15: renderExternalAlarm(f); break;
    default: return;
  }
  con.write(textAfter(field));
  // Rows 22 and 24 keep the cursor on the row: no scrolling at the bottom.
  if (place.row != 22 && place.row != 24) con.endLine();
}

// The field drawn after `field` when `field` is not the current one.
int ChannelScreen::successor(int field) {
  const int cur = nav_.currentField;
  switch (field) {
    case 7: return cur == 6 ? 6 : 8;
    case 10: return cur == 8 || cur == 9 ? 8 : 11;
    case 14:
      if (cur == 12) return 12;
      if (cur == 13) return 13;
      return 15;
    case kLastField: return kFirstField;
    default: return field + 1;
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
    if (nav_.lastKey == "R") nav_.lastKey = nav::kStopMarker;
  }
}

ChannelScreen::Outcome ChannelScreen::channelNumberEntry() {
  Console& con = p_.con;
  con.writeAt(kPlaces[3].row, 29, "   ");
  con.at(kPlaces[3].row, 30);
  const std::string answer = con.fieldLineInput("? ");
  if (answer.empty()) return {kFirstField, std::nullopt};
  const long long n = roundHalfEven(readNumber(answer));
  if (n == 0) return {kFirstField, Next::RadioParameters};
  if (n >= 1 && n <= st_.channelCount) ch_.currentChannel = static_cast<int>(n);
  nav_.currentField = 0;
  return {kFirstField, std::nullopt};
}

void ChannelScreen::toggle(int field) {
  OptionBits& ob = st_.optionBits;
  const auto b = static_cast<std::size_t>(optionFieldBit(field));
  ob.value[b] = 1 - ob.value[b];
  layout::setBit(st_.mem, ob.word[b], static_cast<int>(b), ob.value[b]);
  if (field == 12) ch_.txDoValue = ob.value[b];
  if (field == 13) ch_.txHcpValue = ob.value[b];
}

// A frequency appearing or going away changes which fields below apply:
// draw them all again.
ChannelScreen::Outcome ChannelScreen::afterFrequency(double& shown, int field) {
  if (shown == 0 || ch_.workFrequency == 0) {
    shown = ch_.workFrequency;
    return {6, std::nullopt};
  }
  return {field, std::nullopt};
}

// "C" jumps to the next group of modes; the other keys step inside it.
void ChannelScreen::changeMode(Direction d, int action) {
  if (action == nav::kLetterC) {
    // A remote radio has no external signalling: the jump is refused.
    if (!cp::jumpCpModeGroup(st_.mem, ch_.currentChannel, d)) p_.con.beep();
  } else {
    cp::stepCpMode(st_.mem, ch_.currentChannel, d);
  }
}

ChannelScreen::Outcome ChannelScreen::change(int field, int action) {
  const int k = ch_.currentChannel;
  const bool changeKey = action == nav::kChange;
  switch (field) {
    case 3:
      if (changeKey) return channelNumberEntry();
      return {3, std::nullopt};
    case 4: {
      if (changeKey) {
        frequencyInput(kPlaces[4].row, layout::rxBase(k));
      } else {
        p_.con.beep();
      }
      return afterFrequency(ch_.rxFrequency, 4);
    }
    case 5: {
      if (changeKey) {
        frequencyInput(kPlaces[5].row, layout::txBase(k));
      } else {
        if (action == nav::kLetterI) {
          ch_.workFrequency = ch_.rxFrequency;
        } else if (action == nav::kLetterR) {
          if (st_.radioTypeChoice == "1") ch_.workFrequency = ch_.rxFrequency - 5.0;
          if (st_.radioTypeChoice == "2") ch_.workFrequency = ch_.rxFrequency - 4.6;
        }
        // "C" (and "R" of an unknown radio type) encode the TX frequency again.
        if (!encodeFrequencyOnScreen(p_.con, st_, layout::txBase(k), ch_.workFrequency))
          frequencyInput(kPlaces[5].row, layout::txBase(k));
      }
      return afterFrequency(ch_.txFrequency, 5);
    }
    case 6:
      changeMode(Direction::Rx, action);
      return {7, std::nullopt};
    case 7:
      if (changeKey) {
        cp::codeInput(p_.con, st_.mem, st_, Direction::Rx, kPlaces[7].row);
      } else {
        p_.con.beep();
      }
      return {7, std::nullopt};
    case 8:
      if (action == nav::kLetterI) {
        cp::copyRxSignalling(p_.con, st_.mem, st_, kPlaces[8].row);
        return {nav_.currentField == 9 ? 10 : 8, std::nullopt};
      }
      changeMode(Direction::Tx, action);
      return {9, std::nullopt};
    case 9:
      if (changeKey) {
        cp::codeInput(p_.con, st_.mem, st_, Direction::Tx, kPlaces[9].row);
      } else if (action == nav::kLetterI) {
        cp::copyRxCode(p_.con, st_.mem, st_, kPlaces[9].row);
      }
      return {10, std::nullopt};
    default:
      toggle(field);
      if (field == 12) return {13, std::nullopt};
      if (field == 13) return {14, std::nullopt};
      return {field, std::nullopt};
  }
}

Next ChannelScreen::run() {
  enter();
  int field = kFirstField;
  for (;;) {
    // A field that can be not applicable shows whether it applies by
    // writing the stop marker. Watch for it on the current field alone, so
    // that a stale marker (or a change key) left from earlier in the pass
    // can never stop the arrow on a field that does not apply, nor replay
    // the change there for ever (the cursor placed by "I" on scan
    // exclusion of a channel without RX).
    const bool watch = nav_.currentField == field && field > 5;
    std::string travel;
    if (watch) travel = std::exchange(nav_.lastKey, std::string());
    drawField(field);
    if (watch && nav_.lastKey.empty()) nav_.lastKey = travel == "S" ? "S" : "D";
    if (field == kLastField && nav_.currentField == 0) nav_.currentField = kFirstField;
    if (nav_.currentField != field) {
      field = successor(field);
      continue;
    }
    p_.con.at(kPlaces[field].row, 1);
    int action;
    if (field <= 5) {
      action = readNavKey(p_.con, nav_);
    } else {
      // A field that does not apply left lastKey alone: the replayed "S" or
      // "D" passes over it in the direction of travel.
      action = replayNavKey(p_.con, nav_);
    }
    switch (action) {
      case nav::kNextScreen:
        if (++ch_.currentChannel > st_.channelCount) return Next::HeaderScreen;
        nav_.currentField = 0;
        field = kFirstField;
        break;
      case nav::kMainMenu: return Next::MainMenu;
      case nav::kPrevious:
      case nav::kNextField: field = nav_.currentField; break;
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

#include "console/field_navigator.h"

#include <string>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace trp520 {
namespace {

// Folds a key as the navigator reads it: arrows to "S"/"D", lower-case
// letters to capitals.
std::string foldNavKey(std::string k) {
  if (k.empty()) return k;
  if (keys::isExtended(k)) {
    if (keys::scanCode(k) == keys::kUp) return "S";
    if (keys::scanCode(k) == keys::kDown) return "D";
  }
  const unsigned char c = static_cast<unsigned char>(k[0]);
  if (c > 96) return std::string(1, static_cast<char>(c - 32));
  return k;
}

// The dispatch shared by readNavKey and replayNavKey. Returns the action,
// or -1 when a key must be read (the arrow stays as it is) and -2 when the
// arrow must be drawn again first (the stop marker).
int dispatch(Console& con, NavigatorState& nav) {
  const std::string& k = nav.lastKey;
  if (k == "S" || k == "D" || k == "P") {
    con.at(0, 1);
    con.write("  ");
  }
  if (k == "S") {
    if (--nav.currentField == 2) nav.currentField = nav.lastField;
    return nav::kPrevious;
  }
  if (k == "D") {
    if (++nav.currentField == nav.lastField + 1) nav.currentField = 3;
    return nav::kNextField;
  }
  if (k == "P") return nav::kNextScreen;
  if (k == "M") return nav::kMainMenu;
  if (k == "T") return nav::kChange;
  if (k == "I") return nav::kLetterI;
  if (k == "R") return nav::kLetterR;
  if (k == "C") return nav::kLetterC;
  // Nothing read yet in this run: a replay has nothing to repeat, so it
  // reads a key like the stop marker instead of beeping at the user.
  if (k == nav::kStopMarker || k.empty()) return -2;
  con.beep();
  return -1;
}

int navigate(Console& con, NavigatorState& nav, bool readFirst) {
  bool drawArrow = true;
  bool read = readFirst;
  for (;;) {
    if (read) {
      if (drawArrow) {
        con.at(0, 1);
        con.write("->");
      }
      nav.lastKey = foldNavKey(con.waitKey());
    }
    int action = dispatch(con, nav);
    if (action >= 0) {
      nav.navAction = action;
      return action;
    }
    read = true;
    drawArrow = action == -2;
  }
}

}  // namespace

void drawKeyLegend(Console& con) {
  con.at(10, 60);
  con.write("(");
  con.writeIn(Colour::Bright, cp437::cells(cp437::kArrowUp) + " S");
  con.write(")(");
  con.writeIn(Colour::Bright, cp437::cells(cp437::kArrowDown) + " D");
  con.writeLine(") Cursor");
  con.at(12, 60);
  con.write("(");
  con.writeIn(Colour::Bright, "T");
  con.writeLine(")roca");
  con.at(20, 60);
  con.write("(");
  con.writeIn(Colour::Bright, "P");
  con.writeLine(")roxima Tela ");
  con.at(22, 60);
  con.write("(");
  con.writeIn(Colour::Bright, "M");
  con.writeLine(")enu Principal");
}

int readNavKey(Console& con, NavigatorState& nav) { return navigate(con, nav, true); }
int replayNavKey(Console& con, NavigatorState& nav) { return navigate(con, nav, false); }

std::pair<int, int> splitSelectorPair(DataMemory& m, int index) {
  int w = m[index];
  int low = w % 16;
  int high = w / 16;
  if (low > 6) {
    low = 1;
  } else if (high > 6) {
    high = 1;
  }
  // Bits 8 to 15 are lost; a stored word is a byte again.
  m[index] = static_cast<Word>((high * 16 + low) & 0xFF);
  return {low, high};
}

std::pair<int, int> stepSelectorPair(DataMemory& m, int index, int step) {
  m[index] = static_cast<Word>(m[index] + step);
  return splitSelectorPair(m, index);
}

}  // namespace trp520

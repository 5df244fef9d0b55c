#include "console/field_navigator.h"

#include <string>

#include "codec/cp437.h"
#include "codec/keys.h"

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

NavKey navKeyOf(const std::string& key) {
  const std::string k = foldNavKey(key);
  if (k.empty()) return NavKey::None;
  if (k == "S") return NavKey::Up;
  if (k == "D") return NavKey::Down;
  if (k == "P") return NavKey::NextScreen;
  if (k == "M") return NavKey::MainMenu;
  if (k == "T") return NavKey::Change;
  if (k == "I") return NavKey::LetterI;
  if (k == "R") return NavKey::LetterR;
  if (k == "C") return NavKey::LetterC;
  if (k == "Z") return NavKey::Stop;
  return NavKey::Other;
}

// What dispatching lastKey gives: its action, or a key to read first.
struct Dispatched {
  std::optional<NavAction> action;
  bool drawArrow = false;  // without an action: draw the arrow again first
};

// The dispatch shared by readNavKey and replayNavKey. Without an action a
// key must be read: the arrow stays as it is after a key that beeped, and
// is drawn again after the stop marker.
Dispatched dispatch(Console& con, NavigatorState& nav) {
  const NavKey k = nav.lastKey;
  if (k == NavKey::Up || k == NavKey::Down || k == NavKey::NextScreen) {
    con.at(0, 1);
    con.write("  ");
  }
  switch (k) {
    case NavKey::Up:
      if (--nav.currentField == 2) nav.currentField = nav.lastField;
      return {NavAction::Previous};
    case NavKey::Down:
      if (++nav.currentField == nav.lastField + 1) nav.currentField = 3;
      return {NavAction::NextField};
    case NavKey::NextScreen: return {NavAction::NextScreen};
    case NavKey::MainMenu: return {NavAction::MainMenu};
    case NavKey::Change: return {NavAction::Change};
    case NavKey::LetterI: return {NavAction::LetterI};
    case NavKey::LetterR: return {NavAction::LetterR};
    case NavKey::LetterC: return {NavAction::LetterC};
    // Nothing read yet in this run: a replay has nothing to repeat, so it
    // reads a key like the stop marker instead of beeping at the user.
    case NavKey::Stop:
    case NavKey::None: return {std::nullopt, true};
    case NavKey::Other: break;
  }
  con.beep();
  return {std::nullopt, false};
}

NavAction navigate(Console& con, NavigatorState& nav, bool readFirst) {
  bool drawArrow = true;
  bool read = readFirst;
  for (;;) {
    if (read) {
      if (drawArrow) {
        con.at(0, 1);
        con.write("->");
      }
      nav.lastKey = navKeyOf(con.waitKey());
    }
    const Dispatched d = dispatch(con, nav);
    if (d.action) {
      nav.navAction = d.action;
      return *d.action;
    }
    read = true;
    drawArrow = d.drawArrow;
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

NavAction readNavKey(Console& con, NavigatorState& nav) { return navigate(con, nav, true); }
NavAction replayNavKey(Console& con, NavigatorState& nav) { return navigate(con, nav, false); }

}  // namespace trp520

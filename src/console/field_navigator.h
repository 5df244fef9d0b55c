// The field cursor of the editor screens: the key legend on the right,
// the arrow "->" in front of the current field, and the keys turned into
// action codes.
//
// Screen protocol: a screen sets lastField and currentField = 0, draws its
// frame and runs its fields from 3. Each field draws itself; if it is the
// current field it puts the cursor at column 1 of its row and asks for an
// action (readNavKey for fields that are always editable, replayNavKey
// for fields that can be not applicable). A renderer of an editable field
// writes the stop marker "Z" into lastKey; a not-applicable one leaves
// lastKey alone, so the replayed "S" or "D" passes over it.
#pragma once

#include <string>

#include "console/console.h"

namespace trp520 {

// The field cursor shared by the control data, radio parameters and
// channel parameters screens.
struct NavigatorState {
  int currentField = 0;   // 0 while a screen is drawn for the first time
  int lastField = 0;
  std::string lastKey;    // folded key, extended key, or the stop marker "Z"
  int navAction = 0;
};

namespace nav {
constexpr int kNextScreen = 1;  // "P"
constexpr int kMainMenu = 2;    // "M"
constexpr int kPrevious = 3;    // "S", Up
constexpr int kNextField = 4;   // "D", Down
constexpr int kChange = 9;      // "T"
constexpr int kLetterI = 8;
constexpr int kLetterR = 0;
constexpr int kLetterC = 6;
inline constexpr const char* kStopMarker = "Z";
}  // namespace nav

// The legend in column 60 of rows 10, 12, 20 and 22.
void drawKeyLegend(Console& con);

// REQUIRES: the cursor is at column 1 of the current field's row.
// Shows the arrow, waits for a key and dispatches it.
int readNavKey(Console& con, NavigatorState& nav);
// Dispatches lastKey again without reading; the stop marker reads a key.
int replayNavKey(Console& con, NavigatorState& nav);

}  // namespace trp520

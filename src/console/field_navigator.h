// The field cursor of the editor screens: the key legend on the right,
// the arrow "->" in front of the current field, and the keys turned into
// actions.
//
// Screen protocol: a screen sets lastField and currentField = 0, draws its
// frame and runs its fields from 3. Each field draws itself; if it is the
// current field it puts the cursor at column 1 of its row and asks for an
// action (readNavKey for fields that are always editable, replayNavKey
// for fields that can be not applicable). A field that can be changed
// writes the stop marker (NavKey::Stop) into lastKey when it is drawn; a
// not-applicable one leaves lastKey alone, so the replayed "S" or "D"
// passes over it.
#pragma once

#include <optional>

#include "console/console.h"

namespace trp520 {

// A key as the navigator reads it: arrows fold to their letters, lower
// case to upper case.
enum class NavKey {
  None,        // nothing read yet in this run
  Up,          // "S" or the up arrow
  Down,        // "D" or the down arrow
  NextScreen,  // "P"
  MainMenu,    // "M"
  Change,      // "T"
  LetterI,     // "I"
  LetterR,     // "R"
  LetterC,     // "C"
  Stop,        // the stop marker "Z": typed, or left by drawing a field
               // that can be changed
  Other,       // any other key (it beeps)
};

// What a key asks of the screen. The letters I, R and C are the channel
// screen's own keys; the other screens take them as Change.
enum class NavAction { NextScreen, MainMenu, Previous, NextField, Change, LetterI, LetterR, LetterC };

// The field cursor shared by the control data, radio parameters and
// channel parameters screens.
struct NavigatorState {
  int currentField = 0;   // 0 while a screen is drawn for the first time
  int lastField = 0;
  NavKey lastKey = NavKey::None;
  std::optional<NavAction> navAction;  // the last action, once there is one
};

// The legend in column 60 of rows 10, 12, 20 and 22.
void drawKeyLegend(Console& con);

// REQUIRES: the cursor is at column 1 of the current field's row.
// Shows the arrow, waits for a key and dispatches it.
NavAction readNavKey(Console& con, NavigatorState& nav);
// Dispatches lastKey again without reading; the stop marker (or nothing
// read yet) reads a key.
NavAction replayNavKey(Console& con, NavigatorState& nav);

}  // namespace trp520

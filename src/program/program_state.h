// The state every screen shares, for the whole run, in named parts: the
// data set in memory, the main menu's dialogue, the editor's working
// values. Start-up sets every number to zero, every text to empty and
// every choice to none.
#pragma once

#include <optional>
#include <string>

#include "console/field_navigator.h"
#include "console/prompts.h"
#include "dataset/data_set.h"
#include "program/menu_choice.h"

namespace trp520 {

// The channel screen's entries: the channel on the screen and its
// frequencies as last drawn or typed (the shortcuts "I" and "R" start from
// them, Enter keeps them).
struct ChannelWorking {
  int currentChannel = 0;
  double workFrequency = 0;  // MHz, 0 = no frequency
  double rxFrequency = 0;
  double txFrequency = 0;
};

// A CP code entry: the mode it must fit and the code Enter submits again.
struct CpWorking {
  int cpMode = 0;
  int cpCode = 0;
};

// The radio type chosen on the radio type menu of a new data set.
enum class RadioTypeChoice {
  None,         // no new data set in this run yet (a loaded or read one names none)
  NonStandard,  // "0": control data typed on the control data screen
  Uhf,          // "1"
  Vhf,          // "2"
};

// The dialogue of the main menu and its prompts: the choice made, the
// file name typed for it, the row its prompts use, the last yes/no
// answer, and the radio type chosen for the last new data set.
struct MenuDialogue {
  MenuChoice menuChoice = MenuChoice::None;
  std::string currentFileName;
  int promptRow = 0;
  ConfirmResult confirmResult = ConfirmResult::Other;  // nothing asked yet
  RadioTypeChoice radioTypeChoice = RadioTypeChoice::None;
};

// What the field screens keep between keys: the navigator and the
// channel screen's entries. What a field shows and whether it applies is
// the field model's (dataset/field_model.h), from the words alone.
struct EditorWork {
  NavigatorState nav;
  ChannelWorking channel;
  CpWorking cp;
};

// The whole shared state, in its three parts. They are bases, not
// members, so every part's names read the same on the whole state
// (state.mem, state.menuChoice, state.nav), while a function that touches
// one part only takes that part (a DataSetState&, an EditorWork&).
struct ProgramState : DataSetState, MenuDialogue, EditorWork {
  std::optional<PendingDataSet> pending;  // a data set being loaded, read or built
};

}  // namespace trp520

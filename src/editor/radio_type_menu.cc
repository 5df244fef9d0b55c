#include "editor/radio_type_menu.h"

#include "console/prompts.h"

namespace trp520 {

// Not built yet: tell the user and go back to the menu.
Next radioTypeMenu(Program& p) {
  waitOptionIgnored(p.con);
  return Next::MainMenu;
}

}  // namespace trp520

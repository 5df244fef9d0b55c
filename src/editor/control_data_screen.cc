#include "editor/control_data_screen.h"

#include "console/prompts.h"

namespace trp520 {

// Not built yet: tell the user and go back to the menu.
Next controlDataScreen(Program& p) {
  waitOptionIgnored(p.con);
  return Next::MainMenu;
}

}  // namespace trp520

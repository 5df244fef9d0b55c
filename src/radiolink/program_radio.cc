#include "radiolink/program_radio.h"

#include "console/prompts.h"

namespace trp520 {

// Not built yet: tell the user and go back to the menu.
Next programRadio(Program& p) {
  waitOptionIgnored(p.con);
  return Next::MainMenu;
}

}  // namespace trp520

#include "editor/load_data_file.h"

#include "console/prompts.h"

namespace trp520 {

// Not built yet: tell the user and go back to the menu.
Next loadDataFile(Program& p) {
  waitOptionIgnored(p.con);
  return Next::MainMenu;
}

}  // namespace trp520

#include "editor/radio_type_menu.h"

#include <string>

#include "datamemory/control_tables.h"
#include "datamemory/layout.h"
#include "editor/synth_messages.h"
#include "program/program.h"

namespace trp520 {
namespace {

void drawRadioTypeMenu(Console& con) {
  drawTextTable(con,
                {{5, 23, "*** Radio Movel TR 520/TR 510 ***"},
                 {10, 30, "0  - Nao Standard"},
                 {12, 29, "[1] - UHF"},
                 {14, 30, "2  - VHF"},
                 {17, 30, "3 - Menu Principal"}},
                20, 30);
}

}  // namespace

Next radioTypeMenu(Program& p) {
  auto& s = p.state;
  std::string answer;
  for (;;) {
    drawRadioTypeMenu(p.con);
    const std::string typed = p.con.lineInput("Entrar Opcao: ");
    // Enter picks the bracketed default, UHF.
    answer = typed.empty() ? "1" : typed;
    if (answer == "0" || answer == "1" || answer == "2") break;
    if (answer == "3") {
      s.pending.reset();
      return Next::TitleAndMenu;
    }
    p.con.beep();
  }

  // Only reached from the new data set, which leaves its image pending.
  if (!s.pending) s.pending = PendingDataSet{s.mem, {}, {}, 0};
  DataMemory& image = s.pending->mem;

  s.radioTypeChoice = answer == "0"   ? RadioTypeChoice::NonStandard
                      : answer == "2" ? RadioTypeChoice::Vhf
                                      : RadioTypeChoice::Uhf;
  s.memoryTime = p.clock.time();
  s.memoryDate = p.clock.date();
  // The new image has variant 0 here: it becomes the standard radio.
  image[layout::kVariantConfig] = static_cast<Word>(image[layout::kVariantConfig] + layout::kVariantStandard);
  const int count = deriveChannelCount(image);
  const tables::BandProfile& band =
      s.radioTypeChoice == RadioTypeChoice::Vhf ? tables::kVhfProfile : tables::kUhfProfile;
  s.referenceGroup = band.referenceGroup;
  image[layout::kOscPrescaler] = static_cast<Word>(band.word10);
  image[layout::kIfMultiplier] = static_cast<Word>(band.word11);

  // The new data set replaces the data memory now, under the typed name.
  s.mem = image;
  s.channelCount = count;
  s.pending.reset();
  s.memoryFileName = s.currentFileName;
  refreshControlValues(p.con, p.state);
  s.memoryLoaded = true;
  return s.radioTypeChoice == RadioTypeChoice::NonStandard ? Next::ControlDataScreen : Next::HeaderScreen;
}

}  // namespace trp520

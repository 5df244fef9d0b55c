#include "radiolink/accept_received_data.h"

#include <string>

#include "datamemory/layout.h"
#include "editor/synth_messages.h"
#include "platform/error_numbers.h"
#include "program/program.h"
#include "radiolink/link_port.h"
#include "synth/synthesizer.h"

namespace trp520 {

void backUpReadImage(Program& p) {
  if (p.state.pending && p.backUpRead) p.backUpRead(p.state.pending->mem);
}

void commitReceivedData(ProgramState& s) {
  if (!s.pending) return;
  s.mem = s.pending->mem;
  s.memoryDate = s.pending->date;
  s.memoryTime = s.pending->time;
  s.pending.reset();
  s.memoryLoaded = false;
  // The configuration step ran before the radio's own word 3 arrived; a
  // channel count that disagreed with it would let the editor force the
  // 2- or 8-channel rules onto a larger radio's data.
  if (s.mem[layout::kVariantConfig] > 15) s.channelCount = deriveChannelCount(s.mem);
}

Next acceptReceivedData(Program& p) {
  auto& s = p.state;
  s.referenceGroup = isVhfBand(s.mem) ? 5 : 1;
  if (!selectsControlTableEntries(s.mem)) p.fail({FailureKind::Reading, err::kSubscriptOutOfRange, ErrorLocation::ControlIndex});
  refreshControlValues(p.con, p.state);
  s.memoryLoaded = true;
  p.con.clear();
  p.con.at(6, 28);
  p.con.colour(Colour::Blink);
  p.con.write("Validando as Frequencias");
  p.con.endLine();
  p.con.colour(Colour::Normal);
  p.con.writeAt(6, 28, std::string(24, ' '));
  return Next::MainMenu;
}

}  // namespace trp520

#include "editor/new_data_set.h"

#include "editor/configuration_step.h"
#include "program/program.h"

namespace trp520 {

// The new data set is built in the pending image; the data memory, the
// file names and memoryLoaded stay as they are until the radio type menu
// accepts it, so "Menu Principal" on either menu loses nothing.
Next newDataSet(Program& p) {
  auto& s = p.state;
  if (!s.pending) {
    s.pending = PendingDataSet{s.mem, {}, {}, 0};
    clearDataMemory(s.pending->mem);
  }
  newDataMemoryDefaults(s.pending->mem);
  const int count = configurationStep(p.con, s.pending->mem);
  if (count == 0) {
    s.pending.reset();
    return Next::TitleAndMenu;
  }
  s.pending->channelCount = count;
  return Next::RadioTypeMenu;
}

}  // namespace trp520

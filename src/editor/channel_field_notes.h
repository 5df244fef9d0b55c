// What the channel parameters screen writes after a field's value: why
// the field does not apply ("s/ 1 canal de transmis.", "sem TX D/O
// selecionado", " com TR 520/510 remoto"), or the blanks that cover what
// the row held. The screen writes it as it is; an import of a channel
// table gives the reason, trimmed, for a value a field cannot take.
#pragma once

#include <string>

#include "datamemory/data_memory.h"
#include "dataset/fields.h"
#include "program/program_state.h"

namespace trp520 {

// REQUIRES: the fields of work.channel.currentChannel were just drawn
// from `m` up to `field` (the working values are as they left them).
std::string channelFieldNote(ChannelField field, const DataMemory& m, const EditorWork& work);

}  // namespace trp520

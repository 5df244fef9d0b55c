// The channel parameters screen ("--- Parametros do Canal n ---"), one
// channel at a time from channel 1: the two frequencies, the CP mode and
// code of each direction and the six option bits, drawn from the field
// model (dataset/channel_fields.h) under the rows the radio parameters
// screen left. "P" goes to the next channel, after the last one to the
// header screen; channel number 0 back to the radio parameters.
//
// Changes: the channel records (words 12k..12k+11) of channels 1 to
// channelCount, typed or forced where a field does not apply (drawing a
// channel normalises it), and the editor's working values (EditorWork).
#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

Next channelParametersScreen(Program& p);

}  // namespace trp520

// What the renderers of the radio and channel fields may touch
// (radio_field_renderers.h, channel_renderers.h and the CP renderers of
// cp_signalling.h). The radio parameters and channel screens call them to
// draw a field, the printed listing to print it.
//
// A renderer writes one value to `out`, in its screen or printer form
// (OutputDevice::isPrinter), and never learns which screen called it. It
// reads the data set, and leaves working values in `work` for the
// renderers after it and for the screen: the navigator's stop marker says
// the field can be edited. Where a field does not apply, a renderer FORCES
// the bits that field stores in `data.mem` to the one value the radio can
// use without it (the "N/D" rules): drawing a screen and printing the
// listing change the data memory alike.
#pragma once

#include "console/output_device.h"
#include "program/program_state.h"

namespace trp520 {

struct Program;

struct FieldRendering {
  DataSetState& data;  // read; mem forced where a field does not apply
  EditorWork& work;    // the working values, the navigator's stop marker
  OutputDevice& out;   // the screen or the printer
};

// The renderers' part of a run: its data set, its working values and the
// output device in force.
FieldRendering fieldRendering(Program& p);

}  // namespace trp520

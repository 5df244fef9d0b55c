// The renderers of one channel (state.channel.currentChannel): the
// frequencies, the CP signalling and the six option bits. Each writes one
// value to the output device in its screen or printer form and applies the
// field's rules; the screen adds the labels and the reasons for "N/D".
#pragma once

#include "editor/cp_signalling.h"  // Direction

namespace trp520 {

struct Program;

// Two blanks and the frequency as "###.####"; on the screen seven blanks
// and a line end follow. Sets state.channel.workFrequency.
void renderFrequency(Program& p, Direction d);
// REQUIRES: state.channel.workFrequency holds the direction's frequency.
void renderCpMode(Program& p, Direction d);
void renderCpCode(Program& p, Direction d);
void renderBurstReverse(Program& p);
void renderScanExclusion(Program& p);
void renderTxDo(Program& p);
void renderTxHcp(Program& p);
void renderMonitorDisable(Program& p);
void renderExternalAlarm(Program& p);

}  // namespace trp520

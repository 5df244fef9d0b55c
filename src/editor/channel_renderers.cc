#include "editor/channel_renderers.h"

namespace trp520 {

// Placeholders until the channel renderers land.
void renderFrequency(Program& p, Direction) { p.out->write("  000.0000"); }
void renderCpMode(Program& p, Direction) { p.out->write(" N/D "); }
void renderCpCode(Program& p, Direction) { p.out->write("N/D"); }
void renderBurstReverse(Program& p) { p.out->write("N/D"); }
void renderScanExclusion(Program& p) { p.out->write("N/D"); }
void renderTxDo(Program& p) { p.out->write("N/D"); }
void renderTxHcp(Program& p) { p.out->write("N/D"); }
void renderMonitorDisable(Program& p) { p.out->write("N/D"); }
void renderExternalAlarm(Program& p) { p.out->write("N/D"); }

}  // namespace trp520

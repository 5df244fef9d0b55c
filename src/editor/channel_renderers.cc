#include "editor/channel_renderers.h"

#include "console/field_navigator.h"
#include "console/number_format.h"
#include "datamemory/layout.h"
#include "editor/synth_messages.h"
#include "program/program.h"
#include "synth/synthesizer.h"

namespace trp520 {
namespace {

int channelOf(const Program& p) { return p.state.channel.currentChannel; }
int txWord(const Program& p) { return cp::signallingIndex(channelOf(p), Direction::Tx); }
int rxWord(const Program& p) { return cp::signallingIndex(channelOf(p), Direction::Rx); }

// Bit b of `word`: shown when the field applies (the cursor may stop
// here), otherwise "N/D" with the bit kept off. Returns the bit's value.
// While the control data cannot read any frequency, nothing is kept off:
// "none" then says nothing about what the channel holds.
int renderOption(Program& p, bool applies, int word, int b) {
  ProgramState& st = p.state;
  const auto i = static_cast<std::size_t>(b);
  st.optionBits.word[i] = word;
  if (applies) {
    st.nav.lastKey = nav::kStopMarker;
    st.optionBits.value[i] = layout::bit(st.mem, word, b);
    p.out->write(st.optionBits.value[i] ? "sim" : "nao");
  } else {
    p.out->write("N/D");
    st.optionBits.value[i] = 0;
    if (frequenciesReadable(st.mem, st.control)) layout::setBit(st.mem, word, b, 0);
  }
  return st.optionBits.value[i];
}

}  // namespace

void renderFrequency(Program& p, Direction d) {
  const int k = channelOf(p);
  const int index = d == Direction::Rx ? layout::rxBase(k) : layout::txBase(k);
  p.state.channel.workFrequency = decodeFrequency(p, index);
  p.out->write("  " + formatFixed(p.state.channel.workFrequency, 8, 4));
  if (!p.out->isPrinter()) {
    p.out->write("       ");
    p.out->endLine();
  }
}

void renderCpMode(Program& p, Direction d) { cp::renderCpMode(p, d); }
void renderCpCode(Program& p, Direction d) { cp::renderCpCode(p, d); }

void renderBurstReverse(Program& p) {
  const ChannelWorking& ch = p.state.channel;
  if (ch.txFrequency == 0 || !cp::isAnalogMode(cp::cpModeOf(p.state.mem, channelOf(p), Direction::Tx))) {
    // Bit 7 belongs to the code of the other modes: leave it alone.
    p.out->write("N/D");
    return;
  }
  renderOption(p, true, txWord(p), layout::kBitBurstReverse);
}

void renderScanExclusion(Program& p) {
  renderOption(p, p.state.channel.rxFrequency != 0, rxWord(p), layout::kBitScanExclusion);
}

void renderTxDo(Program& p) {
  ChannelWorking& ch = p.state.channel;
  ch.txDoValue = renderOption(p, ch.txFrequency != 0, txWord(p), layout::kBitTxDo);
}

void renderTxHcp(Program& p) {
  ChannelWorking& ch = p.state.channel;
  ch.txHcpValue = renderOption(p, ch.txFrequency != 0 && ch.txDoValue != 0, txWord(p), layout::kBitTxHcp);
}

void renderMonitorDisable(Program& p) {
  const ChannelWorking& ch = p.state.channel;
  const bool applies = ch.txDoValue != 0 && ch.txHcpValue != 0 && !layout::isRemote(p.state.mem) && ch.rxFrequency != 0;
  renderOption(p, applies, rxWord(p), layout::kBitMonitorDisable);
}

void renderExternalAlarm(Program& p) {
  renderOption(p, !layout::isRemote(p.state.mem) && p.state.channel.rxFrequency != 0, rxWord(p),
               layout::kBitExternalAlarm);
}

}  // namespace trp520

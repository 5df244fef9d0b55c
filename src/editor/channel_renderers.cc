#include "editor/channel_renderers.h"

#include "console/field_navigator.h"
#include "console/number_format.h"
#include "datamemory/layout.h"
#include "synth/synth_messages.h"

namespace trp520 {
namespace {

int channelOf(const Program& p) { return p.state.channel.currentChannel; }
int txWord(const Program& p) { return cp::signallingIndex(channelOf(p), Direction::Tx); }
int rxWord(const Program& p) { return cp::signallingIndex(channelOf(p), Direction::Rx); }

// The field applies: show the bit and let the cursor stop here.
void showBit(Program& p, int word, int b) {
  ProgramState& st = p.state;
  st.nav.lastKey = nav::kStopMarker;
  st.optionBits.word[static_cast<std::size_t>(b)] = word;
  const int v = layout::bit(st.mem, word, b);
  st.optionBits.value[static_cast<std::size_t>(b)] = v;
  p.out->write(v ? "sim" : "nao");
}

// The field does not apply: its bit is kept off.
void forceBitOff(Program& p, int word, int b) {
  ProgramState& st = p.state;
  p.out->write("N/D");
  st.optionBits.word[static_cast<std::size_t>(b)] = word;
  st.optionBits.value[static_cast<std::size_t>(b)] = 0;
  layout::setBit(st.mem, word, b, 0);
}

int optionBit(const Program& p, int b) { return p.state.optionBits.value[static_cast<std::size_t>(b)]; }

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
  showBit(p, txWord(p), layout::kBitBurstReverse);
}

void renderScanExclusion(Program& p) {
  if (p.state.channel.rxFrequency == 0) {
    forceBitOff(p, rxWord(p), layout::kBitScanExclusion);
  } else {
    showBit(p, rxWord(p), layout::kBitScanExclusion);
  }
}

void renderTxDo(Program& p) {
  if (p.state.channel.txFrequency == 0) {
    forceBitOff(p, txWord(p), layout::kBitTxDo);
  } else {
    showBit(p, txWord(p), layout::kBitTxDo);
  }
  p.state.channel.txDoValue = optionBit(p, layout::kBitTxDo);
}

void renderTxHcp(Program& p) {
  const ChannelWorking& ch = p.state.channel;
  if (ch.txFrequency == 0 || ch.txDoValue == 0) {
    forceBitOff(p, txWord(p), layout::kBitTxHcp);
  } else {
    showBit(p, txWord(p), layout::kBitTxHcp);
  }
  p.state.channel.txHcpValue = optionBit(p, layout::kBitTxHcp);
}

void renderMonitorDisable(Program& p) {
  const ChannelWorking& ch = p.state.channel;
  if (ch.txDoValue == 0 || ch.txHcpValue == 0 || layout::isRemote(p.state.mem) || ch.rxFrequency == 0) {
    forceBitOff(p, rxWord(p), layout::kBitMonitorDisable);
  } else {
    showBit(p, rxWord(p), layout::kBitMonitorDisable);
  }
}

void renderExternalAlarm(Program& p) {
  if (layout::isRemote(p.state.mem) || p.state.channel.rxFrequency == 0) {
    forceBitOff(p, rxWord(p), layout::kBitExternalAlarm);
  } else {
    showBit(p, rxWord(p), layout::kBitExternalAlarm);
  }
}

}  // namespace trp520

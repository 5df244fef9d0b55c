/*
 * Writes the values of the current channel and passes what is learned along the way to later
 * renderers through f.work. The frequencies come first, since a zero RX or TX frequency decides
 * which options apply; the TX D/O and TX H/CP values then gate the fields after them. Option bits
 * go through renderOption, which may also clear the bit in data memory, so drawing or printing a
 * channel can change it.
 */
#include "editor/channel_renderers.h"

#include "console/field_navigator.h"
#include "dataset/number_format.h"
#include "datamemory/layout.h"
#include "synth/synthesizer.h"

namespace trp520 {
namespace {

int channelOf(const FieldRendering& f) { return f.work.channel.currentChannel; }
int txWord(const FieldRendering& f) { return cp::signallingIndex(channelOf(f), Direction::Tx); }
int rxWord(const FieldRendering& f) { return cp::signallingIndex(channelOf(f), Direction::Rx); }

// Bit b of `word`: shown when the field applies (the cursor may stop
// here), otherwise "N/D" with the bit kept off. Returns the bit's value.
// While the control data cannot read any frequency, nothing is kept off:
// "none" then says nothing about what the channel holds.
int renderOption(const FieldRendering& f, bool applies, int word, int b) {
  const auto i = static_cast<std::size_t>(b);
  // The word number is recorded before the test, so it is current for an "N/D" field too; lastKey
  // is touched only when the field applies.
  f.work.optionBits.word[i] = word;
  if (applies) {
    f.work.nav.lastKey = NavKey::Stop;
    f.work.optionBits.value[i] = layout::bit(f.data.mem, word, b);
    f.out.write(f.work.optionBits.value[i] ? "sim" : "nao");
  } else {
    f.out.write("N/D");
    // The value is 0 even when the stored bit stays 1, so fields that depend on it come out as
    // "N/D" as well.
    f.work.optionBits.value[i] = 0;
    if (frequenciesReadable(f.data.mem, f.data.control)) layout::setBit(f.data.mem, word, b, 0);
  }
  return f.work.optionBits.value[i];
}

}  // namespace

void renderFrequency(const FieldRendering& f, Direction d) {
  const int k = channelOf(f);
  const int index = d == Direction::Rx ? layout::rxBase(k) : layout::txBase(k);
  f.work.channel.workFrequency = decodeFrequency(f.data.mem, f.data.control, index);
  f.out.write("  " + formatFixed(f.work.channel.workFrequency, 8, 4));
  if (!f.out.isPrinter()) {
    f.out.write("       ");
    f.out.endLine();
  }
}

void renderCpMode(const FieldRendering& f, Direction d) { cp::renderCpMode(f, d); }
void renderCpCode(const FieldRendering& f, Direction d) { cp::renderCpCode(f, d); }

// "N/D" here bypasses renderOption, so optionBits keeps its previous entry for this bit. The CP
// mode is looked up only when there is a TX frequency.
void renderBurstReverse(const FieldRendering& f) {
  const ChannelWorking& ch = f.work.channel;
  if (ch.txFrequency == 0 || !cp::isAnalogMode(cp::cpModeOf(f.data.mem, channelOf(f), Direction::Tx))) {
    // Bit 7 belongs to the code of the other modes: leave it alone.
    f.out.write("N/D");
    return;
  }
  renderOption(f, true, txWord(f), layout::kBitBurstReverse);
}

void renderScanExclusion(const FieldRendering& f) {
  renderOption(f, f.work.channel.rxFrequency != 0, rxWord(f), layout::kBitScanExclusion);
}

void renderTxDo(const FieldRendering& f) {
  ChannelWorking& ch = f.work.channel;
  ch.txDoValue = renderOption(f, ch.txFrequency != 0, txWord(f), layout::kBitTxDo);
}

// A zero TX frequency runs down the chain: TX D/O becomes 0, which makes TX H/CP "N/D" and 0,
// which makes the monitor field "N/D" even with an RX frequency set.
void renderTxHcp(const FieldRendering& f) {
  ChannelWorking& ch = f.work.channel;
  ch.txHcpValue = renderOption(f, ch.txFrequency != 0 && ch.txDoValue != 0, txWord(f), layout::kBitTxHcp);
}

void renderMonitorDisable(const FieldRendering& f) {
  const ChannelWorking& ch = f.work.channel;
  const bool applies = ch.txDoValue != 0 && ch.txHcpValue != 0 && !layout::isRemote(f.data.mem) && ch.rxFrequency != 0;
  renderOption(f, applies, rxWord(f), layout::kBitMonitorDisable);
}

void renderExternalAlarm(const FieldRendering& f) {
  renderOption(f, !layout::isRemote(f.data.mem) && f.work.channel.rxFrequency != 0, rxWord(f),
               layout::kBitExternalAlarm);
}

// `before` must hold a callable: an empty std::function throws at the first call.
void renderChannelFields(const FieldRendering& f, const std::function<void(ChannelField)>& before) {
  ChannelWorking& ch = f.work.channel;
  using F = ChannelField;
  before(F::RxFrequency);
  renderFrequency(f, Direction::Rx);
  // Copied at once, because the TX call below overwrites workFrequency.
  ch.rxFrequency = ch.workFrequency;
  before(F::TxFrequency);
  renderFrequency(f, Direction::Tx);
  ch.txFrequency = ch.workFrequency;
  before(F::RxCpMode);
  // workFrequency still holds the TX value here, and the RX mode needs its own.
  ch.workFrequency = ch.rxFrequency;
  renderCpMode(f, Direction::Rx);
  before(F::RxCpCode);
  renderCpCode(f, Direction::Rx);
  before(F::TxCpMode);
  ch.workFrequency = ch.txFrequency;
  renderCpMode(f, Direction::Tx);
  before(F::TxCpCode);
  renderCpCode(f, Direction::Tx);
  before(F::BurstReverse);
  renderBurstReverse(f);
  before(F::ScanExclusion);
  renderScanExclusion(f);
  before(F::TxDo);
  renderTxDo(f);
  before(F::TxHcp);
  renderTxHcp(f);
  before(F::MonitorDisable);
  renderMonitorDisable(f);
  before(F::ExternalAlarm);
  renderExternalAlarm(f);
}

}  // namespace trp520

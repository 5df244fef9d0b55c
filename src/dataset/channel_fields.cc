/*
 * Decides, words and clears the fields of one channel from one set of facts. A ChannelView first
 * reads the frequencies, the CP modes, the remote flag and two TX options into its Rules. Whether
 * a field applies, and the note after it, follow from those Rules alone; codes and option bits are
 * read from the words when their text is wanted. The free functions build a fresh view per call.
 * Only the normalise functions write, and they ask a view first.
 */
#include "dataset/channel_fields.h"

#include <string_view>

#include "datamemory/layout.h"
#include "dataset/cp_signalling.h"
#include "dataset/number_format.h"
#include "dataset/screen_words.h"
#include "synth/synthesizer.h"

namespace trp520 {
namespace {

using F = ChannelField;
using Rules = ChannelView::Rules;

constexpr int kNoModeBlanks = 23;    // after a mode below 8
constexpr int kExternalBlanks = 17;  // after "Ext+ com  CP"

const char* const kNoRx = " s/ 1 canal de recepcao  ";
const char* const kNoTx = " s/ 1 canal de transmis.  ";
const char* const kRemote = " com TR 520/510 remoto   ";

// Gives the index of the signalling word, not its contents, so the result serves both reading and
// writing a bit.
int signalling(int k, Direction d) { return cp::signallingIndex(k, d); }
int optionBit(const DataMemory& m, int k, Direction d, int b) { return layout::bit(m, signalling(k, d), b); }

// Must agree with note() below: a condition that makes a field inapplicable here needs its reason
// there, or the screen shows "N/D" with plain blanks after it.
bool applies(const Rules& c, ChannelField f) {
  switch (f) {
    case F::Number:
    case F::RxFrequency:
    case F::TxFrequency: return true;
    case F::RxCpMode: return c.rx != 0;
    case F::RxCpCode: return c.rx != 0 && c.rxMode != 0;
    case F::TxCpMode: return c.tx != 0;
    case F::TxCpCode: return c.tx != 0 && c.txMode != 0;
    case F::BurstReverse: return c.tx != 0 && cp::isAnalogMode(c.txMode);
    case F::ScanExclusion: return c.rx != 0;
    case F::TxDo: return c.tx != 0;
    case F::TxHcp: return c.tx != 0 && c.txDo != 0;
    // No test of c.tx is needed: the constructor leaves txDo and txHcp at 0 when there is no TX
    // frequency.
    case F::MonitorDisable: return c.txDo != 0 && c.txHcp != 0 && !c.remote && c.rx != 0;
    case F::ExternalAlarm: return !c.remote && c.rx != 0;
  }
  return true;
}

// The half and bit of an option field.
struct OptionBit {
  Direction half;
  int bit;
};
// REQUIRES: `f` is one of the six options. The default branch is the external alarm's, so a mode
// or code passed here would read or clear that bit instead.
OptionBit optionOf(ChannelField f) {
  switch (f) {
    case F::BurstReverse: return {Direction::Tx, layout::kBitBurstReverse};
    case F::ScanExclusion: return {Direction::Rx, layout::kBitScanExclusion};
    case F::TxDo: return {Direction::Tx, layout::kBitTxDo};
    case F::TxHcp: return {Direction::Tx, layout::kBitTxHcp};
    case F::MonitorDisable: return {Direction::Rx, layout::kBitMonitorDisable};
    default: return {Direction::Rx, layout::kBitExternalAlarm};
  }
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The order of the tests decides which reason is given when several hold. The padding is part of
// the text and differs from field to field, and the bytes are code page 437.
std::string note(const Rules& c, ChannelField f) {
  const bool noRx = c.rx == 0;
  const bool noTx = c.tx == 0;
  switch (f) {
    case F::RxCpMode: return noRx ? "s/ 1 canal de recepcao    " : blanks(c.rxMode < 8 ? kNoModeBlanks : kExternalBlanks);
    case F::RxCpCode:
      if (noRx) return kNoRx;
      if (c.rxMode == 0) return " sem modo CP RX                ";
      return blanks(27);
    case F::TxCpMode: return noTx ? "s/ 1 canal de transmis.  " : blanks(c.txMode < 8 ? kNoModeBlanks : kExternalBlanks);
    case F::TxCpCode:
      if (noTx) return kNoTx;
      if (c.txMode == 0) return " sem modo CP TX           ";
      return blanks(27);
    case F::BurstReverse:
      if (noTx) return kNoTx;
      if (!cp::isAnalogMode(c.txMode)) return " se Modo CP TX nao \x82 CP  ";
      return blanks(27);
    case F::ScanExclusion: return noRx ? kNoRx : blanks(28);
    case F::TxDo: return noTx ? " s/ 1 canal de transmis. " : blanks(28);
    case F::TxHcp:
      if (noTx) return " s/ 1 canal de transmis.    ";
      if (c.txDo == 0) return " sem TX D/O selecionado  ";
      return blanks(28);
    case F::MonitorDisable:
      // Tested before the missing frequency, so a remote radio without RX reports the remote
      // reason.
      if (c.remote) return kRemote;
      if (noRx) return kNoRx;
      if (c.txDo == 0 || c.txHcp == 0) return " sem TX D/O & TX H/CP    ";
      return blanks(28);
    case F::ExternalAlarm:
      if (c.remote) return " com TR 520/510 remoto";
      if (noRx) return kNoRx;
      return blanks(28);
    default: return "";
  }
}

}  // namespace

double channelFrequency(const DataSetState& d, int k, Direction side) {
  return decodeFrequency(d.mem, d.control, side == Direction::Rx ? layout::rxBase(k) : layout::txBase(k));
}

// Looks at the decoded frequency, unlike layout::channelInUse, which only compares the first
// receive word with 255; the answer therefore depends on the control data too.
bool channelListed(const DataSetState& d, int k) { return channelFrequency(d, k, Direction::Rx) != 0; }

// The order matters: txDo needs tx, and txHcp needs both. With TX signalling 0x21, bit 5 is set
// but bit 4 is clear, so txDo is 0 and txHcp is held at 0 although its bit is on.
ChannelView::ChannelView(const DataSetState& d, int k) : d_(d) {
  Rules& c = rules_;
  c.channel = k;
  c.rx = channelFrequency(d, k, Direction::Rx);
  c.tx = channelFrequency(d, k, Direction::Tx);
  c.rxMode = cp::cpModeOf(d.mem, k, Direction::Rx);
  c.txMode = cp::cpModeOf(d.mem, k, Direction::Tx);
  c.remote = layout::isRemote(d.mem);
  c.txDo = c.tx != 0 ? optionBit(d.mem, k, Direction::Tx, layout::kBitTxDo) : 0;
  c.txHcp = c.tx != 0 && c.txDo != 0 ? optionBit(d.mem, k, Direction::Tx, layout::kBitTxHcp) : 0;
}

// The namespace is spelled out because the member of the same name hides the free function here.
bool ChannelView::applies(ChannelField f) const { return trp520::applies(rules_, f); }

// The reason is made from the same note the screen writes, so the two cannot name different
// causes.
FieldState ChannelView::state(ChannelField f) const {
  if (applies(f)) return {};
  return {true, false, screenWords(trp520::note(rules_, f))};
}

std::string ChannelView::text(ChannelField f, ValueForm form) const {
  const Rules& c = rules_;
  const int k = c.channel;
  const bool printer = form == ValueForm::Printer;
  switch (f) {
    case F::Number: return formatPlain(k);
    case F::RxFrequency:
    case F::TxFrequency: {
      // Eight columns with four decimals after two blanks: 450.125 gives "  450.1250".
      const std::string text = "  " + formatFixed(f == F::RxFrequency ? c.rx : c.tx, 8, 4);
      return printer ? text : text + "       ";
    }
    case F::RxCpMode:
    case F::TxCpMode: {
      if (!applies(f)) return printer ? " N/D " : "N/D ";
      return cp::cpModeText(f == F::RxCpMode ? c.rxMode : c.txMode, printer);
    }
    case F::RxCpCode:
    case F::TxCpCode: {
      if (!applies(f)) return "N/D";
      return cp::cpCodeText(cp::decodeCpCode(d_.mem, k, f == F::RxCpCode ? Direction::Rx : Direction::Tx).value);
    }
    default: {
      if (!applies(f)) return "N/D";
      const OptionBit o = optionOf(f);
      return optionBit(d_.mem, k, o.half, o.bit) ? "sim" : "nao";
    }
  }
}

std::string ChannelView::note(ChannelField f) const { return trp520::note(rules_, f); }

// The view is built anew each time, so a caller that normalises between two fields sees the words
// as they now are.
FieldState channelFieldState(const DataSetState& d, int k, ChannelField f) { return ChannelView(d, k).state(f); }

std::string channelFieldText(const DataSetState& d, int k, ChannelField f, ValueForm form) {
  return ChannelView(d, k).text(f, form);
}

std::string channelFieldNote(const DataSetState& d, int k, ChannelField f) { return ChannelView(d, k).note(f); }

// Readability is tested first: with unreadable control data every side decodes as 0, and going on
// would erase the modes, codes and options of channels that do hold frequencies.
void normaliseChannelField(DataSetState& d, int k, ChannelField f) {
  if (!frequenciesReadable(d.mem, d.control) || ChannelView(d, k).applies(f)) return;
  switch (f) {
    // Mode 0 also clears the code word and its high bit, bit 7, but leaves bits 4 to 6 to their
    // own fields: 0xFE becomes 0x70.
    case F::RxCpMode: cp::changeCpMode(d.mem, k, Direction::Rx, 0); return;
    case F::TxCpMode: cp::changeCpMode(d.mem, k, Direction::Tx, 0); return;
    case F::ScanExclusion:
    case F::TxDo:
    case F::TxHcp:
    case F::MonitorDisable:
    case F::ExternalAlarm: {
      const OptionBit o = optionOf(f);
      // Clears a single bit, so the mode and the other options sharing the word stay.
      layout::setBit(d.mem, signalling(k, o.half), o.bit, 0);
      return;
    }
    default: return;  // a code without a mode holds nothing; burst reverse is part of a digital code
  }
}

// The order of the fields does not affect the result. TX D/O is cleared only where there is no TX
// frequency, and there the Rules already count it and TX H/CP as off.
void normaliseChannel(DataSetState& d, int k) {
  for (int n = fieldNumber(kFirstChannelField); n <= fieldNumber(kLastChannelField); ++n)
    normaliseChannelField(d, k, channelField(n));
}

}  // namespace trp520

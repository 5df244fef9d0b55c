#include "editor/channel_field_notes.h"

#include "datamemory/layout.h"
#include "dataset/cp_signalling.h"

namespace trp520 {
namespace {

using F = ChannelField;

const char* const kNoRx = " s/ 1 canal de recepcao  ";
const char* const kNoTx = " s/ 1 canal de transmis.  ";
const char* const kRemote = " com TR 520/510 remoto   ";

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

std::string channelFieldNote(ChannelField field, const DataMemory& m, const EditorWork& work) {
  const ChannelWorking& ch = work.channel;
  // Exact comparison with 0 is meant: 0 is the working value for no frequency.
  const bool noRx = ch.rxFrequency == 0;
  const bool noTx = ch.txFrequency == 0;
  const bool remote = layout::isRemote(m);
  const int rxMode = cp::cpModeOf(m, ch.currentChannel, Direction::Rx);
  const int txMode = cp::cpModeOf(m, ch.currentChannel, Direction::Tx);
  switch (field) {
    case F::RxCpMode: return noRx ? "s/ 1 canal de recepcao    " : blanks(work.cp.blankCount);
    case F::RxCpCode:
      if (noRx) return kNoRx;
      if (rxMode == 0) return " sem modo CP RX                ";
      return blanks(27);
    case F::TxCpMode: return noTx ? "s/ 1 canal de transmis.  " : blanks(work.cp.blankCount);
    case F::TxCpCode:
      if (noTx) return kNoTx;
      if (txMode == 0) return " sem modo CP TX           ";
      return blanks(27);
    case F::BurstReverse:
      if (noTx) return kNoTx;
      // The space after \x82 ends the hex escape; a "C" right behind it would be read as another
      // hex digit.
      if (!cp::isAnalogMode(txMode)) return " se Modo CP TX nao \x82 CP  ";
      return blanks(27);
    case F::ScanExclusion: return noRx ? kNoRx : blanks(28);
    case F::TxDo: return noTx ? " s/ 1 canal de transmis. " : blanks(28);
    case F::TxHcp:
      if (noTx) return " s/ 1 canal de transmis.    ";
      // Reached only with a TX frequency, so a missing channel is reported before a missing TX
      // D/O.
      if (ch.txDoValue == 0) return " sem TX D/O selecionado  ";
      return blanks(28);
    case F::MonitorDisable:
      if (remote) return kRemote;
      if (noRx) return kNoRx;
      // Both options must be on; either one at 0 gives the note.
      if (ch.txDoValue == 0 || ch.txHcpValue == 0) return " sem TX D/O & TX H/CP    ";
      return blanks(28);
    case F::ExternalAlarm:
      if (remote) return " com TR 520/510 remoto";
      if (noRx) return kNoRx;
      return blanks(28);
    // The channel number and the two frequencies have no note.
    default: return "";
  }
}

}  // namespace trp520

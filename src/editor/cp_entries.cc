#include "editor/cp_entries.h"

#include <algorithm>
#include <climits>

#include "dataset/fields.h"
#include "dataset/number_reading.h"

namespace trp520::cp {
namespace {

// The mode and code of direction `d` into the CP working values; returns
// the code's text.
std::string decodeIntoWorking(const DataMemory& m, EditorWork& w, Direction d) {
  const CpCodeValue v = decodeCpCode(m, w.channel.currentChannel, d);
  w.cp.cpMode = v.mode;
  w.cp.cpCode = v.value;
  return cpCodeText(v.value);
}

// encodeCpCode on the current channel; beeps when refused.
bool encodeOrBeep(Console& con, DataMemory& m, const EditorWork& w, Direction d, int mode, int value) {
  const bool accepted = encodeCpCode(m, w.channel.currentChannel, d, mode, value);
  if (!accepted) con.beep();
  return accepted;
}

}  // namespace

void codeInput(Console& con, DataMemory& m, EditorWork& w, Direction d, int row) {
  for (;;) {
    con.writeAt(row, 29, "      ");
    con.at(row, 29);
    const std::string answer = con.fieldItemInput("? ");
    if (!answer.empty()) {
      const long long v = roundHalfEven(readNumber(answer));
      w.cp.cpCode = static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
    }
    if (encodeOrBeep(con, m, w, d, w.cp.cpMode, w.cp.cpCode)) return;
  }
}

void copyRxCode(Console& con, DataMemory& m, EditorWork& w, int row) {
  decodeIntoWorking(m, w, Direction::Rx);
  const int txMode = cpModeOf(m, w.channel.currentChannel, Direction::Tx);
  if (encodeOrBeep(con, m, w, Direction::Tx, txMode, w.cp.cpCode)) return;
  // The typed code must fit the TX mode, not the RX mode just decoded.
  w.cp.cpMode = txMode;
  codeInput(con, m, w, Direction::Tx, row);
}

void copyRxSignalling(Console& con, DataMemory& m, EditorWork& w, int row) {
  const int k = w.channel.currentChannel;
  const int mode = cpModeOf(m, k, Direction::Rx);
  selectCpMode(m, k, Direction::Tx, mode);
  copyRxCode(con, m, w, row);
  ChannelField next = ChannelField::TxCpCode;
  if (mode == 0) {
    next = ChannelField::ScanExclusion;
  } else if (isAnalogMode(mode)) {
    next = ChannelField::BurstReverse;
  }
  w.nav.currentField = fieldNumber(next);
  con.writeAt(row, 1, "  ");
}

}  // namespace trp520::cp

#include "radiolink/program_radio.h"

#include <algorithm>

#include "datamemory/layout.h"
#include "program/program.h"
#include "radiolink/codec.h"
#include "radiolink/exchange.h"
#include "radiolink/transfer_handlers.h"

namespace trp520 {

namespace {

// The scan table goes first, in two "P" records; their replies are read
// and dropped unexamined.
void sendScanTable(LinkPort& link, const ScanTable& scan) {
  for (int half = 0; half < 2; ++half) {
    RecordBytes bytes{};
    std::copy_n(scan.begin() + half * kRecordBytes, kRecordBytes, bytes.begin());
    link.send(buildRecord(kScanTableLetter, half * kRecordBytes, bytes), linkloc::kSendScanTable);
    while (link.receive(linkloc::kScanTableReply) == 'J') {
    }
  }
}

// 160 records of eight bytes, each answered before the next goes. False
// when a one-block radio ended the transfer at block 1.
bool sendBlocks(Console& con, LinkPort& link, const DataMemory& m) {
  for (int b = 0; b < kEepromBlocks; ++b) {
    for (int a = 0; a < kBlockBytes; a += kRecordBytes) {
      const int first = b * kBlockBytes + a;
      showProgress(con, 12, 46, first);
      link.send(buildRecord(recordLetter(b), a, recordBytesAt(m, first)), linkloc::kSendRecord);
      if (!awaitReply(con, link, b == 1 && a == 0, linkloc::kRecordReply)) return false;
    }
  }
  return true;
}

}  // namespace

Next programRadio(Program& p) {
  DataMemory& m = p.state.mem;
  const char* interrupted = nullptr;  // what the break key leaves behind
  try {
    cableInstructions(p.con, Transfer::Programming, layout::get(m, layout::kVariant));
    LinkPort link(p, linkloc::kOpenProgramming);
    const auto variant = handshake(p.con, p.clock, link);
    if (!variant) return Next::MainMenu;
    setVariantCode(m, *variant);
    p.con.clear();
    p.con.writeAt(12, 19, "Programando a partir da memoria de dados ...");
    interrupted = kInterruptedProgramming;
    sendScanTable(link, buildScanTable(m));
    p.handler = transmitErrorHandler;
    sendBlocks(p.con, link, m);
    interrupted = nullptr;
    finishTransfer(p.con, p.clock, link);
  } catch (const ExchangeAbandoned&) {
    // Esc during the handshake: nothing was sent but calls.
  } catch (const BreakRequested&) {
    if (interrupted != nullptr) noteInterruptedTransfer(p, interrupted);
    throw;
  }
  p.handler = generalErrorHandler;
  return Next::MainMenu;
}

}  // namespace trp520

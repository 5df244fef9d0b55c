#include "radiolink/program_radio.h"

#include "datamemory/layout.h"
#include "program/program.h"
#include "radiolink/codec.h"
#include "radiolink/exchange.h"
#include "radiolink/screen_exchange.h"
#include "radiolink/transfer_handlers.h"

namespace trp520 {

Next programRadio(Program& p) {
  DataMemory& m = p.state.mem;
  const char* interrupted = nullptr;  // what the break key leaves behind
  try {
    cableInstructions(p.con, Transfer::Programming, layout::get(m, layout::kVariant));
    ScreenExchange screen(p, Transfer::Programming);
    LinkPort link(p.openSerial, screen, Transfer::Programming);
    const auto variant = handshake(link, p.clock, screen);
    if (!variant) return Next::MainMenu;
    setVariantCode(m, *variant);
    p.con.clear();
    p.con.writeAt(12, 19, "Programando a partir da memoria de dados ...");
    interrupted = kInterruptedProgramming;
    sendScanTable(link, buildScanTable(m));
    p.handler = transmitErrorHandler;
    const bool whole = sendBlocks(link, screen, m);
    interrupted = nullptr;
    // A one-block radio took block 0 alone: is that all of the data set?
    const auto leftOut = whole ? std::nullopt : leftOutOfOneBlock(m, p.state.channelCount);
    finishTransfer(p.con, p.clock, link, leftOut ? &*leftOut : nullptr);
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

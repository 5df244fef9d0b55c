#include "radiolink/read_radio.h"

#include "datamemory/layout.h"
#include "editor/configuration_step.h"
#include "program/program.h"
#include "radiolink/accept_received_data.h"
#include "radiolink/exchange.h"
#include "radiolink/screen_exchange.h"
#include "radiolink/transfer_handlers.h"

namespace trp520 {

namespace {

// Forgets the image being read on every way out but a committed one.
struct PendingReset {
  ProgramState& s;
  ~PendingReset() { s.pending.reset(); }
};

}  // namespace

Next readRadio(Program& p) {
  auto& s = p.state;
  // The radio is read into an image of its own: header words as they are,
  // channels and comment emptied. The data memory, memoryLoaded and the
  // date and time change only once the transfer is over, so an exchange
  // dropped before any data came keeps the data set in memory intact.
  s.pending = PendingDataSet{s.mem, p.clock.date(), p.clock.time()};
  clearDataMemory(s.pending->mem);
  PendingReset reset{s};
  const char* interrupted = nullptr;  // what the break key leaves behind
  try {
    cableInstructions(p.con, Transfer::Reading, layout::get(s.mem, layout::kVariant));
    ScreenExchange screen(p, Transfer::Reading);
    LinkPort link(p.openSerial, screen, Transfer::Reading);
    const auto variant = handshake(link, p.clock, screen);
    if (!variant) {
      s.currentFileName = s.memoryFileName;
      return Next::MainMenu;
    }
    setVariantCode(s.pending->mem, *variant);
    p.handler = receiveErrorHandler;
    p.con.clear();
    const int count = configurationStep(p.con, s.pending->mem);
    if (count == 0) {
      link.close();
      return Next::TitleAndMenu;
    }
    s.channelCount = count;
    p.con.clear();
    p.con.writeAt(12, 21, "Lendo memoria       do radio para memoria de dados ...");
    interrupted = kInterruptedReading;
    readBlocks(link, screen, s.pending->mem);
    interrupted = nullptr;
    backUpReadImage(p);
    finishTransfer(p.con, p.clock, link);
    commitReceivedData(p.state);
    return acceptReceivedData(p);
  } catch (const ExchangeAbandoned&) {
    // Esc during the handshake: the data set in memory keeps its name.
    s.currentFileName = s.memoryFileName;
    return Next::MainMenu;
  } catch (const BreakRequested&) {
    if (interrupted != nullptr) noteInterruptedTransfer(p, interrupted);
    throw;
  }
}

}  // namespace trp520

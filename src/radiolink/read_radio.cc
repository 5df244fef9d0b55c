#include "radiolink/read_radio.h"

#include "datamemory/layout.h"
#include "editor/configuration_step.h"
#include "program/program.h"
#include "radiolink/accept_received_data.h"
#include "radiolink/codec.h"
#include "radiolink/exchange.h"
#include "radiolink/transfer_handlers.h"

namespace trp520 {

namespace {

// Forgets the image being read on every way out but a committed one.
struct PendingReset {
  ProgramState& s;
  ~PendingReset() { s.pending.reset(); }
};

// Block by block: the read command, then every character the radio sends
// is echoed. False when a one-block radio ended the transfer at block 1.
bool readBlocks(Console& con, LinkPort& link, DataMemory& image) {
  for (int b = 0; b < kEepromBlocks; ++b) {
    showProgress(con, 12, 35, b * kBlockBytes);
    const char command = readCommand(b);
    link.send({&command, 1}, linkloc::kSendReadCommand);
    auto high = awaitReply(con, link, b == 1, linkloc::kReadReply);
    if (!high) return false;
    for (int a = 0; a < kBlockBytes; ++a) {
      showProgress(con, 12, 35, b * kBlockBytes + a);
      const char h = static_cast<char>(*high);
      link.send({&h, 1}, linkloc::kSendEcho);
      const auto low = awaitReply(con, link, b == 1 && a == 0, linkloc::kReadReply);
      if (!low) return false;
      const char l = static_cast<char>(*low);
      image[b * kBlockBytes + a] =
          byteFromChars(static_cast<unsigned char>(h), static_cast<unsigned char>(l));
      link.send({&l, 1}, linkloc::kSendEcho);
      // The next high character; after the last byte, the end-of-block
      // answer, which is dropped.
      high = awaitReply(con, link, false, linkloc::kReadReply);
    }
  }
  return true;
}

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
    LinkPort link(p, linkloc::kOpenReading);
    const auto variant = handshake(p.con, p.clock, link);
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
    readBlocks(p.con, link, s.pending->mem);
    interrupted = nullptr;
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

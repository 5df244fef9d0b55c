#include "radiolink/exchange.h"

#include <algorithm>

#include "datamemory/layout.h"
#include "program/run_error.h"

namespace trp520 {

std::optional<int> handshake(LinkPort& link, Clock& clock, ExchangeView& view) {
  // Nothing has been transferred yet: Esc may still drop the exchange.
  link.setCalling(true);
  for (;;) {
    link.send("J", ErrorLocation::SendCall);
    const int c = link.receive(ErrorLocation::CallAnswer);
    switch (c) {
      case '5':
        link.setCalling(false);
        link.close();
        view.incompatibleRadio();
        return std::nullopt;
      case '6': continue;  // ask again at once
      case 'J':
      case '7':
        link.setCalling(false);
        return c == 'J' ? layout::kVariantStandard : layout::kVariantRemote;
      default:
        // Anything else, and a read the handler skipped, is asked again
        // after a pause; never again at once, so a failing line cannot spin.
        // A line full of noise (a wrong port) gives one such character after
        // another from what it has sent ahead, with no wait on the keyboard
        // in between: Esc and the break key are looked for at every pause.
        view.callUnanswered();
        clock.pause(kCallPause);
        link.checkKeys();
        break;
    }
  }
}

void setVariantCode(DataMemory& m, int variant) { layout::set(m, layout::kVariant, variant); }

std::optional<int> awaitReply(LinkPort& link, ExchangeView& view, bool startOfBlock1, ErrorLocation location) {
  int c = 'J';
  while (c == 'J') c = link.receive(location);
  const char* message = nullptr;
  switch (c) {
    case '@': message = "Erro de consistencia de dados"; break;
    case 'C': message = "Erro de comunicacao"; break;
    case 'B':
      if (startOfBlock1) return std::nullopt;
      message = "Erro de leitura";
      break;
    case 'A':
      if (startOfBlock1) return std::nullopt;
      message = "Erro de programacao";
      break;
    default: return c;
  }
  view.radioError(message);
  link.close();
  Failure f{link.failureKind(), 0, location};
  f.radioLetter = static_cast<char>(c);
  throw StepFailed{f};
}

void sendScanTable(LinkPort& link, const ScanTable& scan) {
  for (int half = 0; half < 2; ++half) {
    RecordBytes bytes{};
    std::copy_n(scan.begin() + half * kRecordBytes, kRecordBytes, bytes.begin());
    link.send(buildRecord(kScanTableLetter, half * kRecordBytes, bytes), ErrorLocation::SendScanTable);
    while (link.receive(ErrorLocation::ScanTableReply) == 'J') {
    }
  }
}

bool sendBlocks(LinkPort& link, ExchangeView& view, const DataMemory& m) {
  for (int b = 0; b < kEepromBlocks; ++b) {
    for (int a = 0; a < kBlockBytes; a += kRecordBytes) {
      const int first = b * kBlockBytes + a;
      view.progress(first);
      link.send(buildRecord(recordLetter(b), a, recordBytesAt(m, first)), ErrorLocation::SendRecord);
      if (!awaitReply(link, view, b == 1 && a == 0, ErrorLocation::RecordReply)) return false;
    }
  }
  return true;
}

bool readBlocks(LinkPort& link, ExchangeView& view, DataMemory& image) {
  for (int b = 0; b < kEepromBlocks; ++b) {
    view.progress(b * kBlockBytes);
    const char command = readCommand(b);
    link.send({&command, 1}, ErrorLocation::SendReadCommand);
    auto high = awaitReply(link, view, b == 1, ErrorLocation::ReadReply);
    if (!high) return false;
    for (int a = 0; a < kBlockBytes; ++a) {
      view.progress(b * kBlockBytes + a);
      const char h = static_cast<char>(*high);
      link.send({&h, 1}, ErrorLocation::SendEcho);
      const auto low = awaitReply(link, view, b == 1 && a == 0, ErrorLocation::ReadReply);
      if (!low) return false;
      const char l = static_cast<char>(*low);
      image[b * kBlockBytes + a] =
          byteFromChars(static_cast<unsigned char>(h), static_cast<unsigned char>(l));
      link.send({&l, 1}, ErrorLocation::SendEcho);
      // The next high character; after the last byte, the end-of-block
      // answer, which is dropped.
      high = awaitReply(link, view, false, ErrorLocation::ReadReply);
    }
  }
  return true;
}

}  // namespace trp520

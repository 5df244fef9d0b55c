// The protocol steps of an exchange with the radio, shared by the screens
// ("R", "T") and the commands (trp520 read, program): the "J" handshake,
// the wait for the radio's reply with its error letters, the scan table,
// the data records of programming and the echoed characters of reading.
// They talk to the radio through a LinkPort and show what happens through
// an ExchangeView; they know no screen.
#pragma once

#include <chrono>
#include <optional>

#include "datamemory/data_memory.h"
#include "platform/clock.h"
#include "radiolink/cable_instructions.h"
#include "radiolink/codec.h"
#include "radiolink/exchange_view.h"
#include "radiolink/link_port.h"

namespace trp520 {

// The length we give the busy pause between calls that got no usable
// answer.
constexpr std::chrono::milliseconds kCallPause{200};

// What an exchange cut short by the break key (or a signal) leaves
// behind, said once the terminal is restored. (The call before a transfer
// sends nothing but "J".)
inline constexpr const char* kInterruptedProgramming =
    "programacao interrompida; o radio pode ter so parte dos dados novos";
inline constexpr const char* kInterruptedReading = "leitura interrompida; o radio e os arquivos de dados nao foram alterados";
inline constexpr const char* kInterruptedCall = "interrompido durante a chamada; o radio nao foi alterado";

// Calls the radio with "J" until it answers with its model: returns the
// variant code, 6 (standard) or 7 (remote). For "5" (a radio this program
// does not suit) it closes the port, tells the view and returns nothing.
// While it calls, Esc abandons the exchange (ExchangeAbandoned) where the
// host reads the keyboard; the port's calling limit (LinkLimits), when it
// has one, ends the call with the device time-out at ErrorLocation::CallAnswer.
std::optional<int> handshake(LinkPort& link, Clock& clock, ExchangeView& view);

// Bits 0-3 of word 3 := `variant`; bits 4-15 stay.
void setVariantCode(DataMemory& m, int variant);

// Reads until a character other than "J" arrives and returns it. "@",
// "C", and "A" or "B" (except at the start of block 1) give the view
// their message, close the port and abandon the exchange (StepFailed with
// the letter); "A" or "B" at the start of block 1 return nothing: the
// transfer ends there.
std::optional<int> awaitReply(LinkPort& link, ExchangeView& view, bool startOfBlock1, ErrorLocation location);

// The scan table, in two "P" records; their replies are read and dropped
// unexamined.
void sendScanTable(LinkPort& link, const ScanTable& scan);

// The 160 records of eight bytes of `m`, each answered before the next
// goes. False when a one-block radio ended the transfer at block 1.
bool sendBlocks(LinkPort& link, ExchangeView& view, const DataMemory& m);

// Block by block: the read command, then every character the radio sends
// is echoed, into `image`. False when a one-block radio ended the
// transfer at block 1 (words 256 on keep what `image` held).
bool readBlocks(LinkPort& link, ExchangeView& view, DataMemory& image);

}  // namespace trp520

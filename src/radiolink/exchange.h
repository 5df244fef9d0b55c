// The pieces both exchanges share: the cable instructions, the "J"
// handshake, the wait for the radio's reply with its error letters, and
// the end of a transfer.
#pragma once

#include <chrono>
#include <optional>

#include "console/console.h"
#include "datamemory/data_memory.h"
#include "platform/clock.h"
#include "radiolink/link_port.h"

namespace trp520 {

struct Program;

// Which way the data memory travels: into the radio ("T") or out of it ("R").
enum class Transfer { Programming, Reading };

// The lengths we give the two busy pauses of the exchange: between calls
// that got no usable answer, and between the two closing beeps.
constexpr std::chrono::milliseconds kCallPause{200};
constexpr std::chrono::milliseconds kBeepPause{150};
// How long "... executado" stays on the screen when no key is pressed.
constexpr std::chrono::milliseconds kClosingMessageWait{3000};

// The line printed once the terminal is restored when the break key (or
// a signal) ends the program during a transfer: what it left behind. (The
// call before it sends nothing but "J".)
inline constexpr const char* kInterruptedProgramming =
    "programacao interrompida; o radio pode ter so parte dos dados novos";
inline constexpr const char* kInterruptedReading = "leitura interrompida; o radio e os arquivos de dados nao foram alterados";

// A transfer cut short by the break key: `note` goes out once the program
// has ended, after the final screen's rows (how far the transfer got).
void noteInterruptedTransfer(Program& p, const char* note);

// The instruction screen and its wait for a key. `variant` (word 3 mod 16
// of the data memory) chooses the order: with 6 the radio is switched on
// after the key, while the handshake already calls.
void cableInstructions(Console& con, Transfer t, int variant);

// Calls the radio with "J" until it answers with its model: returns the
// variant code, 6 (standard) or 7 (remote). For "5" (a radio this program
// does not suit) it shows the message, closes the port, waits for a key
// and returns nothing. Esc abandons the exchange while it calls.
std::optional<int> handshake(Console& con, Clock& clock, LinkPort& link);

// Bits 0-3 of word 3 := `variant`; bits 4-15 stay.
void setVariantCode(DataMemory& m, int variant);

// Reads until a character other than "J" arrives and returns it. "@",
// "C", and "A" or "B" (except at the start of block 1) write their message
// at the cursor, close the port and abandon the exchange (StepFailed with
// the letter); "A" or "B" at the start of block 1 return nothing: the
// transfer ends there.
std::optional<int> awaitReply(Console& con, LinkPort& link, bool startOfBlock1, int location);

// "... executado" at (13, 33), the port closed, two beeps; the message
// stays until a key or kClosingMessageWait.
void finishTransfer(Console& con, Clock& clock, LinkPort& link);

// A progress number with its blanks at (row, col), mirrored at most every
// few tens of milliseconds.
void showProgress(Console& con, int row, int col, int n);

}  // namespace trp520

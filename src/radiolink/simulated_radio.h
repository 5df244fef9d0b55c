// A radio in software: it answers the programming exchange character by
// character as a TR 520 / TR 510 does, with settings that make it answer
// badly on purpose (an incompatible model, "6" and other characters in
// the handshake, "J" noise before its replies, error letters at a chosen
// place, the one-block model that answers "A" or "B" at block 1, a line
// that drops). It keeps its EEPROM and scan table across exchanges.
//
// Pure: it takes characters and returns characters. Put it on a
// pseudo-terminal with PtyPeer (platform/pty_peer.h) or RadioOnPty.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "datamemory/data_memory.h"
#include "platform/peer_device.h"
#include "platform/serial_port.h"
#include "radiolink/codec.h"

namespace trp520 {

struct SimulatedRadioSettings {
  // The real answer to "J": 'J' standard, '7' remote, '5' another model,
  // 0 for a radio that is switched off and never answers.
  char answer = 'J';
  // Answered with "6" (ask again at once) before anything else.
  int sixesFirst = 0;
  // Answered one per "J" after the sixes (the program pauses after each).
  std::string othersFirst;
  // The answer to an accepted record, and the end-of-block answer.
  char ack = 'K';
  // "J" characters sent before every reply of a transfer.
  int jsBeforeReply = 0;
  // 'A' or 'B' for a radio with one block: it answers the first record of
  // block 1, and the read command "d", with this letter. 0 for five blocks.
  char oneBlockLetter = 0;
  // A fault letter in place of one reply.
  struct Fault {
    int block = 0;
    int at = 0;  // programming: the record's address; reading: see readFault
    char letter = 'C';
  };
  // Programming: the reply to the record of `block` at address `at`
  // (block -1: a scan table record); the record is not stored.
  std::optional<Fault> recordFault;
  // Reading: reply number `at` of `block` (0 answers the read command, 1
  // the echo of the first character, ..., 512 is the end-of-block answer).
  std::optional<Fault> readFault;
  // Drop the line after this many received characters; -1 never.
  long hangUpAfter = -1;
  // Answer nothing more once this many characters have been received, the
  // line staying up (a radio that stops in the middle); -1 never.
  long silentAfter = -1;
  // Not a radio at all: every character received is answered with this
  // many characters of noise, as a GPS receiver or a console on the wrong
  // port would send (none of them "J", "5", "6" or "7"); 0 for a radio.
  int flood = 0;
  // A failing memory cell: the byte programmed at this EEPROM address
  // (0..1279) is stored one higher than it was sent (255 becomes 0).
  std::optional<int> alteredByte;
  // finished() after this many exchanges; 0 never.
  int exchangesToFinish = 0;
  // Switched off and on again once programmed, as a technician does for a
  // read-back: from the first character after a programming that ended
  // well, nothing is answered for this long, then the radio answers again
  // (once per programming); so too after a read that ended well before
  // any programming (the copy of --keep-old, then the programming); 0
  // never.
  std::chrono::milliseconds powerCycle{0};
};

class SimulatedRadio final : public PeerDevice {
 public:
  enum class Outcome { None, Programmed, ProgrammedOneBlock, Read, ReadOneBlock, Incompatible, Failed };
  struct Counts {
    int calls = 0;             // "J" received in the handshake
    int recordsAccepted = 0;   // scan table records included
    int badRecords = 0;
    int echoErrors = 0;
    int exchanges = 0;
    long received = 0;
    long sent = 0;
    Outcome last = Outcome::None;
    // How the last programming run and the last read ended: Programmed,
    // ProgrammedOneBlock or Failed; Read, ReadOneBlock or Failed. None
    // before the first, and while a run goes on.
    Outcome programming = Outcome::None;
    Outcome reading = Outcome::None;
  };

  explicit SimulatedRadio(SimulatedRadioSettings s = {}, const DataMemory& eeprom = DataMemory{});

  std::string receive(std::uint8_t c) override;
  bool finished() const override;
  bool hangUp() const override { return hangUp_; }
  // It has fallen silent (silentAfter) and answers nothing any more.
  bool silent() const { return s_.silentAfter >= 0 && counts_.received > s_.silentAfter; }

  const DataMemory& eeprom() const { return eeprom_; }
  void setEeprom(const DataMemory& m) { eeprom_ = m; }
  const ScanTable& scanTable() const { return scan_; }
  const Counts& counts() const { return counts_; }
  SimulatedRadioSettings& settings() { return s_; }

 private:
  enum class Phase { Handshake, Ready, Record, Reading };
  // What the exchange since the last call transfers, once it has begun.
  enum class Run { None, Programming, Reading };
  std::string handshake();
  std::string record();
  std::string startReading(int block);
  std::string echo(std::uint8_t c);
  std::string reply(char c) const;
  std::string readReply(int block, int index);
  void endExchange(Outcome o);
  void begin(Run r);
  std::string fail(char letter);
  void awaitCall();
  char dataChar(int block, int index) const;

  SimulatedRadioSettings s_;
  DataMemory eeprom_;
  ScanTable scan_{};
  Counts counts_;
  Phase phase_ = Phase::Handshake;
  Run run_ = Run::None;
  int sixesLeft_ = 0;
  std::size_t othersUsed_ = 0;
  std::string buffer_;
  int block_ = 0;
  int index_ = 0;       // reply number within the block being read
  char expected_ = 0;   // the echo awaited
  bool hangUp_ = false;
  long noiseAt_ = 0;    // place in the noise of a flooding line
  // The power cycle after a programming: when it began, and that it is over.
  std::optional<std::chrono::steady_clock::time_point> offSince_;
  bool cycled_ = false;
};

const char* outcomeName(SimulatedRadio::Outcome o);

// The simulated radio (or any device of the kind) as a serial port in the
// same thread, for headless tests that need no pseudo-terminal. A read
// with nothing to answer would wait for ever on a real line; here it
// fails as a port that went away.
class InProcessRadioPort final : public SerialPort {
 public:
  explicit InProcessRadioPort(PeerDevice& radio) : radio_(radio) {}
  int write(std::string_view bytes) override;
  int readChar() override;
  void close() override { open_ = false; }
  std::string failureNote() const override { return note_; }

 private:
  PeerDevice& radio_;
  std::deque<char> pending_;
  bool open_ = true;
  std::string note_;
};

}  // namespace trp520

/*
 * Answers a caller one character at a time from a state machine: 'J' is answered in the handshake,
 * and once ready a letter opens either a record to collect or a block to send, each character of
 * it awaiting its echo. The run is kept apart from the phase, so many records or blocks make up
 * one exchange until endExchange closes it. InProcessRadioPort feeds written characters to the
 * device and queues its replies for readChar.
 */
#include "radiolink/simulated_radio.h"

#include "platform/error_numbers.h"

namespace trp520 {

const char* outcomeName(SimulatedRadio::Outcome o) {
  switch (o) {
    case SimulatedRadio::Outcome::None: return "none";
    case SimulatedRadio::Outcome::Programmed: return "programmed";
    case SimulatedRadio::Outcome::ProgrammedOneBlock: return "programmed (one block)";
    case SimulatedRadio::Outcome::Read: return "read";
    case SimulatedRadio::Outcome::ReadOneBlock: return "read (one block)";
    case SimulatedRadio::Outcome::Incompatible: return "incompatible";
    case SimulatedRadio::Outcome::Failed: return "failed";
  }
  return "?";
}

SimulatedRadio::SimulatedRadio(SimulatedRadioSettings s, const DataMemory& eeprom)
    : s_(std::move(s)), eeprom_(eeprom), sixesLeft_(s_.sixesFirst) {}

bool SimulatedRadio::finished() const {
  return s_.exchangesToFinish > 0 && counts_.exchanges >= s_.exchangesToFinish;
}

// run_ has to be read before awaitCall clears it. An incompatible radio ends its exchange in the
// handshake, with no run begun, so only the last outcome and the count change.
void SimulatedRadio::endExchange(Outcome o) {
  counts_.last = o;
  if (run_ == Run::Programming) counts_.programming = o;
  if (run_ == Run::Reading) counts_.reading = o;
  ++counts_.exchanges;
  awaitCall();
}

void SimulatedRadio::begin(Run r) {
  // Later records and blocks of the same run come through here too; only the first after a call
  // resets the outcomes.
  if (run_ != Run::None) return;
  run_ = r;
  // A read counts as the read of what was programmed only after it.
  counts_.reading = Outcome::None;
  if (r == Run::Programming) {
    counts_.programming = Outcome::None;
    // A new programming arms the power cycle again, even if one has already followed an earlier
    // read.
    offSince_.reset();
    cycled_ = false;
  }
}

// The run stays open and no exchange is counted: the callers leave the radio in Ready, so the
// refused record or block can be sent or asked for again without a new call.
std::string SimulatedRadio::fail(char letter) {
  counts_.last = Outcome::Failed;
  if (run_ == Run::Programming) counts_.programming = Outcome::Failed;
  if (run_ == Run::Reading) counts_.reading = Outcome::Failed;
  return reply(letter);
}

void SimulatedRadio::awaitCall() {
  phase_ = Phase::Handshake;
  run_ = Run::None;
  sixesLeft_ = s_.sixesFirst;
  othersUsed_ = 0;
}

std::string SimulatedRadio::reply(char c) const { return std::string(static_cast<std::size_t>(s_.jsBeforeReply), 'J') + c; }

std::string SimulatedRadio::receive(std::uint8_t byte) {
  ++counts_.received;
  // The character that reaches this limit is itself unanswered, while silence starts one later:
  // with 10, hangUpAfter loses the tenth character and silentAfter still answers it.
  if (s_.hangUpAfter >= 0 && counts_.received >= s_.hangUpAfter) {
    hangUp_ = true;
    return {};
  }
  if (silent()) return {};
  const bool programmed = counts_.programming == Outcome::Programmed ||
                          counts_.programming == Outcome::ProgrammedOneBlock;
  const bool read = counts_.reading == Outcome::Read || counts_.reading == Outcome::ReadOneBlock;
  // Switched off after a programming, before its read-back; or after a
  // read before any programming (--keep-old), before the programming.
  const bool cycles = programmed ? counts_.reading == Outcome::None : read && counts_.programming == Outcome::None;
  if (s_.powerCycle.count() > 0 && cycles && !cycled_) {
    const auto now = std::chrono::steady_clock::now();
    if (!offSince_) offSince_ = now;
    // Characters that come while the radio is off are lost. The first one after the interval goes
    // on to the handshake below, so a 'J' is answered at once.
    if (now - *offSince_ < s_.powerCycle) return {};
    cycled_ = true;
    awaitCall();  // switched on: it waits for the call
  }
  if (s_.flood > 0) {
    static constexpr std::string_view kNoise = "$GPTXT,01,01,02,ANTSTATUS=OK*3B\r\n";
    std::string out;
    // The place in the noise carries over between calls, so the line sends one continuous text
    // instead of starting again at every character.
    for (int i = 0; i < s_.flood; ++i) out += kNoise[static_cast<std::size_t>(noiseAt_++) % kNoise.size()];
    counts_.sent += static_cast<long>(out.size());
    return out;
  }
  const char c = static_cast<char>(byte);
  std::string out;
  switch (phase_) {
    case Phase::Handshake:
      if (c == 'J') out = handshake();
      break;  // a radio waiting for the call ignores anything else
    case Phase::Ready:
      if (c == 'J') {
        awaitCall();  // called again: a new exchange
        out = handshake();
      } else if (c == kScanTableLetter || blockOfRecordLetter(c) >= 0) {
        begin(Run::Programming);
        // The letter is part of the record: it counts towards kRecordLength and parseRecord needs
        // it.
        buffer_.assign(1, c);
        phase_ = Phase::Record;
      } else if (int b = blockOfReadCommand(c); b >= 0) {
        begin(Run::Reading);
        out = startReading(b);
      } else {
        out = fail('C');
      }
      break;
    case Phase::Record:
      buffer_.push_back(c);
      if (buffer_.size() == static_cast<std::size_t>(kRecordLength)) out = record();
      break;
    case Phase::Reading: out = echo(byte); break;
  }
  counts_.sent += static_cast<long>(out.size());
  return out;
}

std::string SimulatedRadio::handshake() {
  ++counts_.calls;
  // With two sixes and two other characters set, calls 1 and 2 get "6", calls 3 and 4 the others,
  // and call 5 the real answer.
  if (sixesLeft_ > 0) {
    --sixesLeft_;
    return "6";
  }
  if (othersUsed_ < s_.othersFirst.size()) return std::string(1, s_.othersFirst[othersUsed_++]);
  if (s_.answer == 0) return {};
  if (s_.answer == '5') {
    endExchange(Outcome::Incompatible);
    return "5";
  }
  phase_ = Phase::Ready;
  return std::string(1, s_.answer);
}

std::string SimulatedRadio::record() {
  // Set before any check, so that each refusal below leaves the radio waiting for a letter;
  // endExchange moves it on to the handshake.
  phase_ = Phase::Ready;
  ParsedRecord r;
  const RecordCheck check = parseRecord(buffer_, r);
  if (check != RecordCheck::Ok) {
    ++counts_.badRecords;
    return fail(check == RecordCheck::BadChecksum ? '@' : 'C');
  }
  // Block -1 is the scan table.
  const int block = blockOfRecordLetter(r.letter);
  if (s_.recordFault && block == s_.recordFault->block && r.address == s_.recordFault->at)
    return fail(s_.recordFault->letter);
  // Tested before anything is stored, so block 0 keeps what was programmed and block 1 is
  // untouched.
  if (s_.oneBlockLetter != 0 && block == 1 && r.address == 0) {
    endExchange(Outcome::ProgrammedOneBlock);
    return reply(s_.oneBlockLetter);
  }
  ++counts_.recordsAccepted;
  for (int i = 0; i < kRecordBytes; ++i) {
    const std::uint8_t v = r.bytes[static_cast<std::size_t>(i)];
    const int at = block * kBlockBytes + r.address + i;
    // The scan table has to be tested first: block -1 makes `at` negative for its lower addresses,
    // which must not index the EEPROM.
    if (block < 0)
      scan_[static_cast<std::size_t>(r.address + i)] = v;
    else if (s_.alteredByte && at == *s_.alteredByte)
      eeprom_[at] = static_cast<Word>((v + 1) % 256);
    else
      eeprom_[at] = static_cast<Word>(v);
  }
  const std::string out = reply(s_.ack);
  // The last address of the last block closes the run; whether the earlier records came is not
  // checked.
  if (block == kEepromBlocks - 1 && r.address == kBlockBytes - kRecordBytes) endExchange(Outcome::Programmed);
  return out;
}

char SimulatedRadio::dataChar(int block, int index) const {
  // Each byte goes out as two characters, high half first: index 5 is the low half of byte 2.
  const int v = eeprom_[block * kBlockBytes + index / 2] & 0xFF;
  return nibbleChar(index % 2 == 0 ? v / 16 : v % 16);
}

std::string SimulatedRadio::readReply(int block, int index) {
  if (s_.readFault && s_.readFault->block == block && s_.readFault->at == index) {
    phase_ = Phase::Ready;
    return fail(s_.readFault->letter);
  }
  // Reached by the echo of the block's last character. After an earlier block the run stays open
  // for the next read command.
  if (index == 2 * kBlockBytes) {
    phase_ = Phase::Ready;
    const std::string out = reply(s_.ack);
    if (block == kEepromBlocks - 1) endExchange(Outcome::Read);
    return out;
  }
  block_ = block;
  index_ = index;
  expected_ = dataChar(block, index);
  phase_ = Phase::Reading;
  return reply(expected_);
}

std::string SimulatedRadio::startReading(int block) {
  if (s_.oneBlockLetter != 0 && block == 1) {
    endExchange(Outcome::ReadOneBlock);
    return reply(s_.oneBlockLetter);
  }
  return readReply(block, 0);
}

std::string SimulatedRadio::echo(std::uint8_t c) {
  // A wrong echo gives up the whole block: the next read command starts it again at index 0.
  if (static_cast<char>(c) != expected_) {
    ++counts_.echoErrors;
    phase_ = Phase::Ready;
    return fail('C');
  }
  return readReply(block_, index_ + 1);
}

int InProcessRadioPort::write(std::string_view bytes) {
  if (!open_) return err::kBadFileNameOrNumber;
  for (char c : bytes) {
    // Checked before each character, so a write whose last character drops the line still succeeds
    // and the next one fails.
    if (radio_.hangUp()) return err::kDeviceUnavailable;
    for (char r : radio_.receive(static_cast<std::uint8_t>(c))) pending_.push_back(r);
  }
  return 0;
}

int InProcessRadioPort::readChar() {
  if (!open_) return -err::kBadFileNameOrNumber;
  // Replies still queued when the line drops are not delivered.
  if (pending_.empty() || radio_.hangUp()) {
    note_ = "the simulated radio has nothing to answer";
    return -err::kDeviceUnavailable;
  }
  const char c = pending_.front();
  pending_.pop_front();
  // Through unsigned char, so that a byte above 127 is not taken for a negative error number.
  return static_cast<unsigned char>(c);
}

}  // namespace trp520

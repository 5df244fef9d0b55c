/*
 * Reads and writes the CP mode and code of one channel direction, held in two words of the data
 * memory that the caller passes in. The mode shares its word with option bits and with bit 7,
 * whose meaning depends on the mode: ninth code bit for digital modes, burst reverse for analog
 * ones on TX. A mode change therefore clears bit 7 and the code first, and burst reverse is set
 * after it. Storing a code leaves the mode bits alone, so the caller passes the mode already
 * stored there.
 */
#include "dataset/cp_signalling.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "datamemory/control_tables.h"
#include "datamemory/layout.h"
#include "dataset/screen_words.h"

namespace trp520::cp {
namespace {

constexpr int kLargestDigital = 777;
constexpr int kLargestAnalog = 38;
constexpr int kLargestByte = 255;

// Names of modes 0..5; 6 and 7 have none.
std::string modeName(int mode) {
  // The bound keeps a nameless mode from reading past the table; it gets an empty name instead.
  if (mode >= 0 && mode < static_cast<int>(tables::kCpModeNames.size()))
    return std::string(tables::kCpModeNames[static_cast<std::size_t>(mode)]);
  return "";
}

// Looks at the last three decimal digits alone, so 1000 passes here; the caller's upper limit has
// to refuse it.
bool octalDigits(int value) {
  return value / 100 % 10 <= 7 && value / 10 % 10 <= 7 && value % 10 <= 7;
}

// On TX an analog mode uses bit 7 as "Brst rev TX": a mode change to one
// turns it on.
void burstReverseAfterModeChange(DataMemory& m, int channel, Direction d) {
  // Must run after the mode is stored, because it reads the mode back from memory. RX and other
  // modes leave bit 7 as it is.
  if (d == Direction::Tx && isAnalogMode(cpModeOf(m, channel, d)))
    layout::setBit(m, signallingIndex(channel, d), layout::kBitBurstReverse, 1);
}

// The modes the steps and jumps of the channel screen reach, with their
// screen words (UTF-8, blanks tidied).
const std::vector<std::pair<std::string, int>>& namedModes() {
  // Built once, on the first call, and shared by the lookup and the list, so both know the same
  // words.
  static const std::vector<std::pair<std::string, int>> words = [] {
    std::vector<std::pair<std::string, int>> w;
    for (int mode = 0; mode < 16; ++mode) {
      // 6 and 7 would add empty names. 8 and 12 do have a text, such as "Ext+ com ----", but are
      // left out so that cpModeNamed never returns them.
      if (mode == 6 || mode == 7 || mode == 8 || mode == 12) continue;
      w.emplace_back(screenWords(cpModeText(mode, false)), mode);
    }
    return w;
  }();
  return words;
}

}  // namespace

std::optional<int> cpModeNamed(std::string_view words) {
  const std::string wanted = foldedWords(words);
  for (const auto& [name, mode] : namedModes())
    if (foldedWords(name) == wanted) return mode;
  return std::nullopt;
}

std::string cpModeWordList() {
  std::string list;
  for (const auto& [name, mode] : namedModes()) list += (list.empty() ? "" : ", ") + name;
  return list;
}

int signallingIndex(int channel, Direction d) {
  return (d == Direction::Tx ? layout::txBase(channel) : layout::rxBase(channel)) + layout::kSignalling;
}

int codeIndex(int channel, Direction d) {
  return (d == Direction::Tx ? layout::txBase(channel) : layout::rxBase(channel)) + layout::kCode;
}

bool isAnalogMode(int mode) { return mode == 1 || mode == 9 || mode == 13; }
// The remainder also takes in 6 and 7, so their codes are read and stored as octal digits.
bool isDigitalMode(int mode) { return mode % 4 == 2 || mode % 4 == 3; }

int cpModeOf(const DataMemory& m, int channel, Direction d) {
  return m[signallingIndex(channel, d)] % 16;
}

// Expects a mode from 0 to 15. From 8 on, mode % 8 gives the sign and mode % 4 the kind: 13 gives
// 5 and 1, hence "-" with "  CP".
std::string cpModeText(int mode, bool printer) {
  if (mode < 8) {
    // On paper the nameless modes keep their five columns.
    std::string name = modeName(mode);
    if (printer && name.empty()) name = "    ";
    return printer ? " " + name : name;
  }
  const bool plus = mode % 8 < 4;
  if (printer) return (plus ? "+" : "-") + modeName(mode % 4);
  return std::string(plus ? "Ext+" : "Ext-") + " com " + modeName(mode % 4);
}

void changeCpMode(DataMemory& m, int channel, Direction d, int mode) {
  const int s = signallingIndex(channel, d);
  // % 128 drops bit 7, and / 16 * 16 empties the mode bits: 0xFA becomes 0x70, and mode 3 makes it
  // 0x73. A mode above 15 would spill into the option bits.
  m[s] = static_cast<Word>((m[s] % 128) / 16 * 16 + mode);
  // The old code may not fit the new mode's range, so it does not survive the change.
  m[codeIndex(channel, d)] = 0;
}

// Wraps when the next value is exactly the one past a group: 5 to 0, 11 to 9, 15 to 13. Starting
// from 6, 7, 8 or 12 it simply moves up by one.
int steppedCpMode(int mode) {
  int m = mode + 1;
  if (m > 15) {
    m = 13;
  } else if (m == 12) {
    m = 9;
  } else if (m == 6) {
    m = 0;
  }
  return m;
}

int jumpedCpMode(int mode) {
  if (mode < 8) return 9;
  if (mode < 12) return 13;
  return 0;
}

bool externalCpModesAllowed(const DataMemory& m) { return !layout::isRemote(m); }

void selectCpMode(DataMemory& m, int channel, Direction d, int mode) {
  changeCpMode(m, channel, d, mode);
  burstReverseAfterModeChange(m, channel, d);
}

void stepCpMode(DataMemory& m, int channel, Direction d) {
  selectCpMode(m, channel, d, steppedCpMode(cpModeOf(m, channel, d)));
}

bool jumpCpModeGroup(DataMemory& m, int channel, Direction d) {
  const bool accepted = externalCpModesAllowed(m);
  // Uses the plain mode change because the burst reverse step below has to run on a refusal as
  // well.
  if (accepted) changeCpMode(m, channel, d, jumpedCpMode(cpModeOf(m, channel, d)));
  burstReverseAfterModeChange(m, channel, d);
  return accepted;
}

CpCodeValue decodeCpCode(const DataMemory& m, int channel, Direction d) {
  const int s = m[signallingIndex(channel, d)];
  const int c = m[codeIndex(channel, d)];
  CpCodeValue r;
  r.mode = s % 16;
  if (isDigitalMode(r.mode)) {
    // Bit 7 and the top two bits of the code word form the hundreds. With bit 7 on and 236: 4 + 3
    // gives 700, then 44 / 8 gives 50 and 44 % 8 gives 4, so 754.
    r.value = (s / 128 * 4 + c / 64) * 100 + (c % 64) / 8 * 10 + c % 8;
  } else {
    r.value = c;
  }
  return r;
}

std::string cpCodeText(int value) {
  // The last three digits, zeros before a shorter code.
  const int v = std::abs(value);
  // Higher digits are cut off and the sign is dropped: 1234 gives "234".
  return {static_cast<char>('0' + v / 100 % 10), static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

bool encodeCpCode(DataMemory& m, int channel, Direction d, int mode, int value) {
  const int s = signallingIndex(channel, d);
  const int c = codeIndex(channel, d);
  // Comes before the range checks, so even a negative value is accepted here. Bit 7 is not
  // touched.
  if (mode == 0) {
    m[c] = 0;
    return true;
  }
  // A negative code is outside every mode's range.
  if (value < 0) return false;
  if (isDigitalMode(mode)) {
    // Both tests are needed: 78 is below the limit but has a digit 8, while 1000 has valid last
    // digits and is too large. Refusing before the first write keeps both words intact.
    if (value > kLargestDigital || !octalDigits(value)) return false;
    // With valid digits, 400 and above means a hundreds digit of 4 to 7, so the quotient is 0 or
    // 1. It is written either way, which clears a bit left by an earlier code.
    layout::setBit(m, s, layout::kBitCodeHigh, value / 400);
    // 754 gives 3 * 64 + 5 * 8 + 4 = 236; the 4 missing from the hundreds is in bit 7.
    m[c] = static_cast<Word>(value / 100 % 4 * 64 + value % 100 / 10 * 8 + value % 10);
    return true;
  }
  if (isAnalogMode(mode)) {
    if (value > kLargestAnalog) return false;
  } else if (value > kLargestByte) {
    // Ext+ and Ext- take a byte; so must modes 8 and 12 (only a file
    // holds them), as the code word is one EEPROM byte.
    return false;
  }
  m[c] = static_cast<Word>(value);
  return true;
}

std::string cpCodeRangeText(int mode) {
  if (isDigitalMode(mode)) return "000 a " + std::to_string(kLargestDigital) + ", cada digito de 0 a 7";
  if (isAnalogMode(mode)) return "0 a " + std::to_string(kLargestAnalog);
  return "0 a " + std::to_string(kLargestByte);
}

}  // namespace trp520::cp

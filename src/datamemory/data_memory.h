// The data memory: an image of the radio's 1280-byte EEPROM, one word per
// byte (each word 0..255). Words 0..11 are the header, channel k (1..99)
// is words 12k..12k+11, and words 1200..1279 are the comment.
#pragma once

#include <array>
#include <cstdint>

namespace trp520 {

using Word = std::int16_t;

struct DataMemory {
  static constexpr int kWords = 1280;
  std::array<Word, kWords> w{};

  Word& operator[](int i) { return w.at(static_cast<std::size_t>(i)); }
  Word operator[](int i) const { return w.at(static_cast<std::size_t>(i)); }
  bool operator==(const DataMemory&) const = default;
};

// Empties every channel record and the comment; the header is untouched.
void clearDataMemory(DataMemory& m);
// Words 0..9 of a new data set; words 10, 11 and the rest are untouched.
void newDataMemoryDefaults(DataMemory& m);
// Applies the remote rule to word 3 (a remote radio is never kept at 2 or
// 8 channels) and returns the channel count 2, 8, 20 or 99.
int deriveChannelCount(DataMemory& m);
// True for a VHF data set (prescaler selector 1 in word 10).
bool isVhfBand(const DataMemory& m);

}  // namespace trp520

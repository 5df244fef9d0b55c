// The EEPROM map, written once: which word holds what, and the bit fields
// inside words. Screens and files read the data memory through these names.
#pragma once

#include <string>
#include <string_view>

#include "datamemory/data_memory.h"

namespace trp520::layout {

// Header words.
constexpr int kUnused0 = 0;
constexpr int kUnused1 = 1;
constexpr int kTxDisableTimer = 2;
constexpr int kVariantConfig = 3;      // bits 0-3 variant, 4-7 configuration
constexpr int kRadioOptions = 4;       // bits 4-7 options, 0-3 kept
constexpr int kTimers = 5;             // bits 0-3 TX timer, 4-7 RX delay
constexpr int kPriority2 = 6;
constexpr int kPriority1 = 7;
constexpr int kOptionKeys = 8;         // bits 0-3 key 1, 4-7 key 2
constexpr int kScanBeepOptions = 9;
constexpr int kOscPrescaler = 10;      // bits 0-3 oscillator, 4-7 prescaler
constexpr int kIfMultiplier = 11;      // bits 0-3 receiver IF, 4-7 VCO multiplier
constexpr int kHeaderWords = 12;

constexpr int kFirstChannel = 1;
constexpr int kLastChannel = 99;
constexpr int kCommentStart = 1200;
constexpr int kCommentLength = 80;

// The comment as text: its 80 characters, one byte a word.
inline std::string comment(const DataMemory& m) {
  std::string text(kCommentLength, ' ');
  for (int j = 0; j < kCommentLength; ++j)
    text[static_cast<std::size_t>(j)] = static_cast<char>(static_cast<unsigned char>(m[kCommentStart + j]));
  return text;
}
// Stores `text` as the comment: its first 80 characters, and blanks after
// a shorter one.
inline void setComment(DataMemory& m, std::string_view text) {
  for (int j = 0; j < kCommentLength; ++j) {
    const auto i = static_cast<std::size_t>(j);
    m[kCommentStart + j] = static_cast<Word>(i < text.size() ? static_cast<unsigned char>(text[i]) : ' ');
  }
}

constexpr int kVariantStandard = 6;
constexpr int kVariantRemote = 7;

// Offsets inside one half (six words) of a channel record.
constexpr int kSynth0 = 0;  // R bits 13..6
constexpr int kSynth1 = 1;  // R bits 5..0 (bits 7..2), N bits 9..8 (bits 1..0)
constexpr int kSynth2 = 2;  // N bits 7..0
constexpr int kSynth3 = 3;  // A (bits 7..1), 1 (bit 0)
constexpr int kSignalling = 4;
constexpr int kCode = 5;
constexpr int kTxHalf = 0;
constexpr int kRxHalf = 6;

constexpr Word kNoFrequency = 255;
constexpr Word kEmptySignalling = 128;

constexpr int channelBase(int k) { return 12 * k; }
constexpr int txBase(int k) { return 12 * k + kTxHalf; }
constexpr int rxBase(int k) { return 12 * k + kRxHalf; }

// A channel is in use when its receive half holds a frequency.
inline bool channelInUse(const DataMemory& m, int k) { return m[rxBase(k)] != kNoFrequency; }

// Bit fields of a word (bit 0 the least significant).
struct Field {
  int word;
  int lowBit;
  int bits;
};

inline int get(const DataMemory& m, Field f) {
  return (static_cast<int>(m[f.word]) >> f.lowBit) & ((1 << f.bits) - 1);
}
inline void set(DataMemory& m, Field f, int value) {
  const int mask = ((1 << f.bits) - 1) << f.lowBit;
  int w = static_cast<int>(m[f.word]);
  w = (w & ~mask) | ((value << f.lowBit) & mask);
  m[f.word] = static_cast<Word>(w);
}

// Bit b of a word, counted from bit 0, the least significant:
// (w mod 2^(b+1)) div 2^b.
inline int bit(const DataMemory& m, int word, int b) { return get(m, Field{word, b, 1}); }
inline void setBit(DataMemory& m, int word, int b, int value) { set(m, Field{word, b, 1}, value ? 1 : 0); }

constexpr Field kVariant{kVariantConfig, 0, 4};
constexpr Field kConfiguration{kVariantConfig, 4, 4};
constexpr Field kTxTimerCode{kTimers, 0, 4};
constexpr Field kOscillatorIndex{kOscPrescaler, 0, 4};
constexpr Field kPrescalerIndex{kOscPrescaler, 4, 4};
constexpr Field kReceiverIfIndex{kIfMultiplier, 0, 4};
constexpr Field kVcoMultiplier{kIfMultiplier, 4, 4};
constexpr Field kOptionKey1{kOptionKeys, 0, 4};
constexpr Field kOptionKey2{kOptionKeys, 4, 4};
constexpr Field kRxDelayCode{kTimers, 4, 4};  // return to scan after RX

// Key-function codes of the two option keys (word 8).
constexpr int kKeyScan = 1, kKeyMonitor = 2, kKeyAlarm = 3, kKeyAuxiliary = 4,
              kKeyExclusion = 5, kKeyDisabled = 6;

// Priority channel words 6 and 7: 0 none, 1..99 a channel, above 99 the
// channel key (written as 100).
constexpr int kNoPriorityChannel = 0;
constexpr int kPriorityChannelKey = 100;

// Radio option bits of word 4 and scan/beep bits of word 9.
constexpr int kBitApfBeep = 4, kBitGroupScan = 5, kBitKeyP2 = 6, kBitKeyP1 = 7;   // word 4
constexpr int kBitReturnAfterTx = 0, kBitOpenChannelTxScan = 1, kBitStoreExclusion = 2,
              kBitStopScanMic = 3, kBitTxSelected = 4, kBitPriorityCpScan = 5,
              kBitPriorityBeep = 6, kBitKeyBeep = 7;                              // word 9

// Signalling word bits.
constexpr int kBitTxDo = 4, kBitTxHcp = 5, kBitBurstReverse = 7;                  // TX half
constexpr int kBitScanExclusion = 4, kBitExternalAlarm = 5, kBitMonitorDisable = 6; // RX half
constexpr int kBitCodeHigh = 7;

inline bool isRemote(const DataMemory& m) { return get(m, kVariant) == kVariantRemote; }

}  // namespace trp520::layout

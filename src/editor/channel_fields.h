// The fields of the channel parameters screen, in the order the field
// navigator counts them (NavigatorState::currentField holds the number),
// from the channel number on row 6 to the external alarm on row 24.
#pragma once

namespace trp520 {

enum class ChannelField {
  Number = 3,      // "--- Parametros do Canal n ---"
  RxFrequency,     // 4
  TxFrequency,     // 5
  RxCpMode,        // 6
  RxCpCode,        // 7
  TxCpMode,        // 8
  TxCpCode,        // 9
  BurstReverse,    // 10
  ScanExclusion,   // 11
  TxDo,            // 12
  TxHcp,           // 13
  MonitorDisable,  // 14
  ExternalAlarm,   // 15
};

constexpr ChannelField kFirstChannelField = ChannelField::Number;
constexpr ChannelField kLastChannelField = ChannelField::ExternalAlarm;

// The number the navigator counts the field by, and back.
constexpr int fieldNumber(ChannelField f) { return static_cast<int>(f); }
// REQUIRES: fieldNumber(kFirstChannelField) <= n <= fieldNumber(kLastChannelField).
constexpr ChannelField channelField(int n) { return static_cast<ChannelField>(n); }

}  // namespace trp520

// The fields of a data set, each named once: the header and the control
// data of the radio type, the radio parameters, the fields of a channel
// and the comment. What each one means, where it is kept and what it
// shows is in dataset/field_descriptions.h and dataset/field_model.h; the
// screens draw them, the listing prints them and the commands read them
// by these names, never by a screen's row.
#pragma once

#include <string>

namespace trp520 {

// The two halves of a channel record: transmit and receive.
enum class Direction { Tx, Rx };

// The date and time of the data set (its header line) and its comment.
enum class HeaderField {
  Date,     // "Data da ultima edicao", MM-DD-YYYY
  Time,     // "Hora da ultima edicao", HH:MM:SS
  Comment,  // the 80 characters of words 1200 to 1279
};

// The radio and its control data ("--- Tipo do Radio ---").
enum class ControlField {
  Radio,                 // the radio variant of word 3: standard or remote
  Configuration,         // 2, 8, 20 or 99 channels (word 3)
  ReferenceFrequencies,  // the four reference frequencies of the reference group
  ReferenceOscillator,   // word 10, low selector
  Prescaler,             // word 10, high selector
  ReceiverIf,            // word 11, low selector
  VcoMultiplier,         // word 11, high nibble
};

// The radio parameters (words 2 and 4 to 9), in the order of the radio
// parameters screen. The option keys and the remote radio's key states
// are different fields that the screen shows in the same two rows: a
// remote radio has the key states, any other radio the option keys.
enum class RadioField {
  TxTimer,            // "Temporizador TX"
  TxDisableTimer,     // word 2: not offered, kept at 0 (the empty row 9)
  OptionKey1,         // "Tecla opcao 1"
  OptionKey2,         // "Tecla opcao 2"
  KeyP1State,         // "Estado tecla P1" (remote radio)
  KeyP2State,         // "Estado tecla P2" (remote radio)
  GroupScan,          // "Varredura de grupo"
  PriorityCpScan,     // "Varr priorit CP"
  Priority1,          // "1o. canal priorit"
  Priority2,          // "2o. canal priorit"
  KeyBeep,            // "Bip tecla"
  PriorityBeep,       // "Bip prioridade"
  OpenChannelTxScan,  // "Varr canal aberto TX"
  ApfBeep,            // "Bip APF"
  TxSelected,         // "TX canal selec"
  StopScanMic,        // "Parar varr Mic/FG"
  StoreExclusion,     // "Gravar excl canal"
  ReturnAfterRx,      // "Ret varr apos RX"
  ReturnAfterTx,      // "Ret varr apos TX"
};
constexpr int kRadioFieldCount = static_cast<int>(RadioField::ReturnAfterTx) + 1;

// The fields of the channel parameters screen, in the order the field
// navigator counts them (NavigatorState::currentField holds the number),
// from the channel number on row 6 to the external alarm on row 24.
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

// The value fields of a channel, RX frequency to external alarm: what a
// channel holds (the number only says which channel it is).
constexpr int kChannelValueFields = fieldNumber(kLastChannelField) - fieldNumber(ChannelField::RxFrequency) + 1;

// What a field is for one data set.
struct FieldState {
  // The screens show it for this data set. The option keys are not
  // offered on a remote radio (its key states stand in their rows, the
  // keys are fixed to scan and exclusion), the key states not on any
  // other radio, the TX disable timer never.
  bool offered = true;
  // It applies: the screens show its value and let it be changed. A
  // field that does not apply shows "N/D" and its stored bits are held
  // at a forced value (normalise).
  bool applies = true;
  // Why it does not apply, in the screens' words (UTF-8): "sem a tecla de
  // varredura", "s/ 1 canal de transmis.", "com TR 520/510 remoto".
  // Empty when it applies or is not offered.
  std::string reason;
};

}  // namespace trp520

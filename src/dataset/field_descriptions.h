// One description per field of a data set: a stable key, the screen's
// label, the kind of value and where the value is kept. The descriptions
// do not change when a screen is redrawn elsewhere, so a script, a text
// form of a data set or a test can name a field by its key.
#pragma once

#include <span>
#include <string_view>

#include "datamemory/layout.h"
#include "dataset/fields.h"

namespace trp520 {

// What a field holds, and so which texts it shows and takes.
enum class ValueKind {
  Date,             // MM-DD-YYYY
  Time,             // HH:MM:SS
  Comment,          // 80 characters of code page 437
  Variant,          // "TR 520/510" or "TR 520/510 remoto"
  Configuration,    // "2 canais", "8 canais", "20 canais" or "99 canais"
  ReferenceGroup,   // the four reference frequencies of UHF or of VHF, in kHz
  ControlSelector,  // one entry 1..6 of a table of the control data (shown as its value)
  Multiplier,       // the VCO multiplier, 1..6
  TimerCode,        // "0.5 min" .. "3.0 min", "5.0 min"; "invalido" for a stored 0
  Nothing,          // shows nothing (the TX disable timer, held at 0)
  KeyFunction,      // "varredura", "monitor", ..., "desabilitado" (codes 1..6)
  YesNo,            // one bit: "sim" or "nao"
  PriorityChannel,  // "nenhum", a channel, "tecla de canal"
  DelayCode,        // "0.0 sec" .. "3.0 sec", "4.0 sec"
  ReturnDelay,      // one bit: "5.0 sec" or "0.0 sec"
  ChannelNumber,    // 1..99
  Frequency,        // MHz, "###.####"; 0.0000 for none
  CpMode,           // "----", "CP", "CPD", "CPDI", "Ext+", "Ext-", "Ext+ com CP", ...
  CpCode,           // three digits: a tone 0..38, an octal code 000..777, a byte 0..255
};

struct FieldDescription {
  // Lower case ASCII, unique within its group: "bip_tecla", "freq_rx".
  std::string_view key;
  // The screen's label without its colon: "Bip tecla", "Freq RX".
  std::string_view label;
  ValueKind kind;
  // Where the value is kept when it is a field of bits: for the header
  // and the radio parameters the word of the data memory, for a channel
  // field the word's offset in the half of the channel record (`half`).
  // word is -1 for a value that is not one field of bits (a frequency, a
  // CP code, the comment, a value that follows from other words).
  layout::Field storage{-1, 0, 0};
  Direction half = Direction::Tx;  // channel fields only
};

const FieldDescription& describe(HeaderField f);
const FieldDescription& describe(ControlField f);
const FieldDescription& describe(RadioField f);
const FieldDescription& describe(ChannelField f);

// Every field of a group, in screen order.
std::span<const HeaderField> headerFields();
std::span<const ControlField> controlFields();
std::span<const RadioField> radioFields();
// The value fields of a channel, RX frequency to external alarm.
std::span<const ChannelField> channelValueFields();

}  // namespace trp520

// A data set in the words of its screens: every value the radio
// parameters and the channel parameters screens show, field by field, as
// their renderers write it. The renderers run on a copy of the data set,
// so the values they force (editor/field_rendering.h) are in force here
// as after drawing the screens or printing the listing: two data sets
// that show the same values mean the same to the radio, whatever the
// words the rules force or ignore hold.
//
// The comparison of two data sets (data_set_comparison.h) and the channel
// table of a spreadsheet (channel_table.h) are built on it. Pure: no
// screen, no file.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "datamemory/data_memory.h"
#include "dataset/fields.h"
#include "program/program_state.h"

namespace trp520 {

struct ShownValue {
  std::string label;  // the screen's label without its colon: "Bip tecla", "Freq TX"
  // What the screen shows, in UTF-8, blanks around it trimmed and each
  // run of blanks inside it one blank: "sim", "455.0125", "Ext+ com CPD",
  // "N/D sem a tecla de varredura".
  std::string text;
  // False for a field that does not apply ("N/D ..."): its stored bits
  // are forced, or mean nothing.
  bool applies() const { return !text.starts_with("N/D"); }
};

struct ShownChannel {
  int number = 0;
  std::array<ShownValue, kChannelValueFields> fields;
  // REQUIRES: f is a value field (not ChannelField::Number).
  const ShownValue& field(ChannelField f) const;
};

struct ShownDataSet {
  // The radio and its control data: "Radio", "Configuracao", "Oscilador de
  // Referencia", "Pre-scaler", "FI do Receptor", "Multiplicador do VCO".
  std::vector<ShownValue> radioWide;
  // The fields of the radio parameters screen, in screen order.
  std::vector<ShownValue> radioParameters;
  // Every channel in use within the configuration, in ascending order.
  std::vector<ShownChannel> channels;
  // Channels in use above the configuration's count (from a file written
  // with a larger configuration): the listing prints them, but no screen
  // shows them and a radio of this configuration never uses them.
  std::vector<int> channelsBeyondConfiguration;
  // The 80 comment characters, in code page 437 as the data memory holds them.
  std::string comment;
};

// REQUIRES: `data` is accepted (dataset/loading.h): its channel
// count, reference group and control values belong to its words.
ShownDataSet showDataSet(const DataSetState& data);

// Draws channel k of `data` as the channel screen does, FORCING what does
// not apply, and gives what it shows.
ShownChannel drawChannel(DataSetState& data, int k);

// A data memory on its own (read from a radio, or about to be programmed)
// as an accepted data set: the channel count of its word 3, the reference
// group of its band and the control values of its words 10 and 11.
DataSetState dataSetOf(const DataMemory& m);

// The words for the channel value fields: the listing's "Freq RX" and
// "Freq TX", then the channel screen's labels ("Modo CP RX", ...,
// "Alarme Externo"). REQUIRES: f is a value field.
std::string_view channelFieldLabel(ChannelField f);

}  // namespace trp520

// A data set as text, whole: for keeping data sets in git with readable
// diffs, and for making them from scripts. One "KEY = VALUE" a line, in
// the keys and values of dataset/data_set_keys.h, UTF-8, LF line ends,
// in a fixed order and in blocks separated by a blank line:
//
//   radio = TR 520/510                the radio, its configuration and
//   configuracao = 20 canais          its control data
//   freqs_referencia = 6.2500000 10.0000000 6.2500000 6.3820419
//   ...
//
//   temporizador_tx = 1.0 min         the radio parameters the screen
//   tecla_opcao_1 = varredura         offers, in its order
//   ...
//
//   canal.1.freq_rx = 450.0000        each channel in use within the
//   ...                               configuration, its fields in order
//
//   comentario = "Frota 2026"
//
// So a changed field is one changed line, and a text changes only with
// what the radio holds: the date and time of the data file (the keys
// "data" and "hora") are not in it. Channels in use beyond the
// configuration (from a file written with more channels) are left out:
// the radio never uses them.
//
// Reading a text makes a new data set of its radio and configuration, as
// trp520 new does, and gives it every other line's value through the
// screens' checks and consequences (dataset/field_changes.h): the lines
// may come in any order, blank lines and lines that start with "#" are
// passed over, a key left out keeps the new data set's value (the control
// data of UHF, the defaults of the radio parameters, no channel), and
// only "configuracao" must be there. The text of a data set read back
// gives a data set that means the same to the radio and is written as the
// same text.
//
// Pure: text in, data set out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dataset/data_set.h"
#include "synth/synthesizer.h"

namespace trp520 {

// REQUIRES: `d` is accepted (dataset/loading.h).
std::string writeTextForm(const DataSetState& d);

// Problems of a text that are told word for word: a screenful. Past
// them, they are only counted.
inline constexpr std::size_t kTextProblemsKept = 20;

struct TextFormRead {
  // The data set of the text; it stands only when there is no problem.
  // Its date and time are `date` and `time`, or those the text gives
  // ("data", "hora", as trp520 get prints them).
  DataSetState data;
  // The first kTextProblemsKept problems in the order of the lines, as
  // "linha 12: canal.7.freq_rx = 450.003: nao esta na grade de 6.25 kHz
  // ..." (UTF-8, the text's own words in it), and how many there are.
  std::vector<std::string> errors;
  std::size_t errorCount = 0;
  // The checks of the reference dividers, where the text changes the
  // control data.
  bool controlDataChanged = false;
  DividerCheck dividers;
};

TextFormRead readTextForm(std::string_view text, const std::string& date, const std::string& time);

}  // namespace trp520

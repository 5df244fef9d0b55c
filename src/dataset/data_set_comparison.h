// The field-by-field comparison of two data sets, in the words of their
// screens (dataset/field_model.h): "trp520 diff" compares two data files
// with it, and a programming run can compare what it sent with what the
// radio gives back.
//
// Only what means something to the radio counts: the values the screens
// show for the radio, its control data, the radio parameters, every
// channel in use within the configuration, and the comment. A field that
// does not apply ("N/D") in either data set is no difference, so the
// words the not-applicable rules force, the words of an unused channel,
// the synthesizer words beyond a frequency's meaning and the words no
// screen shows are never reported. Pure: no screen, no file.
#pragma once

#include <string>
#include <vector>

#include "datamemory/data_memory.h"
#include "dataset/data_set.h"

namespace trp520 {

struct Difference {
  // The channel, 1..99; 0 for the radio, its parameters and the comment.
  int channel = 0;
  // The screen's word for the field: "Freq TX", "CP RX" (mode and code),
  // "Bip tecla", "Configuracao", "comentario". Empty for a channel in
  // use in one data set only.
  std::string field;
  // The value in each data set as the screens show it, in UTF-8:
  // "455.0125", "CPD 023", "nenhum", "sim"; for a channel in use in one
  // data set only "em uso" against "vazio" (or "fora da configuracao"
  // when the other holds it beyond its channel count); the comment in
  // double quotes, its trailing blanks left out.
  std::string before;
  std::string after;

  bool operator==(const Difference&) const = default;
};

// The differences from `a` to `b` (REQUIRES: both accepted,
// dataset/loading.h): the radio and its control data first, then the
// radio parameters in screen order, the channels in ascending order (each
// one's fields in screen order), the comment last. Empty when they mean
// the same.
std::vector<Difference> compareDataSets(const DataSetState& a, const DataSetState& b);

// The same for two data memories on their own (dataset/loading.h,
// dataSetOf): what was sent to a radio and what it gives back.
std::vector<Difference> compareDataMemories(const DataMemory& a, const DataMemory& b);

// One line for a difference, without a line end:
//   "canal 12: Freq TX 455.0125 -> 455.0250"
//   "canal 40: CP RX CPD 023 -> nenhum"
//   "canal 7: em uso -> vazio"
//   "Bip tecla: sim -> nao"
//   "comentario: "Base 1" -> "Base 2""
std::string differenceLine(const Difference& d);

}  // namespace trp520

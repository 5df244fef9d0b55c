// A new data set as "E" makes one for the name of a file that does not
// exist yet, without its menus: the empty data memory with the defaults of
// words 0 to 9, the configuration the configuration menu adds to word 3,
// and the radio type menu's variant and control data (words 10 and 11 and
// the reference group of its band profile). The remote radio, which no
// menu makes, is variant 7 instead of 6. It is as the screens leave it
// when it is first saved: the radio parameters screen, which every new
// data set passes on its way to "G", drawn once. Pure.
#pragma once

#include <string>

#include "dataset/data_set.h"

namespace trp520 {

// The answers of the radio type menu: "1" UHF, "2" VHF, "0" Nao Standard
// (the UHF control data, to be changed on the control data screen).
enum class RadioType { Uhf, Vhf, NonStandard };

struct NewDataSetChoice {
  int channels = 2;  // 2, 8, 20 or 99: the configuration menu's choices
  RadioType type = RadioType::Uhf;
  bool remote = false;
};

// The channel counts the configuration menu offers.
bool configurationOffered(int channels);
// The remote radio is never kept at 2 or 8 channels (dataset/loading.h,
// deriveChannelCount): only 20 and 99 are its own.
bool remoteConfiguration(int channels);

// The new data set, dated `date` and `time` (MM-DD-YYYY, HH:MM:SS), its
// name and memoryLoaded the caller's. REQUIRES: configurationOffered(
// c.channels); for the remote radio a count below 20 becomes 20, as the
// remote rule makes it.
DataSetState startNewDataSet(const NewDataSetChoice& c, std::string date, std::string time);

}  // namespace trp520

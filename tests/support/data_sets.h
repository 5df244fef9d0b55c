// Data sets the tests of the keys, the changes and the text form start
// from: the report fixtures as "E" loads them, and data sets made as
// trp520 new and set make them, which hold every CP mode and option, or
// the control data of a non-standard radio.
#pragma once

#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "dataset/field_changes.h"

namespace trp520::testing {

// tests/fixtures/report/NAME loaded as a command loads it (a refusal is a
// test failure).
DataSetState fixtureDataSet(const std::string& name);

// `changes` ("KEY=VALUE") made on `d`; a refused change is a test failure.
DataSetState changed(DataSetState d, const std::vector<std::string>& changes);

// A new UHF data set of 99 channels, all in use: every CP mode the screen
// sets on each side with codes of its range, every combination of the six
// options, some channels without TX, the exclusion key and the priority
// channels set.
DataSetState everyModeAndOption();
// A non-standard data set of 20 channels: other control data (oscillator
// 14.4 MHz, prescaler 64, IF -45 MHz, VCO multiplier 2), then channels on
// them.
DataSetState nonStandard();
// A new VHF data set of 8 channels with a few of them in use.
DataSetState vhf();

// The data sets every round trip is tried over, with a name for messages:
// the three report fixtures and the ones above.
struct NamedDataSet {
  std::string name;
  DataSetState data;
};
std::vector<NamedDataSet> roundTripDataSets();

}  // namespace trp520::testing

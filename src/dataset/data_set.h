// A data set: the data memory and what the program knows of it. The
// screens edit the one in memory, the commands load their own from data
// files; what the words mean is the business of the field model
// (dataset/field_model.h).
#pragma once

#include <string>

#include "datamemory/data_memory.h"
#include "synth/control_values.h"

namespace trp520 {

// The data set in memory and what the program knows of it: its name,
// whether it counts as loaded, the date and time it was last saved or
// read, its channel count and reference group, and the control values
// derived from its words 10 and 11.
struct DataSetState {
  DataMemory mem;
  std::string memoryFileName;
  bool memoryLoaded = false;
  std::string memoryDate;
  std::string memoryTime;
  int referenceGroup = 0;
  int channelCount = 0;
  ControlValues control;
};

// A data set being built or loaded; it becomes the data memory only when
// it is accepted, so an abandoned or rejected load loses nothing.
struct PendingDataSet {
  DataMemory mem;
  std::string date, time;
  int channelCount = 0;  // from the configuration step, once it has run
};

}  // namespace trp520

// What the load of a data file decides, apart from its screens: which
// images it refuses, and what an accepted image becomes (where each
// problem of the file is reported: program/failure.h). The load of "E",
// "P" and "T" (editor/load_data_file.h) shows these on its screens; the
// commands (trp520 show, diff, export, import, print) report them in lines.
#pragma once

#include <string>
#include <string_view>

#include "datamemory/data_file.h"
#include "datamemory/data_memory.h"
#include "dataset/data_set.h"
#include "synth/synthesizer.h"

namespace trp520 {

enum class LoadRefusal {
  None,
  Incompatible,        // a radio variant other than the standard and the remote radio
  InvalidControlData,  // words 10 and 11 can turn no synthesizer word into a frequency
};
// REQUIRES: word 3 of `image` names a configuration (the configuration
// step ran).
LoadRefusal loadRefusal(const DataMemory& image);
// The screen's words for a refusal ("ARQUIVO INCOMPATIVEL COM O PROGRAMA
// TRP520"); empty for None.
std::string_view loadRefusalText(LoadRefusal refusal);

// `image`, accepted, as the data set: its words, channel count, date and
// time, the reference group of its band and the control values of its
// words 10 and 11. Returns the checks of the reference dividers (the
// warnings of rows 22 and 23). The name and memoryLoaded are the caller's.
DividerCheck takeLoadedData(DataSetState& data, const DataMemory& image, int channelCount,
                            std::string date, std::string time);

// The load of a data file's bytes, without its screens: read into an
// emptied image, then the checks of "E" in their order. The screens ask
// for a configuration where a command cannot: NoConfiguration.
struct DataFileLoad {
  enum class Outcome {
    Accepted,         // `data` is the data set (its name and memoryLoaded are the caller's)
    Damaged,          // the reader's `problem` (program/failure.h: dataFileFailure)
    NoConfiguration,  // word 3 names no configuration
    Refused,          // `refusal`
  } outcome = Outcome::Accepted;
  DataSetState data;
  DataFileProblem problem = DataFileProblem::None;
  LoadRefusal refusal = LoadRefusal::None;
};
DataFileLoad loadDataFile(std::string_view bytes);

// A data memory on its own (read from a radio, or about to be programmed)
// as an accepted data set: the channel count of its word 3, the reference
// group of its band and the control values of its words 10 and 11.
DataSetState dataSetOf(const DataMemory& m);

}  // namespace trp520

// The differences between two data sets, one line each, by channel and
// field; none when they agree. --verify compares what it sent with what
// the radio gave back through it.
//
// Stand-in until the data-set comparison of "trp520 diff" is here: it
// compares every word, named by where it lies (header word, channel and
// word, comment). A radio that stores what it is sent gives back every
// word as it went, so it never reports a good radio; the comparison of
// meaningful fields takes its place.
#pragma once

#include <string>
#include <vector>

#include "datamemory/data_memory.h"

namespace trp520::commands {

std::vector<std::string> dataSetDifferences(const DataMemory& a, const DataMemory& b);

}  // namespace trp520::commands

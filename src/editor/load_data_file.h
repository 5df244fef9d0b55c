// The load of a data file named at the file-name prompt: "... Carregando
// [name] ... CHn" per record, the configuration menu when word 3 names no
// configuration, the refusals of an incompatible file, and "Validando as
// Frequencias". The file is read into the pending image, which replaces
// the data memory only when it is accepted. Then the header screen, the
// listing or the programming, by menuChoice.
//
// Changes, once accepted: the data memory, channelCount, memoryDate,
// memoryTime, memoryFileName, referenceGroup, the control values and
// memoryLoaded; pending while it runs.
#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

Next loadDataFile(Program& p);

}  // namespace trp520

// The refusals of a data file's load, apart from its screens, so the load
// of "E", "P" and "T" and the commands refuse the same files for the same
// reasons: where in the file each reading problem lies, and the variant
// and control-data checks that follow the configuration step.
#pragma once

#include "datamemory/data_file.h"
#include "datamemory/data_memory.h"

namespace trp520 {

// The error location of a problem reading a data file ("Erro n na linha
// m"): 202 to 209, in the order the file is read; 0 for none.
int dataFileProblemLocation(DataFileProblem problem);

// The error location of opening or reading the file itself (201).
constexpr int kDataFileOpenLocation = 201;

// Why a data set read from a file cannot be taken, or nullptr:
//   "ARQUIVO INCOMPATIVEL COM O PROGRAMA TRP520"  the radio variant (word
//       3 mod 16) is neither 6 nor 7;
//   "ARQUIVO COM DADOS DE CONTROLE INVALIDOS"  words 10 and 11 select no
//       table entry, or a VCO multiplier of 0: no frequency could be read.
const char* dataSetRefusal(const DataMemory& m);

}  // namespace trp520

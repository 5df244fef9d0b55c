// The header screen ("Arquivo de Dados em Edicao"): the name typed for
// the data set, its date, time and comment, and "Muda comentarios". Then
// the radio parameters.
//
// Changes: the comment (words 1200..1279 of the data memory) and
// confirmResult.
#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

Next headerScreen(Program& p);

}  // namespace trp520

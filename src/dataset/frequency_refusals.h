// Why a typed frequency is refused, in the program's words, for a line of
// the channel table's problems or of a refused change: what follows the
// frequency as it was typed ("455,003 nao esta na grade de 6,25 kHz nem
// de 10 kHz nem de 6,382 kHz"). Pure.
#pragma once

#include <string>

#include "synth/synthesizer.h"

namespace trp520 {

// The words after the typed frequency, with their separator (" fora das
// faixas ...", ": os dados de controle ..."): the grids of the reference
// group `referenceGroup` in kHz, the bands in MHz, with `decimalMark` as
// the typed numbers have it. Empty for FrequencyRefusal::None.
std::string frequencyRefusalText(FrequencyRefusal refusal, int referenceGroup, char decimalMark);

}  // namespace trp520

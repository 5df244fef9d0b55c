// A word that packs two choices of 1 to 6, one per nibble: the option keys
// (word 8), oscillator and prescaler (word 10), receiver IF and VCO
// multiplier (word 11). The screens step one choice at a time and read
// both back normalised.
#pragma once

#include <utility>

#include "datamemory/data_memory.h"

namespace trp520 {

// Normalises the pair in word `index` (a selector above 6 becomes 1, one
// correction per call: the low one first) and returns (low, high). The
// word is a byte again afterwards: bits 8 to 15 are lost.
std::pair<int, int> splitSelectorPair(DataMemory& m, int index);
// Adds `step` (1: low selector, 16: high selector) to word `index`, then
// normalises it as splitSelectorPair does.
std::pair<int, int> stepSelectorPair(DataMemory& m, int index, int step);

}  // namespace trp520

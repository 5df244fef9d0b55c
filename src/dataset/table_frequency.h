// A stored frequency as the channel table writes it, so that reading the
// table back stores the very same synthesizer words (the same reference,
// N and A), not only a frequency that shows alike. Mostly that is what the
// channel screen shows, 450.0125. But the screen's four decimals do not
// always bring the words back: typed again, 450.0744 (stored on the
// 6.382 kHz reference as 450.0743838) fits the 6.25 kHz grid first, and
// 400.3500 stored on the 10 kHz reference is a point of the 6.25 kHz grid
// as well. Such a frequency is written with the digits that do bring its
// words back: first more decimals that still show as the screen shows it
// (450.07438), else the nearest figure, fewest decimals first, that the
// channel screen would store as those words (400.3493). Pure.
#pragma once

#include <string>

#include "dataset/data_set.h"

namespace trp520 {

// The frequency of the four words from `index` in the C form ("450.07438",
// a point, no blanks); "0.0000" for none. Words the channel screen never
// stores (a divider of no reference in use, from a file or another tool)
// are written as the screen shows them.
// REQUIRES: `data` is accepted (dataset/loading.h).
std::string tableFrequency(const DataSetState& data, int index);

}  // namespace trp520

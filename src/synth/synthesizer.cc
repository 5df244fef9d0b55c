#include "synth/synthesizer.h"

namespace trp520 {

// Placeholder until the synthesizer arithmetic lands.
void loadControlValues(const DataMemory&, ControlValues&) {}
DividerCheck computeReferenceDividers(int, ControlValues&) { return {}; }
EncodeResult encodeFrequency(DataMemory&, const ControlValues&, int, int, double) { return {}; }
double decodeFrequency(const DataMemory&, const ControlValues&, int) { return 0; }

}  // namespace trp520

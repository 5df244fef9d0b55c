#include "editor/configuration_step.h"

namespace trp520 {

// Placeholder until the configuration menu lands: takes word 3 as it is.
int configurationStep(Program&, DataMemory& image) { return deriveChannelCount(image); }

}  // namespace trp520

// ConfigurationStep: makes sure word 3 of `image` names a configuration
// (showing the configuration menu when it does not), applies the remote
// rule, and returns the channel count. Returns 0 when the user chose
// "Menu Principal" (the caller continues at TitleAndMenu).
#pragma once

#include "datamemory/data_memory.h"

namespace trp520 {

struct Program;

int configurationStep(Program& p, DataMemory& image);

}  // namespace trp520

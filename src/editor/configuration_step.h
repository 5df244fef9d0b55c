// The configuration step: makes sure word 3 of `image` names a
// configuration (asking on the configuration menu when it does not),
// applies the remote rule, and returns the channel count. Returns 0 when
// the user chose "Menu Principal" (the caller continues at TitleAndMenu).
// It changes nothing but `image`: the caller sets channelCount.
#pragma once

#include "console/console.h"
#include "datamemory/data_memory.h"

namespace trp520 {

int configurationStep(Console& con, DataMemory& image);

}  // namespace trp520

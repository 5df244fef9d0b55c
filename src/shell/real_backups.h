// Sets Program::backUpRead: every image "R" reads is kept in the backups
// folder (radiolink/read_backups.h) unless --no-backup turned it off. A
// copy that cannot be written leaves one line for the exit; the screens
// never change for it.
#pragma once

#include "platform/state_directory.h"

namespace trp520 {

struct Program;

void wireReadBackups(Program& p, bool on, const EnvironmentLookup& env);

}  // namespace trp520

/*
 * Installs or clears the callback that keeps a copy of a radio image.
 */
#include "shell/real_backups.h"

#include "program/program.h"
#include "radiolink/read_backups.h"

namespace trp520 {

void wireReadBackups(Program& p, bool on, const EnvironmentLookup& env) {
  if (!on) {
    p.backUpRead = nullptr;
    return;
  }
  // The environment is consulted once, here, but the clock at each call. The callback refers to p,
  // so p must outlive it.
  p.backUpRead = [backups = ReadBackups::fromEnvironment(env), &p](const DataMemory& image) {
    const auto kept = backups.keep(image, p.clock.date(), p.clock.time());
    if (!kept.failure.empty()) p.noteForExit(kept.failure);
  };
}

}  // namespace trp520

// The command line: trp520 [--port DEVICE] [--printer DEST] [--trace FILE]
//                           [--list-ports] [--help] [--version]
#pragma once

#include <string>
#include <vector>

#include "program/program.h"

namespace trp520 {

struct CommandLine {
  enum class Action { Run, Help, Version, ListPorts, Error } action = Action::Run;
  Options options;
  std::string error;  // for Action::Error
};

CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace trp520

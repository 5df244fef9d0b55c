/*
 * Copies the arguments after argv[0]; argc must be at least 1.
 */
#include "platform/program_arguments.h"

namespace trp520 {

std::vector<std::string> programArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace trp520

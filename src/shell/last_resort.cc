/*
 * Runs the program body behind a final catch, so an escaping exception becomes one line of text
 * and an exit status.
 */
#include "shell/last_resort.h"

#include <exception>

namespace trp520 {

std::string lastResortLine(std::string_view what) {
  std::string line = "trp520: internal fault";
  if (!what.empty()) line += " (" + std::string(what) + ")";
  return line + "; the program stopped, changes not saved are lost";
}

int runWithLastResort(const std::function<int()>& body, std::ostream& err) {
  try {
    return body();
  } catch (const std::exception& e) {
    err << lastResortLine(e.what()) << std::endl;
  } catch (...) {
    err << lastResortLine("") << std::endl;
  }
  // Reached only after one of the handlers.
  return 1;
}

}  // namespace trp520

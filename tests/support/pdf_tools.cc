/*
 * Runs outside programs and collects what they print, with a time limit so that a stuck one cannot
 * hold up the tests. The other two functions are built on runTool and read its status first.
 */
#include "tests/support/pdf_tools.h"

#include <sys/wait.h>

#include <chrono>
#include <sstream>

#include "dataset/number_format.h"
#include "platform/posix/spawned_process.h"

namespace trp520::testing {

ToolRun runTool(const std::vector<std::string>& args) {
  ToolRun r;
  SpawnedProcess p;
  int error = 0;
  if (!p.start(args, SpawnedProcess::Pipe::FromIt, error)) return r;
  // One deadline covers both the reading and the wait for the end, 60 seconds in total.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  p.readAll(r.out, deadline);
  int status = 0;
  // A program ended by a signal has no exit status and keeps the -1.
  if (p.waitUntil(deadline, false, status) && WIFEXITED(status)) r.status = WEXITSTATUS(status);
  return r;
}

std::string missingTool(const std::vector<std::string>& tools) {
  for (const auto& t : tools)
    if (runTool({"sh", "-c", "command -v \"$0\" >/dev/null", t}).status != 0) return t;
  return "";
}

std::vector<std::vector<std::string>> pdfPages(const std::string& pdf, double pitch) {
  const ToolRun r =
      runTool({"python3", std::string(TRP520_SOURCE_DIR) + "/tests/support/pdf_pages.py", pdf, formatDecimals(pitch, 4)});
  std::vector<std::vector<std::string>> pages(1);
  if (r.status != 0) return {};
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    // A form feed alone on a line starts the next page, so two of them make three pages.
    if (line == "\f") pages.emplace_back();
    else pages.back().push_back(line);
  }
  return pages;
}

}  // namespace trp520::testing

// The distribution's PDF tools (poppler-utils, qpdf) for tests that look
// at the pages a printer made.
#pragma once

#include <string>
#include <vector>

namespace trp520::testing {

struct ToolRun {
  int status = -1;  // the exit status; -1 when the tool could not run
  std::string out;  // its standard output
};

// Runs `args` (args[0] looked up in PATH), without a shell.
ToolRun runTool(const std::vector<std::string>& args);
// Whether every one of `tools` is installed; "" or the missing one.
std::string missingTool(const std::vector<std::string>& tools);

// The text of each page of `pdf` as `pdftotext -layout` reads it with a
// character pitch of `pitch` points, each page's left margin and trailing
// blanks removed (tests/support/pdf_pages.py).
std::vector<std::vector<std::string>> pdfPages(const std::string& pdf, double pitch);

}  // namespace trp520::testing

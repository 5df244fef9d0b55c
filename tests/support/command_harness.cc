#include "tests/support/command_harness.h"

#include "commands/command_line.h"

namespace trp520::testing {

CommandResult CommandHarness::run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  std::istringstream text(input);
  std::istream in(inputBuffer != nullptr ? inputBuffer : text.rdbuf());
  commands::CommandContext ctx{out, err, in, files, clock, errIsTerminal,
                               [this](const char* name) -> std::optional<std::string> {
                                 auto it = environment.find(name);
                                 if (it == environment.end()) return std::nullopt;
                                 return it->second;
                               }};
  ctx.openSerial = openSerial;
  ctx.inIsTerminal = inIsTerminal;
  if (errColumns > 0) ctx.errColumns = [this] { return errColumns; };
  ctx.readKey = [this]() -> char {
    ++keysAsked;
    char k = 0;
    if (!keys.empty()) {
      k = keys.front();
      keys.pop_front();
    }
    if (onKey) onKey(k);
    return k;
  };
  CommandResult r;
  r.status = commands::runCommandLine(args, ctx);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace trp520::testing

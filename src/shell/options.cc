#include "shell/options.h"

namespace trp520 {

std::string usageText() {
  return "Usage: trp520 [--port DEVICE] [--printer DEST] [--trace FILE] [--no-backup]\n"
         "              [--list-ports] [--help] [--version]\n"
         "Programs and configures TR 520 / TR 510 mobile transceivers.\n"
         "\n"
         "  --port DEVICE   serial device of the programming cable (default " + defaultSerialPort() + ");\n"
         "                  \"sim\" runs a simulated radio, to try reading and programming\n"
         "  --printer DEST  where listings go (default: the spooler's default printer,\n"
         "                  raw ESC/P): lp:QUEUE a spooler queue, raw; text or text:QUEUE\n"
         "                  a plain-text job for an office printer; NAME.pdf a PDF file;\n"
         "                  any other path a file or device that takes the raw bytes\n"
         "  --trace FILE    log every character sent to and received from the radio\n"
         "  --no-backup     keep no copy of the radios read (by default each one read is\n"
         "                  kept in $XDG_STATE_HOME/trp520/backups, ~/.local/state/...)\n"
         "  --list-ports    list the serial devices of this machine and exit\n"
         "  --help          show this text and exit\n"
         "  --version       show the program's version and exit\n";
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& target) {
      const std::string name = a.substr(0, a.find('='));
      if (auto eq = a.find('='); eq != std::string::npos) {
        target = a.substr(eq + 1);
      } else if (i + 1 < args.size()) {
        target = args[++i];
      } else {
        cl.action = CommandLine::Action::Error;
        cl.error = "option " + name + " needs a value";
        return;
      }
      if (target.empty()) {
        cl.action = CommandLine::Action::Error;
        cl.error = "option " + name + " needs a value";
      }
    };
    const std::string name = a.substr(0, a.find('='));
    if (name == "--port") value(cl.options.port);
    else if (name == "--printer") value(cl.options.printer);
    else if (name == "--trace") value(cl.options.trace);
    else if (a == "--no-backup") cl.options.backUp = false;
    else if (a == "--list-ports") cl.action = CommandLine::Action::ListPorts;
    else if (a == "--help" || a == "-h") cl.action = CommandLine::Action::Help;
    else if (a == "--version") cl.action = CommandLine::Action::Version;
    else if (!a.starts_with("-")) {
      cl.action = CommandLine::Action::Error;
      cl.error = "not a command: " + a;
      cl.stray = i;
    } else {
      cl.action = CommandLine::Action::Error;
      cl.error = "unknown option: " + a;
    }
    if (cl.action == CommandLine::Action::Error) return cl;
  }
  return cl;
}

}  // namespace trp520

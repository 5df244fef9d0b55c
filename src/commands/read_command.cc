// trp520 read [--port DEVICE] [--no-backup] -o FILE: reads a radio into a data file,
// with the cable instructions as lines and a progress bar, as "R" then
// "G" would; a copy goes to the backups folder first.
#include <ostream>

#include "commands/command_table.h"
#include "commands/data_set_files.h"
#include "commands/radio_options.h"
#include "commands/radio_session.h"
#include "commands/station.h"
#include "commands/station_options.h"
#include "platform/file_store.h"
#include "radiolink/read_backups.h"
#include "datamemory/data_file.h"
#include "datamemory/layout.h"
#include "platform/serial_ports.h"
#include "platform/terminal.h"
#include "shell/options.h"
#include "synth/synthesizer.h"

namespace trp520::commands {

namespace {

constexpr OptionInfo kOutput{"output", 'o', "FILE",
                             "the data file the radio's data set is written to (several ports: a directory)"};
constexpr CommandOption kOptions[] = {{&kPortOption},  {&kNoBackupOption}, {&kTimeoutOption}, {&kWaitOption},
                                      {&kTraceOption}, {&kLabelOption},    {&kFirstOption},   {&kLabelsOption},
                                      {&kOutput, true}};

int readInto(CommandContext& ctx, RadioSession& session, const Arguments& args, const std::string& file,
             bool instructions = true);
int readStation(CommandContext& ctx, const std::vector<std::string>& ports, RadioLabels& labels,
                const RadioRunOptions& options, const Arguments& args);

int runRead(const Arguments& args, CommandContext& ctx) {
  const auto file = args.value(kOutput);
  int status = kExitOk;
  const auto ports = stationPorts(args, ctx, kReadCommand, status);
  if (!ports) return status;
  const bool station = ports->size() > 1 || args.value(kPortOption) == "all";
  // Refused before the trace file is opened (and emptied).
  if (station && args.has(kTraceOption)) return usageError(ctx, kReadCommand, "--trace takes one port");
  auto labels = radioLabels(args, ctx, kReadCommand, status);
  if (!labels) return status;
  auto options = radioRunOptions(args, ctx, kReadCommand, status);
  if (!options) return status;
  if (station) return readStation(ctx, *ports, *labels, *options, args);
  // A name that can never take the file is said before the radio is read.
  if (!canWriteOutput(ctx, kReadCommand, *file)) return kExitFailed;
  if (ctx.catchSignals) ctx.catchSignals();

  RadioSession session(ctx, "read", ports->front(), std::move(*options));
  if (const auto label = labels->next()) session.setRadioLabel(*label);
  status = readInto(ctx, session, args, *file);
  session.sayLastWords();
  return status;
}

int readInto(CommandContext& ctx, RadioSession& session, const Arguments& args, const std::string& file,
             bool instructions) {
  DataMemory image;
  ExchangeEnd end;
  try {
    // No data memory to take the variant from: the order of an empty one,
    // the radio switched on before the key.
    if (instructions) session.cableInstructions(Transfer::Reading, 0, false);
    end = session.read(image, "Lendo");
  } catch (const BreakRequested& b) {
    end.kind = ExchangeEnd::Kind::Interrupted;
    end.signal = b.signal;
    end.lines = {kInterruptedCall};
  }
  for (const auto& line : end.lines) session.say(line);
  if (end.kind != ExchangeEnd::Kind::Done) return exitStatus(end);

  if (!args.has(kNoBackupOption)) session.keepBackup(image);
  // What "R" accepts: control data with an entry in every table.
  if (!selectsControlTableEntries(image)) {
    session.say("******    RADIO NAO FOI PROGRAMADO    ******");
    session.say("os dados de controle do radio (palavras 10 e 11) nao indicam oscilador, pre-scaler e FI "
                "conhecidos: " + file + " nao foi gravado");
    return kExitFailed;
  }
  if (image[layout::kVariantConfig] > 15) {
    deriveChannelCount(image);  // the remote rule, as after "R"
  } else {
    session.say("o radio nao indica a configuracao (2, 8, 20 ou 99 canais): \"E\" a pede ao abrir " + file);
  }
  // Saved as "G" saves it: the name in its header line, the date and time
  // of the clock.
  if (!writeOutput(ctx, kReadCommand, file, writeDataFile(image, file, ctx.clock.date(), ctx.clock.time())))
    return kExitFailed;
  session.say("radio lido em " + file);
  return kExitOk;
}

// The name of a port's data file in the directory of -o: the radio's
// label, else the port's own name, fit for a file name, and made unique
// within the run ("VTR-1.DAT", "VTR-1-2.DAT").
std::string stationFileName(const std::string& label, const std::string& device, std::vector<std::string>& taken) {
  std::string base = label;
  if (base.empty()) {
    base = device;
    const auto slash = base.find_last_of("/\\");
    if (slash != std::string::npos) base.erase(0, slash + 1);
  }
  base = labelForFileName(base);
  std::string name = base + ".DAT";
  for (int n = 2; std::find(taken.begin(), taken.end(), name) != taken.end(); ++n)
    name = base + "-" + std::to_string(n) + ".DAT";
  taken.push_back(name);
  return name;
}

// Several ports at once: each radio read into a file of its own in the
// directory of -o, named after its label.
int readStation(CommandContext& ctx, const std::vector<std::string>& ports, RadioLabels& labels,
                const RadioRunOptions& options, const Arguments& args) {
  std::string dir = *args.value(kOutput);
  if (ctx.files.kind(dir) != NameKind::Directory) {
    ctx.err << "trp520 read: " << dir << ": with several ports, -o names a directory that exists\n";
    return kExitFailed;
  }
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  std::vector<std::optional<std::string>> portLabels;
  std::vector<std::string> files, taken;
  for (const auto& device : ports) {
    portLabels.push_back(labels.next());
    files.push_back(dir + stationFileName(portLabels.back().value_or(""), device, taken));
    // A name that can never take the file is said before any radio is read.
    if (portLabels.back() && !canWriteOutput(ctx, kReadCommand, files.back())) return kExitFailed;
  }
  if (ctx.catchSignals) ctx.catchSignals();
  stationInstructions(ctx, Transfer::Reading, 0);
  Station station(ctx, "read", ports);
  int signalled = 0;
  const auto results = station.run([&](StationPort& port) -> int {
    const auto& label = portLabels[port.index()];
    if (!label) {
      port.setState(PortState::Stopped);
      return kExitOk;
    }
    port.setLabel(*label);
    RadioSession session(port.context(), "read", port.device(), options);
    session.setRadioLabel(*label);
    session.observeProgress([&port](std::string_view transfer, int done, int total) {
      port.progress(transfer, done, total);
    });
    port.setState(PortState::Calling);
    const int status = readInto(port.context(), session, args, files[port.index()], false);
    const bool stopped = status > kExitSignalBase;
    port.setState(status == kExitOk ? PortState::Done : stopped ? PortState::Stopped : PortState::Failed);
    if (status == kExitOk) port.radioDone();
    if (stopped) port.shared([&] { signalled = status - kExitSignalBase; });
    return status;
  });
  return stationStatus(results, signalled);
}

}  // namespace

const Command kReadCommand{
    .name = "read",
    .summary = "read a radio into a data file",
    .details = "Says when to switch the radio off, connect the cable and switch it on, as the\n"
               "screens do (a key goes on when standard input is a terminal), reads the\n"
               "radio with a progress bar on standard error (plain lines when it is not a\n"
               "terminal) and writes FILE as \"G\" would. A copy of what was read goes to the\n"
               "backups folder first ($XDG_STATE_HOME/trp520/backups, by default\n"
               "~/.local/state/trp520/backups), named by the date and time of the read.\n"
               "\n"
               "--port more than once (or --port all) reads the radios on every port at once,\n"
               "each into a data file of its own in the directory -o names, called after its\n"
               "label (--label \"VTR {n}\", --first N, --labels FILE) or else its port; the\n"
               "status is 0 when every port succeeded, else that of the first that failed.\n"
               "\n"
               "Nothing waits for ever: the radio is called for --wait seconds (by default\n"
               "until Ctrl+C when standard input is a terminal, else 120), and once it has\n"
               "answered, a silence of --timeout seconds (10) ends the read; 0 is no limit.\n"
               "\n"
               "Exit status:\n"
               "  0    read, FILE written\n"
               "  1    the radio refused (another model, an error letter, never programmed)\n"
               "       or FILE cannot be written\n"
               "  2    usage error\n"
               "  3    the serial port cannot be opened\n"
               "  4    the port failed or went away during the exchange, no radio answered\n"
               "       within --wait, or the radio stopped answering for --timeout\n"
               "  130  interrupted by Ctrl+C (128 + the signal for others: 143 SIGTERM,\n"
               "       129 SIGHUP)\n",
    .options = kOptions,
    .run = runRead,
};

}  // namespace trp520::commands

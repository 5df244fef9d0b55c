// trp520 read [--port DEVICE] [--no-backup] -o FILE: reads a radio into a data file,
// with the cable instructions as lines and a progress bar, as "R" then
// "G" would; a copy goes to the backups folder first.
#include <ostream>

#include "commands/command_table.h"
#include "commands/data_set_files.h"
#include "commands/radio_options.h"
#include "commands/radio_session.h"
#include "datamemory/data_file.h"
#include "datamemory/layout.h"
#include "platform/serial_ports.h"
#include "platform/terminal.h"
#include "shell/options.h"
#include "synth/synthesizer.h"

namespace trp520::commands {

namespace {

constexpr OptionInfo kOutput{"output", 'o', "FILE", "the data file the radio's data set is written to"};
constexpr CommandOption kOptions[] = {{&kPortOption},    {&kNoBackupOption}, {&kTimeoutOption},
                                      {&kWaitOption},    {&kTraceOption},    {&kOutput, true}};

int readInto(CommandContext& ctx, RadioSession& session, const Arguments& args, const std::string& file);

int runRead(const Arguments& args, CommandContext& ctx) {
  const auto file = args.value(kOutput);
  int status = kExitOk;
  auto options = radioRunOptions(args, ctx, kReadCommand, status);
  if (!options) return status;
  // A name that can never take the file is said before the radio is read.
  if (!canWriteOutput(ctx, kReadCommand, *file)) return kExitFailed;
  if (ctx.catchSignals) ctx.catchSignals();

  RadioSession session(ctx, "read", args.value(kPortOption).value_or(defaultSerialPort()), std::move(*options));
  status = readInto(ctx, session, args, *file);
  session.sayLastWords();
  return status;
}

int readInto(CommandContext& ctx, RadioSession& session, const Arguments& args, const std::string& file) {
  DataMemory image;
  ExchangeEnd end;
  try {
    // No data memory to take the variant from: the order of an empty one,
    // the radio switched on before the key.
    session.cableInstructions(Transfer::Reading, 0, false);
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

// trp520 program FILE [--port DEVICE] [--verify] [--repeat [--log LOG]]:
// programs a data file into a radio as "T" would, with the cable
// instructions as lines and a progress bar; --verify reads the radio back
// (a copy goes to the backups folder) and compares; --repeat programs one
// radio after another on the same port, a line for each, and a summary.
#include <chrono>
#include <optional>
#include <ostream>

#include "commands/command_table.h"
#include "commands/data_set_files.h"
#include "commands/fleet_log.h"
#include "commands/radio_session.h"
#include "datamemory/layout.h"
#include "dataset/data_set_comparison.h"
#include "platform/append_log.h"
#include "platform/error_numbers.h"
#include "platform/file_store.h"
#include "platform/serial_ports.h"
#include "platform/terminal.h"
#include "program/failure_advice.h"
#include "shell/options.h"

namespace trp520::commands {

namespace {

constexpr OptionInfo kVerify{"verify", 0, "",
                             "read the radio back once programmed (after switching it off and on) and compare"};
constexpr OptionInfo kRepeat{"repeat", 0, "", "a fleet: one radio after another on the same port, until q or Ctrl+C"};
constexpr OptionInfo kLog{"log", 0, "LOG", "append each radio's line to LOG, on disk after every radio"};
constexpr std::string_view kOperands[] = {"FILE"};
constexpr CommandOption kOptions[] = {
    {&kPortOption}, {&kVerify}, {&kRepeat}, {&kLog}, {&kNoBackupOption},
};

using Kind = ExchangeEnd::Kind;

struct Run {
  CommandContext& ctx;
  RadioSession& session;
  const std::string& file;
  const DataMemory& image;
  bool verify, backUp;
};

// The read-back of --verify: the radio is switched off and on again, read
// (a copy kept), and compared with what was sent. The exit status of the
// check; `radio` takes its outcome, `end` how the read ended.
int readBack(const Run& run, const DataMemory& sent, bool oneBlock, FleetRadio& radio, ExchangeEnd& end) {
  DataMemory back;
  try {
    run.session.cableInstructions(Transfer::Reading, layout::get(sent, layout::kVariant), false);
    end = run.session.read(back, "Conferindo");
  } catch (const BreakRequested& b) {
    end = ExchangeEnd{};
    end.kind = Kind::Interrupted;
    end.signal = b.signal;
    end.why = "interrompido";
  }
  if (end.kind == Kind::Interrupted) {
    // The radio holds what was programmed: only the check is missing.
    end.transferBegun = true;
    end.lines = {"conferencia interrompida: o radio foi programado com " + run.file + ", mas nao conferido"};
  }
  for (const auto& line : end.lines) run.session.say(line);
  if (end.kind != Kind::Done) {
    radio.check = FleetRadio::Check::NotRead;
    radio.checkWhy = end.why;
    return exitStatus(end);
  }
  if (run.backUp) run.session.keepBackup(back);
  // A one-block radio took block 0 alone; the rest of it reads as emptied.
  DataMemory expected = sent;
  if (oneBlock) {
    DataMemory blank;
    clearDataMemory(blank);
    for (int i = kBlockBytes; i < DataMemory::kWords; ++i) expected[i] = blank[i];
  }
  // Only what means something to the radio counts: the words of an unused
  // channel or beyond a frequency's meaning are no difference.
  const std::vector<Difference> differences = compareDataMemories(expected, back);
  for (const auto& d : differences) run.ctx.out << differenceLine(d) << "\n";
  run.ctx.out << std::flush;
  if (differences.empty()) {
    radio.check = FleetRadio::Check::Agreed;
    run.session.say("conferido: o radio tem os dados de " + run.file);
    return kExitOk;
  }
  radio.check = FleetRadio::Check::Differs;
  radio.differences = static_cast<int>(differences.size());
  run.session.say("o radio nao tem os dados de " + run.file + ": " + std::to_string(differences.size()) +
                  (differences.size() == 1 ? " diferenca" : " diferencas"));
  return kExitFailed;
}

// One radio: programmed, then read back with --verify. Its exit status,
// its line in `radio`, and in `end` how its programming ended, or its
// read-back when that did not end well.
int programOne(const Run& run, FleetRadio& radio, ExchangeEnd& end) {
  const auto started = std::chrono::steady_clock::now();
  radio.date = run.ctx.clock.date();
  radio.time = run.ctx.clock.time();
  DataMemory sent = run.image;
  end = run.session.program(sent);
  for (const auto& line : end.lines) run.session.say(line);
  int status = exitStatus(end);
  if (end.kind == Kind::Done) {
    radio.result = FleetRadio::Result::Programmed;
    run.session.say("radio programado com " + run.file);
    if (run.verify) {
      ExchangeEnd check;
      status = readBack(run, sent, end.oneBlock, radio, check);
      if (check.kind != Kind::Done) end = check;
    }
  } else {
    radio.result = end.kind == Kind::Interrupted ? FleetRadio::Result::Interrupted : FleetRadio::Result::Failed;
    radio.why = end.why;
  }
  radio.seconds = static_cast<long>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count());
  return status;
}

std::unique_ptr<AppendLog> openLog(CommandContext& ctx, const std::string& name, int& error) {
  error = err::kBadFileName;
  const NameKind kind = ctx.files.kind(name);
  if (kind == NameKind::Directory || kind == NameKind::NotAFile) error = err::kPathFileAccess;
  if (kind == NameKind::NoDirectory) error = err::kPathNotFound;
  if (kind != NameKind::File && kind != NameKind::Missing && kind != NameKind::Unknown) return nullptr;
  const auto path = ctx.files.resolve(name);
  if (!path) return nullptr;
  return AppendLog::open(*path, error);
}

int runProgram(const Arguments& args, CommandContext& ctx) {
  const bool repeat = args.has(kRepeat);
  const std::string& file = args.operands.front();
  const std::string port = args.value(kPortOption).value_or(defaultSerialPort());
  const auto data = loadDataSet(ctx, kProgramCommand, file);
  if (!data) return kExitFailed;
  const DataMemory& image = data->mem;
  std::unique_ptr<AppendLog> log;
  if (auto name = args.value(kLog)) {
    int error = 0;
    log = openLog(ctx, *name, error);
    if (!log) {
      ctx.err << "trp520 program: " << *name << ": "
              << failureAdvice(fileFailure(FailureKind::Saving, error, ErrorLocation::SaveWrite, ctx.files, *name),
                               Audience::Command)
              << "\n";
      return kExitFailed;
    }
  }
  if (ctx.catchSignals) ctx.catchSignals();

  RadioSession session(ctx, "program", port);
  const Run run{ctx, session, file, image, args.has(kVerify), !args.has(kNoBackupOption)};
  const int variant = layout::get(image, layout::kVariant);
  FleetTally tally;
  int status = kExitOk;
  bool logFailed = false;
  for (;;) {
    FleetRadio radio;
    radio.port = port;
    radio.file = file;
    ExchangeEnd end;
    int radioStatus = kExitOk;
    try {
      if (!session.cableInstructions(Transfer::Programming, variant, repeat)) break;
      radioStatus = programOne(run, radio, end);
    } catch (const BreakRequested& b) {
      // At a prompt: nothing was sent. It ends a series; a single radio
      // is left as it was.
      if (repeat) break;
      session.say(kInterruptedCall);
      ExchangeEnd interrupted;
      interrupted.kind = Kind::Interrupted;
      interrupted.signal = b.signal;
      return exitStatus(interrupted);
    }
    if (!repeat) {
      if (log && log->add(fleetLine(radio)) != 0) session.say("o registro " + *args.value(kLog) + " nao pode ser gravado");
      return radioStatus;
    }
    // In a series, Ctrl+C while the radio is called ends it too, with
    // nothing sent: that radio is not counted.
    if (end.kind == Kind::Interrupted && !end.transferBegun) break;
    const std::string line = fleetLine(radio);
    ctx.out << line << "\n" << std::flush;
    if (log && log->add(line) != 0 && !logFailed) {
      session.say("o registro " + *args.value(kLog) + " nao pode mais ser gravado");
      logFailed = true;
    }
    tally.add(radio);
    if (radioStatus != kExitOk && status == kExitOk) status = kExitFailed;
    // No port, or a transfer cut short by Ctrl+C: no radio can follow.
    if (end.kind == Kind::NoPort || end.kind == Kind::Interrupted) {
      status = exitStatus(end);
      break;
    }
  }
  ctx.out << fleetSummary(tally, run.verify) << "\n" << std::flush;
  return status;
}

}  // namespace

const Command kProgramCommand{
    .name = "program",
    .summary = "program a data file into a radio, or into a fleet of radios",
    .operands = kOperands,
    .details = "Reads FILE as \"E\" loads it, says when to switch the radio off, connect the\n"
               "cable and switch it on (a key goes on when standard input is a terminal), and\n"
               "programs the radio as \"T\" would, with a progress bar on standard error\n"
               "(plain lines when it is not a terminal).\n"
               "\n"
               "--verify then asks for the radio to be switched off and on again, reads it\n"
               "back (a copy goes to the backups folder, $XDG_STATE_HOME/trp520/backups) and\n"
               "compares; the differences go to standard output, by channel and field.\n"
               "\n"
               "--repeat programs one radio after another on the same port: a line for each\n"
               "on standard output (time, port, file, result, seconds, and the check with\n"
               "--verify), then the next radio, until \"q\" at the prompt or Ctrl+C; then a\n"
               "summary. Without a terminal on standard input, each line of it is one radio\n"
               "(\"q\" or its end finishes). --log appends each radio's line to LOG.\n"
               "\n"
               "Exit status:\n"
               "  0    programmed (and, with --verify, read back the same; every radio of a series)\n"
               "  1    the radio refused (another model, an error letter), the data read back\n"
               "       differ, a radio of the series failed, or FILE cannot be used\n"
               "  2    usage error\n"
               "  3    the serial port cannot be opened\n"
               "  4    the port failed or went away during the exchange\n"
               "  130  interrupted by Ctrl+C (128 + the signal for others: 143 SIGTERM)\n",
    .options = kOptions,
    .run = runProgram,
};

}  // namespace trp520::commands

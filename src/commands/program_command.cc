// trp520 program FILE [--port DEVICE] [--verify] [--repeat [--log LOG]]:
// programs a data file into a radio as "T" would, with the cable
// instructions as lines and a progress bar; --verify reads the radio back
// (a copy goes to the backups folder) and compares; --repeat programs one
// radio after another on the same port, a line for each, and a summary.
#include <chrono>
#include <csignal>
#include <optional>
#include <ostream>

#include "commands/command_table.h"
#include "commands/data_set_files.h"
#include "commands/fleet_log.h"
#include "commands/radio_options.h"
#include "commands/radio_session.h"
#include "datamemory/layout.h"
#include "dataset/data_set_comparison.h"
#include "dataset/loading.h"
#include "platform/append_log.h"
#include "platform/error_numbers.h"
#include "platform/file_store.h"
#include "platform/serial_ports.h"
#include "platform/terminal.h"
#include "program/failure_advice.h"
#include "radiolink/one_block_radio.h"
#include "shell/options.h"

namespace trp520::commands {

namespace {

constexpr OptionInfo kVerify{"verify", 0, "",
                             "read the radio back once programmed (after switching it off and on) and compare"};
constexpr OptionInfo kRepeat{"repeat", 0, "", "a fleet: one radio after another on the same port, until q or Ctrl+C"};
constexpr OptionInfo kLog{"log", 0, "LOG", "append each radio's line to LOG, on disk after every radio"};
constexpr OptionInfo kKeepOld{"keep-old", 0, "",
                              "read the radio first and keep its old data in the backups folder (a read more)"};
constexpr std::string_view kOperands[] = {"FILE"};
constexpr CommandOption kOptions[] = {
    {&kPortOption}, {&kVerify},      {&kRepeat},      {&kLog},         {&kNoBackupOption},
    {&kKeepOld},    {&kTimeoutOption}, {&kWaitOption}, {&kTraceOption},
};

using Kind = ExchangeEnd::Kind;

struct Run {
  CommandContext& ctx;
  RadioSession& session;
  const std::string& file;
  const DataMemory& image;  // the file's words, as they are sent
  int channelCount;
  bool verify, backUp, keepOld;
};

// What a read-back ended with, when it did not end well: what happened,
// and that the radio holds the file all the same (only the check is
// missing), never what a read of "R" would leave behind.
std::vector<std::string> readBackFailure(const Run& run, const ExchangeEnd& end) {
  if (end.kind == Kind::Interrupted)
    return {"conferencia interrompida: o radio foi programado com " + run.file + ", mas nao conferido"};
  // The radio's own message, or the silence, with the address; else in a
  // few words, and the port's account of it.
  const bool told = end.kind == Kind::Refused || end.kind == Kind::Silent || end.kind == Kind::NoAnswer ||
                    end.kind == Kind::Incompatible;
  std::vector<std::string> lines = {"a conferencia falhou: " + (told && !end.lines.empty() ? end.lines.front() : end.why)};
  if ((end.kind == Kind::BrokenOff || end.kind == Kind::NoPort) && end.lines.size() > 1) lines.push_back(end.lines.back());
  lines.push_back("o radio foi programado com " + run.file + ", mas nao pode ser conferido");
  return lines;
}

// Every difference that means something to the radio. A data set that
// names no configuration is compared as one of 99 channels, as it was
// taken: no channel of it is left out of the check.
std::vector<Difference> differencesOf(const Run& run, const DataMemory& expected, const DataMemory& back) {
  if (expected[layout::kVariantConfig] > 15) return compareDataMemories(expected, back);
  DataSetState a, b;
  takeLoadedData(a, expected, run.channelCount, "", "");
  takeLoadedData(b, back, run.channelCount, "", "");
  return compareDataSets(a, b);
}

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
  if (end.kind != Kind::Done) {
    // The radio holds what was programmed: only the check is missing.
    end.transferBegun = true;
    end.lines = readBackFailure(run, end);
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
  const std::vector<Difference> differences = differencesOf(run, expected, back);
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

// --keep-old: the radio is read before anything is written into it, and
// what it held is kept as a backup. Nothing is programmed unless the copy
// is on disk. True when the programming may follow.
bool keepOldData(const Run& run, FleetRadio& radio, ExchangeEnd& end, int& status) {
  DataMemory old;
  end = run.session.read(old, "Guardando");
  if (end.kind != Kind::Done) {
    for (const auto& line : end.lines) run.session.say(line);
    run.session.say("os dados antigos do radio nao foram guardados: o radio nao foi programado");
    radio.result = end.kind == Kind::Interrupted ? FleetRadio::Result::Interrupted : FleetRadio::Result::Failed;
    radio.why = "nao lido: " + end.why;
    status = exitStatus(end);
    return false;
  }
  if (!run.session.keepBackup(old)) {
    run.session.say("os dados antigos do radio nao foram guardados: o radio nao foi programado");
    radio.result = FleetRadio::Result::Failed;
    radio.why = "copia dos dados antigos nao gravada";
    end = ExchangeEnd{};
    end.kind = Kind::Refused;
    end.transferBegun = true;
    status = kExitFailed;
    return false;
  }
  // Programming starts from a radio switched off and on again, as it
  // would from the screens.
  run.session.cableInstructions(Transfer::Programming, layout::get(run.image, layout::kVariant), false);
  return true;
}

// One radio: programmed, then read back with --verify. Its exit status,
// its line in `radio`, and in `end` how its programming ended, or its
// read-back when that did not end well.
int programOne(const Run& run, FleetRadio& radio, ExchangeEnd& end) {
  const auto started = std::chrono::steady_clock::now();
  const auto finish = [&](int status) {
    radio.seconds = static_cast<long>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count());
    return status;
  };
  radio.date = run.ctx.clock.date();
  radio.time = run.ctx.clock.time();
  int status = kExitOk;
  if (run.keepOld && !keepOldData(run, radio, end, status)) return finish(status);
  DataMemory sent = run.image;
  end = run.session.program(sent);
  for (const auto& line : end.lines) run.session.say(line);
  status = exitStatus(end);
  if (end.kind != Kind::Done) {
    radio.result = end.kind == Kind::Interrupted ? FleetRadio::Result::Interrupted : FleetRadio::Result::Failed;
    radio.why = end.why;
    return finish(status);
  }
  // A one-block radio ended the transfer at block 1: what the file holds
  // beyond it is not in the radio.
  if (end.oneBlock) {
    if (const auto left = leftOutOfOneBlock(sent, run.channelCount)) {
      run.session.say(left->line());
      radio.result = FleetRadio::Result::Failed;
      radio.why = left->kept;
      return finish(kExitFailed);
    }
  }
  radio.result = FleetRadio::Result::Programmed;
  run.session.say("radio programado com " + run.file);
  if (run.verify) {
    ExchangeEnd check;
    status = readBack(run, sent, end.oneBlock, radio, check);
    if (check.kind != Kind::Done) end = check;
  }
  return finish(status);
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

// The --log file and whether each radio's line reached it. A log that
// fails once is written no more: what it holds ends with a whole line.
class FleetLogFile {
 public:
  FleetLogFile(RadioSession& session, std::string name, std::unique_ptr<AppendLog> log)
      : session_(session), name_(std::move(name)), log_(std::move(log)) {}

  void add(const std::string& line) {
    if (name_.empty()) return;
    if (!log_) {
      ++missing_;
      return;
    }
    if (const int e = log_->add(line); e != 0) {
      session_.say("o registro " + name_ + " nao pode mais ser gravado: " +
                   failureAdvice(Failure{FailureKind::Saving, e, ErrorLocation::SaveWrite}, Audience::Command));
      log_.reset();
      ++missing_;
    }
  }
  // Says what the log lacks; whether it lacks anything.
  bool incomplete() {
    if (missing_ == 0) return false;
    session_.say("o registro " + name_ + " esta incompleto: " + std::to_string(missing_) +
                 (missing_ == 1 ? " linha nao foi gravada" : " linhas nao foram gravadas") +
                 " (estao na saida padrao)");
    return true;
  }

 private:
  RadioSession& session_;
  std::string name_;
  std::unique_ptr<AppendLog> log_;
  int missing_ = 0;
};

// An ending signal other than the break key ends a series with its own
// status, as it would end any command; Ctrl+C and "q" at the prompt are
// the way a series is finished.
bool endsLikeASignal(int signal) { return signal != 0 && signal != SIGINT; }

int runProgram(const Arguments& args, CommandContext& ctx) {
  if (args.has(kKeepOld) && args.has(kNoBackupOption))
    return usageError(ctx, kProgramCommand, "--keep-old keeps a backup: it cannot go with --no-backup");
  const bool repeat = args.has(kRepeat);
  const std::string& file = args.operands.front();
  const std::string port = args.value(kPortOption).value_or(defaultSerialPort());
  int status = kExitOk;
  auto options = radioRunOptions(args, ctx, kProgramCommand, status);
  if (!options) return status;
  // The file's words go to the radio as they are: a backup programmed back
  // gives the radio its own bytes again.
  const auto data = loadDataSet(ctx, kProgramCommand, file, FileWords::AsRead);
  if (!data) return kExitFailed;
  const DataMemory& image = data->mem;
  std::unique_ptr<AppendLog> log;
  const std::string logName = args.value(kLog).value_or("");
  if (!logName.empty()) {
    int error = 0;
    log = openLog(ctx, logName, error);
    if (!log) {
      ctx.err << "trp520 program: " << logName << ": "
              << failureAdvice(fileFailure(FailureKind::Saving, error, ErrorLocation::SaveWrite, ctx.files, logName),
                               Audience::Command)
              << "\n";
      return kExitFailed;
    }
  }
  if (ctx.catchSignals) ctx.catchSignals();

  RadioSession session(ctx, "program", port, std::move(*options));
  FleetLogFile fleetLog(session, logName, std::move(log));
  const Run run{ctx,  session, file, image, data->channelCount, args.has(kVerify), !args.has(kNoBackupOption),
                args.has(kKeepOld)};
  const int variant = layout::get(image, layout::kVariant);
  FleetTally tally;
  int signalled = 0;  // an ending signal at a series' prompt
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
      if (repeat) {
        if (endsLikeASignal(b.signal)) signalled = b.signal;
        break;
      }
      session.say(kInterruptedCall);
      ExchangeEnd interrupted;
      interrupted.kind = Kind::Interrupted;
      interrupted.signal = b.signal;
      session.sayLastWords();
      return exitStatus(interrupted);
    }
    if (!repeat) {
      fleetLog.add(fleetLine(radio));
      if (fleetLog.incomplete() && radioStatus == kExitOk) radioStatus = kExitFailed;
      session.sayLastWords();
      return radioStatus;
    }
    // In a series, Ctrl+C while the radio is called ends it too, with
    // nothing sent: that radio is not counted.
    if (end.kind == Kind::Interrupted && !end.transferBegun) {
      if (endsLikeASignal(end.signal)) signalled = end.signal;
      break;
    }
    const std::string line = fleetLine(radio);
    ctx.out << line << "\n" << std::flush;
    fleetLog.add(line);
    tally.add(radio);
    if (radioStatus != kExitOk && status == kExitOk) status = kExitFailed;
    // No port, or a transfer cut short by Ctrl+C: no radio can follow. A
    // radio that did not answer, or fell silent, is one that failed.
    if (end.kind == Kind::NoPort || end.kind == Kind::Interrupted) {
      status = exitStatus(end);
      break;
    }
  }
  ctx.out << fleetSummary(tally, run.verify) << "\n" << std::flush;
  if (fleetLog.incomplete() && status == kExitOk) status = kExitFailed;
  session.sayLastWords();
  if (signalled != 0) return kExitSignalBase + signalled;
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
               "(plain lines when it is not a terminal). The file's words go to the radio as\n"
               "they are, so a backup programmed back gives the radio its own bytes again\n"
               "(one that names no configuration is taken as of 99 channels). A one-block\n"
               "radio that cannot take the whole file (channels past 20, a comment) fails,\n"
               "saying what it left out.\n"
               "\n"
               "--keep-old first reads the radio and keeps what it holds in the backups\n"
               "folder: it costs a read (some 6 s at 9600 baud, where programming takes 4 s)\n"
               "and a second power cycle, and nothing is programmed unless that copy is on\n"
               "disk. Without it, the radio's old contents are not kept.\n"
               "\n"
               "--verify then asks for the radio to be switched off and on again, reads it\n"
               "back (a copy goes to the backups folder, $XDG_STATE_HOME/trp520/backups) and\n"
               "compares; the differences go to standard output, by channel and field.\n"
               "\n"
               "--repeat programs one radio after another on the same port: a line for each\n"
               "on standard output (time, port, file, result, seconds, and the check with\n"
               "--verify), then the next radio, until \"q\" at the prompt or Ctrl+C; then a\n"
               "summary. Without a terminal on standard input, each line of it is one radio\n"
               "(\"q\" or its end finishes). --log appends each radio's line to LOG and waits\n"
               "until it is on disk; a field with \";\", a quote or a line end is quoted as in\n"
               "CSV. A log that cannot be written any more is said, and the status is 1.\n"
               "\n"
               "Nothing waits for ever: the radio is called for --wait seconds (by default\n"
               "until Ctrl+C when standard input is a terminal, else 120), and once it has\n"
               "answered, a silence of --timeout seconds (10) ends the exchange; 0 is no\n"
               "limit. In a series such a radio is one that failed, and the next follows.\n"
               "\n"
               "Exit status:\n"
               "  0    programmed (and, with --verify, read back the same; every radio of a series)\n"
               "  1    the radio refused (another model, an error letter) or could not take the\n"
               "       whole file, the data read back differ, a radio of the series failed, FILE\n"
               "       cannot be used, or the log could not be written\n"
               "  2    usage error\n"
               "  3    the serial port cannot be opened\n"
               "  4    the port failed or went away during the exchange, no radio answered\n"
               "       within --wait, or the radio stopped answering for --timeout\n"
               "  130  interrupted by Ctrl+C (128 + the signal for others: 143 SIGTERM,\n"
               "       129 SIGHUP; also at a series' prompt, after the summary)\n",
    .options = kOptions,
    .run = runProgram,
};

}  // namespace trp520::commands

// trp520 program FILE [--port DEVICE] [--verify] [--repeat [--log LOG]]:
// programs a data file into a radio as "T" would, with the cable
// instructions as lines and a progress bar; --verify reads the radio back
// (a copy goes to the backups folder) and compares; --repeat programs one
// radio after another on the same port, a line for each, and a summary.
#include <charconv>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>
#include <ostream>

#include "commands/command_table.h"
#include "commands/data_set_files.h"
#include "commands/fleet_log.h"
#include "commands/radio_options.h"
#include "commands/radio_session.h"
#include "commands/station.h"
#include "commands/station_options.h"
#include "datamemory/layout.h"
#include "dataset/data_set_comparison.h"
#include "dataset/loading.h"
#include "platform/append_log.h"
#include "platform/error_numbers.h"
#include "platform/file_store.h"
#include "platform/key_press.h"
#include "platform/serial_ports.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "program/failure_advice.h"
#include "radiolink/one_block_radio.h"
#include "shell/options.h"

namespace trp520::commands {

namespace {

constexpr OptionInfo kVerify{"verify", 0, "",
                             "read the radio back once programmed (after switching it off and on) and compare"};
constexpr OptionInfo kRepeat{"repeat", 0, "", "a fleet: one radio after another on the same port, until q or Ctrl+C"};
constexpr OptionInfo kLog{"log", 0, "LOG", "append each radio's record to the CSV file LOG, on disk after every radio"};
constexpr OptionInfo kLogDialect{"dialect", 0, "br|en", "the CSV dialect of LOG: br (\";\", the default) or en (\",\")"};
constexpr OptionInfo kLabelComment{"label-comment", 0, "",
                                   "set each radio's 80-character comment to its label (the rest of FILE as it is)"};
constexpr OptionInfo kKeepOld{"keep-old", 0, "",
                              "read the radio first and keep its old data in the backups folder (a read more)"};
constexpr std::string_view kOperands[] = {"FILE"};
constexpr OptionInfo kCount{"count", 0, "N", "with --repeat: the series ends after N radios in all"};
constexpr CommandOption kOptions[] = {
    {&kPortOption},   {&kVerify},      {&kRepeat},        {&kCount},       {&kLog},
    {&kLogDialect},   {&kNoBackupOption}, {&kKeepOld},    {&kTimeoutOption}, {&kWaitOption},
    {&kTraceOption},  {&kLabelOption},  {&kFirstOption},  {&kLabelsOption}, {&kLabelComment},
};

using Kind = ExchangeEnd::Kind;

struct Run {
  CommandContext& ctx;
  RadioSession& session;
  const std::string& file;
  DataMemory image;  // the file's words, as they are sent (with --label-comment, the radio's label)
  int channelCount;
  bool verify, backUp, keepOld;
  // On a station: the port's row, and no instructions (the row says what
  // the port waits for).
  StationPort* station = nullptr;
};

// The cable instructions before a transfer of `run`, as lines; on a
// station the port's state instead.
void instruct(const Run& run, Transfer t, int variant, PortState state) {
  if (run.station) {
    run.station->setState(state);
    return;
  }
  run.session.cableInstructions(t, variant, false);
}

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
    instruct(run, Transfer::Reading, layout::get(sent, layout::kVariant), PortState::Restarting);
    // On a station no key says the radio was switched off and on: the port
    // sees it go silent, then answer again.
    std::optional<ExchangeEnd> off;
    if (run.station) off = run.session.awaitPowerCycle();
    if (off) end = *off;
    else end = run.session.read(back, "Conferindo");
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
  // would from the screens; on a station no key says so: the port sees it
  // go silent, then answer again.
  instruct(run, Transfer::Programming, layout::get(run.image, layout::kVariant), PortState::Restarting);
  if (run.station) {
    if (const std::optional<ExchangeEnd> off = run.session.awaitPowerCycle()) {
      end = *off;
      end.transferBegun = true;  // the radio was read
      for (const auto& line : end.lines) run.session.say(line);
      run.session.say("os dados antigos do radio foram guardados, mas o radio nao foi programado");
      radio.result = end.kind == Kind::Interrupted ? FleetRadio::Result::Interrupted : FleetRadio::Result::Failed;
      radio.why = end.why;
      status = exitStatus(end);
      return false;
    }
  }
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
  using Say = std::function<void(const std::string&)>;
  // `keep`, when the radios' lines are not on standard output already,
  // puts there the line of a radio the log did not take.
  FleetLogFile(Say say, std::string name, std::unique_ptr<AppendLog> log, char separator, Say keep = nullptr)
      : say_(std::move(say)), keep_(std::move(keep)), name_(std::move(name)), log_(std::move(log)),
        separator_(separator) {
    // A new log starts with its header row.
    if (log_) write(fleetLogHeader(separator_), true);
  }

  void add(const FleetRadio& radio) {
    if (write(fleetLogRecord(radio, separator_))) return;
    ++missing_;
    if (keep_) keep_(fleetLine(radio));
  }

 private:
  // Whether the line is in the log (or there is none). A header goes only
  // into a log that holds nothing yet.
  bool write(const std::string& line, bool header = false) {
    if (name_.empty()) return true;
    if (!log_) return false;
    if (const int e = header ? log_->addFirst(line) : log_->add(line); e != 0) {
      say_("o registro " + name_ + " nao pode mais ser gravado: " +
                   failureAdvice(Failure{FailureKind::Saving, e, ErrorLocation::SaveWrite}, Audience::Command));
      log_.reset();
      return false;
    }
    return true;
  }
 public:
  // Says what the log lacks; whether it lacks anything.
  bool incomplete() {
    if (missing_ == 0) return false;
    say_("o registro " + name_ + " esta incompleto: " + std::to_string(missing_) +
                 (missing_ == 1 ? " linha nao foi gravada" : " linhas nao foram gravadas") +
                 " (estao na saida padrao)");
    return true;
  }

 private:
  Say say_;
  Say keep_;
  std::string name_;
  std::unique_ptr<AppendLog> log_;
  char separator_;
  int missing_ = 0;
};

// An ending signal other than the break key ends a series with its own
// status, as it would end any command; Ctrl+C and "q" at the prompt are
// the way a series is finished.
bool endsLikeASignal(int signal) { return signal != 0 && signal != SIGINT; }

// The words a radio gets: FILE's, with --label-comment its label as the
// comment.
// Nothing, with the reason in `why`, when the label does not fit.
std::optional<DataMemory> imageFor(const DataMemory& file, const std::string& label, bool labelComment,
                                   std::string& why) {
  DataMemory m = file;
  if (!labelComment) return m;
  const auto comment = labelAsComment(label, why);
  if (!comment) return std::nullopt;
  layout::setComment(m, *comment);
  return m;
}

// --label-comment: the labels of the radios to come must fit the comment,
// said before any radio is touched: every one of a list, the next
// `radios` of a numbering (a label that a later number makes too long is
// said at its radio's turn, before that radio is touched).
bool labelsFitTheComment(CommandContext& ctx, const RadioLabels& labels, std::size_t radios) {
  for (const auto& label : labels.ahead(radios)) {
    std::string why;
    if (!labelAsComment(label, why)) {
      ctx.err << "trp520 program: --label-comment: " << why << "; no radio was touched\n";
      return false;
    }
  }
  return true;
}

// Several ports at once: on each, the exchange of one port as above, on a
// thread of its own, with its own session; the rows or lines of the
// station say how each goes.
// What the ports of a station share, under its lock.
struct StationShared {
  RadioLabels& labels;
  FleetLogFile& log;
  FleetTally tally;
  int signalled = 0;   // a transfer Ctrl+C (or an ending signal) cut short
  long taken = 0;      // radios begun, for --count
  long count = 0;      // --count; 0: no end
  bool ended = false;  // the series is over: the count reached, the labels used up
  bool series = false;  // --repeat: Ctrl+C during a call finishes the series well
};

// How often a hands-free port calls to see whether a radio is there, and
// how long each call waits for its answer (a radio answers at once).
constexpr std::chrono::milliseconds kLookAgain{500};
constexpr std::chrono::milliseconds kCallAnswer{1000};

// One radio on a station's port, labelled `label`: programmed (and read
// back) as on a single port. Its status; in `end` how it ended.
int stationRadio(StationPort& port, RadioSession& session, const DataSetState& data, const Arguments& args,
                 const std::string& label, StationShared& shared, ExchangeEnd& end) {
  const std::string& file = args.operands.front();
  port.setLabel(label);
  session.setRadioLabel(label);
  std::string why;
  const auto image = imageFor(data.mem, label, args.has(kLabelComment), why);
  if (!image) {
    session.say("--label-comment: " + why + "; the radio was not touched");
    port.setState(PortState::Failed);
    return kExitFailed;
  }
  const Run run{port.context(), session, file, *image, data.channelCount, args.has(kVerify),
                !args.has(kNoBackupOption), args.has(kKeepOld), &port};
  FleetRadio radio;
  radio.port = port.device();
  radio.label = label;
  radio.file = file;
  port.setState(args.has(kKeepOld) ? PortState::Keeping : PortState::Calling);
  const int status = programOne(run, radio, end);
  const bool stopped = end.kind == Kind::Interrupted;
  port.setState(status == kExitOk ? PortState::Done : stopped ? PortState::Stopped : PortState::Failed);
  if (status == kExitOk) port.radioDone();
  port.shared([&] {
    if (stopped && (end.transferBegun || !shared.series)) shared.signalled = end.signal != 0 ? end.signal : SIGINT;
    // A radio Ctrl+C reached while it was called was not touched: no line.
    if (stopped && !end.transferBegun) return;
    shared.tally.add(radio);
    shared.log.add(radio);
  });
  return status;
}

// A hands-free port waits until its radio answers the call (`present`)
// or no longer does; false when the series ended meanwhile (Ctrl+C, the
// count reached or the labels used up on another port).
bool awaitRadio(StationPort& port, RadioSession& session, StationShared& shared, bool present) {
  for (;;) {
    bool ended = false;
    port.shared([&] { ended = shared.ended; });
    if (ended) return false;
    const auto p = session.callOnce(kCallAnswer);
    if (p == RadioSession::Presence::Stopped) return false;
    if ((p == RadioSession::Presence::Answers) == present) return true;
    // Between two calls the line rests; a port that cannot be opened (an
    // adapter unplugged) is looked at again as often.
    if (p != RadioSession::Presence::Silent) std::this_thread::sleep_for(kLookAgain);
  }
}

// --repeat on a station: on each port, the next radio that answers gets
// the next label and is programmed; then the port waits until it is taken
// away (it stops answering) and for the next one. No key between radios.
int stationSeries(StationPort& port, const RadioRunOptions& options, const DataSetState& data,
                  const Arguments& args, StationShared& shared) {
  RadioSession session(port.context(), "program", port.device(), options);
  session.observeProgress([&port](std::string_view transfer, int done, int total) {
    port.progress(transfer, done, total);
  });
  int status = kExitOk;
  for (;;) {
    port.setLabel("");  // no radio on the line yet
    port.setState(PortState::Calling);
    if (!awaitRadio(port, session, shared, true)) break;
    std::optional<std::string> label;
    port.shared([&] {
      if (shared.ended) return;
      label = shared.labels.next();
      if (label) ++shared.taken;
      if (!label || (shared.count > 0 && shared.taken >= shared.count) || shared.labels.usedUp()) shared.ended = true;
    });
    if (!label) break;
    ExchangeEnd end;
    if (stationRadio(port, session, data, args, *label, shared, end) != kExitOk) status = kExitFailed;
    if (end.kind == Kind::Interrupted) {
      if (end.transferBegun) status = exitStatus(end);
      break;
    }
    port.setState(PortState::Leaving);
    if (!awaitRadio(port, session, shared, false)) break;
  }
  // The series over: Ctrl+C stopped the port, else its work is done.
  port.setState(signals::pending() != 0 ? PortState::Stopped : PortState::Done);
  return status;
}

// Several ports at once: on each, the exchange of one port as above, on a
// thread of its own, with its own session; the rows or lines of the
// station say how each goes. With --repeat, a hands-free series on each.
int programStation(CommandContext& ctx, const std::vector<std::string>& ports, const DataSetState& data,
                   RadioLabels& labels, const RadioRunOptions& options, const Arguments& args,
                   const std::string& logName, std::unique_ptr<AppendLog> log, char separator, long count) {
  const int variant = layout::get(data.mem, layout::kVariant);
  stationInstructions(ctx, Transfer::Programming, variant);
  Station station(ctx, "program", ports);
  // A station writes no line per radio on standard output: one the log
  // did not take goes there.
  const auto say = [&station](const std::string& text) { station.say(text); };
  FleetLogFile fleetLog(say, logName, std::move(log), separator,
                        [&station](const std::string& line) { station.sayData(line); });
  StationShared shared{labels, fleetLog, {}};
  shared.count = count;
  const bool series = args.has(kRepeat);
  shared.series = series;
  // Without --repeat each port's radio has the next label, in the order of
  // the ports; a list used up leaves the ports after it without a radio.
  std::vector<std::optional<std::string>> portLabels;
  if (!series)
    for (std::size_t i = 0; i < ports.size(); ++i) portLabels.push_back(labels.next());
  // "q" on the terminal: each port ends the radio it is on, and calls no
  // more.
  std::unique_ptr<KeyWatch> keys;
  if (series && ctx.inIsTerminal && ctx.watchKeys) {
    keys = ctx.watchKeys();
    station.say("q termina a serie: cada porta acaba o radio em que esta");
    station.watchKeys(keys.get(), [&shared] { shared.ended = true; });
  }
  const auto results = station.run([&](StationPort& port) -> int {
    if (series) return stationSeries(port, options, data, args, shared);
    const auto& label = portLabels[port.index()];
    if (!label) {
      port.setState(PortState::Stopped);
      return kExitOk;
    }
    RadioSession session(port.context(), "program", port.device(), options);
    session.observeProgress([&port](std::string_view transfer, int done, int total) {
      port.progress(transfer, done, total);
    });
    ExchangeEnd end;
    return stationRadio(port, session, data, args, *label, shared, end);
  });
  keys.reset();  // the terminal as it was
  ctx.out << fleetSummary(shared.tally, args.has(kVerify)) << "\n" << std::flush;
  int status = stationStatus(results, shared.signalled);
  // A series ended by a signal other than Ctrl+C ends as that signal would.
  if (series && status == kExitOk && signals::pending() != 0 && signals::pending() != SIGINT)
    status = kExitSignalBase + signals::pending();
  if (fleetLog.incomplete() && status == kExitOk) status = kExitFailed;
  return status;
}

int runProgram(const Arguments& args, CommandContext& ctx) {
  if (args.has(kKeepOld) && args.has(kNoBackupOption))
    return usageError(ctx, kProgramCommand, "--keep-old keeps a backup: it cannot go with --no-backup");
  const bool repeat = args.has(kRepeat);
  const std::string& file = args.operands.front();
  int status = kExitOk;
  const auto ports = stationPorts(args, ctx, kProgramCommand, status);
  if (!ports) return status;
  const bool station = ports->size() > 1 || args.value(kPortOption) == "all";
  long count = 0;
  if (const auto n = args.value(kCount)) {
    const char* end = n->data() + n->size();
    const auto [ptr, ec] = std::from_chars(n->data(), end, count);
    if (ec != std::errc() || ptr != end || count < 1 || count > 999'999)
      return usageError(ctx, kProgramCommand, "option --count needs a number of radios from 1 to 999999, not " + *n);
    if (!repeat) return usageError(ctx, kProgramCommand, "--count goes with --repeat");
  }
  if (station && args.has(kTraceOption)) return usageError(ctx, kProgramCommand, "--trace takes one port");
  const std::string port = ports->front();
  auto labels = radioLabels(args, ctx, kProgramCommand, status);
  if (!labels) return status;
  auto options = radioRunOptions(args, ctx, kProgramCommand, status);
  if (!options) return status;
  // The file's words go to the radio as they are: a backup programmed back
  // gives the radio its own bytes again.
  char separator = ';';
  if (const auto d = args.value(kLogDialect)) {
    if (*d != "br" && *d != "en") return usageError(ctx, kProgramCommand, "unknown dialect: " + *d + " (br or en)");
    if (!args.has(kLog)) return usageError(ctx, kProgramCommand, "--dialect goes with --log");
    separator = *d == "en" ? ',' : ';';
  }
  if (args.has(kLabelComment) && !labels->any())
    return usageError(ctx, kProgramCommand, "--label-comment needs --label or --labels");
  const std::size_t radios = count > 0 ? static_cast<std::size_t>(count) : repeat ? 1 : ports->size();
  if (args.has(kLabelComment) && !labelsFitTheComment(ctx, *labels, radios)) return kExitFailed;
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
  // A named series on one port is hands-free too: a station of one port.
  if (station || (repeat && labels->any()))
    return programStation(ctx, *ports, *data, *labels, *options, args, logName, std::move(log), separator, count);

  RadioSession session(ctx, "program", port, std::move(*options));
  // A series writes each radio's line on standard output; one radio alone
  // has its line there only when the log did not take it.
  FleetLogFile fleetLog([&session](const std::string& text) { session.say(text); }, logName, std::move(log),
                        separator, repeat ? FleetLogFile::Say{} : [&ctx](const std::string& line) {
                          ctx.out << line << "\n" << std::flush;
                        });
  Run run{ctx,  session, file, image, data->channelCount, args.has(kVerify), !args.has(kNoBackupOption),
          args.has(kKeepOld)};
  const int variant = layout::get(image, layout::kVariant);
  FleetTally tally;
  int signalled = 0;  // an ending signal at a series' prompt
  for (;;) {
    // --count radios, or the end of a list of labels, end the series.
    if (count > 0 && tally.radios >= count) break;
    const auto label = labels->next();
    if (!label) break;
    session.setRadioLabel(*label);
    std::string why;
    const auto labelled = imageFor(image, *label, args.has(kLabelComment), why);
    if (!labelled) {
      session.say("--label-comment: " + why + "; the radio was not touched");
      if (status == kExitOk) status = kExitFailed;
      break;
    }
    run.image = *labelled;
    FleetRadio radio;
    radio.port = port;
    radio.label = *label;
    radio.file = file;
    ExchangeEnd end;
    int radioStatus = kExitOk;
    try {
      // Without --label or --labels, what is typed at the prompt names the
      // radio; Enter alone at the terminal, the running number.
      std::optional<std::string> typed;
      if (!session.cableInstructions(Transfer::Programming, variant, repeat, repeat ? &typed : nullptr)) break;
      if (typed && !labels->any()) {
        if (holdsControlCharacter(*typed)) {
          session.say("the name read for the next radio holds a control character (a tab, an escape); the radio "
                      "was not touched");
          if (status == kExitOk) status = kExitFailed;
          break;
        }
        radio.label = typed->empty() ? numberedLabel("{n}", tally.radios + 1) : *typed;
        session.setRadioLabel(radio.label);
      }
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
      fleetLog.add(radio);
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
    ctx.out << fleetLine(radio) << "\n" << std::flush;
    fleetLog.add(radio);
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
               "(\"q\" or its end finishes); --count N ends it after N radios. Without --label\n"
               "or --labels, what is typed at the prompt names the next radio (a line of input;\n"
               "on a terminal, a name and Enter, Enter alone the running number, the space bar\n"
               "or Esc none, \"q\" as the first key the end); with either, a series on one port is\n"
               "hands-free, as a station's. --log appends a\n"
               "record per radio to the CSV file LOG (a header row when it is new: date, time,\n"
               "port, label, file, result, seconds, verified, error; --dialect br separates\n"
               "with \";\", en with \",\") and waits until it is on disk. A log that cannot be\n"
               "written any more is said, and the status is 1.\n"
               "\n"
               "A programming station: --port more than once, or --port all (every port of\n"
               "--list-ports), programs the radios on all of them at once, each port with the\n"
               "exchange of one; a failure on one port is that port's alone. On a terminal a\n"
               "status row per port, else a line per event. With several ports --repeat needs\n"
               "no key: after a radio is done the port waits until it stops answering, then\n"
               "programs the next that answers; \"q\" on the terminal ends the series once each\n"
               "port has finished the radio it is on. A station says each radio on standard\n"
               "error and in the log, not on standard output (but for one the log lost). --verify there needs no key either:\n"
               "the port waits for the radio to go silent (switched off), then reads it once it\n"
               "answers again; one not switched off within --wait is that port's failure.\n"
               "--label \"VTR {n}\" (--first N) or --labels\n"
               "FILE name the radios (rows, lines, log, backups); --label-comment makes each\n"
               "radio's comment its label, a label that does not fit refused before any radio\n"
               "is touched. The status is 0 when every port succeeded, else that of the first\n"
               "port, in the order given, that failed; 130 after Ctrl+C in a transfer.\n"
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

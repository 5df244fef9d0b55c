// The exchanges of trp520 read and trp520 program with a radio: the same
// protocol steps as "R" and "T" (radiolink/exchange.h), with the cable
// instructions as plain lines, a progress bar on a terminal (plain lines
// otherwise), and every way an exchange can end said in a command's
// words. The port is put back as it was on every way out, Ctrl+C
// included.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command.h"
#include "commands/progress_text.h"
#include "commands/radio_options.h"
#include "datamemory/data_memory.h"
#include "radiolink/exchange.h"

namespace trp520::commands {

// The exit statuses of read and program, beside 0 (done) and 2 (usage).
constexpr int kExitFailed = 1;     // the radio refused, the data read back differ, a file cannot be used
constexpr int kExitNoPort = 3;     // the serial port cannot be opened
constexpr int kExitBrokenOff = 4;  // the port failed or went away, or the radio did not answer in time
// Ctrl+C: 128 + the signal, as the interactive program (130; 143 for
// SIGTERM, 129 for SIGHUP).
constexpr int kExitSignalBase = 128;

// What became of one exchange.
struct ExchangeEnd {
  enum class Kind {
    Done,          // the transfer ended (oneBlock: after block 0, a one-block radio)
    Incompatible,  // the radio answered "5"
    Refused,       // an error letter of the radio during the transfer
    NoPort,        // the port could not be opened
    BrokenOff,     // the port failed during the exchange
    NoAnswer,      // no radio answered the call within --wait
    Silent,        // the radio stopped answering for longer than --timeout
    Interrupted,   // Ctrl+C or an ending signal
  } kind = Kind::Done;
  bool oneBlock = false;
  int signal = 0;            // Interrupted: the signal, 0 for the break key
  bool transferBegun = false;  // the call was answered: data went or came
  std::string why;           // in a few words, for the fleet's line ("Erro de comunicacao")
  std::vector<std::string> lines;  // what to tell the technician, for all but Done
};

// The exit status for an exchange that did not end well.
int exitStatus(const ExchangeEnd& e);

class RadioSession final : public LinkHost, public ExchangeView {
 public:
  // `command` prefixes the messages ("trp520 read: ..."); `device` is --port;
  // `options` its limits and trace.
  RadioSession(CommandContext& ctx, std::string_view command, std::string device, RadioRunOptions options = {});

  // The cable instructions as lines on the error output. The key prompt
  // waits for a key when standard input is a terminal; with `series`, for
  // a line of standard input otherwise, and "q" there (or the end of the
  // input) means that no radio follows: false. With `typed`, what was
  // answered at a series' prompt: the line of input when it holds more
  // than blanks; at the terminal, the name typed there and Enter (""
  // for Enter alone: the next running number); left empty (nullopt)
  // otherwise.
  bool cableInstructions(Transfer t, int variant, bool series, std::optional<std::string>* typed = nullptr);

  // Programs `image` into the radio ("T"): the call, the scan table and
  // the records. Word 3 takes the radio's variant code, as "T" does.
  ExchangeEnd program(DataMemory& image);
  // Reads the radio into `image` ("R"), which starts emptied; `label`
  // names the transfer on the progress bar ("Lendo", "Conferindo").
  ExchangeEnd read(DataMemory& image, std::string_view label);

  // Whether a radio is on the line: one call, answered within `within`
  // or not (a hands-free series waits with it for a radio to be taken
  // away and for the next). Nothing is sent beyond the call, so the
  // radio is left as it was. Ctrl+C: Stopped.
  enum class Presence { Answers, Silent, NoPort, Stopped };
  Presence callOnce(std::chrono::milliseconds within);
  // The power cycle of a read-back with no key (a station's port): calls
  // until the radio no longer answers (switched off, or its line gone),
  // then until it answers again (switched on), each within --wait.
  // Nothing then; else how the wait ended: the radio still answering
  // after --wait, or not answering again within it (NoAnswer, said in its
  // lines), or Ctrl+C (Interrupted).
  std::optional<ExchangeEnd> awaitPowerCycle();

  // Keeps a copy of `image`, just read, in the backups folder
  // (radiolink/read_backups.h) and says where, or why it could not.
  // Whether it was kept.
  bool keepBackup(const DataMemory& image);

  // What is left to say once the run is over (a trace that broke off).
  void sayLastWords();

  // "trp520 CMD: text" on the error output.
  void say(std::string_view text);
  const std::string& device() const { return device_; }

  // The radio on the line now (--label): its name goes into the names of
  // its backups.
  void setRadioLabel(std::string label) { radioLabel_ = std::move(label); }
  const std::string& radioLabel() const { return radioLabel_; }

  // Where a transfer's progress goes instead of a bar or plain lines: the
  // label of the transfer ("Programando") and the bytes done of `total`,
  // called at the start, as it runs and at its end. For a station of
  // several ports, whose rows one owner draws.
  using ProgressObserver = std::function<void(std::string_view label, int done, int total)>;
  void observeProgress(ProgressObserver observer) { observer_ = std::move(observer); }

  // LinkHost: a failure ends the exchange (no step is skipped).
  void portFailed(const Failure& f, const std::string& note) override;
  [[noreturn]] void portUnavailable(const Failure& f, const std::string& why) override;
  // ExchangeView.
  void incompatibleRadio() override {}
  void progress(int address) override;
  void radioError(std::string_view message) override { radioMessage_ = message; }

 private:
  // The name typed at a series' prompt on the terminal, with `keys`, into
  // `typed`; false when "q" (or the end of the input) ends the series.
  bool typeName(KeyTyping& keys, std::optional<std::string>& typed);
  // No radio answered the calls of --wait seconds.
  ExchangeEnd noAnswer() const;
  template <typename Steps>
  ExchangeEnd exchange(Transfer t, std::string_view label, Steps steps);
  void beginProgress(std::string_view label);
  void drawBar(int done);
  void endProgress(int done);
  void breakProgressLine();

  CommandContext& ctx_;
  std::string command_;
  std::string device_;
  RadioRunOptions options_;
  std::string radioLabel_;
  ProgressObserver observer_;
  // The exchange under way.
  bool noPort_ = false;
  std::string portNote_;
  std::string radioMessage_;
  // The progress of its transfer.
  std::string label_;
  bool barShown_ = false;
  std::size_t barLength_ = 0;  // of the bar last drawn, which the next one covers
  int reached_ = 0;
  int lastLine_ = 0;
  std::chrono::steady_clock::time_point started_, drawn_;
};

}  // namespace trp520::commands

// The printer as a job of the system's print spooler: `lp -o raw`
// (with `-d QUEUE` for a named queue, the spooler's default printer
// otherwise) is started without a shell, and the listing's bytes are fed
// to its standard input through a pipe. "raw" keeps the line ends, the
// form feed and the ESC/P bytes exactly as the program writes them; a
// text job (platform/posix/text_spooler_printer.h) asks for other options.
//
// The spooler's standard error is kept (never shown as it is): the first
// line of it says why a job was refused (failureNote()).
//
// Error numbers (the program's own, platform/error_numbers.h):
//   open   the spooler command cannot be started (not installed, not
//          executable)                                            -> 25
//   write  the spooler has gone before taking the whole listing: its exit
//          status as for close, and 25 when that was a success;
//          the listing not taken `patience` after the start        -> 24
//          any other failure of the pipe                          -> 57
//   close  the spooler refused the job (unknown queue, scheduler not
//          running, job rejected): non-zero exit                  -> 24
//          command not found or not executable (exit 126, 127),
//          or killed by a signal                                  -> 25
//          still running `patience` after the start: it is
//          stopped                                                -> 24
// `patience` is one deadline for the whole job, writes and the wait for
// the spooler together. The break key (or a signal of platform/signals.h)
// ends any of these waits at once: the spooler is stopped           -> 24
//
// The queue name is handed over as one argument of its own, never
// through a shell, so no character in it has any meaning but its own.
// The spooler's own messages ("request id is ...") go to /dev/null: the
// screen belongs to the program.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/posix/spawned_process.h"

namespace trp520 {

class SpoolerPrinter final : public PrinterSink {
 public:
  struct Settings {
    std::string queue;            // empty: the default printer
    std::string command = "lp";   // looked up in PATH unless it holds a '/'
    std::vector<std::string> options{"raw"};  // each given as "-o OPTION"
    std::chrono::milliseconds patience{60000};
  };

  // Starts the spooler; nullptr and `error` set when it cannot be started.
  static std::unique_ptr<SpoolerPrinter> open(const Settings& settings, int& error);
  // The argument vector the spooler is started with (without the final
  // null pointer).
  static std::vector<std::string> arguments(const Settings& settings);

  ~SpoolerPrinter() override;
  SpoolerPrinter(const SpoolerPrinter&) = delete;
  SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

  int write(std::string_view bytes) override;
  int close() override;
  // "recusou o trabalho: lp: ..." (the spooler's own first line) when it
  // refused the job, "nao aceitou o trabalho em 60 s" when it was waited
  // for in vain; empty while neither happened.
  std::string failureNote() const override { return note_; }

 private:
  explicit SpoolerPrinter(std::chrono::steady_clock::time_point deadline) : deadline_(deadline) {}
  // Waits for the spooler (until `deadline_`) and maps its end.
  int finish();

  SpawnedProcess spooler_;  // its pipe takes the listing
  std::chrono::steady_clock::time_point deadline_;
  int result_ = 0;  // the outcome once the spooler has been waited for
  bool finished_ = false;
  std::chrono::milliseconds patience_{0};
  std::string note_;
};

}  // namespace trp520

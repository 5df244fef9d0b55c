// The printer as a plain-text job of the system's print spooler, for a
// printer that does not speak ESC/P (an office laser or ink printer behind
// a driverless queue): the spooler turns the text into pages for whatever
// printer the queue drives. The listing is gathered and sent once it is
// complete, as its plain text (codec/escp_text.h) in UTF-8, the pages
// parted by a form feed and the job ended by one, with the character pitch
// and line spacing of codec/listing_page.h (-o cpi=N -o lpi=N) so that
// its widest line fits and a condensed listing gets its denser page. The
// paper is A4 unless the queue has a default paper size of its own (a
// PageSize or media default in `lpoptions -l`).
//
// Both commands are started without a shell, the queue name one argument
// of its own. Error numbers: those of SpoolerPrinter
// (platform/posix/spooler_printer.h), all from close(), which sends the job;
// `patience` from the open is one deadline for the question about the
// paper and the job together, and the break key ends any wait at once.
// A listing abandoned before close() sends no job at all.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codec/escp_text.h"
#include "platform/printer.h"

namespace trp520 {

class TextSpoolerPrinter final : public PrinterSink {
 public:
  struct Settings {
    std::string queue;                     // empty: the default printer
    std::string command = "lp";            // looked up in PATH unless it holds a '/'
    std::string optionsCommand = "lpoptions";
    std::chrono::milliseconds patience{60000};
  };

  static std::unique_ptr<TextSpoolerPrinter> open(const Settings& settings, int& error);

  // The job's options ("-o" values) for `text`; "media=A4" unless the
  // queue has its own paper.
  static std::vector<std::string> jobOptions(const escp::PlainText& text, bool queueHasPaper);
  // The job's bytes: the lines in UTF-8, each ended by LF, a form feed
  // after each page.
  static std::string jobText(const escp::PlainText& text);
  // Whether the output of `lpoptions -l` names a default paper size.
  static bool namesDefaultPaper(std::string_view optionsList);
  // The argument vector of the question about the queue's options.
  static std::vector<std::string> optionsArguments(const Settings& settings);

  int write(std::string_view bytes) override;
  int close() override;
  void abandon() override { closed_ = true; }
  std::string failureNote() const override { return note_; }

 private:
  TextSpoolerPrinter(const Settings& settings, std::chrono::steady_clock::time_point deadline)
      : settings_(settings), deadline_(deadline) {}
  bool queueHasPaper() const;

  Settings settings_;
  std::chrono::steady_clock::time_point deadline_;
  std::string listing_;
  bool closed_ = false;
  std::string note_;  // the spooler's account of a job it did not take
};

}  // namespace trp520

/*
 * Gathers a listing in memory and turns it into one spooler job when it is closed. close() decodes
 * the bytes to plain text, asks the queue about its paper, works out the options from both answers
 * and feeds the converted text to a SpoolerPrinter. The deadline fixed at open() runs through all
 * of this, so time spent before close() and on the paper question is taken from the job's share.
 */
#include "platform/posix/text_spooler_printer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "codec/cp437.h"
#include "codec/listing_page.h"
#include "codec/utf8.h"
#include "platform/error_numbers.h"
#include "platform/posix/spawned_process.h"
#include "platform/posix/spooler_printer.h"
#include "platform/signals.h"

namespace trp520 {
namespace {

// A number for a spooler option: at most two decimals, no trailing zeros.
// With the point in every locale (to_chars): the spooler reads "17.14".
std::string optionNumber(double value) {
  char buf[64];
  // Rounded first, then written with exactly two decimals: 17.142857 becomes 1714, then "17.14";
  // 12 becomes "12.00", then "12". The point is always there, so stripping zeros stops at it and
  // 10 stays "10".
  const auto written = std::to_chars(buf, buf + sizeof buf, std::round(value * 100) / 100, std::chars_format::fixed, 2);
  std::string s(buf, written.ptr);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::unique_ptr<TextSpoolerPrinter> TextSpoolerPrinter::open(const Settings& settings, int& error) {
  error = 0;
  return std::unique_ptr<TextSpoolerPrinter>(
      new TextSpoolerPrinter(settings, std::chrono::steady_clock::now() + settings.patience));
}

std::vector<std::string> TextSpoolerPrinter::jobOptions(const escp::PlainText& text, bool queueHasPaper) {
  const ListingPage page = fitListingOnA4(text.widest(), text.condensed, text.lineSpacing);
  // The spacing becomes lines per inch by way of 72 units to the inch: a leading of 12 gives
  // "lpi=6".
  std::vector<std::string> options{"document-format=text/plain;charset=utf-8",
                                   "cpi=" + optionNumber(page.charactersPerInch),
                                   "lpi=" + optionNumber(72 / page.leading)};
  if (!queueHasPaper) options.push_back("media=A4");
  return options;
}

std::string TextSpoolerPrinter::jobText(const escp::PlainText& text) {
  std::string out;
  for (const auto& page : text.pages()) {
    for (const auto& line : page) {
      for (unsigned char c : line) utf8::append(out, cp437::toUnicode(c));
      out += '\n';
    }
    out += '\f';
  }
  return out;
}

bool TextSpoolerPrinter::namesDefaultPaper(std::string_view list) {
  while (!list.empty()) {
    // Without a final newline find() gives npos; the two min() calls keep the last line whole and
    // then leave the list empty, which ends the loop.
    const std::size_t end = std::min(list.find('\n'), list.size());
    const std::string_view line = list.substr(0, end);
    list.remove_prefix(std::min(end + 1, list.size()));
    // "PageSize/Page Size: Letter *A4 A5": the keyword, its text, the
    // choices, the default marked with "*".
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    // The keyword ends at the first '/' or at the colon, whichever comes first, so a '/' among the
    // choices does not matter.
    const std::string_view keyword = trimmed(line.substr(0, std::min(line.find('/'), colon)));
    if (keyword != "PageSize" && keyword != "media") continue;
    const std::string_view choices = line.substr(colon + 1);
    // A star counts only where it begins a choice and something follows it: " Letter *A4" matches,
    // "A*4" or a lone "*" does not.
    for (std::size_t star = choices.find('*'); star != std::string_view::npos; star = choices.find('*', star + 1))
      if ((star == 0 || choices[star - 1] == ' ') && star + 1 < choices.size() && choices[star + 1] != ' ')
        return true;
  }
  return false;
}

std::vector<std::string> TextSpoolerPrinter::optionsArguments(const Settings& s) {
  std::vector<std::string> args{s.optionsCommand};
  if (!s.queue.empty()) {
    args.push_back("-p");
    args.push_back(s.queue);
  }
  args.push_back("-l");
  return args;
}

bool TextSpoolerPrinter::queueHasPaper() const {
  SpawnedProcess lpoptions;
  int error = 0;
  if (!lpoptions.start(optionsArguments(settings_), SpawnedProcess::Pipe::FromIt, error)) return false;
  std::string out;
  // Read to the end before waiting: a program blocked on a full pipe would never exit. Any failure
  // on the way counts as a queue without paper, so the job asks for A4.
  const bool read = lpoptions.readAll(out, deadline_) == 0;
  int status = 0;
  return read && lpoptions.waitUntil(deadline_, true, status) && namesDefaultPaper(out);
}

int TextSpoolerPrinter::write(std::string_view bytes) {
  if (closed_) return err::kDeviceIo;
  listing_.append(bytes);
  return 0;
}

int TextSpoolerPrinter::close() {
  if (closed_) return 0;
  // Set before anything is sent, so a second close() cannot send the job twice.
  closed_ = true;
  const escp::PlainText text = escp::toPlainText(listing_);
  const bool paper = queueHasPaper();
  // A break during the question also makes it answer false, so it has to be told apart here before
  // a job starts.
  if (signals::pending() != 0) return err::kDeviceTimeout;  // the break key: no job
  SpoolerPrinter::Settings job;
  job.queue = settings_.queue;
  job.command = settings_.command;
  job.options = jobOptions(text, paper);
  // Only the time left is handed on, as SpoolerPrinter counts its patience from its own start; 60
  // s with 5 s used leaves 55 s, and a deadline already passed gives 0, not a negative time.
  job.patience = std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                             deadline_ - std::chrono::steady_clock::now()));
  int error = 0;
  auto spooler = SpoolerPrinter::open(job, error);
  if (!spooler) return error;
  int e = spooler->write(jobText(text));
  if (e == 0) e = spooler->close();
  // Copied now because the spooler object is destroyed on return.
  note_ = spooler->failureNote();
  return e;
}

}  // namespace trp520

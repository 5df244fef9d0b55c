#include "platform/posix/spooler_printer.h"

#include <sys/wait.h>

#include <cerrno>

#include "platform/error_numbers.h"
#include "platform/posix/fd_output.h"
#include "platform/signals.h"

namespace trp520 {
namespace {

int exitToError(int status) {
  if (status == -1) return err::kDeviceFault;
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    if (code == 0) return 0;
    if (code == 126 || code == 127) return err::kDeviceFault;
    return err::kDeviceTimeout;
  }
  return err::kDeviceFault;
}

// What the spooler said when it refused a job: its first line, with what
// a terminal would act on made visible ("?"), or its exit status.
std::string refusal(const std::string& said, int status) {
  std::string line = said.substr(0, said.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  constexpr std::size_t kLongest = 160;
  if (line.size() > kLongest) line = line.substr(0, kLongest) + "...";
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  if (line.empty()) return "recusou o trabalho (lp terminou com o codigo " + std::to_string(WEXITSTATUS(status)) + ")";
  return "recusou o trabalho: " + line;
}

}  // namespace

std::vector<std::string> SpoolerPrinter::arguments(const Settings& s) {
  std::vector<std::string> args{s.command};
  for (const auto& option : s.options) {
    args.push_back("-o");
    args.push_back(option);
  }
  if (!s.queue.empty()) {
    args.push_back("-d");
    args.push_back(s.queue);
  }
  return args;
}

std::unique_ptr<SpoolerPrinter> SpoolerPrinter::open(const Settings& settings, int& error) {
  std::unique_ptr<SpoolerPrinter> printer(
      new SpoolerPrinter(std::chrono::steady_clock::now() + settings.patience));
  printer->patience_ = settings.patience;
  int why = 0;
  if (!printer->spooler_.start(arguments(settings), SpawnedProcess::Pipe::ToIt, why, true)) {
    error = err::kDeviceFault;
    return nullptr;
  }
  error = 0;
  return printer;
}

SpoolerPrinter::~SpoolerPrinter() { close(); }

int SpoolerPrinter::write(std::string_view bytes) {
  if (spooler_.fd() < 0) return finished_ && result_ != 0 ? result_ : err::kDeviceIo;
  const int e = writeBefore(spooler_.fd(), bytes, deadline_);
  if (e == 0) return 0;
  if (e == ETIMEDOUT || e == EINTR) return err::kDeviceTimeout;
  if (e == EPIPE) {
    // The spooler stopped reading: whatever it says is the answer.
    spooler_.closePipe();
    // Even a spooler that ends well has not taken the rest of the
    // listing: that is a fault, not an item to skip.
    const int r = finish();
    return r != 0 ? r : err::kDeviceFault;
  }
  return err::kDeviceIo;
}

int SpoolerPrinter::close() {
  spooler_.closePipe();  // end of the listing: the spooler sees end of file
  return finish();
}

int SpoolerPrinter::finish() {
  if (finished_) return result_;
  finished_ = true;
  int status = 0;
  if (spooler_.waitUntil(deadline_, true, status)) {
    result_ = exitToError(status);
    if (result_ == err::kDeviceTimeout) note_ = refusal(spooler_.errors(), status);
    return result_;
  }
  // Not answering: stop it, so no half job lingers and no zombie is left.
  const bool broken = signals::pending() != 0;
  spooler_.stop();
  result_ = err::kDeviceTimeout;
  if (!broken) note_ = "nao aceitou o trabalho em " + std::to_string((patience_.count() + 999) / 1000) + " s";
  return result_;
}

}  // namespace trp520

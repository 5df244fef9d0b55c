#include "platform/posix/spooler_printer.h"

#include <sys/wait.h>

#include <cerrno>

#include "platform/error_numbers.h"
#include "platform/posix/fd_output.h"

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
  int why = 0;
  if (!printer->spooler_.start(arguments(settings), SpawnedProcess::Pipe::ToIt, why)) {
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
    return result_;
  }
  // Not answering: stop it, so no half job lingers and no zombie is left.
  spooler_.stop();
  result_ = err::kDeviceTimeout;
  return result_;
}

}  // namespace trp520

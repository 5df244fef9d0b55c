/*
 * Writes a serial trace as stamped text lines, and wraps a port so that its traffic lands there.
 * Text reaches the file only through line(), which counts what was written whole and stops for
 * good at the first failure. The wrapping port shares the trace, starts an exchange when it is
 * built and passes the inner port's results on unchanged, whatever became of the trace.
 */
#include "platform/serial_trace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/error_numbers.h"
#include "platform/error_text.h"
#include "platform/monotonic.h"

namespace trp520 {
namespace {

std::string now(const char* format) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, format, &tm);
  return text;
}

}  // namespace

std::unique_ptr<SerialTrace> SerialTrace::open(const std::string& file, std::string& why) {
  int error = 0;
  std::unique_ptr<LineFile> out = LineFile::create(file, error);
  if (!out) {
    why = "cannot write the trace file " + file + ": " + errorText(error);
    return nullptr;
  }
  std::unique_ptr<SerialTrace> t(new SerialTrace(std::move(out), file));
  t->line("# trp520 serial trace, started " + now("%Y-%m-%d %H:%M:%S") +
          "\n# microseconds since the exchange began, > to the radio, < from the radio\n");
  // line() returns nothing, so a heading that could not be written shows only in error_.
  if (t->error_ != 0) {
    why = "cannot write the trace file " + file + ": " + errorText(t->error_);
    return nullptr;
  }
  return t;
}

SerialTrace::SerialTrace(std::unique_ptr<LineFile> out, std::string file)
    : out_(std::move(out)), file_(std::move(file)), start_(monotonicMicros()) {}

SerialTrace::~SerialTrace() = default;

long long SerialTrace::micros() const { return monotonicMicros() - start_; }

void SerialTrace::line(std::string_view text) {
  if (error_ != 0) return;  // the trace ends at the first line it lost
  error_ = out_->write(text);
  if (error_ != 0) {
    // A line cut short would read as a wrong character: end on the last
    // whole one.
    out_->truncate(bytes_);
    return;
  }
  // Only whole writes count, so this is the offset a failed one is cut back to: with 40 bytes kept
  // and 7 of the next line written, the file shrinks from 47 to 40.
  bytes_ += text.size();
  lines_ += static_cast<long>(std::count(text.begin(), text.end(), '\n'));
}

std::string SerialTrace::failureNote() const {
  if (error_ == 0) return {};
  return "the trace file " + file_ + " stops after " + std::to_string(lines_) +
         " lines: writing it failed (" + errorText(error_) + ")";
}

void SerialTrace::startExchange(const std::string& device) {
  start_ = monotonicMicros();
  line("# exchange with " + device + ", started " + now("%H:%M:%S") + "\n");
}

void SerialTrace::character(const char* direction, int c) {
  char text[40];
  // A space or a control character would be invisible, so it goes out in hex: 32 as \x20, 13 as
  // \x0d.
  if (c >= 33 && c < 127)
    std::snprintf(text, sizeof text, "%12lld %s %c\n", micros(), direction, c);
  else
    std::snprintf(text, sizeof text, "%12lld %s \\x%02x\n", micros(), direction, c & 0xFF);
  line(text);
}

void SerialTrace::event(const std::string& text) {
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "%12lld ", micros());
  line(stamp + text + "\n");
}

TracingSerialPort::TracingSerialPort(std::unique_ptr<SerialPort> port, std::shared_ptr<SerialTrace> trace,
                                     const std::string& device)
    : WrappedSerialPort(std::move(port)), trace_(std::move(trace)) {
  trace_->startExchange(device);
}

TracingSerialPort::~TracingSerialPort() { close(); }

int TracingSerialPort::write(std::string_view bytes) {
  // Traced before the write, so characters are on record even when the port blocks or fails; their
  // stamps tell when the write was asked for.
  for (char c : bytes) trace_->character(">", static_cast<unsigned char>(c));
  const int e = port_->write(bytes);
  if (e != 0) trace_->event("! write failed, error " + std::to_string(e));
  return e;
}

int TracingSerialPort::readChar() {
  const int c = port_->readChar();
  if (c >= 0)
    trace_->character("<", c);
  else if (c == -err::kDeviceTimeout)
    trace_->event("! nothing received within the time limit");
  else
    trace_->event("! read failed, error " + std::to_string(-c));
  return c;
}

void TracingSerialPort::close() {
  port_->close();
  // The inner port gets each close, but the closing line is written once, though the destructor
  // closes again after an explicit close().
  if (closed_) return;
  closed_ = true;
  trace_->event("# closed");
}

}  // namespace trp520

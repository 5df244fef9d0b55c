#include "platform/serial_trace.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace trp520 {
namespace {
long long monotonicMicros() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}
}  // namespace

std::unique_ptr<SerialPort> TracingSerialPort::wrap(std::unique_ptr<SerialPort> port, const std::string& file,
                                                    const std::string& device, std::string& why, bool append) {
  std::FILE* f = std::fopen(file.c_str(), append ? "a" : "w");
  if (f == nullptr) {
    why = "cannot create the trace file " + file + ": " + std::strerror(errno);
    return nullptr;
  }
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &tm);
  std::fprintf(f, "# trp520 serial trace of %s, exchange started %s\n# microseconds, > to the radio, < from the radio\n",
               device.c_str(), when);
  return std::unique_ptr<SerialPort>(new TracingSerialPort(std::move(port), f));
}

TracingSerialPort::TracingSerialPort(std::unique_ptr<SerialPort> port, std::FILE* f)
    : WrappedSerialPort(std::move(port)), f_(f), start_(monotonicMicros()) {}

TracingSerialPort::~TracingSerialPort() { close(); }

long long TracingSerialPort::micros() const { return monotonicMicros() - start_; }

void TracingSerialPort::line(const char* dir, int c) {
  if (f_ == nullptr) return;
  if (c >= 33 && c < 127)
    std::fprintf(f_, "%12lld %s %c\n", micros(), dir, c);
  else
    std::fprintf(f_, "%12lld %s \\x%02x\n", micros(), dir, c & 0xFF);
}

int TracingSerialPort::write(std::string_view bytes) {
  for (char c : bytes) line(">", static_cast<unsigned char>(c));
  const int e = port_->write(bytes);
  if (e != 0 && f_ != nullptr) std::fprintf(f_, "%12lld ! write failed, error %d\n", micros(), e);
  return e;
}

int TracingSerialPort::readChar() {
  const int c = port_->readChar();
  if (c >= 0)
    line("<", c);
  else if (f_ != nullptr)
    std::fprintf(f_, "%12lld ! read failed, error %d\n", micros(), -c);
  return c;
}

void TracingSerialPort::close() {
  port_->close();
  if (f_ != nullptr) {
    std::fprintf(f_, "%12lld # closed\n", micros());
    std::fclose(f_);
    f_ = nullptr;
  }
}

}  // namespace trp520

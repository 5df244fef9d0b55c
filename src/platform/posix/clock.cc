/*
 * Gives the local date and time as text and pauses the program.
 */
#include "platform/clock.h"

#include <ctime>

namespace trp520 {
namespace {
std::string format(const char* fmt) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, fmt, &tm);
  return buf;
}
}  // namespace

std::string SystemClock::date() const { return format("%m-%d-%Y"); }
std::string SystemClock::time() const { return format("%H:%M:%S"); }

void SystemClock::pause(std::chrono::microseconds d) {
  if (d.count() <= 0) return;
  // nanosleep rejects a nanosecond field of a billion or more, hence the split: 1500000 becomes 1
  // s and 500000000 ns.
  timespec ts{static_cast<std::time_t>(d.count() / 1000000), static_cast<long>(d.count() % 1000000) * 1000};
  nanosleep(&ts, nullptr);  // an interrupting signal ends the pause early
}

}  // namespace trp520

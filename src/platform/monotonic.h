// The monotonic clock in microseconds, for the paced repaints, the wake of
// a blocked read and the time stamps of the serial trace.
#pragma once

#include <time.h>

#include <cstdint>

namespace trp520 {

inline std::int64_t monotonicMicros() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

}  // namespace trp520

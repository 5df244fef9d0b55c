// The monotonic clock in microseconds, for the paced repaints, the wake of
// a blocked read and the time stamps of the serial trace.
#pragma once

#include <chrono>
#include <cstdint>

namespace trp520 {

inline std::int64_t monotonicMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace trp520

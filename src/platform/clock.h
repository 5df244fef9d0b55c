// Date and time of day as the data files and screens show them.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace trp520 {

// A date as Clock::date() gives it (MM-DD-YYYY) as YYYY-MM-DD, so that
// names and lines that start with it sort by date; any other text as it is.
inline std::string sortableDate(std::string_view d) {
  if (d.size() == 10 && d[2] == '-' && d[5] == '-')
    return std::string(d.substr(6, 4)) + "-" + std::string(d.substr(0, 5));
  return std::string(d);
}

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::string date() const = 0;  // MM-DD-YYYY, local time
  virtual std::string time() const = 0;  // HH:MM:SS, 24-hour
  // Waits about `d` (the short busy pauses of the radio exchange). A
  // signal cuts it short, so the break key is never held up.
  virtual void pause(std::chrono::microseconds d) { (void)d; }
};

class SystemClock final : public Clock {
 public:
  std::string date() const override;
  std::string time() const override;
  void pause(std::chrono::microseconds d) override;
};

}  // namespace trp520

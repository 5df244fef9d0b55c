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

class FixedClock final : public Clock {
 public:
  FixedClock(std::string d, std::string t) : d_(std::move(d)), t_(std::move(t)) {}
  std::string date() const override { return d_; }
  std::string time() const override { return t_; }
  // Does not wait; counts the pauses asked for, so tests run at full speed.
  void pause(std::chrono::microseconds d) override {
    ++pauses_;
    paused_ += d;
  }
  int pauses() const { return pauses_; }
  std::chrono::microseconds paused() const { return paused_; }

 private:
  std::string d_, t_;
  int pauses_ = 0;
  std::chrono::microseconds paused_{0};
};

}  // namespace trp520

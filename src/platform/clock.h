// Date and time of day as the data files and screens show them.
#pragma once

#include <string>

namespace trp520 {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::string date() const = 0;  // MM-DD-YYYY, local time
  virtual std::string time() const = 0;  // HH:MM:SS, 24-hour
};

class SystemClock final : public Clock {
 public:
  std::string date() const override;
  std::string time() const override;
};

class FixedClock final : public Clock {
 public:
  FixedClock(std::string d, std::string t) : d_(std::move(d)), t_(std::move(t)) {}
  std::string date() const override { return d_; }
  std::string time() const override { return t_; }

 private:
  std::string d_, t_;
};

}  // namespace trp520

// A clock that always tells the same date and time, for tests, fuzzing and
// the benchmarks: runs give the same files and screens whenever they run.
#pragma once

#include <chrono>
#include <string>
#include <utility>

#include "platform/clock.h"

namespace trp520 {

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

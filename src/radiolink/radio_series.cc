#include "radiolink/radio_series.h"

namespace trp520 {

RadioSeries::RadioSeries(std::vector<SimulatedRadio> radios, bool readBack, std::chrono::milliseconds gap)
    : radios_(std::move(radios)), readBack_(readBack), gap_(gap) {}

bool RadioSeries::done(const SimulatedRadio& r) const {
  using O = SimulatedRadio::Outcome;
  const auto& c = r.counts();
  if (c.last == O::Incompatible || r.silent()) return true;
  if (c.programming == O::None) return false;
  return !readBack_ || c.programming == O::Failed || c.reading != O::None;
}

std::string RadioSeries::receive(std::uint8_t c) {
  // Only a call is "J": nothing the program sends within a transfer is.
  if (c == 'J' && current_ + 1 < radios_.size() && done(radios_[current_])) {
    if (gap_.count() > 0) {
      // Nobody on the line until the next radio is there.
      const auto now = std::chrono::steady_clock::now();
      if (!leftAt_) leftAt_ = now;
      if (now - *leftAt_ < gap_) return {};
      leftAt_.reset();
    }
    ++current_;
  }
  return radios_[current_].receive(c);
}

bool RadioSeries::finished() const { return current_ + 1 == radios_.size() && done(radios_[current_]); }

void RadioSeries::lineBack() {
  if (current_ + 1 < radios_.size()) ++current_;
}

}  // namespace trp520

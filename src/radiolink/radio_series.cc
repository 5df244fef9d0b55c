#include "radiolink/radio_series.h"

namespace trp520 {

RadioSeries::RadioSeries(std::vector<SimulatedRadio> radios, bool readBack)
    : radios_(std::move(radios)), readBack_(readBack) {}

bool RadioSeries::done(const SimulatedRadio& r) const {
  using O = SimulatedRadio::Outcome;
  const auto& c = r.counts();
  if (c.last == O::Incompatible || r.silent()) return true;
  if (c.programming == O::None) return false;
  return !readBack_ || c.programming == O::Failed || c.reading != O::None;
}

std::string RadioSeries::receive(std::uint8_t c) {
  // Only a call is "J": nothing the program sends within a transfer is.
  if (c == 'J' && current_ + 1 < radios_.size() && done(radios_[current_])) ++current_;
  return radios_[current_].receive(c);
}

bool RadioSeries::finished() const { return current_ + 1 == radios_.size() && done(radios_[current_]); }

void RadioSeries::lineBack() {
  if (current_ + 1 < radios_.size()) ++current_;
}

}  // namespace trp520

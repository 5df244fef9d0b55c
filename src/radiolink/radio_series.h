// Several simulated radios on one line, one after another, as a
// technician programs a fleet on one cable: the next radio takes the line
// at the first call after the one before it is done. A radio is done once
// its programming has ended (or failed), and, when the series expects
// read-backs (trp520 program --verify), once the read that follows a
// programming that ended has ended too; a radio that answers "5" or has
// fallen silent is done at once, and one that dropped the line is taken
// away by lineBack(). With a gap, a radio done is taken away at the first
// call after it and the line stays silent for the gap (the technician
// swaps the radios), then the next radio answers.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "platform/pty_peer.h"
#include "radiolink/simulated_radio.h"

namespace trp520 {

class RadioSeries final : public PeerDevice {
 public:
  // REQUIRES: `radios` is not empty.
  RadioSeries(std::vector<SimulatedRadio> radios, bool readBack, std::chrono::milliseconds gap = {});

  std::string receive(std::uint8_t c) override;
  // The last radio is done.
  bool finished() const override;
  // The radio on the line dropped it.
  bool hangUp() const override { return radios_[current_].hangUp(); }
  // After a hang-up, when the line is up again: the next radio takes it.
  void lineBack();

  int current() const { return static_cast<int>(current_); }
  int size() const { return static_cast<int>(radios_.size()); }
  const SimulatedRadio& radio(int i) const { return radios_[static_cast<std::size_t>(i)]; }

 private:
  bool done(const SimulatedRadio& r) const;

  std::vector<SimulatedRadio> radios_;
  bool readBack_;
  std::chrono::milliseconds gap_;
  std::size_t current_ = 0;
  std::optional<std::chrono::steady_clock::time_point> leftAt_;  // the radio done was taken away
};

}  // namespace trp520

// A device simulated in software at the far end of a serial line (the
// simulated radio): it takes the characters the program sends and gives
// back what it answers. Pure; platform/pty_peer.h puts one on a
// pseudo-terminal.
#pragma once

#include <cstdint>
#include <string>

namespace trp520 {

class PeerDevice {
 public:
  virtual ~PeerDevice() = default;
  // Takes one character from the line; returns what the device sends back.
  virtual std::string receive(std::uint8_t c) = 0;
  // True once the device has nothing more to do: serve() returns.
  virtual bool finished() const { return false; }
  // True when the device drops the line: serve() closes the master, so
  // the other side sees a hang-up.
  virtual bool hangUp() const { return false; }
};

}  // namespace trp520

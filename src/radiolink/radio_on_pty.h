// A simulated radio answering on a pseudo-terminal from a thread of its
// own, for the tests, the benchmark and "--port sim". The radio object
// belongs to the caller and must outlive the host; read it only after
// stop() (or once the host has ended by itself).
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/pty_peer.h"

namespace trp520 {

class RadioOnPty {
 public:
  // nullptr with `why` when no pseudo-terminal can be had.
  static std::unique_ptr<RadioOnPty> start(PeerDevice& radio, const PtyPeer::Options& options,
                                           std::string& why);
  ~RadioOnPty();
  RadioOnPty(const RadioOnPty&) = delete;
  RadioOnPty& operator=(const RadioOnPty&) = delete;

  // The device the program opens.
  const std::string& path() const { return peer_->path(); }
  // The pseudo-terminal's delivery time both ways, as measured for pacing.
  std::chrono::nanoseconds delivery() const;
  std::chrono::nanoseconds deliveryToMaster() const { return peer_->deliveryToMaster(); }
  std::chrono::nanoseconds deliveryToSlave() const { return peer_->deliveryToSlave(); }
  // Ends the radio's thread (if still running) and waits for it.
  PtyPeer::End stop();

 private:
  RadioOnPty(PeerDevice& radio, std::unique_ptr<PtyPeer> peer, const PtyPeer::Options& options);

  std::unique_ptr<PtyPeer> peer_;
  std::atomic<PtyPeer::End> end_{PtyPeer::End::Stopped};
  std::thread thread_;
};

}  // namespace trp520

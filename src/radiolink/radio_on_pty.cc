#include "radiolink/radio_on_pty.h"

namespace trp520 {

std::unique_ptr<RadioOnPty> RadioOnPty::start(PeerDevice& radio, const PtyPeer::Options& options,
                                              std::string& why) {
  auto peer = PtyPeer::open(why, options.baud > 0);
  if (!peer) return nullptr;
  return std::unique_ptr<RadioOnPty>(new RadioOnPty(radio, std::move(peer), options));
}

RadioOnPty::RadioOnPty(PeerDevice& radio, std::unique_ptr<PtyPeer> peer, const PtyPeer::Options& options)
    : peer_(std::move(peer)) {
  thread_ = std::thread([this, &radio, options] {
    end_ = peer_->serve(radio, options);
    // A radio that fell silent drops the line, so a program still waiting
    // for it is told instead of waiting for ever.
    if (end_ == PtyPeer::End::Idle) peer_->hangUp();
  });
}

RadioOnPty::~RadioOnPty() { stop(); }

std::chrono::nanoseconds RadioOnPty::delivery() const { return peer_->deliveryToMaster() + peer_->deliveryToSlave(); }

PtyPeer::End RadioOnPty::stop() {
  if (thread_.joinable()) {
    peer_->stop();
    thread_.join();
  }
  return end_;
}

}  // namespace trp520

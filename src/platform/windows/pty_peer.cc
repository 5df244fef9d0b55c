// Windows has no pseudo-terminals: PtyPeer::open always fails, and a
// simulated device answers in the program's own thread instead
// (shell/real_serial.cc).
#include "platform/pty_peer.h"

namespace trp520 {

bool pseudoTerminalsAvailable() { return false; }

std::unique_ptr<PtyPeer> PtyPeer::open(std::string& why, bool) {
  why = "no pseudo-terminals on this system";
  return nullptr;
}

PtyPeer::PtyPeer(UniqueFd master, UniqueFd slave, std::string path, UniqueFd wakeRead, UniqueFd wakeWrite)
    : master_(std::move(master)),
      slave_(std::move(slave)),
      path_(std::move(path)),
      wakeRead_(std::move(wakeRead)),
      wakeWrite_(std::move(wakeWrite)) {}

PtyPeer::~PtyPeer() = default;
void PtyPeer::closeLine() {}
void PtyPeer::measureDelivery() {}
void PtyPeer::lingerUntilClosed(std::chrono::milliseconds, const std::function<bool()>&) {}
void PtyPeer::stop() {}
PtyPeer::End PtyPeer::serve(PeerDevice&, const Options&) { return End::Failed; }

}  // namespace trp520

/*
 * Puts each way serve() can end into a short phrase.
 */
#include "platform/pty_peer.h"

namespace trp520 {

const char* endName(PtyPeer::End e) {
  switch (e) {
    case PtyPeer::End::Finished: return "finished";
    case PtyPeer::End::Idle: return "idle time-out";
    case PtyPeer::End::Stopped: return "stopped";
    case PtyPeer::End::HungUp: return "hung up";
    case PtyPeer::End::Interrupted: return "interrupted";
    case PtyPeer::End::Failed: return "failed";
  }
  // Reached only by a value outside the enumerators, such as a bad cast.
  return "?";
}

}  // namespace trp520

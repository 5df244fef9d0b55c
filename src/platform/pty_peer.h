// The far end of a pseudo-terminal, for a device simulated in software:
// the program opens path() like any serial port, and serve() answers on
// the master side with a PeerDevice, optionally at the pace of a real
// line. Used by the simulated radio (tests, benchmark, "--port sim" and
// tools/radiosim).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/peer_device.h"
#include "platform/unique_fd.h"

namespace trp520 {

// Whether the system has pseudo-terminals (POSIX does; on Windows
// PtyPeer::open always fails and a simulated device answers in-process).
bool pseudoTerminalsAvailable();

class PtyPeer {
 public:
  // A new pseudo-terminal, its slave side in raw mode; nullptr with the
  // reason in `why` when the system has none to give. `forPacing` measures
  // the kernel's delivery time first (a few milliseconds), which a paced
  // serve() takes off.
  static std::unique_ptr<PtyPeer> open(std::string& why, bool forPacing = false);
  ~PtyPeer();
  PtyPeer(const PtyPeer&) = delete;
  PtyPeer& operator=(const PtyPeer&) = delete;

  // The slave device, e.g. /dev/pts/7.
  const std::string& path() const { return path_; }
  // The kernel's delivery time measured at open, each way.
  std::chrono::nanoseconds deliveryToMaster() const { return toMaster_; }
  std::chrono::nanoseconds deliveryToSlave() const { return toSlave_; }
  // The master side, for programs that talk over it themselves.
  int masterFd() const { return master_.get(); }

  struct Options {
    // Pace the device's side as a line at this rate would (10 bits a
    // character, both ways): it answers only once the characters it got
    // would have arrived, and each character it sends takes its time.
    // The pseudo-terminal's own delivery time, measured when it was
    // opened for pacing, is taken off, so the line, not the kernel, sets
    // the pace. 0 answers at once.
    int baud = 0;
    // The delivery times to take off when paced, in place of the ones
    // measured at open: a benchmark paces a pair of runs on two ptys with
    // one measurement, so a measurement that came out wrong falls on both.
    std::optional<std::chrono::nanoseconds> deliveryToMaster, deliveryToSlave;
    // End after this long without a character; 0 waits for ever.
    std::chrono::milliseconds idleTimeout{0};
    // Every character both ways: `sent` is true for the device's own,
    // `micros` counts from the start of serve().
    std::function<void(bool sent, std::uint8_t c, std::int64_t micros)> log;
    // Asked before every wait and between the characters of a reply
    // (a signal handler's flag); true ends serve() at once, also when the
    // signal came while a reply was being paced.
    std::function<bool()> interrupted;
  };
  enum class End { Finished, Idle, Stopped, HungUp, Interrupted, Failed };

  // Answers until the device is finished, the idle time-out, stop(), a
  // hang-up asked for by the device, or an interrupting signal.
  End serve(PeerDevice& device, const Options& options);
  // Safe from another thread: serve() returns Stopped soon after.
  void stop();
  // Closes both sides held here: the program sees a hang-up, and loses
  // what it has not read yet. Not while serve() runs.
  void hangUp() { closeLine(); }
  // For a device that is done: lets go of the slave side and waits, up to
  // `limit`, until the program has closed it too, so the last answer is
  // not lost in a hang-up. Characters still arriving are dropped.
  // `interrupted` as in Options: true ends the wait.
  void lingerUntilClosed(std::chrono::milliseconds limit, const std::function<bool()>& interrupted = {});

 private:
  PtyPeer(UniqueFd master, UniqueFd slave, std::string path, UniqueFd wakeRead, UniqueFd wakeWrite);
  void closeLine();
  void measureDelivery();
  std::optional<End> writeOut(const char* p, std::size_t n, const Options& o);

  UniqueFd master_;
  UniqueFd slave_;  // held open, so the line stays up between the program's opens
  std::string path_;
  UniqueFd wakeRead_, wakeWrite_;
  // How long the kernel takes to hand a character from one side to the other.
  std::chrono::nanoseconds toMaster_{0}, toSlave_{0};
};

// How serve() ended, in a word or two (for radiosim's last line).
inline const char* endName(PtyPeer::End e) {
  switch (e) {
    case PtyPeer::End::Finished: return "finished";
    case PtyPeer::End::Idle: return "idle time-out";
    case PtyPeer::End::Stopped: return "stopped";
    case PtyPeer::End::HungUp: return "hung up";
    case PtyPeer::End::Interrupted: return "interrupted";
    case PtyPeer::End::Failed: return "failed";
  }
  return "?";
}

}  // namespace trp520

#include "platform/pty_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace trp520 {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Sleeps to just before `t`, then spins the rest: pacing a 9600-baud line
// needs the few microseconds a plain sleep overshoots by.
void waitUntil(SteadyClock::time_point t) {
  using namespace std::chrono;
  for (;;) {
    const auto left = t - SteadyClock::now();
    if (left <= nanoseconds(0)) return;
    if (left > microseconds(300)) {
      const auto sleep = duration_cast<nanoseconds>(left - microseconds(200));
      timespec ts{static_cast<std::time_t>(sleep.count() / 1000000000), static_cast<long>(sleep.count() % 1000000000)};
      nanosleep(&ts, nullptr);
    }
  }
}

bool writeAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t k = ::write(fd, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

}  // namespace

const char* endName(PtyPeer::End e) {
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

std::unique_ptr<PtyPeer> PtyPeer::open(std::string& why) {
  const int m = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (m < 0) {
    why = std::string("no pseudo-terminal: ") + std::strerror(errno);
    return nullptr;
  }
  char name[128];
  if (grantpt(m) != 0 || unlockpt(m) != 0 || ptsname_r(m, name, sizeof name) != 0) {
    why = std::string("no pseudo-terminal: ") + std::strerror(errno);
    ::close(m);
    return nullptr;
  }
  const int s = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (s < 0) {
    why = std::string("cannot open ") + name + ": " + std::strerror(errno);
    ::close(m);
    return nullptr;
  }
  // Raw from the start: no echo or line editing before the program opens it.
  termios t{};
  tcgetattr(s, &t);
  cfmakeraw(&t);
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  tcsetattr(s, TCSANOW, &t);
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    why = std::string("no pipe: ") + std::strerror(errno);
    ::close(s);
    ::close(m);
    return nullptr;
  }
  return std::unique_ptr<PtyPeer>(new PtyPeer(m, s, name, wake[0], wake[1]));
}

PtyPeer::PtyPeer(int master, int slave, std::string path, int wakeRead, int wakeWrite)
    : master_(master), slave_(slave), path_(std::move(path)), wakeRead_(wakeRead), wakeWrite_(wakeWrite) {}

PtyPeer::~PtyPeer() {
  closeLine();
  ::close(wakeRead_);
  ::close(wakeWrite_);
}

void PtyPeer::closeLine() {
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
  slave_ = master_ = -1;
}

void PtyPeer::stop() {
  const char c = 's';
  (void)!::write(wakeWrite_, &c, 1);
}

PtyPeer::End PtyPeer::serve(PeerDevice& device, const Options& o) {
  using namespace std::chrono;
  if (master_ < 0) return End::HungUp;
  const auto start = SteadyClock::now();
  auto micros = [&] { return duration_cast<microseconds>(SteadyClock::now() - start).count(); };
  const nanoseconds charTime = o.baud > 0 ? nanoseconds(10'000'000'000LL / o.baud) : nanoseconds(0);
  if (o.baud > 0) prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  SteadyClock::time_point lineFree = start;
  SteadyClock::time_point lastActivity = start;
  char buf[256];
  for (;;) {
    if (device.finished()) return End::Finished;
    int timeout = -1;
    if (o.idleTimeout.count() > 0) {
      const auto left = duration_cast<milliseconds>(o.idleTimeout - (SteadyClock::now() - lastActivity));
      if (left.count() <= 0) return End::Idle;
      timeout = static_cast<int>(left.count()) + 1;
    }
    pollfd fds[2] = {{master_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    const int n = ::poll(fds, 2, timeout);
    if (n < 0) {
      if (errno != EINTR) return End::Failed;
      if (o.interrupted && o.interrupted()) return End::Interrupted;
      continue;
    }
    if (n == 0) continue;  // the idle check above decides
    if (fds[1].revents != 0) {
      while (::read(wakeRead_, buf, sizeof buf) > 0) {
      }
      return End::Stopped;
    }
    if (!(fds[0].revents & POLLIN)) {
      // We hold the slave open, so this is not the program going away.
      if (fds[0].revents & (POLLERR | POLLNVAL)) return End::Failed;
      continue;
    }
    const ssize_t k = ::read(master_, buf, sizeof buf);
    if (k < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (k <= 0) return End::Failed;
    lastActivity = SteadyClock::now();
    // Where the line is: the chunk started arriving no earlier than now.
    SteadyClock::time_point t = std::max(lastActivity, lineFree);
    for (ssize_t i = 0; i < k; ++i) {
      const auto c = static_cast<std::uint8_t>(buf[i]);
      t += charTime;
      if (o.log) o.log(false, c, micros());
      const std::string out = device.receive(c);
      if (o.baud > 0) {
        for (char ch : out) {
          t += charTime;
          waitUntil(t);
          if (!writeAll(master_, &ch, 1)) return End::Failed;
          if (o.log) o.log(true, static_cast<std::uint8_t>(ch), micros());
        }
      } else if (!out.empty()) {
        if (!writeAll(master_, out.data(), out.size())) return End::Failed;
        if (o.log)
          for (char ch : out) o.log(true, static_cast<std::uint8_t>(ch), micros());
      }
      if (device.hangUp()) {
        closeLine();
        return End::HungUp;
      }
    }
    lineFree = t;
    lastActivity = SteadyClock::now();
  }
}

}  // namespace trp520

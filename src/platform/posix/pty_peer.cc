#include "platform/pty_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <vector>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/error_text.h"
#include "platform/unique_fd.h"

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

// The master's file status flags with O_NONBLOCK for as long as serve()
// runs, so a write waits in poll(), where stop() and the signals reach it.
class NonBlocking {
 public:
  explicit NonBlocking(int fd) : fd_(fd), flags_(fcntl(fd, F_GETFL)) {
    if (flags_ >= 0) fcntl(fd_, F_SETFL, flags_ | O_NONBLOCK);
  }
  ~NonBlocking() {
    if (flags_ >= 0) fcntl(fd_, F_SETFL, flags_);
  }
  NonBlocking(const NonBlocking&) = delete;
  NonBlocking& operator=(const NonBlocking&) = delete;

 private:
  int fd_, flags_;
};

// poll() on `fds`, except that it returns -1 with EINTR at once when
// `interrupted` says so, also for a signal that came before the wait
// began (while a reply was paced): signals are held back from the look at
// the flag until ppoll() takes them in, so none lands in between.
int waitUnlessInterrupted(pollfd* fds, nfds_t n, int timeoutMillis, const std::function<bool()>& interrupted) {
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  int r = -1;
  int e = EINTR;
  if (!interrupted || !interrupted()) {
    timespec ts{timeoutMillis / 1000, (timeoutMillis % 1000) * 1000000L};
    r = ::ppoll(fds, n, timeoutMillis >= 0 ? &ts : nullptr, &old);
    e = errno;
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = e;
  return r;
}

}  // namespace

bool pseudoTerminalsAvailable() { return true; }

std::unique_ptr<PtyPeer> PtyPeer::open(std::string& why, bool forPacing) {
  UniqueFd m(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!m) {
    why = std::string("no pseudo-terminal: ") + errorText(errno);
    return nullptr;
  }
  char name[128];
  if (grantpt(m.get()) != 0 || unlockpt(m.get()) != 0 || ptsname_r(m.get(), name, sizeof name) != 0) {
    why = std::string("no pseudo-terminal: ") + errorText(errno);
    return nullptr;
  }
  UniqueFd s(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!s) {
    why = std::string("cannot open ") + name + ": " + errorText(errno);
    return nullptr;
  }
  // Raw from the start: no echo or line editing before the program opens it.
  termios t{};
  tcgetattr(s.get(), &t);
  cfmakeraw(&t);
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  tcsetattr(s.get(), TCSANOW, &t);
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    why = std::string("no pipe: ") + errorText(errno);
    return nullptr;
  }
  auto peer = std::unique_ptr<PtyPeer>(
      new PtyPeer(std::move(m), std::move(s), name, UniqueFd(wake[0]), UniqueFd(wake[1])));
  if (forPacing) peer->measureDelivery();
  return peer;
}

// The median time for one character to cross, each way, while nobody else
// has the slave open yet. The reader is another thread, as in use: the
// kernel hands the character over through a worker thread of its own.
void PtyPeer::measureDelivery() {
  using namespace std::chrono;
  auto median = [](int from, int to) {
    constexpr int kSamples = 31;
    std::vector<nanoseconds> v;
    std::atomic<int> sent{0};
    std::atomic<SteadyClock::rep> sentAt{0};
    std::thread reader([&] {
      for (int i = 1; i <= kSamples; ++i) {
        pollfd p{to, POLLIN, 0};
        const auto limit = SteadyClock::now() + milliseconds(50);
        while (::poll(&p, 1, 0) == 0 && SteadyClock::now() < limit) {
        }
        const auto seen = SteadyClock::now();
        char b;
        if (::read(to, &b, 1) == 1 && sent == i)
          v.push_back(duration_cast<nanoseconds>(seen.time_since_epoch() - SteadyClock::duration(sentAt.load())));
        sent = -i;  // this sample is done
      }
    });
    for (int i = 1; i <= kSamples; ++i) {
      std::this_thread::sleep_for(microseconds(100));  // let the worker go idle, as between characters
      const char c = 'x';
      sentAt = SteadyClock::now().time_since_epoch().count();
      sent = i;
      if (::write(from, &c, 1) != 1) break;
      while (sent != -i) {
      }
    }
    reader.join();
    if (v.empty()) return nanoseconds(0);
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  toMaster_ = median(slave_.get(), master_.get());
  toSlave_ = median(master_.get(), slave_.get());
  tcflush(slave_.get(), TCIOFLUSH);
}

PtyPeer::PtyPeer(UniqueFd master, UniqueFd slave, std::string path, UniqueFd wakeRead, UniqueFd wakeWrite)
    : master_(std::move(master)),
      slave_(std::move(slave)),
      path_(std::move(path)),
      wakeRead_(std::move(wakeRead)),
      wakeWrite_(std::move(wakeWrite)) {}

PtyPeer::~PtyPeer() { closeLine(); }

void PtyPeer::closeLine() {
  slave_.reset();
  master_.reset();
}

void PtyPeer::lingerUntilClosed(std::chrono::milliseconds limit, const std::function<bool()>& interrupted) {
  if (!master_) return;
  slave_.reset();
  const auto until = SteadyClock::now() + limit;
  char buf[256];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - SteadyClock::now()).count();
    if (left <= 0) return;
    pollfd fds[2] = {{master_.get(), POLLIN, 0}, {wakeRead_.get(), POLLIN, 0}};
    const int n = waitUnlessInterrupted(fds, 2, static_cast<int>(left), interrupted);
    if (n < 0 && errno == EINTR) return;
    if (n <= 0 || fds[1].revents != 0) return;
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return;  // the program closed its side
    if (::read(master_.get(), buf, sizeof buf) <= 0) return;
  }
}

void PtyPeer::stop() {
  const char c = 's';
  (void)!::write(wakeWrite_.get(), &c, 1);
}

// Writes all of `p` to the master. A program that reads nothing (a
// flooding device fills the line) is waited for in poll(), where stop()
// and an interrupting signal still end serve(): nothing when written,
// else how serve() ends.
std::optional<PtyPeer::End> PtyPeer::writeOut(const char* p, std::size_t n, const Options& o) {
  while (n > 0) {
    const ssize_t k = ::write(master_.get(), p, n);
    if (k > 0) {
      p += k;
      n -= static_cast<std::size_t>(k);
      continue;
    }
    if (k < 0 && errno == EINTR) {
      if (o.interrupted && o.interrupted()) return End::Interrupted;
      continue;
    }
    if (k < 0 && errno != EAGAIN) return End::Failed;
    pollfd fds[2] = {{master_.get(), POLLOUT, 0}, {wakeRead_.get(), POLLIN, 0}};
    if (waitUnlessInterrupted(fds, 2, -1, o.interrupted) < 0) {
      if (errno != EINTR) return End::Failed;
      if (o.interrupted && o.interrupted()) return End::Interrupted;
      continue;
    }
    if (fds[1].revents != 0) {
      char buf[16];
      while (::read(wakeRead_.get(), buf, sizeof buf) > 0) {
      }
      return End::Stopped;
    }
    if (fds[0].revents & (POLLERR | POLLNVAL)) return End::Failed;
  }
  return std::nullopt;
}

PtyPeer::End PtyPeer::serve(PeerDevice& device, const Options& o) {
  using namespace std::chrono;
  if (!master_) return End::HungUp;
  const NonBlocking writesWait(master_.get());
  const auto start = SteadyClock::now();
  auto micros = [&] { return duration_cast<microseconds>(SteadyClock::now() - start).count(); };
  const nanoseconds charTime = o.baud > 0 ? nanoseconds(10'000'000'000LL / o.baud) : nanoseconds(0);
  const nanoseconds toMaster = o.deliveryToMaster.value_or(toMaster_);
  const nanoseconds toSlave = o.deliveryToSlave.value_or(toSlave_);
  if (o.baud > 0) prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  SteadyClock::time_point lineFree = start;
  SteadyClock::time_point lastActivity = start;
  SteadyClock::time_point spinUntil = start;
  char buf[256];
  for (;;) {
    if (device.finished()) return End::Finished;
    int timeout = -1;
    if (o.idleTimeout.count() > 0) {
      const auto left = duration_cast<milliseconds>(o.idleTimeout - (SteadyClock::now() - lastActivity));
      if (left.count() <= 0) return End::Idle;
      timeout = static_cast<int>(left.count()) + 1;
    }
    pollfd fds[2] = {{master_.get(), POLLIN, 0}, {wakeRead_.get(), POLLIN, 0}};
    int n = 0;
    // Paced, a reply was just sent: the answer to it is due within
    // microseconds, and a radio's UART does not wait for a thread to wake,
    // so look for it without sleeping for a short while.
    while (SteadyClock::now() < spinUntil && (n = ::poll(fds, 2, 0)) == 0) {
    }
    if (n == 0) n = waitUnlessInterrupted(fds, 2, timeout, o.interrupted);
    if (n < 0) {
      if (errno != EINTR) return End::Failed;
      if (o.interrupted && o.interrupted()) return End::Interrupted;
      continue;
    }
    if (n == 0) continue;  // the idle check above decides
    if (fds[1].revents != 0) {
      while (::read(wakeRead_.get(), buf, sizeof buf) > 0) {
      }
      return End::Stopped;
    }
    if (!(fds[0].revents & POLLIN)) {
      // We hold the slave open, so this is not the program going away.
      if (fds[0].revents & (POLLERR | POLLNVAL)) return End::Failed;
      continue;
    }
    const ssize_t k = ::read(master_.get(), buf, sizeof buf);
    if (k < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (k <= 0) return End::Failed;
    lastActivity = SteadyClock::now();
    // Where the line is: the chunk started on its way when it was written,
    // which is the kernel's delivery time before we saw it.
    SteadyClock::time_point t = std::max(lastActivity - toMaster, lineFree);
    for (ssize_t i = 0; i < k; ++i) {
      const auto c = static_cast<std::uint8_t>(buf[i]);
      t += charTime;
      if (o.log) o.log(false, c, micros());
      const std::string out = device.receive(c);
      if (o.baud > 0) {
        for (char ch : out) {
          if (o.interrupted && o.interrupted()) return End::Interrupted;
          t += charTime;
          waitUntil(t - toSlave);
          if (const auto end = writeOut(&ch, 1, o)) return *end;
          if (o.log) o.log(true, static_cast<std::uint8_t>(ch), micros());
        }
      } else if (!out.empty()) {
        if (const auto end = writeOut(out.data(), out.size(), o)) return *end;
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
    if (o.baud > 0) spinUntil = lastActivity + 2 * charTime;
  }
}

}  // namespace trp520

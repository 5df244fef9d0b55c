#include "platform/posix/posix_serial_port.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/error_numbers.h"
#include "platform/error_text.h"
#include "platform/signals.h"

namespace trp520 {
namespace {

// How often a silent wait wakes to run the wait hook and look at the
// signals again (a signal that lands just before poll() is seen then).
constexpr int kTickMillis = 50;

using SteadyClock = std::chrono::steady_clock;

// The line's read timer for a read limit: tenths of a second, 1 to 255
// (a longer limit takes several rounds of it); 0 without a limit.
int readTimerFor(std::chrono::milliseconds limit) {
  if (limit.count() <= 0) return 0;
  return static_cast<int>(std::clamp<long long>((limit.count() + 99) / 100, 1, 255));
}

std::string userName(uid_t uid) {
  std::vector<char> buf(4096);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr) return found->pw_name;
  return std::to_string(uid);
}

std::string groupName(gid_t gid) {
  std::vector<char> buf(4096);
  group g{};
  group* found = nullptr;
  if (getgrgid_r(gid, &g, buf.data(), buf.size(), &found) == 0 && found != nullptr) return found->gr_name;
  return std::to_string(gid);
}

bool inGroup(gid_t gid) {
  if (getegid() == gid) return true;
  int n = getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(n));
  n = getgroups(n, groups.data());
  for (int i = 0; i < n; ++i)
    if (groups[static_cast<std::size_t>(i)] == gid) return true;
  return false;
}

}  // namespace

int serialOpenErrorNumber(int e) {
  switch (e) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EIO: return err::kDeviceUnavailable;
    case EACCES:
    case EPERM:
    case EROFS: return err::kPermissionDenied;
    case ENOTDIR: return err::kPathNotFound;
    case ENOTTY:
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG:
    case EINVAL: return err::kBadFileName;
    default: return err::kPathFileAccess;  // EBUSY, EAGAIN, ... (never the skippable 57)
  }
}

std::string describeSerialOpenFailure(const std::string& path, int e) {
  const std::string head = "cannot open the serial device " + path + ": ";
  switch (e) {
    case ENOENT:
      return head + "it does not exist (is the cable's adapter plugged in? trp520 --list-ports shows the serial devices)";
    case ENODEV:
    case ENXIO:
    case EIO: return head + "there is no device behind it (trp520 --list-ports shows the serial devices)";
    case EBUSY:
    case EAGAIN: return head + "it is in use by another program";
    case ENOTTY: return head + "it is not a serial port";
    case EACCES:
    case EPERM: {
      struct stat st{};
      if (::stat(path.c_str(), &st) != 0) return head + "permission denied";
      return head + "permission denied" +
             serialPermissionHint(static_cast<unsigned>(st.st_mode), userName(st.st_uid), groupName(st.st_gid),
                                  inGroup(st.st_gid));
    }
    default: return head + errorText(e);
  }
}

std::string serialPermissionHint(unsigned mode, const std::string& owner, const std::string& group, bool inGroup) {
  if ((mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP)) {
    char bits[8];
    std::snprintf(bits, sizeof bits, "%04o", mode & 07777u);
    return "; only its owner \"" + owner + "\" may read and write it (mode " + bits + ")";
  }
  if (!inGroup)
    return "; the device belongs to group \"" + group + "\" and you are not in it (sudo usermod -aG " + group +
           " $USER, then log in again)";
  return ", although you are in its group \"" + group + "\" (log in again if you were added to it recently)";
}

std::unique_ptr<PosixSerialPort> PosixSerialPort::open(const std::string& path, Terminal* terminal, int& error,
                                                       std::string& why) {
  // Non-blocking: the open must not wait for a carrier, and reads wait in poll().
  UniqueFd line(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  auto fail = [&](int e) -> std::unique_ptr<PosixSerialPort> {
    error = serialOpenErrorNumber(e);
    why = describeSerialOpenFailure(path, e);
    return nullptr;
  };
  if (!line) return fail(errno);
  const int fd = line.get();
  termios saved{};
  if (!isatty(fd) || tcgetattr(fd, &saved) != 0) return fail(ENOTTY);
  // No second program on the line: TIOCEXCL refuses further opens, the
  // lock tells programs that use flock() on serial devices.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return fail(EBUSY);
  ioctl(fd, TIOCEXCL);

  termios t = saved;
  cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  t.c_cflag |= CS8 | CLOCAL | CREAD;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  if (tcsetattr(fd, TCSANOW, &t) != 0) {
    const int e = errno;
    ioctl(fd, TIOCNXCL);
    return fail(e);
  }
  // Programming cables of this kind draw their level converter's supply
  // from DTR, so it is raised; RTS stays low, which the radio's side of
  // the cable expects. A pseudo-terminal has no modem lines: ignore failures.
  int dtr = TIOCM_DTR, rts = TIOCM_RTS;
  ioctl(fd, TIOCMBIS, &dtr);
  ioctl(fd, TIOCMBIC, &rts);
  // Stop-and-wait lives on turnaround time: ask the driver not to hold
  // received characters back (USB adapters otherwise wait up to 16 ms).
  serial_struct ss{};
  if (ioctl(fd, TIOCGSERIAL, &ss) == 0) {
    ss.flags |= ASYNC_LOW_LATENCY;
    ioctl(fd, TIOCSSERIAL, &ss);
  }
  tcflush(fd, TCIFLUSH);
  return std::unique_ptr<PosixSerialPort>(new PosixSerialPort(std::move(line), path, saved, terminal));
}

PosixSerialPort::PosixSerialPort(UniqueFd fd, std::string path, const termios& saved, Terminal* terminal)
    : fd_(std::move(fd)), path_(std::move(path)), saved_(saved), terminal_(terminal) {}

PosixSerialPort::~PosixSerialPort() { close(); }

void PosixSerialPort::close() {
  wake_.disarm();
  if (!fd_) return;
  if (!gone_) {
    // TCSADRAIN: the last record still leaves at 9600 baud before the old
    // settings come back. A signal in the wait (a station waking its ports
    // after Ctrl+C) leaves them unchanged: the drain goes on meanwhile, and
    // the settings are asked for again.
    for (int tries = 0; tcsetattr(fd_.get(), TCSADRAIN, &saved_) != 0 && errno == EINTR && tries < 1000; ++tries) {
    }
    ioctl(fd_.get(), TIOCNXCL);
  }
  fd_.reset();
  pos_ = len_ = 0;
}

void PosixSerialPort::checkBreak() {
  if (int sig = signals::pending()) throw BreakRequested{sig};
  if (terminal_ != nullptr) terminal_->checkBreak();
}

int PosixSerialPort::vanished(const char* how) {
  gone_ = true;
  note_ = "the serial device " + path_ + " went away during the exchange (" + how + ")";
  return err::kDeviceUnavailable;
}

int PosixSerialPort::failure(int e, const char* what) {
  switch (e) {
    case EIO:
    case ENXIO:
    case ENODEV:
    case EPIPE: return vanished(errorText(e).c_str());
    case EBADF: return err::kBadFileNameOrNumber;
    default:
      note_ = std::string(what) + " on the serial device " + path_ + " failed: " + errorText(e);
      return err::kDeviceIo;
  }
}

int PosixSerialPort::write(std::string_view bytes) {
  if (!fd_) return err::kBadFileNameOrNumber;
  std::size_t done = 0;
  const auto started = SteadyClock::now();
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_.get(), bytes.data() + done, bytes.size() - done);
    ++counters_.writes;
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) {
      checkBreak();
      continue;
    }
    if (n < 0 && errno == EAGAIN) {
      // The driver's buffer is full (it never is in stop-and-wait; a line
      // that takes nothing more is as silent as a radio that answers
      // nothing, and the read limit holds for it too).
      if (limit_.count() > 0 && SteadyClock::now() - started >= limit_) return err::kDeviceTimeout;
      pollfd pfd{fd_.get(), POLLOUT, 0};
      ::poll(&pfd, 1, kTickMillis);
      ++counters_.polls;
      checkBreak();
      if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) return vanished("hang-up");
      continue;
    }
    return failure(n < 0 ? errno : EIO, "writing");
  }
  return 0;
}

void PosixSerialPort::useReadTimer(int tenths) {
  if (!fd_ || tenths == readTimer_) return;
  termios t{};
  if (tcgetattr(fd_.get(), &t) != 0) return;
  // VMIN 0 with VTIME: a read returns as soon as a character is there, or
  // with nothing once the line has been silent for VTIME tenths.
  t.c_cc[VMIN] = tenths > 0 ? 0 : 1;
  t.c_cc[VTIME] = static_cast<cc_t>(tenths);
  if (tcsetattr(fd_.get(), TCSANOW, &t) == 0) readTimer_ = tenths;
}

void PosixSerialPort::setKeyboardWatch(bool watch) {
  if (!fd_ || watch == watchKeyboard_) return;
  watchKeyboard_ = watch;
  if (watch) {
    wake_.disarm();  // poll() has its own time-out
    useReadTimer(0);  // and reads only what poll() found
  }
  // Watching the keyboard needs poll() and a non-blocking line; a transfer
  // reads the line alone, blocking, so each character costs one read.
  const int flags = fcntl(fd_.get(), F_GETFL);
  if (flags >= 0) fcntl(fd_.get(), F_SETFL, watch ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK));
}

int PosixSerialPort::readOnce() {
  const ssize_t k = ::read(fd_.get(), buf_, sizeof buf_);
  ++counters_.reads;
  if (k > 0) {
    len_ = static_cast<int>(k);
    pos_ = 1;
    return buf_[0];
  }
  if (k == 0) return readTimer_ > 0 ? kTimerRanOut : -vanished("hang-up");
  if (errno == EINTR || errno == EAGAIN) return kNothingYet;
  return -failure(errno, "reading");
}

int PosixSerialPort::readBlocking() {
  const auto started = SteadyClock::now();
  useReadTimer(readTimerFor(limit_));
  const auto round = std::chrono::milliseconds(100) * readTimer_;
  for (;;) {
    checkBreak();
    // Mirrors the screen (the console throttles it to every few tens of
    // milliseconds, so this costs no system call per character). A change
    // it held back is shown when due, however silent the line: the wake
    // interrupts the read below and the loop comes back here.
    const auto due = hook_ ? hook_(false) : std::chrono::microseconds(0);
    if (due.count() > 0 && wake_.armIn(due)) ++counters_.wakes;
    const auto before = SteadyClock::now();
    const int c = readOnce();
    if (c == kTimerRanOut) {
      const auto now = SteadyClock::now();
      // A line that has hung up reads as empty at once, not after the timer.
      if (now - before < round / 2) return -vanished("hang-up");
      if (now - started >= limit_) return -err::kDeviceTimeout;
      continue;
    }
    if (c != kNothingYet) return c;  // else a signal: checked above
  }
}

int PosixSerialPort::readChar() {
  if (!fd_) return -err::kBadFileNameOrNumber;
  if (pos_ < len_) return buf_[pos_++];
  if (!watchKeyboard_) return readBlocking();
  const int keyboard = hook_ && terminal_ != nullptr ? terminal_->inputFd() : -1;
  const auto started = SteadyClock::now();
  for (;;) {
    checkBreak();
    int timeout = kTickMillis;
    if (limit_.count() > 0) {
      const auto left = limit_ - std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - started);
      if (left.count() <= 0) return -err::kDeviceTimeout;
      timeout = std::min<int>(timeout, static_cast<int>(left.count()));
    }
    if (hook_) {
      const auto due = hook_(false);
      if (due.count() > 0) timeout = std::min<int>(timeout, static_cast<int>((due.count() + 999) / 1000));
    }
    pollfd fds[2] = {{fd_.get(), POLLIN, 0}, {keyboard, POLLIN, 0}};
    const int n = ::poll(fds, keyboard >= 0 ? 2 : 1, timeout);
    ++counters_.polls;
    if (n < 0) {
      if (errno == EINTR) continue;
      return -failure(errno, "waiting");
    }
    if (n == 0) continue;  // the hook runs again above
    if (keyboard >= 0 && fds[1].revents != 0) {
      // The terminal went away, whether or not a SIGHUP comes with it (a
      // hung-up terminal says it is readable too, and gives nothing).
      if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) throw BreakRequested{SIGHUP};
      hook_(true);
    }
    const short re = fds[0].revents;
    if (re & POLLIN) {
      const int c = readOnce();
      if (c != kNothingYet) return c;
      continue;
    }
    if (re & (POLLHUP | POLLERR | POLLNVAL)) return -vanished("hang-up");
  }
}

}  // namespace trp520

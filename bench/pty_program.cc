/*
 * Starts a program on a pseudo-terminal and drives it from the master side, where every method
 * that reads goes through readSome. That one place adds to the running byte total and to the text
 * kept for matching, so sending, waiting and settling all keep the child's output drained. The
 * process is reaped either by wait or by the destructor, and a shared flag keeps the destructor
 * from signalling a pid already collected.
 */
#include "bench/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>

namespace trp520::bench {

using SteadyClock = std::chrono::steady_clock;

double processCpuMicros(pid_t pid) {
  clockid_t clock{};
  timespec t{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

std::unique_ptr<PtyProgram> PtyProgram::start(const Launch& launch, std::string& why) {
  std::unique_ptr<PtyProgram> p(new PtyProgram);
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(launch.rows);
  ws.ws_col = static_cast<unsigned short>(launch.cols);
  // Both arrays are built before the fork and only borrow the strings of `launch`; execve needs
  // each to end in a null pointer.
  std::vector<char*> argv, env;
  for (const auto& a : launch.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : launch.env) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);
  const pid_t pid = forkpty(&p->master_, nullptr, nullptr, &ws);
  if (pid < 0) {
    why = std::string("forkpty: ") + std::strerror(errno);
    return nullptr;
  }
  // A failure in the child cannot reach `why`: start still returns an object, and wait later
  // reports exit code 126 (directory) or 127 (exec).
  if (pid == 0) {
    if (!launch.cwd.empty() && chdir(launch.cwd.c_str()) != 0) _exit(126);
    if (launch.stdinFromNull) {
      const int null = ::open("/dev/null", O_RDONLY);
      if (null >= 0) dup2(null, 0);
    }
    execve(argv[0], argv.data(), env.data());
    _exit(127);
  }
  p->pid_ = pid;
  // Non-blocking, so the read loop in readSome ends once the pty is empty and send gets EAGAIN
  // instead of hanging.
  fcntl(p->master_, F_SETFL, fcntl(p->master_, F_GETFL) | O_NONBLOCK);
  return p;
}

PtyProgram::~PtyProgram() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGTERM);
    for (int i = 0; i < 100 && !reaped_; ++i) {
      // Reading while waiting lets a child blocked on a full pty get on and exit.
      readSome(std::chrono::milliseconds(10));
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) reaped_ = true;
    }
    if (!reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  if (master_ >= 0) ::close(master_);
}

void PtyProgram::send(std::string_view keys) {
  while (!keys.empty()) {
    const ssize_t n = ::write(master_, keys.data(), keys.size());
    if (n < 0 && errno == EINTR) continue;
    // The pty takes no more input for now; draining output frees a child that is itself stuck
    // writing.
    if (n < 0 && errno == EAGAIN) {
      readSome(std::chrono::milliseconds(1));
      continue;
    }
    if (n <= 0) return;
    keys.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool PtyProgram::readSome(std::chrono::microseconds limit) {
  pollfd p{master_, POLLIN, 0};
  timespec ts{limit.count() / 1000000, (limit.count() % 1000000) * 1000};
  const int n = ppoll(&p, 1, &ts, nullptr);
  if (n <= 0 || !(p.revents & POLLIN)) return false;
  bool got = false;
  char buf[4096];
  for (;;) {
    const ssize_t k = ::read(master_, buf, sizeof buf);
    if (k <= 0) break;
    got = true;
    bytes_ += static_cast<std::size_t>(k);
    seen_.append(buf, static_cast<std::size_t>(k));
  }
  // Past 1 MiB only the last 64 KiB stay searchable; bytes_ still counts everything.
  if (seen_.size() > (1u << 20)) seen_.erase(0, seen_.size() - (1u << 16));
  return got;
}

bool PtyProgram::waitFor(std::string_view text, std::chrono::milliseconds limit) {
  const auto until = SteadyClock::now() + limit;
  for (;;) {
    if (const auto at = seen_.find(text); at != std::string::npos) {
      // Text after the match stays for the next wait, while the match itself cannot satisfy it
      // again.
      seen_.erase(0, at + text.size());
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - SteadyClock::now());
    if (left.count() <= 0) return false;
    readSome(left);
  }
}

std::size_t PtyProgram::settle(std::chrono::milliseconds first, std::chrono::microseconds quiet) {
  const std::size_t before = bytes_;
  if (!readSome(first)) return 0;
  while (readSome(quiet)) {
  }
  // Later waits match only what is drawn after this point.
  seen_.clear();
  return bytes_ - before;
}

double PtyProgram::cpuMicros() const { return processCpuMicros(pid_); }

long PtyProgram::wakeUps() const {
  std::ifstream f("/proc/" + std::to_string(pid_) + "/status");
  const std::string key = "voluntary_ctxt_switches:";
  for (std::string line; std::getline(f, line);)
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  return -1;
}

int PtyProgram::wait(std::chrono::milliseconds limit) {
  const auto until = SteadyClock::now() + limit;
  int status = 0;
  while (SteadyClock::now() < until) {
    rusage usage{};
    // wait4 reaps and gives the usage in one call; 1 s user plus 250000 us system makes 1250000.
    if (wait4(pid_, &status, WNOHANG, &usage) == pid_) {
      reaped_ = true;
      exitCpu_ = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
      // Output written just before the exit may still be queued, and belongs in the byte count.
      while (readSome(std::chrono::microseconds(0))) {
      }
      return status;
    }
    readSome(std::chrono::milliseconds(5));
  }
  return -1;
}

}  // namespace trp520::bench

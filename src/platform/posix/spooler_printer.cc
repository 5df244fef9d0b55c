#include "platform/posix/spooler_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/error_numbers.h"
#include "platform/posix/fd_output.h"
#include "platform/signals.h"
#include "platform/unique_fd.h"

extern char** environ;

namespace trp520 {
namespace {

// File actions and attributes for posix_spawn, released on every path.
struct SpawnSetup {
  posix_spawn_file_actions_t actions{};
  posix_spawnattr_t attr{};
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

int exitToError(int status) {
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    if (code == 0) return 0;
    if (code == 126 || code == 127) return err::kDeviceFault;
    return err::kDeviceTimeout;
  }
  return err::kDeviceFault;
}

}  // namespace

std::vector<std::string> SpoolerPrinter::arguments(const Settings& s) {
  std::vector<std::string> args{s.command, "-o", "raw"};
  if (!s.queue.empty()) {
    args.push_back("-d");
    args.push_back(s.queue);
  }
  return args;
}

std::unique_ptr<SpoolerPrinter> SpoolerPrinter::open(const Settings& settings, int& error) {
  error = 0;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    error = err::kDeviceFault;
    return nullptr;
  }
  UniqueFd spoolerEnd(fds[0]), listingEnd(fds[1]);
  SpawnSetup setup;
  // The spooler reads the pipe as its standard input; its output and its
  // messages go nowhere. dup2 clears close-on-exec on the new descriptor.
  posix_spawn_file_actions_adddup2(&setup.actions, spoolerEnd.get(), 0);
  posix_spawn_file_actions_addopen(&setup.actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&setup.actions, 2, "/dev/null", O_WRONLY, 0);
  // The program's own signal handling is not the spooler's.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&setup.attr, &none);
  posix_spawnattr_setsigdefault(&setup.attr, &all);
  posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  const std::vector<std::string> args = arguments(settings);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, settings.command.c_str(), &setup.actions, &setup.attr,
                                argv.data(), environ);
  spoolerEnd.reset();
  if (rc != 0) {
    error = err::kDeviceFault;
    return nullptr;
  }
  ::fcntl(listingEnd.get(), F_SETFL, ::fcntl(listingEnd.get(), F_GETFL) | O_NONBLOCK);
  return std::unique_ptr<SpoolerPrinter>(
      new SpoolerPrinter(pid, std::move(listingEnd), std::chrono::steady_clock::now() + settings.patience));
}

SpoolerPrinter::~SpoolerPrinter() { close(); }

int SpoolerPrinter::write(std::string_view bytes) {
  if (!fd_) return finished_ && result_ != 0 ? result_ : err::kDeviceIo;
  const int e = writeBefore(fd_.get(), bytes, deadline_);
  if (e == 0) return 0;
  if (e == ETIMEDOUT || e == EINTR) return err::kDeviceTimeout;
  if (e == EPIPE) {
    // The spooler stopped reading: whatever it says is the answer.
    fd_.reset();
    // Even a spooler that ends well has not taken the rest of the
    // listing: that is a fault, not an item to skip.
    const int r = finish();
    return r != 0 ? r : err::kDeviceFault;
  }
  return err::kDeviceIo;
}

int SpoolerPrinter::close() {
  fd_.reset();  // end of the listing: the spooler sees end of file
  return finish();
}

int SpoolerPrinter::finish() {
  if (finished_) return result_;
  finished_ = true;
  using Clock = std::chrono::steady_clock;
  // Reaps the spooler if it ends before `deadline`; false when it is
  // still running then, or when the break key cut the wait short.
  auto reapBy = [this](Clock::time_point deadline, bool breakable, int& status) {
    for (;;) {
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) return true;
      if (r < 0 && errno != EINTR) {
        status = -1;
        return true;
      }
      if (Clock::now() >= deadline || (breakable && signals::pending() != 0)) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  int status = 0;
  if (reapBy(deadline_, true, status)) {
    result_ = status == -1 ? err::kDeviceFault : exitToError(status);
    return result_;
  }
  // Not answering: stop it, so no half job lingers and no zombie is left.
  ::kill(pid_, SIGTERM);
  if (!reapBy(Clock::now() + std::chrono::seconds(2), false, status)) {
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  result_ = err::kDeviceTimeout;
  return result_;
}

}  // namespace trp520

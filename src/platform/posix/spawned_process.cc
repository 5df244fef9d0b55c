/*
 * Runs a child program with one pipe to its standard input or from its standard output, and can
 * keep a bounded part of its standard error. start() wires the descriptors and spawns, readAll()
 * collects output, and waitUntil() or stop() reaps the child. A negative pid_ means no child is
 * left to wait for.
 */
#include "platform/posix/spawned_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/signals.h"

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

}  // namespace

bool SpawnedProcess::start(const std::vector<std::string>& args, Pipe pipe, int& error, bool keepErrors) {
  error = 0;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    error = errno;
    return false;
  }
  UniqueFd errorsRead, errorsWrite;
  if (keepErrors) {
    int efds[2];
    if (::pipe2(efds, O_CLOEXEC) != 0) {
      // Saved before the closes, which may change errno; the first pipe has no UniqueFd owner yet.
      error = errno;
      ::close(fds[0]);
      ::close(fds[1]);
      return false;
    }
    errorsRead = UniqueFd(efds[0]);
    errorsWrite = UniqueFd(efds[1]);
  }
  UniqueFd readEnd(fds[0]), writeEnd(fds[1]);
  UniqueFd& theirs = pipe == Pipe::ToIt ? readEnd : writeEnd;
  UniqueFd& ours = pipe == Pipe::ToIt ? writeEnd : readEnd;
  SpawnSetup setup;
  // dup2 clears close-on-exec on the descriptor it makes.
  const int theirSide = pipe == Pipe::ToIt ? 0 : 1;
  posix_spawn_file_actions_adddup2(&setup.actions, theirs.get(), theirSide);
  posix_spawn_file_actions_addopen(&setup.actions, 1 - theirSide, "/dev/null", theirSide == 0 ? O_WRONLY : O_RDONLY, 0);
  if (keepErrors)
    posix_spawn_file_actions_adddup2(&setup.actions, errorsWrite.get(), 2);
  else
    posix_spawn_file_actions_addopen(&setup.actions, 2, "/dev/null", O_WRONLY, 0);
  // The program's own signal handling is not the child's.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // Blocked and ignored signals would otherwise carry over the exec, such as a SIGPIPE the parent
  // ignores.
  posix_spawnattr_setsigmask(&setup.attr, &none);
  posix_spawnattr_setsigdefault(&setup.attr, &all);
  posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  // The pointers borrow from args, which must hold at least the program name.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, args.front().c_str(), &setup.actions, &setup.attr, argv.data(), environ);
  // Our copies of the child's ends must go: while a write end stays open here, reading never meets
  // end of file.
  theirs.reset();
  errorsWrite.reset();
  if (rc != 0) {
    error = rc;
    return false;
  }
  pid_ = pid;
  kept_.clear();
  if (errorsRead) {
    ::fcntl(errorsRead.get(), F_SETFL, ::fcntl(errorsRead.get(), F_GETFL) | O_NONBLOCK);
    errors_ = std::move(errorsRead);
  }
  ::fcntl(ours.get(), F_SETFL, ::fcntl(ours.get(), F_GETFL) | O_NONBLOCK);
  pipe_ = std::move(ours);
  return true;
}

// Returns true once the child is gone, with status -1 if it could not be waited for, and false at
// the deadline or, if breakable, on a pending signal. The child is checked before the clock, so a
// deadline of now still looks once.
bool SpawnedProcess::waitUntil(Clock::time_point deadline, bool breakable, int& status) {
  if (pid_ < 0) {
    status = -1;
    return true;
  }
  for (;;) {
    // A program that says much on its standard error never fills the pipe.
    drainErrors();
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_ || (r < 0 && errno != EINTR)) {
      if (r != pid_) status = -1;
      pid_ = -1;
      // Picks up what the child wrote between the last drain and its exit.
      drainErrors();
      return true;
    }
    if (Clock::now() >= deadline || (breakable && signals::pending() != 0)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void SpawnedProcess::stop() {
  // Closed first, so a child reading its input sees the end and may exit by itself.
  pipe_.reset();
  if (pid_ < 0) return;
  int status = 0;
  if (waitUntil(Clock::now(), false, status)) return;
  ::kill(pid_, SIGTERM);
  if (waitUntil(Clock::now() + std::chrono::seconds(2), false, status)) return;
  ::kill(pid_, SIGKILL);
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

void SpawnedProcess::drainErrors() {
  if (!errors_) return;
  char buf[512];
  for (;;) {
    const ssize_t n = ::read(errors_.get(), buf, sizeof buf);
    if (n > 0) {
      // Past the limit the bytes are read but dropped: 10 short of kKeptErrors, a 512-byte read
      // adds 10, the next adds 0.
      kept_.append(buf, std::min(static_cast<std::size_t>(n), kKeptErrors - std::min(kKeptErrors, kept_.size())));
      continue;
    }
    if (n == 0) errors_.reset();  // it has closed its end: all is in
    if (n < 0 && errno == EINTR) continue;
    return;
  }
}

const std::string& SpawnedProcess::errors() {
  drainErrors();
  return kept_;
}

int SpawnedProcess::readAll(std::string& out, Clock::time_point deadline) {
  char buf[4096];
  while (pipe_) {
    if (signals::pending() != 0) return EINTR;
    const ssize_t n = ::read(pipe_.get(), buf, sizeof buf);
    if (n > 0) {
      out.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return ETIMEDOUT;
    // Waits at most 100 ms at a time, so a signal arriving just before poll() is soon noticed: 250
    // ms left becomes waits of about 100, 100 and 50.
    pollfd pfd{pipe_.get(), POLLIN, 0};
    ::poll(&pfd, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
  }
  return 0;
}

}  // namespace trp520

// The turns of the runs that append to one log, the same on every system.
#include "platform/append_log.h"

#include <thread>

namespace trp520 {

// The other run holds the lock for a moment only. One that holds it for
// long (on a network file system a spreadsheet with the file open may
// hold a record lock), or a file system that keeps no locks, is not
// waited for: the line goes as it would without one.
bool AppendLog::lock() {
  for (int tries = 0; tries < kLockTries; ++tries) {
    switch (tryLock()) {
      case Lock::Taken: return true;
      case Lock::None: return false;
      case Lock::Busy: std::this_thread::sleep_for(kLockPause); break;
    }
  }
  return false;
}

int AppendLog::add(std::string_view line) {
  const bool locked = lock();
  const int e = writeLine(line);
  if (locked) unlock();
  // Synced once the lock is let go: the other run need not wait for it.
  return e != 0 ? e : sync();
}

int AppendLog::addFirst(std::string_view header) {
  const bool locked = lock();
  const bool first = holdsNothing();
  const int e = first ? writeLine(header) : 0;
  if (locked) unlock();
  if (!first) return 0;
  return e != 0 ? e : sync();
}

}  // namespace trp520

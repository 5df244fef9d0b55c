/*
 * Gives the local date and time as zero-padded text and pauses the calling thread.
 */
#include "platform/clock.h"

#include <windows.h>

#include <cstdio>

namespace trp520 {

std::string SystemClock::date() const {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u-%02u-%04u", t.wMonth, t.wDay, t.wYear);
  return buf;
}

std::string SystemClock::time() const {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", t.wHour, t.wMinute, t.wSecond);
  return buf;
}

void SystemClock::pause(std::chrono::microseconds d) {
  if (d.count() <= 0) return;
  // Sleep takes whole milliseconds, so the wait is rounded up: 1 microsecond asks for 1, 1500 ask
  // for 2.
  Sleep(static_cast<DWORD>((d.count() + 999) / 1000));
}

}  // namespace trp520

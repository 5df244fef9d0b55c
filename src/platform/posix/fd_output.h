// Writing a whole buffer to a printer's file descriptor (a device, a file
// or the pipe into the spooler) without ever blocking for good: the
// descriptor is non-blocking and every wait for room is bounded, so a
// printer that stops taking data, or takes it too slowly, shows up as a
// time-out instead of a hung program. A write into a pipe whose reader has gone never raises SIGPIPE.
#pragma once

#include <chrono>
#include <string_view>

namespace trp520 {

// Outcome of writeBefore: 0 when every byte went out, otherwise the errno
// of the failure (EPIPE: the reader has gone; ETIMEDOUT: `deadline` passed
// before every byte went out, however much the printer took meanwhile, so
// one deadline bounds a whole listing; EINTR: the break key or a signal of
// platform/signals.h ended the wait).
// REQUIRES: fd is open for writing and set to O_NONBLOCK.
int writeBefore(int fd, std::string_view bytes, std::chrono::steady_clock::time_point deadline);

}  // namespace trp520

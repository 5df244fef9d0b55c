// Writing a whole buffer to a printer's file descriptor (a device, a file
// or the pipe into the spooler) without ever blocking for good: the
// descriptor is non-blocking and every wait for room is bounded, so a
// printer that stops taking data shows up as a time-out instead of a hung
// program. A write into a pipe whose reader has gone never raises SIGPIPE.
#pragma once

#include <chrono>
#include <string_view>

namespace trp520 {

// Outcome of writeWithin: 0 when every byte went out, otherwise the errno
// of the failure (EPIPE: the reader has gone; ETIMEDOUT: no room for
// `patience`).
// REQUIRES: fd is open for writing and set to O_NONBLOCK.
int writeWithin(int fd, std::string_view bytes, std::chrono::milliseconds patience);

}  // namespace trp520

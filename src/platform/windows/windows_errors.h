// Windows error codes (GetLastError) mapped onto the program's error
// numbers (platform/error_numbers.h), the same numbers the POSIX adapters
// give for the same failures: a full disk is 61 on both.
#pragma once

namespace trp520::win {

// For a file operation (open, read, write, replace).
int fileError(unsigned long code);
// The errno value that says the same (for texts made with strerror).
int errnoFor(unsigned long code);

}  // namespace trp520::win

// The program's numbered failures, and (for the POSIX adapters) the mapping of errno
// values onto them; platform/windows/windows_errors.h maps Windows' codes.
//
//   5 illegal function call      24 device timeout     25 device fault
//   27 out of paper              52 bad file name/number
//   53 file not found            54 bad file mode      57 device I/O error
//   58 file already exists
//   61 disk full                 62 input past end of file
//   64 bad file name             70 permission denied  71 disk not ready
//   68 device unavailable        75 path/file access error
//   76 path not found
#pragma once

namespace trp520::err {

constexpr int kIllegalFunctionCall = 5;
constexpr int kSubscriptOutOfRange = 9;
constexpr int kDeviceTimeout = 24;
constexpr int kDeviceFault = 25;
constexpr int kOutOfPaper = 27;
constexpr int kBadFileNameOrNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kBadFileMode = 54;
constexpr int kDeviceIo = 57;
constexpr int kFileAlreadyExists = 58;
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;
constexpr int kBadFileName = 64;
constexpr int kPermissionDenied = 70;
constexpr int kDiskNotReady = 71;
// A device that is not there or went away (a serial adapter unplugged).
constexpr int kDeviceUnavailable = 68;
constexpr int kPathFileAccess = 75;
constexpr int kPathNotFound = 76;

// Maps an errno value from a file operation to an error number.
int fromErrno(int e);

}  // namespace trp520::err

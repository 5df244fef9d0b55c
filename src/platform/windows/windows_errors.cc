/*
 * Two separate tables from Windows error codes, one to the program's error numbers and one to
 * errno values. Neither reads GetLastError itself, so the caller must fetch the code before
 * another API call overwrites it.
 */
#include "platform/windows/windows_errors.h"

#include <windows.h>

#include <cerrno>

#include "platform/error_numbers.h"

namespace trp520::win {

int fileError(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND: return err::kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE: return err::kPathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD: return err::kPermissionDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE: return err::kDiskFull;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER: return err::kBadFileName;
    // The file or name is there but in use or already taken, which is kept apart from denied
    // permission.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
    case ERROR_DIRECTORY:
    case ERROR_CANT_RESOLVE_FILENAME:
    case ERROR_BUSY: return err::kPathFileAccess;
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST: return err::kDiskNotReady;
    // Code 0 ends up here as well, so this is to be asked only after a failure.
    default: return err::kDeviceIo;
  }
}

// Coarser than fileError: ERROR_BAD_NETPATH is a missing path there but plain EIO here.
int errnoFor(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE: return EINVAL;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY: return EBUSY;
    default: return EIO;
  }
}

}  // namespace trp520::win

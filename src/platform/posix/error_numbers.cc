/*
 * Folds errno values into the program's smaller set of error numbers with one stateless switch, so
 * several system reasons share a number.
 */
#include "platform/error_numbers.h"

#include <cerrno>

namespace trp520::err {

int fromErrno(int e) {
  switch (e) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case ENAMETOOLONG:
    case EINVAL: return kBadFileName;
    case EISDIR:
    case EEXIST:
    case ELOOP:
    case EBUSY:
    case ETXTBSY: return kPathFileAccess;
    case ENXIO:
    case ENODEV: return kDiskNotReady;
    // Zero lands here too, so callers must rule out success first.
    default: return kDeviceIo;
  }
}

}  // namespace trp520::err

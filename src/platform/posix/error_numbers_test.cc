#include "platform/error_numbers.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace trp520 {
namespace {

// What a failed file operation reports, by the system's reason: the
// numbers as the technician reads them in "Erro n".
TEST(ErrorNumbers, FromErrno) {
  struct Case {
    int errnoValue;
    int number;
  };
  const Case cases[] = {
      {ENOENT, 53}, {ENOTDIR, 76},      {EACCES, 70}, {EPERM, 70},  {EROFS, 70},  {ENOSPC, 61},
      {EDQUOT, 61}, {EFBIG, 61},        {ENAMETOOLONG, 64},         {EINVAL, 64}, {EISDIR, 75},
      {EEXIST, 75}, {ELOOP, 75},        {EBUSY, 75},  {ETXTBSY, 75}, {ENXIO, 71}, {ENODEV, 71},
      // Anything else is a device input/output error.
      {EIO, 57},    {EINTR, 57},        {EBADF, 57},  {0, 57},
  };
  for (const auto& c : cases) EXPECT_EQ(err::fromErrno(c.errnoValue), c.number) << c.errnoValue;
}

}  // namespace
}  // namespace trp520

#include "platform/state_directory.h"

#include <system_error>

#include "platform/error_numbers.h"

namespace trp520 {

namespace {

int errorNumber(const std::error_code& ec) {
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
      ec == std::errc::read_only_file_system)
    return err::kPermissionDenied;
  if (ec == std::errc::no_space_on_device) return err::kDiskFull;
  if (ec == std::errc::not_a_directory || ec == std::errc::no_such_file_or_directory) return err::kPathNotFound;
  return err::kPathFileAccess;
}

}  // namespace

int makeDirectories(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return 0;
  // Level by level from the root ("/", or "C:\" with its drive: the drive
  // alone is no directory to make), so that each one made is made for the
  // owner only.
  fs::path made = dir.root_path();
  for (const auto& part : dir.relative_path()) {
    made /= part;
    if (fs::is_directory(made, ec)) continue;
    if (fs::create_directory(made, ec)) {
      fs::permissions(made, fs::perms::owner_all, fs::perm_options::replace, ec);
      continue;
    }
    // Another program (a read on another port) may have made it between
    // the look and the make: that is no failure.
    const std::error_code made_error = ec;
    if (fs::is_directory(made, ec)) continue;
    // Something of that name that is no directory (a file, a dangling
    // link) stands where a directory must be.
    if (fs::exists(fs::symlink_status(made, ec))) return made == dir ? err::kPathFileAccess : err::kPathNotFound;
    return errorNumber(made_error);
  }
  return 0;
}

}  // namespace trp520

#include "platform/state_directory.h"

#include <system_error>

#include "platform/error_numbers.h"

namespace trp520 {

namespace {

std::optional<std::filesystem::path> absolute(const std::optional<std::string>& value) {
  if (!value || value->empty()) return std::nullopt;
  std::filesystem::path p(*value);
  if (!p.is_absolute()) return std::nullopt;
  return p;
}

int errorNumber(const std::error_code& ec) {
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
      ec == std::errc::read_only_file_system)
    return err::kPermissionDenied;
  if (ec == std::errc::no_space_on_device) return err::kDiskFull;
  if (ec == std::errc::not_a_directory || ec == std::errc::no_such_file_or_directory) return err::kPathNotFound;
  return err::kPathFileAccess;
}

}  // namespace

std::optional<std::filesystem::path> userStateDirectory(const EnvironmentLookup& env) {
  if (!env) return std::nullopt;
  if (auto state = absolute(env("XDG_STATE_HOME"))) return state;
  if (auto home = absolute(env("HOME"))) return *home / ".local" / "state";
  return std::nullopt;
}

int makeDirectories(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return 0;
  // Level by level, so that each one made is made for the owner only.
  fs::path made;
  for (const auto& part : dir) {
    made /= part;
    if (fs::is_directory(made, ec)) continue;
    // Something of that name that is no directory (a file, a dangling
    // link) stands where a directory must be.
    if (fs::exists(fs::symlink_status(made, ec))) return made == dir ? err::kPathFileAccess : err::kPathNotFound;
    if (!fs::create_directory(made, ec) && ec) return errorNumber(ec);
    fs::permissions(made, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  return 0;
}

}  // namespace trp520

/*
 * Takes the user's state directory from XDG_STATE_HOME, else from .local/state under HOME, else
 * gives nullopt.
 */
#include "platform/state_directory.h"

namespace trp520 {
namespace {

std::optional<std::filesystem::path> absolute(const std::optional<std::string>& value) {
  if (!value || value->empty()) return std::nullopt;
  std::filesystem::path p(*value);
  // A relative path counts as unset, so the result never hangs on the working directory.
  if (!p.is_absolute()) return std::nullopt;
  return p;
}

}  // namespace

std::optional<std::filesystem::path> userStateDirectory(const EnvironmentLookup& env) {
  if (!env) return std::nullopt;
  if (auto state = absolute(env("XDG_STATE_HOME"))) return state;
  if (auto home = absolute(env("HOME"))) return *home / ".local" / "state";
  return std::nullopt;
}

}  // namespace trp520

/*
 * Picks the user's state directory from the environment: XDG_STATE_HOME is tried first,
 * LOCALAPPDATA when that is unset, empty, malformed or relative.
 */
#include "platform/state_directory.h"

#include "platform/windows/wide_text.h"

namespace trp520 {
namespace {

// An absolute path from a variable's UTF-8 value ("C:\Users\...").
std::optional<std::filesystem::path> absolute(const std::optional<std::string>& value) {
  if (!value || value->empty()) return std::nullopt;
  const std::optional<std::wstring> wide = win::widen(*value);
  if (!wide) return std::nullopt;
  std::filesystem::path p(*wide);
  // On Windows "\state" and "C:state" are relative too, as they depend on the current drive or
  // directory.
  if (!p.is_absolute()) return std::nullopt;
  return p;
}

}  // namespace

std::optional<std::filesystem::path> userStateDirectory(const EnvironmentLookup& env) {
  if (!env) return std::nullopt;
  if (auto state = absolute(env("XDG_STATE_HOME"))) return state;
  return absolute(env("LOCALAPPDATA"));
}

}  // namespace trp520

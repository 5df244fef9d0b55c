// Where the program keeps what it writes of its own accord, outside the
// working directory (the copies of the radios it reads): the user's state
// directory, $XDG_STATE_HOME, or ~/.local/state when that is unset; on
// Windows the user's local application data (%LOCALAPPDATA%) unless
// XDG_STATE_HOME is set.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace trp520 {

// The environment as a lookup: the value of a variable, nothing when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char*)>;

// $XDG_STATE_HOME when it is an absolute path (a relative or empty one is
// ignored, as the base directory convention says), else $HOME/.local/state
// when HOME is an absolute path; nothing when neither names one. Windows:
// $XDG_STATE_HOME when it is an absolute path, else %LOCALAPPDATA% when
// that is one.
std::optional<std::filesystem::path> userStateDirectory(const EnvironmentLookup& env);

// Creates `dir` and its missing parents (owner only: rwx------). Returns
// 0 when it is a directory afterwards, or an error number: 70 no
// permission, 61 disk full, 76 a part of the path is no directory, 75 the
// name is taken by something that is no directory.
int makeDirectories(const std::filesystem::path& dir);

}  // namespace trp520

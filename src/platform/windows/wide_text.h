// The program's UTF-8 text as the UTF-16 text of the Windows API, and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trp520::win {

// Nothing when `text` is not well-formed UTF-8 or holds a zero byte.
std::optional<std::wstring> widen(std::string_view text);
// A lone surrogate becomes U+FFFD.
std::string narrow(std::wstring_view text);
// The system's one-line message for a Windows error code, in UTF-8.
std::string errorText(unsigned long code);

}  // namespace trp520::win

// The Windows printer a listing goes to: the one named, or the default
// printer when the name is empty.
#pragma once

#include <optional>
#include <string>

namespace trp520::win {

// Nothing when there is no default printer or the name is not text.
std::optional<std::wstring> printerName(const std::string& queue);

}  // namespace trp520::win

// Names that open a device on Windows instead of a file: the reserved
// names (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, CONIN$, CONOUT$)
// in any directory, with any extension and in any case ("nul.txt",
// "c:\dados\com1.dat"), and paths into the device namespace ("\\.\COM10").
// Pure.
#pragma once

#include <string_view>

namespace trp520::win {

// `path`: UTF-8, with "\" or "/" between its parts.
bool namesDevice(std::string_view path);

}  // namespace trp520::win

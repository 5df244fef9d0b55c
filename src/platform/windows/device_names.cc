/*
 * Decides from the text of a path alone whether it names a device, by reducing its last part to a
 * bare name in capitals.
 */
#include "platform/windows/device_names.h"

#include <cctype>
#include <string>

namespace trp520::win {

bool namesDevice(std::string_view path) {
  if (path.starts_with("\\\\.\\") || path.starts_with("//./")) return true;
  // A colon also ends what comes before the name, so "c:nul" is judged as "nul".
  const std::size_t slash = path.find_last_of("\\/:");
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // The system ignores what follows the first dot, and trailing blanks.
  last = last.substr(0, last.find('.'));
  while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
  std::string base;
  for (char c : last) base.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" || base == "CONOUT$")
    return true;
  // The length of 4 leaves room for one digit: "COM1" matches, "COM0" and "COM10" do not.
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' && base[3] <= '9';
}

}  // namespace trp520::win

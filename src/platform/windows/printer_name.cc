/*
 * Turns a queue name into the UTF-16 name of a printer, asking the system for the default when it
 * is empty.
 */
#include "platform/windows/printer_name.h"

#include <windows.h>
#include <winspool.h>

#include <vector>

#include "platform/windows/wide_text.h"

namespace trp520::win {

std::optional<std::wstring> printerName(const std::string& queue) {
  if (!queue.empty()) return widen(queue);
  DWORD size = 0;
  // This call is expected to fail: it reports the size needed, terminator included.
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return std::nullopt;  // no default printer
  std::vector<wchar_t> buf(size);
  if (!GetDefaultPrinterW(buf.data(), &size)) return std::nullopt;
  return std::wstring(buf.data());
}

}  // namespace trp520::win

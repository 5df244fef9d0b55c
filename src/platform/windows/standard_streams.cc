#include "platform/standard_streams.h"

#include <windows.h>

#include <cstdlib>

#include "platform/windows/wide_text.h"

namespace trp520 {

bool isTerminal(StandardStream s) {
  DWORD which = STD_INPUT_HANDLE;
  if (s == StandardStream::Output) which = STD_OUTPUT_HANDLE;
  if (s == StandardStream::Error) which = STD_ERROR_HANDLE;
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

int terminalColumns(StandardStream s) {
  DWORD which = STD_INPUT_HANDLE;
  if (s == StandardStream::Output) which = STD_OUTPUT_HANDLE;
  if (s == StandardStream::Error) which = STD_ERROR_HANDLE;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(GetStdHandle(which), &info)) return 0;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

void useUtf8Output() { SetConsoleOutputCP(CP_UTF8); }

std::optional<std::string> environmentVariable(const char* name) {
  const std::optional<std::wstring> wide = win::widen(name);
  if (!wide) return std::nullopt;
  if (const wchar_t* v = _wgetenv(wide->c_str())) return win::narrow(v);
  return std::nullopt;
}

}  // namespace trp520

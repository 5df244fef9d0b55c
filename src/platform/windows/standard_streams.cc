#include "platform/standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/standard_stream_buffer.h"
#include "platform/windows/wide_text.h"

namespace trp520 {
namespace {

// A standard stream's handle: UTF-16 text with WriteConsoleW when it is a
// console, the bytes with WriteFile when it is a file or a pipe.
class HandleSink final : public StandardStreamBuffer::Sink {
 public:
  explicit HandleSink(HANDLE h) : h_(h) {}
  bool writeBytes(std::string_view bytes) override {
    while (!bytes.empty()) {
      DWORD n = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
      if (!WriteFile(h_, bytes.data(), chunk, &n, nullptr) || n == 0) return false;
      bytes.remove_prefix(n);
    }
    return true;
  }
  bool writeText(std::u16string_view text) override {
    while (!text.empty()) {
      DWORD n = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 8192));
      if (!WriteConsoleW(h_, text.data(), chunk, &n, nullptr) || n == 0) return false;
      text.remove_prefix(n);
    }
    return true;
  }

 private:
  HANDLE h_;
};

bool isConsole(HANDLE h) {
  DWORD mode = 0;
  return GetConsoleMode(h, &mode) != 0;
}

// The buffer of one standard stream, kept for the whole run: the streams
// are flushed once more after main() has returned.
void attach(std::ostream& stream, DWORD which) {
  const HANDLE h = GetStdHandle(which);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return;
  stream.flush();
  stream.rdbuf(new StandardStreamBuffer(std::make_unique<HandleSink>(h), isConsole(h)));
}

}  // namespace

namespace {

HANDLE handleOf(StandardStream s) {
  if (s == StandardStream::Output) return GetStdHandle(STD_OUTPUT_HANDLE);
  if (s == StandardStream::Error) return GetStdHandle(STD_ERROR_HANDLE);
  return GetStdHandle(STD_INPUT_HANDLE);
}

}  // namespace

bool isTerminal(StandardStream s) { return isConsole(handleOf(s)); }

int terminalColumns(StandardStream s) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(handleOf(s), &info)) return 0;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

namespace {

// The console's mode put back as it was before the cursor moves.
class ConsoleCursorMoves final : public CursorMoves {
 public:
  ConsoleCursorMoves(HANDLE h, DWORD mode) : h_(h), mode_(mode) {}
  ~ConsoleCursorMoves() override { SetConsoleMode(h_, mode_); }
  ConsoleCursorMoves(const ConsoleCursorMoves&) = delete;
  ConsoleCursorMoves& operator=(const ConsoleCursorMoves&) = delete;

 private:
  HANDLE h_;
  DWORD mode_;
};

}  // namespace

std::unique_ptr<CursorMoves> takeCursorMoves(StandardStream s) {
  const HANDLE h = handleOf(s);
  DWORD mode = 0;
  if (!GetConsoleMode(h, &mode)) return nullptr;
  if (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) return std::make_unique<CursorMoves>();
  if (!SetConsoleMode(h, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) return nullptr;
  return std::make_unique<ConsoleCursorMoves>(h, mode);
}

void useUtf8Output() {
  SetConsoleOutputCP(CP_UTF8);
  // Bytes for whatever still writes through the C library.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  attach(std::cout, STD_OUTPUT_HANDLE);
  attach(std::cerr, STD_ERROR_HANDLE);
}

std::optional<std::string> environmentVariable(const char* name) {
  const std::optional<std::wstring> wide = win::widen(name);
  if (!wide) return std::nullopt;
  if (const wchar_t* v = _wgetenv(wide->c_str())) return win::narrow(v);
  return std::nullopt;
}

}  // namespace trp520

// The Windows console as a cell console (platform/cell_console.h). It
// draws on a screen buffer of its own, made active at the start, so the
// console's own buffer (the commands typed before, their output) comes
// back as it was with restore(); the input modes, the code pages and the
// cursor come back too. Ctrl+C arrives as a key, or, with the break
// signal on, through the console's control handler (platform/signals.h).
#pragma once

#include <windows.h>

#include "platform/cell_console.h"

namespace trp520 {

// The next event of the console input `in`, without waiting; nothing when
// none waits.
std::optional<ConsoleEvent> readConsoleEvent(HANDLE in);

class Win32Console final : public CellConsole {
 public:
  // Throws TerminalUnavailable when standard input and output are not a console.
  Win32Console();
  ~Win32Console() override;
  Win32Console(const Win32Console&) = delete;
  Win32Console& operator=(const Win32Console&) = delete;

  Size size() const override;
  void writeCells(const std::vector<ConsoleCell>& cells, int cols, int rows, int top, int left) override;
  void setCursor(int row, int col) override;
  bool waitForEvent(std::chrono::milliseconds timeout) override;
  std::optional<ConsoleEvent> readEvent() override;
  void dropEvents() override;
  void beep() override;
  void setBreakSignal(bool on) override;
  void restore() override;

 private:
  SMALL_RECT window() const;

  HANDLE in_ = INVALID_HANDLE_VALUE;
  HANDLE out_ = INVALID_HANDLE_VALUE;     // the console's own buffer
  HANDLE screen_ = INVALID_HANDLE_VALUE;  // ours
  DWORD savedInMode_ = 0;
  UINT savedOutputCp_ = 0;
  DWORD rawMode_ = 0;
  bool active_ = false;
};

}  // namespace trp520

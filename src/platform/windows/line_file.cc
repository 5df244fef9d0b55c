/*
 * Creates a file and writes text to it straight through a Windows handle, with no buffer of its
 * own. Errors leave here as errno values, not as Windows codes or the program's error numbers.
 */
#include "platform/line_file.h"

#include <windows.h>

#include <cerrno>

#include "platform/windows/wide_text.h"
#include "platform/windows/windows_errors.h"

namespace trp520 {
namespace {

// Owns the handle from its construction on and closes it once, in the destructor.
class WindowsLineFile final : public LineFile {
 public:
  explicit WindowsLineFile(HANDLE h) : h_(h) {}
  ~WindowsLineFile() override { CloseHandle(h_); }
  WindowsLineFile(const WindowsLineFile&) = delete;
  WindowsLineFile& operator=(const WindowsLineFile&) = delete;

  int write(std::string_view text) override {
    while (!text.empty()) {
      DWORD n = 0;
      if (!WriteFile(h_, text.data(), static_cast<DWORD>(text.size()), &n, nullptr)) return win::errnoFor(GetLastError());
      // A write that succeeds with no bytes would repeat this loop forever, so it counts as an
      // error.
      if (n == 0) return EIO;
      text.remove_prefix(n);
    }
    return 0;
  }

  // Cuts the file at `size` bytes. The file position moves there too, so the next write continues
  // at the cut.
  void truncate(std::size_t size) override {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(size);
    if (SetFilePointerEx(h_, at, nullptr, FILE_BEGIN)) SetEndOfFile(h_);
  }

 private:
  HANDLE h_;
};

}  // namespace

std::unique_ptr<LineFile> LineFile::create(const std::string& path, int& error) {
  const std::optional<std::wstring> wide = win::widen(path);
  if (!wide || wide->empty()) {
    error = EINVAL;
    return nullptr;
  }
  // An existing file is emptied at once. Other programs may read the file while it is open here,
  // but not write to it.
  HANDLE h = CreateFileW(wide->c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = win::errnoFor(GetLastError());
    return nullptr;
  }
  error = 0;
  return std::make_unique<WindowsLineFile>(h);
}

}  // namespace trp520

// The printers of Windows: a raw job through the Windows spooler (the
// default printer, or the one named), or a file or device path.
//
// Error numbers (platform/error_numbers.h), as the POSIX spooler and path
// printers give them:
//   no default printer, a printer name the spooler does not know, a job
//   it does not take                                          -> 24
//   the spooler taking no more of the listing                 -> 25
//   a path that does not exist (a missing directory, a printer port
//   with nothing behind it)                                   -> 24
//   any other failure to open a path, a file that cannot be put in
//   place, a device that takes no more                        -> 25
//   another failed write on an open device                    -> 57
#include "platform/printers.h"

#include <windows.h>
#include <winspool.h>

#include <filesystem>

#include "platform/error_numbers.h"
#include "platform/windows/device_names.h"
#include "platform/windows/printer_name.h"
#include "platform/windows/replacing_file.h"
#include "platform/windows/wide_text.h"

namespace trp520 {
namespace {

class SpoolerJob final : public PrinterSink {
 public:
  explicit SpoolerJob(HANDLE printer) : printer_(printer) {}
  ~SpoolerJob() override { abandon(); }
  SpoolerJob(const SpoolerJob&) = delete;
  SpoolerJob& operator=(const SpoolerJob&) = delete;

  int write(std::string_view bytes) override {
    if (printer_ == nullptr) return err::kDeviceIo;
    while (!bytes.empty()) {
      DWORD n = 0;
      if (!WritePrinter(printer_, const_cast<char*>(bytes.data()), static_cast<DWORD>(bytes.size()), &n) || n == 0)
        return err::kDeviceFault;
      bytes.remove_prefix(n);
    }
    return 0;
  }

  int close() override {
    if (printer_ == nullptr) return 0;
    const bool ended = EndPagePrinter(printer_) && EndDocPrinter(printer_);
    ClosePrinter(printer_);
    printer_ = nullptr;
    return ended ? 0 : err::kDeviceTimeout;
  }

  void abandon() override {
    if (printer_ == nullptr) return;
    AbortPrinter(printer_);
    ClosePrinter(printer_);
    printer_ = nullptr;
  }

 private:
  HANDLE printer_;
};

// A device (a printer port such as LPT1) written directly.
class DeviceJob final : public PrinterSink {
 public:
  explicit DeviceJob(HANDLE h) : h_(h) {}
  ~DeviceJob() override { close(); }
  DeviceJob(const DeviceJob&) = delete;
  DeviceJob& operator=(const DeviceJob&) = delete;

  int write(std::string_view bytes) override {
    if (h_ == INVALID_HANDLE_VALUE) return err::kDeviceIo;
    while (!bytes.empty()) {
      DWORD n = 0;
      if (!WriteFile(h_, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr)) {
        const DWORD e = GetLastError();
        return e == ERROR_DISK_FULL || e == ERROR_HANDLE_DISK_FULL || e == ERROR_GEN_FAILURE ||
                       e == ERROR_DEVICE_NOT_CONNECTED || e == ERROR_NOT_READY
                   ? err::kDeviceFault
                   : err::kDeviceIo;
      }
      if (n == 0) return err::kDeviceFault;
      bytes.remove_prefix(n);
    }
    return 0;
  }

  int close() override {
    if (h_ == INVALID_HANDLE_VALUE) return 0;
    const bool ok = CloseHandle(h_) != 0;
    h_ = INVALID_HANDLE_VALUE;
    return ok ? 0 : err::kDeviceIo;
  }

 private:
  HANDLE h_;
};

// A listing file, in place only once the listing is complete.
class FileJob final : public PrinterSink {
 public:
  explicit FileJob(std::unique_ptr<win::ReplacingFile> file) : file_(std::move(file)) {}
  int write(std::string_view bytes) override {
    if (!file_) return err::kDeviceIo;
    const unsigned long e = file_->write(bytes);
    if (e == 0) return 0;
    return e == ERROR_DISK_FULL || e == ERROR_HANDLE_DISK_FULL ? err::kDeviceFault : err::kDeviceIo;
  }
  int close() override {
    if (!file_) return 0;
    const unsigned long e = file_->commit();
    file_.reset();
    return e == 0 ? 0 : err::kDeviceFault;
  }
  void abandon() override { file_.reset(); }  // drops the temporary file

 private:
  std::unique_ptr<win::ReplacingFile> file_;
};

int openError(unsigned long e) {
  switch (e) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_NOT_READY:
    case ERROR_BUSY:
    case ERROR_SHARING_VIOLATION: return err::kDeviceTimeout;
    default: return err::kDeviceFault;
  }
}

}  // namespace

std::unique_ptr<PrinterSink> openSpoolerPrinter(const std::string& queue, int& error) {
  error = err::kDeviceTimeout;
  std::optional<std::wstring> found = win::printerName(queue);
  if (!found) return nullptr;
  std::wstring& name = *found;
  HANDLE printer = nullptr;
  if (!OpenPrinterW(name.data(), &printer, nullptr)) return nullptr;
  // RAW: the spooler hands the listing's bytes to the printer as they are.
  DOC_INFO_1W doc{};
  wchar_t title[] = L"trp520", type[] = L"RAW";
  doc.pDocName = title;
  doc.pDatatype = type;
  if (StartDocPrinterW(printer, 1, reinterpret_cast<BYTE*>(&doc)) == 0) {
    ClosePrinter(printer);
    return nullptr;
  }
  if (!StartPagePrinter(printer)) {
    AbortPrinter(printer);
    ClosePrinter(printer);
    return nullptr;
  }
  error = 0;
  return std::make_unique<SpoolerJob>(printer);
}

std::string spoolerProblem(const std::string& queue, int error, const std::string&) {
  const std::string printer = queue.empty() ? "a impressora padrao do Windows" : "a impressora " + queue;
  if (error == err::kDeviceFault) return printer + " parou de aceitar a listagem (ver a fila de impressao)";
  return printer + " nao existe ou nao aceitou o trabalho (Configuracoes > Impressoras mostra as impressoras)";
}

std::unique_ptr<PrinterSink> openPathPrinter(const std::string& path, int& error) {
  error = 0;
  const std::optional<std::wstring> wide = win::widen(path);
  if (!wide || wide->empty()) {
    error = err::kDeviceFault;
    return nullptr;
  }
  if (win::namesDevice(path)) {
    // A printer port is never created: one with nothing behind it is not ready.
    HANDLE h = CreateFileW(wide->c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      error = openError(GetLastError());
      return nullptr;
    }
    return std::make_unique<DeviceJob>(h);
  }
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(*wide), ec);
  auto file = std::make_unique<win::ReplacingFile>();
  if (const unsigned long e = file->create(ec ? *wide : absolute.wstring()); e != 0) {
    error = openError(e);
    return nullptr;
  }
  return std::make_unique<FileJob>(std::move(file));
}

}  // namespace trp520

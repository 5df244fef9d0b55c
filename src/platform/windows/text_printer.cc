// The text form of the listing on Windows (--printer text, text:NAME):
// for a printer that does not speak ESC/P, the listing's plain text
// (codec/escp_text.h) is drawn through the printer's driver on A4
// pages, set as codec/listing_page.h says (Courier New at the pitch
// and line spacing that fit the widest line), a page where a form feed
// stands between lines or where a page is full. The listing is gathered
// and drawn once it is complete; one abandoned before that prints nothing.
//
// Error numbers, as the text job of the POSIX spooler gives them:
//   open   no default printer, a name the spooler does not know   -> 24
//   close  the driver does not start the job, the break key        -> 24
//          a page the driver does not take                         -> 25
#include <windows.h>
#include <winspool.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "codec/cp437.h"
#include "codec/escp_text.h"
#include "codec/listing_page.h"
#include "platform/error_numbers.h"
#include "platform/printers.h"
#include "platform/signals.h"
#include "platform/windows/printer_name.h"

namespace trp520 {
namespace {

// The line in UTF-16, trailing blanks left off.
std::wstring wideLine(std::string_view line) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  std::wstring out;
  for (unsigned char c : line) out.push_back(static_cast<wchar_t>(cp437::toUnicode(c)));
  return out;
}

// The printer's own settings with A4 paper, upright; empty when its driver
// gives none (the driver's defaults are taken then).
std::vector<std::byte> a4Settings(std::wstring name) {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(name.data(), &printer, nullptr)) return {};
  std::vector<std::byte> buf;
  const LONG size = DocumentPropertiesW(nullptr, printer, name.data(), nullptr, nullptr, 0);
  if (size >= static_cast<LONG>(sizeof(DEVMODEW))) {
    buf.resize(static_cast<std::size_t>(size));
    auto* mode = reinterpret_cast<DEVMODEW*>(buf.data());
    if (DocumentPropertiesW(nullptr, printer, name.data(), mode, nullptr, DM_OUT_BUFFER) == IDOK) {
      mode->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
      mode->dmPaperSize = DMPAPER_A4;
      mode->dmOrientation = DMORIENT_PORTRAIT;
    } else {
      buf.clear();
    }
  }
  ClosePrinter(printer);
  return buf;
}

class TextJob final : public PrinterSink {
 public:
  explicit TextJob(std::wstring printer) : printer_(std::move(printer)) {}

  int write(std::string_view bytes) override {
    if (closed_) return err::kDeviceIo;
    listing_.append(bytes);
    return 0;
  }

  int close() override {
    if (closed_) return 0;
    closed_ = true;
    if (signals::pending() != 0) return err::kDeviceTimeout;
    std::vector<std::byte> settings = a4Settings(printer_);
    HDC dc = CreateDCW(L"WINSPOOL", printer_.c_str(), nullptr,
                       settings.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(settings.data()));
    if (dc == nullptr) return err::kDeviceTimeout;
    const int result = draw(dc, escp::toPlainText(listing_));
    DeleteDC(dc);
    return result;
  }

  void abandon() override { closed_ = true; }

 private:
  static int draw(HDC dc, const escp::PlainText& text) {
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = L"trp520";
    if (StartDocW(dc, &doc) <= 0) return err::kDeviceTimeout;
    const ListingPage page = fitListingOnA4(text.widest(), text.condensed, text.lineSpacing);
    const double dotsX = GetDeviceCaps(dc, LOGPIXELSX) / 72.0, dotsY = GetDeviceCaps(dc, LOGPIXELSY) / 72.0;
    const int offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX), offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    // Courier New is as wide as Courier: 0.6 of its size, widened to the pitch.
    HFONT font = CreateFontW(-static_cast<int>(std::lround(page.fontSize * dotsY)),
                             static_cast<int>(std::lround(page.fontSize * 0.6 * page.horizontalScaling / 100 * dotsX)),
                             0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
    const double pitch = page.pitch * dotsX;  // in dots, not rounded: each character at its own place
    const int left = static_cast<int>(std::lround(page.left * dotsX)) - offsetX;
    const auto perPage = static_cast<std::size_t>(page.linesPerPage);
    int result = 0;
    for (const auto& lines : text.pages()) {
      for (std::size_t first = 0; result == 0 && (first == 0 || first < lines.size()); first += perPage) {
        if (signals::pending() != 0) {
          result = err::kDeviceTimeout;
          break;
        }
        if (StartPage(dc) <= 0) {
          result = err::kDeviceFault;
          break;
        }
        HGDIOBJ before = SelectObject(dc, font);
        SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
        for (std::size_t i = first; i < lines.size() && i < first + perPage; ++i) {
          const std::wstring line = wideLine(lines[i]);
          if (line.empty()) continue;
          // The page's points are counted from its foot, the printer's dots from its head.
          const double fromTop = kA4Height - page.firstBaseline + static_cast<double>(i - first) * page.leading;
          std::vector<INT> advances(line.size());
          for (std::size_t k = 0; k < line.size(); ++k)
            advances[k] = static_cast<INT>(std::lround(static_cast<double>(k + 1) * pitch) -
                                           std::lround(static_cast<double>(k) * pitch));
          ExtTextOutW(dc, left, static_cast<int>(std::lround(fromTop * dotsY)) - offsetY, 0, nullptr, line.data(),
                      static_cast<UINT>(line.size()), advances.data());
        }
        SelectObject(dc, before);
        if (EndPage(dc) <= 0) result = err::kDeviceFault;
      }
      if (result != 0) break;
    }
    DeleteObject(font);
    if (result != 0) {
      AbortDoc(dc);
      return result;
    }
    return EndDoc(dc) > 0 ? 0 : err::kDeviceFault;
  }

  std::wstring printer_;
  std::string listing_;
  bool closed_ = false;
};

}  // namespace

std::unique_ptr<PrinterSink> openTextSpoolerPrinter(const std::string& queue, int& error) {
  error = err::kDeviceTimeout;
  std::optional<std::wstring> name = win::printerName(queue);
  if (!name) return nullptr;
  HANDLE printer = nullptr;
  if (!OpenPrinterW(name->data(), &printer, nullptr)) return nullptr;
  ClosePrinter(printer);
  error = 0;
  return std::make_unique<TextJob>(std::move(*name));
}

}  // namespace trp520

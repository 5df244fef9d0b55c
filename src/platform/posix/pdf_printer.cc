/*
 * Gathers a printer listing in memory and turns it into an A4 PDF when the sink is closed.
 * openPdfPrinter checks the path, loads the library and creates the replacing file before it hands
 * out a sink. write() only appends bytes; close() converts them to plain text, draws the PDF,
 * writes it and commits the file. The file pointer also holds the sink's state: once it is empty,
 * after close() or abandon(), no more bytes are accepted.
 */
#include "platform/pdf_printer.h"

#include <sys/stat.h>

#include <optional>
#include <string_view>
#include <type_traits>

#include "codec/cp437.h"
#include "codec/escp_text.h"
#include "codec/listing_page.h"
#include "platform/error_numbers.h"
#include "platform/posix/device_printer.h"
#include "platform/posix/fd_output.h"
#include "platform/posix/hpdf_library.h"
#include "platform/posix/replacing_file.h"

namespace trp520 {
namespace {

// libharu reports a failure to this handler, then returns an error from
// the call: the first one is kept and the document is dropped at the end.
void keepFirstError(HPDF_STATUS error, HPDF_STATUS, void* user) {
  auto* first = static_cast<HPDF_STATUS*>(user);
  if (*first == HPDF_OK) *first = error;
}

// Free is found at run time, so the deleter carries the library, which must outlive the document.
struct DocFree {
  const HpdfLibrary* lib;
  void operator()(HPDF_Doc doc) const { lib->Free(doc); }
};

// The line as the font's WinAnsiEncoding codes; trailing blanks left off.
std::string winAnsi(std::string_view line) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  std::string out;
  for (unsigned char c : line) out.push_back(static_cast<char>(cp437::toWinAnsi(c)));
  return out;
}

// The PDF of `text`, or nothing when the library fails.
std::optional<std::string> drawPdf(const HpdfLibrary& hpdf, const escp::PlainText& text) {
  // Declared before the document, so it is destroyed after it: the library holds this address as
  // long as the document lives.
  HPDF_STATUS error = HPDF_OK;
  std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocFree> doc(hpdf.New(keepFirstError, &error), DocFree{&hpdf});
  if (!doc) return std::nullopt;
  HPDF_Doc pdf = doc.get();
  hpdf.SetCompressionMode(pdf, HPDF_COMP_ALL);
  hpdf.SetInfoAttr(pdf, HPDF_INFO_CREATOR, "trp520");
  HPDF_Font font = hpdf.GetFont(pdf, "Courier", "WinAnsiEncoding");
  const ListingPage setting = fitListingOnA4(text.widest(), text.condensed, text.lineSpacing);
  const auto perPage = static_cast<std::size_t>(setting.linesPerPage);
  for (const auto& listingPage : text.pages()) {
    // The test for 0 gives an empty listing page its own sheet. With 60 lines a sheet, 130 lines
    // start sheets at 0, 60 and 120, the last holding 10.
    for (std::size_t first = 0; first == 0 || first < listingPage.size(); first += perPage) {
      HPDF_Page page = hpdf.AddPage(pdf);
      hpdf.Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
      hpdf.Page_BeginText(page);
      hpdf.Page_SetFontAndSize(page, font, static_cast<HPDF_REAL>(setting.fontSize));
      hpdf.Page_SetHorizontalScalling(page, static_cast<HPDF_REAL>(setting.horizontalScaling));
      for (std::size_t i = first; i < listingPage.size() && i < first + perPage; ++i) {
        const std::string line = winAnsi(listingPage[i]);
        if (line.empty()) continue;
        // PDF heights grow upwards, so each line subtracts one leading. Skipped empty lines still
        // count in i and keep their gap: with a first baseline of 800 and a leading of 12, the
        // third line sits at 776.
        const double y = setting.firstBaseline - static_cast<double>(i - first) * setting.leading;
        hpdf.Page_TextOut(page, static_cast<HPDF_REAL>(setting.left), static_cast<HPDF_REAL>(y), line.c_str());
      }
      hpdf.Page_EndText(page);
    }
  }
  // The results of the drawing calls above are not looked at one by one; a failure in them shows
  // up here through the handler's error.
  if (hpdf.SaveToStream(pdf) != HPDF_OK || error != HPDF_OK) return std::nullopt;
  std::string out(hpdf.GetStreamSize(pdf), '\0');
  std::size_t at = 0;
  while (at < out.size()) {
    // Goes in as the room left and comes back as the bytes read, so a short read just continues
    // from the new position.
    auto size = static_cast<HPDF_UINT32>(out.size() - at);
    const HPDF_STATUS r = hpdf.ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(out.data() + at), &size);
    at += size;
    if (r == HPDF_STREAM_EOF || size == 0) break;
    if (r != HPDF_OK) return std::nullopt;
  }
  out.resize(at);
  return out;
}

class PdfPrinter final : public PrinterSink {
 public:
  PdfPrinter(std::unique_ptr<HpdfLibrary> hpdf, std::unique_ptr<ReplacingFile> file,
             std::chrono::steady_clock::time_point deadline)
      : hpdf_(std::move(hpdf)), file_(std::move(file)), deadline_(deadline) {}

  int write(std::string_view bytes) override {
    if (!file_) return err::kDeviceIo;
    listing_.append(bytes);
    return 0;
  }

  int close() override {
    // A second close, or one after abandon(), does nothing and reports success.
    if (!file_) return 0;
    const std::unique_ptr<ReplacingFile> file = std::move(file_);  // dropped unless committed
    const std::optional<std::string> pdf = drawPdf(*hpdf_, escp::toPlainText(listing_));
    if (!pdf) return err::kDeviceFault;
    // Commit comes only after the whole PDF is written; an earlier return destroys the uncommitted
    // file.
    if (const int e = DevicePrinter::writeError(writeBefore(file->fd(), *pdf, deadline_)); e != 0)
      return e == err::kDeviceIo ? err::kDeviceFault : e;
    return file->commit() == 0 ? 0 : err::kDeviceFault;
  }

  void abandon() override { file_.reset(); }

 private:
  std::unique_ptr<HpdfLibrary> hpdf_;
  std::unique_ptr<ReplacingFile> file_;
  // Fixed when the printer is opened, so time spent producing the listing counts against it too.
  std::chrono::steady_clock::time_point deadline_;
  std::string listing_;
};

}  // namespace

std::unique_ptr<PrinterSink> openPdfPrinter(const std::string& path, int& error, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  // A PDF replaces a file, never a directory, a device or a named pipe.
  struct stat st{};
  // A path that stat cannot reach passes here, since a new file is allowed; create() then reports
  // a missing directory.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    error = err::kDeviceFault;
    return nullptr;
  }
  // The library first: without it no file is made.
  std::string why;
  std::unique_ptr<HpdfLibrary> hpdf = HpdfLibrary::open(why);
  if (!hpdf) {
    error = err::kDeviceFault;
    return nullptr;
  }
  auto file = std::make_unique<ReplacingFile>();
  if (const int e = file->create(path); e != 0) {
    error = DevicePrinter::openError(e);
    return nullptr;
  }
  error = 0;
  return std::make_unique<PdfPrinter>(std::move(hpdf), std::move(file), deadline);
}

bool pdfPrinterAvailable() { return true; }

}  // namespace trp520

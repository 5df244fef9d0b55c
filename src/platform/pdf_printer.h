// The printer as a PDF file (--printer FILE.pdf): for mailing a listing or
// printing it on any printer elsewhere. The listing is gathered and drawn
// once it is complete, from its plain text (codec/escp_text.h) on A4
// pages set as codec/listing_page.h says (a monospaced font, Courier,
// sized so the widest line fits; condensed and on 5/72-inch lines for a
// condensed listing; a new page where a page is full or a form feed
// stands between lines). The text is real text, so it can be searched and
// copied; code page 437 letters go in as their WinAnsiEncoding letters.
//
// The file is written beside its name and renamed over it once complete
// (platform/posix/replacing_file.h): a PDF that fails half-way never replaces
// an older one, and nothing is left under the name.
//
// Error numbers (the program's own, platform/error_numbers.h), as for a
// listing file (platform/posix/device_printer.h):
//   open   the directory does not exist                          -> 24
//          the file cannot be made (permission, read-only, a
//          directory of that name)                               -> 25
//   close  the PDF cannot be written in full (a full disk) or put
//          in place                                              -> 25
//          `patience` after the open passed, or the break key      -> 24
//
// A build without the PDF library (a platform that lacks it) leaves the
// drawing out: every open then fails with 25. A build with it opens the
// library when a PDF printer is opened, not at start-up
// (platform/posix/hpdf_library.h); a machine where it is not installed
// fails the open with 25 too, and no file is made.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/printer.h"

namespace trp520 {

std::unique_ptr<PrinterSink> openPdfPrinter(const std::string& path, int& error,
                                            std::chrono::milliseconds patience = std::chrono::seconds(60));

// Whether this build can write PDF files.
bool pdfPrinterAvailable();

}  // namespace trp520

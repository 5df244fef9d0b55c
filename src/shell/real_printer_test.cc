/*
 * Checks how the --printer text is sorted into kinds of destination, and that the opener for a
 * path really writes to disk. The first test is pure text and needs no printer; the second works
 * in a temporary directory and covers both an opener that succeeds and one that fails.
 */
#include "shell/real_printer.h"

#include <gtest/gtest.h>

#include "platform/error_numbers.h"
#include "platform/printer.h"
#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

using Kind = PrinterDestination::Kind;

// Many rows are near misses that must fall through to a plain path: upper-case "LP:" and "TEXT", a
// leading "./", a bare ".pdf", and ".pdf" in the middle of a name.
TEST(RealPrinter, DestinationFromThePrinterOption) {
  struct Case {
    const char* option;
    Kind kind;
    const char* name;
  };
  const Case cases[] = {
      {"", Kind::Spooler, ""},
      {"lp:", Kind::Spooler, ""},
      {"lp:office", Kind::Spooler, "office"},
      {"lp:a b;c", Kind::Spooler, "a b;c"},
      {"/dev/usb/lp0", Kind::Path, "/dev/usb/lp0"},
      {"listing.prn", Kind::Path, "listing.prn"},
      {"./lp:x", Kind::Path, "./lp:x"},
      {"LP:office", Kind::Path, "LP:office"},
      {"text", Kind::TextSpooler, ""},
      {"text:", Kind::TextSpooler, ""},
      {"text:office", Kind::TextSpooler, "office"},
      {"text:q.pdf", Kind::TextSpooler, "q.pdf"},
      {"lp:q.pdf", Kind::Spooler, "q.pdf"},
      {"./text", Kind::Path, "./text"},
      {"TEXT", Kind::Path, "TEXT"},
      {"textfile", Kind::Path, "textfile"},
      {"listing.pdf", Kind::Pdf, "listing.pdf"},
      {"/srv/L.PDF", Kind::Pdf, "/srv/L.PDF"},
      {"a b;c.Pdf", Kind::Pdf, "a b;c.Pdf"},
      {".pdf", Kind::Path, ".pdf"},
      {"dir/.pdf", Kind::Path, "dir/.pdf"},
      {"listing.pdf.prn", Kind::Path, "listing.pdf.prn"},
  };
  for (const auto& c : cases) {
    const PrinterDestination d = parsePrinterDestination(c.option);
    EXPECT_EQ(d.kind, c.kind) << c.option;
    EXPECT_EQ(d.name, c.name) << c.option;
  }
}

TEST(RealPrinter, PathDestinationPrintsIntoTheFile) {
  testing::TempDir dir;
  const auto open = realPrinterOpener({Kind::Path, (dir.path() / "out.prn").string()});
  // Starts at a value other than 0, so the check below proves that the opener set it.
  int error = -1;
  auto printer = open(error);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(printer->write("x\r\n\f"), 0);
  EXPECT_EQ(printer->close(), 0);
  // Carriage return, line feed and form feed must arrive unchanged, as a path takes raw bytes.
  EXPECT_EQ(dir.read("out.prn"), "x\r\n\f");

  // The directory "no" does not exist, so opening fails with a null printer and an error number.
  const auto missing = realPrinterOpener({Kind::Path, (dir.path() / "no" / "out.prn").string()});
  EXPECT_EQ(missing(error), nullptr);
  EXPECT_EQ(error, err::kDeviceTimeout);
}

}  // namespace
}  // namespace trp520

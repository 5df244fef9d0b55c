#include "platform/pdf_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codec/cp437.h"
#include "codec/escp_text.h"
#include "codec/listing_page.h"
#include "codec/utf8.h"
#include "platform/error_numbers.h"
#include "shell/real_printer.h"
#include "tests/support/child_process.h"
#include "tests/support/headless.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

using Lines = std::vector<std::string>;

std::string fixture(const std::string& name) {
  std::ifstream f(std::string(TRP520_SOURCE_DIR) + "/tests/fixtures/report/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Writes `listing` as a PDF at `path` in pieces, as the listing does.
int printPdf(const std::string& path, const std::string& listing) {
  int error = 0;
  auto printer = openPdfPrinter(path, error);
  if (!printer) return error;
  for (std::size_t at = 0; at < listing.size(); at += 100)
    if (const int e = printer->write(std::string_view(listing).substr(at, 100)); e != 0) return e;
  return printer->close();
}

std::string utf8(const std::string& cp437Text) {
  std::string out;
  for (unsigned char c : cp437Text) utf8::append(out, cp437::toUnicode(c));
  return out;
}

// The lines each page should show: the listing's lines in pages of the
// setting's length, without the trailing blanks and the empty lines at a
// page's end that leave nothing on paper.
std::vector<Lines> expectedPages(const escp::PlainText& text, std::size_t perPage) {
  std::vector<Lines> pages;
  for (std::size_t first = 0; first < text.lines.size(); first += perPage) {
    Lines page;
    for (std::size_t i = first; i < text.lines.size() && i < first + perPage; ++i) {
      std::string line = utf8(text.lines[i]);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      page.push_back(line);
    }
    while (!page.empty() && page.back().empty()) page.pop_back();
    pages.push_back(page);
  }
  return pages;
}

// The PDF of each fixture: a sound file of A4 pages that the distribution's
// tools read back as the listing's lines, page by page, the widest line
// whole; condensed on one page, the 99 channels on two.
TEST(PdfPrinter, ListingsComeBackAsTheirLinesOnA4) {
  if (const std::string t = testing::missingTool({"pdfinfo", "pdftotext", "qpdf", "fix-qdf", "python3"}); !t.empty())
    GTEST_SKIP() << t << " is not installed (poppler-utils, qpdf, python3)";
  struct Case {
    const char* fixture;
    int pages;
  };
  const Case cases[] = {{"plain.prn", 1}, {"compressed.prn", 1}, {"full.prn", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    testing::TempDir dir;
    const std::string pdf = (dir.path() / "listing.pdf").string();
    const std::string listing = fixture(c.fixture);
    ASSERT_EQ(printPdf(pdf, listing), 0);

    const testing::ToolRun check = testing::runTool({"qpdf", "--check", pdf});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("No syntax or stream encoding errors"), std::string::npos) << check.out;
    const testing::ToolRun info = testing::runTool({"pdfinfo", pdf});
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("Pages:           " + std::to_string(c.pages) + "\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos) << info.out;

    const escp::PlainText text = escp::toPlainText(listing);
    const ListingPage setting = fitListingOnA4(text.widest(), text.condensed, text.lineSpacing);
    const auto pages = testing::pdfPages(pdf, setting.pitch);
    const auto want = expectedPages(text, static_cast<std::size_t>(setting.linesPerPage));
    ASSERT_EQ(pages.size(), want.size());
    for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i], want[i]) << "page " << i + 1;
  }
}

TEST(PdfPrinter, AFormFeedBetweenLinesStartsAPage) {
  if (const std::string t = testing::missingTool({"pdfinfo"}); !t.empty()) GTEST_SKIP() << t << " is not installed";
  testing::TempDir dir;
  const std::string pdf = (dir.path() / "pages.pdf").string();
  ASSERT_EQ(printPdf(pdf, "one\r\n\ftwo\r\n\f"), 0);
  EXPECT_NE(testing::runTool({"pdfinfo", pdf}).out.find("Pages:           2\n"), std::string::npos);
}

// The PDF replaces an older one only once it is whole: a listing that is
// abandoned, a full disk, a directory or a file system that takes none of
// it leave the older file as it was and nothing beside it.
TEST(PdfPrinter, AnAbandonedListingKeepsTheOlderFile) {
  testing::TempDir dir;
  dir.write("listing.pdf", "OLDER PDF");
  int error = 0;
  auto printer = openPdfPrinter((dir.path() / "listing.pdf").string(), error);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->write("half\r\n"), 0);
  printer->abandon();
  printer.reset();
  EXPECT_EQ(dir.read("listing.pdf"), "OLDER PDF");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PdfPrinter, NowhereToWriteIsNotReady) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder.pdf");
  struct Case {
    std::string path;
    int error;
  };
  const Case cases[] = {
      {(dir.path() / "no-such-directory" / "listing.pdf").string(), err::kDeviceTimeout},
      {(dir.path() / "folder.pdf").string(), err::kDeviceFault},
  };
  for (const auto& c : cases) {
    int error = 0;
    EXPECT_EQ(openPdfPrinter(c.path, error), nullptr) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
  EXPECT_FALSE(dir.exists("no-such-directory"));
}

// "P" into a PDF: a directory that does not exist, and a full disk,
// give the printer's "not ready" message and leave no PDF behind (the
// older one whole).
TEST(PdfPrinter, PrintedIntoAMissingDirectoryOrOntoAFullDisk) {
  {
    testing::Headless h;
    h.dir.write("B20.DAT", fixture("plain.dat"));
    h.state.currentFileName = "B20.DAT";
    h.state.menuChoice = MenuChoice::Print;
    h.program.openPrinter = realPrinterOpener(parsePrinterDestination((h.dir.path() / "no" / "l.pdf").string()));
    h.run(Next::LoadDataFile);
    EXPECT_EQ(h.at(16, 29, 30), "? A impressora nao esta pronta");
    EXPECT_FALSE(h.dir.exists("no"));
  }
  testing::Headless h;
  h.dir.write("B20.DAT", fixture("plain.dat"));
  const std::string result = testing::inChild([&] {
    if (std::string skip = testing::mountSmallFileSystem(h.dir.path(), 16); !skip.empty()) return skip;
    h.dir.write("B20.DAT", fixture("plain.dat"));
    h.dir.write("listing.pdf", "OLDER PDF");
    testing::fillUp(h.dir.path());
    h.state.currentFileName = "B20.DAT";
    h.state.menuChoice = MenuChoice::Print;
    h.program.openPrinter = realPrinterOpener(parsePrinterDestination((h.dir.path() / "listing.pdf").string()));
    h.run(Next::LoadDataFile);
    std::string out = h.at(16, 29, 30) + "|" + h.dir.read("listing.pdf");
    for (const auto& e : std::filesystem::directory_iterator(h.dir.path())) {
      const std::string name = e.path().filename().string();
      if (name != "listing.pdf" && name != "FILL" && name != "B20.DAT") out += "|" + name;
    }
    return out;
  });
  if (result.starts_with("skip:")) GTEST_SKIP() << result;
  EXPECT_EQ(result, "? A impressora nao esta pronta|OLDER PDF");
}

}  // namespace
}  // namespace trp520

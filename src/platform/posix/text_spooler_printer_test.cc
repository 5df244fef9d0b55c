#include "platform/posix/text_spooler_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/error_numbers.h"
#include "tests/support/scoped_locale.h"
#include "tests/support/temp_dir.h"

namespace trp520 {
namespace {

using testing::TempDir;
using Options = std::vector<std::string>;

std::string fixture(const std::string& name) {
  std::ifstream f(std::string(TRP520_SOURCE_DIR) + "/tests/fixtures/report/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The job asks for the pitch that fits the widest line and for the
// listing's line spacing: 12 characters per inch on 1/6-inch lines for
// the plain listing, the condensed characters on 5/72-inch lines for a
// condensed one; A4 only where the queue has no paper of its own.
void expectJobOptions() {
  struct Case {
    const char* what;
    std::string listing;
    bool queueHasPaper;
    Options options;
  };
  const std::string format = "document-format=text/plain;charset=utf-8";
  const Case cases[] = {
      {"plain listing", fixture("plain.prn"), false, {format, "cpi=12", "lpi=6", "media=A4"}},
      {"the queue's own paper", fixture("plain.prn"), true, {format, "cpi=12", "lpi=6"}},
      {"condensed listing", fixture("compressed.prn"), false, {format, "cpi=17.14", "lpi=14.4", "media=A4"}},
      {"a line of 100", std::string(100, 'x') + "\r\n\f", true, {format, "cpi=15", "lpi=6"}},
      {"a line of 264", std::string(264, 'x') + "\r\n\f", true, {format, "cpi=36.33", "lpi=6"}},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.listing.empty()) << c.what;
    EXPECT_EQ(TextSpoolerPrinter::jobOptions(escp::toPlainText(c.listing), c.queueHasPaper), c.options) << c.what;
  }
}

TEST(TextSpoolerPrinter, JobOptionsForTheListing) { expectJobOptions(); }

// The spooler reads "17.14", whatever the locale the program runs in.
TEST(TextSpoolerPrinter, JobOptionsInTheBrazilianLocale) {
  const auto brazil = testing::brazilianLocale();
  if (!brazil.active()) GTEST_SKIP() << "no Portuguese (Brazil) locale on this system";
  expectJobOptions();
}

TEST(TextSpoolerPrinter, JobTextIsTheListingsLinesInUtf8) {
  const std::string listing = std::string(escp::kCondensedStart) + "  caf\x82 \x87\r\n\r\nfim\r\n\fp2\r\n\f" +
                              std::string(escp::kCondensedEnd);
  EXPECT_EQ(TextSpoolerPrinter::jobText(escp::toPlainText(listing)), "  caf\u00e9 \u00e7\n\nfim\n\fp2\n\f");
  EXPECT_EQ(TextSpoolerPrinter::jobText(escp::toPlainText("")), "\f");
}

// What `lpoptions -l` says of a queue: a paper size with a default
// ("*") is the queue's own paper.
TEST(TextSpoolerPrinter, TheQueuesOwnPaper) {
  struct Case {
    const char* list;
    bool paper;
  };
  const Case cases[] = {
      {"PageSize/Page Size: *Letter Letter.Fullbleed A4 A4.Fullbleed\nDuplex/2-Sided: *None\n", true},
      {"Resolution/Resolution: 300dpi *600dpi\nPageSize/Media Size: Letter *A4 Legal\n", true},
      {"media/Media: na_letter_8.5x11in *iso_a4_210x297mm\n", true},
      {"PageSize/Page Size: Letter A4\n", false},               // no default marked
      {"Duplex/2-Sided: *None DuplexNoTumble\n", false},         // a default, but not of the paper
      {"PageRegion/Page Region: *A4 Letter\n", false},
      {"MyPageSize/x: *A4\n", false},
      {"", false},                                               // a raw queue, or no such queue
      {"PageSize/Page Size: Letter * A4\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TextSpoolerPrinter::namesDefaultPaper(c.list), c.paper) << c.list;
}

std::string script(const TempDir& dir, const std::string& name, const std::string& body) {
  dir.write(name, "#!/bin/sh\n" + body + "\n");
  const std::string path = (dir.path() / name).string();
  ::chmod(path.c_str(), 0755);
  return path;
}

struct Fakes {
  TempDir dir;
  TextSpoolerPrinter::Settings settings;
  // `lpoptions` prints `options` (after recording its arguments); `lp`
  // records its arguments and the job, then runs `lpEnd`.
  Fakes(const std::string& options, const std::string& lpEnd = "exit 0") {
    const std::string d = dir.path().string();
    settings.optionsCommand = script(dir, "lpoptions",
                                     "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + d + "/lpoptions.args'\n" +
                                         "printf '" + options + "'");
    settings.command = script(dir, "lp",
                              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + d + "/lp.args'\n" +
                                  "cat > '" + d + "/job'\n" + lpEnd);
  }
};

TEST(TextSpoolerPrinter, SendsTheTextJobWhenTheListingIsComplete) {
  struct Case {
    const char* what;
    std::string queue;
    std::string lpoptions;
    std::string lpoptionsArgs;
    std::string media;  // the last lp arguments before the queue
  };
  // Shell syntax in the queue name reaches both commands as it stands.
  const std::string queue = "office 2; $(touch pwned) `x`";
  const Case cases[] = {
      {"a queue with its own paper", queue, "PageSize/Page Size: Letter *A4\\n", "-p\n" + queue + "\n-l\n", "lpi=6\n"},
      {"a queue without paper", "q", "", "-p\nq\n-l\n", "lpi=6\n-o\nmedia=A4\n"},
      {"the default printer", "", "", "-l\n", "lpi=6\n-o\nmedia=A4\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fakes f(c.lpoptions);
    f.settings.queue = c.queue;
    int error = -1;
    auto printer = TextSpoolerPrinter::open(f.settings, error);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(printer->write("ab\r\n"), 0);
    EXPECT_FALSE(f.dir.exists("lp.args")) << "nothing goes out before the listing is complete";
    EXPECT_EQ(printer->write("cd\r\n\f"), 0);
    EXPECT_EQ(printer->close(), 0);
    EXPECT_EQ(f.dir.read("job"), "ab\ncd\n\f");
    EXPECT_EQ(f.dir.read("lpoptions.args"), c.lpoptionsArgs);
    const std::string dest = c.queue.empty() ? "" : "-d\n" + c.queue + "\n";
    EXPECT_EQ(f.dir.read("lp.args"),
              "-o\ndocument-format=text/plain;charset=utf-8\n-o\ncpi=10\n-o\n" + c.media + dest);
    EXPECT_FALSE(f.dir.exists("pwned"));
  }
}

TEST(TextSpoolerPrinter, TheSpoolersAnswerDecidesTheOutcome) {
  struct Case {
    const char* lpEnd;
    int error;
  };
  const Case cases[] = {
      {"exit 0", 0},
      {"exit 1", err::kDeviceTimeout},  // lp: unknown queue, job refused
      {"exit 127", err::kDeviceFault},
  };
  for (const auto& c : cases) {
    Fakes f("", c.lpEnd);
    int error = 0;
    auto printer = TextSpoolerPrinter::open(f.settings, error);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->write("x\r\n\f"), 0);
    EXPECT_EQ(printer->close(), c.error) << c.lpEnd;
  }
}

TEST(TextSpoolerPrinter, AMissingSpoolerIsADeviceFault) {
  Fakes f("");
  f.settings.command = (f.dir.path() / "no-such-lp").string();
  f.settings.optionsCommand = (f.dir.path() / "no-such-lpoptions").string();
  int error = 0;
  auto printer = TextSpoolerPrinter::open(f.settings, error);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->write("x\r\n\f"), 0);
  EXPECT_EQ(printer->close(), err::kDeviceFault);
}

// One deadline for the question and the job: a question that does not
// end uses it up, and the job is not ready without ever starting.
TEST(TextSpoolerPrinter, OneDeadlineForTheQuestionAndTheJob) {
  Fakes f("");
  f.settings.optionsCommand = script(f.dir, "slow-lpoptions", "exec sleep 30");
  f.settings.patience = std::chrono::milliseconds(300);
  int error = 0;
  auto printer = TextSpoolerPrinter::open(f.settings, error);
  ASSERT_NE(printer, nullptr);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(printer->write("x\r\n\f"), 0);
  EXPECT_EQ(printer->close(), err::kDeviceTimeout);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(TextSpoolerPrinter, AnAbandonedListingSendsNoJob) {
  Fakes f("");
  int error = 0;
  {
    auto printer = TextSpoolerPrinter::open(f.settings, error);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->write("half a listing\r\n"), 0);
    printer->abandon();
  }
  EXPECT_FALSE(f.dir.exists("lp.args"));
  EXPECT_FALSE(f.dir.exists("lpoptions.args"));
}

}  // namespace
}  // namespace trp520

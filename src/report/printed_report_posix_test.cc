#include "report/printed_report.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "datamemory/layout.h"
#include "doubles/memory_printer.h"
#include "platform/error_numbers.h"
#include "platform/posix/device_printer.h"
#include "platform/posix/spooler_printer.h"
#include "report/printer_output.h"
#include "shell/real_printer.h"
#include "synth/synthesizer.h"
#include "tests/support/child_process.h"
#include "tests/support/headless.h"
#include "tests/support/scoped_locale.h"

namespace trp520 {
namespace {

using testing::Headless;
using testing::HeadlessRun;

const std::string kFixtures = std::string(TRP520_SOURCE_DIR) + "/tests/fixtures/report/";

// A file that cannot be opened gives an empty string and no error, so useFixture and expectGolden
// test for an empty text before they go on.
std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Reads a fixture data file straight into the state, as an accepted load
// leaves it (the fixtures carry their configuration, so no menu is asked).
void useFixture(Headless& h, const std::string& file, const std::string& typedName) {
  const std::string text = readFile(kFixtures + file);
  ASSERT_FALSE(text.empty()) << file;
  auto& s = h.state;
  // Blocks that the file does not list keep their cleared words.
  clearDataMemory(s.mem);
  std::size_t pos = text.find("\r\n");
  // The first line holds name, date and time between commas. The stored name is read only to get
  // past it; the state takes typedName instead.
  std::stringstream header(text.substr(0, pos));
  std::string stored;
  std::getline(header, stored, ',');
  std::getline(header, s.memoryDate, ',');
  std::getline(header, s.memoryTime, ',');
  pos += 2;
  // Each round reads one block: line ends and blanks are skipped, then come a decimal block
  // number, one blank and 24 characters for 12 words. The block with more text behind it on its
  // line is the last, and that text is the comment.
  for (;;) {
    while (text[pos] == ' ' || text[pos] == '\r' || text[pos] == '\n') ++pos;
    int k = 0;
    while (std::isdigit(static_cast<unsigned char>(text[pos]))) k = k * 10 + (text[pos++] - '0');
    ++pos;  // the blank after the number
    for (int i = 0; i < 12; ++i, pos += 2)
      s.mem[12 * k + i] = static_cast<Word>(16 * text[pos] + text[pos + 1] - 816);
    const std::size_t end = text.find("\r\n", pos);
    // The line ends right after the 12 words, so there is no comment yet and another block
    // follows.
    if (end == pos) continue;
    for (int j = 0; j < layout::kCommentLength; ++j)
      s.mem[layout::kCommentStart + j] = static_cast<Word>(static_cast<unsigned char>(text[pos + j]));
    break;
  }
  s.currentFileName = typedName;
  s.memoryFileName = typedName;
  s.memoryLoaded = true;
  // These values are derived from the data memory, so they must follow the decoding above;
  // computeReferenceDividers also needs the group set just before it.
  s.channelCount = deriveChannelCount(s.mem);
  s.referenceGroup = isVhfBand(s.mem) ? 5 : 1;
  loadControlValues(s.mem, s.control);
  computeReferenceDividers(s.referenceGroup, s.control);
}

// Prints with no keys: the listing, then the title screen's wait runs out
// and the keys end in the main menu.
HeadlessRun print(Headless& h, MemoryPaper& paper) {
  // Replaces whatever opener the test had set, so a test with its own opener calls h.run directly.
  h.program.openPrinter = memoryPrinterOpener(paper);
  return h.run(Next::PrintedReport);
}

// Splits at CR LF only. What follows the last line end is kept as a final element, even when
// empty: "x\r\n\f" gives "x" and "\f", which is how tests find the form feed with back().
std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
    out.push_back(bytes.substr(from, at - from));
  out.push_back(bytes.substr(from));
  return out;
}

// Makes control and upper-half bytes readable in a failure message, for example ESC as <27>. The
// longest form, <255>, needs six characters with its terminator and fits the buffer.
std::string visible(const std::string& s) {
  std::string v;
  for (unsigned char c : s) {
    if (c >= 32 && c < 127) v.push_back(static_cast<char>(c));
    else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "<%d>", c);
      v += buf;
    }
  }
  return v;
}

// Compares a listing with its golden file line by line, so a difference
// names its line. TRP520_UPDATE_GOLDEN=1 writes the golden file instead;
// review the new file before committing it.
void expectGolden(const std::string& bytes, const std::string& golden) {
  const std::string path = kFixtures + golden;
  if (std::getenv("TRP520_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << bytes;
    return;
  }
  const std::string want = readFile(path);
  ASSERT_FALSE(want.empty()) << "no golden file " << path;
  const auto got = lines(bytes), expected = lines(want);
  // Only the lines both texts have are compared here; a missing or extra tail is caught by the
  // size check that follows.
  for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
    ASSERT_EQ(visible(got[i]), visible(expected[i])) << golden << " line " << i + 1;
  ASSERT_EQ(got.size(), expected.size()) << golden;
  // The visible forms are not unique, since a printed "<27>" looks like an ESC, so the raw bytes
  // have the last word.
  EXPECT_EQ(bytes, want);
}

const char* const kHeading1 = "                                                       Brs Exc TX   TX  Mon Alm";
const char* const kHeading2 = "          Can   Freq RX    Freq TX   CP  RX    CP  TX  Rev Var D/O H/CP D/G Son";
const char* const kHeading3 = "          ---  ---------  --------- --------  -------- --- --- --- ---- --- ---";

// A compressed listing whose long file name pushes "DATA: " to the next
// line, a plain one of a 20-channel set that still holds channels beyond
// its configuration, and one of 99 channels in use (longer than a page).
struct GoldenListing {
  const char* fixture;
  const char* fileName;
  const char* golden;
};
const GoldenListing kGoldenListings[] = {
    {"compressed.dat", "/srv/radio/listagens/frota-municipal/FROTA.DAT", "compressed.prn"},
    {"plain.dat", "B20.DAT", "plain.prn"},
    {"full.dat", "FULL99.DAT", "full.prn"},
};

void expectGoldenListings() {
  for (const auto& c : kGoldenListings) {
    SCOPED_TRACE(c.golden);
    Headless h;
    useFixture(h, c.fixture, c.fileName);
    MemoryPaper paper;
    auto r = print(h, paper);
    EXPECT_EQ(r.stoppedAt, Next::MainMenu);
    expectGolden(paper.bytes, c.golden);
  }
}

TEST(PrintedReport, ListingsMatchTheirGoldenFiles) { expectGoldenListings(); }

// The same bytes on a Brazilian desktop: "0.5 min", "150.0000", never a
// decimal comma.
TEST(PrintedReport, ListingsInTheBrazilianLocaleMatchTheSameGoldenFiles) {
  const auto brazil = testing::brazilianLocale();
  if (!brazil.active()) GTEST_SKIP() << "no Portuguese (Brazil) locale on this system";
  expectGoldenListings();
}

// The data set comes in through the program's own prompt and load here, not through useFixture.
// Both ways must give the same golden listing, which ties the helper's decoding to the real load.
TEST(PrintedReport, FromTheMainMenuWithADataFile) {
  Headless h;
  h.dir.write("B20.DAT", readFile(kFixtures + "plain.dat"));
  h.keys.typeLine("P");
  h.keys.typeLine("B20.DAT");
  MemoryPaper paper;
  h.program.openPrinter = memoryPrinterOpener(paper);
  auto r = h.run(Next::MainMenu);
  EXPECT_EQ(r.stoppedAt, Next::MainMenu);
  EXPECT_TRUE(h.state.memoryLoaded);
  expectGolden(paper.bytes, "plain.prn");
}

TEST(PrintedReport, LayoutOfTheListing) {
  Headless h;
  useFixture(h, "plain.dat", "B20.DAT");
  MemoryPaper paper;
  print(h, paper);
  const auto l = lines(paper.bytes);
  ASSERT_GT(l.size(), 30u);
  EXPECT_EQ(l[0], std::string(26, ' ') + "Radio Movel  TR 520/TR 510");
  EXPECT_EQ(l[1], "");
  // "Arquivo: B20.DAT" is 16 characters long; 31 blanks bring it to 47, so "DATA: " starts in
  // column 48.
  EXPECT_EQ(l[2], "Arquivo: B20.DAT" + std::string(31, ' ') + "DATA: 12-01-2025 HORA: 17:45:00");
  // The comment has 55 characters here and is printed padded to 80.
  EXPECT_EQ(l[3], "Base VHF 20 canais; canais 21 e 98 de um arquivo antigo" + std::string(25, ' '));
  EXPECT_EQ(l[4], "");
  EXPECT_EQ(l[5], "");
  // 17 radio parameter rows (the empty row of the TX-disable timer among
  // them), the last without a line end of its own, then two empty lines.
  EXPECT_EQ(l[6 + 1], "");
  EXPECT_EQ(l[6 + 17], "");
  EXPECT_EQ(l[6 + 18], "");
  // The 17 rows fill l[6] to l[22] and the two empty lines are l[23] and l[24]. That puts the
  // headings at l[25] to l[27] and the first channel at l[28].
  EXPECT_EQ(l[6 + 19], kHeading1);
  EXPECT_EQ(l[6 + 20], kHeading2);
  EXPECT_EQ(l[6 + 21], kHeading3);
  // One line per channel with an RX frequency, 1 to 99 whatever the
  // configuration: 1, 2, 7, 20, 21 and 98; then the form feed alone.
  const std::vector<std::string> channels(l.begin() + 28, l.end() - 1);
  // Must stop the test on any other count, because the loop below uses the same index for the six
  // numbers.
  ASSERT_EQ(channels.size(), 6u);
  const char* numbers[] = {" 1", " 2", " 7", "20", "21", "98"};
  for (std::size_t i = 0; i < channels.size(); ++i) {
    EXPECT_EQ(channels[i].size(), 80u) << channels[i];
    // The first 14 characters are nine underscores, two blanks, the channel number in two places
    // and a blank.
    EXPECT_EQ(channels[i].substr(0, 14), std::string("_________  ") + numbers[i] + " ") << channels[i];
  }
  EXPECT_EQ(l.back(), "\f");
}

TEST(PrintedReport, DateGoesToTheNextLineWhenTheNameReachesItsColumn) {
  struct Case {
    std::size_t nameLength;
    bool nextLine;
  };
  // "Arquivo: " takes 9 columns. A name of 38 ends in column 47, and the date follows at column 48
  // without a blank between; a name of 39 fills column 48 itself, so the date moves down one line.
  for (const Case c : {Case{0, false}, Case{38, false}, Case{39, true}, Case{60, true}}) {
    Headless h;
    useFixture(h, "plain.dat", "");
    h.state.currentFileName = std::string(c.nameLength, 'n');
    MemoryPaper paper;
    print(h, paper);
    const auto l = lines(paper.bytes);
    const std::string date = "DATA: 12-01-2025 HORA: 17:45:00";
    const std::string named = "Arquivo: " + h.state.currentFileName;
    if (c.nextLine) {
      EXPECT_EQ(l[2], named) << c.nameLength;
      EXPECT_EQ(l[3], std::string(47, ' ') + date) << c.nameLength;
    } else {
      // The subtraction is unsigned and holds only because this branch has names of at most 38
      // characters; for 38 it gives no blanks at all.
      EXPECT_EQ(l[2], named + std::string(47 - named.size(), ' ') + date) << c.nameLength;
      EXPECT_EQ(l[3].substr(0, 4), "Base") << c.nameLength;
    }
  }
}

TEST(PrintedReport, ControlBytesOnlyForACommentStartingWithPercent) {
  for (char first : {'%', ' ', '&', '5'}) {
    Headless h;
    useFixture(h, "plain.dat", "B20.DAT");
    // Overwrites the B of "Base VHF", which is why the check further down looks for "%ase VHF".
    h.state.mem[layout::kCommentStart] = first;
    MemoryPaper paper;
    print(h, paper);
    const std::string& b = paper.bytes;
    if (first == '%') {
      EXPECT_EQ(b.substr(0, kCompressedStart.size()), kCompressedStart);
      EXPECT_EQ(b.substr(kCompressedStart.size(), 26), std::string(26, ' '));
      // The closing control bytes come after the form feed, so the three characters before them
      // are the last line end and the form feed.
      EXPECT_EQ(b.substr(b.size() - kCompressedEnd.size() - 3), "\r\n\f" + std::string(kCompressedEnd));
      EXPECT_NE(b.find("\r\n%ase VHF"), std::string::npos) << "the % is printed with the comment";
    } else {
      EXPECT_EQ(b.substr(0, 26), std::string(26, ' ')) << first;
      EXPECT_EQ(b.substr(b.size() - 3), "\r\n\f") << first;
      EXPECT_EQ(b.find('\x1b'), std::string::npos) << first;
    }
  }
}

TEST(PrintedReport, NoChannelInUsePrintsTheHeadingsAndTheFormFeed) {
  Headless h;
  useFixture(h, "plain.dat", "B20.DAT");
  // Goes to 99 and not to the channel count, because the listing looks at channels beyond the
  // configuration too. With both words at 255 the RX frequency decodes to 0, and the listing skips
  // the channel.
  for (int k = 1; k <= 99; ++k) {
    h.state.mem[layout::rxBase(k)] = 255;
    h.state.mem[layout::rxBase(k) + 1] = 255;
  }
  MemoryPaper paper;
  print(h, paper);
  const std::string tail = std::string(kHeading3) + "\r\n\f";
  ASSERT_GE(paper.bytes.size(), tail.size());
  EXPECT_EQ(paper.bytes.substr(paper.bytes.size() - tail.size()), tail);
}

TEST(PrintedReport, ShowsWhatItPrintsAndUsesThePrinterForms) {
  Headless h;
  useFixture(h, "plain.dat", "B20.DAT");
  MemoryPaper paper;
  std::string shown;
  bool onPrinter = false;
  // The hook gets the number of the write, counted from 1, and returns the error for it, 0 for
  // none. It is the place to look at the program while it prints: after the run the output device
  // is the screen again.
  paper.writeError = [&](int n) {
    if (n == 1) onPrinter = h.program.out->isPrinter();
    shown = h.dump();  // as the last write leaves it
    return 0;
  };
  auto r = print(h, paper);
  EXPECT_TRUE(onPrinter);
  EXPECT_NE(shown.find("12|                       ... Imprimindo [B20.DAT] ...\n"), std::string::npos) << shown;
  // Row numbers, blanks and bars belong to the dump itself, so the first other character must be
  // the first dot of the message.
  EXPECT_EQ(shown.find_first_not_of(" |0123456789\n"), shown.find("..."))
      << "nothing else on the screen: " << shown;
  EXPECT_EQ(r.stoppedAt, Next::MainMenu);
  EXPECT_EQ(h.state.memoryFileName, "B20.DAT");
  EXPECT_EQ(paper.opens, 1);
  EXPECT_EQ(paper.closes, 1);
  EXPECT_FALSE(paper.open);
  EXPECT_EQ(h.program.out, &h.program.screenOut);
  EXPECT_EQ(h.keys.beeps(), 0);
}

TEST(PrintedReport, ChannelWithoutTxHasItsTxSignallingCleared) {
  Headless h;
  useFixture(h, "plain.dat", "B20.DAT");
  auto& m = h.state.mem;
  ASSERT_NE(m[12 * 2 + 4], 0);  // mode 10, TX D/O and TX H/CP stored without a TX frequency
  ASSERT_NE(m[12 * 2 + 5], 0);
  // 128 is bit 7 alone, so channel 98 shows that this bit is cleared even with no mode stored. It
  // also lies beyond the 20 configured channels and is still changed by the listing.
  ASSERT_EQ(m[12 * 98 + 4], 128);
  MemoryPaper paper;
  print(h, paper);
  for (int k : {2, 98}) {
    EXPECT_EQ(m[12 * k + 4] & 0x0f, 0) << k;      // CP mode
    // The mask 0xb0 leaves out bit 6, whose value is not checked here.
    EXPECT_EQ(m[12 * k + 4] & 0xb0, 0) << k;      // bits 4, 5 and 7
    EXPECT_EQ(m[12 * k + 5], 0) << k;             // code word
  }
  const auto l = lines(paper.bytes);
  ASSERT_GT(l.size(), 29u);
  // Channel lines start at l[28] with channel 1, so channel 2 is the next one. The offsets below
  // count from 0.
  const std::string ch2 = l[29];
  ASSERT_EQ(ch2.substr(9, 5), "   2 ");
  EXPECT_EQ(ch2.substr(25, 10), "    0.0000");  // TX
  EXPECT_EQ(ch2.substr(46, 5), " N/D ");        // TX mode
  EXPECT_EQ(ch2.substr(52, 3), "N/D");          // TX code
  EXPECT_EQ(ch2.substr(56, 3), "N/D");          // burst reverse
  EXPECT_EQ(ch2.substr(64, 3), "N/D");          // TX D/O
  EXPECT_EQ(ch2.substr(68, 3), "N/D");          // TX H/CP
  EXPECT_EQ(ch2.substr(73, 3), "N/D");          // monitor
}

TEST(PrintedReport, ChangesTheDataMemoryAsDrawingTheScreensDoes) {
  const std::pair<const char*, const char*> fixtures[] = {{"compressed.dat", "FROTA.DAT"}, {"plain.dat", "B20.DAT"}};
  for (auto [file, name] : fixtures) {
    Headless printed;
    useFixture(printed, file, name);
    // A copy from before the run, needed because printing changes the memory. It shows that
    // something was forced at all, and later which channels were in use at the start.
    const DataMemory before = printed.state.mem;
    MemoryPaper paper;
    print(printed, paper);
    ASSERT_NE(printed.state.mem, before) << file << ": the fixture forces no value";

    // The radio parameters, then "P" through every channel of the
    // configuration up to the header screen.
    Headless drawn;
    useFixture(drawn, file, name);
    // One key leaves the radio parameters and one more leaves each channel, so a set of 20
    // channels takes 21 keys to reach the header screen.
    drawn.keys.type(std::string(static_cast<std::size_t>(drawn.state.channelCount) + 1, 'P'));
    EXPECT_EQ(drawn.run(Next::RadioParameters).stoppedAt, Next::HeaderScreen) << file;

    for (int i = 0; i < layout::kHeaderWords; ++i)
      EXPECT_EQ(printed.state.mem[i], drawn.state.mem[i]) << file << " word " << i;
    // Stops at the channel count because the drawn run never shows the channels beyond it, while
    // the listing may change those as well.
    for (int k = 1; k <= drawn.state.channelCount; ++k) {
      if (!layout::channelInUse(before, k)) continue;  // only the screens touch unused channels
      for (int i = layout::channelBase(k); i < layout::channelBase(k) + 12; ++i)
        EXPECT_EQ(printed.state.mem[i], drawn.state.mem[i]) << file << " channel " << k << " word " << i;
    }
  }
}

TEST(PrintedReport, ForcedValuesOfTheRemoteVariant) {
  Headless h;
  useFixture(h, "compressed.dat", "FROTA.DAT");
  MemoryPaper paper;
  print(h, paper);
  const auto& m = h.state.mem;
  EXPECT_EQ(m[2], 0);                   // TX-disable timer row printed
  EXPECT_EQ(m[8], 81);                  // P1 scan key, P2 exclusion key
  // Tests two bits at once: bit 5 must be clear and bit 4 set.
  EXPECT_EQ(m[4] & 0x30, 0x10);         // no group scan, APF beep bit set
  // Word i of channel k is m[12 * k + i], so this is word 22, and the two checks for channel 5
  // read words 64 and 65.
  EXPECT_EQ(m[12 * 1 + 10] & 0x60, 0);  // channel 1: monitor and alarm bits cleared
  EXPECT_EQ(m[12 * 5 + 4], 0);          // channel 5 has no TX: its TX word emptied
  EXPECT_EQ(m[12 * 5 + 5], 0);
}

TEST(PrintedReport, PrinterNotReadyShowsTheMessageAndGivesTheScreenBack) {
  struct Case {
    const char* what;
    std::function<void(Headless&, MemoryPaper&, const std::string&)> arrange;
    std::size_t printedAtLeast;  // bytes that stay printed
  };
  // Writes a shell script that stands for the spooler command and opens a SpoolerPrinter on it.
  // The settings are captured by value because the opener runs after this helper has returned.
  auto fakeLp = [](Headless& h, const std::string& body) {
    h.dir.write("lp", "#!/bin/sh\n" + body + "\n");
    ::chmod((h.dir.path() / "lp").c_str(), 0755);
    SpoolerPrinter::Settings s;
    s.command = (h.dir.path() / "lp").string();
    h.program.openPrinter = [s](int& error) -> std::unique_ptr<PrinterSink> {
      return SpoolerPrinter::open(s, error);
    };
  };
  const Case cases[] = {
      {"open: time-out", [](Headless& h, MemoryPaper& p, const std::string&) {
         p.openError = err::kDeviceTimeout;
         h.program.openPrinter = memoryPrinterOpener(p);
       }, 0},
      {"open: fault", [](Headless& h, MemoryPaper& p, const std::string&) {
         p.openError = err::kDeviceFault;
         h.program.openPrinter = memoryPrinterOpener(p);
       }, 0},
      {"a path in a missing directory", [](Headless& h, MemoryPaper&, const std::string&) {
         h.program.openPrinter =
             realPrinterOpener(parsePrinterDestination((h.dir.path() / "none" / "out.prn").string()));
       }, 0},
      {"spooler refuses the job", [&](Headless& h, MemoryPaper&, const std::string&) {
         // The script reads the whole job before it fails, so its refusal shows only in the exit
         // status, after the last byte was taken.
         fakeLp(h, "cat > /dev/null; exit 1");
       }, 0},
      {"spooler gone at once", [&](Headless& h, MemoryPaper&, const std::string&) {
         fakeLp(h, "exit 1");
       }, 0},
      {"write 20 times out", [](Headless& h, MemoryPaper& p, const std::string&) {
         // The writes before number 20 succeed, so 19 pieces stay on the paper.
         p.writeError = [](int n) { return n >= 20 ? err::kDeviceTimeout : 0; };
         h.program.openPrinter = memoryPrinterOpener(p);
       }, 19},
      {"spooler ends mid-listing", [&](Headless& h, MemoryPaper&, const std::string&) {
         // Takes 200 bytes and then kills itself, so the spooler ends by a signal in the middle of
         // the job and not with an exit status.
         fakeLp(h, "head -c 200 > /dev/null; kill -9 $$");
       }, 0},
      {"printer device unplugged after opening", [](Headless& h, MemoryPaper&, const std::string&) {
         // A pseudo-terminal as the printer's node; its other side closes
         // once the printer is open, and the node disappears.
         h.program.openPrinter = [](int& error) -> std::unique_ptr<PrinterSink> {
           // If no pseudo-terminal can be had, error stays 0. printedReport then reports a null
           // sink as kDeviceFault, and the case still ends in the same message.
           const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
           if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return nullptr;
           // The order matters: the name is asked for while the master is open, and the printer is
           // opened before the master closes, so that the loss comes after a successful open.
           auto sink = DevicePrinter::open(::ptsname(master), error);
           ::close(master);
           return sink;
         };
       }, 0},
      {"a device that takes no more (/dev/full)", [](Headless& h, MemoryPaper&, const std::string&) {
         // Opening this device works and writing to it fails for lack of space, so the error
         // cannot come from the open.
         h.program.openPrinter = realPrinterOpener(parsePrinterDestination("/dev/full"));
       }, 0},
      {"close faults", [](Headless& h, MemoryPaper& p, const std::string&) {
         // The whole listing has been written before the close fails, hence the 40 pieces that
         // must be there.
         p.closeError = err::kDeviceFault;
         h.program.openPrinter = memoryPrinterOpener(p);
       }, 40},
  };
  for (const auto& c : cases) {
    // Stopped in the wait: the message is on the screen, the printer is
    // closed and the screen is the output device again.
    {
      Headless h;
      useFixture(h, "plain.dat", "B20.DAT");
      MemoryPaper paper;
      c.arrange(h, paper, c.what);
      // No key is typed, so the run stops in the wait below the message, still inside the printing
      // step.
      auto r = h.run(Next::PrintedReport);
      EXPECT_TRUE(r.keysExhausted) << c.what;
      EXPECT_EQ(r.stoppedAt, Next::PrintedReport) << c.what;
      EXPECT_EQ(h.at(16, 29, 30), "? A impressora nao esta pronta") << c.what << "\n" << h.dump();
      EXPECT_TRUE(h.shows("Opcao ignorada, digitar qualquer tecla para continuar")) << c.what;
      EXPECT_EQ(h.keys.beeps(), 1) << c.what;
      EXPECT_EQ(h.program.out, &h.program.screenOut) << c.what;
      EXPECT_FALSE(paper.open) << c.what;
      // Cases with another kind of printer never open the paper; both counts are then 0 and the
      // paper checks say nothing about them.
      EXPECT_EQ(paper.closes, paper.opens) << c.what;
      EXPECT_GE(paper.pieces.size(), c.printedAtLeast) << c.what;
    }
    // A key: the title screen, then the main menu.
    {
      Headless h;
      useFixture(h, "plain.dat", "B20.DAT");
      MemoryPaper paper;
      c.arrange(h, paper, c.what);
      // The one key answers the wait after the message; the title screen then has to run out by
      // itself, which the number of keyboard polls below shows.
      h.keys.type(" ");
      auto r = h.run(Next::PrintedReport);
      EXPECT_EQ(r.stoppedAt, Next::MainMenu) << c.what;
      EXPECT_GE(h.keys.polls(), 30000) << "the title screen's wait ran: " << c.what;
      EXPECT_EQ(h.at(5, 33, 14), "Menu Principal") << c.what;
      EXPECT_EQ(h.program.out, &h.program.screenOut) << c.what;
      EXPECT_EQ(h.state.currentFileName, "B20.DAT") << c.what;
    }
  }
}

// A listing file on a full file system: the printer is not ready, and the
// previous listing stays whole under its name (nothing half-written).
TEST(PrintedReport, ListingFileOnAFullDiskIsNotReadyAndKeepsTheOldListing) {
  Headless h;
  useFixture(h, "plain.dat", "B20.DAT");
  // The child returns what it saw as one string: the message, the listing's content and the name
  // of any other file left behind. The parent compares it in one step, and a text starting with
  // "skip:" means the small file system could not be set up.
  const std::string result = testing::inChild([&] {
    if (std::string skip = testing::mountSmallFileSystem(h.dir.path(), 16); !skip.empty()) return skip;
    // Written after the mount, which would hide an earlier file, and before the disk is filled,
    // while there is still room for it.
    h.dir.write("listing.prn", "OLD LISTING");
    testing::fillUp(h.dir.path());
    h.program.openPrinter = realPrinterOpener(parsePrinterDestination((h.dir.path() / "listing.prn").string()));
    h.run(Next::PrintedReport);
    std::string out = h.at(16, 29, 30) + "|" + h.dir.read("listing.prn");
    for (const auto& e : std::filesystem::directory_iterator(h.dir.path()))
      if (e.path().filename() != "listing.prn" && e.path().filename() != "FILL") out += "|" + e.path().filename().string();
    return out;
  });
  if (result.starts_with("skip:")) GTEST_SKIP() << result;
  EXPECT_EQ(result, "? A impressora nao esta pronta|OLD LISTING");
}

// The break key in the middle of a listing into a file (it ends the
// printer's wait and the program): the listing is abandoned, so the
// previous listing stays whole under its name and nothing is left beside.
TEST(PrintedReport, TheBreakKeyInAListingFileKeepsTheOldListing) {
  // The file's printer; the break key comes at the write numbered `at`.
  class BreakingSink final : public PrinterSink {
   public:
    BreakingSink(std::unique_ptr<PrinterSink> file, int at) : file_(std::move(file)), at_(at) {}
    int write(std::string_view bytes) override {
      // Throws before passing the bytes on, so with 30 the file has received 29 writes. The
      // exception leaves printedReport without close(), and the destructor of PrinterSession calls
      // abandon() instead.
      if (++writes_ == at_) throw BreakRequested{0};
      return file_->write(bytes);
    }
    int close() override { return file_->close(); }
    // Must be passed on, since this call is what tells the file's printer to drop the unfinished
    // listing.
    void abandon() override { file_->abandon(); }

   private:
    std::unique_ptr<PrinterSink> file_;
    int at_;
    int writes_ = 0;
  };
  Headless h;
  useFixture(h, "plain.dat", "B20.DAT");
  h.dir.write("listing.prn", "OLD LISTING");
  const auto open = realPrinterOpener(parsePrinterDestination((h.dir.path() / "listing.prn").string()));
  h.program.openPrinter = [&](int& error) -> std::unique_ptr<PrinterSink> {
    auto file = open(error);
    if (!file) return nullptr;
    return std::make_unique<BreakingSink>(std::move(file), 30);
  };
  const HeadlessRun r = h.run(Next::PrintedReport);
  EXPECT_TRUE(r.broke);
  EXPECT_EQ(h.dir.read("listing.prn"), "OLD LISTING");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(h.dir.path())) names.push_back(e.path().filename());
  // The exact list of names also catches a temporary file left beside the listing.
  EXPECT_EQ(names, std::vector<std::string>{"listing.prn"});
}

TEST(PrintedReport, FailedWriteIsSkippedAndTheListingGoesOn) {
  Headless h;
  useFixture(h, "plain.dat", "B20.DAT");
  MemoryPaper whole;
  print(h, whole);
  // Makes 40 a valid write number that differs from the last one in the list below.
  ASSERT_GT(whole.pieces.size(), 40u);
  for (int failing : {1, 4, 40, static_cast<int>(whole.pieces.size())}) {
    Headless k;
    useFixture(k, "plain.dat", "B20.DAT");
    MemoryPaper paper;
    paper.writeError = [failing](int n) { return n == failing ? err::kDeviceIo : 0; };
    auto r = print(k, paper);
    std::vector<std::string> expected = whole.pieces;
    // Writes count from 1 and pieces from 0: when write 4 fails, the piece at index 3 is missing
    // and the others stay in order.
    expected.erase(expected.begin() + failing - 1);
    EXPECT_EQ(paper.pieces, expected) << failing;
    EXPECT_EQ(r.stoppedAt, Next::MainMenu) << failing;
    EXPECT_EQ(k.keys.beeps(), 0) << failing;
    EXPECT_EQ(paper.closes, 1) << failing;
  }
}

TEST(PrintedReport, CloseWithAnIoErrorIsIgnored) {
  Headless h;
  useFixture(h, "plain.dat", "B20.DAT");
  MemoryPaper paper;
  // Unlike kDeviceFault at the close, this error brings no message and no beep, and the run goes
  // on to the main menu.
  paper.closeError = err::kDeviceIo;
  auto r = print(h, paper);
  EXPECT_EQ(r.stoppedAt, Next::MainMenu);
  EXPECT_EQ(h.keys.beeps(), 0);
}

TEST(PrintedReport, OutOfPaperIsReportedAndStillClosesThePrinter) {
  Headless h;
  useFixture(h, "plain.dat", "B20.DAT");
  MemoryPaper paper;
  paper.writeError = [](int n) { return n == 30 ? err::kOutOfPaper : 0; };
  auto r = print(h, paper);  // stops in the key wait after the report
  EXPECT_TRUE(r.keysExhausted);
  // 27 is the error number and 410 the location of a write of the listing.
  EXPECT_EQ(h.reportedError(), "Erro 27 na linha 410");
  EXPECT_FALSE(paper.open);
  // The listing does not get to its own close here; the session's destructor gives the printer up,
  // and the paper counts that as its one close.
  EXPECT_EQ(paper.closes, 1);
  EXPECT_EQ(h.program.out, &h.program.screenOut);
}

}  // namespace
}  // namespace trp520

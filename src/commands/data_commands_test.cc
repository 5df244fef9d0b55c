// show, diff, export and import run as "trp520 CMD ..." would run them,
// over data files in a temporary directory.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <sstream>
#include <streambuf>

#include "codec/cp437.h"
#include "datamemory/data_file.h"
#include "datamemory/layout.h"
#include "dataset/cp_signalling.h"
#include "dataset/data_set_comparison.h"
#include "dataset/loading.h"
#include "report/printed_report.h"
#include "synth/synthesizer.h"
#include "tests/support/command_harness.h"
#include "tests/support/report_fixtures.h"

namespace trp520::commands {
namespace {

using layout::rxBase;
using layout::txBase;
using testing::CommandHarness;

std::string fixtureBytes(const std::string& name) { return testing::reportFixture(name); }

// A failed read is reported with EXPECT because ASSERT would need a function that returns nothing;
// the test is then marked failed but goes on with whatever the memory holds.
DataMemory imageOf(const std::string& bytes) {
  DataMemory m;
  clearDataMemory(m);
  EXPECT_EQ(readDataFile(bytes, m).error, 0);
  return m;
}

// A data file of `m` as "G" writes it.
std::string dataFile(const DataMemory& m, const std::string& name) {
  return writeDataFile(m, name, "12-01-2025", "17:45:00");
}

// The printed listing as plain text: no control bytes, no form feed, LF
// line ends, UTF-8.
std::string plainListing(std::string prn) {
  if (prn.starts_with(kCompressedStart)) prn.erase(0, kCompressedStart.size());
  if (prn.ends_with(kCompressedEnd)) prn.erase(prn.size() - kCompressedEnd.size());
  std::string out;
  for (std::size_t from = 0; from < prn.size();) {
    // The last line may have no CR LF: it then runs to the end of the text and gets no LF either,
    // so the plain text ends just as the printed one does.
    std::size_t end = prn.find("\r\n", from);
    if (end == std::string::npos) end = prn.size();
    std::string line = prn.substr(from, end - from);
    std::erase(line, '\f');
    out += cp437::toUtf8(line) + (end < prn.size() ? "\n" : "");
    // Steps over CR LF. After a last line without one this lands past the end, which the loop's
    // condition takes as the end.
    from = end + 2;
  }
  return out;
}

// The line end at the front closes the error message, so that kTry with the command's name and
// "--help'." after it gives both lines that usageError writes.
const std::string kTry = "\nTry 'trp520 ";

TEST(DataCommands, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The words after an option that takes a value are not operands: "import --base A.DAT -o B.DAT"
  // has none and so lacks IN. When several operands are missing they are named together, as in
  // "missing A and B".
  const Case cases[] = {
      {{"show"}, "trp520 show: missing FILE" + kTry + "show --help'.\n"},
      {{"show", "A.DAT", "B.DAT"}, "trp520 show: unexpected argument: B.DAT" + kTry + "show --help'.\n"},
      {{"show", "--word", "A.DAT"}, "trp520 show: unknown option: --word" + kTry + "show --help'.\n"},
      {{"diff"}, "trp520 diff: missing A and B" + kTry + "diff --help'.\n"},
      {{"diff", "A.DAT"}, "trp520 diff: missing B" + kTry + "diff --help'.\n"},
      {{"diff", "A.DAT", "B.DAT", "C.DAT"}, "trp520 diff: unexpected argument: C.DAT" + kTry + "diff --help'.\n"},
      {{"export"}, "trp520 export: missing FILE" + kTry + "export --help'.\n"},
      {{"export", "A.DAT", "--dialect", "pt"}, "trp520 export: unknown dialect: pt (br or en)" + kTry + "export --help'.\n"},
      {{"export", "A.DAT", "-o"}, "trp520 export: option -o needs a value" + kTry + "export --help'.\n"},
      {{"import", "--base", "A.DAT", "-o", "B.DAT"}, "trp520 import: missing IN" + kTry + "import --help'.\n"},
      {{"import", "A.csv", "--base", "A.DAT"}, "trp520 import: missing -o OUT" + kTry + "import --help'.\n"},
      {{"import", "A.csv", "B.csv", "--base=A.DAT", "-o", "B.DAT"},
       "trp520 import: unexpected argument: B.csv" + kTry + "import --help'.\n"},
      {{"export", "A.DAT", "--all", "--dialect", "en"},
       "trp520 export: --dialect is for the CSV table, not --all" + kTry + "export --help'.\n"},
      {{"new", "--band", "uhf", "--channels", "20"}, "trp520 new: missing -o FILE" + kTry + "new --help'.\n"},
      {{"new", "-o", "A.DAT", "--channels", "20"}, "trp520 new: missing --band uhf|vhf|ns" + kTry + "new --help'.\n"},
      {{"new", "-o", "A.DAT", "--band", "uhf"}, "trp520 new: missing --channels 2|8|20|99" + kTry + "new --help'.\n"},
      {{"new", "-o", "A.DAT", "--band", "450", "--channels", "20"},
       "trp520 new: unknown band: 450 (uhf, vhf or ns)" + kTry + "new --help'.\n"},
      {{"new", "-o", "A.DAT", "--band", "uhf", "--channels", "10"},
       "trp520 new: unknown configuration: 10 channels (2, 8, 20 or 99)" + kTry + "new --help'.\n"},
      {{"new", "-o", "A.DAT", "--band", "vhf", "--channels", "8", "--remote"},
       "trp520 new: a remote radio has 20 or 99 channels, not 8" + kTry + "new --help'.\n"},
      {{"new", "A.DAT", "--band", "vhf", "--channels", "8"}, "trp520 new: unexpected argument: A.DAT" + kTry + "new --help'.\n"},
      {{"get"}, "trp520 get: missing FILE" + kTry + "get --help'.\n"},
      {{"set", "A.DAT"}, "trp520 set: missing KEY=VALUE..." + kTry + "set --help'.\n"},
      {{"set", "A.DAT", "bip_tecla", "sim"}, "trp520 set: not KEY=VALUE: bip_tecla" + kTry + "set --help'.\n"},
      {{"set", "A.DAT", "=sim"}, "trp520 set: not KEY=VALUE: =sim" + kTry + "set --help'.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    // No data file is put in the directory, so these errors have to come before a file is opened:
    // a command that went for A.DAT first would complain of the file instead.
    CommandHarness h;
    const auto r = h.run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(DataCommands, EveryCommandHasItsHelp) {
  for (const char* name : {"show", "diff", "new", "get", "set", "export", "import"}) {
    for (const char* option : {"--help", "-h"}) {
      CommandHarness h;
      const auto r = h.run({name, option});
      EXPECT_EQ(r.status, 0) << name;
      EXPECT_TRUE(r.out.starts_with("Usage: trp520 " + std::string(name))) << r.out;
      // commandHelp adds no such heading by itself, so the words must stand in the command's own
      // texts; a command whose details say nothing of its exit statuses fails here.
      EXPECT_NE(r.out.find("Exit status"), std::string::npos) << name;
      EXPECT_EQ(r.err, "");
    }
  }
}

// The listing of "P" without what only a printer needs.
TEST(DataCommands, ShowWritesTheListingAsPlainText) {
  struct Case {
    const char* fixture;
    std::string name;  // as it was printed
  };
  const Case cases[] = {
      {"plain", "B20.DAT"},
      {"full", "FULL99.DAT"},
      // The printed name is absolute; a relative one of the same length
      // keeps every column.
      {"compressed", "srv/radio/listagens/frota-municipal/FROTA.DATX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    CommandHarness h;
    // For a plain name the parent is the temporary directory itself, which exists, and nothing is
    // made; only the long name needs its directories.
    std::filesystem::create_directories((h.dir.path() / c.name).parent_path());
    h.dir.write(c.name, fixtureBytes(std::string(c.fixture) + ".dat"));
    // The .dat and .prn of one name belong together: the listing expected is the printed one,
    // stripped by plainListing, so a new data fixture needs a new print as well.
    std::string golden = plainListing(fixtureBytes(std::string(c.fixture) + ".prn"));
    if (std::string(c.fixture) == "compressed") {
      const std::string printed = "/srv/radio/listagens/frota-municipal/FROTA.DAT";
      // The printed name loses its leading slash and the file's name has an X more, so the lengths
      // agree. If the name were not in the listing, find would give npos and replace would throw,
      // which fails the test too.
      golden.replace(golden.find(printed), printed.size(), c.name);
    }
    const auto r = h.run({"show", c.name});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, golden);
  }
}

// Reads the output line by line and compares it with the words of the same file loaded directly,
// so the numbers expected are taken from the fixture and not written out here.
TEST(DataCommands, ShowWordsGivesEveryRecord) {
  CommandHarness h;
  h.dir.write("B20.DAT", fixtureBytes("plain.dat"));
  const auto r = h.run({"show", "--words", "B20.DAT"});
  EXPECT_EQ(r.status, 0);
  const DataMemory m = imageOf(fixtureBytes("plain.dat"));
  std::istringstream lines(r.out);
  std::string line;
  std::vector<std::string> got;
  while (std::getline(lines, line)) got.push_back(line);
  // The date, the header record, channels 1, 2, 7, 20, 21 and 98, the comment.
  ASSERT_EQ(got.size(), 9u) << r.out;
  EXPECT_EQ(got[0], "data 12-01-2025  hora 17:45:00");
  std::string header = " 0 (   0-  11):";
  // Each number is set to the right in four columns: 7 gets three blanks before it, 42 two and 128
  // one.
  for (int i = 0; i < 12; ++i) header += (m[i] < 10 ? "   " : m[i] < 100 ? "  " : " ") + std::to_string(m[i]);
  EXPECT_EQ(got[1], header);
  // A record has twelve words and begins at twelve times its number: channel 98 starts at 98 * 12
  // = 1176 and ends at 1187, as record 0 covers 0 to 11.
  EXPECT_TRUE(got[7].starts_with("98 (1176-1187):")) << got[7];
  // The comment is shown with its trailing blanks, filling all 80 places from 1200 to 1279, where
  // diff shows it without them.
  EXPECT_EQ(got[8], "comentario (1200-1279): \"Base VHF 20 canais; canais 21 e 98 de um arquivo antigo"
                    "                         \"");
}

// What "E" refuses, every command refuses, with the screens' reason.
TEST(DataCommands, UnusableFilesAreRefusedAsTheLoadRefusesThem) {
  DataMemory otherVariant = imageOf(fixtureBytes("plain.dat"));
  // The low four bits of this word hold the variant, 6 or 7 in the files that roundTripFiles
  // makes. The mask keeps the configuration above them, so that the variant alone is the reason
  // for the refusal.
  otherVariant[3] = static_cast<Word>((otherVariant[3] & ~15) | 3);
  DataMemory noConfiguration = imageOf(fixtureBytes("plain.dat"));
  // A known variant with none of the configuration bits 16, 32, 64 and 128, so the file passes as
  // this program's but tells no number of channels.
  noConfiguration[3] = 6;
  struct Case {
    const char* what;
    std::string bytes;  // of A.DAT; none: no such file
    std::string reason;
  };
  // Each reason is only the beginning of the message. "A.DAT: Erro " leaves the number and text of
  // the error open, while a reason that ends in a line end fixes the whole line.
  const Case cases[] = {
      {"no file", "", "A.DAT: arquivo nao existe"},
      {"no data file", "isto nao e um arquivo de dados\r\n", "A.DAT: Erro "},
      {"another variant", dataFile(otherVariant, "A.DAT"), "A.DAT: ARQUIVO INCOMPATIVEL COM O PROGRAMA TRP520\n"},
      {"no configuration", dataFile(noConfiguration, "A.DAT"), "A.DAT: arquivo sem configuracao de canais"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    struct Run {
      std::vector<std::string> args;
      int status;
    };
    // diff gives 2 for a file it cannot use, because its 1 already means that the files differ;
    // the other commands give 1.
    const Run runs[] = {
        {{"show", "A.DAT"}, 1},
        {{"diff", "A.DAT", "B.DAT"}, 2},
        {{"export", "A.DAT", "-o", "A.csv"}, 1},
        {{"import", "A.csv", "--base", "A.DAT", "-o", "C.DAT"}, 1},
    };
    for (const auto& run : runs) {
      // show lists a file without configuration as a radio gave it (a
      // backup): ProgramCommand.ABackupIsProgrammedBackExactlyAsRead.
      if (c.bytes == dataFile(noConfiguration, "A.DAT") && run.args[0] == "show") continue;
      CommandHarness h;
      if (!c.bytes.empty()) h.dir.write("A.DAT", c.bytes);
      h.dir.write("B.DAT", fixtureBytes("plain.dat"));
      // A table of two columns and no rows: what import says must be about its base, A.DAT, and
      // not about this file.
      h.dir.write("A.csv", "Canal;Freq RX\r\n");
      const auto r = h.run(run.args);
      EXPECT_EQ(r.status, run.status) << run.args[0];
      EXPECT_EQ(r.out, "");
      const std::string start = "trp520 " + run.args[0] + ": " + c.reason;
      EXPECT_EQ(r.err.substr(0, start.size()), start) << r.err;
      // The first line end must be the last character, so a reason is never followed by a second
      // line, such as the hint of a usage error.
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
      EXPECT_FALSE(h.dir.exists("C.DAT"));
    }
  }
}

// Sets one frequency through the program's own encoder. dataSetOf gives the control and reference
// group that encodeFrequency needs for this memory, and the memory is copied back only when the
// frequency is accepted: a failed ASSERT returns from this helper, leaving `m` as it was, and the
// test goes on, marked as failed.
void encode(DataMemory& m, int index, double mhz) {
  DataSetState data = dataSetOf(m);
  ASSERT_TRUE(encodeFrequency(data.mem, data.control, data.referenceGroup, index, mhz).accepted) << mhz;
  m = data.mem;
}

// Pairs of files that differ in one field each: one line, status 1.
TEST(DataCommands, DiffTellsTheOneChangedField) {
  struct Case {
    const char* what;
    std::function<void(DataMemory&)> change;
    std::string out;
  };
  // The changes to words 0 and 2 must stay untold, for they carry no setting. A CP mode and its
  // code count as one field, so taking the mode away gives one line and not two. A frequency in
  // channel 3, empty before, is told as the channel coming into use, not as a change of its
  // fields.
  const Case cases[] = {
      {"nothing", [](DataMemory&) {}, ""},
      {"words without meaning", [](DataMemory& m) { m[0] = 1; m[2] = 9; }, ""},
      {"RX frequency", [](DataMemory& m) { encode(m, rxBase(1), 150.0125); }, "canal 1: Freq RX 150.0000 -> 150.0125\n"},
      {"TX frequency", [](DataMemory& m) { encode(m, txBase(7), 148.5125); }, "canal 7: Freq TX 148.5000 -> 148.5125\n"},
      {"CP code", [](DataMemory& m) { ASSERT_TRUE(cp::encodeCpCode(m, 7, Direction::Rx, 1, 12)); },
       "canal 7: CP RX CP 038 -> CP 012\n"},
      {"CP mode", [](DataMemory& m) { cp::changeCpMode(m, 7, Direction::Rx, 0); }, "canal 7: CP RX CP 038 -> nenhum\n"},
      {"an option", [](DataMemory& m) { layout::setBit(m, txBase(20) + 4, 5, 0); }, "canal 20: TX H/CP sim -> nao\n"},
      {"a radio parameter", [](DataMemory& m) { layout::setBit(m, 9, 7, 0); }, "Bip tecla: sim -> nao\n"},
      {"the comment", [](DataMemory& m) { layout::setComment(m, "Base VHF"); },
       "comentario: \"Base VHF 20 canais; canais 21 e 98 de um arquivo antigo\" -> \"Base VHF\"\n"},
      {"a channel in one only", [](DataMemory& m) { encode(m, rxBase(3), 150.5); }, "canal 3: vazio -> em uso\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandHarness h;
    // Starting from the same bytes as A.DAT makes the case's change the one difference in the
    // settings.
    DataMemory b = imageOf(fixtureBytes("plain.dat"));
    c.change(b);
    h.dir.write("A.DAT", fixtureBytes("plain.dat"));
    // The file carries its own name in its first line, here B.DAT; the case "nothing" shows that
    // diff does not count that as a difference.
    h.dir.write("B.DAT", dataFile(b, "B.DAT"));
    const auto r = h.run({"diff", "A.DAT", "B.DAT"});
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    // The status follows the output: 0 when nothing is told, 1 when there is a difference.
    EXPECT_EQ(r.status, c.out.empty() ? 0 : 1);
  }
}

// One fixture is exported in turn to standard output, to a file, in the other dialect and to a
// directory that is not there. The first result serves as the measure for the second.
TEST(DataCommands, ExportWritesTheTable) {
  CommandHarness h;
  h.dir.write("B20.DAT", fixtureBytes("plain.dat"));
  const auto toStdout = h.run({"export", "B20.DAT"});
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_TRUE(toStdout.out.starts_with("Canal;Freq RX;Freq TX;Modo CP RX;")) << toStdout.out;
  EXPECT_NE(toStdout.out.find("\r\n7;148,5000;148,5000;CP;038;Ext+ com CPD;023;"), std::string::npos);
  // Channels 21 and 98 are in use in the file, beyond its 20 channels.
  EXPECT_EQ(toStdout.err,
            "trp520 export: B20.DAT: canais 21, 98 alem da configuracao de 20 canais ficam fora da tabela\n");

  // The options stand around the operand and in both forms, with "=" and as a word of their own.
  // Since the file must equal the first output, this also pins "br" as the dialect used when none
  // is given.
  const auto toFile = h.run({"export", "--output=B20.csv", "B20.DAT", "--dialect", "br"});
  EXPECT_EQ(toFile.status, 0);
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(h.dir.read("B20.csv"), toStdout.out);

  const auto en = h.run({"export", "B20.DAT", "--dialect=en", "-o", "B20.csv"});
  EXPECT_EQ(en.status, 0);
  // In this dialect commas part the cells and a point marks the decimals; the names of the modes
  // stay as they are.
  EXPECT_NE(h.dir.read("B20.csv").find("\r\n7,148.5000,148.5000,CP,038,Ext+ com CPD,023,"), std::string::npos);

  const auto noDirectory = h.run({"export", "B20.DAT", "-o", "NADA/B20.csv"});
  EXPECT_EQ(noDirectory.status, 1);
  // Only the end is compared, because the notice about channels 21 and 98 may come before it on
  // the same output.
  EXPECT_TRUE(noDirectory.err.ends_with("trp520 export: NADA/B20.csv: Erro 76 na linha 251: Arquivo nao gravado: o diretorio indicado nao existe.\n"))
      << noDirectory.err;
}

// Every data file the tests have: new ones of each band, configuration
// and variant, the fixtures, one with all 99 channels in use.
std::vector<std::pair<std::string, std::string>> roundTripFiles() {
  std::vector<std::pair<std::string, std::string>> files = {{"plain", fixtureBytes("plain.dat")},
                                                            {"compressed", fixtureBytes("compressed.dat")},
                                                            {"full99", fixtureBytes("full.dat")}};
  DataMemory full = imageOf(fixtureBytes("compressed.dat"));
  for (int k = 1; k <= 99; ++k) {
    // The steps use both tuning grids: channel 1 receives at 450.00625 MHz, on the 6.25 kHz grid
    // only, and channel 4 at 450.0250, which is on the 5 kHz grid as well. Receive and transmit
    // differ on every channel, so a table that swapped them would be noticed.
    encode(full, rxBase(k), 450.0 + 0.00625 * k);
    encode(full, txBase(k), 460.0 + 0.0125 * k);
    // Every mode the screen steps through.
    const int mode = std::array{0, 1, 2, 3, 4, 5, 9, 10, 11, 13, 14, 15}[k % 12];
    cp::selectCpMode(full, k, Direction::Tx, mode);
    // Mode 0 is no CP at all and has no code. For the others k % 8 gives a single digit from 0 to
    // 7, which is a valid code also in the modes whose digits are octal.
    if (mode != 0) {
      EXPECT_TRUE(cp::encodeCpCode(full, k, Direction::Tx, mode, k % 8));
    }
  }
  files.emplace_back("full", dataFile(full, "FULL.DAT"));
  // The four configurations, each in both variants, give eight files. Word 3 is the sum of the two
  // values, so 16 and 6 appear as "new 22" in a failure.
  for (int configuration : {16, 32, 64, 128}) {
    for (int variant : {6, 7}) {
      DataMemory m = imageOf(fixtureBytes("plain.dat"));
      clearDataMemory(m);
      newDataMemoryDefaults(m);
      m[3] = static_cast<Word>(configuration + variant);
      m[10] = imageOf(fixtureBytes("plain.dat"))[10];
      m[11] = imageOf(fixtureBytes("plain.dat"))[11];
      // This comes last, after words 3, 10 and 11 are in place, since encode works out its control
      // values from the memory as it stands at that moment.
      encode(m, rxBase(1), 150.0);
      files.emplace_back("new " + std::to_string(configuration + variant), dataFile(m, "NOVO.DAT"));
    }
  }
  return files;
}

// Export, then import over the file itself: every word that means
// something is as it was, and so is every synthesizer word.
TEST(DataCommands, ExportThenImportGivesTheSameDataFile) {
  for (const auto& [what, bytes] : roundTripFiles()) {
    for (const char* dialect : {"br", "en"}) {
      SCOPED_TRACE(what + " " + dialect);
      CommandHarness h;
      h.dir.write("A.DAT", bytes);
      ASSERT_EQ(h.run({"export", "A.DAT", "--dialect", dialect, "-o", "A.csv"}).status, 0);
      // The base is the exported file itself: the radio's parameters and the comment are not in
      // the table and have to come from there, or the comparison below would find them changed.
      const auto r = h.run({"import", "A.csv", "--base", "A.DAT", "-o", "B.DAT"});
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.out + r.err, "");
      DataMemory a = imageOf(bytes);
      const DataMemory b = imageOf(h.dir.read("B.DAT"));
      EXPECT_EQ(compareDataMemories(a, b), std::vector<Difference>{});
      // compareDataMemories looks at settings, so the words themselves are compared as well: two
      // sets of synthesizer words could stand for one frequency. Sides without a frequency are
      // passed over, as are channels beyond the configuration, which the table does not hold.
      for (int k = 1; k <= deriveChannelCount(a); ++k)
        for (int base : {rxBase(k), txBase(k)})
          if (a[base] != layout::kNoFrequency) {
            for (int i = 0; i < 4; ++i) EXPECT_EQ(b[base + i], a[base + i]) << "channel " << k;
          }
      const auto d = h.run({"diff", "A.DAT", "B.DAT"});
      EXPECT_EQ(d.status, 0) << d.out;
      // The new file has its own name and the time of the harness's clock, not those of the file
      // it was based on.
      EXPECT_TRUE(h.dir.read("B.DAT").starts_with("B.DAT,12-22-2026,14:30:05\r\n"));
    }
  }
}

// The table comes in with commas, decimal points and bare LF line ends, and no option says so:
// import has to tell the dialect from the text itself.
TEST(DataCommands, ImportReadsStandardInput) {
  CommandHarness h;
  h.dir.write("B20.DAT", fixtureBytes("plain.dat"));
  h.input =
      "Canal,Freq RX,Freq TX,Modo CP RX,Codigo CP RX,Modo CP TX,Codigo CP TX,Brst rev TX,Excl canal varr,"
      "TX D/O,TX H/CP,Des monitor Mic/FG,Alarme Externo\n5,151.0000,156.0125,,,,,,,,,,\n";
  const auto r = h.run({"import", "-", "--base", "B20.DAT", "-o", "NOVO.DAT"});
  ASSERT_EQ(r.status, 0) << r.err;
  h.dir.write("OLD.DAT", fixtureBytes("plain.dat"));
  const auto d = h.run({"diff", "OLD.DAT", "NOVO.DAT"});
  // The table replaces the channels rather than adding to them: 1, 2, 7 and 20 are not in it and
  // become empty. Channels 21 and 98, in use beyond the configuration of 20, are not told as
  // changed.
  EXPECT_EQ(d.out,
            "canal 1: em uso -> vazio\ncanal 2: em uso -> vazio\ncanal 5: vazio -> em uso\n"
            "canal 7: em uso -> vazio\ncanal 20: em uso -> vazio\n");
}

// A table with any problem: each told by line and column, and nothing
// written (a file of that name stays as it was).
TEST(DataCommands, ImportOfABadTableWritesNothing) {
  const std::string header =
      "Canal;Freq RX;Freq TX;Modo CP RX;Codigo CP RX;Modo CP TX;Codigo CP TX;Brst rev TX;Excl canal varr;"
      "TX D/O;TX H/CP;Des monitor Mic/FG;Alarme Externo\r\n";
  const std::string ok = "1;150,0000;155,0000;CP;1;CP;1;sim;nao;nao;nao;nao;nao\r\n";
  const std::string n = "trp520 import: IN.csv: linha ";
  const std::string notWritten1 = "trp520 import: B.DAT: nao gravado (1 erro)\n";
  struct Case {
    const char* what;
    std::string csv;
    std::string err;
  };
  // The file with three bad channels shows that reading goes on after a problem and that the count
  // at the end covers them all. The binary case gives its length, 10, because its text holds zero
  // bytes at which a plain C string would end.
  const Case cases[] = {
      {"an open quote", header + ok + "2;\"150,0125;155,0000;CP;1;CP;1;sim;nao;nao;nao;nao;nao\r\n",
       n + "3, coluna Freq RX: aspas sem fechamento (o resto do arquivo ficou dentro do campo)\n" + notWritten1},
      {"the other decimal mark", header + "2;150.0125;;;;;;;;;;;\r\n",
       n + "2, coluna Freq RX: 150.0125: marca decimal errada, este arquivo usa virgula (150,0125)\n" + notWritten1},
      {"off the grid", header + "2;150,0000;155,0020;;;;;;;;;;\r\n",
       n + "2, coluna Freq TX: 155,0020 nao esta na grade de 5 kHz nem de 6,25 kHz\n" + notWritten1},
      {"out of the bands", header + "2;100,0000;;;;;;;;;;;\r\n",
       n + "2, coluna Freq RX: 100,0000 fora das faixas de UHF (400 a 514 MHz) e VHF (128 a 176 MHz)\n" + notWritten1},
      {"channels 0, 100 and 21", header + "0;150,0000;;;;;;;;;;;\r\n100;150,0000;;;;;;;;;;;\r\n21;150,0000;;;;;;;;;;;\r\n",
       n + "2, coluna Canal: 0: canal fora de 1 a 99\n" + n + "3, coluna Canal: 100: canal fora de 1 a 99\n" + n +
           "4, coluna Canal: 21: canal alem da configuracao de 20 canais\ntrp520 import: B.DAT: nao gravado (3 erros)\n"},
      {"an unknown CP mode", header + "1;150,0000;155,0000;DCS;1;;;;;;;;\r\n",
       n + "2, coluna Modo CP RX: DCS nao e um modo CP (----, CP, CPD, CPDI, Ext+, Ext-, Ext+ com CP, Ext+ com CPD, "
           "Ext+ com CPDI, Ext- com CP, Ext- com CPD, Ext- com CPDI)\n" + notWritten1},
      {"a code outside its mode", header + "1;150,0000;155,0000;CPD;778;;;;;;;;\r\n",
       n + "2, coluna Codigo CP RX: 778 nao e um codigo CPD (000 a 777, cada digito de 0 a 7)\n" + notWritten1},
      {"a duplicated channel", header + ok + ok, n + "3, coluna Canal: 1: canal repetido (ja na linha 2)\n" + notWritten1},
      {"an empty file", "", n + "1: arquivo vazio, sem a linha de cabecalho (Canal;Freq RX;Freq TX;...)\n" + notWritten1},
      {"a binary file", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10),
       n + "1: arquivo binario, nao e texto CSV\n" + notWritten1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Run without and with a file already at the output's name, since a refused import must
    // neither create that file nor touch it.
    for (bool existing : {false, true}) {
      CommandHarness h;
      h.dir.write("A.DAT", fixtureBytes("plain.dat"));
      h.dir.write("IN.csv", c.csv);
      if (existing) h.dir.write("B.DAT", "o arquivo anterior");
      const auto r = h.run({"import", "IN.csv", "--base", "A.DAT", "-o", "B.DAT"});
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, c.err);
      if (existing) {
        EXPECT_EQ(h.dir.read("B.DAT"), "o arquivo anterior");
      } else {
        EXPECT_FALSE(h.dir.exists("B.DAT"));
      }
      // Counts the directory's entries, A.DAT and IN.csv and perhaps the earlier B.DAT, so a
      // temporary file left behind by the refused import would be found.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.dir.path()), {}), existing ? 3 : 2);
    }
  }
}

const std::string kTableHeader =
    "Canal;Freq RX;Freq TX;Modo CP RX;Codigo CP RX;Modo CP TX;Codigo CP TX;Brst rev TX;Excl canal varr;"
    "TX D/O;TX H/CP;Des monitor Mic/FG;Alarme Externo\r\n";

// The rows of channels first..last of the 20-channel VHF base, each on its
// own frequency.
std::string channelRows(int first, int last) {
  std::string rows;
  // The leading 1 of the sum keeps the zeros and is then cut off: channel 3 gives 10750, hence
  // "0750" and 150,0750. This works while 250 * k stays below 10000, that is up to channel 39.
  for (int k = first; k <= last; ++k) rows += std::to_string(k) + ";150," + std::to_string(10000 + 250 * k).substr(1) + ";;;;;;;;;;;\r\n";
  return rows;
}

// Standard input that goes on and on: `piece` again and again, up to
// `limit` bytes, counting what the command took.
class LongInput : public std::streambuf {
 public:
  // `piece` must not be empty, or filling a block in underflow would never end.
  LongInput(std::string start, std::string piece, std::size_t limit)
      : start_(std::move(start)), piece_(std::move(piece)), limit_(limit) {}
  std::size_t taken() const { return taken_; }

 private:
  int_type underflow() override {
    // Tested before a block is made, so the total may pass the limit by part of a block. Ending at
    // all keeps a command that reads everything from running forever: the test fails instead.
    if (taken_ >= limit_) return traits_type::eof();
    buffer_ = taken_ == 0 ? start_ : "";
    while (buffer_.size() < 65536) buffer_ += piece_;
    // Counts what was handed over, not what was used of it, so the figure may be up to a block
    // ahead of the reader.
    taken_ += buffer_.size();
    // The stream reads straight from buffer_, which therefore stays unchanged until the next
    // underflow.
    setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
    // The conversion keeps a byte of 0xFF from being taken for the end of the input.
    return traits_type::to_int_type(buffer_[0]);
  }
  std::string start_, piece_, buffer_;
  std::size_t limit_, taken_ = 0;
};

// A table is taken whole or not at all: one past the bounds (a mebibyte,
// ten thousand lines) is refused with one line, from a file as from
// standard input, and nothing is written; blank rows within the bounds are
// passed over, and the channels after them are taken.
TEST(DataCommands, ImportTakesTheWholeTableOrNone) {
  // Empty rows as a spreadsheet writes them, wide (fewer than ten thousand
  // lines in a mebibyte).
  const std::string blankRow = std::string(114, ';') + "\r\n";
  // A row has 116 bytes, so 9500 of them make 1,102,000, more than the 1,048,576 of a mebibyte, in
  // fewer than ten thousand lines: only the bound on bytes can refuse this table.
  std::string blankRows;
  for (int i = 0; i < 9500; ++i) blankRows += blankRow;  // 1.1 MB
  // A table just past a mebibyte, its RX frequency the last column, whose
  // last row straddles 1 MiB + 8 KiB: a reader that takes the first
  // mebibyte and the piece of 8 KiB it ends in stores 150,5 for channel
  // 20's 150,5250, a whole row.
  const std::size_t cut = (1u << 20) + 8192;
  std::string cutInside =
      "Canal;Freq TX;Modo CP RX;Codigo CP RX;Modo CP TX;Codigo CP TX;Brst rev TX;Excl canal varr;"
      "TX D/O;TX H/CP;Des monitor Mic/FG;Alarme Externo;Freq RX\r\n";
  for (int k = 1; k <= 19; ++k) cutInside += std::to_string(k) + ";;;;;;;;;;;;150,5000\r\n";
  while (cutInside.size() + 2 * blankRow.size() < cut) cutInside += blankRow;
  // Fills up so that the next row starts 19 bytes before the cut: "20", twelve semicolons and
  // "150,5" are 19 characters. The loop above stops with at least 117 bytes to go, so the
  // subtraction cannot fall below zero.
  cutInside += std::string(cut - 21 - cutInside.size(), ';') + "\r\n";
  cutInside += "20;;;;;;;;;;;;150,5250\r\n";
  // Makes sure the table is built as meant; if the cut fell elsewhere, the case would pass without
  // testing a row cut in two.
  EXPECT_EQ(cutInside.substr(cut - 19, 19), "20;;;;;;;;;;;;150,5");
  std::string longRows;
  for (int i = 0; i < 8000; ++i) longRows += blankRow;  // 0.9 MB
  std::string manyLines = kTableHeader + channelRows(1, 5);
  // Two bytes a line make some 20 kB, far below a mebibyte, so here only the bound on lines can
  // refuse.
  for (int i = 0; i < 10000; ++i) manyLines += "\r\n";
  const std::string tooLarge = "mais de 1 MiB: nao e uma tabela de canais (uma de 99 canais tem uns 10 kB)";
  const std::string tooLong = "mais de 10000 linhas: nao e uma tabela de canais (o cabecalho e ate 99 canais)";
  struct Case {
    const char* what;
    std::string csv;
    std::string problem;  // none: imported, channels 1 to 20 in use
  };
  const Case cases[] = {
      {"blank rows in the middle, past a mebibyte", kTableHeader + channelRows(1, 10) + blankRows + channelRows(11, 20),
       tooLarge},
      {"a mebibyte that ends inside a frequency", cutInside, tooLarge},
      {"ten thousand lines and more", manyLines, tooLong},
      {"long blank rows within the bounds", kTableHeader + channelRows(1, 10) + longRows + channelRows(11, 20), ""},
  };
  for (const auto& c : cases) {
    // The same bytes come once as a file and once as standard input, and the outcome must differ
    // only in the name that the message gives the source.
    for (const std::string in : {"IN.csv", "-"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + in);
      CommandHarness h;
      h.dir.write("A.DAT", fixtureBytes("plain.dat"));
      if (in == "-") h.input = c.csv; else h.dir.write(in, c.csv);
      const auto r = h.run({"import", in, "--base", "A.DAT", "-o", "B.DAT"});
      EXPECT_EQ(r.out, "");
      if (c.problem.empty()) {
        ASSERT_EQ(r.status, 0) << r.err.substr(0, 500);
        EXPECT_EQ(r.err, "");
        const DataMemory b = imageOf(h.dir.read("B.DAT"));
        // Of these twenty the base has only 1, 2, 7 and 20 in use, so the others can come from
        // nowhere but the table, and 11 to 19 only from rows after the blank ones.
        for (int k = 1; k <= 20; ++k) EXPECT_NE(b[rxBase(k)], layout::kNoFrequency) << "channel " << k;
        continue;
      }
      const std::string name = in == "-" ? "entrada padrao" : in;
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "trp520 import: " + name + ": " + c.problem + "\ntrp520 import: B.DAT: nao gravado (1 erro)\n");
      EXPECT_FALSE(h.dir.exists("B.DAT"));
    }
  }
}

// Standard input is read only as far as it can still be a channel table:
// a first line that is no header, or a header followed by more than the
// bounds, ends the reading there, whatever follows.
TEST(DataCommands, ImportStopsReadingWhatCanBeNoTable) {
  // 64 MiB, far more than either bound lets in but still finite, so that a command which reads on
  // to the end fails the check on what was taken.
  const std::size_t endless = 64u << 20;
  struct Case {
    const char* what;
    std::string start, piece;
    std::string problem;
  };
  const Case cases[] = {
      {"a first line that is no header", "", "x;y;z\r\n",
       "linha 1: a primeira linha deve ser o cabecalho (Canal;Freq RX;Freq TX;...)"},
      {"a header, then endless blank lines", kTableHeader, "\r\n",
       "mais de 10000 linhas: nao e uma tabela de canais (o cabecalho e ate 99 canais)"},
      {"a header, then one endless line", kTableHeader, ";;;;;;;;",
       "mais de 1 MiB: nao e uma tabela de canais (uma de 99 canais tem uns 10 kB)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandHarness h;
    h.dir.write("A.DAT", fixtureBytes("plain.dat"));
    // Declared here so that it outlives the run: the harness is given only a pointer to it.
    LongInput input(c.start, c.piece, endless);
    h.inputBuffer = &input;
    const auto r = h.run({"import", "-", "--base", "A.DAT", "-o", "B.DAT"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "trp520 import: entrada padrao: " + c.problem + "\ntrp520 import: B.DAT: nao gravado (1 erro)\n");
    // Allows the mebibyte itself and one more block, for input is handed over in blocks of 65536
    // bytes, rounded up to a whole piece, with `start` in front of the first.
    EXPECT_LE(input.taken(), (1u << 20) + 65536 + c.start.size() + c.piece.size());
    EXPECT_FALSE(h.dir.exists("B.DAT"));
  }
}

// Thousands of bad rows: a screenful of them told, then how many more.
TEST(DataCommands, ImportTellsAScreenfulOfProblemsAndCountsTheRest) {
  struct Case {
    int badRows;
    int told;
  };
  // Twenty is the last number told in full and 21 the first that needs the line with the rest.
  // 5000 rows stay within the bounds on lines and bytes, so the rows themselves are the only
  // problem.
  const Case cases[] = {{20, 20}, {21, 20}, {5000, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.badRows);
    CommandHarness h;
    h.dir.write("A.DAT", fixtureBytes("plain.dat"));
    std::string csv = kTableHeader;
    for (int i = 0; i < c.badRows; ++i) csv += "0;150,0000;;;;;;;;;;;\r\n";
    h.dir.write("IN.csv", csv);
    const auto r = h.run({"import", "IN.csv", "--base", "A.DAT", "-o", "B.DAT"});
    EXPECT_EQ(r.status, 1);
    std::string want;
    for (int i = 0; i < c.told; ++i)
      want += "trp520 import: IN.csv: linha " + std::to_string(i + 2) + ", coluna Canal: 0: canal fora de 1 a 99\n";
    if (c.badRows > c.told)
      want += "trp520 import: IN.csv: mais " + std::to_string(c.badRows - c.told) + " erros nao listados\n";
    // The closing line counts all the problems, also those that were not listed.
    want += "trp520 import: B.DAT: nao gravado (" + std::to_string(c.badRows) + " erros)\n";
    EXPECT_EQ(r.err, want);
  }
}

// What a table holds reaches the terminal escaped: an escape sequence,
// a bell, a line end inside a quoted cell and the other control
// characters cannot clear the screen, retitle the window or split a
// problem over two lines.
TEST(DataCommands, ImportShowsTheTablesTextEscaped) {
  struct Case {
    const char* what;
    std::string csv;
    std::string err;
  };
  const std::string n = "trp520 import: IN.csv: linha ";
  const std::string notWritten1 = "trp520 import: B.DAT: nao gravado (1 erro)\n";
  const Case cases[] = {
      {"an escape sequence and a bell", kTableHeader + "2;\"\x1b]0;titulo\x07\x1b[2J\";;;;;;;;;;;\r\n",
       n + "2, coluna Freq RX: \\x1b]0;titulo\\x07\\x1b[2J nao e uma frequencia em MHz\n" + notWritten1},
      {"a line end in a quoted cell", kTableHeader + "2;\"150,0\n125\";;;;;;;;;;;\r\n",
       n + "2, coluna Freq RX: 150,0\\n125 nao e uma frequencia em MHz\n" + notWritten1},
      {"a carriage return, a vertical tab and DEL", kTableHeader + "2;150,0000;;\"C\rP\v\x7f\";;;;;;;;;\r\n",
       n + "2, coluna Modo CP RX: C\\rP\\x0b\\x7f nao e um modo CP (----, CP, CPD, CPDI, Ext+, Ext-, Ext+ com CP, "
           "Ext+ com CPD, Ext+ com CPDI, Ext- com CP, Ext- com CPD, Ext- com CPDI)\n" + notWritten1},
      {"a C1 control and a right-to-left override in a header cell",
       "Canal;Freq RX;Freq TX;Modo CP RX;Codigo CP RX;Modo CP TX;Codigo CP TX;Brst rev TX;Excl canal varr;"
       "TX D/O;TX H/CP;Des monitor Mic/FG;Alarme Externo;\xc2\x9b" "2J\xe2\x80\xae" "x\r\n",
       n + "1, coluna \\u009b2J\\u202ex: coluna desconhecida (as colunas: Canal, Freq RX, Freq TX, Modo CP RX, "
           "Codigo CP RX, Modo CP TX, Codigo CP TX, Brst rev TX, Excl canal varr, TX D/O, TX H/CP, "
           "Des monitor Mic/FG, Alarme Externo)\n" + notWritten1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandHarness h;
    h.dir.write("A.DAT", fixtureBytes("plain.dat"));
    h.dir.write("IN.csv", c.csv);
    const auto r = h.run({"import", "IN.csv", "--base", "A.DAT", "-o", "B.DAT"});
    EXPECT_EQ(r.status, 1);
    // The whole text is compared, so a raw control byte that slipped through anywhere in the
    // message would fail the case.
    EXPECT_EQ(r.err, c.err);
  }
}

}  // namespace
}  // namespace trp520::commands

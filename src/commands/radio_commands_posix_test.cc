// trp520 read and trp520 program against the simulated radio on a real
// pseudo-terminal, in-process: what the radio and the files hold after
// each run, the exit statuses, the progress output and the fleet's lines.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <random>

#include "commands/progress_text.h"
#include "commands/radio_labels.h"
#include "datamemory/csv.h"
#include "datamemory/data_file.h"
#include "datamemory/layout.h"
#include "platform/error_numbers.h"
#include "platform/posix/posix_serial_port.h"
#include "platform/terminal.h"
#include "radiolink/exchange.h"
#include "tests/support/child_process.h"
#include "tests/support/command_harness.h"
#include "tests/support/radio_line.h"

namespace trp520::commands {
namespace {

using testing::CommandHarness;
using testing::CommandResult;
using testing::RadioLine;

// A data set as a data file keeps it exactly: channels 1..`channels` in
// use with words of every value, the others emptied, a printable comment.
DataMemory dataSet(unsigned seed, int channels = 99, int variant = 6) {
  std::mt19937 rng(seed);
  DataMemory m;
  clearDataMemory(m);
  for (int i = 0; i < 12; ++i) m[i] = static_cast<Word>(rng() % 256);
  // Set after the random fill, so these hold whatever the seed. The 128 has to be there: the same
  // word holding only the variant, as in SEMCFG.DAT below, is refused as naming no channel
  // configuration.
  m[layout::kVariantConfig] = static_cast<Word>(128 + variant);
  m[layout::kOscPrescaler] = 49;
  m[layout::kIfMultiplier] = 18;
  // Channel k takes the twelve words from 12 * k, so channel 99 ends at word 1199; the words 0 to
  // 11 filled above belong to no channel.
  for (int k = 1; k <= channels; ++k)
    for (int j = 0; j < 12; ++j) m[12 * k + j] = static_cast<Word>(rng() % 255);  // never 255: in use
  std::string comment;
  for (int j = 0; j < 80; ++j) comment += static_cast<char>(' ' + rng() % 95);
  layout::setComment(m, comment);
  return m;
}

DataMemory blankRadio() {
  DataMemory m;
  clearDataMemory(m);
  return m;
}

// Starts from emptied words, so that those the file does not set compare as empty. EXPECT rather
// than ASSERT, which cannot return from a function with a result: a bad file is reported and the
// test goes on.
DataMemory loadFile(const std::string& bytes) {
  DataMemory m;
  clearDataMemory(m);
  EXPECT_EQ(readDataFile(bytes, m).error, 0);
  return m;
}

// A harness whose port is `line`, with the backups folder in its directory.
void wire(CommandHarness& h, RadioLine& line) {
  // The lambda holds `line` by reference, so the line must outlive every run of the harness; the
  // tests declare it before the harness, so it is also destroyed after it.
  h.openSerial = [&line](const std::string& d, int& e, std::string& why) { return line.open(d, e, why); };
  h.environment["XDG_STATE_HOME"] = (h.dir.path() / "state").string();
  h.environment["HOME"] = "/nonexistent";
}

std::vector<SimulatedRadio> blankRadios(int n) {
  std::vector<SimulatedRadio> radios;
  for (int i = 0; i < n; ++i) radios.emplace_back(SimulatedRadioSettings{}, blankRadio());
  return radios;
}

// A fleet of three blank radios taken one after another on one line (the
// next after `gap` when the one before is taken away), and a harness
// wired to it with FROTA.DAT holding `m`.
struct Fleet {
  explicit Fleet(const DataMemory& m, std::chrono::milliseconds gap = {}) : series(blankRadios(3), false, gap) {
    wire(h, line);
    h.dir.write("FROTA.DAT", writeDataFile(m, "FROTA.DAT", "05-06-2007", "08:09:10"));
  }
  RadioSeries series;
  RadioLine line{series, &series};
  CommandHarness h;
};

// The folder may not exist when no copy was made, and that counts as no files. Sorted because
// directory_iterator promises no order.
std::vector<std::filesystem::path> backups(const CommandHarness& h) {
  std::vector<std::filesystem::path> files;
  const auto folder = h.dir.path() / "state" / "trp520" / "backups";
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Reads in binary, so the CR LF line ends stay as written. A file that cannot be opened gives an
// empty string, left to the caller's checks.
std::string slurp(const std::filesystem::path& p) {
  std::string s;
  if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    std::fclose(f);
  }
  return s;
}

// Each of `said` is in `err`, in this order.
void expectSaidInOrder(const std::string& err, const std::vector<std::string>& said) {
  std::size_t at = 0;
  for (const auto& s : said) {
    const auto found = err.find(s, at);
    EXPECT_NE(found, std::string::npos) << "[" << s << "] in:\n" << err;
    if (found != std::string::npos) at = found + s.size();
  }
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST(ReadCommand, TheRadiosImageGoesIntoTheFileAndTheBackupsFolder) {
  const DataMemory image = dataSet(1);
  SimulatedRadio radio({}, image);
  RadioLine line(radio);
  CommandHarness h;
  wire(h, line);
  const CommandResult r = h.run({"read", "--port", "/dev/ttyUSB7", "-o", "LIDO.DAT"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(line.lastDevice, "/dev/ttyUSB7");
  const std::string file = h.dir.read("LIDO.DAT");
  EXPECT_EQ(file.substr(0, 30), "LIDO.DAT,12-22-2026,14:30:05\r\n");
  EXPECT_EQ(loadFile(file), image);
  const auto copies = backups(h);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].filename(), "2026-12-22_14-30-05-01.dat");
  EXPECT_EQ(loadFile(slurp(copies[0])), image);
  EXPECT_NE(r.err.find("copia do radio lido: " + copies[0].string() + "\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  line.stop();
  EXPECT_EQ(radio.eeprom(), image);  // a read changes nothing in the radio
}

TEST(ReadCommand, NoBackupKeepsNoCopy) {
  SimulatedRadio radio({}, dataSet(2));
  RadioLine line(radio);
  CommandHarness h;
  wire(h, line);
  EXPECT_EQ(h.run({"read", "--no-backup", "-o", "LIDO.DAT"}).status, 0);
  EXPECT_TRUE(backups(h).empty());
  EXPECT_EQ(line.lastDevice, "/dev/ttyS0");
}

TEST(ReadCommand, ABackupThatCannotBeWrittenIsSaidAndTheFileIsWrittenAllTheSame) {
  const DataMemory image = dataSet(3);
  SimulatedRadio radio({}, image);
  RadioLine line(radio);
  CommandHarness h;
  wire(h, line);
  // A plain file in the folder's path makes creating the folder fail for any user, root included,
  // which permissions would not.
  h.dir.write("state", "a file where the state directory should be");
  const CommandResult r = h.run({"read", "-o", "LIDO.DAT"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("trp520 read: copia do radio lido nao gravada em "), std::string::npos) << r.err;
  EXPECT_EQ(loadFile(h.dir.read("LIDO.DAT")), image);
}

TEST(ProgramCommand, TheRadioHoldsExactlyTheFile) {
  struct Case {
    char answer;  // the radio's model: its variant code goes into word 3
    int variant;
  };
  // The file says variant 6 both times, so the second radio, which answers '7', shows whether the
  // word is taken from the radio's answer and not from the file.
  for (const Case c : {Case{'J', 6}, Case{'7', 7}}) {
    const DataMemory m = dataSet(4, 99, 6);
    SimulatedRadioSettings s;
    s.answer = c.answer;
    SimulatedRadio radio(s, blankRadio());
    RadioLine line(radio);
    CommandHarness h;
    wire(h, line);
    h.dir.write("FROTA.DAT", writeDataFile(m, "FROTA.DAT", "05-06-2007", "08:09:10"));
    const CommandResult r = h.run({"program", "FROTA.DAT", "--port=/dev/ttyUSB0"});
    ASSERT_EQ(r.status, 0) << r.err;
    line.stop();
    DataMemory expected = m;
    layout::set(expected, layout::kVariant, c.variant);
    EXPECT_EQ(radio.eeprom(), expected);
    EXPECT_EQ(radio.counts().last, SimulatedRadio::Outcome::Programmed);
    EXPECT_TRUE(backups(h).empty());  // nothing was read
  }
}

// plain.dat: VHF, standard radio, 20 channels (1, 2 without TX, 7 and 20
// in use, 3 empty, and 98 beyond the configuration).
std::string fixtureFile(const std::string& name) {
  return slurp(std::filesystem::path(TRP520_SOURCE_DIR) / "tests/fixtures/report" / name);
}

TEST(ProgramCommand, VerifyNamesTheFieldARadioAlteredAndOnlyMeaningfulWordsCount) {
  struct Case {
    const char* what;
    std::optional<int> alteredByte;  // stored one higher than sent
    int status;
    std::string out;
  };
  // Each row alters one stored byte at most, so a failing check has just one difference to print.
  // Channel 3 is empty: its first receive word decides between empty and in use, so a change there
  // counts, while one in its transmit half means nothing. The frequency row moves by 64 for a
  // single step in that byte, 172.9875 to 236.9875.
  const Case cases[] = {
      {"a good radio", std::nullopt, 0, ""},
      {"a channel's CP word", layout::rxBase(7) + 4, 1, "canal 7: CP RX CP 038 -> CPD 046\n"},
      {"a channel's frequency", layout::txBase(20) + 1, 1, "canal 20: Freq TX 172.9875 -> 236.9875\n"},
      {"an empty channel's receive frequency", layout::rxBase(3), 1, "canal 3: vazio -> em uso\n"},
      {"an empty channel's transmit half", layout::txBase(3) + 2, 0, ""},
      {"a channel beyond the configuration", layout::rxBase(98) + 4, 0, ""},
  };
  const DataMemory sent = loadFile(fixtureFile("plain.dat"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SimulatedRadioSettings s;
    s.alteredByte = c.alteredByte;
    SimulatedRadio radio(s, blankRadio());
    RadioLine line(radio);
    CommandHarness h;
    wire(h, line);
    h.dir.write("FROTA.DAT", fixtureFile("plain.dat"));
    const CommandResult r = h.run({"program", "--verify", "FROTA.DAT"});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
    // The read-back is kept like any read, as a data file keeps it (with
    // no words of an empty channel).
    const auto copies = backups(h);
    ASSERT_EQ(copies.size(), 1u);
    line.stop();
    EXPECT_EQ(loadFile(slurp(copies[0])), loadFile(writeDataFile(radio.eeprom(), "X", "12-22-2026", "14:30:05")));
    // Shows that the alteration did reach the radio, also in the rows where the command finds no
    // difference; without it those would pass with no fault at all.
    EXPECT_EQ(radio.eeprom() == sent, !c.alteredByte);
    EXPECT_EQ(line.opens, 2);  // programmed, then read back
    const std::string verdict = c.status == 0 ? "trp520 program: conferido: o radio tem os dados de FROTA.DAT\n"
                                              : "trp520 program: o radio nao tem os dados de FROTA.DAT: 1 diferenca\n";
    EXPECT_NE(r.err.find(verdict), std::string::npos) << r.err;
  }
}

TEST(ProgramCommand, ASeriesLogsTheFaultyRadioAsFailedAndGoesOn) {
  SimulatedRadioSettings letter;
  letter.recordFault = SimulatedRadioSettings::Fault{1, 128, 'C'};
  SimulatedRadioSettings drop;
  drop.hangUpAfter = 1500;
  SimulatedRadioSettings silent;
  silent.silentAfter = 1500;
  struct Case {
    const char* what;
    SimulatedRadioSettings fault;
    bool verify;
    const char* failure;
  };
  const Case cases[] = {
      {"an error letter", letter, false, "falhou: Erro de comunicacao"},
      {"a dropped line", drop, false, "falhou: cabo desconectado"},
      {"a radio that falls silent", silent, false, "falhou: o radio parou de responder"},
      {"an error letter, with --verify", letter, true, "falhou: Erro de comunicacao"},
      {"a dropped line, with --verify", drop, true, "falhou: cabo desconectado"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DataMemory m = dataSet(6);
    std::vector<SimulatedRadio> radios;
    for (int i = 0; i < 3; ++i) radios.emplace_back(i == 1 ? c.fault : SimulatedRadioSettings{}, blankRadio());
    RadioSeries series(std::move(radios), c.verify);
    RadioLine line(series, &series);
    CommandHarness h;
    wire(h, line);
    h.dir.write("FROTA.DAT", writeDataFile(m, "FROTA.DAT", "05-06-2007", "08:09:10"));
    h.dir.write("frota.log", "an earlier run\n");
    h.input = "\n\n\n";  // three radios, then the end of the input
    std::vector<std::string> args = {"program", "FROTA.DAT", "--repeat", "--port", "/dev/ttyUSB0", "--log",
                                     "frota.log", "--timeout", "0.5"};
    if (c.verify) args.push_back("--verify");
    const CommandResult r = h.run(args);
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string check = c.verify ? "conferido" : "-";
    const std::string good = "2026-12-22 14:30:05; /dev/ttyUSB0; FROTA.DAT; programado; 0 s; " + check;
    const std::string bad = std::string("2026-12-22 14:30:05; /dev/ttyUSB0; FROTA.DAT; ") + c.failure + "; 0 s; -";
    const std::string summary = c.verify ? "3 radios: 2 programados, 2 conferidos, 1 com falha"
                                         : "3 radios: 2 programados, 1 com falha";
    EXPECT_EQ(r.out, good + "\n" + bad + "\n" + good + "\n" + summary + "\n");
    // The log: a CSV record per radio, after what the file held (no header
    // row: the file was not new).
    const std::string record = std::string("2026-12-22;14:30:05;/dev/ttyUSB0;;FROTA.DAT;programado;0;") +
                               (c.verify ? "conferido;" : ";");
    const std::string failed = std::string("2026-12-22;14:30:05;/dev/ttyUSB0;;FROTA.DAT;falhou;0;;") +
                               std::string(c.failure).substr(std::string("falhou: ").size());
    EXPECT_EQ(h.dir.read("frota.log"), "an earlier run\n" + record + "\n" + failed + "\n" + record + "\n");
    line.stop();
    EXPECT_EQ(series.radio(0).eeprom(), m);
    EXPECT_NE(series.radio(1).eeprom(), m);
    EXPECT_EQ(series.radio(2).eeprom(), m);
    EXPECT_EQ(backups(h).size(), c.verify ? 2u : 0u);
  }
}

// "q" or Ctrl+C at the prompt finish a series well; an ending signal
// there (the session closed, a kill) ends it with that signal's status,
// after the summary all the same.
TEST(ProgramCommand, ASeriesEndsAtQOrCtrlCAtThePrompt) {
  struct Case {
    std::deque<char> keys;
    int signalAtThird;  // 0: none
    int status;
    std::string summary;
  };
  const Case cases[] = {
      {{' ', '\r', 'q'}, 0, 0, "2 radios: 2 programados, 0 com falha\n"},
      {{' ', ' ', ' '}, SIGINT, 0, "2 radios: 2 programados, 0 com falha\n"},
      {{' ', ' ', ' '}, SIGTERM, 143, "2 radios: 2 programados, 0 com falha\n"},
      {{' ', ' ', ' '}, SIGHUP, 129, "2 radios: 2 programados, 0 com falha\n"},
  };
  for (const auto& c : cases) {
    Fleet fleet(dataSet(7));
    auto& [series, line, h] = fleet;
    h.inIsTerminal = true;
    h.keys = c.keys;
    h.onKey = [&](char) {
      if (c.signalAtThird != 0 && h.keysAsked == 3) throw BreakRequested{c.signalAtThird};
    };
    const CommandResult r = h.run({"program", "FROTA.DAT", "--repeat"});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(h.keysAsked, 3);
    const auto out = linesOf(r.out);
    ASSERT_EQ(out.size(), 3u) << r.out;
    EXPECT_EQ(out[2] + "\n", c.summary);
    EXPECT_EQ(line.opens, 2);
    // The last prompt is left on a line of its own, Ctrl+C or not.
    const std::string prompt =
        "(nome e Enter, ou so Enter para o numero; q termina a serie)\nDigitar qualquer tecla para continuar ... \n";
    EXPECT_EQ(r.err.substr(r.err.size() - std::min(r.err.size(), prompt.size())), prompt) << r.err;
  }
}

// The keyboard is taken (the keys typed during the transfer dropped)
// before the prompt shows, not after: a key pressed the moment the prompt
// shows would otherwise be dropped with them, and the prompt wait for
// another. For the one-key prompt and for the series' name prompt.
TEST(ProgramCommand, TheKeyboardIsTakenBeforeThePromptShows) {
  for (const bool series : {false, true}) {
    SCOPED_TRACE(series ? "series" : "one radio");
    Fleet fleet(dataSet(7));
    auto& [radios, line, h] = fleet;
    h.inIsTerminal = true;
    h.keys = {'x'};
    std::vector<std::string> args = {"program", "FROTA.DAT"};
    if (series) args.push_back("--repeat");
    const CommandResult r = h.run(args);
    line.stop();
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(h.errWhenKeysTaken.empty());
    const std::string& before = h.errWhenKeysTaken.front();
    EXPECT_NE(before.find("2.) Conectar o cabo de programacao"), std::string::npos) << before;
    EXPECT_EQ(before.find("Digitar qualquer tecla"), std::string::npos) << before;
    EXPECT_NE(r.err.find("Digitar qualquer tecla"), std::string::npos) << r.err;
  }
}

// One port, a series and no --label or --labels: the prompt between radios
// stays, and what is typed at it names the next radio: a line of input,
// or at the terminal a name and Enter (Backspace and Esc take typing
// back; Enter alone gives the running number, the space bar none).
TEST(ProgramCommand, WhatIsTypedAtASeriesPromptNamesTheNextRadio) {
  struct Case {
    const char* what;
    bool terminal;
    std::string input;
    std::string keys;
    std::vector<std::string> labels;  // each radio's, in the log
  };
  const Case cases[] = {
      {"lines", false, "VTR 9\n\n  Base 2 \r\nq\n", {}, {"VTR 9", "", "Base 2"}},
      {"lines of a Windows file, a q among blanks", false, "A\r\n\r\nB\r\n q \r\nC\r\n", {}, {"A", "", "B"}},
      {"keys", true, "", "\rVTR 8\x7f" "9\rx\x1b q", {"1", "VTR 9", ""}},
      {"names beyond ASCII, an arrow in one", true, "", "Caminh\xc3\xa3o\x1b[D 3\r\r\x1b", {"Caminh\xc3\xa3o 3", "2", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fleet fleet(dataSet(7));
    auto& [series, line, h] = fleet;
    h.inIsTerminal = c.terminal;
    h.input = c.input;
    h.keys.assign(c.keys.begin(), c.keys.end());
    const CommandResult r = h.run({"program", "FROTA.DAT", "--repeat", "--log", "frota.csv"});
    EXPECT_EQ(r.status, 0) << r.err;
    line.stop();
    const auto log = linesOf(h.dir.read("frota.csv"));
    ASSERT_EQ(log.size(), c.labels.size() + 1) << h.dir.read("frota.csv");
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      EXPECT_EQ(csv::read(log[i + 1], ';').records.at(0).cells.at(3), c.labels[i]) << log[i + 1];
      // The stdout line names it too.
      if (!c.labels[i].empty()) {
        EXPECT_NE(linesOf(r.out).at(i).find("; " + c.labels[i] + "; FROTA.DAT; programado"), std::string::npos)
            << r.out;
      }
    }
    EXPECT_NE(r.out.find("3 radios: 3 programados, 0 com falha"), std::string::npos) << r.out;
  }
}

// A label with a control character (from --label, a --labels file or a
// line of input at the series' prompt) would move the cursor over the
// status rows and split the log's fields: refused, and no radio touched.
TEST(ProgramCommand, ALabelWithAControlCharacterIsRefusedBeforeTheRadio) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"--label", {"program", "FROTA.DAT", "--repeat", "--count", "1", "--label", "VTR\x1b[2J {n}"}, "", 2,
       "option --label: the text holds a control character"},
      {"--labels", {"program", "FROTA.DAT", "--repeat", "--labels", "frota.txt"}, "", 1,
       "frota.txt: the label on line 3 holds a control character"},
      {"--labels of read", {"read", "-o", "lidos", "--port", "/dev/ttyA", "--port", "/dev/ttyB", "--labels", "frota.txt"},
       "", 1, "frota.txt: the label on line 3 holds a control character"},
      {"a line at the prompt", {"program", "FROTA.DAT", "--repeat"}, "VTR\t1\n", 1,
       "the name read for the next radio holds a control character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fleet fleet(dataSet(7));
    auto& [series, line, h] = fleet;
    h.dir.write("frota.txt", "VTR 1\n# a tab follows\nVTR\t2\n");
    h.input = c.input;
    const CommandResult r = h.run(c.args);
    line.stop();
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;  // not shown
    EXPECT_EQ(series.radio(0).eeprom(), blankRadio());
  }
}

// One port, a series and --label or --labels: hands-free, as a station's
// port is. No prompt and no line of input: each radio, once taken away
// (the line falls silent), is followed by the next that answers; the
// series ends on --count or at the end of the labels.
TEST(ProgramCommand, ANamedSeriesOnOnePortIsHandsFree) {
  struct Case {
    std::vector<std::string> more;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {{"--label", "VTR {n}", "--first", "4", "--count", "3"}, {"VTR 4", "VTR 5", "VTR 6"}},
      {{"--labels", "frota.txt"}, {"Base", "Movel 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.labels.front());
    const DataMemory m = dataSet(7);
    Fleet fleet(m, std::chrono::milliseconds(300));
    auto& [series, line, h] = fleet;
    h.dir.write("frota.txt", "Base\n# no radio\nMovel 2\n");
    h.input = "q\n";  // a prompt would end the series at once
    std::vector<std::string> args = {"program", "FROTA.DAT", "--repeat", "--log", "frota.csv", "--timeout", "1"};
    args.insert(args.end(), c.more.begin(), c.more.end());
    const CommandResult r = h.run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    line.stop();
    const auto log = linesOf(h.dir.read("frota.csv"));
    ASSERT_EQ(log.size(), c.labels.size() + 1) << h.dir.read("frota.csv") << r.err;
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      EXPECT_EQ(csv::read(log[i + 1], ';').records.at(0).cells.at(3), c.labels[i]) << log[i + 1];
      DataMemory expected = m;
      layout::set(expected, layout::kVariant, 6);
      EXPECT_EQ(series.radio(static_cast<int>(i)).eeprom(), expected);
    }
    EXPECT_EQ(r.err.find("continuar"), std::string::npos) << r.err;
    EXPECT_EQ(h.keysAsked, 0);
  }
}

// How each way a run ends comes out: the exit status and the words said.
TEST(RadioCommands, ExitStatuses) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    SimulatedRadioSettings radio;
    long breakAtRead;
    int status;
    std::vector<std::string> said;  // lines of the error output, in this order
  };
  SimulatedRadioSettings incompatible;
  incompatible.answer = '5';
  SimulatedRadioSettings letterC, letterAt, readB;
  letterC.recordFault = SimulatedRadioSettings::Fault{3, 128, 'C'};
  letterAt.recordFault = SimulatedRadioSettings::Fault{0, 0, '@'};
  readB.readFault = SimulatedRadioSettings::Fault{2, 40, 'B'};
  SimulatedRadioSettings drop;
  drop.hangUpAfter = 2000;
  SimulatedRadioSettings calling;  // no usable answer to the first calls
  calling.othersFirst = "xxxxxxxx";
  SimulatedRadioSettings silent, off, flood;
  silent.silentAfter = 500;  // in the middle of block 0
  off.answer = 0;            // never answers the call
  flood.flood = 3;           // no radio: noise, three characters for each one sent
  const std::vector<std::string> program = {"program", "FROTA.DAT"};
  const std::vector<std::string> read = {"read", "-o", "LIDO.DAT"};
  const auto with = [](std::vector<std::string> args, std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
  };
  const Case cases[] = {
      {"programmed", program, {}, 0, 0, {"trp520 program: radio programado com FROTA.DAT"}},
      {"read", read, {}, 0, 0, {"trp520 read: radio lido em LIDO.DAT"}},
      {"another model", program, incompatible, 0, 1,
       {"trp520 program: ESTE RADIO NAO E COMPATIVEL COM O PROGRAMA DO TR 520/510"}},
      {"another model, read", read, incompatible, 0, 1,
       {"trp520 read: ESTE RADIO NAO E COMPATIVEL COM O PROGRAMA DO TR 520/510"}},
      {"an error letter", program, letterC, 0, 1,
       {"trp520 program: Erro de comunicacao (endereco 896)",
        "trp520 program: O radio pode ter so parte dos dados: programar o radio de novo."}},
      {"a bad checksum", program, letterAt, 0, 1, {"trp520 program: Erro de consistencia de dados (endereco 0)"}},
      {"a refused read", read, readB, 0, 1,
       {"trp520 read: Erro de leitura (endereco 531)",
        "trp520 read: Leitura interrompida: memoria de dados sem alteracao. Ler o radio de novo."}},
      {"the line drops", program, drop, 0, 4,
       {"trp520 program: Cabo desconectado: o radio pode ter so parte dos dados. Programar de novo.",
        "went away during the exchange"}},
      {"the line drops, read", read, drop, 0, 4,
       {"trp520 read: Cabo desconectado: memoria de dados sem alteracao. Reconectar e ler de novo."}},
      {"Ctrl+C in the transfer", program, {}, 100, 130, {std::string("trp520 program: ") + kInterruptedProgramming}},
      {"Ctrl+C in the transfer, read", read, {}, 300, 130, {std::string("trp520 read: ") + kInterruptedReading}},
      {"Ctrl+C while calling", program, calling, 3, 130, {std::string("trp520 program: ") + kInterruptedCall}},
      {"no FILE", {"program"}, {}, 0, 2, {"trp520 program: missing FILE", "Try 'trp520 program --help'."}},
      {"two FILEs", {"program", "A", "B"}, {}, 0, 2, {"trp520 program: unexpected argument: B"}},
      {"no -o", {"read"}, {}, 0, 2, {"trp520 read: missing -o FILE"}},
      {"an operand for read", {"read", "X", "-o", "Y"}, {}, 0, 2, {"trp520 read: unexpected argument: X"}},
      {"an unknown option", {"program", "--fast", "FROTA.DAT"}, {}, 0, 2, {"trp520 program: unknown option: --fast"}},
      {"a missing file", {"program", "NADA.DAT"}, {}, 0, 1, {"trp520 program: NADA.DAT: arquivo nao existe"}},
      {"an incompatible file", {"program", "RUIM.DAT"}, {}, 0, 1,
       {"trp520 program: RUIM.DAT: ARQUIVO INCOMPATIVEL COM O PROGRAMA TRP520"}},
      {"a file naming no configuration, as a radio gave it", {"program", "SEMCFG.DAT"}, {}, 0, 0,
       {"trp520 program: SEMCFG.DAT: o arquivo nao indica a configuracao (2, 8, 20 ou 99 canais): tomado como foi "
        "lido do radio, com 99 canais",
        "trp520 program: radio programado com SEMCFG.DAT"}},
      {"a radio that falls silent", with(program, {"--timeout", "0.5"}), silent, 0, 4,
       {"trp520 program: o radio parou de responder (endereco 160)",
        "trp520 program: O radio pode ter so parte dos dados: programar o radio de novo."}},
      {"a radio that falls silent, read", with(read, {"--timeout=1"}), silent, 0, 4,
       {"trp520 read: o radio parou de responder (endereco 249)",
        "trp520 read: Leitura interrompida: memoria de dados sem alteracao. Ler o radio de novo."}},
      {"no radio answers", with(program, {"--wait", "1"}), off, 0, 4,
       {"trp520 program: nenhum radio respondeu em 1 s: conferir o cabo, a porta (--port) e se o radio foi ligado",
        "trp520 program: o radio nao foi alterado"}},
      {"no radio answers, read", with(read, {"--wait", "0.3"}), off, 0, 4,
       {"trp520 read: nenhum radio respondeu em 0.3 s"}},
      {"a flood of noise", with(program, {"--wait", "1"}), flood, 0, 4,
       {"trp520 program: nenhum radio respondeu em 1 s"}},
      {"a time that is no number", with(program, {"--timeout", "10s"}), {}, 0, 2,
       {"trp520 program: option --timeout needs a number of seconds (such as 10 or 0.5), not 10s"}},
      {"a trace that cannot be written", with(read, {"--trace", "nada/t.txt"}), {}, 0, 2,
       {"trp520 read: cannot write the trace file "}},
      {"a file cut short", {"program", "CURTO.DAT"}, {}, 0, 1,
       {"trp520 program: CURTO.DAT: Erro 62 na linha 208: Arquivo de dados danificado ou incompleto"}},
      {"an output in a missing directory", {"read", "-o", "nada/LIDO.DAT"}, {}, 0, 1,
       {"trp520 read: nada/LIDO.DAT: Erro 76 na linha 251: Arquivo nao gravado: o diretorio indicado nao existe."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SimulatedRadio radio(c.radio, dataSet(8));
    RadioLine line(radio);
    line.breakAtRead = c.breakAtRead;
    CommandHarness h;
    wire(h, line);
    h.dir.write("FROTA.DAT", writeDataFile(dataSet(9), "FROTA.DAT", "05-06-2007", "08:09:10"));
    h.dir.write("RUIM.DAT", writeDataFile(dataSet(9, 2, 3), "RUIM.DAT", "05-06-2007", "08:09:10"));
    DataMemory unconfigured = dataSet(9, 2);
    unconfigured[layout::kVariantConfig] = 6;
    h.dir.write("SEMCFG.DAT", writeDataFile(unconfigured, "SEMCFG.DAT", "05-06-2007", "08:09:10"));
    h.dir.write("CURTO.DAT", writeDataFile(dataSet(9, 2), "CURTO.DAT", "05-06-2007", "08:09:10").substr(0, 60));
    const CommandResult r = h.run(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    expectSaidInOrder(r.err, c.said);
  }
}

TEST(RadioCommands, APortThatCannotBeOpenedIsNamedWithItsReason) {
  CommandHarness h;
  h.openSerial = [](const std::string& device, int& e, std::string& why) -> std::unique_ptr<SerialPort> {
    // The real port opening runs here, in place of the simulated line, so the reason comes from
    // the system; the path does not exist, so no device is touched.
    return PosixSerialPort::open(device, nullptr, e, why);
  };
  h.dir.write("FROTA.DAT", writeDataFile(dataSet(10), "FROTA.DAT", "05-06-2007", "08:09:10"));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"program", "FROTA.DAT", "--port", "/nonexistent/ttyUSB9"},
        std::vector<std::string>{"read", "--port", "/nonexistent/ttyUSB9", "-o", "LIDO.DAT"}}) {
    const CommandResult r = h.run(args);
    EXPECT_EQ(r.status, 3);
    const std::string cmd = "trp520 " + args[0] + ": ";
    // One search over both lines, so that the advice must be followed directly by the cause, each
    // with the command's name.
    EXPECT_NE(r.err.find(cmd + "Porta serial nao encontrada: conectar o cabo e conferir a opcao --port.\n" + cmd +
                         "cannot open the serial device /nonexistent/ttyUSB9: it does not exist"),
              std::string::npos)
        << r.err;
    // A read that did not reach a radio must not leave a file behind, not even an empty one.
    EXPECT_FALSE(h.dir.exists("LIDO.DAT"));
  }
}

TEST(RadioCommands, ProgressIsABarOnATerminalAndPlainLinesElsewhere) {
  for (bool terminal : {true, false}) {
    SimulatedRadio radio({}, blankRadio());
    RadioLine line(radio);
    CommandHarness h;
    wire(h, line);
    h.errIsTerminal = terminal;
    h.dir.write("FROTA.DAT", writeDataFile(dataSet(11), "FROTA.DAT", "05-06-2007", "08:09:10"));
    const CommandResult r = h.run({"program", "FROTA.DAT"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The progress is looked for before this mark. With the bar, the text from the last carriage
    // return up to it is the final state: in "\rA\rB\n... executado" that is B.
    const auto end = r.err.find("\n... executado\n");
    ASSERT_NE(end, std::string::npos) << r.err;
    if (terminal) {
      // The bar is redrawn in place; its last state is complete.
      const std::string last = r.err.substr(r.err.rfind('\r', end) + 1, end - r.err.rfind('\r', end) - 1);
      // Cut before the last digit of the seconds, which depends on the machine: it accepts 0:00 to
      // 0:09.
      const std::string full = "Programando [########################] 1280 de 1280 bytes 100%  em 0:0";
      EXPECT_EQ(last.substr(0, full.size()), full) << last;
      EXPECT_EQ(last.size(), progressBar("Programando", 0, 1280, std::chrono::milliseconds(0)).size());
      EXPECT_EQ(r.err.find("Programando: "), std::string::npos);
    } else {
      EXPECT_EQ(r.err.find('\r'), std::string::npos);
      // One line for each 256 bytes, and the last must touch the end mark, with no other output
      // between.
      const std::string plain = "Programando: 256 de 1280 bytes (20%)\nProgramando: 512 de 1280 bytes (40%)\n"
                                "Programando: 768 de 1280 bytes (60%)\nProgramando: 1024 de 1280 bytes (80%)\n"
                                "Programando: 1280 de 1280 bytes (100%)";
      EXPECT_EQ(r.err.substr(end - plain.size(), plain.size()), plain);
    }
  }
}

TEST(RadioCommands, CableInstructionsAsLinesInTheScreensOrder) {
  struct Case {
    std::vector<std::string> args;
    int variant;  // of the data file, for program
    bool terminal;
    std::string said;
    int keys;
  };
  const std::string head = "... Antes de programar a EEPROM:\n1.) Desligar o radio\n2.) Conectar o cabo de programacao\n";
  const std::string tail = "Para interromper programacao teclar <CONTROL-BREAK> ...\n";
  // Variant 6 asks for the key before step 3 and variant 7 after it, as a read does; the prompt is
  // also spelt differently in the two places, and the texts are compared letter by letter. Without
  // a terminal there is no prompt and no key is taken.
  const Case cases[] = {
      {{"program", "FROTA.DAT"}, 6, true,
       head + "Digitar qualquer tecla para continuar ... \n3.) Ligar o radio\n" + tail, 1},
      {{"program", "FROTA.DAT"}, 7, true,
       head + "3.) Ligar o radio\nDigitar qualque tecla para continuar ... \n" + tail, 1},
      {{"program", "FROTA.DAT"}, 6, false, head + "3.) Ligar o radio\n" + tail, 0},
      {{"read", "-o", "LIDO.DAT"}, 0, true,
       "... Antes de ler a EEPROM\n1.) Desligar o radio\n2.) Conectar o cabo de programacao\n3.) Ligar o radio\n"
       "Digitar qualque tecla para continuar ... \n" + tail, 1},
  };
  for (const auto& c : cases) {
    SimulatedRadio radio({}, dataSet(12));
    RadioLine line(radio);
    CommandHarness h;
    wire(h, line);
    h.inIsTerminal = c.terminal;
    h.keys = {' '};
    h.dir.write("FROTA.DAT", writeDataFile(dataSet(12, 99, c.variant), "FROTA.DAT", "05-06-2007", "08:09:10"));
    const CommandResult r = h.run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    // Only the beginning is compared: the progress of the transfer follows on the same stream.
    EXPECT_EQ(r.err.substr(0, c.said.size()), c.said);
    EXPECT_EQ(h.keysAsked, c.keys);
  }
}

}  // namespace
}  // namespace trp520::commands

namespace trp520::commands {
namespace {

// A one-block radio ends programming at block 1: a data set that uses
// nothing beyond channel 20 is whole in it; one that does is not, and the
// run says what is missing and fails, with or without --verify.
TEST(ProgramCommand, AOneBlockRadioIsNotAProgrammedRadioWhenTheDataSetGoesBeyondIt) {
  DataMemory fits = dataSet(30, 20);
  layout::setComment(fits, "");
  struct Case {
    const char* what;
    DataMemory file;
    std::vector<std::string> more;
    int status;
    std::string said;
  };
  const std::string lost =
      "trp520 program: o radio guardou so os canais 1 a 20; canais 21 a 99 e o comentario nao foram gravados";
  const Case cases[] = {
      {"99 channels and a comment", dataSet(31), {}, 1, lost},
      {"99 channels and a comment, with --verify", dataSet(31), {"--verify"}, 1, lost},
      {"20 channels, no comment", fits, {}, 0, "trp520 program: radio programado com FROTA.DAT"},
      {"a series", dataSet(31), {"--repeat"}, 1, lost},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SimulatedRadioSettings s;
    s.oneBlockLetter = 'A';
    SimulatedRadio radio(s, blankRadio());
    RadioLine line(radio);
    CommandHarness h;
    wire(h, line);
    h.input = "\n";  // one radio of the series
    h.dir.write("FROTA.DAT", writeDataFile(c.file, "FROTA.DAT", "05-06-2007", "08:09:10"));
    std::vector<std::string> args = {"program", "FROTA.DAT"};
    args.insert(args.end(), c.more.begin(), c.more.end());
    const CommandResult r = h.run(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find("... executado\n" + c.said + "\n"), std::string::npos) << r.err;
    if (c.status != 0) {
      EXPECT_EQ(r.err.find("radio programado"), std::string::npos) << r.err;
    }
    EXPECT_EQ(line.opens, 1);  // nothing to check in a radio that cannot hold it
    if (c.more == std::vector<std::string>{"--repeat"}) {
      EXPECT_NE(r.out.find("; falhou: o radio guardou so os canais 1 a 20; 0 s; -\n1 radio: 0 programados, 1 com falha"),
                std::string::npos)
          << r.out;
    }
  }
}

// The read-back of --verify fails: the radio was programmed all the
// same, and the run says so, never what a read would leave behind.
TEST(ProgramCommand, AReadBackThatFailsSaysTheRadioWasProgrammedButNotChecked) {
  SimulatedRadioSettings drop, silent, letter;
  drop.hangUpAfter = 4000;  // programming takes 3565 characters
  silent.silentAfter = 4000;
  letter.readFault = SimulatedRadioSettings::Fault{2, 40, 'B'};
  struct Case {
    const char* what;
    SimulatedRadioSettings radio;
    int status;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"the cable drops", drop, 4,
       {"trp520 program: radio programado com FROTA.DAT", "trp520 program: a conferencia falhou: cabo desconectado",
        "went away during the exchange",
        "trp520 program: o radio foi programado com FROTA.DAT, mas nao pode ser conferido"}},
      {"the radio falls silent", silent, 4,
       {"trp520 program: a conferencia falhou: o radio parou de responder (endereco 216)",
        "trp520 program: o radio foi programado com FROTA.DAT, mas nao pode ser conferido"}},
      {"the radio refuses the read", letter, 1,
       {"trp520 program: a conferencia falhou: Erro de leitura (endereco 531)",
        "trp520 program: o radio foi programado com FROTA.DAT, mas nao pode ser conferido"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SimulatedRadio radio(c.radio, blankRadio());
    RadioLine line(radio);
    CommandHarness h;
    wire(h, line);
    h.dir.write("FROTA.DAT", writeDataFile(dataSet(32), "FROTA.DAT", "05-06-2007", "08:09:10"));
    const CommandResult r = h.run({"program", "FROTA.DAT", "--verify", "--timeout", "0.5"});
    EXPECT_EQ(r.status, c.status) << r.err;
    expectSaidInOrder(r.err, c.said);
    EXPECT_EQ(r.err.find("memoria de dados"), std::string::npos) << r.err;
  }
}

// A log that takes no more lines: the run says so and its status is not
// 0, though every radio was programmed; the lines are on standard output.
TEST(ProgramCommand, ALogThatCannotBeWrittenMakesTheStatusNonZero) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string missing;
  };
  const Case cases[] = {
      {{"program", "FROTA.DAT", "--log", "frota.log"}, "", "1 linha nao foi gravada"},
      {{"program", "FROTA.DAT", "--log", "frota.log", "--repeat"}, "\n\n", "2 linhas nao foram gravadas"},
  };
  for (const auto& c : cases) {
    SimulatedRadio radio({}, blankRadio());
    CommandHarness h;
    h.dir.write("FROTA.DAT", writeDataFile(dataSet(33), "FROTA.DAT", "05-06-2007", "08:09:10"));
    h.dir.write("frota.log", std::string(2000, 'x') + "\n");
    h.input = c.input;
    const std::string result = testing::inChild([&] {
      RadioLine line(radio);
      wire(h, line);
      // Files may not grow past 1 kB: every line fails with EFBIG.
      std::signal(SIGXFSZ, SIG_IGN);
      struct rlimit lim{1024, 1024};
      if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return std::string("setrlimit");
      const CommandResult r = h.run(c.args);
      return std::to_string(r.status) + "|" + r.out + "|" + r.err;
    });
    EXPECT_EQ(result.substr(0, 2), "1|") << result;
    EXPECT_NE(result.find("trp520 program: o registro frota.log nao pode mais ser gravado: "), std::string::npos)
        << result;
    EXPECT_NE(result.find("trp520 program: o registro frota.log esta incompleto: " + c.missing), std::string::npos)
        << result;
    EXPECT_NE(result.find("radio programado com FROTA.DAT"), std::string::npos) << result;
    EXPECT_EQ(h.dir.read("frota.log"), std::string(2000, 'x') + "\n");
  }
}

// On a terminal the bar fits its width, whatever it is, and a transfer
// that fails leaves it at the address the message names.
TEST(RadioCommands, TheBarFitsTheTerminalAndStopsWhereTheMessageSays) {
  for (int columns : {0, 40}) {
    SCOPED_TRACE(columns);
    SimulatedRadioSettings s;
    s.recordFault = SimulatedRadioSettings::Fault{3, 128, 'C'};
    SimulatedRadio radio(s, blankRadio());
    RadioLine line(radio);
    CommandHarness h;
    wire(h, line);
    h.errIsTerminal = true;
    h.errColumns = columns;
    h.dir.write("FROTA.DAT", writeDataFile(dataSet(34), "FROTA.DAT", "05-06-2007", "08:09:10"));
    const CommandResult r = h.run({"program", "FROTA.DAT"});
    EXPECT_EQ(r.status, 1) << r.err;
    const auto message = r.err.find("\ntrp520 program: Erro de comunicacao (endereco 896)\n");
    ASSERT_NE(message, std::string::npos) << r.err;
    const std::string bar = r.err.substr(r.err.rfind('\r', message) + 1, message - r.err.rfind('\r', message) - 1);
    EXPECT_NE(bar.find(columns == 0 ? " 896 de 1280 bytes  70%" : " 70%"), std::string::npos) << bar;
    if (columns > 0) {
      // Every redraw stays within the row.
      std::size_t from = r.err.find('\r');
      while (from != std::string::npos) {
        const std::size_t to = r.err.find_first_of("\r\n", from + 1);
        EXPECT_LT(to - from - 1, static_cast<std::size_t>(columns)) << r.err.substr(from + 1, to - from - 1);
        from = r.err.find('\r', from + 1);
      }
    }
  }
}

// --trace FILE, as the program's own: every character both ways.
TEST(RadioCommands, TraceHoldsEveryCharacterSent) {
  struct Case {
    std::vector<std::string> args;
    long sent;  // the call, then the scan table and 160 records, or 5 read commands and their echoes
  };
  const Case cases[] = {
      {{"program", "FROTA.DAT", "--trace", "t.txt"}, 1 + 2 * 22 + 160 * 22},
      {{"read", "-o", "LIDO.DAT", "--trace=t.txt"}, 1 + 5 * (1 + 512)},
  };
  for (const auto& c : cases) {
    SimulatedRadio radio({}, dataSet(35));
    RadioLine line(radio);
    CommandHarness h;
    wire(h, line);
    h.dir.write("FROTA.DAT", writeDataFile(dataSet(35), "FROTA.DAT", "05-06-2007", "08:09:10"));
    const CommandResult r = h.run(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string trace = h.dir.read("t.txt");
    EXPECT_EQ(trace.rfind("# trp520 serial trace", 0), 0u) << trace.substr(0, 200);
    EXPECT_NE(trace.find("# exchange with /dev/ttyS0"), std::string::npos);
    long sent = 0, received = 0;
    for (const auto& l : linesOf(trace)) {
      if (l.find(" > ") == 12) ++sent;
      if (l.find(" < ") == 12) ++received;
    }
    EXPECT_EQ(sent, c.sent);
    EXPECT_GE(received, 162);
  }
}

// A radio whose word 3 names no configuration (or one the remote rule
// would change) is kept as it was read; its copy is shown and programmed
// back like any data file, and the radio then holds its own bytes again.
TEST(ProgramCommand, ABackupIsProgrammedBackExactlyAsRead) {
  struct Case {
    const char* what;
    int word3;
    char answer;
  };
  const Case cases[] = {
      {"no configuration", 6, 'J'},
      {"a remote radio of one configuration bit", 0x17, '7'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DataMemory image = dataSet(36);
    image[layout::kVariantConfig] = static_cast<Word>(c.word3);
    SimulatedRadioSettings s;
    s.answer = c.answer;
    SimulatedRadio first(s, image);
    RadioLine firstLine(first);
    CommandHarness h;
    wire(h, firstLine);
    ASSERT_EQ(h.run({"read", "-o", "LIDO.DAT"}).status, 0);
    const auto copies = backups(h);
    ASSERT_EQ(copies.size(), 1u);
    const CommandResult shown = h.run({"show", copies[0].string()});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("Radio Movel  TR 520/TR 510"), std::string::npos);

    SimulatedRadio second(s, blankRadio());
    RadioLine secondLine(second);
    wire(h, secondLine);
    const CommandResult r = h.run({"program", copies[0].string(), "--verify", "--no-backup"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("conferido: o radio tem os dados de"), std::string::npos) << r.err;
    secondLine.stop();
    EXPECT_EQ(second.eeprom(), image);
  }
}

// --keep-old reads the radio before anything is written into it and keeps
// what it held; when that read or that copy fails, nothing is programmed.
TEST(ProgramCommand, KeepOldKeepsTheRadiosOwnDataBeforeProgramming) {
  SimulatedRadioSettings refusing;
  refusing.readFault = SimulatedRadioSettings::Fault{1, 7, 'B'};
  struct Case {
    const char* what;
    SimulatedRadioSettings radio;
    bool stateIsAFile;  // the backups folder cannot be made
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"a good radio", {}, false, 0, "trp520 program: radio programado com FROTA.DAT"},
      {"a radio that refuses the read", refusing, false, 1,
       "trp520 program: os dados antigos do radio nao foram guardados: o radio nao foi programado"},
      {"a copy that cannot be written", {}, true, 1,
       "trp520 program: os dados antigos do radio nao foram guardados: o radio nao foi programado"},
  };
  const DataMemory old = dataSet(37);
  const DataMemory file = dataSet(38);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SimulatedRadio radio(c.radio, old);
    RadioLine line(radio);
    CommandHarness h;
    wire(h, line);
    if (c.stateIsAFile) h.dir.write("state", "not a folder");
    h.dir.write("FROTA.DAT", writeDataFile(file, "FROTA.DAT", "05-06-2007", "08:09:10"));
    const CommandResult r = h.run({"program", "FROTA.DAT", "--keep-old"});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    line.stop();
    EXPECT_EQ(radio.eeprom(), c.status == 0 ? file : old);
    const auto copies = backups(h);
    ASSERT_EQ(copies.size(), c.status == 0 ? 1u : 0u);
    if (c.status == 0) {
      EXPECT_EQ(loadFile(slurp(copies[0])), old);
      // Switched off and on between the read and the programming.
      EXPECT_EQ(line.opens, 2);
      const std::string head = "... Antes de programar a EEPROM:\n";
      EXPECT_NE(r.err.find(head, r.err.find("copia do radio lido")), std::string::npos) << r.err;
    }
  }
  CommandHarness h;
  EXPECT_EQ(h.run({"program", "FROTA.DAT", "--keep-old", "--no-backup"}).status, 2);
}

// A station: each port's radio on a line of its own, one port with no
// device at all.
struct StationLines {
  std::map<std::string, std::unique_ptr<RadioLine>> lines;
  // `radio` on the line of `port`.
  RadioLine& add(const std::string& port, SimulatedRadio& radio) {
    return *(lines[port] = std::make_unique<RadioLine>(radio));
  }
  void wire(CommandHarness& h) {
    h.openSerial = [this](const std::string& d, int& e, std::string& why) -> std::unique_ptr<SerialPort> {
      const auto it = lines.find(d);
      if (it == lines.end()) {
        e = err::kDeviceUnavailable;
        why = "cannot open the serial device " + d + ": it does not exist";
        return nullptr;
      }
      return it->second->open(d, e, why);
    };
    h.environment["XDG_STATE_HOME"] = (h.dir.path() / "state").string();
    h.environment["HOME"] = "/nonexistent";
  }
};

// Four ports at once: the radio that falls silent and the port with no
// device fail on their own; the two others are programmed and checked,
// each under its label, and the run's status is that of the first port
// that failed.
TEST(ProgramCommand, SeveralPortsAtOnceEachRadioOnItsOwn) {
  const DataMemory m = dataSet(11);
  SimulatedRadioSettings silent;
  silent.silentAfter = 600;
  // Switched off and on again for the read-back, as the technician does.
  SimulatedRadioSettings cycled;
  cycled.powerCycle = std::chrono::milliseconds(100);
  SimulatedRadio a(cycled, blankRadio()), b(silent, blankRadio()), d(cycled, blankRadio());
  StationLines st;
  st.add("/dev/ttyA", a);
  st.add("/dev/ttyB", b);
  st.add("/dev/ttyD", d);
  CommandHarness h;
  st.wire(h);
  h.dir.write("FROTA.DAT", writeDataFile(m, "FROTA.DAT", "05-06-2007", "08:09:10"));
  const CommandResult r =
      h.run({"program", "FROTA.DAT", "--port", "/dev/ttyA", "--port", "/dev/ttyB", "--port", "/dev/ttyC", "--port",
             "/dev/ttyD", "--verify", "--label", "VTR {n}", "--first", "7", "--log", "station.log", "--timeout",
             "0.5"});
  EXPECT_EQ(r.status, 4) << r.err;
  for (auto& [name, line] : st.lines) line->stop();
  DataMemory expected = m;
  layout::set(expected, layout::kVariant, 6);
  EXPECT_EQ(a.eeprom(), expected);
  EXPECT_EQ(d.eeprom(), expected);
  EXPECT_NE(b.eeprom(), expected);
  for (const std::string said : {
           "trp520 program: /dev/ttyA [VTR 7]: conferido: o radio tem os dados de FROTA.DAT\n",
           "trp520 program: /dev/ttyB [VTR 8]: o radio parou de responder (endereco ",
           "trp520 program: /dev/ttyC [VTR 9]: cannot open the serial device /dev/ttyC: it does not exist\n",
           "trp520 program: /dev/ttyC [VTR 9]: falhou\n",
           "trp520 program: /dev/ttyD [VTR 10]: conferido: o radio tem os dados de FROTA.DAT\n",
       })
    EXPECT_NE(r.err.find(said), std::string::npos) << said << " in:\n" << r.err;
  // Each port's events in their order, whatever the others did meanwhile.
  std::string portA;
  for (const auto& l : linesOf(r.err))
    if (l.rfind("trp520 program: /dev/ttyA [VTR 7]: ", 0) == 0) portA += l.substr(35) + "\n";
  expectSaidInOrder(portA, {"chamando\n", "programando\n", "radio programado com FROTA.DAT\n", "religar\n",
                            "conferindo\n", "conferido: ", "pronto\n"});
  const auto copies = backups(h);
  ASSERT_EQ(copies.size(), 2u);
  std::vector<std::string> names;
  for (const auto& c : copies) names.push_back(c.filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"2026-12-22_14-30-05-01_VTR-10.dat", "2026-12-22_14-30-05-01_VTR-7.dat"}));
  // The log: its header, then each port's record as it ended.
  const auto log = linesOf(h.dir.read("station.log"));
  ASSERT_EQ(log.size(), 5u) << h.dir.read("station.log");
  EXPECT_EQ(log[0], "date;time;port;label;file;result;seconds;verified;error");
  // The seconds are the wall clock's (a slow machine takes one more):
  // a whole number, then left out of the comparison.
  std::vector<std::string> sorted;
  for (auto it = log.begin() + 1; it != log.end(); ++it) {
    std::string l = *it;
    std::size_t at = 0;
    for (int field = 0; field < 6 && at != std::string::npos; ++field) at = l.find(';', at + (field ? 1 : 0));
    ASSERT_NE(at, std::string::npos) << l;
    const std::size_t end = l.find(';', at + 1);
    ASSERT_NE(end, std::string::npos) << l;
    const std::string seconds = l.substr(at + 1, end - at - 1);
    EXPECT_TRUE(!seconds.empty() && seconds.find_first_not_of("0123456789") == std::string::npos) << l;
    sorted.push_back(l.replace(at + 1, end - at - 1, "S"));
  }
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{
                        "2026-12-22;14:30:05;/dev/ttyA;VTR 7;FROTA.DAT;programado;S;conferido;",
                        "2026-12-22;14:30:05;/dev/ttyB;VTR 8;FROTA.DAT;falhou;S;;o radio parou de responder",
                        "2026-12-22;14:30:05;/dev/ttyC;VTR 9;FROTA.DAT;falhou;S;;porta serial nao abre",
                        "2026-12-22;14:30:05;/dev/ttyD;VTR 10;FROTA.DAT;programado;S;conferido;",
                    }));
  EXPECT_EQ(r.out, "4 radios: 2 programados, 2 conferidos, 2 com falha\n");
}

// The run's status: every port well is 0; Ctrl+C on any port is 130,
// whatever the others did; else the first failing port's in the order given.
TEST(ProgramCommand, AStationsStatusIsThatOfItsFirstFailingPortOrOfCtrlC) {
  struct Case {
    const char* what;
    long breakAt;          // the reads of port B before Ctrl+C; 0 never
    const char* portC;     // "/dev/ttyC" has a radio, another name none
    int status;
  };
  const Case cases[] = {
      {"every port well", 0, "/dev/ttyC", 0},
      {"no device on the second port given", 0, "/dev/ttyX", 3},
      {"Ctrl+C during one port's transfer", 100, "/dev/ttyX", 130},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DataMemory m = dataSet(12);
    SimulatedRadio a({}, blankRadio()), b({}, blankRadio()), cr({}, blankRadio());
    StationLines st;
    st.add("/dev/ttyA", a);
    st.add("/dev/ttyB", b);
    st.add("/dev/ttyC", cr);
    st.lines["/dev/ttyB"]->breakAtRead = c.breakAt;
    CommandHarness h;
    st.wire(h);
    h.dir.write("FROTA.DAT", writeDataFile(m, "FROTA.DAT", "05-06-2007", "08:09:10"));
    const CommandResult r = h.run({"program", "FROTA.DAT", "--port", "/dev/ttyA", "--port", c.portC, "--port",
                                   "/dev/ttyB", "--timeout", "0.5"});
    EXPECT_EQ(r.status, c.status) << r.err;
    for (auto& [name, line] : st.lines) line->stop();
    DataMemory expected = m;
    layout::set(expected, layout::kVariant, 6);
    EXPECT_EQ(a.eeprom(), expected);  // port A's radio, whatever became of the others
    if (c.breakAt != 0) {
      EXPECT_NE(r.err.find(std::string("trp520 program: /dev/ttyB: ") + kInterruptedProgramming), std::string::npos) << r.err;
    }
  }
}

TEST(ProgramCommand, AStationRefusesWhatTakesOnePortOrAPortTwice) {
  CommandHarness h;
  h.dir.write("FROTA.DAT", writeDataFile(dataSet(1), "FROTA.DAT", "05-06-2007", "08:09:10"));
  const std::vector<std::string> two = {"program", "FROTA.DAT", "--port", "/dev/ttyA", "--port", "/dev/ttyB"};
  for (const auto& extra : std::vector<std::vector<std::string>>{
           {"--count", "3"}, {"--repeat", "--count", "0"}, {"--dialect", "en"}, {"--log", "x.csv", "--dialect", "fr"},
           {"--trace", "t.txt"}, {"--port", "/dev/ttyA"}, {"--first", "3"},
           {"--label", "A", "--labels", "L.TXT"}, {"--label", "V {n}", "--first", "x"}}) {
    std::vector<std::string> args = two;
    args.insert(args.end(), extra.begin(), extra.end());
    const CommandResult r = h.run(args);
    EXPECT_EQ(r.status, 2) << extra.front() << ": " << r.err;
  }
  // A trace refused is a file left as it was, for read as for program.
  h.dir.write("t.txt", "precious");
  for (const char* command : {"program", "read"}) {
    std::vector<std::string> args = {command, "--port", "/dev/ttyA", "--port", "/dev/ttyB", "--trace", "t.txt"};
    args.insert(args.end(), std::string(command) == "read" ? std::initializer_list<std::string>{"-o", "."}
                                                           : std::initializer_list<std::string>{"FROTA.DAT"});
    EXPECT_EQ(h.run(args).status, 2) << command;
    EXPECT_EQ(h.dir.read("t.txt"), "precious") << command;
  }
}

// read on several ports: a data file per radio in the directory of -o,
// named after its label, each also kept as a backup under it; a port
// without a label left (the end of the list) reads nothing.
TEST(ReadCommand, SeveralPortsWriteAFilePerRadioNamedAfterItsLabel) {
  const DataMemory ma = dataSet(21), mb = dataSet(22);
  SimulatedRadio a({}, ma), b({}, mb), c({}, dataSet(23));
  StationLines st;
  st.add("/dev/ttyA", a);
  st.add("/dev/ttyB", b);
  st.add("/dev/ttyC", c);
  CommandHarness h;
  st.wire(h);
  h.dir.write("frota.txt", "# viaturas\nVTR 1\n\nVTR/2\n");
  std::filesystem::create_directory(h.dir.path() / "lidos");
  const CommandResult r = h.run({"read", "--port", "/dev/ttyA", "--port", "/dev/ttyB", "--port", "/dev/ttyC",
                                 "--labels", "frota.txt", "-o", "lidos"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (auto& [name, line] : st.lines) line->stop();
  EXPECT_EQ(loadFile(h.dir.read("lidos/VTR-1.DAT")), ma);
  EXPECT_EQ(loadFile(h.dir.read("lidos/VTR-2.DAT")), mb);
  EXPECT_EQ(st.lines["/dev/ttyC"]->opens, 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.dir.path() / "lidos"), {}), 2);
  const auto copies = backups(h);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(loadFile(slurp(copies[0])), ma);
  EXPECT_EQ(copies[0].filename(), "2026-12-22_14-30-05-01_VTR-1.dat");
  EXPECT_EQ(copies[1].filename(), "2026-12-22_14-30-05-01_VTR-2.dat");
  EXPECT_NE(r.err.find("trp520 read: /dev/ttyB [VTR/2]: radio lido em lidos/VTR-2.DAT\n"), std::string::npos) << r.err;

  // -o that is no directory: said before any radio is called.
  const CommandResult file = h.run({"read", "--port", "/dev/ttyA", "--port", "/dev/ttyB", "-o", "X.DAT"});
  EXPECT_EQ(file.status, 1);
  EXPECT_NE(file.err.find("with several ports, -o names a directory that exists"), std::string::npos) << file.err;
}

// A hands-free series on two ports: each radio done is taken away (the
// line falls silent), the next one arrives after a gap and gets the next
// label, as its comment too; no key, no line of input. --count ends it.
TEST(ProgramCommand, AHandsFreeSeriesOnTwoPortsLabelsEachRadio) {
  const DataMemory m = dataSet(31);
  std::vector<std::unique_ptr<RadioSeries>> series;
  StationLines st;
  for (const char* port : {"/dev/ttyA", "/dev/ttyB"}) {
    std::vector<SimulatedRadio> radios;
    // Each switched off and on again for its read-back.
    SimulatedRadioSettings cycled;
    cycled.powerCycle = std::chrono::milliseconds(300);
    for (int i = 0; i < 3; ++i) radios.emplace_back(cycled, blankRadio());
    series.push_back(std::make_unique<RadioSeries>(std::move(radios), true, std::chrono::milliseconds(300)));
    st.lines[port] = std::make_unique<RadioLine>(*series.back(), series.back().get());
  }
  CommandHarness h;
  st.wire(h);
  h.dir.write("FROTA.DAT", writeDataFile(m, "FROTA.DAT", "05-06-2007", "08:09:10"));
  h.dir.write("frota.txt", "VTR 1\nVTR 2\nVTR 3\nVTR 4\nVTR 5\nVTR 6\nVTR 7\n");
  const CommandResult r =
      h.run({"program", "FROTA.DAT", "--port", "/dev/ttyA", "--port", "/dev/ttyB", "--repeat", "--count", "6",
             "--verify", "--labels", "frota.txt", "--label-comment", "--log", "frota.csv", "--timeout", "1"});
  EXPECT_EQ(r.status, 0) << r.err;
  for (auto& [name, line] : st.lines) line->stop();
  EXPECT_EQ(r.out, "6 radios: 6 programados, 6 conferidos, 0 com falha\n");
  const auto log = linesOf(h.dir.read("frota.csv"));
  ASSERT_EQ(log.size(), 7u) << h.dir.read("frota.csv");
  EXPECT_EQ(log[0], "date;time;port;label;file;result;seconds;verified;error");
  // Each port's radios, in the order they came, carry the labels its
  // records name; the six labels are the list's first six.
  std::map<std::string, std::vector<std::string>> labelsOfPort;
  std::vector<std::string> all;
  for (std::size_t i = 1; i < log.size(); ++i) {
    const auto cells = csv::read(log[i], ';').records.at(0).cells;
    ASSERT_EQ(cells.size(), 9u) << log[i];
    EXPECT_EQ(cells[5], "programado") << log[i];
    EXPECT_EQ(cells[7], "conferido") << log[i];
    labelsOfPort[cells[2]].push_back(cells[3]);
    all.push_back(cells[3]);
  }
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"VTR 1", "VTR 2", "VTR 3", "VTR 4", "VTR 5", "VTR 6"}));
  for (std::size_t p = 0; p < 2; ++p) {
    const auto& labels = labelsOfPort[p == 0 ? "/dev/ttyA" : "/dev/ttyB"];
    ASSERT_EQ(labels.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      DataMemory expected = m;
      layout::set(expected, layout::kVariant, 6);
      layout::setComment(expected, labels[static_cast<std::size_t>(k)]);
      EXPECT_EQ(series[p]->radio(k).eeprom(), expected) << labels[static_cast<std::size_t>(k)];
    }
  }
  EXPECT_EQ(backups(h).size(), 6u);
  EXPECT_EQ(h.keysAsked, 0);
}

// --verify on a station: no key for the power cycle. The port waits for
// its radio to go silent (switched off), then reads it once it answers
// again; a radio that is never switched off within --wait is that port's
// failure, said, and the others are checked all the same.
TEST(ProgramCommand, AStationsReadBackWaitsForTheRadioToBeSwitchedOffAndOn) {
  const DataMemory m = dataSet(11);
  // Off for longer than a call waits: a call sent while it is off is lost,
  // so the port must call again once it is on.
  SimulatedRadioSettings cycled;
  cycled.powerCycle = std::chrono::milliseconds(1200);
  SimulatedRadio a(cycled, blankRadio()), b({}, blankRadio());
  StationLines st;
  st.add("/dev/ttyA", a);
  st.add("/dev/ttyB", b);
  CommandHarness h;
  st.wire(h);
  h.dir.write("FROTA.DAT", writeDataFile(m, "FROTA.DAT", "05-06-2007", "08:09:10"));
  const CommandResult r = h.run({"program", "FROTA.DAT", "--port", "/dev/ttyA", "--port", "/dev/ttyB", "--verify",
                                 "--wait", "2", "--timeout", "1", "--log", "station.csv"});
  EXPECT_EQ(r.status, 4) << r.err;
  for (auto& [name, line] : st.lines) line->stop();
  for (const std::string said : {
           "trp520 program: /dev/ttyA: conferido: o radio tem os dados de FROTA.DAT\n",
           "trp520 program: /dev/ttyB: a conferencia falhou: o radio nao foi desligado e religado em 2 s (--wait)\n",
           "trp520 program: /dev/ttyB: o radio foi programado com FROTA.DAT, mas nao pode ser conferido\n",
           "trp520 program: /dev/ttyB: falhou\n",
       })
    EXPECT_NE(r.err.find(said), std::string::npos) << said << " in:\n" << r.err;
  // Radio A was read only once it had gone silent: its read-back came
  // after the power cycle, and B, never switched off, was never read.
  EXPECT_EQ(a.counts().reading, SimulatedRadio::Outcome::Read);
  EXPECT_EQ(b.counts().reading, SimulatedRadio::Outcome::None);
  const std::string log = h.dir.read("station.csv");
  EXPECT_NE(log.find(";/dev/ttyA;;FROTA.DAT;programado;"), std::string::npos) << log;
  EXPECT_NE(log.find(";nao conferido;o radio nao foi desligado"), std::string::npos) << log;
}

// A radio switched off for the read-back and never on again: the port
// calls it for --wait, not for --wait and then another --wait in the
// read's own call, and says so in the read's words.
TEST(ProgramCommand, AStationsRadioThatStaysOffFailsAfterOneWait) {
  const DataMemory m = dataSet(11);
  SimulatedRadioSettings cycled, off;
  cycled.powerCycle = std::chrono::milliseconds(200);
  off.powerCycle = std::chrono::seconds(60);
  SimulatedRadio a(cycled, blankRadio()), c(off, blankRadio());
  StationLines st;
  st.add("/dev/ttyA", a);
  st.add("/dev/ttyC", c);
  CommandHarness h;
  st.wire(h);
  h.dir.write("FROTA.DAT", writeDataFile(m, "FROTA.DAT", "05-06-2007", "08:09:10"));
  const auto began = std::chrono::steady_clock::now();
  const CommandResult r = h.run({"program", "FROTA.DAT", "--port", "/dev/ttyA", "--port", "/dev/ttyC", "--verify",
                                 "--wait", "3", "--timeout", "1"});
  const auto took = std::chrono::steady_clock::now() - began;
  EXPECT_EQ(r.status, 4) << r.err;
  for (auto& [name, line] : st.lines) line->stop();
  EXPECT_NE(r.err.find("/dev/ttyC: a conferencia falhou: nenhum radio respondeu em 3 s"), std::string::npos) << r.err;
  EXPECT_EQ(c.counts().reading, SimulatedRadio::Outcome::None);
  // One wait of 3 s and the calls around it; two would be past 6 s.
  EXPECT_LT(took, std::chrono::milliseconds(5500));
}

// --keep-old on a station: each radio read and kept, then switched off and
// on again before it is programmed, with no key; one that does not come
// back within --wait is not programmed, its old contents kept all the same.
TEST(ProgramCommand, AStationsKeepOldWaitsForThePowerCycleBeforeProgramming) {
  const DataMemory m = dataSet(12), oldA = dataSet(13), oldB = dataSet(14);
  SimulatedRadioSettings cycled, gone;
  cycled.powerCycle = std::chrono::milliseconds(1200);  // longer than a call waits
  gone.powerCycle = std::chrono::seconds(60);
  SimulatedRadio a(cycled, oldA), b(gone, oldB);
  StationLines st;
  st.add("/dev/ttyA", a);
  st.add("/dev/ttyB", b);
  CommandHarness h;
  st.wire(h);
  h.dir.write("FROTA.DAT", writeDataFile(m, "FROTA.DAT", "05-06-2007", "08:09:10"));
  const CommandResult r = h.run({"program", "FROTA.DAT", "--port", "/dev/ttyA", "--port", "/dev/ttyB", "--keep-old",
                                 "--wait", "2", "--timeout", "1"});
  EXPECT_EQ(r.status, 4) << r.err;
  for (auto& [name, line] : st.lines) line->stop();
  EXPECT_EQ(a.counts().programming, SimulatedRadio::Outcome::Programmed) << r.err;
  EXPECT_EQ(b.counts().programming, SimulatedRadio::Outcome::None) << r.err;
  EXPECT_EQ(b.eeprom(), oldB);
  EXPECT_NE(r.err.find("/dev/ttyB: os dados antigos do radio foram guardados, mas o radio nao foi programado"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(backups(h).size(), 2u);  // both radios' old contents
}

// A station's log that takes no more lines (a full disk): the run goes on
// and ends, says so, and each radio the log lost has its line on standard
// output. The header row of the new log is no radio's line.
TEST(ProgramCommand, AStationsLogThatCannotBeWrittenLosesNoRadio) {
  SimulatedRadio a({}, blankRadio()), b({}, blankRadio());
  CommandHarness h;
  h.dir.write("FROTA.DAT", writeDataFile(dataSet(33), "FROTA.DAT", "05-06-2007", "08:09:10"));
  const std::string result = testing::inChild([&] {
    StationLines st;
    st.add("/dev/ttyA", a);
    st.add("/dev/ttyB", b);
    st.wire(h);
    // No file may grow at all: the log's first line already fails.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim{0, 0};
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return std::string("setrlimit");
    const CommandResult r = h.run({"program", "FROTA.DAT", "--port", "/dev/ttyA", "--port", "/dev/ttyB", "--label",
                                   "VTR {n}", "--log", "frota.csv"});
    return std::to_string(r.status) + "|" + r.out + "|" + r.err;
  });
  EXPECT_EQ(result.substr(0, 2), "1|") << result;
  for (const std::string& said : {
           std::string("trp520 program: o registro frota.csv nao pode mais ser gravado: "),
           std::string("trp520 program: o registro frota.csv esta incompleto: 2 linhas nao foram gravadas"),
           std::string("; /dev/ttyA; VTR "),
           std::string("; /dev/ttyB; VTR "),
       })
    EXPECT_NE(result.find(said), std::string::npos) << said << " in:\n" << result;
}

// "q" on the terminal ends a hands-free series: the radios on the lines
// are finished, no port calls another, and the summary follows. Other keys
// change nothing.
TEST(ProgramCommand, QOnTheTerminalEndsAStationsSeries) {
  const DataMemory m = dataSet(31);
  std::vector<std::unique_ptr<RadioSeries>> series;
  StationLines st;
  for (const char* port : {"/dev/ttyA", "/dev/ttyB"}) {
    series.push_back(std::make_unique<RadioSeries>(blankRadios(3), false, std::chrono::milliseconds(300)));
    st.lines[port] = std::make_unique<RadioLine>(*series.back(), series.back().get());
  }
  CommandHarness h;
  st.wire(h);
  h.inIsTerminal = true;
  h.dir.write("FROTA.DAT", writeDataFile(m, "FROTA.DAT", "05-06-2007", "08:09:10"));
  // Keys that mean nothing first; "q" once each port's first radio is in
  // the log.
  int looks = 0;
  h.keyWatched = [&]() -> char {
    ++looks;
    if (looks < 3) return looks == 1 ? 'x' : ' ';
    const std::string log = h.dir.read("frota.csv");
    const bool both = log.find("/dev/ttyA;") != std::string::npos && log.find("/dev/ttyB;") != std::string::npos;
    return both ? 'q' : 0;
  };
  const CommandResult r = h.run({"program", "FROTA.DAT", "--port", "/dev/ttyA", "--port", "/dev/ttyB", "--repeat",
                                 "--label", "VTR {n}", "--log", "frota.csv", "--timeout", "1"});
  EXPECT_EQ(r.status, 0) << r.err;
  for (auto& [name, line] : st.lines) line->stop();
  EXPECT_EQ(r.out, "2 radios: 2 programados, 0 com falha\n");
  EXPECT_NE(r.err.find("q: a serie termina"), std::string::npos) << r.err;
  EXPECT_EQ(linesOf(h.dir.read("frota.csv")).size(), 3u) << h.dir.read("frota.csv");
  for (const auto& s : series) {
    DataMemory expected = m;
    layout::set(expected, layout::kVariant, 6);
    EXPECT_EQ(s->radio(0).eeprom(), expected);
    EXPECT_EQ(s->radio(1).eeprom(), blankRadio());
  }
  EXPECT_EQ(h.keysAsked, 0);
}

// --label-comment: a label the comment cannot hold is refused before any
// radio is called.
TEST(ProgramCommand, ALabelTheCommentCannotHoldIsRefusedBeforeAnyRadio) {
  struct Case {
    std::vector<std::string> labels;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {{"--label", std::string(80, 'x')}, 1, "is longer than the radio's comment (82 characters, at most 80)"},
      {{"--label", std::string(78, 'x') + " {n}", "--first", "9"}, 1, "is longer than the radio's comment"},
      {{"--label", "Viatura \xc3\xa3 {n}"}, 1, "has a character the radio's comment cannot hold"},
      {{"--label", "VTR \xe2\x82\xac {n}"}, 1, "has a character the radio's comment cannot hold"},  // the euro sign
      {{}, 2, "--label-comment needs --label or --labels"},
  };
  for (const auto& c : cases) {
    SimulatedRadio a({}, blankRadio()), b({}, blankRadio());
    StationLines st;
    st.add("/dev/ttyA", a);
    st.add("/dev/ttyB", b);
    CommandHarness h;
    st.wire(h);
    h.dir.write("FROTA.DAT", writeDataFile(dataSet(1), "FROTA.DAT", "05-06-2007", "08:09:10"));
    std::vector<std::string> args = {"program", "FROTA.DAT", "--port", "/dev/ttyA", "--port", "/dev/ttyB",
                                     "--label-comment"};
    args.insert(args.end(), c.labels.begin(), c.labels.end());
    const CommandResult r = h.run(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(st.lines["/dev/ttyA"]->opens + st.lines["/dev/ttyB"]->opens, 0);
  }
  // "ç" and "é" are in the radio's code page: taken.
  std::string why;
  EXPECT_EQ(labelAsComment("Viatura \xc3\xa7\xc3\xa9", why), "Viatura \x87\x82" + std::string(70, ' '));
}

}  // namespace
}  // namespace trp520::commands

// trp520 read and trp520 program against the simulated radio on a real
// pseudo-terminal, in-process: what the radio and the files hold after
// each run, the exit statuses, the progress output and the fleet's lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "commands/progress_text.h"
#include "datamemory/data_file.h"
#include "datamemory/layout.h"
#include "platform/posix/posix_serial_port.h"
#include "platform/terminal.h"
#include "radiolink/exchange.h"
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
  m[layout::kVariantConfig] = static_cast<Word>(128 + variant);
  m[layout::kOscPrescaler] = 49;
  m[layout::kIfMultiplier] = 18;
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

DataMemory loadFile(const std::string& bytes) {
  DataMemory m;
  clearDataMemory(m);
  EXPECT_EQ(readDataFile(bytes, m).error, 0);
  return m;
}

// A harness whose port is `line`, with the backups folder in its directory.
void wire(CommandHarness& h, RadioLine& line) {
  h.openSerial = [&line](const std::string& d, int& e, std::string& why) { return line.open(d, e, why); };
  h.environment["XDG_STATE_HOME"] = (h.dir.path() / "state").string();
  h.environment["HOME"] = "/nonexistent";
}

std::vector<std::filesystem::path> backups(const CommandHarness& h) {
  std::vector<std::filesystem::path> files;
  const auto folder = h.dir.path() / "state" / "trp520" / "backups";
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string slurp(const std::filesystem::path& p) {
  std::string s;
  if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    std::fclose(f);
  }
  return s;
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
  struct Case {
    const char* what;
    SimulatedRadioSettings fault;
    bool verify;
    const char* failure;
  };
  const Case cases[] = {
      {"an error letter", letter, false, "falhou: Erro de comunicacao"},
      {"a dropped line", drop, false, "falhou: cabo desconectado"},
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
                                     "frota.log"};
    if (c.verify) args.push_back("--verify");
    const CommandResult r = h.run(args);
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string check = c.verify ? "conferido" : "-";
    const std::string good = "2026-12-22 14:30:05; /dev/ttyUSB0; FROTA.DAT; programado; 0 s; " + check;
    const std::string bad = std::string("2026-12-22 14:30:05; /dev/ttyUSB0; FROTA.DAT; ") + c.failure + "; 0 s; -";
    const std::string summary = c.verify ? "3 radios: 2 programados, 2 conferidos, 1 com falha"
                                         : "3 radios: 2 programados, 1 com falha";
    EXPECT_EQ(r.out, good + "\n" + bad + "\n" + good + "\n" + summary + "\n");
    EXPECT_EQ(h.dir.read("frota.log"), "an earlier run\n" + good + "\n" + bad + "\n" + good + "\n");
    line.stop();
    EXPECT_EQ(series.radio(0).eeprom(), m);
    EXPECT_NE(series.radio(1).eeprom(), m);
    EXPECT_EQ(series.radio(2).eeprom(), m);
    EXPECT_EQ(backups(h).size(), c.verify ? 2u : 0u);
  }
}

TEST(ProgramCommand, ASeriesEndsAtQOrCtrlCAtThePrompt) {
  struct Case {
    std::deque<char> keys;
    bool ctrlCAtThird;
    std::string summary;
  };
  const Case cases[] = {
      {{' ', 'x', 'q'}, false, "2 radios: 2 programados, 0 com falha\n"},
      {{' ', ' ', ' '}, true, "2 radios: 2 programados, 0 com falha\n"},
  };
  for (const auto& c : cases) {
    std::vector<SimulatedRadio> radios;
    for (int i = 0; i < 3; ++i) radios.emplace_back(SimulatedRadioSettings{}, blankRadio());
    RadioSeries series(std::move(radios), false);
    RadioLine line(series, &series);
    CommandHarness h;
    wire(h, line);
    h.dir.write("FROTA.DAT", writeDataFile(dataSet(7), "FROTA.DAT", "05-06-2007", "08:09:10"));
    h.inIsTerminal = true;
    h.keys = c.keys;
    h.onKey = [&](char) {
      if (c.ctrlCAtThird && h.keysAsked == 3) throw BreakRequested{SIGINT};
    };
    const CommandResult r = h.run({"program", "FROTA.DAT", "--repeat"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(h.keysAsked, 3);
    const auto out = linesOf(r.out);
    ASSERT_EQ(out.size(), 3u) << r.out;
    EXPECT_EQ(out[2] + "\n", c.summary);
    EXPECT_EQ(line.opens, 2);
    // The last prompt is left on a line of its own, Ctrl+C or not.
    const std::string prompt = "(q termina a serie)\nDigitar qualquer tecla para continuar ... \n";
    EXPECT_EQ(r.err.substr(r.err.size() - std::min(r.err.size(), prompt.size())), prompt) << r.err;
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
  const std::vector<std::string> program = {"program", "FROTA.DAT"};
  const std::vector<std::string> read = {"read", "-o", "LIDO.DAT"};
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
      {"a file naming no configuration", {"program", "SEMCFG.DAT"}, {}, 0, 1,
       {"trp520 program: SEMCFG.DAT: arquivo sem configuracao de canais"}},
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
    std::size_t at = 0;
    for (const auto& s : c.said) {
      const auto found = r.err.find(s, at);
      EXPECT_NE(found, std::string::npos) << "[" << s << "] in:\n" << r.err;
      if (found != std::string::npos) at = found + s.size();
    }
  }
}

TEST(RadioCommands, APortThatCannotBeOpenedIsNamedWithItsReason) {
  CommandHarness h;
  h.openSerial = [](const std::string& device, int& e, std::string& why) -> std::unique_ptr<SerialPort> {
    return PosixSerialPort::open(device, nullptr, e, why);
  };
  h.dir.write("FROTA.DAT", writeDataFile(dataSet(10), "FROTA.DAT", "05-06-2007", "08:09:10"));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"program", "FROTA.DAT", "--port", "/nonexistent/ttyUSB9"},
        std::vector<std::string>{"read", "--port", "/nonexistent/ttyUSB9", "-o", "LIDO.DAT"}}) {
    const CommandResult r = h.run(args);
    EXPECT_EQ(r.status, 3);
    const std::string cmd = "trp520 " + args[0] + ": ";
    EXPECT_NE(r.err.find(cmd + "Porta serial nao encontrada: conectar o cabo e conferir a opcao --port.\n" + cmd +
                         "cannot open the serial device /nonexistent/ttyUSB9: it does not exist"),
              std::string::npos)
        << r.err;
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
    const auto end = r.err.find("\n... executado\n");
    ASSERT_NE(end, std::string::npos) << r.err;
    if (terminal) {
      // The bar is redrawn in place; its last state is complete.
      const std::string last = r.err.substr(r.err.rfind('\r', end) + 1, end - r.err.rfind('\r', end) - 1);
      const std::string full = "Programando [########################] 1280 de 1280 bytes 100%  em 0:0";
      EXPECT_EQ(last.substr(0, full.size()), full) << last;
      EXPECT_EQ(last.size(), progressBar("Programando", 0, 1280, std::chrono::milliseconds(0)).size());
      EXPECT_EQ(r.err.find("Programando: "), std::string::npos);
    } else {
      EXPECT_EQ(r.err.find('\r'), std::string::npos);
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
    EXPECT_EQ(r.err.substr(0, c.said.size()), c.said);
    EXPECT_EQ(h.keysAsked, c.keys);
  }
}

}  // namespace
}  // namespace trp520::commands

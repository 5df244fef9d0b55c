// new, get, set, export --all and import of a data set's text run as
// "trp520 CMD ..." would run them, over data files in a temporary
// directory; and what they make set beside what the screens make.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "datamemory/data_file.h"
#include "dataset/channel_fields.h"
#include "dataset/data_set_comparison.h"
#include "dataset/loading.h"
#include "dataset/text_form.h"
#include "tests/support/command_harness.h"
#include "tests/support/data_sets.h"
#include "tests/support/headless.h"
#include "tests/support/report_fixtures.h"

namespace trp520::commands {
namespace {

using testing::CommandHarness;
using testing::Headless;

DataSetState loaded(const std::string& bytes) {
  DataFileLoad load = loadDataFile(bytes);
  EXPECT_EQ(load.outcome, DataFileLoad::Outcome::Accepted);
  return load.data;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// "E" with the name of no file, the two menus (and the control data
// screen for "Nao Standard"), the header and radio parameters screens on
// the way, then "G": byte for byte the file trp520 new writes.
TEST(DataSetCommands, NewMakesTheDataSetOfTheScreens) {
  struct Band {
    const char* option;
    const char* answer;
  };
  for (const Band band : {Band{"uhf", "1"}, Band{"vhf", "2"}, Band{"ns", "0"}}) {
    for (const auto& [channels, answer] : {std::pair{"2", "1"}, {"8", "2"}, {"20", "3"}, {"99", "4"}}) {
      SCOPED_TRACE(std::string(band.option) + " " + channels);
      Headless screens;
      for (const char* line : {"e", "NOVO.DAT", answer, band.answer}) screens.keys.typeLine(line);
      if (std::string(band.option) == "ns") screens.keys.press("P");  // control data screen
      screens.keys.typeLine("");                                      // "Muda comentarios": no
      screens.keys.press("M");                                        // radio parameters screen
      screens.keys.typeLine("g");
      screens.keys.typeLine("");
      screens.run(Next::MainMenu);
      ASSERT_TRUE(screens.dir.exists("NOVO.DAT")) << screens.dump();

      CommandHarness h;
      const auto r = h.run({"new", "-o", "NOVO.DAT", "--band", band.option, "--channels", channels});
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.out + r.err, "");
      EXPECT_EQ(h.dir.read("NOVO.DAT"), screens.dir.read("NOVO.DAT"));
    }
  }
}

TEST(DataSetCommands, NewOfTheRemoteRadioAndNeverOverAFile) {
  CommandHarness h;
  ASSERT_EQ(h.run({"new", "--remote", "-o", "R.DAT", "--channels", "20", "--band", "vhf"}).status, 0);
  const DataSetState remote = loaded(h.dir.read("R.DAT"));
  EXPECT_EQ(remote.mem[3], 64 + 7);
  EXPECT_EQ(remote.mem[8], 81);  // the keys the remote radio has: scan and exclusion
  EXPECT_EQ(remote.referenceGroup, 5);

  h.dir.write("A.DAT", "o anterior");
  const auto r = h.run({"new", "-o", "A.DAT", "--band", "uhf", "--channels", "2"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "trp520 new: A.DAT: ja existe (trp520 new nao substitui um arquivo: apagar antes ou dar outro nome)\n");
  EXPECT_EQ(h.dir.read("A.DAT"), "o anterior");
}

// get prints the date and time, then the lines of the text form; with
// keys, those lines only, or nothing when a key names no field.
TEST(DataSetCommands, GetPrintsTheFields) {
  CommandHarness h;
  h.dir.write("B20.DAT", testing::reportFixture("plain.dat"));
  const auto all = h.run({"get", "B20.DAT"});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.err, "trp520 get: B20.DAT: canais 21, 98 alem da configuracao de 20 canais ficam fora (o radio nao os usa)\n");
  std::string expected = "data = 12-01-2025\nhora = 17:45:00\n";
  for (const std::string& line : linesOf(writeTextForm(loaded(testing::reportFixture("plain.dat")))))
    if (!line.empty()) expected += line + "\n";
  EXPECT_EQ(all.out, expected);

  const auto some = h.run({"get", "B20.DAT", "canal.7.modo_cp_tx", "bip_apf", "canal.7.modo_cp_tx", "canal.3.freq_rx"});
  EXPECT_EQ(some.status, 0);
  EXPECT_EQ(some.out, "canal.7.modo_cp_tx = Ext+ com CPD\nbip_apf = N/D\ncanal.7.modo_cp_tx = Ext+ com CPD\n"
                      "canal.3.freq_rx = 0.0000\n");

  const auto channel = h.run({"get", "B20.DAT", "canal.2"});
  EXPECT_EQ(channel.status, 0);
  EXPECT_EQ(channel.out, "canal.2.freq_rx = 150.0000\ncanal.2.freq_tx = 0.0000\ncanal.2.modo_cp_rx = Ext- com CPD\n"
                         "canal.2.codigo_cp_rx = 017\ncanal.2.modo_cp_tx = N/D\ncanal.2.codigo_cp_tx = N/D\n"
                         "canal.2.brst_rev_tx = N/D\ncanal.2.excl_canal_varr = sim\ncanal.2.tx_do = N/D\n"
                         "canal.2.tx_hcp = N/D\ncanal.2.des_monitor_mic_fg = N/D\ncanal.2.alarme_externo = nao\n");

  const auto unknown = h.run({"get", "B20.DAT", "bip_tecla", "canal.7.freq", "canal.21.freq_rx"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err,
            "trp520 get: B20.DAT: canal.7.freq: chave desconhecida (as mais proximas: canal.7.freq_rx, canal.7.freq_tx)\n"
            "trp520 get: B20.DAT: canal.21.freq_rx: canal 21 alem da configuracao de 20 canais\n");
}

TEST(DataSetCommands, SetChangesTheFileOrTellsEveryRefusal) {
  CommandHarness h;
  const std::string original = testing::reportFixture("plain.dat");
  h.dir.write("B20.DAT", original);

  // Refused: every problem in the order given, and nothing written.
  const auto refused = h.run({"set", "B20.DAT", "canal.7.freq_tx=148.5020", "bip_teclas=nao", "temporizador_tx=1.0",
                              "canal.2.modo_cp_tx=CP", "canal_priorit_2=21"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "trp520 set: B20.DAT: canal.7.freq_tx=148.5020: nao esta na grade de 5 kHz nem de 6.25 kHz\n"
            "trp520 set: B20.DAT: bip_teclas=nao: chave desconhecida (as mais proximas: bip_tecla)\n"
            "trp520 set: B20.DAT: canal.2.modo_cp_tx=CP: nao se aplica (s/ 1 canal de transmis.)\n"
            "trp520 set: B20.DAT: canal_priorit_2=21: canal alem da configuracao de 20 canais (nenhum, 1 a 20 ou "
            "tecla de canal)\n"
            "trp520 set: B20.DAT: nao gravado (4 erros)\n");
  EXPECT_EQ(h.dir.read("B20.DAT"), original);

  // Taken: FILE written as "G" saves it, with the date of now.
  const auto taken = h.run({"set", "B20.DAT", "temporizador_tx=1.0 min", "canal.3.freq_rx=150.0125"});
  EXPECT_EQ(taken.status, 0) << taken.err;
  EXPECT_EQ(taken.out + taken.err, "");
  const DataSetState after = loaded(h.dir.read("B20.DAT"));
  EXPECT_EQ(after.memoryDate, "12-22-2026");
  EXPECT_EQ(differenceLine(compareDataSets(loaded(original), after).at(0)), "Temporizador TX: 0.5 min -> 1.0 min");
  EXPECT_EQ(differenceLine(compareDataSets(loaded(original), after).at(1)), "canal 3: vazio -> em uso");

  // -o OUT: FILE stays as it is.
  const std::string before = h.dir.read("B20.DAT");
  EXPECT_EQ(h.run({"set", "B20.DAT", "bip_tecla=nao", "-o", "OUT.DAT"}).status, 0);
  EXPECT_EQ(h.dir.read("B20.DAT"), before);
  EXPECT_EQ(h.run({"get", "OUT.DAT", "bip_tecla"}).out, "bip_tecla = nao\n");
}

// Every key set to the value get prints for it changes nothing: the file
// is not even written again.
TEST(DataSetCommands, GetThenSetOfEveryKeyChangesNothing) {
  for (const char* fixture : {"plain.dat", "compressed.dat", "full.dat"}) {
    SCOPED_TRACE(fixture);
    CommandHarness h;
    h.dir.write("A.DAT", testing::reportFixture(fixture));
    std::vector<std::string> args = {"set", "A.DAT"};
    for (const std::string& line : linesOf(h.run({"get", "A.DAT"}).out)) {
      const std::size_t equals = line.find(" = ");
      args.push_back(line.substr(0, equals) + "=" + line.substr(equals + 3));
    }
    const auto r = h.run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(h.dir.read("A.DAT"), testing::reportFixture(fixture));
  }
}

// export --all, then import of the text: the same data set, and the same
// text again; a CSV without --base is no such text.
TEST(DataSetCommands, ExportAllThenImportGivesTheSameDataSet) {
  for (const auto& [name, d] : testing::roundTripDataSets()) {
    SCOPED_TRACE(name);
    CommandHarness h;
    h.dir.write("A.DAT", writeDataFile(d.mem, "A.DAT", d.memoryDate, d.memoryTime));
    ASSERT_EQ(h.run({"export", "--all", "A.DAT", "-o", "A.txt"}).status, 0);
    const auto r = h.run({"import", "A.txt", "-o", "B.DAT"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(h.run({"diff", "A.DAT", "B.DAT"}).status, 0);
    EXPECT_EQ(h.run({"export", "--all", "B.DAT"}).out, h.dir.read("A.txt"));
  }
}

TEST(DataSetCommands, ImportOfATextTellsEveryProblemAndWritesNothing) {
  CommandHarness h;
  h.dir.write("OUT.DAT", "o anterior");
  h.input = "configuracao = 20 canais\ncanal.1.freq_rx = 450.0125\ncanal.1.codigo_cp_rx = 12\n\x1b[2J = 1\n";
  const auto r = h.run({"import", "-", "-o", "OUT.DAT"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "trp520 import: entrada padrao: linha 3: canal.1.codigo_cp_rx = 12: nao se aplica (sem modo CP RX)\n"
            "trp520 import: entrada padrao: linha 4: \\x1b[2J: chave desconhecida (as mais proximas: data)\n"
            "trp520 import: OUT.DAT: nao gravado (2 erros)\n");
  EXPECT_EQ(h.dir.read("OUT.DAT"), "o anterior");

  h.dir.write("T.csv", "\xEF\xBB\xBF" "Canal;Freq RX\r\n1;450,0000\r\n");
  const auto csv = h.run({"import", "T.csv", "-o", "OUT.DAT"});
  EXPECT_EQ(csv.status, 2);
  EXPECT_EQ(csv.err,
            "trp520 import: T.csv is a CSV table of channels: it needs --base FILE (the data file that holds the rest "
            "of the data set; trp520 new makes a new one)\nTry 'trp520 import --help'.\n");
  EXPECT_EQ(h.dir.read("OUT.DAT"), "o anterior");

  h.dir.write("B.DAT", testing::reportFixture("plain.dat"));
  h.dir.write("T.txt", "configuracao = 20 canais\n");
  const auto text = h.run({"import", "T.txt", "--base", "B.DAT", "-o", "OUT.DAT"});
  EXPECT_EQ(text.status, 2);
  EXPECT_EQ(text.err,
            "trp520 import: T.txt is the text of a data set (trp520 export --all): import it without --base\n"
            "Try 'trp520 import --help'.\n");
  EXPECT_EQ(h.dir.read("OUT.DAT"), "o anterior");
}

// A table of some columns over --base: the channels it lists change in
// those columns only, every other channel and field stays.
TEST(DataSetCommands, ImportOfATableOfSomeColumns) {
  CommandHarness h;
  h.dir.write("FROTA.DAT", testing::reportFixture("compressed.dat"));
  h.dir.write("TX.csv", "Canal;Freq TX;Modo CP TX\r\n2;455,0250;\r\n40;;CP\r\n");
  const auto r = h.run({"import", "TX.csv", "--base", "FROTA.DAT", "-o", "PLANO.DAT"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string lines;
  for (const Difference& d : compareDataSets(loaded(h.dir.read("FROTA.DAT")), loaded(h.dir.read("PLANO.DAT"))))
    lines += differenceLine(d) + "\n";
  // A new CP mode clears the code, and CP sets burst reverse, as on the screen.
  EXPECT_EQ(lines,
            "canal 2: Freq TX 455.0125 -> 455.0250\ncanal 40: CP TX Ext+ com CP 007 -> CP 000\n"
            "canal 40: Brst rev TX nao -> sim\n");

  h.dir.write("RX.csv", "Canal;Modo CP RX\r\n3;CP\r\n");
  const auto unused = h.run({"import", "RX.csv", "--base", "FROTA.DAT", "-o", "PLANO.DAT"});
  EXPECT_EQ(unused.status, 1);
  EXPECT_EQ(unused.err,
            "trp520 import: RX.csv: linha 2, coluna Canal: 3: canal fora de uso no arquivo base, falta a frequencia RX\n"
            "trp520 import: PLANO.DAT: nao gravado (1 erro)\n");
  h.dir.write("NO.csv", "Freq RX;Freq TX\r\n450,0000;455,0000\r\n");
  EXPECT_EQ(h.run({"import", "NO.csv", "--base", "FROTA.DAT", "-o", "PLANO.DAT"}).err,
            "trp520 import: NO.csv: linha 1: a primeira linha deve ser o cabecalho (Canal;Freq RX;Freq TX;...)\n"
            "trp520 import: PLANO.DAT: nao gravado (1 erro)\n");
}

// set makes a change as the screens make it: the option key stepped on
// the radio parameters screen, and a channel not in use typed in on the
// channel screen, give the file set gives.
TEST(DataSetCommands, SetAsTheScreensChange) {
  Headless screens;
  screens.dir.write("A.DAT", testing::reportFixture("plain.dat"));
  for (const char* line : {"e", "A.DAT", ""}) screens.keys.typeLine(line);  // "Muda comentarios": no
  // Option key 1 from "exclusao de canal" one step on: "desabilitado".
  screens.keys.press("D");
  screens.keys.press("T");
  screens.keys.press("P");  // channel 1
  screens.keys.press("T");
  screens.keys.typeLine("3");  // channel 3, not in use
  screens.keys.press("D");
  screens.keys.press("T");
  screens.keys.typeLine("150.0125");
  screens.keys.press("M");
  screens.keys.typeLine("g");
  screens.keys.typeLine("");
  screens.run(Next::MainMenu);

  CommandHarness h;
  h.dir.write("A.DAT", testing::reportFixture("plain.dat"));
  const auto r = h.run({"set", "A.DAT", "tecla_opcao_1=desabilitado", "canal.3.freq_rx=150.0125"});
  ASSERT_EQ(r.status, 0) << r.err;
  DataSetState set = loaded(h.dir.read("A.DAT"));
  normaliseChannel(set, 1);  // the screens drew channel 1 on the way to channel 3
  EXPECT_EQ(set.mem, loaded(screens.dir.read("A.DAT")).mem);
}

}  // namespace
}  // namespace trp520::commands

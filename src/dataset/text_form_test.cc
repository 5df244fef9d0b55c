/*
 * Checks the text form in both directions. Data sets are written, read back and compared; one
 * small data set is held against its whole text; a shuffled text with mixed spacing is read; and
 * faulty texts must give exact messages. Each read is also handed a date and time, which stand
 * where the text gives none.
 */
#include "dataset/text_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "datamemory/layout.h"
#include "dataset/data_set_comparison.h"
#include "dataset/field_model.h"
#include "dataset/new_data_set.h"
#include "tests/support/data_sets.h"

namespace trp520 {
namespace {

using testing::changed;

// Splits at LF and drops it, so a separator between blocks comes out as an empty string that the
// caller has to filter.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The text of a data set read back means the same to the radio, holds
// the very synthesizer words of every channel, and is written as the same
// text: over the report fixtures (VHF, the remote radio, all 99 channels),
// a data set of every CP mode and option, and a non-standard one.
TEST(TextForm, ReadBackAsItWasWritten) {
  for (const auto& [name, d] : testing::roundTripDataSets()) {
    SCOPED_TRACE(name);
    const std::string text = writeTextForm(d);
    // The written text carries no date or time, so the data set read back takes these two.
    const TextFormRead r = readTextForm(text, "01-01-2027", "00:00:00");
    // Stops here on a problem, because the data set of a text with problems does not stand and
    // comparing it would mean nothing.
    ASSERT_EQ(r.errors, std::vector<std::string>{});
    EXPECT_EQ(compareDataSets(d, r.data), std::vector<Difference>{});
    // With the same channels in use on both sides, walking those of d below covers those of r.data
    // as well.
    EXPECT_EQ(channelsInUse(r.data), channelsInUse(d));
    // The synthesizer words of each side that has a frequency.
    for (int k : channelsInUse(d))
      for (int side : {layout::txBase(k), layout::rxBase(k)})
        if (d.mem[side] != layout::kNoFrequency) {
          // The raw words are compared because two frequencies can show alike and still sit on
          // different references, with other N and A.
          for (int i = side; i < side + 4; ++i) EXPECT_EQ(r.data.mem[i], d.mem[i]) << k << "/" << i;
        }
    EXPECT_EQ(layout::comment(r.data.mem), layout::comment(d.mem));
    EXPECT_EQ(writeTextForm(r.data), text);
  }
}

// One line a field, in blocks, without the date and time of the file.
TEST(TextForm, TheTextOfADataSet) {
  // Values go in as typed and come out in their written form: code 23 becomes 023 and the comment
  // gains its quotes. Channel 1 is given nothing, so it has no lines, while channel 2 is written
  // whole, with 0.0000 for the transmit side it lacks.
  const DataSetState d = changed(startNewDataSet({2, RadioType::Vhf, false}, "12-22-2026", "14:30:05"),
                                 {"canal.2.freq_rx=150.0125", "canal.2.modo_cp_rx=Ext+ com CPD",
                                  "canal.2.codigo_cp_rx=23", "comentario=Viatura 7"});
  EXPECT_EQ(writeTextForm(d),
            "radio = TR 520/510\n"
            "configuracao = 2 canais\n"
            "freqs_referencia = 5.0000000 6.2500000 5.0000000 4.9999228\n"
            "oscilador_referencia = 14.5\n"
            "pre_scaler = 40\n"
            "fi_receptor = -21.4\n"
            "multiplicador_vco = 1\n"
            "\n"
            "temporizador_tx = 1.0 min\n"
            "tecla_opcao_1 = N/D\n"
            "tecla_opcao_2 = N/D\n"
            "varredura_grupo = N/D\n"
            "varr_priorit_cp = N/D\n"
            "canal_priorit_1 = N/D\n"
            "canal_priorit_2 = N/D\n"
            "bip_tecla = sim\n"
            "bip_prioridade = N/D\n"
            "varr_canal_aberto_tx = N/D\n"
            "bip_apf = N/D\n"
            "tx_canal_selec = N/D\n"
            "parar_varr_mic_fg = N/D\n"
            "gravar_excl_canal = N/D\n"
            "ret_varr_apos_rx = N/D\n"
            "ret_varr_apos_tx = N/D\n"
            "\n"
            "canal.2.freq_rx = 150.0125\n"
            "canal.2.freq_tx = 0.0000\n"
            "canal.2.modo_cp_rx = Ext+ com CPD\n"
            "canal.2.codigo_cp_rx = 023\n"
            "canal.2.modo_cp_tx = N/D\n"
            "canal.2.codigo_cp_tx = N/D\n"
            "canal.2.brst_rev_tx = N/D\n"
            "canal.2.excl_canal_varr = nao\n"
            "canal.2.tx_do = N/D\n"
            "canal.2.tx_hcp = N/D\n"
            "canal.2.des_monitor_mic_fg = N/D\n"
            "canal.2.alarme_externo = nao\n"
            "\n"
            "comentario = \"Viatura 7\"\n");
}

// A text edited by hand or written by a script: lines in any order, CR LF
// line ends, a byte order mark, blank lines and "#" lines, no blanks
// around "=", keys left out, the date and time that trp520 get prints.
TEST(TextForm, ReadAsPeopleAndScriptsWriteIt) {
  const DataSetState d = testing::everyModeAndOption();
  std::vector<std::string> lines;
  for (const std::string& l : linesOf(writeTextForm(d)))
    if (!l.empty()) lines.push_back(l);
  // The fixed seed repeats the same order on every run with a given standard library; another
  // library may shuffle differently, so nothing below may depend on one particular order.
  std::mt19937 random(7);
  // A channel's code may now stand before its mode, or a channel before the configuration that
  // allows it, and the result must still be the same.
  std::shuffle(lines.begin(), lines.end(), random);
  // The byte order mark has to go before the first line is looked at: left in place, it would hide
  // the "#", and the line would be told as one without "=".
  std::string text = "\xEF\xBB\xBF# a frota de 2026\r\n\r\ndata=12-22-2026\r\nhora = 14:30:05\r\n";
  for (const std::string& l : lines) {
    std::string line = l;
    // The dot after the 1 keeps channels 10 to 19 out of this. Only the first " = " is replaced,
    // so the value stays as it was.
    if (line.rfind("canal.1.", 0) == 0) line.replace(line.find(" = "), 3, "=");
    text += "  " + line + "\t\r\n";
  }
  const TextFormRead r = readTextForm(text, "01-01-2027", "00:00:00");
  ASSERT_EQ(r.errors, std::vector<std::string>{});
  EXPECT_EQ(compareDataSets(d, r.data), std::vector<Difference>{});
  // The date and time in the text win over the two handed to the read.
  EXPECT_EQ(r.data.memoryDate, "12-22-2026");
  EXPECT_EQ(r.data.memoryTime, "14:30:05");

  // Only the configuration must be there: the rest is a new data set's.
  const TextFormRead few = readTextForm("configuracao = 20\ncanal.3.freq_rx = 450.0125\n", "01-01-2027", "00:00:00");
  ASSERT_EQ(few.errors, std::vector<std::string>{});
  DataSetState expected = changed(startNewDataSet({20, RadioType::Uhf, false}, "01-01-2027", "00:00:00"),
                                  {"canal.3.freq_rx=450.0125"});
  // The whole data memory is compared, so a key left out must leave exactly the words a new data
  // set has. The bare "20" also shows that "canais" may be omitted.
  EXPECT_EQ(few.data.mem, expected.mem);
  EXPECT_EQ(few.data.memoryDate, "01-01-2027");
}

// Every problem is told with its line, and the text's own words.
TEST(TextForm, EveryProblemWithItsLine) {
  // The messages are compared whole and in order, so a change of wording in the reader or in the
  // field checks has to be made here too.
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"no configuration", "radio = TR 520/510\n", {"linha 1: falta a configuracao (configuracao = 2, 8, 20 ou 99 canais)"}},
      {"a configuration the menu has not", "\nconfiguracao = 10 canais\n",
       {"linha 2: configuracao = 10 canais: nao e uma configuracao (2, 8, 20 ou 99 canais)"}},
      {"a remote radio of 8 channels", "radio = TR 520/510 remoto\nconfiguracao = 8 canais\n",
       {"linha 2: configuracao = 8 canais: o TR 520/510 remoto tem 20 ou 99 canais"}},
      {"another radio", "radio = TR 530\nconfiguracao = 8 canais\n",
       {"linha 1: radio = TR 530: nao e um radio (TR 520/510 ou TR 520/510 remoto)"}},
      {"a line of no key", "configuracao = 8 canais\nbip_tecla sim\n = sim\n",
       {"linha 2: falta \"=\" (CHAVE = VALOR)", "linha 3: falta a chave antes de \"=\""}},
      {"keys of no field", "configuracao = 8 canais\nbip_teclas = sim\ncanal.9.freq_rx = 450\n",
       {"linha 2: bip_teclas: chave desconhecida (as mais proximas: bip_tecla)",
        "linha 3: canal.9.freq_rx: canal 9 alem da configuracao de 8 canais"}},
      {"a key twice", "configuracao = 8 canais\nbip_tecla = sim\n\nbip_tecla = nao\n",
       {"linha 4: bip_tecla: chave repetida (ja na linha 2)"}},
      {"values the screens refuse", "configuracao = 8 canais\ncanal.1.freq_rx = 450.003\ncanal_priorit_2 = 9\n",
       {"linha 2: canal.1.freq_rx = 450.003: nao esta na grade de 6.25 kHz nem de 10 kHz nem de 6.382 kHz",
        "linha 3: canal_priorit_2 = 9: canal alem da configuracao de 8 canais (nenhum, 1 a 8 ou tecla de canal)"}},
      {"a date a data file cannot hold", "data = 12,22,2026\nconfiguracao = 8 canais\n",
       {"linha 1: data = 12,22,2026: nao e uma data de arquivo de dados (MM-DD-AAAA)"}},
      {"a CSV table", "Canal;Freq RX\n1;450,0000\n",
       {"linha 1: falta \"=\" (CHAVE = VALOR)", "linha 1: falta a configuracao (configuracao = 2, 8, 20 ou 99 canais)",
        "linha 2: falta \"=\" (CHAVE = VALOR)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TextFormRead r = readTextForm(c.text, "01-01-2027", "00:00:00");
    EXPECT_EQ(r.errors, c.errors);
    // Each case has fewer problems than kTextProblemsKept, so here the count equals the number of
    // messages.
    EXPECT_EQ(r.errorCount, c.errors.size());
  }
}

TEST(TextForm, AScreenfulOfProblemsAndHowManyMore) {
  // A valid configuration is needed first: without it the channel lines below would not be checked
  // at all.
  std::string text = "configuracao = 2 canais\n";
  for (int i = 0; i < 25; ++i) text += "canal.1.freq_rx = 4" + std::to_string(i) + "0.003\n";
  // Lines without "=", which are found while the text is split, before any key is looked up.
  for (int i = 0; i < 5000; ++i) text += "x" + std::to_string(i) + "\n";
  const TextFormRead r = readTextForm(text, "01-01-2027", "00:00:00");
  ASSERT_EQ(r.errors.size(), kTextProblemsKept);
  // 1 refused value, 24 repeats and 5000 lines without "=" make 5025; the count goes on past the
  // 20 messages kept.
  EXPECT_EQ(r.errorCount, 5025u);
  // The problems are found in the opposite order, lines without "=" first and the refused value
  // last. This holds only if they are sorted by line before the list is cut to 20.
  EXPECT_EQ(r.errors[1], "linha 3: canal.1.freq_rx: chave repetida (ja na linha 2)");
}

}  // namespace
}  // namespace trp520

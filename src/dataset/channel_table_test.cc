/*
 * Checks the channel table in both directions: a data set written out and read back is restored,
 * hand-written tables are taken as the channel screen would take them, and bad tables give the
 * exact error lines expected. Data sets come from stored fixtures or are built in memory, and both
 * pass through dataSetOf, so that the state handed to the reader agrees with its words. An image
 * is looked at only after its error list is found empty, because it stands only then.
 */
#include "dataset/channel_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "datamemory/control_tables.h"
#include "datamemory/layout.h"
#include "dataset/data_set_comparison.h"
#include "dataset/field_model.h"
#include "dataset/loading.h"
#include "synth/synthesizer.h"
#include "tests/support/report_fixtures.h"

namespace trp520 {
namespace {

// The line end is part of this header, so rows are appended directly. It names 13 columns, the
// number of cells a row that is not blank must then have.
const std::string kHeader =
    "Canal;Freq RX;Freq TX;Modo CP RX;Codigo CP RX;Modo CP TX;Codigo CP TX;Brst rev TX;Excl canal varr;"
    "TX D/O;TX H/CP;Des monitor Mic/FG;Alarme Externo\r\n";

DataSetState fixture(const std::string& name) {
  return dataSetOf(testing::loadedReportFixture(name));
}

// A new UHF data set of `channels` channels as the screens make it, with
// `variant` 6 (standard) or 7 (remote).
DataSetState newUhf(int configuration, int variant) {
  DataMemory m;
  clearDataMemory(m);
  newDataMemoryDefaults(m);
  // Configuration and variant share one word as a sum: 64 and 6 store 70, 128 and 7 store 135.
  m[3] = static_cast<Word>(configuration + variant);
  m[10] = static_cast<Word>(tables::kUhfProfile.word10);
  m[11] = static_cast<Word>(tables::kUhfProfile.word11);
  layout::setComment(m, "Base");
  // The state is worked out last, from the finished memory; a word changed afterwards needs
  // another dataSetOf, as in the sweep below.
  return dataSetOf(m);
}

// The synthesizer words of every half that holds a frequency.
std::vector<int> synthesizerWords(const DataSetState& data) {
  std::vector<int> words;
  // Each half gives its first four words, receive before transmit. An empty half gives none, so a
  // frequency lost or gained changes the length of the list too.
  for (int k : channelsInUse(data))
    for (int base : {layout::rxBase(k), layout::txBase(k)})
      if (data.mem[base] != layout::kNoFrequency)
        for (int i = 0; i < 4; ++i) words.push_back(data.mem[base + i]);
  return words;
}

// Export, then import over the same data set: nothing that means
// anything changes, not even which reference each frequency is on, and
// the table of the result is the table it was read from.
TEST(ChannelTable, ExportThenImportGivesTheSameDataSet) {
  for (const char* name : {"plain.dat", "compressed.dat"}) {
    for (TableDialect d : {TableDialect::Brazilian, TableDialect::English}) {
      SCOPED_TRACE(name);
      const DataSetState original = fixture(name);
      const std::string table = writeChannelTable(original, d);
      // The base is the data set itself, but a table of every column empties the base's channels
      // at its header row, so the channels that come back are rebuilt from the text.
      const ChannelTableRead back = readChannelTable(table, original);
      ASSERT_EQ(back.errors, std::vector<std::string>{});
      EXPECT_EQ(back.dialect, d);
      const DataSetState imported = dataSetOf(back.image);
      EXPECT_EQ(compareDataSets(original, imported), std::vector<Difference>{});
      // One frequency can be stored on more than one reference, so equal words ask for more than
      // an equal reading in MHz.
      EXPECT_EQ(synthesizerWords(imported), synthesizerWords(original));
      EXPECT_EQ(writeChannelTable(imported, d), table);
      EXPECT_EQ(back.channels, static_cast<int>(channelsInUse(original).size()));
      // No column carries these words, so they have to come over from the base unchanged.
      for (int i = 0; i < 12; ++i) EXPECT_EQ(back.image[i], original.mem[i]) << "header word " << i;
      EXPECT_EQ(layout::comment(back.image), layout::comment(original.mem));
    }
  }
}

// Every frequency the channel screen can store comes back to the same
// synthesizer words through the table: the grid points of every reference
// of the UHF and the VHF set-up, across the band, on both halves, each
// typed on the point and at the two ends of its tolerance (which may store
// it on another reference). The table says a frequency with as many
// decimals as it takes; the 6.382 kHz reference needs more than four where
// a point of the 6.25 kHz grid lies within 0.05 kHz.
TEST(ChannelTable, EveryFrequencyTheScreenStoresComesBackToItsWords) {
  using Group = std::array<int, 4>;
  struct Band {
    const char* name;
    tables::BandProfile profile;
    double low, high, rx;  // MHz: the band, and the RX of a channel whose TX is swept
  };
  const Band bands[] = {{"UHF", tables::kUhfProfile, 400, 514, 450}, {"VHF", tables::kVhfProfile, 128, 176, 150}};
  std::vector<std::string> changed;
  std::size_t swept = 0;
  // This counter has the same name as the namespace. A name before :: is looked up only among
  // namespaces, types and templates, so tables:: further down still finds the namespace.
  int tables = 0;
  for (const Band& band : bands) {
    DataSetState data = newUhf(128, 6);
    data.mem[10] = static_cast<Word>(band.profile.word10);
    data.mem[11] = static_cast<Word>(band.profile.word11);
    // Words 10 and 11 have just changed, so the control values and the reference group are worked
    // out again; the sweep takes its references and its IF from them.
    data = dataSetOf(data.mem);
    // One step of a reference's grid is ref * m, so point t lies at t * ref * m in MHz, plus the
    // shift on the receive half.
    const double m = data.mem[11] / 16;
    const double rxIf = static_cast<double>(data.control.receiverIf);
    for (const bool rx : {false, true}) {
      // The groups the screen stores, and what was typed for each.
      std::map<Group, double> groups;
      for (int i = 0; i < 4; ++i) {
        const double ref = static_cast<double>(tables::kReferenceFrequencies[static_cast<std::size_t>(data.referenceGroup + i)]);
        const double shift = rx ? -rxIf : 0;  // the RX synthesizer runs |IF| below
        // Starts at or just below the lower band edge and takes one grid point in thirteen. The
        // shift is taken off to find the first t and added back to get the typed value. A value
        // encodeFrequency refuses is skipped below.
        for (double t = std::floor((band.low - shift) / (ref * m)); t * ref * m + shift < band.high; t += 13) {
          // Fractions of one grid step: with a step of 6.25 kHz they type 0.5625 kHz below the
          // point, the point itself, and 0.75 kHz above it.
          for (const double offset : {-0.09, 0.0, 0.12}) {
            const double typed = (t + offset) * ref * m + shift;
            // Each try writes into a new copy, so no word of an earlier try can end up in the
            // group read from it.
            DataMemory scratch = data.mem;
            const int base = rx ? layout::rxBase(1) : layout::txBase(1);
            if (!encodeFrequency(scratch, data.control, data.referenceGroup, base, typed).accepted) continue;
            // The four words are the key: typed values that are stored alike make one entry, and
            // emplace keeps the first value typed for it.
            groups.emplace(Group{scratch[base], scratch[base + 1], scratch[base + 2], scratch[base + 3]}, typed);
          }
        }
      }
      swept += groups.size();
      // 99 channels to a table.
      for (auto it = groups.begin(); it != groups.end();) {
        DataSetState table = data;
        std::vector<std::pair<int, Group>> placed;
        // Only this inner loop advances the iterator, and it stops at channel 99 or at the last
        // group: 250 groups would make tables of 99, 99 and 52 channels.
        for (int k = 1; k <= 99 && it != groups.end(); ++k, ++it) {
          const int base = rx ? layout::rxBase(k) : layout::txBase(k);
          // The words go in as they are. Encoding the typed value again could put it on another
          // reference than the group under test.
          for (int w = 0; w < 4; ++w) table.mem[base + w] = static_cast<Word>(it->first[static_cast<std::size_t>(w)]);
          // A channel without an RX frequency is not in use and would get no row, so the TX sweep
          // gives each channel the band's fixed one, 450 or 150 MHz.
          if (!rx) {
            ASSERT_TRUE(encodeFrequency(table.mem, table.control, table.referenceGroup, layout::rxBase(k), band.rx).accepted);
          }
          placed.emplace_back(k, it->first);
        }
        // The two dialects in turn.
        const TableDialect d = ++tables % 2 ? TableDialect::Brazilian : TableDialect::English;
        {
          // The same data set serves as base, so the reader encodes with the control values and
          // reference group the words were made with.
          const ChannelTableRead back = readChannelTable(writeChannelTable(table, d), table);
          ASSERT_EQ(back.errors, std::vector<std::string>{}) << band.name;
          for (const auto& [k, words] : placed) {
            const int base = rx ? layout::rxBase(k) : layout::txBase(k);
            const Group got{back.image[base], back.image[base + 1], back.image[base + 2], back.image[base + 3]};
            // At most ten mismatches are kept while the sweep goes on, which keeps a failure
            // message short enough to read.
            if (got != words && changed.size() < 10)
              changed.push_back(std::string(band.name) + (rx ? " RX " : " TX ") +
                                std::to_string(decodeFrequency(table.mem, table.control, base)) + " (typed " +
                                std::to_string(groups.at(words)) + ")");
          }
        }
      }
    }
  }
  // A sweep that tried nothing would also leave the list of changes empty, so the count shows that
  // enough groups went through.
  EXPECT_GT(swept, 10000u) << "groups swept";
  EXPECT_EQ(changed, std::vector<std::string>{});
}

// The whole text is compared, so column order, decimal marks and CR LF count as well as the
// values. Channel 2 has no TX frequency: it shows 0,0000, and N/D in the fields that need one.
TEST(ChannelTable, TheTableInTheScreensWords) {
  const std::string table = writeChannelTable(fixture("plain.dat"), TableDialect::Brazilian);
  EXPECT_EQ(table, kHeader +
                       "1;150,0000;160,0125;----;N/D;----;N/D;N/D;nao;nao;N/D;N/D;nao\r\n"
                       "2;150,0000;0,0000;Ext- com CPD;017;N/D;N/D;N/D;sim;N/D;N/D;N/D;nao\r\n"
                       "7;148,5000;148,5000;CP;038;Ext+ com CPD;023;N/D;nao;nao;N/D;N/D;sim\r\n"
                       "20;173,0000;172,9875;Ext+;255;Ext-;000;N/D;nao;sim;sim;sim;nao\r\n");
  const std::string en = writeChannelTable(fixture("plain.dat"), TableDialect::English);
  // These 26 characters are the first three labels with their commas and the word Modo: 6 + 8 + 8
  // + 4.
  EXPECT_EQ(en.substr(0, 26), "Canal,Freq RX,Freq TX,Modo");
  EXPECT_NE(en.find("\r\n20,173.0000,172.9875,Ext+,255,"), std::string::npos);
}

// What a spreadsheet does to a table (numbers without their zeros, words
// in other cases, columns moved, an accented "não", LF line ends, a byte
// order mark) changes nothing.
TEST(ChannelTable, WhatASpreadsheetWritesIsTakenAlike) {
  const DataSetState base = newUhf(64, 6);
  const std::string plain = kHeader + "3;450,0125;455,0125;CP;012;CP;012;sim;nao;sim;sim;nao;nao\r\n";
  // The separator at the end of the header makes a 14th, unnamed cell, which the reader skips, and
  // the row has 14 cells to match. Its last two fields are empty where the plain table says nao;
  // both leave the option off. The lines after it hold only empty cells and are passed over before
  // their width is checked.
  const std::string edited =
      "\xEF\xBB\xBF" "canal;freq tx;Freq RX;MODO CP RX;Codigo CP RX;Modo  CP TX;Codigo CP TX;Brst rev TX;"
      "Excl canal varr;TX D/O;TX H/CP;Des monitor Mic/FG;Alarme Externo;\n"
      "3;455,0125;450,0125;cp;12; CP ;12;Sim;n\xC3\xA3o;SIM;sim;;;\n\n;;;;;;;;;;;;;\n";
  const ChannelTableRead a = readChannelTable(plain, base);
  const ChannelTableRead b = readChannelTable(edited, base);
  ASSERT_EQ(a.errors, std::vector<std::string>{});
  ASSERT_EQ(b.errors, std::vector<std::string>{});
  // Whole memories are compared, so 012 and 12, or columns in another order, must end in the very
  // same words.
  EXPECT_EQ(a.image, b.image);
  EXPECT_EQ(b.channels, 1);
}

// Fields the screen would not let be set are forced as it forces them;
// an empty cell leaves a field as a channel nobody touched has it.
TEST(ChannelTable, ForcedAndUntouchedFieldsAsTheScreenLeavesThem) {
  const DataSetState base = newUhf(64, 6);
  // Row 1 says nao in fields that do not apply, which is accepted because nao asks for nothing. In
  // row 3 the empty RX mode and the TX mode ---- both ask for mode 0, and mode 0 needs no code.
  const ChannelTableRead r = readChannelTable(
      kHeader +
          "1;450,0000;460,0000;CP;5;CP;7;;;nao;nao;nao;nao\r\n"      // burst reverse: on, as a mode change to CP sets it
          "2;450,0000;;CPD;754;N/D;N/D;N/D;sim;N/D;N/D;N/D;sim\r\n"  // no TX: TX fields off
          "3;450,0000;450,0000;;;----;;;;;;;\r\n",
      base);
  ASSERT_EQ(r.errors, std::vector<std::string>{});
  const DataSetState shown = dataSetOf(r.image);
  ASSERT_EQ(channelsInUse(shown), (std::vector<int>{1, 2, 3}));
  // shownValue gives the screen's text, with a decimal point; the comma belongs to the table, so
  // 450,0000 above is expected here as 450.0000.
  auto texts = [&](int k) {
    std::vector<std::string> out;
    for (ChannelField f : channelValueFields()) out.push_back(shownValue(shown, ChannelFieldOf{k, f}));
    return out;
  };
  // Codes are shown in three digits, 5 as 005. TX H/CP is N/D because TX D/O is off, and the
  // monitor option is N/D because it needs both.
  EXPECT_EQ(texts(1), (std::vector<std::string>{"450.0000", "460.0000", "CP", "005", "CP", "007", "sim",
                                                                 "nao", "nao", "N/D", "N/D", "nao"}));
  EXPECT_EQ(texts(2), (std::vector<std::string>{"450.0000", "0.0000", "CPD", "754", "N/D", "N/D", "N/D",
                                                                 "sim", "N/D", "N/D", "N/D", "sim"}));
  EXPECT_EQ(texts(3), (std::vector<std::string>{"450.0000", "450.0000", "----", "N/D", "----", "N/D", "N/D",
                                                                 "nao", "nao", "N/D", "N/D", "nao"}));
  // The words a new channel has where nothing was set: the empty
  // signalling word of the receive half, and code words of 0.
  EXPECT_EQ(r.image[layout::rxBase(3) + 4], 128);
  // Channel 2 gives N/D for its TX mode and code, so these two words of its transmit half stay 0.
  EXPECT_EQ(r.image[layout::txBase(2) + 4], 0);
  EXPECT_EQ(r.image[layout::txBase(2) + 5], 0);
}

// The error list is compared whole and in order, so one error too many fails just as a missing one
// does. A row refused for its channel or its frequencies still has its other words checked, while
// a bad header ends the reading before the first row.
TEST(ChannelTable, EveryBadRowIsToldAndNothingIsTaken) {
  // This configuration has 20 channels, so channel 21 is within 1 to 99 and still refused.
  const DataSetState base = newUhf(64, 6);
  const DataSetState remote = newUhf(128, 7);
  const std::string ok = "1;450,0000;455,0000;CP;1;CP;1;sim;nao;nao;nao;nao;nao\r\n";
  struct Case {
    const char* what;
    const DataSetState* base;
    std::string text;
    std::vector<std::string> errors;
  };
  // 778 is no CPD code because 8 is not a digit from 0 to 7, and -1 fails because only digits are
  // read. In the row with channel x, the TX cell abc draws no error, since frequencies are not
  // read once the channel has failed. A refused option stays off for those after it: without TX
  // D/O, TX H/CP is refused, and then the monitor option too. The binary text is built with its
  // length, 10, because a plain literal would end at its first zero byte.
  const Case cases[] = {
      {"an open quote", &base, kHeader + ok + "2;\"450,0125;455,0000;CP;1;CP;1;sim;nao;nao;nao;nao;nao\r\n",
       {"linha 3, coluna Freq RX: aspas sem fechamento (o resto do arquivo ficou dentro do campo)"}},
      {"the other decimal mark", &base, kHeader + "2;450.0125;455,0000;CP;1;CP;1;sim;nao;nao;nao;nao;nao\r\n",
       {"linha 2, coluna Freq RX: 450.0125: marca decimal errada, este arquivo usa virgula (450,0125)"}},
      {"off the grid", &base, kHeader + ok + "2;450,0000;455,0030;CP;1;CP;1;sim;nao;nao;nao;nao;nao\r\n",
       {"linha 3, coluna Freq TX: 455,0030 nao esta na grade de 6,25 kHz nem de 10 kHz nem de 6,382 kHz"}},
      {"out of the bands", &base, kHeader + "2;380,0000;514,0000;CP;1;CP;1;sim;nao;nao;nao;nao;nao\r\n",
       {"linha 2, coluna Freq RX: 380,0000 fora das faixas de UHF (400 a 514 MHz) e VHF (128 a 176 MHz)",
        "linha 2, coluna Freq TX: 514,0000 fora das faixas de UHF (400 a 514 MHz) e VHF (128 a 176 MHz)"}},
      {"n>1023", &base, kHeader + "2;450,0000;513,99375;CP;1;CP;1;sim;nao;nao;nao;nao;nao\r\n",
       {"linha 2, coluna Freq TX: 513,99375 fora do alcance do sintetizador (n>1023)"}},
      {"channels 0, 100 and beyond the configuration", &base,
       kHeader + "0;450,0000;;;;;;;;;;;\r\n100;450,0000;;;;;;;;;;;\r\n21;450,0000;;;;;;;;;;;\r\n",
       {"linha 2, coluna Canal: 0: canal fora de 1 a 99", "linha 3, coluna Canal: 100: canal fora de 1 a 99",
        "linha 4, coluna Canal: 21: canal alem da configuracao de 20 canais"}},
      {"a duplicated channel", &base, kHeader + ok + ok, {"linha 3, coluna Canal: 1: canal repetido (ja na linha 2)"}},
      {"an unknown CP mode", &base, kHeader + "1;450,0000;455,0000;CTCSS;1;CP;1;sim;nao;nao;nao;nao;nao\r\n",
       {"linha 2, coluna Modo CP RX: CTCSS nao e um modo CP (----, CP, CPD, CPDI, Ext+, Ext-, Ext+ com CP, Ext+ com "
        "CPD, Ext+ com CPDI, Ext- com CP, Ext- com CPD, Ext- com CPDI)"}},
      {"codes outside their modes", &base,
       kHeader + "1;450,0000;455,0000;CPD;778;CP;39;sim;nao;nao;nao;nao;nao\r\n"
                 "2;450,0000;455,0000;Ext+;256;Ext-;-1;N/D;nao;nao;nao;nao;nao\r\n",
       {"linha 2, coluna Codigo CP RX: 778 nao e um codigo CPD (000 a 777, cada digito de 0 a 7)",
        "linha 2, coluna Codigo CP TX: 39 nao e um codigo CP (0 a 38)",
        "linha 3, coluna Codigo CP RX: 256 nao e um codigo Ext+ (0 a 255)",
        "linha 3, coluna Codigo CP TX: -1 nao e um codigo Ext- (0 a 255)"}},
      {"codes outside their modes in a row whose frequency is refused", &base,
       kHeader + "1;450,0000;455,0030;CP;39;CPD;778;sim;nao;nao;nao;nao;nao\r\n",
       {"linha 2, coluna Freq TX: 455,0030 nao esta na grade de 6,25 kHz nem de 10 kHz nem de 6,382 kHz",
        "linha 2, coluna Codigo CP RX: 39 nao e um codigo CP (0 a 38)",
        "linha 2, coluna Codigo CP TX: 778 nao e um codigo CPD (000 a 777, cada digito de 0 a 7)"}},
      {"a missing code", &base, kHeader + "1;450,0000;455,0000;CPDI;;----;;N/D;nao;nao;nao;nao;nao\r\n",
       {"linha 2, coluna Codigo CP RX: falta o codigo CP (000 a 777, cada digito de 0 a 7)"}},
      {"values where the screen shows N/D", &base,
       kHeader + "1;450,0000;;CP;1;CP;1;sim;nao;nao;sim;nao;nao\r\n"
                 "2;450,0000;455,0000;----;7;CPD;23;sim;nao;nao;sim;sim;nao\r\n",
       {"linha 2, coluna Modo CP TX: CP nao se aplica (s/ 1 canal de transmis.)",
        "linha 2, coluna Codigo CP TX: 1 nao se aplica (s/ 1 canal de transmis.)",
        "linha 2, coluna Brst rev TX: sim nao se aplica (s/ 1 canal de transmis.)",
        "linha 2, coluna TX H/CP: sim nao se aplica (s/ 1 canal de transmis.)",
        "linha 3, coluna Codigo CP RX: 7 nao se aplica (sem modo CP RX)",
        "linha 3, coluna Brst rev TX: sim nao se aplica (se Modo CP TX nao \xC3\xA9 CP)",
        "linha 3, coluna TX H/CP: sim nao se aplica (sem TX D/O selecionado)",
        "linha 3, coluna Des monitor Mic/FG: sim nao se aplica (sem TX D/O & TX H/CP)"}},
      {"a remote radio", &remote, kHeader + "1;450,0000;455,0000;Ext+ com CP;1;Ext-;1;sim;nao;sim;sim;sim;sim\r\n",
       {"linha 2, coluna Brst rev TX: sim nao se aplica (se Modo CP TX nao \xC3\xA9 CP)",
        "linha 2, coluna Des monitor Mic/FG: sim nao se aplica (com TR 520/510 remoto)",
        "linha 2, coluna Alarme Externo: sim nao se aplica (com TR 520/510 remoto)"}},
      {"words that are none", &base, kHeader + "x;;abc;CPX;a;;;talvez;;;;;\r\n",
       {"linha 2, coluna Canal: x nao e um numero de canal", "linha 2, coluna Modo CP RX: CPX nao e um modo CP (----, CP, "
        "CPD, CPDI, Ext+, Ext-, Ext+ com CP, Ext+ com CPD, Ext+ com CPDI, Ext- com CP, Ext- com CPD, Ext- com CPDI)",
        "linha 2, coluna Codigo CP RX: a nao e um codigo CP", "linha 2, coluna Brst rev TX: talvez nao e sim nem nao"}},
      {"no RX frequency", &base, kHeader + "1;;455,0000;;;;;;;;;;\r\n",
       {"linha 2, coluna Freq RX: falta a frequencia RX (um canal em uso tem Freq RX)"}},
      {"a short row", &base, kHeader + "1;450,0000;455,0000\r\n", {"linha 2: 3 campos, o cabecalho tem 13"}},
      {"a row of one cell", &base, kHeader + "1\r\n", {"linha 2: 1 campo, o cabecalho tem 13"}},
      {"a missing and an unknown column", &base,
       "Canal;Freq RX;Freq  TX;Modo CP RX;Codigo CP RX;Modo CP TX;Codigo CP TX;Brst rev TX;Excl canal varr;TX D/O;"
       "TX H/CP;Des monitor Mic/FG;Alarme Externo;Viatura;Canal\r\n" + ok,
       {"linha 1, coluna Viatura: coluna desconhecida (as colunas: Canal, Freq RX, Freq TX, Modo CP RX, Codigo CP RX, "
        "Modo CP TX, Codigo CP TX, Brst rev TX, Excl canal varr, TX D/O, TX H/CP, Des monitor Mic/FG, Alarme Externo)",
        "linha 1, coluna Canal: coluna repetida"}},
      {"an empty file", &base, "", {"linha 1: arquivo vazio, sem a linha de cabecalho (Canal;Freq RX;Freq TX;...)"}},
      {"blank lines only", &base, "\r\n ;\r\n", {"linha 1: arquivo vazio, sem a linha de cabecalho (Canal;Freq RX;Freq TX;...)"}},
      {"no header", &base, ok, {"linha 1: a primeira linha deve ser o cabecalho (Canal;Freq RX;Freq TX;...)"}},
      {"a binary file", &base, std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10), {"linha 1: arquivo binario, nao e texto CSV"}},
      {"a data file", &base, "B20.DAT,12-01-2025,17:45:00\r\n 0 ????00463?71030115;51112\r\n",
       {"linha 1: a primeira linha deve ser o cabecalho (Canal;Freq RX;Freq TX;...)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ChannelTableRead r = readChannelTable(c.text, *c.base);
    // The longest list here has 8 errors, below kTableProblemsKept, so none is cut off.
    EXPECT_EQ(r.errors, c.errors);
  }
}

}  // namespace
}  // namespace trp520

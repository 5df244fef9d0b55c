#include "dataset/data_set_keys.h"

#include <gtest/gtest.h>

#include <set>

#include "datamemory/layout.h"
#include "dataset/new_data_set.h"
#include "tests/support/data_sets.h"

namespace trp520 {
namespace {

using testing::changed;
using testing::fixtureDataSet;

// Every field a data set shows has a key of lower case ASCII, unique,
// that names it again; and those of the remote radio's key states and of
// the option keys are there for any radio.
TEST(DataSetKeys, EveryFieldHasAKeyThatNamesIt) {
  for (const auto& [name, d] : testing::roundTripDataSets()) {
    SCOPED_TRACE(name);
    std::set<std::string> keys;
    for (const DataField& f : fieldsOf(d)) {
      const std::string key = keyOf(f);
      EXPECT_TRUE(keys.insert(key).second) << key;
      for (char c : key) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.') << key;
      const KeyLookup found = lookUpKey(d, key);
      ASSERT_EQ(found.outcome, KeyLookup::Outcome::Field) << key;
      EXPECT_EQ(found.field, f) << key;
    }
    for (const char* key : {"tecla_opcao_1", "estado_tecla_p2", "canal.1.freq_rx", "comentario", "data"})
      EXPECT_EQ(lookUpKey(d, key).outcome, KeyLookup::Outcome::Field) << key;
  }
  const DataSetState d = fixtureDataSet("plain.dat");
  EXPECT_EQ(keyOf(ChannelFieldOf{7, ChannelField::RxCpMode}), "canal.7.modo_cp_rx");
  EXPECT_EQ(keyOf(RadioField::KeyBeep), "bip_tecla");
}

TEST(DataSetKeys, AKeyOfNoFieldSaysWhyAndNamesTheNearest) {
  const DataSetState d = fixtureDataSet("plain.dat");  // 20 channels
  struct Case {
    const char* key;
    std::string problem;
  };
  const Case cases[] = {
      {"canal.21.freq_rx", "canal 21 alem da configuracao de 20 canais"},
      {"canal.99.alarme_externo", "canal 99 alem da configuracao de 20 canais"},
      {"canal.7", "um canal, nao um campo (canal.7.freq_rx, canal.7.modo_cp_rx, ...)"},
      {"canal.21", "canal 21 alem da configuracao de 20 canais"},
      {"canal.7.", "chave desconhecida (as mais proximas: canal.7.tx_do)"},
      {"bip_teclas", "chave desconhecida (as mais proximas: bip_tecla)"},
      {"Bip_Tecla", "chave desconhecida (as mais proximas: bip_tecla)"},
      {"canal.7.freq", "chave desconhecida (as mais proximas: canal.7.freq_rx, canal.7.freq_tx)"},
      {"canal.07.freq_rx", "chave desconhecida (as mais proximas: canal.7.freq_rx, canal.7.freq_tx)"},
      {"canal.0.freq_rx", "chave desconhecida (as mais proximas: canal.1.freq_rx, canal.1.freq_tx)"},
      {"canal.100.freq_rx", "chave desconhecida (as mais proximas: canal.1.freq_rx, canal.1.freq_tx)"},
      {"canal.7.canal", "chave desconhecida (as mais proximas: canal.7.tx_do)"},
      // The TX disable timer shows on no screen.
      {"temporizador_desabilita_tx", "chave desconhecida (as mais proximas: temporizador_tx)"},
      {"", "chave desconhecida (as mais proximas: data)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const KeyLookup found = lookUpKey(d, c.key);
    ASSERT_NE(found.outcome, KeyLookup::Outcome::Field);
    EXPECT_EQ(keyProblem(d, c.key, found), c.problem);
  }
}

// The values as get and the text form write them.
TEST(DataSetKeys, ValuesInTheScreensWords) {
  const DataSetState plain = fixtureDataSet("plain.dat");
  const DataSetState remote = fixtureDataSet("compressed.dat");
  const DataSetState stored = changed(startNewDataSet({20, RadioType::Uhf, false}, "12-22-2026", "14:30:05"),
                                      {"canal.3.freq_rx=450", "canal.3.freq_tx=450.07438",
                                       "comentario=\"  a \"\"b\"\" \""});
  struct Case {
    const DataSetState* d;
    const char* key;
    std::string value;
  };
  const Case cases[] = {
      {&plain, "data", "12-01-2025"},
      {&plain, "configuracao", "20 canais"},
      {&plain, "freqs_referencia", "5.0000000 6.2500000 5.0000000 4.9999228"},
      {&plain, "pre_scaler", "40"},
      {&plain, "fi_receptor", "-21.4"},
      {&plain, "temporizador_tx", "0.5 min"},
      {&plain, "tecla_opcao_1", "exclusao de canal"},
      {&plain, "canal_priorit_1", "N/D"},  // "N/D para varr priorit CP" on the screen
      {&plain, "canal_priorit_2", "3"},
      {&plain, "estado_tecla_p1", "N/D"},  // the remote radio's only
      {&plain, "canal.2.modo_cp_rx", "Ext- com CPD"},
      {&plain, "canal.2.freq_tx", "0.0000"},
      {&plain, "canal.2.modo_cp_tx", "N/D"},
      {&plain, "canal.7.codigo_cp_rx", "038"},
      {&plain, "canal.5.freq_rx", "0.0000"},  // not in use
      {&plain, "comentario", "\"Base VHF 20 canais; canais 21 e 98 de um arquivo antigo\""},
      {&remote, "radio", "TR 520/510 remoto"},
      {&remote, "tecla_opcao_1", "N/D"},
      {&remote, "estado_tecla_p1", "sim"},
      {&remote, "canal.40.modo_cp_tx", "Ext+ com CP"},
      {&remote, "canal.1.alarme_externo", "N/D"},
      // A frequency of the 6.382 kHz grid: the figures that store its words again.
      {&stored, "canal.3.freq_tx", "450.07438"},
      {&stored, "comentario", "\"  a \"\"b\"\"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const KeyLookup found = lookUpKey(*c.d, c.key);
    ASSERT_EQ(found.outcome, KeyLookup::Outcome::Field);
    EXPECT_EQ(keyValue(*c.d, found.field), c.value);
    EXPECT_EQ(keyLine(*c.d, found.field), std::string(c.key) + " = " + c.value);
  }
}

// Lines written one after another, a channel's words read once for its
// fields, are each field's own: also where the fields go from channel to
// channel and back, and between a channel's fields and the radio's.
TEST(DataSetKeys, ManyLinesAreEachFieldsOwn) {
  for (const auto& [name, d] : testing::roundTripDataSets()) {
    SCOPED_TRACE(name);
    std::vector<DataField> fields = fieldsOf(d);
    fields.insert(fields.end(), fields.rbegin(), fields.rend());
    fields.push_back(ChannelFieldOf{1, ChannelField::TxCpMode});
    KeyLines lines(d);
    for (const DataField& f : fields) {
      std::string line = "before ";
      lines.append(line, f);
      EXPECT_EQ(line, "before " + keyOf(f) + " = " + keyValue(d, f));
    }
  }
}

}  // namespace
}  // namespace trp520

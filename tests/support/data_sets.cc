/*
 * Makes the data sets the tests start from, either by loading a fixture file or by starting a new
 * data set and changing it. The made ones go through changed, which turns KEY=VALUE texts into
 * field changes and applies them as one list. Problems are recorded as failures of the running
 * test without stopping it, so a data set comes back in either case.
 */
#include "tests/support/data_sets.h"

#include <gtest/gtest.h>

#include "dataset/data_set_keys.h"
#include "dataset/loading.h"
#include "dataset/new_data_set.h"
#include "tests/support/report_fixtures.h"

namespace trp520::testing {

DataSetState fixtureDataSet(const std::string& name) {
  DataFileLoad load = loadDataFile(reportFixture(name));
  EXPECT_EQ(load.outcome, DataFileLoad::Outcome::Accepted) << name;
  return load.data;
}

DataSetState changed(DataSetState d, const std::vector<std::string>& changes) {
  std::vector<FieldChange> list;
  for (const std::string& c : changes) {
    // Split at the first equals sign, so a value may hold others.
    const std::size_t equals = c.find('=');
    const KeyLookup found = lookUpKey(d, c.substr(0, equals));
    EXPECT_EQ(found.outcome, KeyLookup::Outcome::Field) << c;
    if (found.outcome == KeyLookup::Outcome::Field) list.push_back({found.field, c.substr(equals + 1)});
  }
  const ChangesMade made = applyChanges(d, list);
  for (const ChangeRefusal& r : made.refusals) ADD_FAILURE() << changes[r.change] << ": " << r.reason;
  return d;
}

DataSetState everyModeAndOption() {
  // The modes the channel screen sets, and a code of each one's range.
  const std::pair<const char*, const char*> modes[] = {
      {"----", ""},          {"CP", "38"},          {"CPD", "754"},         {"CPDI", "023"},
      {"Ext+", "255"},       {"Ext-", "0"},         {"Ext+ com CP", "12"},  {"Ext+ com CPD", "777"},
      {"Ext+ com CPDI", "1"}, {"Ext- com CP", "0"}, {"Ext- com CPD", "400"}, {"Ext- com CPDI", "377"},
  };
  const char* const options[] = {"brst_rev_tx", "excl_canal_varr", "tx_do", "tx_hcp", "des_monitor_mic_fg",
                                 "alarme_externo"};
  DataSetState d = startNewDataSet({99, RadioType::Uhf, false}, "12-22-2026", "14:30:05");
  // These settings of the whole data set come before the channels, so the options tested for N/D
  // in the loop below are judged with them in place.
  d = changed(d, {"tecla_opcao_2=varredura", "tecla_opcao_1=exclusao de canal", "canal_priorit_1=7",
                  "canal_priorit_2=99", "gravar_excl_canal=sim", "temporizador_tx=5.0", "ret_varr_apos_rx=4.0"});
  for (int k = 1; k <= 99; ++k) {
    const std::string c = "canal." + std::to_string(k) + ".";
    const auto& rx = modes[k % 12];
    // The TX mode moves one further than the RX mode every 12 channels, so the pairs differ:
    // channel 1 has entry 1 on both sides, channel 13 has entry 1 for RX and (1 + 13) % 12 = 2 for
    // TX.
    const auto& tx = modes[(k / 12 + k) % 12];
    // Frequencies across the band and the references: 6.25 kHz, 10 kHz
    // and a point of the 6.382 kHz grid.
    const std::string f = k % 3 == 0 ? "430.0000" : k % 3 == 1 ? "451.0125" : "460.030";
    std::vector<std::string> set = {c + "freq_rx=" + f, c + "modo_cp_rx=" + rx.first};
    // The mode "----" has an empty code here, and then no code is set at all.
    if (*rx.second) set.push_back(c + "codigo_cp_rx=" + rx.second);
    // Channels 7, 14 and so on to 98 stay without TX, 14 of the 99.
    if (k % 7 != 0) {
      set.push_back(c + "freq_tx=" + std::string(k % 3 == 0 ? "450.07438" : k % 2 ? "455.0250" : "513.9000"));
      set.push_back(c + "modo_cp_tx=" + tx.first);
      if (*tx.second) set.push_back(c + "codigo_cp_tx=" + tx.second);
    }
    d = changed(d, set);
    // Every combination of the options, each where the screen takes it
    // once the ones before it are set.
    for (int b = 0; b < 6; ++b) {
      // Looked up again at each turn, because the option set just before may change what this one
      // allows.
      const DataField field = lookUpKey(d, c + options[b]).field;
      // Bit b of the channel number decides option b: channel 5 is 101 in binary, so options 0 and
      // 2 get "sim" and the others "nao". One that reads N/D is left as it is.
      if (keyValue(d, field) != "N/D") d = changed(d, {c + options[b] + "=" + ((k >> b) & 1 ? "sim" : "nao")});
    }
  }
  return changed(d, {"comentario=\"  Todos os modos CP: ç, é, í, ♥ e ã  \""});
}

DataSetState nonStandard() {
  DataSetState d = startNewDataSet({20, RadioType::NonStandard, false}, "12-22-2026", "14:30:05");
  // The control data go in by a call of their own, since a frequency is turned into divider words
  // by the oscillator, prescaler, IF and multiplier in force.
  d = changed(d, {"oscilador_referencia=14.4", "pre_scaler=64", "fi_receptor=-45", "multiplicador_vco=2"});
  return changed(d, {"canal.1.freq_rx=450.0125", "canal.1.freq_tx=460.0000", "canal.1.modo_cp_rx=CPD",
                     "canal.1.codigo_cp_rx=023", "canal.20.freq_rx=430.0250", "canal.20.freq_tx=430.025",
                     "canal.20.tx_do=nao", "comentario=Nao standard"});
}

DataSetState vhf() {
  DataSetState d = startNewDataSet({8, RadioType::Vhf, false}, "12-22-2026", "14:30:05");
  return changed(d, {"canal.1.freq_rx=150.0000", "canal.1.freq_tx=145.4000", "canal.1.modo_cp_tx=CP",
                     "canal.1.codigo_cp_tx=12", "canal.8.freq_rx=173.0000", "canal.8.modo_cp_rx=Ext-",
                     "canal.8.codigo_cp_rx=200", "varredura_grupo=N/D", "bip_tecla=nao"});
}

std::vector<NamedDataSet> roundTripDataSets() {
  return {{"plain.dat", fixtureDataSet("plain.dat")},
          {"compressed.dat", fixtureDataSet("compressed.dat")},
          {"full.dat", fixtureDataSet("full.dat")},
          {"every mode and option", everyModeAndOption()},
          {"non-standard", nonStandard()},
          {"VHF", vhf()}};
}

}  // namespace trp520::testing

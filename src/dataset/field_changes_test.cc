/*
 * Exercises applyChanges through the same keys and words a user types. Helpers turn "KEY=VALUE"
 * words into FieldChange entries by looking each key up in a data set, and read results back
 * through the same keys. The tests then follow a change through its outcomes: refused with a given
 * reason, made together with the words the screens force, made independently of the order given,
 * or recognised as the value already shown. Results are checked as shown values where the meaning
 * counts and as raw memory words where the stored form does. A reason text altered in the checks
 * must be altered here too, since refusals are compared whole.
 */
#include "dataset/field_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "datamemory/layout.h"
#include "dataset/data_set_comparison.h"
#include "dataset/data_set_keys.h"
#include "dataset/new_data_set.h"
#include "tests/support/data_sets.h"

namespace trp520 {
namespace {

using testing::changed;
using testing::fixtureDataSet;

// The date and time are fixed so that two sets built with the same arguments can be compared word
// for word.
DataSetState newSet(int channels, RadioType type = RadioType::Uhf, bool remote = false) {
  return startNewDataSet({channels, type, remote}, "12-22-2026", "14:30:05");
}

// "KEY=VALUE" words as changes of `d`.
std::vector<FieldChange> changesOf(const DataSetState& d, const std::vector<std::string>& words) {
  // Keys are looked up in `d` itself, because which keys name a field depends on its
  // configuration: canal.21 is no field of a 20 channel set.
  std::vector<FieldChange> out;
  for (const std::string& w : words) {
    // Only the first '=' splits the word, so a value may hold further ones. Each word needs at
    // least one.
    const std::size_t equals = w.find('=');
    const KeyLookup found = lookUpKey(d, w.substr(0, equals));
    // EXPECT and not ASSERT: a fatal assertion can only stand in a function that returns void.
    EXPECT_EQ(found.outcome, KeyLookup::Outcome::Field) << w;
    out.push_back({found.field, w.substr(equals + 1)});
  }
  return out;
}

// The key must name a field of `d`; the outcome of the lookup is not checked here.
std::string valueOf(const DataSetState& d, const std::string& key) { return keyValue(d, lookUpKey(d, key).field); }

// Each value a screen would not take, refused with the screen's own
// reason; the data set means what it meant (and a channel refused whole
// is not put in use).
TEST(FieldChanges, RefusedWithTheScreensReason) {
  // Channel 1 is in use with both halves in CPD, so cases on this base can reach the frequency,
  // code and mode checks. Being in use, it also makes control data changes refused. The option
  // keys and priority channels are left as a new set has them: key 2 is monitor and priority 1 is
  // the channel key (100), which is why setting key 1 to monitor or priority 2 to 100 clashes.
  const DataSetState uhf20 = changed(newSet(20), {"canal.1.freq_rx=450.0000", "canal.1.freq_tx=460.0000",
                                                   "canal.1.modo_cp_rx=CPD", "canal.1.modo_cp_tx=CPD"});
  // No channel is in use here, so control data values get as far as the table checks; the two
  // channel configuration is also what makes the option keys not apply.
  const DataSetState two = newSet(2);
  const DataSetState remote = fixtureDataSet("compressed.dat");
  const DataSetState plain = fixtureDataSet("plain.dat");
  struct Case {
    const char* what;
    // Points to one of the sets above, which several cases share; the loop changes a copy.
    const DataSetState* base;
    std::vector<std::string> changes;
    std::vector<std::string> reasons;  // of each change refused, in their order
  };
  // Several values pass the earlier checks so that one later check alone refuses them. 513.99375
  // MHz lies in the UHF band and on the 6.25 kHz grid (82239 steps), leaving only the
  // synthesizer's range to refuse it. In the last case canal.1.freq_rx=0 is accepted, but tx_do of
  // the same channel is first made and then refused by the closing check, as is canal.5.freq_tx;
  // hence two reasons for three changes.
  const Case cases[] = {
      {"a frequency off the grid", &uhf20, {"canal.1.freq_tx=455.003"},
       {"nao esta na grade de 6.25 kHz nem de 10 kHz nem de 6.382 kHz"}},
      {"off the VHF grid", &plain, {"canal.1.freq_rx=150.0020"}, {"nao esta na grade de 5 kHz nem de 6.25 kHz"}},
      {"out of the bands", &uhf20, {"canal.1.freq_rx=400", "canal.1.freq_tx=176.0001"},
       {"fora das faixas de UHF (400 a 514 MHz) e VHF (128 a 176 MHz)",
        "fora das faixas de UHF (400 a 514 MHz) e VHF (128 a 176 MHz)"}},
      {"beyond the synthesizer", &uhf20, {"canal.1.freq_tx=513.99375"}, {"fora do alcance do sintetizador (n>1023)"}},
      {"no frequency", &uhf20, {"canal.1.freq_rx=450,0125", "canal.1.freq_tx=abc"},
       {"use o ponto decimal (450.0125)", "nao e uma frequencia em MHz"}},
      {"CP codes out of range", &plain, {"canal.7.codigo_cp_rx=39", "canal.7.codigo_cp_tx=778"},
       {"nao e um codigo CP (0 a 38)", "nao e um codigo Ext+ com CPD (000 a 777, cada digito de 0 a 7)"}},
      {"an octal digit 8", &uhf20, {"canal.1.codigo_cp_rx=078"}, {"nao e um codigo CPD (000 a 777, cada digito de 0 a 7)"}},
      {"an Ext code out of range", &plain, {"canal.20.codigo_cp_rx=256"}, {"nao e um codigo Ext+ (0 a 255)"}},
      {"a mode of no name", &uhf20, {"canal.1.modo_cp_rx=CTCSS"},
       {"nao e um modo CP (----, CP, CPD, CPDI, Ext+, Ext-, Ext+ com CP, Ext+ com CPD, Ext+ com CPDI, Ext- com CP, "
        "Ext- com CPD, Ext- com CPDI)"}},
      {"a priority channel beyond the configuration", &uhf20, {"canal_priorit_1=21"},
       {"canal alem da configuracao de 20 canais (nenhum, 1 a 20 ou tecla de canal)"}},
      {"no priority channel", &uhf20, {"canal_priorit_2=-1"},
       {"nao e um canal prioritario (nenhum, 1 a 20 ou tecla de canal)"}},
      {"two priority channels alike", &uhf20, {"canal_priorit_2=100"},
       {"igual ao outro canal prioritario (so podem ser iguais em nenhum)"}},
      {"both alike, given together", &uhf20, {"canal_priorit_1=5", "canal_priorit_2=5"},
       {"igual ao outro canal prioritario (so podem ser iguais em nenhum)",
        "igual ao outro canal prioritario (so podem ser iguais em nenhum)"}},
      {"fields N/D in this data set", &plain, {"bip_apf=sim", "canal_priorit_1=4"},
       {"nao se aplica (s/ varr canal aberto TX)", "nao se aplica (para varr priorit CP)"}},
      {"a field N/D in two channels", &two, {"tecla_opcao_1=monitor", "varredura_grupo=sim"},
       {"nao se aplica (para configuracao 2 canais)", "nao se aplica (para configuracao 2 canais)"}},
      {"the option keys alike", &uhf20, {"tecla_opcao_1=monitor"},
       {"as duas teclas de opcao so tem a mesma funcao em desabilitado"}},
      {"an exclusion key without a scan key", &uhf20, {"tecla_opcao_1=exclusao de canal"},
       {"a tecla de exclusao de canal precisa da varredura na outra tecla de opcao"}},
      {"no key function", &uhf20, {"tecla_opcao_2=ptt"},
       {"nao e uma funcao de tecla (varredura, monitor, alarme sonoro, auxiliar, exclusao de canal, desabilitado)"}},
      {"the option keys of the remote radio", &remote, {"tecla_opcao_1=varredura", "estado_tecla_p1=talvez"},
       {"o TR 520/510 remoto tem estado_tecla_p1 e estado_tecla_p2 no lugar das teclas de opcao", "nao e sim nem nao"}},
      {"the key states elsewhere", &uhf20, {"estado_tecla_p2=sim"},
       {"so o TR 520/510 remoto tem o estado das teclas P1 e P2"}},
      {"channel fields N/D", &uhf20,
       {"canal.1.brst_rev_tx=sim", "canal.1.tx_do=N/D", "canal.2.modo_cp_rx=CP", "canal.1.des_monitor_mic_fg=sim"},
       {"nao se aplica (se Modo CP TX nao \xC3\xA9 CP)", "nao e sim nem nao", "nao se aplica (s/ 1 canal de recepcao)",
        "nao se aplica (sem TX D/O & TX H/CP)"}},
      {"the remote radio's channel fields", &remote, {"canal.1.alarme_externo=nao"},
       {"nao se aplica (com TR 520/510 remoto)"}},
      {"timers off their steps", &uhf20, {"temporizador_tx=4.0", "ret_varr_apos_rx=0.7", "ret_varr_apos_tx=2"},
       {"nao e um tempo do temporizador TX (0.5 a 3.0 min, de 0.5 em 0.5, ou 5.0 min)",
        "nao e um tempo de retorno a varredura (0.0 a 3.0 sec, de 0.5 em 0.5, ou 4.0 sec)",
        "nao e um tempo de retorno a varredura (5.0 sec ou 0.0 sec)"}},
      {"a comment the radio cannot keep", &uhf20, {"comentario=\"Tarifa 5 \xE2\x82\xAC\"", "data=01-01-2027"},
       {"o caractere \xE2\x82\xAC nao existe no radio (codigo 437)", "a data e a hora sao as da gravacao do arquivo"}},
      {"a comment of 81 characters", &uhf20, {"comentario=" + std::string(81, 'x')}, {"mais de 80 caracteres (81)"}},
      {"what the screens choose only for a new data set", &uhf20,
       {"radio=TR 520/510 remoto", "configuracao=99 canais", "freqs_referencia=5 6.25 5 4.999922"},
       {"o radio de um data set nao muda (trp520 new --remote faz um do TR 520/510 remoto)",
        "a configuracao se escolhe para um data set novo (trp520 new --channels)",
        "seguem o pre-scaler: as de VHF com o pre-scaler 40, as de UHF com os outros"}},
      {"control data with channels in use", &uhf20, {"pre_scaler=40"},
       {"os dados de controle so mudam sem canais em uso, como na tela de controles de um data set novo"}},
      {"control data of no table entry", &two, {"oscilador_referencia=15", "pre_scaler=80.5", "multiplicador_vco=7"},
       {"nao e um oscilador de referencia da tabela (14.5, 14.4, 17.15, 17.149736, 14.499774)",
        "nao e um pre-scaler da tabela (40, 64, 80, 128)", "nao e um multiplicador do VCO (1 a 6)"}},
      // A channel without an RX frequency is not kept by the data file.
      {"a channel left without RX", &uhf20, {"canal.5.freq_tx=455.0000", "canal.1.freq_rx=0", "canal.1.tx_do=sim"},
       {"o canal 5 fica sem Freq RX e nao e gravado (dar canal.5.freq_rx)",
        "o canal 1 fica sem Freq RX e nao e gravado (dar canal.1.freq_rx)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DataSetState d = *c.base;
    const std::vector<FieldChange> changes = changesOf(d, c.changes);
    const ChangesMade made = applyChanges(d, changes);
    std::vector<std::string> reasons;
    // Refusals come sorted by the index of the change, not by the order of processing. The date is
    // looked at before the comment, yet in the case that gives both the comment's reason is
    // expected first, as it was given first.
    for (const ChangeRefusal& r : made.refusals) reasons.push_back(r.reason);
    EXPECT_EQ(reasons, c.reasons);
    // What was refused changed nothing; the rest is the screens' doing.
    if (made.refusals.size() == changes.size()) {
      // Compared by compareDataSets and not by memory words: a channel is drawn before its change
      // is checked, so even a refused change can rewrite words of that channel.
      EXPECT_EQ(compareDataSets(*c.base, d), std::vector<Difference>{});
    }
  }
}

// What a change brings with it on the screens.
TEST(FieldChanges, ConsequencesAsTheScreensHaveThem) {
  struct Case {
    const char* what;
    // Held by value, as most bases are temporaries made in the table itself.
    DataSetState base;
    std::vector<std::string> changes;
    std::vector<std::pair<std::string, std::string>> then;  // key and value afterwards
  };
  DataSetState noScanKeyStored = newSet(20);
  // Written straight into memory to get a state not yet drawn. The low digit is key 1 and the high
  // digit key 2, so choosing the scan for key 1 later gives 0x31. The priority channel 5 must not
  // come back with it: the draw before the change has already forced it to 100.
  noScanKeyStored.mem[layout::kOptionKeys] = 0x32;  // monitor and alarm: no scan key
  noScanKeyStored.mem[layout::kPriority1] = 5;      // held at 100 once the screen is drawn
  noScanKeyStored.mem[layout::kTimers] = 0x72;      // return after RX held at 2.0 sec
  // Pairs of cases show both sides of a rule. CPDI on canal.7 is a new mode and clears the code to
  // 000, while "cp" names the mode already there, so nothing is selected and 038 stays. The
  // exclusion key is accepted only because the scan key comes with it and the two are checked as a
  // pair. In the comment, ã is not in code page 437 and becomes a, while é and ç are kept; the
  // closing quote stays because the text does not also begin with one.
  const Case cases[] = {
      {"an option key that is no scan key", newSet(20), {"tecla_opcao_1=alarme sonoro"},
       {{"varredura_grupo", "N/D"}, {"canal_priorit_1", "N/D"}, {"bip_prioridade", "N/D"},
        {"ret_varr_apos_rx", "N/D"}, {"parar_varr_mic_fg", "N/D"}}},
      {"a scan key again: the forced values stay", noScanKeyStored, {"tecla_opcao_1=varredura"},
       {{"canal_priorit_1", "tecla de canal"}, {"canal_priorit_2", "nenhum"}, {"ret_varr_apos_rx", "2.0 sec"}}},
      {"priority CP scan", newSet(20), {"varr_priorit_cp=sim"}, {{"canal_priorit_1", "N/D"}}},
      {"and off again", changed(newSet(20), {"varr_priorit_cp=sim"}), {"varr_priorit_cp=nao"},
       {{"canal_priorit_1", "nenhum"}}},
      {"the exclusion key, given with the scan key", newSet(20),
       {"tecla_opcao_1=exclusao de canal", "tecla_opcao_2=varredura"},
       {{"tecla_opcao_1", "exclusao de canal"}, {"tecla_opcao_2", "varredura"}, {"gravar_excl_canal", "nao"}}},
      {"open channel TX scan", newSet(20), {"varr_canal_aberto_tx=sim"},
       {{"bip_apf", "sim"}, {"tx_canal_selec", "N/D"}, {"parar_varr_mic_fg", "N/D"}}},
      {"a channel put in use by its RX frequency", newSet(20), {"canal.9.freq_rx=450.5"},
       {{"canal.9.freq_rx", "450.5000"}, {"canal.9.freq_tx", "0.0000"}, {"canal.9.modo_cp_rx", "----"},
        {"canal.9.codigo_cp_rx", "N/D"}, {"canal.9.excl_canal_varr", "nao"}, {"canal.9.modo_cp_tx", "N/D"},
        {"canal.9.alarme_externo", "nao"}}},
      {"a TX CP mode sets burst reverse", newSet(20), {"canal.9.freq_rx=450.5", "canal.9.freq_tx=455.5",
                                                       "canal.9.modo_cp_tx=Ext- com CP"},
       {{"canal.9.brst_rev_tx", "sim"}, {"canal.9.codigo_cp_tx", "000"}}},
      {"a new mode clears the code", fixtureDataSet("plain.dat"), {"canal.7.modo_cp_rx=CPDI"},
       {{"canal.7.codigo_cp_rx", "000"}}},
      {"the mode as it was keeps its code", fixtureDataSet("plain.dat"), {"canal.7.modo_cp_rx=cp"},
       {{"canal.7.codigo_cp_rx", "038"}}},
      {"TX D/O off", fixtureDataSet("plain.dat"), {"canal.20.tx_do=nao"},
       {{"canal.20.tx_hcp", "N/D"}, {"canal.20.des_monitor_mic_fg", "N/D"}}},
      {"TX D/O on again: TX H/CP off", changed(fixtureDataSet("plain.dat"), {"canal.20.tx_do=nao"}),
       {"canal.20.tx_do=sim"}, {{"canal.20.tx_hcp", "nao"}, {"canal.20.des_monitor_mic_fg", "N/D"}}},
      {"a channel's RX taken away", fixtureDataSet("plain.dat"), {"canal.7.freq_rx=0"},
       {{"canal.7.freq_rx", "0.0000"}, {"canal.7.modo_cp_rx", "N/D"}}},
      {"a TX frequency taken away", fixtureDataSet("plain.dat"), {"canal.7.freq_tx=0"},
       {{"canal.7.modo_cp_tx", "N/D"}, {"canal.7.tx_do", "N/D"}}},
      {"the control data of a new data set", newSet(2, RadioType::NonStandard), {"pre_scaler=40"},
       {{"freqs_referencia", "5.0000000 6.2500000 5.0000000 4.9999228"}}},
      {"a comment", newSet(2), {"comentario=Não é \"ç\"", "canal.1.freq_rx=450"},
       {{"comentario", "\"Nao é \"ç\"\""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DataSetState d = changed(c.base, c.changes);
    // Only the listed keys are checked; other fields may have changed as well.
    for (const auto& [key, value] : c.then) EXPECT_EQ(valueOf(d, key), value) << key;
  }
  // The words the screen forces, in the data set as it will be saved.
  const DataSetState keys = changed(newSet(20), {"tecla_opcao_1=alarme sonoro"});
  // Key 2 times 16 plus key 1: monitor (2) stays on key 2 and the alarm (3) goes to key 1, 2 * 16
  // + 3 = 0x23.
  EXPECT_EQ(keys.mem[layout::kOptionKeys], 0x23);
  // The field shows N/D, but the word beneath it is still forced to the channel key.
  EXPECT_EQ(keys.mem[layout::kPriority1], 100);
  EXPECT_EQ(keys.mem[layout::kPriority2], 0);
  // Code 4 is 4 / 2 = 2.0 sec, in steps of half a second.
  EXPECT_EQ(layout::get(keys.mem, layout::kRxDelayCode), 4);
}

// The changes are made in the screens' order whatever theirs: the same
// changes in any order give the same data set.
TEST(FieldChanges, InTheScreensOrder) {
  // Neither direction is the right order as given. The prescaler and the receiver IF come after
  // the channel in one and before it in the other, yet they must be set while no channel is in
  // use. Code 21 must follow the CP mode, which clears the code, and burst reverse must follow it
  // too, since the mode sets it to sim.
  const std::vector<std::string> words = {
      "tecla_opcao_1=exclusao de canal", "tecla_opcao_2=varredura", "varr_priorit_cp=sim",
      "canal_priorit_2=4",               "canal.4.freq_rx=450.0125", "canal.4.freq_tx=455.0125",
      "canal.4.modo_cp_tx=CP",           "canal.4.codigo_cp_tx=21", "canal.4.brst_rev_tx=nao",
      "canal.4.tx_do=nao",               "pre_scaler=128",           "fi_receptor=-10.7"};
  const DataSetState forward = changed(newSet(20, RadioType::NonStandard), words);
  std::vector<std::string> reversed(words.rbegin(), words.rend());
  const DataSetState backward = changed(newSet(20, RadioType::NonStandard), reversed);
  // Equal words, not just equal meaning: the draws in between must also leave the same memory.
  EXPECT_EQ(backward.mem, forward.mem);
  EXPECT_EQ(valueOf(forward, "canal.4.codigo_cp_tx"), "021");
  // Had the mode been set after this field, it would read sim.
  EXPECT_EQ(valueOf(forward, "canal.4.brst_rev_tx"), "nao");
  EXPECT_EQ(valueOf(forward, "pre_scaler"), "128");
}

// Every field set to the value it shows changes no word: the values a
// data set is read with are those it is written with.
TEST(FieldChanges, OwnValuesChangeNothing) {
  for (const auto& [name, d] : testing::roundTripDataSets()) {
    SCOPED_TRACE(name);
    std::vector<FieldChange> own;
    // This includes the date, the configuration and the reference frequencies, which are refused
    // for any value but their own.
    for (const DataField& f : fieldsOf(d)) own.push_back({f, keyValue(d, f)});
    DataSetState after = d;
    const ChangesMade made = applyChanges(after, own);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(made.refusals.empty()) << made.refusals.front().reason;
    // A field given its own value returns before any draw, so words the screens would force stay
    // as stored. The comment is the exception: it is always stored again, so its shown text must
    // lead back to the same bytes, codes below 32 included.
    EXPECT_EQ(after.mem, d.mem);
  }
}

// The warnings of the control data screen come with a change that earns them.
TEST(FieldChanges, ControlDataAndTheirWarnings) {
  // A new set has no channel in use, which the control data need in order to change.
  DataSetState d = newSet(8, RadioType::NonStandard);
  std::vector<FieldChange> c = changesOf(d, {"oscilador_referencia=17.149736"});
  const ChangesMade made = applyChanges(d, c);
  EXPECT_TRUE(made.refusals.empty());
  EXPECT_TRUE(made.controlDataChanged);
  // A failed divider check is a warning, not a refusal: the change stays made and the refusals
  // stay empty.
  EXPECT_FALSE(made.dividers.oscillatorOk);
  // What is stored is the index in the oscillator table, counted from 1, not the frequency.
  EXPECT_EQ(layout::get(d.mem, layout::kOscillatorIndex), 4);
  // Exact comparison works because the value is loaded from the table through the index and not
  // computed.
  EXPECT_EQ(d.control.oscillatorFrequency, 17.149736);
}

}  // namespace
}  // namespace trp520

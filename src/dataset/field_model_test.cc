/*
 * Checks the field model against two stored data sets: the texts shown for channels and
 * parameters, the effect of normalise, and the list of fields offered. The fixtures are loaded
 * afresh in each test, so a test may change its copy. Expected texts are written out in full,
 * which makes a change of wording, order or applicability fail here.
 */
#include "dataset/field_model.h"

#include <gtest/gtest.h>

#include <set>

#include "datamemory/layout.h"
#include "dataset/loading.h"
#include "dataset/radio_fields.h"
#include "tests/support/report_fixtures.h"

namespace trp520 {
namespace {

DataSetState fixture(const std::string& name) {
  return dataSetOf(testing::loadedReportFixture(name));
}

// Follows the order of channelValueFields(), so the expected lists below read from RX frequency to
// external alarm, twelve texts each.
std::vector<std::string> texts(const DataSetState& d, int k) {
  std::vector<std::string> out;
  for (ChannelField f : channelValueFields()) out.push_back(shownValue(d, ChannelFieldOf{k, f}));
  return out;
}

// The values of the listings (tests/fixtures/report/*.prn) in the screens'
// words: the screen form of the CP modes, blanks tidied.
TEST(FieldModel, ChannelsInTheScreensWords) {
  const DataSetState plain = fixture("plain.dat");
  // The configuration ends at channel 20: 20 is still in use within it, and 21 is the first one
  // beyond.
  EXPECT_EQ(channelsInUse(plain), (std::vector<int>{1, 2, 7, 20}));
  EXPECT_EQ(channelsBeyondConfiguration(plain), (std::vector<int>{21, 98}));
  // Channel 2 has no TX frequency, so its TX mode, TX code, burst reverse, TX D/O and TX H/CP show
  // N/D while the receive side keeps its values.
  EXPECT_EQ(texts(plain, 2), (std::vector<std::string>{"150.0000", "0.0000", "Ext- com CPD", "017", "N/D", "N/D",
                                                        "N/D", "sim", "N/D", "N/D", "N/D", "nao"}));
  EXPECT_EQ(texts(plain, 7), (std::vector<std::string>{"148.5000", "148.5000", "CP", "038", "Ext+ com CPD", "023",
                                                        "N/D", "nao", "nao", "N/D", "N/D", "sim"}));
  EXPECT_EQ(describe(ChannelFieldOf{20, ChannelField::RxCpMode}).label, "Modo CP RX");
  EXPECT_EQ(shownValue(plain, ChannelFieldOf{20, ChannelField::RxCpMode}), "Ext+");

  const DataSetState remote = fixture("compressed.dat");
  EXPECT_EQ(shownValue(remote, ControlField::Radio), "TR 520/510 remoto");
  EXPECT_EQ(shownValue(remote, ControlField::Configuration), "99 canais");
  EXPECT_TRUE(channelsBeyondConfiguration(remote).empty());
  // Burst reverse applies here, unlike on channels 2 and 7 of the other fixture, while the
  // external alarm does not.
  EXPECT_EQ(texts(remote, 1), (std::vector<std::string>{"450.0000", "460.0000", "CP", "012", "CP", "012", "sim",
                                                         "sim", "sim", "sim", "N/D", "N/D"}));
}

TEST(FieldModel, RadioParametersAsTheirScreenShowsThem) {
  const DataSetState plain = fixture("plain.dat");
  const std::pair<const char*, const char*> expected[] = {
      {"Temporizador TX", "0.5 min"},         {"Tecla opcao 1", "exclusao de canal"},
      {"Tecla opcao 2", "varredura"},         {"Varredura de grupo", "sim"},
      {"Varr priorit CP", "sim"},             {"1o. canal priorit", "N/D para varr priorit CP"},
      {"2o. canal priorit", "3"},             {"Bip tecla", "sim"},
      {"Bip prioridade", "nao"},              {"Varr canal aberto TX", "nao"},
      {"Bip APF", "N/D s/ varr canal aberto TX"}, {"TX canal selec", "sim"},
      {"Parar varr Mic/FG", "nao"},           {"Gravar excl canal", "sim"},
      {"Ret varr apos RX", "4.0 sec"},        {"Ret varr apos TX", "5.0 sec"},
  };
  std::vector<RadioField> shown;
  // The expected table has no row for number 4, so it is skipped to keep both lists in step.
  for (int n = kFirstRadioField; n <= kLastRadioField; ++n)
    if (n != 4) shown.push_back(radioFieldAt(plain, n));
  // Stops the test on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(shown.size(), std::size(expected));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(describe(shown[i]).label, expected[i].first);
    EXPECT_EQ(shownValue(plain, shown[i]), expected[i].second);
  }
  EXPECT_FALSE(fieldState(plain, RadioField::Priority1).applies);
  // The shown text above is this reason with "N/D " in front. The field is still offered, so not
  // applying does not remove it from the screen.
  EXPECT_EQ(fieldState(plain, RadioField::Priority1).reason, "para varr priorit CP");
  EXPECT_EQ(shownValue(plain, ControlField::ReferenceOscillator), "14.5");
  EXPECT_EQ(shownValue(plain, ControlField::Prescaler), "40");
  EXPECT_EQ(shownValue(plain, ControlField::ReceiverIf), "-21.4");
  // The four frequencies come back as one text, with single blanks between them.
  EXPECT_EQ(shownValue(plain, ControlField::ReferenceFrequencies), "5.0000000 6.2500000 5.0000000 4.9999228");
}

// A data set shows the same before and after normalise, which forces only
// what does not apply, and only once.
TEST(FieldModel, NormaliseChangesNothingShown) {
  for (const char* name : {"plain.dat", "compressed.dat"}) {
    SCOPED_TRACE(name);
    const DataSetState original = fixture(name);
    DataSetState normalised = original;
    normalise(normalised);
    // The list is taken from the original, so both copies are asked about the same fields.
    for (const DataField& f : fieldsOf(original)) {
      EXPECT_EQ(shownValue(original, f), shownValue(normalised, f)) << describe(f).key;
      EXPECT_EQ(fieldState(original, f).applies, fieldState(normalised, f).applies) << describe(f).key;
    }
    DataSetState twice = normalised;
    normalise(twice);
    // Compares the whole memory rather than shown texts, so a second pass that altered a hidden
    // word would fail as well.
    EXPECT_EQ(twice.mem, normalised.mem);
  }
  DataSetState plain = fixture("plain.dat");
  // This timer shows nothing, so the comparison of shown values cannot notice a stray 9; only the
  // word itself can.
  plain.mem[layout::kTxDisableTimer] = 9;
  // Makes sure there is something to clear; with a 0 stored already, the checks after normalise
  // would prove nothing.
  ASSERT_NE(plain.mem[layout::txBase(2) + 4], 0);  // signalling stored beside no TX frequency
  normalise(plain);
  EXPECT_EQ(plain.mem[layout::kTxDisableTimer], 0);
  // The mask leaves bit 6 out of the check: a remaining 0x40 gives 0 and passes, a remaining 0x41
  // gives 1 and fails.
  EXPECT_EQ(plain.mem[layout::txBase(2) + 4] & 0xBF, 0);
  EXPECT_EQ(plain.mem[layout::txBase(2) + 5], 0);
}

// Every field the screens offer, once, in a fixed order: header, control
// data, radio parameters, the channels in use, the comment.
TEST(FieldModel, EveryFieldOfADataSetInOrder) {
  const DataSetState plain = fixture("plain.dat");
  const std::vector<DataField> fields = fieldsOf(plain);
  ASSERT_FALSE(fields.empty());
  EXPECT_EQ(fields.front(), DataField(HeaderField::Date));
  // Index 2 because the date and time come first and the comment is held back to the end.
  EXPECT_EQ(fields[2], DataField(ControlField::Radio));
  EXPECT_EQ(fields.back(), DataField(HeaderField::Comment));
  std::set<std::string> keys;
  int channelFields = 0;
  for (const DataField& f : fields) {
    if (const auto* c = std::get_if<ChannelFieldOf>(&f)) {
      ++channelFields;
      // Every channel repeats the same description keys, so the channel number goes into the name,
      // as in "canal.7.freq_rx". insert reports false for a name already present, which is how a
      // field listed twice is caught.
      EXPECT_TRUE(keys.insert("canal." + std::to_string(c->channel) + "." + std::string(describe(f).key)).second);
      continue;
    }
    EXPECT_TRUE(fieldState(plain, f).offered) << describe(f).key;
    EXPECT_TRUE(keys.insert(std::string(describe(f).key)).second) << describe(f).key;
  }
  // Four channels in use with 12 value fields each make 48; fields that show N/D count too.
  EXPECT_EQ(channelFields, 4 * kChannelValueFields);
  EXPECT_EQ(keys.count("tecla_opcao_1"), 1u);
  EXPECT_EQ(keys.count("estado_tecla_p1"), 0u);  // a standard radio
  EXPECT_EQ(keys.count("temporizador_desabilita_tx"), 0u);
  EXPECT_EQ(keys.count("canal.21.freq_rx"), 0u);  // beyond the configuration
  EXPECT_EQ(shownValue(plain, HeaderField::Date), plain.memoryDate);
  // size() counts UTF-8 bytes, so 80 holds because each character of this comment takes one byte.
  // It also shows that the blanks are not trimmed.
  EXPECT_EQ(shownValue(plain, HeaderField::Comment).size(), 80u);
}

}  // namespace
}  // namespace trp520

/*
 * Loads stored data memories, lets dataSetOf make accepted data sets of them, and compares what
 * showDataSet returns with the expected screen words written out in full. One fixture has channels
 * above its configuration's count and the other has none, so both outcomes of that split are
 * covered. The last test alters a word that drawing forces and checks that the caller's data set
 * keeps it.
 */
#include "editor/shown_data_set.h"

#include <gtest/gtest.h>


#include "datamemory/layout.h"
#include "tests/support/report_fixtures.h"

namespace trp520 {
namespace {

// dataSetOf takes the channel count, reference group and control values from the memory's own
// words, which showDataSet needs to be consistent.
DataSetState fixture(const std::string& name) {
  return dataSetOf(testing::loadedReportFixture(name));
}

// Keeps the texts in field order, RX frequency first, and drops labels and the channel number.
std::vector<std::string> texts(const ShownChannel& c) {
  std::vector<std::string> out;
  for (const ShownValue& v : c.fields) out.push_back(v.text);
  return out;
}

// The values of the listings (tests/fixtures/report/*.prn) in the screens'
// words: the screen form of the CP modes, blanks tidied.
TEST(ShownDataSet, ChannelsInTheScreensWords) {
  const ShownDataSet plain = showDataSet(fixture("plain.dat"));
  ASSERT_EQ(plain.channels.size(), 4u);
  // Channels 21 and 98 are in use but above the count, so they appear here by number and not among
  // the four above.
  EXPECT_EQ(plain.channelsBeyondConfiguration, (std::vector<int>{21, 98}));
  EXPECT_EQ(texts(plain.channels[1]), (std::vector<std::string>{"150.0000", "0.0000", "Ext- com CPD", "017", "N/D", "N/D",
                                                                 "N/D", "sim", "N/D", "N/D", "N/D", "nao"}));
  EXPECT_EQ(texts(plain.channels[2]), (std::vector<std::string>{"148.5000", "148.5000", "CP", "038", "Ext+ com CPD", "023",
                                                                 "N/D", "nao", "nao", "N/D", "N/D", "sim"}));
  EXPECT_EQ(plain.channels[3].field(ChannelField::RxCpMode).label, "Modo CP RX");
  EXPECT_EQ(plain.channels[3].field(ChannelField::RxCpMode).text, "Ext+");

  const ShownDataSet remote = showDataSet(fixture("compressed.dat"));
  EXPECT_EQ(remote.radioWide.front().text, "TR 520/510 remoto");
  EXPECT_EQ(remote.radioWide[1].text, "99 canais");
  EXPECT_TRUE(remote.channelsBeyondConfiguration.empty());
  EXPECT_EQ(texts(remote.channels[0]), (std::vector<std::string>{"450.0000", "460.0000", "CP", "012", "CP", "012", "sim",
                                                                  "sim", "sim", "sim", "N/D", "N/D"}));
}

TEST(ShownDataSet, RadioParametersAsTheirScreenShowsThem) {
  const ShownDataSet plain = showDataSet(fixture("plain.dat"));
  // Stops here on a wrong size, since the loop below indexes 16 entries of both lists.
  ASSERT_EQ(plain.radioParameters.size(), 16u);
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
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(plain.radioParameters[i].label, expected[i].first);
    EXPECT_EQ(plain.radioParameters[i].text, expected[i].second);
  }
  // Entry 5 reads "N/D para varr priorit CP": applies() looks at the first three characters, so a
  // reason after "N/D" still counts as not applying.
  EXPECT_FALSE(plain.radioParameters[5].applies());
  EXPECT_EQ(plain.radioWide[2].text, "14.5");
  EXPECT_EQ(plain.radioWide[3].text, "40");
  EXPECT_EQ(plain.radioWide[4].text, "-21.4");
}

// Showing a data set never changes the one it was given.
TEST(ShownDataSet, TheDataSetShownIsLeftAsItWas) {
  DataSetState data = fixture("plain.dat");
  data.mem[2] = 9;  // forced to 0 when shown
  // Copied after the 9 is stored, so a forcing that reached the caller's memory would show as 0
  // against 9.
  const DataSetState before = data;
  showDataSet(data);
  EXPECT_EQ(data.mem, before.mem);
}

}  // namespace
}  // namespace trp520

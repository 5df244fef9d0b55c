/*
 * Plays scripted key presses into the radio parameters screen of a headless program, then checks
 * the text on the screen, the row of the arrow, the words of the data memory and the beeps. A run
 * starts from a data set of its own and goes on until the keys are used up, so a test that looks
 * at several stages replays the whole sequence from the start each time. Tables of cases cover the
 * fields that do not apply, the option keys and the priority channels. The last tests send the
 * same fields to a printer kept in memory and compare the words it forces with those the screen
 * forces.
 */
#include "editor/radio_parameters_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "codec/keys.h"
#include "datamemory/control_tables.h"
#include "datamemory/data_memory.h"
#include "datamemory/layout.h"
#include "dataset/radio_fields.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

using testing::Headless;

// Word 3 of a standard radio and of the remote variant per configuration.
constexpr int kStandard2 = 0x16, kStandard8 = 0x26, kStandard20 = 0x46, kRemote20 = 0x47;

// A data memory described by its differences from a new data set. The channel count is not derived
// from word3, so a case has to give a matching pair, as kStandard8 with 8. An empty {} is a
// standard radio with 20 channels.
struct DataSet {
  int word3 = kStandard20;
  int channelCount = 20;
  std::map<int, int> words;  // words changed after the defaults
};

// Fills the program state directly, without reading a file, so a case can hold words that the
// screen itself would never store. The name RADIO.DAT is what the banner shows between brackets.
void loadDataSet(Headless& h, const DataSet& d) {
  auto& m = h.state.mem;
  clearDataMemory(m);
  newDataMemoryDefaults(m);
  m[layout::kVariantConfig] = static_cast<Word>(d.word3);
  m[layout::kOscPrescaler] = static_cast<Word>(tables::kUhfProfile.word10);
  m[layout::kIfMultiplier] = static_cast<Word>(tables::kUhfProfile.word11);
  // Must stay after the defaults and the configuration words: a case may replace any of them, and
  // an earlier write would be overwritten.
  for (auto [i, v] : d.words) m[i] = static_cast<Word>(v);
  h.state.channelCount = d.channelCount;
  h.state.memoryLoaded = true;
  h.state.currentFileName = "RADIO.DAT";
}

// Runs the screen on the data set until the keys are used up.
std::unique_ptr<Headless> runScreen(const DataSet& d, const std::vector<std::string>& keys = {}) {
  // Kept behind a pointer and handed to the caller, who reads the screen, the navigator and the
  // data memory as the run left them.
  auto h = std::make_unique<Headless>();
  loadDataSet(*h, d);
  // The whole sequence is queued before the run, because the run only comes back when the keys are
  // exhausted or the screen is left.
  for (const auto& k : keys) h->keys.press(k);
  h->run(Next::RadioParameters);
  return h;
}

// With n = 0 the result is empty, which the timer tests use to look at the screen before the first
// change.
std::vector<std::string> repeat(const std::string& key, int n) { return std::vector<std::string>(n, key); }

// Joins key sequences. The left side is taken by value, so the append works on a copy and a shared
// prefix such as toField13 can be used again.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Turns a typed answer into one key per character and the Enter that ends it. An empty text gives
// Enter alone, the answer that leaves a priority channel unchanged.
std::vector<std::string> line(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  keys.emplace_back(1, '\r');
  return keys;
}

// The rows where the arrow stands; exactly one is expected.
std::vector<int> arrowRows(const Headless& h) {
  // Looks at columns 1 and 2 of every row, not only those of the fields, so an arrow left behind
  // by an earlier position is found too.
  std::vector<int> rows;
  for (int r = 1; r <= 25; ++r)
    if (h.at(r, 1, 2) == "->") rows.push_back(r);
  return rows;
}

// The count is checked without stopping the test: with no arrow the result is 0, which matches no
// row, and with several it is the topmost one.
int arrowRow(const Headless& h) {
  auto rows = arrowRows(h);
  EXPECT_EQ(rows.size(), 1u) << h.dump();
  return rows.empty() ? 0 : rows.front();
}

// Walks the arrow with `key` from field 3 until it is back on row 8 and
// returns the rows where it stopped.
std::vector<int> walk(const DataSet& d, const std::string& key) {
  std::vector<int> stops;
  // Each step is a new run with one key more. At most 16 fields can hold the arrow (3 and 5 to
  // 19), so 16 presses bring it back to row 8 at the latest; the limit of 18 only ends the loop if
  // it never returns, and the list then differs from the expected one.
  for (int n = 0; n <= 18; ++n) {
    auto h = runScreen(d, repeat(key, n));
    const int row = arrowRow(*h);
    // Row 8 is also the starting point, so it counts as "back" only after at least one key.
    if (n > 0 && row == 8) break;
    stops.push_back(row);
  }
  return stops;
}

// The text of a yes or no field as drawn: 3 letters and 28 spaces, 31 columns from column 27 to
// 57. Comparing the spaces as well proves that nothing of a longer message is left on the row.
std::string yes(bool v) { return std::string(v ? "sim" : "nao") + std::string(28, ' '); }
// 32 columns with its trailing spaces, so it ends at column 58, just before the key legend in
// column 60.
const std::string kNoScanKey = "N/D sem a tecla de varredura    ";

// --- The not-applicable rules, from a few data memories ---

struct RulesCase {
  const char* name;
  DataSet data;
  std::map<int, std::string> shown;  // row -> text from column 27
  std::map<int, int> words;          // word -> value after drawing
  std::vector<int> stops;            // rows the arrow can reach
};

// Makes a failure report show the name of the case instead of the raw bytes of the struct.
// GoogleTest finds it through the namespace of RulesCase, so it has to stay beside the type.
void PrintTo(const RulesCase& c, std::ostream* os) { *os << c.name; }

class RadioRules : public ::testing::TestWithParam<RulesCase> {};

// Checks one data memory in three ways: the texts shown, the words after one full drawing, and the
// rows the arrow reaches in both directions. The walks load the case again for every step, so they
// do not depend on the words forced in the first run.
TEST_P(RadioRules, ShowForceAndPassOver) {
  const RulesCase& c = GetParam();
  auto h = runScreen(c.data);
  // Only the rows listed are compared, and each only over the length of its text: "nenhum" checks
  // the start of the value, while a text with trailing spaces checks the blanks too.
  for (const auto& [row, text] : c.shown)
    EXPECT_EQ(h->at(row, 27, static_cast<int>(text.size())), text) << "row " << row << "\n" << h->dump();
  for (const auto& [word, value] : c.words) EXPECT_EQ(h->state.mem[word], value) << "word " << word;
  EXPECT_EQ(walk(c.data, "D"), c.stops);
  // Going up visits the same rows in reverse, but still starts on row 8. The first stop is
  // therefore left out of the reversed list and put back in front: {8, 10, 11, 16} becomes {8, 16,
  // 11, 10}.
  std::vector<int> back(c.stops.rbegin(), c.stops.rend() - 1);
  back.insert(back.begin(), 8);
  EXPECT_EQ(walk(c.data, "S"), back) << "upwards";
}

// The words are given before and after drawing. In "NoScanKey" word 8 is 0x32, key 1 (low four
// bits) on 2 and key 2 (high four bits) on 3, neither of them the scan key 1; so word 5 goes from
// 0x12 to 0x42, keeping the timer code 2 and forcing the delay code to 4, and word 7 goes from 3
// to 100. In "OpenChannelTxScanOn" word 9 starts as 0xDB and loses bits 3 and 4, which leaves
// 0xC3.
std::vector<RulesCase> rulesCases() {
  return {
    {"NewDataSet20",
     {},
     {{8, "1.0 min "}, {10, "varredura     "}, {11, "monitor     "}, {12, yes(false)}, {13, yes(false)},
      {14, "tecla de canal" + std::string(19, ' ')}, {15, "nenhum" + std::string(22, ' ')},
      {16, yes(true)}, {17, yes(true)}, {18, yes(false)}, {19, "N/D s/ varr canal aberto TX    "},
      {20, yes(false)}, {21, yes(true)}, {22, "N/D sem a tecla de exclusao   "},
      {23, "2.0 sec" + std::string(26, ' ')}, {24, "5.0 sec" + std::string(26, ' ')}},
     {{2, 0}, {4, 31}, {5, 66}, {6, 0}, {7, 100}, {8, 33}, {9, 201}},
     {8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 23, 24}},
    {"TwoChannels",
     {kStandard2, 2, {{4, 0xF0}, {5, 0x12}, {6, 2}, {7, 1}, {8, 0x21}, {9, 0x36}}},
     {{10, "N/D para configuracao 2 canais"}, {11, "N/D para configuracao 2 canais"},
      {12, "N/D para configuracao 2 canais"}, {13, kNoScanKey}, {14, kNoScanKey}, {15, kNoScanKey},
      {16, yes(false)}, {17, kNoScanKey}, {18, kNoScanKey}, {19, kNoScanKey}, {20, kNoScanKey},
      {21, kNoScanKey}, {22, "N/D sem a tecla de exclusao   "}, {23, kNoScanKey}, {24, kNoScanKey}},
     // Word 4: bits 6, 7 dropped, group scan 0, APF 1; word 9: only key beep kept.
     {{4, 0x10}, {5, 0x42}, {6, 0}, {7, 100}, {8, 102}, {9, 0x49}},
     {8, 16}},
    {"EightChannels",
     {kStandard8, 8, {{4, 31 | 32}}},
     {{12, "N/D para configuracao 8 canais"}, {10, "varredura     "}},
     {{4, 31}},
     {8, 10, 11, 13, 14, 15, 16, 17, 18, 20, 21, 23, 24}},
    {"Remote",
     {kRemote20, 20, {{4, 0x80 | 31 | 32}, {8, 0x32}, {9, 201 | 4}}},
     {{10, yes(true)}, {11, yes(false)}, {12, "N/D para TR 520/510 remoto"},
      {19, "N/D com TR 520/510 remoto"}, {22, yes(true)}},
     {{4, 0x80 | 31}, {8, 81}},
     {8, 10, 11, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24}},
    {"NoScanKey",
     {kStandard20, 20, {{4, 63}, {5, 0x12}, {6, 5}, {7, 3}, {8, 0x32}, {9, 0x36}}},
     {{10, "monitor     "}, {11, "alarme sonoro     "}, {12, kNoScanKey}, {13, kNoScanKey},
      {14, kNoScanKey}, {15, kNoScanKey}, {16, yes(false)}, {17, kNoScanKey}, {18, kNoScanKey},
      {19, kNoScanKey}, {20, kNoScanKey}, {21, kNoScanKey}, {22, "N/D sem a tecla de exclusao   "},
      {23, kNoScanKey}, {24, kNoScanKey}},
     {{4, 31}, {5, 0x42}, {6, 0}, {7, 100}, {8, 0x32}, {9, 0x49}},
     {8, 10, 11, 16}},
    {"ExclusionKey",
     {kStandard20, 20, {{8, 0x51}, {9, 201 | 4}}},
     {{10, "varredura     "}, {11, "exclusao de canal     "}, {22, yes(true)}},
     {{8, 0x51}, {9, 201 | 4}},
     {8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24}},
    {"OpenChannelTxScanOn",
     {kStandard20, 20, {{9, 201 | 2 | 16}}},
     {{18, yes(true)}, {19, yes(true)}, {20, "N/D se varr canal aberto TX    "},
      {21, "N/D se varr canal aberto TX    "}},
     {{4, 31}, {9, 0xCB - 8}},
     {8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24}},
    {"PriorityCpScanOn",
     {kStandard20, 20, {{7, 4}, {9, 201 | 32 | 64}}},
     {{13, yes(true)}, {14, "N/D para varr priorit CP       "}, {15, "nenhum"},
      {17, "N/D sem canal prioritario"}},
     {{7, 0}, {9, 201 | 32}},
     {8, 10, 11, 12, 13, 15, 16, 18, 20, 21, 23, 24}},
    // A loaded code 0 counts as a scan key only for fields 9, 10, 18, 19.
    {"KeyCodeZero",
     {kStandard20, 20, {{7, 3}, {8, 0x20}}},
     {{10, std::string(5, ' ')}, {11, "monitor     "}, {12, kNoScanKey}, {13, kNoScanKey},
      {14, " 3   "}, {15, "nenhum"}, {17, kNoScanKey}, {23, "2.0 sec"}, {24, "5.0 sec"}},
     {{7, 3}, {8, 0x20}},
     {8, 10, 11, 14, 15, 16, 23, 24}},
    // Bit 15 of word 8 (damaged data): the high selector counts as out of
    // range and becomes 1.
    {"OptionKeysBit15",
     {kStandard20, 20, {{8, -32768 + 0x23}}},
     {{10, "alarme sonoro     "}, {11, "varredura     "}},
     {{8, 0x13}},
     {8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 23, 24}},
    // Both selectors out of range: the second split corrects the high one.
    {"OptionKeysBothOutOfRange",
     {kStandard20, 20, {{8, 0x97}}},
     {{10, "varredura     "}, {11, "varredura     "}},
     {{8, 0x11}},
     {8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 23, 24}},
  };
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(DataMemories, RadioRules, ::testing::ValuesIn(rulesCases()),
                         [](const auto& param) { return std::string(param.param.name); });

// --- The frame ---

TEST(RadioParametersScreen, FrameLabelsAndEmptyRowNine) {
  // Word 2 starts at 55 to show that drawing clears it although row 9 stays empty: a field with
  // nothing to show still forces its value.
  auto h = runScreen({kStandard20, 20, {{2, 55}}});
  EXPECT_EQ(h->at(1, 1, 28), "Arquivo de dados [RADIO.DAT]");
  EXPECT_EQ(h->at(6, 10, 27), "--- Parametros do Radio ---");
  EXPECT_EQ(h->at(6, 62, 13), "< CONTROLES >");
  // Only the word itself is bright. "< " takes columns 62 and 63, the nine letters columns 64 to
  // 72, and " >" follows in normal colour from column 73.
  EXPECT_EQ(h->colourAt(6, 63), Colour::Normal);
  EXPECT_EQ(h->colourAt(6, 64), Colour::Bright);
  EXPECT_EQ(h->colourAt(6, 72), Colour::Bright);
  EXPECT_EQ(h->colourAt(6, 73), Colour::Normal);
  EXPECT_EQ(h->at(12, 60, 7), "(T)roca");
  EXPECT_EQ(h->at(22, 60, 16), "(M)enu Principal");
  const char* labels[] = {"Temporizador TX:",   "",
                          "Tecla opcao 1:",     "Tecla opcao 2:",
                          "Varredura de grupo:", "Varr priorit CP:",
                          "1o. canal priorit:", "2o. canal priorit:",
                          "Bip tecla:",         "Bip prioridade:",
                          "Varr canal aberto TX:", "Bip APF:",
                          "TX canal selec:",    "Parar varr Mic/FG:",
                          "Gravar excl canal:", "Ret varr apos RX:",
                          "Ret varr apos TX:"};
  for (int f = 3; f <= 19; ++f) {
    // Labels start with field 3, hence f - 3. Each is padded to 23 columns, so from column 4 it
    // reaches column 26 and the value begins in column 27.
    std::string label = labels[f - 3];
    label.resize(23, ' ');
    EXPECT_EQ(h->at(f + 5, 4, 23), label) << "field " << f;
  }
  EXPECT_EQ(h->rowTrimmed(9), "");
  EXPECT_EQ(h->state.mem[layout::kTxDisableTimer], 0);
  EXPECT_EQ(arrowRow(*h), 8);
  EXPECT_EQ(h->state.nav.lastField, 19);
  // The first pass draws all the rows with currentField 0 and gives the arrow to field 3 only
  // after the last one.
  EXPECT_EQ(h->state.nav.currentField, 3);
}

TEST(RadioParametersScreen, RemoteLabels) {
  // On a remote radio fields 5 and 6 are the states of two keys and no longer a choice of
  // function, so the labels change with word 3.
  auto h = runScreen({kRemote20, 20, {}});
  EXPECT_EQ(h->at(10, 4, 23), "Estado tecla P1:       ");
  EXPECT_EQ(h->at(11, 4, 23), "Estado tecla P2:       ");
}

TEST(RadioParametersScreen, LeavesByPAndM) {
  // Runs the program itself instead of using runScreen, which drops the result of the run: the
  // step where it stopped is what counts here.
  for (auto [key, next] : {std::pair{"P", Next::ChannelParameters}, std::pair{"p", Next::ChannelParameters},
                           std::pair{"M", Next::MainMenu}, std::pair{"m", Next::MainMenu}}) {
    Headless h;
    loadDataSet(h, {});
    h.keys.type(key);
    EXPECT_EQ(h.run(Next::RadioParameters).stoppedAt, next) << key;
  }
}

TEST(RadioParametersScreen, UnknownKeysBeepAndKeepTheArrow) {
  auto h = runScreen({}, {"\r", "x", "5", keys::extended(keys::kLeft)});
  // One beep for each of the four keys; the left arrow has no meaning on this screen either.
  EXPECT_EQ(h->keys.beeps(), 4);
  EXPECT_EQ(arrowRow(*h), 8);
  // Enter beeps, then two downs and one up go from field 3 to 5, 6 and back to 5, on row 10. Field
  // 4 is passed over.
  auto g = runScreen({}, {"\r", keys::kDownKey, keys::kDownKey, keys::kUpKey});
  EXPECT_EQ(arrowRow(*g), 10);
  EXPECT_EQ(g->keys.beeps(), 1);
}

// "T", "I", "R" and "C" all change the current field on this screen.
TEST(RadioParametersScreen, EveryChangeLetterToggles) {
  for (const char* key : {"T", "t", "I", "i", "R", "r", "C", "c"}) {
    // Field 11 (row 16) is reached from field 3 by going up.
    auto h = runScreen({}, repeat("S", 7) + std::vector<std::string>{key});
    // Seven steps up from row 8 stop on rows 24, 23, 21, 20, 18, 17 and 16; rows 22 and 19 do not
    // apply in a new data set.
    EXPECT_EQ(arrowRow(*h), 16) << key;
    EXPECT_EQ(h->at(16, 27, 31), yes(false)) << key;
    EXPECT_EQ(layout::bit(h->state.mem, layout::kScanBeepOptions, layout::kBitKeyBeep), 0) << key;
    EXPECT_EQ(h->keys.beeps(), 0) << key;
  }
}

// --- Option keys ---

struct KeyStepCase {
  // One starting pair of option keys and the names that repeated changes of one of them must give.
  // Word 8 holds key 1 in its low and key 2 in its high four bits: 0x21 is "varredura" on key 1
  // and "monitor" on key 2.
  const char* name;
  int word8;
  int field;                       // 5 or 6
  std::vector<std::string> names;  // the stepped key after each change
  int finalWord8;
};

void PrintTo(const KeyStepCase& c, std::ostream* os) { *os << c.name; }

class OptionKeySteps : public ::testing::TestWithParam<KeyStepCase> {};

// Starts again from word8 for each n and presses "T" n times, so a wrong name points at the change
// that went wrong.
TEST_P(OptionKeySteps, PassesOverPairsNotAllowed) {
  const KeyStepCase& c = GetParam();
  const DataSet d{kStandard20, 20, {{layout::kOptionKeys, c.word8}}};
  const int row = c.field + 5;
  // From field 3 the first step down lands on field 5, as field 4 never holds the arrow; field 6
  // takes one step more.
  const auto to = repeat("D", c.field == 5 ? 1 : 2);
  for (std::size_t n = 1; n <= c.names.size(); ++n) {
    auto h = runScreen(d, to + repeat("T", static_cast<int>(n)));
    const std::string& name = c.names[n - 1];
    // The five spaces after the name are part of what is drawn.
    EXPECT_EQ(h->at(row, 27, static_cast<int>(name.size()) + 5), name + "     ") << "change " << n;
    EXPECT_EQ(arrowRow(*h), row);
    // The word is compared only after the last change, since the names already cover the steps
    // between.
    if (n == c.names.size()) {
      EXPECT_EQ(h->state.mem[layout::kOptionKeys], c.finalWord8);
    }
  }
}

// The codes run from 1 to 6 and then start again at 1. In "Key1AroundMonitor" key 1 goes from 1
// past 2, held by key 2, to 3 and 4, past 5, which needs "varredura" on the other key, to 6 and
// back to 1. With 0x15 key 2 finds no other allowed code and comes round to 1 again. Both keys may
// be 6 at once, the one value they can share.
const KeyStepCase kKeyStepCases[] = {
    // Key 2 is "monitor": key 1 skips it, and skips "exclusao de canal".
    {"Key1AroundMonitor", 0x21, 5, {"alarme sonoro", "auxiliar", "desabilitado", "varredura"}, 0x21},
    {"Key1FromAuxiliar", 0x24, 5, {"desabilitado"}, 0x26},
    // With key 2 on "varredura", key 1 may become the exclusion key.
    {"Key1ToExclusion", 0x14, 5, {"exclusao de canal", "desabilitado", "monitor"}, 0x12},
    // Key 1 is the exclusion key: only "varredura" is allowed on key 2.
    {"Key2WithExclusionKey1", 0x15, 6, {"varredura"}, 0x15},
    {"Key2FromScan", 0x61, 6, {"monitor", "alarme sonoro", "auxiliar", "exclusao de canal", "desabilitado", "monitor"}, 0x21},
    {"BothDisabled", 0x66, 5, {"varredura"}, 0x61},
};

INSTANTIATE_TEST_SUITE_P(Steps, OptionKeySteps, ::testing::ValuesIn(kKeyStepCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(OptionKeys, LosingTheScanKeyForcesTheScanFields) {
  // Key 1 from "varredura" to "alarme sonoro" while key 2 is "monitor".
  auto h = runScreen({kStandard20, 20, {{6, 4}, {7, 3}, {9, 201 & ~1}}}, {"D", "T"});
  const auto& m = h->state.mem;
  // Row 16 is missing because the key beep does not need a scan key, and row 22 because it has a
  // message of its own about the exclusion key.
  for (int row : {12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24})
    EXPECT_EQ(h->at(row, 27, 32), kNoScanKey) << "row " << row << "\n" << h->dump();
  // The forced values are those of a new data set, so the 3, the 4 and the cleared bit given by
  // the case are lost for good, not merely hidden.
  EXPECT_EQ(m[layout::kPriority1], 100);
  EXPECT_EQ(m[layout::kPriority2], 0);
  EXPECT_EQ(layout::get(m, layout::kRxDelayCode), 4);
  EXPECT_EQ(layout::bit(m, layout::kScanBeepOptions, layout::kBitReturnAfterTx), 1);
  EXPECT_EQ(arrowRow(*h), 10);
  // The arrow now passes straight from key 2 to the key beep.
  auto g = runScreen({kStandard20, 20, {{6, 4}, {7, 3}}}, {"D", "T", "D", "D"});
  EXPECT_EQ(arrowRow(*g), 16);
}

TEST(OptionKeys, RemoteKeyStatesToggleTheirBits) {
  // P1 is changed once and P2 twice, so only the bit 0x80 of P1 remains set. Word 8 is forced to
  // 81 by drawing alone, whatever the keys do.
  auto h = runScreen({kRemote20, 20, {}}, {"D", "T", "D", "T", "T"});
  EXPECT_EQ(h->at(10, 27, 31), yes(true));
  EXPECT_EQ(h->at(11, 27, 31), yes(false));
  EXPECT_EQ(h->state.mem[layout::kRadioOptions], 31 | 0x80);
  EXPECT_EQ(h->state.mem[layout::kOptionKeys], 81);
}

// --- Timer and delays ---

TEST(Timers, TransmitTimerCycle) {
  struct Case { int code; std::vector<std::string> shown; };
  // The cycle goes up by half a minute to 3.0, then jumps to 5.0 and begins again at 0.5. Codes
  // outside the cycle, 0 and 9, are shown as stored and go to 0.5 with the first change.
  const Case cases[] = {
      {1, {"0.5 min ", "1.0 min ", "1.5 min ", "2.0 min ", "2.5 min ", "3.0 min ", "5.0 min ", "0.5 min "}},
      {0, {"invalido", "0.5 min "}},
      {9, {"4.5 min ", "0.5 min "}},
  };
  for (const auto& c : cases) {
    // Word 5 holds two values: the timer code in the low four bits and the return delay in the
    // high four. The 3 placed there lets the test see a change that spills over.
    const DataSet d{kStandard20, 20, {{layout::kTimers, 0x30 + c.code}}};
    for (std::size_t n = 0; n < c.shown.size(); ++n) {
      auto h = runScreen(d, repeat("T", static_cast<int>(n)));
      EXPECT_EQ(h->at(8, 27, 8), c.shown[n]) << "code " << c.code << " after " << n;
      EXPECT_EQ(h->state.mem[layout::kTimers] / 16, 3);  // the RX delay is kept
    }
  }
}

TEST(Timers, ReturnAfterRxCycle) {
  // The cycle passes over 3.5, from 3.0 to 4.0, and then returns to 0.0.
  const std::vector<std::string> shown = {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "4.0", "0.0"};
  for (std::size_t n = 0; n < shown.size(); ++n) {
    auto h = runScreen({kStandard20, 20, {{layout::kTimers, 0x02}}}, repeat("S", 2) + repeat("T", static_cast<int>(n)));
    EXPECT_EQ(h->at(23, 27, 33), shown[n] + " sec" + std::string(26, ' ')) << n;
    // The timer code 2 shares the word with the delay and must survive its changes.
    EXPECT_EQ(h->state.mem[layout::kTimers] % 16, 2);
    EXPECT_EQ(arrowRow(*h), 23);
  }
  // Stored codes above 7 show as half the code.
  auto h = runScreen({kStandard20, 20, {{layout::kTimers, 0xB2}}});
  EXPECT_EQ(h->at(23, 27, 7), "5.5 sec");
}

// Field 19 is on row 24, where a line end would scroll the screen. The banner on row 1 and the
// title on row 6 must still be in place after the field has been drawn a second time.
TEST(Timers, ReturnAfterTxTogglesWithoutScrolling) {
  auto h = runScreen({}, {"S", "T"});
  EXPECT_EQ(h->at(24, 27, 33), "0.0 sec" + std::string(26, ' '));
  // 201 without bit 0.
  EXPECT_EQ(h->state.mem[layout::kScanBeepOptions], 200);
  EXPECT_EQ(h->at(1, 1, 17), "Arquivo de dados ");
  EXPECT_EQ(h->at(6, 10, 3), "---");
  EXPECT_EQ(arrowRow(*h), 24);
}

// --- Priority channels ---

struct PriorityCase {
  // A series of answers to the question for one priority channel. Words 7 and 6 belong to fields 9
  // and 10 in that order, and each entry is judged against the value of the other field.
  const char* name;
  int field;   // 9 or 10
  int word7, word6;
  std::vector<std::string> lines;
  int expectedWord;
  std::string shown;
};

void PrintTo(const PriorityCase& c, std::ostream* os) { *os << c.name; }

class PriorityEntry : public ::testing::TestWithParam<PriorityCase> {};

// All the lines are queued behind one "T". If a line is accepted too early, the characters of the
// next one reach the screen as ordinary keys, so the number of lines is part of what is tested.
TEST_P(PriorityEntry, AcceptsOrAsksAgain) {
  const PriorityCase& c = GetParam();
  // Five steps down from field 3 pass fields 5, 6, 7 and 8 and reach field 9; field 10 takes six.
  std::vector<std::string> keys = repeat("D", c.field == 9 ? 5 : 6) + std::vector<std::string>{"T"};
  for (const auto& l : c.lines) keys = keys + line(l);
  auto h = runScreen({kStandard20, 20, {{7, c.word7}, {6, c.word6}}}, keys);
  const int row = c.field + 5;
  const int word = c.field == 9 ? layout::kPriority1 : layout::kPriority2;
  EXPECT_EQ(h->state.mem[word], c.expectedWord);
  EXPECT_EQ(h->at(row, 27, static_cast<int>(c.shown.size())), c.shown) << h->dump();
  EXPECT_EQ(arrowRow(*h), row);
}

// With 20 channels the entries accepted are 0 (none), 1 to 20 and 100 (the channel key). Rounding
// comes first, a half going to the even number: "2.5" gives 2 and "3.5x" gives 4, the letter being
// ignored. The two fields may not hold the same value, except that both may be none.
const PriorityCase kPriorityCases[] = {
    {"ChannelKey", 9, 5, 0, {"100"}, 100, "tecla de canal" + std::string(19, ' ')},
    {"None", 9, 5, 0, {"0"}, 0, "nenhum" + std::string(22, ' ')},
    {"AChannel", 9, 100, 0, {"  7"}, 7, " 7   " + std::string(24, ' ')},
    {"LastChannel", 10, 100, 0, {"20"}, 20, "20   "},
    {"PastTheLastChannelAsksAgain", 9, 100, 0, {"21", "3"}, 3, " 3   "},
    {"OtherChannelNumbersRefused", 9, 100, 0, {"99", "-1", "101", "12"}, 12, "12   "},
    {"RoundsHalvesToEven", 9, 100, 0, {"2.5"}, 2, " 2   "},
    {"RoundsToNearest", 10, 100, 0, {"3.5x"}, 4, " 4   "},
    {"NoNumberIsNone", 9, 5, 0, {"abc"}, 0, "nenhum"},
    {"EmptyLeavesUnchanged", 9, 5, 0, {""}, 5, " 5   " + std::string(28, ' ')},
    {"SameAsTheOtherRefused", 10, 7, 0, {"7", "8"}, 8, " 8   "},
    {"BothChannelKeysRefused", 10, 100, 3, {"100", ""}, 3, " 3   "},
    {"BothNoneAllowed", 10, 0, 3, {"0"}, 0, "nenhum"},
};

INSTANTIATE_TEST_SUITE_P(Entries, PriorityEntry, ::testing::ValuesIn(kPriorityCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PriorityEntry, RefusalAsksAgainOnTheSameRow) {
  // The keys end while the second question is waiting, so the screen shows the prompt itself: the
  // row blanked from column 25 and "? " in column 27.
  auto h = runScreen({}, repeat("D", 5) + std::vector<std::string>{"T"} + line("21"));
  EXPECT_EQ(h->at(14, 25, 25), "  ? " + std::string(21, ' '));
  EXPECT_EQ(h->state.mem[layout::kPriority1], 100);
}

// A refused entry or an answer longer than the value leaves the screen
// exactly as the plain answer does ("18.5" showed "18   5").
TEST(PriorityEntry, EntriesLeaveNothingBehind) {
  struct Case { int field; std::vector<std::string> messy, plain; };
  const Case cases[] = {
      {9, {"18.5"}, {"18"}},
      {10, {"  7.0000000000000000000000000000"}, {"7"}},
      {9, {"21", "99", "3" + std::string(60, ' ')}, {"3"}},
  };
  // Returns the whole screen as text. Comparing two dumps finds leftovers anywhere, also in the
  // key legend to the right of the fields.
  auto screenAfter = [](int field, const std::vector<std::string>& lines) {
    std::vector<std::string> keys = repeat("D", field == 9 ? 5 : 6) + std::vector<std::string>{"T"};
    for (const auto& l : lines) keys = keys + line(l);
    return runScreen({kStandard20, 20, {{7, 5}, {6, 0}}}, keys)->dump();
  };
  for (const Case& c : cases) EXPECT_EQ(screenAfter(c.field, c.messy), screenAfter(c.field, c.plain)) << c.messy[0];
}

TEST(PriorityEntry, NoPriorityChannelDisablesThePriorityBeep) {
  // The priority beep starts switched off and the second priority channel is none by default, so
  // entering 0 in field 9 leaves no priority channel at all; the redrawing then forces the beep
  // bit back to 1.
  auto h = runScreen({kStandard20, 20, {{9, 201 & ~64}}}, repeat("D", 5) + std::vector<std::string>{"T"} + line("0"));
  EXPECT_EQ(h->at(17, 27, 25), "N/D sem canal prioritario");
  EXPECT_EQ(layout::bit(h->state.mem, layout::kScanBeepOptions, layout::kBitPriorityBeep), 1);
  // From field 10 the arrow now passes over the priority beep.
  auto g = runScreen({}, repeat("D", 5) + std::vector<std::string>{"T"} + line("0") + repeat("D", 3));
  // The three steps from field 9 stop on rows 15, 16 and 18.
  EXPECT_EQ(arrowRow(*g), 18);
}

TEST(PriorityCpScan, SetsTheFirstChannelToNone) {
  const auto toField8 = repeat("D", 4);
  auto on = runScreen({}, toField8 + std::vector<std::string>{"T"});
  EXPECT_EQ(on->at(13, 27, 3), "sim");
  EXPECT_EQ(on->at(14, 27, 31), "N/D para varr priorit CP       ");
  EXPECT_EQ(on->state.mem[layout::kPriority1], 0);
  // Switching the scan off again does not bring back the channel key: the 0 forced while it was on
  // stays stored, and field 9 now shows it as "nenhum".
  auto off = runScreen({}, toField8 + std::vector<std::string>{"T", "T"});
  EXPECT_EQ(off->at(13, 27, 3), "nao");
  EXPECT_EQ(off->at(14, 27, 33), "nenhum" + std::string(27, ' '));
  EXPECT_EQ(off->state.mem[layout::kPriority1], 0);
}

TEST(OpenChannelTxScan, ChangeRedrawsTheFieldsThatDependOnIt) {
  const auto toField13 = repeat("S", 5);  // 19, 18, 16, 15, 13 (17 and 14 not applicable)
  auto h = runScreen({}, toField13);
  ASSERT_EQ(arrowRow(*h), 18);
  // After this change fields 14 to 16 are drawn first and field 13 last, so the rows below must
  // already show the new state when the arrow returns to row 18.
  auto on = runScreen({}, toField13 + std::vector<std::string>{"T"});
  EXPECT_EQ(on->at(18, 27, 3), "sim");
  EXPECT_EQ(on->at(19, 27, 3), "sim");  // APF beep: bit 4 of word 4 kept at 1
  EXPECT_EQ(on->at(20, 27, 31), "N/D se varr canal aberto TX    ");
  EXPECT_EQ(on->at(21, 27, 31), "N/D se varr canal aberto TX    ");
  // Bit 1 is the scan just switched on; bit 3, the stopping of the scan, is forced off because its
  // field no longer applies.
  EXPECT_EQ(on->state.mem[layout::kScanBeepOptions], 201 + 2 - 8);
  EXPECT_EQ(arrowRow(*on), 18);
  auto down = runScreen({}, toField13 + std::vector<std::string>{"T", "D", "D"});
  EXPECT_EQ(arrowRow(*down), 23);  // APF beep, then over 15 to 17 to the RX delay
  auto back = runScreen({}, toField13 + std::vector<std::string>{"T", "T"});
  EXPECT_EQ(back->at(19, 27, 31), "N/D s/ varr canal aberto TX    ");
  EXPECT_EQ(back->at(20, 27, 31), yes(false));
  EXPECT_EQ(back->at(21, 27, 31), yes(false));  // stop scan stays as forced
}

// --- Printer form ---

class MemoryOutput final : public OutputDevice {
 public:
  void write(std::string_view text) override {
    bytes += text;
    // Counts one column per byte and knows nothing of line ends inside the text; those have to
    // come through endLine.
    column += static_cast<int>(text.size());
  }
  void endLine() override {
    bytes += "\n";
    column = 1;
  }
  void writeAtColumn(int col, std::string_view text) override {
    // Goes to a new line when the column has already been passed. This must happen before the
    // padding is computed, or the difference would be negative and turn into a huge length: from
    // column 5 to column 3 it ends the line and writes two spaces.
    if (column > col) endLine();
    bytes += std::string(static_cast<std::size_t>(col - column), ' ');
    column = col;
    write(text);
  }
  bool isPrinter() const override { return true; }
  std::string bytes;
  int column = 1;
};

// The radio parameters' lines as the listing prints them, forcing what
// the listing forces.
std::string printRadioFields(Headless& h) {
  // Follows the same order as the drawing on the screen. It changes the data memory of h, which
  // the callers examine afterwards.
  MemoryOutput printer;
  for (int n = kFirstRadioField; n <= kLastRadioField; ++n) {
    // Has to come before the field is read, since it may replace the stored value that the text is
    // made from.
    normaliseRadioFieldNumber(h.state, n);
    const RadioField f = radioFieldAt(h.state, n);
    printer.write(radioFieldLabel(f));
    printer.write(radioFieldText(h.state, f));
    if (n != kLastRadioField) printer.endLine();
  }
  return printer.bytes;
}

TEST(RadioFieldsPrinted, OneLineEachLastWithoutLineEnd) {
  Headless h;
  loadDataSet(h, {kStandard20, 20, {{2, 9}}});
  // Fills a label up to the 23 columns it takes before the value.
  auto pad = [](std::string label) { label.resize(23, ' '); return label; };
  const std::string expected =
      pad("Temporizador TX:") + "1.0 min \n" +
      "\n" +
      pad("Tecla opcao 1:") + "varredura     \n" +
      pad("Tecla opcao 2:") + "monitor     \n" +
      pad("Varredura de grupo:") + yes(false) + "\n" +
      pad("Varr priorit CP:") + yes(false) + "\n" +
      pad("1o. canal priorit:") + "tecla de canal" + std::string(19, ' ') + "\n" +
      pad("2o. canal priorit:") + "nenhum" + std::string(22, ' ') + "\n" +
      pad("Bip tecla:") + yes(true) + "\n" +
      pad("Bip prioridade:") + yes(true) + "\n" +
      pad("Varr canal aberto TX:") + yes(false) + "\n" +
      pad("Bip APF:") + "N/D s/ varr canal aberto TX    \n" +
      pad("TX canal selec:") + yes(false) + "\n" +
      pad("Parar varr Mic/FG:") + yes(true) + "\n" +
      pad("Gravar excl canal:") + "N/D sem a tecla de exclusao   \n" +
      pad("Ret varr apos RX:") + "2.0 sec" + std::string(26, ' ') + "\n" +
      pad("Ret varr apos TX:") + "5.0 sec" + std::string(26, ' ');
  EXPECT_EQ(printRadioFields(h), expected);
  EXPECT_EQ(h.state.mem[layout::kTxDisableTimer], 0);
}

TEST(RadioFieldsPrinted, LastLineOfNotApplicableTxDelayHasNoLineEnd) {
  Headless h;
  loadDataSet(h, {kStandard2, 2, {}});
  const std::string out = printRadioFields(h);
  const std::string last = "Ret varr apos TX:      " + kNoScanKey;
  // Stops here if the output is too short; the subtraction below would otherwise wrap round and
  // substr would throw.
  ASSERT_GE(out.size(), last.size());
  EXPECT_EQ(out.substr(out.size() - last.size()), last);
  // 17 fields, of which the last has no line end.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 16);
}

// Printing forces the same values as drawing the screen.
TEST(RadioFieldsPrinted, ForcesWhatTheScreenForces) {
  // Each set holds values that drawing must correct: no scan key with 2 channels, a remote radio
  // with all the option bits set, keys 3 and 4 without a scan key, and both key codes out of range
  // with 8 channels.
  const DataSet sets[] = {
      {kStandard2, 2, {{4, 0xF0}, {5, 0x12}, {6, 2}, {7, 1}, {9, 0x36}}},
      {kRemote20, 20, {{4, 0xFF}, {8, 0x32}, {9, 0xFF}}},
      {kStandard20, 20, {{5, 0x71}, {6, 5}, {8, 0x43}, {9, 0x3E}}},
      {kStandard8, 8, {{2, 7}, {4, 0x20}, {8, 0x97}, {9, 0x22}}},
  };
  for (const auto& d : sets) {
    auto screen = runScreen(d);
    // Loaded separately from the same set, so that the printing does not begin with words the
    // screen has already corrected.
    Headless printed;
    loadDataSet(printed, d);
    printRadioFields(printed);
    // Compares the complete data memory, so a word changed by only one of the two ways is noticed
    // even if no field shows it.
    EXPECT_EQ(printed.state.mem, screen->state.mem) << "word 3 " << d.word3;
  }
}

}  // namespace
}  // namespace trp520
